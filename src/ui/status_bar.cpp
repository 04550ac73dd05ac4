/*
 * Builds the bottom bar and switches what fills its stretching middle: the about link, the done
 * line or the progress bar, with the undo button beside them. Redraw and ShowDone call ShowLine to
 * choose between the about and done lines, but only while the progress bar is hidden, so a report
 * in progress is never covered. ShowCaption and ShowProgress bring the bar up through ShowBar, and
 * EndProgress hides it and brings the line back. The pending_ flag, set by Redraw and EndProgress,
 * keeps the about line hidden while the undo button shows. Each button hands its click to the
 * window's Actions through RunAsIs.
 */
#include "ui/status_bar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

#include "session/selector.h"
#include "ui/text_codec.h"
#include "ui/widgets.h"

namespace kex::ui {
StatusBar::StatusBar(Actions actions, QWidget* parent)
    : QWidget(parent), actions_(std::move(actions)) {
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  Label35 = NewLabel("Label35", QString(), this);
  layout->addWidget(Label35);
  layout->addSpacing(16);
  AboutLabel = Named(new ClickableLabel(ToQt(kAboutCaption), this), "AboutLabel");
  AboutLabel->setStyleSheet(QStringLiteral("color: #555;"));
  AboutLabel->setCursor(Qt::PointingHandCursor);
  // The click calls actions_.about directly, with no HandlerRunner between.
  connect(AboutLabel, &ClickableLabel::clicked, this, [this] { actions_.about(); });
  layout->addWidget(AboutLabel, 1);
  DoneLabel = NewLabel("DoneLabel", QString(), this);
  DoneLabel->hide();
  layout->addWidget(DoneLabel, 1);
  ProgressBar = Named(new CaptionedProgressBar(this), "ProgressBar");
  ProgressBar->setMinimumWidth(240);
  ProgressBar->hide();
  layout->addWidget(ProgressBar, 1);
  layout->addStretch();  // holds the buttons to their size when neither of the two is shown
  UndoPending = NewButton("UndoPending", QStringLiteral("Undo the change cut short"), this, RunAsIs,
                          [this] { actions_.undo(); });
  UndoPending->setIcon(style()->standardIcon(QStyle::SP_MessageBoxWarning));
  UndoPending->hide();  // Redraw shows it while a change is pending
  layout->addWidget(UndoPending);
  Command1 = NewButton("Command1", QStringLiteral("Reset All"), this, RunAsIs,
                       [this] { actions_.reset_all(); });
  Command1->setToolTip(ToQt(kResetAllTip));
  layout->addWidget(Command1);
  Command9 = NewButton("Command9", QStringLiteral("New KEX Directory"), this, RunAsIs,
                       [this] { actions_.new_library(); });
  Command9->setToolTip(
      QStringLiteral("Choose another KEX directory; Reset All runs once you confirm another one"));
  layout->addWidget(Command9);
}

QString StatusBar::UndoCaption() const { return UndoPending->text(); }

void StatusBar::Redraw(const std::string& label35, const std::string& pending_text) {
  Label35->setText(FsToQt(label35));
  pending_ = !pending_text.empty();
  UndoPending->setVisible(pending_);
  // While an operation reports, the line is left alone; EndProgress calls ShowLine later with the
  // pending flag it is given.
  if (ProgressBar->isHidden()) ShowLine();
  if (pending_) UndoPending->setToolTip(ToQt(pending_text));
}

void StatusBar::ShowDone(const QString& text) {
  DoneLabel->setText(text);
  if (ProgressBar->isHidden()) ShowLine();
}

void StatusBar::ShowLine() {
  // The undo button and the done line take the about line's place: the bar has no room for
  // more than one at 1024 pixels.
  DoneLabel->setVisible(!DoneLabel->text().isEmpty());
  AboutLabel->setVisible(!pending_ && DoneLabel->isHidden());
}

void StatusBar::ShowBar() {
  AboutLabel->hide();
  DoneLabel->hide();
  ProgressBar->show();
}

void StatusBar::ShowCaption(const QString& caption) {
  ProgressBar->SetCaption(caption);
  if (ProgressBar->isHidden()) {
    ProgressBar->setRange(0, 0);  // no count yet: the caption alone
    ShowBar();
  }
}

void StatusBar::ShowProgress(std::size_t done, std::size_t total) {
  // QProgressBar counts in int: scale very large totals down.
  std::size_t scale = total > 1000000 ? total / 1000000 + 1 : 1;
  ProgressBar->setRange(0, static_cast<int>(total / scale));
  ProgressBar->setValue(static_cast<int>(done / scale));
  // A count that arrives with no caption before it still shows words in the bar.
  if (ProgressBar->Caption().isEmpty()) ProgressBar->SetCaption(QStringLiteral("Please wait"));
  ShowBar();
}

void StatusBar::EndProgress(bool pending) {
  ProgressBar->hide();
  // The reset and the cleared caption make the next ShowCaption find a hidden bar and start again
  // from a busy range with no count.
  ProgressBar->reset();
  ProgressBar->SetCaption(QString());
  pending_ = pending;
  ShowLine();
}

}  // namespace kex::ui
