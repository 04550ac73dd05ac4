#pragma once
// The main window KEXForm: the folder grid on the left, the tabbed panels on the right and the
// bar with Reset All at the bottom. It is a view over one Selector session, which it owns, and
// the Viewer through which that session shows captions, progress and messages.
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/viewer.h"
#include "session/selector.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QModelIndex;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace kex::ui {

class Airgrid;
class CaptionedProgressBar;
class FrmBrowser;
class ClickableLabel;
class FolderGridModel;
class KeyGridView;
class MisnTab;
class MusicFrame;
class OnlineTab;
class ScriptsTab;
class SettingsTab;
class SkinsTab;
class SlotFrame;

class KEXForm : public QWidget, public Viewer {
  Q_OBJECT

 public:
  explicit KEXForm(QWidget* parent = nullptr);
  ~KEXForm() override;

  Selector& selector() { return *selector_; }
  /// Shows the session's state in every control.
  void Redraw();
  /// Runs one core handler; a failure is shown in a message box; then everything is redrawn.
  /// Input that arrives until then is dropped (BusyGuard). While a change cut short is pending
  /// the handler is refused with a message saying so, unless it came through RunReadOnly or
  /// `while_pending` says it is safe then.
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

  FolderGridModel* grid_model() const { return model_; }
  SettingsTab* settings_tab() const { return settings_tab_; }
  SkinsTab* skins_tab() const { return skins_tab_; }
  OnlineTab* online_tab() const { return online_tab_; }
  ScriptsTab* scripts_tab() const { return scripts_tab_; }
  MisnTab* misn_tab() const { return misn_tab_; }
  /// The music sets (List4, Label11), on the "Complete Sets" tab.
  MusicFrame* music_frame() const { return music_frame_; }
  /// The planes.dat editor, once Command13 opened it.
  Airgrid* airgrid() const { return airgrid_; }
  /// The links and help browser, once Label3 opened it.
  FrmBrowser* browser() const { return browser_; }
  /// Label3: opens the links and help browser (one window, reused), not modal.
  void Label3_Click();
  /// Sizes and centres the window on a screen's free area `free`.
  void PlaceOnScreen(const QRect& free);

  // Viewer
  void SetCaption(const std::string& caption) override;
  void Progress(std::size_t done, std::size_t total) override;
  void Message(MessageKind kind, const std::string& title, const std::string& text) override;
  void ShowPanel(const std::string& name, bool visible) override;
  bool Confirm(const std::string& title, const std::string& text) override;
  std::string ClipboardText() override;
  void SetClipboardText(const std::string& text) override;
  void ClearClipboard() override;
  void StartProcess(const ProcessRequest& request) override;

  // LoadFrame: the folder grid and the description of the folder under the pointer.
  QGroupBox* LoadFrame;
  QComboBox* List3;
  KeyGridView* Unigrid;
  QLabel* Label22;
  QLabel* MyImage;
  QLabel* MyLabel;
  QPlainTextEdit* Text9;

  std::vector<QRadioButton*> Option10;
  QTabWidget* SSTab1;
  ClickableLabel* Label46;
  QListWidget* List10;
  QPushButton* Command13;
  SlotFrame* Frame6;  // "Alternative FM/DMs:", with the fuel options

  QLabel* Label35;
  ClickableLabel* Label3;  // "Links, Support and Downloads"
  ClickableLabel* AboutLabel;
  CaptionedProgressBar* ProgressBar;  // in AboutLabel's place while an operation reports
  QPushButton* Command1;
  QPushButton* Command9;
  QPushButton* UndoPending;  // "Undo the change cut short", shown while one is pending

  // The launch bar: the game and its two mission tools.
  QWidget* LaunchBar;
  QPushButton* Command5;
  QPushButton* Command11;
  QPushButton* NEB;
  QPushButton* Command8;
  QCheckBox* Check14;
  QPushButton* CheckGame;  // "Check game directory"

 Q_SIGNALS:
  /// "New KEX Directory" was clicked: the locator takes over until its OK or Cancel; nothing
  /// was reset yet.
  void newKexDirectory();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QGroupBox* BuildLoadFrame();
  QGroupBox* BuildDescription();
  QWidget* BuildTabs();
  QWidget* BuildCompleteSetsTab();
  QWidget* BuildPlanesTab();
  QWidget* BuildBottomBar();
  QWidget* BuildLaunchBar();
  /// What the window does after a launch or "Exit".
  void Act(WindowAction action);
  bool ending_ = false;  // the core has left: closing asks nothing more
  void Launch(LaunchTarget target);
  void ShowDescription(int grid_row);
  /// The pointer left the folder grid for List3 or LoadFrame: the background picture, no text.
  void ResetDescription();
  void OnGridClicked(const QModelIndex& index);
  void OnCommand1();
  void ShowAirgrid();
  void RedrawLists();
  void RedrawPlanes();
  /// Shows why nothing is done while a change cut short is pending; false when none is.
  bool RefusedWhilePending();
  void EndProgress();
  void FlushDisplay();

  std::unique_ptr<Selector> selector_;
  FolderGridModel* model_ = nullptr;
  SettingsTab* settings_tab_ = nullptr;
  SkinsTab* skins_tab_ = nullptr;
  OnlineTab* online_tab_ = nullptr;
  ScriptsTab* scripts_tab_ = nullptr;
  MisnTab* misn_tab_ = nullptr;
  MusicFrame* music_frame_ = nullptr;
  Airgrid* airgrid_ = nullptr;
  FrmBrowser* browser_ = nullptr;
  int described_row_ = 0;
  std::vector<std::string> shown_list3_, shown_list10_;
};

}  // namespace kex::ui
