#pragma once
// The "Autoscripts and Convoys" tab: saving and running Autoscripts, the host's GUP combination,
// the packages with their preview, and the convoy sizes of the game's eaw.exe. Every event goes
// to the part that owns it (the scripts, the settings' season, the online panel's convoys); the
// runs that reach over several parts go to the actions the window gives. The tab then redraws.
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "online/online_panel.h"
#include "online/scripts.h"
#include "settings/settings_panel.h"
#include "ui/widgets.h"

class QCheckBox;
class QGroupBox;
class QLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace kex::ui {

class ScriptsTab : public QWidget {
  Q_OBJECT

 public:
  /// What the tab asks of the session beyond its parts.
  struct Actions {
    /// Text2: the loaded folders as the record was last saved, or the player's edit of them.
    std::function<const std::string&()> text2;
    std::function<void(const std::string&)> set_text2;
    std::function<void()> run_script;    // Command6 "OK load it!"
    std::function<void()> load_gups;     // Command19 "Load this Gup combination"
    std::function<void()> load_package;  // LoadQ "Load this package"
  };

  ScriptsTab(ScriptPanel& scripts, SettingsPanel& settings, OnlinePanel& online, HandlerRunner run,
             Actions actions, QWidget* parent = nullptr);

  /// Shows the parts' state.
  void Redraw();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 Q_SIGNALS:
  /// What an action did, for the status line.
  void Done(const QString& text);

 private:
  QWidget* BuildEditor(QWidget* page);
  QGroupBox* BuildScripts(QWidget* page);
  QGroupBox* BuildGups(QWidget* page);
  QGroupBox* BuildPackages(QWidget* page);
  QLayout* BuildPreview(QWidget* frame);
  ClickableFrame* BuildConvoys(QWidget* page);
  void WriteConvoy(int index);
  void RedrawPackages();
  /// Command6: runs the selected Autoscript, then says so and names the lines it skipped.
  void RunScript();
  void SayRun(const QString& name);

  ScriptPanel& scripts_;
  SettingsPanel& settings_;
  ConvoySizes& convoys_;  // the online panel's
  HandlerRunner run_;
  Actions actions_;
  std::vector<std::string> shown_file10_, shown_list2_, shown_gupc_, shown_list9_;
  std::string shown_picture_;

  QLabel* Label5;
  QPlainTextEdit* Text2;
  QLineEdit* Text1;
  QPushButton* Command7;
  QGroupBox* Frame3;
  std::vector<QRadioButton*> Option5;
  QListWidget* File10;
  QLabel* Label13;
  QListWidget* List2;
  QPushButton* Command6;
  QPushButton* Command4;

  QGroupBox* Frame16;
  std::vector<QRadioButton*> Option9;
  QCheckBox* Check8;
  QLineEdit* Text5;
  QPushButton* Command19;
  QCheckBox* Check11;
  QCheckBox* Check9;

  ClickableLabel* Label53;
  QListWidget* GUPC;
  QListWidget* List9;
  QLabel* Label51;
  QLabel* Image4;
  QPushButton* LoadQ;
  QCheckBox* Check6;

  ClickableFrame* Frame20;                    // a click hides it until the tab is shown again
  std::vector<QLineEdit*> ConvoyBoxes;        // Text12, Text13, Text15
  std::vector<ClickableLabel*> ConvoyLabels;  // Label41, Label54, Label55
  ClickableLabel* Label56;
  ClickableLabel* Label57;
  QLabel* Label58;
};

}  // namespace kex::ui
