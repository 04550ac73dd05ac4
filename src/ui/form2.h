#pragma once
// The directory locator Form2, the start-up window: the user points at the KEX directory (it
// must hold linkscreen) and the EAW directory; OK opens the main window. "New KEX Directory"
// brings it back over the open session, with Cancel. A view over Locator.
#include <QWidget>
#include <memory>
#include <vector>

#include "session/locator.h"

class QComboBox;
class QFileSystemModel;
class QLabel;
class QPushButton;
class QRadioButton;
class QTimer;
class QTreeView;

namespace kex::ui {

class KEXForm;

class Form2 : public QWidget {
  Q_OBJECT

 public:
  explicit Form2(QWidget* parent = nullptr);
  ~Form2() override;

  /// Start: `current_dir` is the game directory. Returns true when the last run's KEX directory
  /// is known, so that OK is to be clicked at once (Command1_Click).
  bool Form_Load(const QString& current_dir);
  /// OK: opens the main window on the chosen directories and hides the locator. On failure the
  /// reason is shown, the locator stays and false is returned. Over an open session (after "New
  /// KEX Directory") the same directories go back to it; others are started on once the player
  /// agreed to the session's Reset All and it completed. A failed reset is shown and the session
  /// stays.
  bool Command1_Click();
  /// Cancel, over an open session: back to it, with nothing changed.
  void Command2_Click();
  void Redraw();

  Locator& locator() { return locator_; }
  /// The main window while it is open.
  KEXForm* kex_form() const { return kex_form_.get(); }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  QTreeView* BuildDir1();
  void Drive1_Change(int index);
  void ShowFolder(const QString& path);
  void RevealFolder();
  void OnNewKexDirectory();
  bool OpenMain();
  bool ChangeLibrary();
  void BackToMain();

  Locator locator_;
  Locator before_;  // the choice shown when "New KEX Directory" came, which Cancel restores
  QFileSystemModel* dirs_;
  QString reveal_;  // the folder the tree opens at, until the user scrolls or chooses
  QTimer* reveal_timer_;
  std::unique_ptr<KEXForm> kex_form_;
  QComboBox* Drive1;
  QTreeView* Dir1;
  std::vector<QRadioButton*> Option1;
  QLabel* Label1;
  QLabel* Label2;
  QLabel* Label3;
  QPushButton* Command1;
  QPushButton* Command2;  // Cancel: only over an open session
};

}  // namespace kex::ui
