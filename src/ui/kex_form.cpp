#include "ui/kex_form.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QProxyStyle>
#include <QRadioButton>
#include <QScreen>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <optional>
#include <utility>

#include "base/errors.h"
#include "session/then_always.h"
#include "ui/airgrid.h"
#include "ui/browser.h"
#include "ui/busy.h"
#include "ui/complete_sets_tab.h"
#include "ui/folder_panel.h"
#include "ui/keyboard.h"
#include "ui/launch_bar.h"
#include "ui/long_work.h"
#include "ui/messages.h"
#include "ui/misn_tab.h"
#include "ui/online_tab.h"
#include "ui/planes_tab.h"
#include "ui/scripts_tab.h"
#include "ui/settings_tab.h"
#include "ui/skins_tab.h"
#include "ui/status_bar.h"
#include "ui/text_codec.h"
#include "ui/window_state.h"

namespace kex::ui {
namespace {

// The window fits a 1280x800 screen with its title bar and a panel; a smaller screen gets what
// it has, down to the size below which captions would be cut.
const QSize kPreferredSize(1240, 720);
const QSize kSmallestSize(1024, 660);
const QSize kFrameAllowance(16, 48);  // title bar and borders, unknown before the first show
// The folder list's width: at least this, and on a wide window what the tabs leave, up to a
// width that shows the longest names.
constexpr int kSmallestLeft = 264;
constexpr int kWidestLeft = 400;
constexpr int kTabsWidth = 840;

// The tab captions keep the style's look with less air on their sides, so that all seven show
// side by side from the smallest window size on, with no scroll arrows hiding one.
class SnugTabStyle : public QProxyStyle {
 public:
  int pixelMetric(PixelMetric metric, const QStyleOption* option,
                  const QWidget* widget) const override {
    const int value = QProxyStyle::pixelMetric(metric, option, widget);
    return metric == PM_TabBarTabHSpace ? qMax(8, value - 10) : value;
  }
};

}  // namespace

KEXForm::KEXForm(QWidget* parent) : QWidget(parent) {
  setObjectName("KEXForm");
  selector_ = std::make_unique<Selector>(viewer_);
  setWindowTitle(ToQt(selector_->Caption()));
  auto* layout = new QVBoxLayout(this);
  // The player may widen the folder list for long names; a wider window widens the tabs.
  body_ = Named(new QSplitter(Qt::Horizontal, this), "BodySplitter");
  body_->setChildrenCollapsible(false);
  // The launch buttons sit under the folder list: the grid gives up the height, not the tabs.
  auto* left_column = new QWidget(body_);
  auto* left = new QVBoxLayout(left_column);
  left->setContentsMargins(0, 0, 0, 0);
  folder_panel_ = new FolderPanel(
      selector_->Unigrid(), Runner(), [this] { return selector_->BackgroundPicture(); },
      [this] { return LayoutFile(); }, this);
  left_column->setMinimumWidth(kSmallestLeft);
  left->addWidget(folder_panel_, 1);
  launch_bar_ =
      new LaunchBar(selector_->online(), Runner(),
                    {[this](LaunchTarget target) { Launch(target); },
                     [this] { Act(WindowAction::kMinimise); }, [this] { CheckGame_Click(); }},
                    this);
  left->addWidget(launch_bar_);
  body_->addWidget(left_column);
  body_->addWidget(BuildTabs());
  body_->setStretchFactor(0, 0);
  body_->setStretchFactor(1, 1);
  layout->addWidget(body_, 1);
  status_bar_ = new StatusBar({[this] { Label3_Click(); }, [this] { UndoPending_Click(); },
                               [this] { OnCommand1(); }, [this] { Q_EMIT newKexDirectory(); }},
                              this);
  layout->addWidget(status_bar_);
  viewer_.Attach(*selector_, *status_bar_);
  SetLongWorkHost(this, [this](const std::function<void()>& work) { RunLongWork(work); });
  SetUpKeyboard(this, SSTab1);
  setMinimumSize(kSmallestSize);
  PlaceOnScreen(screen()->availableGeometry());
}

KEXForm::~KEXForm() {
  ClearLongWorkHost(this);
  // The windows read the session: take them down before it goes.
  viewer_.Detach();
  for (QWidget* child : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) delete child;
}

void KEXForm::RunLongWork(const std::function<void()>& work) {
  folder_panel_->Freeze(true);
  ThenAlways([&] { RunOffThread(this, viewer_, work); }, [this] { folder_panel_->Freeze(false); });
}

HandlerRunner KEXForm::Runner() {
  return [this](const std::function<void()>& handler) { Handle(handler); };
}

QWidget* KEXForm::BuildTabs() {
  auto* right = new QWidget(this);
  auto* layout = new QVBoxLayout(right);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addLayout(BuildModeRow(right));
  SSTab1 = Named(new QTabWidget(right), "SSTab1");
  // A narrow window scrolls the tab bar rather than cutting its captions.
  SSTab1->setElideMode(Qt::ElideNone);
  SSTab1->setUsesScrollButtons(true);
  auto* snug = new SnugTabStyle;
  snug->setParent(SSTab1->tabBar());
  SSTab1->tabBar()->setStyle(snug);
  AddTabs();
  // A narrower window takes the width from the folder column: every tab caption stays in view.
  right->setMinimumWidth(SSTab1->tabBar()->sizeHint().width() + 2 * layout->spacing() + 4);
  layout->addWidget(SSTab1, 1);
  return right;
}

QLayout* KEXForm::BuildModeRow(QWidget* parent) {
  auto* mode = new QHBoxLayout;
  Option10 = NewOptions("Option10", {"Basic Interface", "Experts' Interface"}, parent, Runner(),
                        [this](int i) { selector_->SetOption10EI(i == 1); });
  for (QRadioButton* b : Option10) mode->addWidget(b);
  Option10[0]->setToolTip(QStringLiteral("Only the everyday panels"));
  Option10[1]->setToolTip(QStringLiteral("Also World Settings, Autoscripts and Convoys, MISN"));
  mode->addStretch(1);
  Label3 = NewLink("Label3", QStringLiteral("Links, Support and Downloads"), parent, RunAsIs,
                   [this] { Label3_Click(); });
  Label3->setToolTip(QStringLiteral("The help file and the links of links.txt"));
  mode->addWidget(Label3);
  return mode;
}

void KEXForm::AddTabs() {
  Selector& s = *selector_;
  settings_tab_ = new SettingsTab(s.settings(), Runner(), SSTab1);
  SSTab1->addTab(settings_tab_, QStringLiteral("General Settings"));
  complete_sets_tab_ = new CompleteSetsTab(
      s.Unigrid(), s.music(), Runner(), [this](int row) { return folder_panel_->MayClick(row); },
      SSTab1);
  SSTab1->addTab(complete_sets_tab_, QStringLiteral("Complete Sets"));
  online_tab_ = new OnlineTab(
      s.online(), s.settings(), s.scripts(), s.misn(), Runner(),
      {[this] {
         std::string number;
         RunLong([&] { number = selector_->Command22_Click(); });
         status_bar_->ShowDone(QStringLiteral("Magic Number %1 copied").arg(ToQt(number)));
       },
       [this] {
         // The number the box shows: the player's clipboard stays theirs.
         const std::string number = selector_->online().Label38();
         RunLong([this, &number] { selector_->Command23_Click(number); });
       },
       [this] { Exit(); }},
      SSTab1);
  SSTab1->addTab(online_tab_, QStringLiteral("World Settings"));
  scripts_tab_ = new ScriptsTab(s.scripts(), s.settings(), s.online(), Runner(),
                                {[this]() -> const std::string& { return selector_->Text2(); },
                                 [this](const std::string& text) { selector_->SetText2(text); },
                                 [this] { RunLong([this] { selector_->Command6_Click(); }); },
                                 [this] { RunLong([this] { selector_->Command19_Click(); }); },
                                 [this] { RunLong([this] { selector_->LoadQ_Click(); }); }},
                                SSTab1);
  SSTab1->addTab(scripts_tab_, QStringLiteral("Autoscripts and Convoys"));
  misn_tab_ = new MisnTab(
      s.misn(), [this]() -> const std::vector<std::string>& { return selector_->List6(); },
      [this] {
        RunLong([this] { selector_->Command21_Click(); });
        status_bar_->ShowDone(
            QStringLiteral("GUP combination %1 loaded").arg(ToQt(selector_->misn().Text6())));
      },
      Runner(), SSTab1);
  // The status bar is built after the tabs.
  auto done = [this](const QString& text) { status_bar_->ShowDone(text); };
  connect(scripts_tab_, &ScriptsTab::Done, this, done);
  connect(misn_tab_, &MisnTab::Done, this, done);
  connect(folder_panel_, &FolderPanel::Done, this, done);
  SSTab1->addTab(misn_tab_, QStringLiteral("MISN"));
  planes_tab_ = new PlanesTab(s.slot_grid(), s.fuel(), Runner(),
                              {[this](int index) { selector_->Option1_Click(index); },
                               [this] {
                                 if (selector_->Command13_Click()) ShowAirgrid();
                               }},
                              SSTab1);
  SSTab1->addTab(planes_tab_, QStringLiteral("Planes and Skins"));
  skins_tab_ = new SkinsTab(
      s.skins(), Runner(), [this] { selector_->slot_grid().Label47_Click(); }, SSTab1);
  SSTab1->addTab(skins_tab_, QStringLiteral("Skins"));
}

void KEXForm::PlaceOnScreen(const QRect& free) {
  QSize size = kPreferredSize.boundedTo(free.size() - kFrameAllowance).expandedTo(minimumSize());
  resize(size);
  const int left = qBound(kSmallestLeft, size.width() - kTabsWidth, kWidestLeft);
  body_->setSizes({left, size.width() - left});
  move(free.x() + qMax(0, (free.width() - size.width() - kFrameAllowance.width()) / 2),
       free.y() + qMax(0, (free.height() - size.height() - kFrameAllowance.height()) / 2));
}

void KEXForm::Handle(const std::function<void()>& handler, bool while_pending) {
  // A change built on a half-made one could not be undone cleanly: only what reads runs.
  const bool read_only = RunningReadOnly();
  if (!while_pending && !read_only && RefusedWhilePending()) return;
  // Only work that changes the game holds input off. A hover or a shown list runs between the
  // player's clicks: the guard would drop the double-click that follows the pointer onto a row.
  std::optional<BusyGuard> busy;
  if (!read_only) {
    busy.emplace();
    status_bar_->ShowDone(QString());
  }
  RunHandler(this, handler);
  viewer_.EndProgress();  // a long operation never outlives its handler, also when it failed
  // A skin, a reset or a run changes the game besides the folder clicks: the plans and marks
  // shown are worked out again.
  if (!read_only) folder_panel_->ForgetPlans();
  Redraw();
}

bool KEXForm::RefusedWhilePending() {
  if (selector_->Pending().what.empty()) return false;
  ShowMessage(this, MessageKind::kWarning, ToQt(kMainCaption),
              ToQt(selector_->PendingText()) +
                  QStringLiteral("\n\nNothing was changed. To undo the change cut short, click "
                                 "\"%1\" at the bottom of the window.")
                      .arg(status_bar_->UndoCaption()));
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
                         .arg(status_bar_->UndoCaption());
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
  SaveLayout();
  // The other windows go with the main window, so that closing this one ends the program.
  if (airgrid_) airgrid_->close();
  if (browser_) browser_->close();
  QWidget::closeEvent(event);
}

fs::path KEXForm::LayoutFile() const {
  const fs::path& kex_dir = selector_->globals().KEXDir;
  return kex_dir.empty() ? fs::path() : kex_dir / kWindowStateFile;
}

void KEXForm::RestoreLayout() {
  const fs::path file = LayoutFile();
  std::optional<WindowState> state = file.empty() ? std::nullopt : ReadWindowState(file);
  if (!state) return;
  // The screen it was left on, or the one the window meets when that one is gone.
  QScreen* on = QGuiApplication::screenAt(state->geometry.center());
  if (!on) on = screen();
  setGeometry(
      FitOnScreen(state->geometry, on->availableGeometry(), minimumSize(), kFrameAllowance));
  if (state->splitter.size() == body_->count()) shown_splitter_ = state->splitter;
  if (state->tab >= 0 && state->tab < SSTab1->count() && SSTab1->isTabEnabled(state->tab))
    SSTab1->setCurrentIndex(state->tab);
  if (state->maximised) setWindowState(windowState() | Qt::WindowMaximized);
}

void KEXForm::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (shown_splitter_.isEmpty()) return;
  // Once the window has its size: the folder column keeps its width, the tabs take the rest.
  layout()->activate();
  QList<int> sizes = std::exchange(shown_splitter_, {});
  int total = 0;
  for (int width : body_->sizes()) total += width;
  sizes.back() = total;
  for (int i = 0; i + 1 < sizes.size(); ++i) sizes.back() -= sizes[i];
  if (sizes.back() > 0) body_->setSizes(sizes);
}

