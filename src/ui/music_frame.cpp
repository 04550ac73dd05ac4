/*
 * Shows the active music set in Label11 and the other sets in List4. A click runs List4_Click,
 * through run_, for the set at the clicked row. Redraw refreshes the label every time but rebuilds
 * the list only when the core's list has changed.
 */
#include "ui/music_frame.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "ui/text_codec.h"

namespace kex::ui {

MusicFrame::MusicFrame(MusicSets& music, HandlerRunner run, QWidget* parent)
    : QGroupBox(QStringLiteral("Music sets"), parent), music_(music), run_(std::move(run)) {
  setObjectName(QStringLiteral("MusicFrame"));
  auto* layout = new QVBoxLayout(this);
  auto* active = new QHBoxLayout;
  active->addWidget(new QLabel(QStringLiteral("Active set:"), this));
  Label11 = NewLabel("Label11", QString(), this);
  QFont bold = Label11->font();
  bold.setBold(true);
  Label11->setFont(bold);
  // Plain text keeps a set name from being read as rich text.
  Label11->setTextFormat(Qt::PlainText);
  active->addWidget(Label11, 1);
  layout->addLayout(active);
  layout->addWidget(new QLabel(QStringLiteral("Click a set to make it the game's music:"), this));
  List4 = Named(new QListWidget(this), "List4");
  List4->setSelectionMode(QAbstractItemView::NoSelection);
  connect(List4, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
    auto index = static_cast<std::size_t>(List4->row(item));
    run_([this, index] {
      // A copy: the switch lists the sets again.
      std::vector<std::string> sets = music_.List4();
      // The row was taken when the list was clicked. If the list has shrunk since, for example to
      // two sets with row 2 clicked, the index check drops the click.
      if (index < sets.size()) music_.List4_Click(sets[index]);
    });
  });
  layout->addWidget(List4, 1);
}

void MusicFrame::Redraw() {
  Label11->setText(ToQt(music_.Label11()));
  if (music_.List4() == shown_list4_) return;
  shown_list4_ = music_.List4();
  QSignalBlocker block(List4);
  List4->clear();
  for (const auto& set : shown_list4_) List4->addItem(ToQt(set));
}

}  // namespace kex::ui
