#pragma once
// The "World Settings" tab: making the Magic Number (host), applying one from the clipboard
// (guest), the season, the cheatcheck, leaving the selector, and the Magic Number log. Every
// event goes to the part that owns it (the online panel, the settings, the scripts); what
// reaches over several parts goes to the actions the window gives. The tab then redraws.
#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

#include "online/misn_maker.h"
#include "online/online_panel.h"
#include "online/scripts.h"
#include "settings/settings_panel.h"
#include "ui/widgets.h"

class QBoxLayout;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace kex::ui {

class OnlineTab : public QWidget {
  Q_OBJECT

 public:
  /// The session's handlers that reach over several parts.
  struct Actions {
    std::function<void()> make_number;  // Command22 "Load and Copy to clipboard"
    std::function<void()> auto_set_up;  // Command23 "Auto Set-up"
    std::function<void()> exit;         // Command3: leaves as the window's close button does
  };

  /// The AI code shown for the host is `misn`'s Text4.
  OnlineTab(OnlinePanel& online, SettingsPanel& settings, ScriptPanel& scripts,
            const MisnMaker& misn, HandlerRunner run, Actions actions, QWidget* parent = nullptr);

  /// Shows the parts' state.
  void Redraw();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QGroupBox* BuildHost();
  QGroupBox* BuildGuest();
  QWidget* BuildLog();
  void BuildCheatAndExit(QBoxLayout* column);
  void RedrawClipboardWatch();

  OnlinePanel& online_;
  SettingsPanel& settings_;
  ScriptPanel& scripts_;
  const MisnMaker& misn_;
  HandlerRunner run_;
  Actions actions_;
  QString shown_log_;  // the core's Text11 as last shown

  QGroupBox* Frame14;
  QPushButton* Command22;
  QLineEdit* Text8;
  QLabel* AICodeLabel;
  QLineEdit* AICode;  // Text4 of the MISN maker, shown here for the host
  QGroupBox* Frame12;
  QLabel* Label36;
  QLineEdit* Label38;  // the Magic Number to apply: typed, pasted, or read from the clipboard
  QLabel* Label38Why;  // what is wrong with a typed number
  QPushButton* Command23;
  std::vector<QRadioButton*> Option7;
  QCheckBox* Check10;
  QCheckBox* Check4;
  QLabel* KCSelectionCode;  // Label40 of the key controls, shown here beside the cheatcheck
  QPushButton* Command3;
  QCheckBox* Check7;

  QPushButton* Command10;
  QPushButton* ClipClear;
  ClickableFrame* Frame18;  // a double click hides it
  QPlainTextEdit* Text11;
  QPushButton* MNLogADD;
  QPushButton* MNLogSave;
  QPushButton* MNLogHide;
};

}  // namespace kex::ui