void KEXForm::SaveLayout() {
  const fs::path file = LayoutFile();
  if (file.empty()) return;
  const bool maximised = isMaximized();
  // Not worth a message: a library the player cannot write to opens as new next time.
  WriteWindowState(file, {maximised ? normalGeometry() : geometry(), maximised,
                          SSTab1->currentIndex(), body_->sizes()});
}

void KEXForm::Redraw() {
  setWindowTitle(ToQt(selector_->Caption()));
  folder_panel_->Redraw();
  bool pending = !selector_->Pending().what.empty();
  status_bar_->Redraw(selector_->Label35(), pending ? selector_->PendingText() : std::string());
  launch_bar_->Redraw();
  bool experts = selector_->Option10EI();
  SetOptions(Option10, experts ? 1 : 0);
  SSTab1->setTabEnabled(0, true);
  SSTab1->setTabEnabled(1, true);
  for (int tab : {2, 3, 4}) SSTab1->setTabEnabled(tab, experts);
  settings_tab_->Redraw();
  complete_sets_tab_->Redraw();
  skins_tab_->Redraw();
  online_tab_->Redraw();
  scripts_tab_->Redraw();
  misn_tab_->Redraw();
  planes_tab_->Redraw();
  if (airgrid_) airgrid_->Redraw();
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
  if (viewer_.Confirm(kMainCaption, question)) ResetAll(false);
}

