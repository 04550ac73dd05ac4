#pragma once
// The main window KEXForm: it places the window's parts (the folder panel and the launch bar on
// the left, the tabbed panels on the right, the status bar at the bottom), owns the Selector
// session they show, and runs every handler of theirs under one guard. What the session shows
// through its Viewer goes to the window's QtViewer.
#include <QList>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "session/selector.h"
#include "ui/qt_viewer.h"
#include "ui/widgets.h"

class QLayout;
class QRadioButton;
class QSplitter;
class QTabWidget;

namespace kex::ui {

class Airgrid;
class ClickableLabel;
class CompleteSetsTab;
class FolderPanel;
class FrmBrowser;
class LaunchBar;
class MisnTab;
class OnlineTab;
class PlanesTab;
class ScriptsTab;
class SettingsTab;
class SkinsTab;
class StatusBar;

class KEXForm : public QWidget {
  Q_OBJECT

 public:
  explicit KEXForm(QWidget* parent = nullptr);
  ~KEXForm() override;

  Selector& selector() { return *selector_; }
  /// Shows the session's state in every control.
  void Redraw();
  /// Runs one core handler; a failure is shown in a message box; then everything is redrawn.
  /// Input that arrives until then is dropped (BusyGuard), unless the handler came through
  /// RunReadOnly. While a change cut short is pending the handler is refused with a message
  /// saying so, unless it came through RunReadOnly or `while_pending` says it is safe then.
  void Handle(const std::function<void()>& handler, bool while_pending = false);
  /// At start-up: when a change was cut short, asks whether to undo it now or later.
  void AskPendingChange();
  /// UndoPending: undoes the change cut short, redraws and says what it did.
  void UndoPending_Click();
  /// CheckGame: compares the game directory with the record (also while a change is pending)
  /// and shows what differs, or that they agree. Changes nothing.
  void CheckGame_Click();
  /// Reset All, or with `leave_game` the reset of "New KEX Directory", which also lets the game
  /// directory go. Tells the player what it did; a failure says that as well as what failed.
  /// Returns whether every step completed.
  bool ResetAll(bool leave_game);

  /// The planes.dat editor, once Command13 opened it.
  Airgrid* airgrid() const { return airgrid_; }
  /// The links and help browser, once Label3 opened it.
  FrmBrowser* browser() const { return browser_; }
  /// Label3: opens the links and help browser (one window, reused), not modal.
  void Label3_Click();
  /// Sizes and centres the window on a screen's free area `free`.
  void PlaceOnScreen(const QRect& free);
  /// Puts the window back as the player left it in the KEX directory last time, on the screen.
  void RestoreLayout();
  /// Keeps the window's size, place, tab and splitter in the KEX directory.
  void SaveLayout();

 Q_SIGNALS:
  /// "New KEX Directory" was clicked: the locator takes over until its OK or Cancel; nothing
  /// was reset yet.
  void newKexDirectory();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  QWidget* BuildTabs();
  QLayout* BuildModeRow(QWidget* parent);
  void AddTabs();
  /// What the window does after a launch or "Exit".
  void Act(WindowAction action);
  void Launch(LaunchTarget target);
  /// Command3 "Exit": leaves as the close button does; while a change is pending at once.
  void Exit();
  void OnCommand1();
  void ShowAirgrid();
  /// Shows why nothing is done while a change cut short is pending; false when none is.
  bool RefusedWhilePending();
  /// The file that keeps the window's layout; empty before a KEX directory is known.
  fs::path LayoutFile() const;
  HandlerRunner Runner();
  /// Runs long work of the core off the window's thread, with the progress dialog.
  void RunLongWork(const std::function<void()>& work);

  QtViewer viewer_{this};
  std::unique_ptr<Selector> selector_;
  bool ending_ = false;  // the core has left: closing asks nothing more

  FolderPanel* folder_panel_ = nullptr;  // LoadFrame
  LaunchBar* launch_bar_ = nullptr;
  StatusBar* status_bar_ = nullptr;
  SettingsTab* settings_tab_ = nullptr;
  CompleteSetsTab* complete_sets_tab_ = nullptr;
  OnlineTab* online_tab_ = nullptr;
  ScriptsTab* scripts_tab_ = nullptr;
  MisnTab* misn_tab_ = nullptr;
  PlanesTab* planes_tab_ = nullptr;
  SkinsTab* skins_tab_ = nullptr;
  Airgrid* airgrid_ = nullptr;
  FrmBrowser* browser_ = nullptr;

  std::vector<QRadioButton*> Option10;
  ClickableLabel* Label3;  // "Links, Support and Downloads"
  QTabWidget* SSTab1;
  QSplitter* body_;            // the folder column and the tabs
  QList<int> shown_splitter_;  // the widths to restore once the window shows
};

}  // namespace kex::ui
