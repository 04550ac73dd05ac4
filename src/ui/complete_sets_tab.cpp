/*
 * Shows the F folders of a FolderGrid in List10 beside a MusicFrame over the MusicSets, and keeps
 * List10 in step with the grid. A click on a List10 entry goes through run_, maps the entry's text
 * back to a grid row so may_click_ can turn it down, and then hands the list index to the grid.
 * Redraw copies the grid's list, its visibility and its selection into the widget, then redraws
 * the music frame.
 */
#include "ui/complete_sets_tab.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "ui/music_frame.h"
#include "ui/text_codec.h"

namespace kex::ui {

CompleteSetsTab::CompleteSetsTab(FolderGrid& grid, MusicSets& music, HandlerRunner run,
                                 std::function<bool(int)> may_click, QWidget* parent)
    : QWidget(parent), grid_(grid), run_(std::move(run)), may_click_(std::move(may_click)) {
  auto* layout = new QHBoxLayout(this);
  auto* sets = new QGroupBox(QStringLiteral("Flight model sets"), this);
  auto* left = new QVBoxLayout(sets);
  Label46 = NewLink("Label46", QStringLiteral("Show F folders"), sets, ReadOnly(run_),
                    [this] { grid_.Label46_Click(); });
  Label46->setToolTip(QStringLiteral("List the F folders; a click on one loads or unloads it"));
  left->addWidget(Label46);
  List10 = Named(new QListWidget(sets), "List10");
  connect(List10, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
    int index = List10->row(item);
    run_([this, index] {
      // An F folder here is a row of the folder grid: its click asks the same question.
      const auto& list = grid_.List10();
      // The question is asked only when may_click_ is set, the index lies inside the grid's
      // current list and FindRow finds a row for that name. Every other case goes straight on to
      // List10_Click.
      if (may_click_ && index >= 0 && index < static_cast<int>(list.size()))
        if (auto row = grid_.FindRow(list[static_cast<std::size_t>(index)]);
            row && !may_click_(*row))
          return;
      grid_.List10_Click(index);
    });
  });
  left->addWidget(List10, 1);
  left->addStretch(0);
  layout->addWidget(sets, 1);

  music_frame_ = new MusicFrame(music, run_, this);
  layout->addWidget(music_frame_, 1);
}

void CompleteSetsTab::Redraw() {
  List10->setVisible(grid_.List10Visible());
  // Blocks List10's signals for the rest of Redraw, so the clear, the refill and setCurrentRow
  // below emit nothing.
  QSignalBlocker block(List10);
  if (grid_.List10() != shown_list10_) {
    // Refilled only when the core's list changed, so its scroll position stays.
    shown_list10_ = grid_.List10();
    List10->clear();
    for (const auto& item : shown_list10_) List10->addItem(FsToQt(item));
  }
  List10->setCurrentRow(grid_.List10Selected());
  music_frame_->Redraw();
}

}  // namespace kex::ui
