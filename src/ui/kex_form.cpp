#include "ui/kex_form.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QStringList>
#include <QTabWidget>
#include <QVBoxLayout>

#include "base/errors.h"
#include "ui/airgrid.h"
#include "ui/browser.h"
#include "ui/busy.h"
#include "ui/folder_grid_model.h"
#include "ui/messages.h"
#include "ui/misn_tab.h"
#include "ui/music_frame.h"
#include "ui/online_tab.h"
#include "ui/scripts_tab.h"
#include "ui/settings_tab.h"
#include "ui/skins_tab.h"
#include "ui/slot_frame.h"
#include "ui/text_codec.h"
#include "ui/widgets.h"

namespace kex::ui {
namespace {

// The window fits a 1280x800 screen with its title bar and a panel; a smaller screen gets what
// it has, down to the size below which captions would be cut.
const QSize kPreferredSize(1240, 720);
const QSize kSmallestSize(1024, 660);
const QSize kFrameAllowance(16, 48);  // title bar and borders, unknown before the first show
constexpr int kNoDescription = -1;    // described_row_ after the description panel was reset

// Refills a list widget only when the core's list changed, so its scroll position stays.
bool Refill(QListWidget* list, const std::vector<std::string>& items,
            std::vector<std::string>& shown, QString (*convert)(const std::string&)) {
  if (items == shown) return false;
  shown = items;
  QSignalBlocker block(list);
  list->clear();
  for (const auto& item : items) list->addItem(convert(item));
  return true;
}

}  // namespace

KEXForm::KEXForm(QWidget* parent) : QWidget(parent) {
  setObjectName("KEXForm");
  selector_ = std::make_unique<Selector>(*this);
  setWindowTitle(ToQt(selector_->Caption()));
  auto* layout = new QVBoxLayout(this);
  auto* body = new QHBoxLayout;
  // The launch buttons sit under the folder list: the grid gives up the height, not the tabs.
  auto* left = new QVBoxLayout;
  left->addWidget(BuildLoadFrame(), 1);
  LoadFrame->setMinimumWidth(280);  // resizeEvent widens it where there is room
  left->addWidget(BuildLaunchBar());
  body->addLayout(left);
  body->addWidget(BuildTabs(), 1);
  layout->addLayout(body, 1);
  layout->addWidget(BuildBottomBar());
  setMinimumSize(kSmallestSize);
  PlaceOnScreen(screen()->availableGeometry());
}

void KEXForm::PlaceOnScreen(const QRect& free) {
  QSize size = kPreferredSize.boundedTo(free.size() - kFrameAllowance).expandedTo(minimumSize());
  resize(size);
  move(free.x() + qMax(0, (free.width() - size.width() - kFrameAllowance.width()) / 2),
       free.y() + qMax(0, (free.height() - size.height() - kFrameAllowance.height()) / 2));
}

KEXForm::~KEXForm() {
  // The windows read the session: take them down before it goes.
  for (QWidget* child : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) delete child;
}

void KEXForm::Handle(const std::function<void()>& handler, bool while_pending) {
  // A change built on a half-made one could not be undone cleanly: only what reads runs.
  if (!while_pending && !RunningReadOnly() && RefusedWhilePending()) return;
  BusyGuard busy;
  RunHandler(this, handler);
  EndProgress();  // a long operation never outlives its handler, also when it failed
  Redraw();
}

bool KEXForm::RefusedWhilePending() {
  if (selector_->Pending().what.empty()) return false;
  ShowMessage(this, MessageKind::kWarning, ToQt(kMainCaption),
              ToQt(selector_->PendingText()) +
                  QStringLiteral("\n\nNothing was changed. To undo the change cut short, click "
                                 "\"%1\" at the bottom of the window.")
                      .arg(UndoPending->text()));
  Redraw();  // a box or option the click ticked shows the session's state again
  return true;
}

void KEXForm::AskPendingChange() {
  if (selector_->Pending().what.empty()) return;
  QString question = ToQt(selector_->PendingText()) +
                     QStringLiteral(
                         "\n\n\"Undo it now\" puts back what it had changed. \"Later\" leaves the "
                         "game as it is, and the selector changes nothing until \"%1\", at the "
                         "bottom of the window, undoes it.")
                         .arg(UndoPending->text());
  if (AskTwoWays(this, ToQt(kMainCaption), question, QStringLiteral("Undo it now"),
                 QStringLiteral("Later")))
    UndoPending_Click();
}

void KEXForm::UndoPending_Click() {
  std::string did;
  bool done = false;
  Handle(
      [this, &did, &done] {
        did = selector_->RecoverChange();
        done = true;
      },
      true);
  if (done) ShowMessage(this, MessageKind::kInfo, ToQt(kMainCaption), ToQt(did));
}

void KEXForm::CheckGame_Click() {
  std::vector<Finding> findings;
  bool done = false;
  Handle(
      [this, &findings, &done] {
        findings = selector_->CheckGameDirectory(false);
        done = true;
      },
      true);
  if (!done) return;
  if (findings.empty()) {
    ShowMessage(this, MessageKind::kInfo, ToQt(kMainCaption),
                QStringLiteral("The game directory agrees with the record."));
    return;
  }
  // A box of a few dozen lines stays readable; kexctl lists every one.
  constexpr std::size_t kShown = 30;
  QString text = QStringLiteral("The game directory differs from the record:");
  for (std::size_t i = 0; i < findings.size() && i < kShown; ++i)
    text += QStringLiteral("\n- ") + FsToQt(findings[i].text);
  if (findings.size() > kShown)
    text += QStringLiteral("\n... and %1 more (\"kexctl verify\" lists them all).")
                .arg(findings.size() - kShown);
  ShowMessage(this, MessageKind::kWarning, ToQt(kMainCaption), text);
}

void KEXForm::resizeEvent(QResizeEvent* event) {
  // The folder list gives up width first on a small screen: the panels need it more.
  int left = qBound(280, width() - 840, 400);
  LoadFrame->setFixedWidth(left);
  LaunchBar->setFixedWidth(left);
  QWidget::resizeEvent(event);
}

void KEXForm::closeEvent(QCloseEvent* event) {
  // While a change is pending, leaving changes nothing: the next start finds it again.
  if (!ending_ && selector_ && selector_->Ready() && selector_->Pending().what.empty()) {
    // The close button leaves as "Exit" does. Only a Cancel keeps the window; a failure was
    // shown and does not hold the player in.
    bool cancelled = false;
    Handle([this, &cancelled] { cancelled = selector_->Command3_Click() == WindowAction::kNone; });
    if (cancelled) {
      event->ignore();
      return;
    }
    ending_ = true;
  }
  // The other windows go with the main window, so that closing this one ends the program.
  if (airgrid_) airgrid_->close();
  if (browser_) browser_->close();
  QWidget::closeEvent(event);
}

void KEXForm::Redraw() {
  setWindowTitle(ToQt(selector_->Caption()));
  model_->Refresh();
  int current = model_->ModelRow(selector_->Unigrid().current_row());
  if (current >= 0 && Unigrid->currentIndex().row() != current)
    Unigrid->setCurrentIndex(model_->index(current, 1));
  RedrawLists();
  Label35->setText(FsToQt(selector_->Label35()));
  SetChecked(Check14, selector_->online().Check14());
  bool experts = selector_->Option10EI();
  SetOptions(Option10, experts ? 1 : 0);
  bool pending = !selector_->Pending().what.empty();
  UndoPending->setVisible(pending);
  // The button takes the about line's place: the bar has no room for both at 1024 pixels.
  if (ProgressBar->isHidden()) AboutLabel->setVisible(!pending);
  if (pending) UndoPending->setToolTip(ToQt(selector_->PendingText()));
  SSTab1->setTabEnabled(0, true);
  SSTab1->setTabEnabled(1, true);
  for (int tab : {2, 3, 4}) SSTab1->setTabEnabled(tab, experts);
  settings_tab_->Redraw();
  skins_tab_->Redraw();
  online_tab_->Redraw();
  scripts_tab_->Redraw();
  misn_tab_->Redraw();
  music_frame_->Redraw();
  RedrawPlanes();
  if (airgrid_) airgrid_->Redraw();
}

void KEXForm::RedrawLists() {
  const FolderGrid& grid = selector_->Unigrid();
  if (grid.List3() != shown_list3_) {
    shown_list3_ = grid.List3();
    QSignalBlocker block(List3);
    List3->clear();
    for (const auto& item : shown_list3_) List3->addItem(ToQt(item));
  }
  {
    QSignalBlocker block(List3);
    List3->setCurrentIndex(grid.List3Index());
  }
  List10->setVisible(grid.List10Visible());
  Refill(List10, grid.List10(), shown_list10_, &FsToQt);
  {
    QSignalBlocker block(List10);
    List10->setCurrentRow(grid.List10Selected());
  }
}

void KEXForm::RedrawPlanes() { Frame6->Redraw(); }

void KEXForm::OnGridClicked(const QModelIndex& index) {
  int row = model_->GridRow(index.row());
  if (row < 1) return;
  Handle([&] {
    selector_->Unigrid().set_current_row(row);
    selector_->Unigrid().Unigrid_Click(row);
  });
}

void KEXForm::ShowDescription(int grid_row) {
  if (grid_row == described_row_) return;
  described_row_ = grid_row;
  MyLabel->clear();
  MyImage->clear();
  Text9->clear();
  FolderGrid::Description d;
  try {
    d = selector_->Unigrid().Describe(grid_row);
  } catch (const KexError& e) {
    // A hover must not raise a box per row: the reason takes the description's place.
    MyLabel->setText(ToQt(e.what()));
    return;
  }
  std::string text;
  for (const auto& line : d.lines) text += line + "\r\n";
  MyLabel->setText(LinesToQt(text).trimmed());
  Text9->setPlainText(LinesToQt(text));
  if (d.picture) {
    QPixmap picture(PathToQt(*d.picture));
    if (!picture.isNull())
      MyImage->setPixmap(picture.scaled(MyImage->size() - QSize(4, 4), Qt::KeepAspectRatio,
                                        Qt::SmoothTransformation));
  }
}

void KEXForm::ResetDescription() {
  if (described_row_ == kNoDescription) return;  // moves repeat it: the picture is read once
  described_row_ = kNoDescription;  // and a row shows again when the pointer comes back to it
  MyLabel->clear();
  MyImage->clear();
  if (auto background = selector_->BackgroundPicture()) {
    QPixmap picture(PathToQt(*background));
    if (!picture.isNull())
      MyImage->setPixmap(picture.scaled(MyImage->size() - QSize(4, 4), Qt::KeepAspectRatio,
                                        Qt::SmoothTransformation));
  }
}

bool KEXForm::eventFilter(QObject* watched, QEvent* event) {
  QEvent::Type type = event->type();
  if (type == QEvent::MouseMove || type == QEvent::Enter) {
    if (watched == List3 && type == QEvent::Enter) {
      ResetDescription();
      // LoadFrame's own area only: a move over the grid or the description, passed on to the
      // frame, is not the pointer leaving them.
    } else if (watched == LoadFrame && type == QEvent::MouseMove &&
               !LoadFrame->childAt(static_cast<QMouseEvent*>(event)->position().toPoint())) {
      ResetDescription();
    }
  }
  return QWidget::eventFilter(watched, event);
}

void KEXForm::Label3_Click() {
  if (!browser_) browser_ = new FrmBrowser(this);
  if (browser_->isVisible()) {
    browser_->showNormal();
  } else {
    browser_->Form_Load(selector_->globals().KEXDir);
  }
  browser_->raise();
  browser_->activateWindow();
}

void KEXForm::OnCommand1() {
  std::string question;
  if (!RunHandler(this, [&] { question = selector_->ResetAllQuestion(); })) return;
  if (!selector_->Pending().what.empty())
    question =
        "First the change cut short is undone: " + selector_->Pending().what + ".\n\n" + question;
  if (Confirm(kMainCaption, question)) ResetAll(false);
}

bool KEXForm::ResetAll(bool leave_game) {
  bool done = false;
  // Reset All undoes a change cut short first.
  Handle(
      [this, leave_game, &done] {
        try {
          leave_game ? selector_->Command9_Click() : selector_->Command1_Click();
        } catch (const KexError& e) {
          // Reset All goes on past a failing step: the player learns what it did all the same.
          const std::string& did = selector_->LastResetText();
          throw KexError(did.empty() ? std::string(e.what()) : did + "\n\n" + e.what());
        }
        done = true;
      },
      true);
  if (done)
    ShowMessage(this, MessageKind::kInfo, ToQt(kMainCaption), ToQt(selector_->LastResetText()));
  return done;
}

void KEXForm::ShowAirgrid() {
  if (!airgrid_) {
    airgrid_ = new Airgrid(
        selector_->airgrid(), [this](const std::function<void()>& h) { Handle(h); }, this);
  }
  airgrid_->Redraw();
  airgrid_->show();
  airgrid_->raise();
  airgrid_->activateWindow();
}

void KEXForm::SetCaption(const std::string& caption) {
  setWindowTitle(ToQt(caption));
  if (caption == selector_->Caption()) {
    EndProgress();  // the operation put the window's own caption back
  } else {
    ProgressBar->SetCaption(windowTitle());
    if (ProgressBar->isHidden()) {
      ProgressBar->setRange(0, 0);  // no count yet: the caption alone
      AboutLabel->hide();
      ProgressBar->show();
    }
  }
  FlushDisplay();
}

void KEXForm::Progress(std::size_t done, std::size_t total) {
  if (total == 0) {
    EndProgress();
  } else {
    // QProgressBar counts in int: scale very large totals down.
    std::size_t scale = total > 1000000 ? total / 1000000 + 1 : 1;
    ProgressBar->setRange(0, static_cast<int>(total / scale));
    ProgressBar->setValue(static_cast<int>(done / scale));
    if (ProgressBar->Caption().isEmpty()) ProgressBar->SetCaption(QStringLiteral("Please wait"));
    AboutLabel->hide();
    ProgressBar->show();
  }
  FlushDisplay();
}

void KEXForm::EndProgress() {
  ProgressBar->hide();
  ProgressBar->reset();
  ProgressBar->SetCaption(QString());
  AboutLabel->setVisible(selector_->Pending().what.empty());
}

void KEXForm::Message(MessageKind kind, const std::string& title, const std::string& text) {
  // The start-up's word of a change cut short: AskPendingChange says it, with the answers.
  if (!selector_->Pending().what.empty() && text == selector_->PendingText()) return;
  ShowMessage(this, kind, ToQt(title), ToQt(text));
}

void KEXForm::ShowPanel(const std::string& name, bool visible) {
  if (auto* panel = findChild<QWidget*>(ToQt(name))) panel->setVisible(visible);
}

bool KEXForm::Confirm(const std::string& title, const std::string& text) {
  return AskOkCancel(this, ToQt(title), ToQt(text));
}

void KEXForm::Launch(LaunchTarget target) {
  WindowAction action = WindowAction::kNone;
  // Starting a program changes nothing of the game's files.
  Handle([this, target, &action] { action = selector_->Launch(target); }, true);
  Act(action);
}

void KEXForm::Act(WindowAction action) {
  switch (action) {
    case WindowAction::kNone:
      break;
    case WindowAction::kMinimise:
      showMinimized();
      break;
    case WindowAction::kEnd:
      // Nothing is undone here: the core did what leaving asks before it said so.
      ending_ = true;
      close();
      QCoreApplication::quit();
      break;
  }
}

std::string KEXForm::ClipboardText() { return FromQt(QGuiApplication::clipboard()->text()); }

void KEXForm::SetClipboardText(const std::string& text) {
  QGuiApplication::clipboard()->setText(ToQt(text));
}

void KEXForm::ClearClipboard() { QGuiApplication::clipboard()->clear(); }

void KEXForm::StartProcess(const ProcessRequest& request) {
  QStringList arguments;
  for (const auto& a : request.arguments) arguments << FsToQt(a);
  if (!QProcess::startDetached(FsToQt(request.program), arguments, FsToQt(request.working_dir)))
    throw FileError("start", request.program, "the program could not be started");
}

void KEXForm::FlushDisplay() {
  // Paint the caption and the bar during a long operation. Input stays held back here; the
  // busy guard drops it when the operation is over.
  BusyGuard::ShowWorking();
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace kex::ui