bool KEXForm::ResetAll(bool leave_game) {
  bool done = false;
  // Reset All undoes a change cut short first.
  Handle(
      [this, leave_game, &done] {
        // A Reset All that failed part way says itself what it did.
        RunLong([this, leave_game] {
          leave_game ? selector_->Command9_Click() : selector_->Command1_Click();
        });
        done = true;
      },
      true);
  if (done)
    ShowMessage(this, MessageKind::kInfo, ToQt(kMainCaption), ToQt(selector_->LastResetText()));
  return done;
}

void KEXForm::ShowAirgrid() {
  if (!airgrid_) airgrid_ = new Airgrid(selector_->airgrid(), Runner(), this);
  airgrid_->Redraw();
  airgrid_->show();
  airgrid_->raise();
  airgrid_->activateWindow();
}

void KEXForm::Launch(LaunchTarget target) {
  WindowAction action = WindowAction::kNone;
  // Starting a program changes nothing of the game's files.
  Handle([this, target, &action] { action = selector_->Launch(target); }, true);
  Act(action);
}

void KEXForm::Exit() {
  WindowAction action = WindowAction::kNone;
  // While a change is pending, leaving changes nothing: the next start finds it again.
  if (!selector_->Pending().what.empty())
    action = WindowAction::kEnd;
  else
    Handle([this, &action] { action = selector_->Command3_Click(); });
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

}  // namespace kex::ui
