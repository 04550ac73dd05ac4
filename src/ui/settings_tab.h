#pragma once
// The "General Settings" tab: the controls that stand for the game's eaw.ini. Every change goes
// to the core's SettingsPanel; the tab then redraws from it.
#include <QWidget>
#include <functional>
#include <vector>

#include "settings/settings_panel.h"
#include "ui/widgets.h"

class QCheckBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTableWidget;

namespace kex::ui {

class ClickableFrame;

class SettingsTab : public QWidget {
  Q_OBJECT

 public:
  SettingsTab(SettingsPanel& panel, HandlerRunner run, QWidget* parent = nullptr);

  /// Shows the panel's state.
  void Redraw();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* BuildTopRow();
  QGroupBox* BuildIniButtons(QWidget* parent);
  QGroupBox* BuildKeyControls();
  QTableWidget* BuildKeyTable();
  QGridLayout* BuildKeySelection();
  QGroupBox* BuildSelectionButtons();
  ClickableFrame* BuildEditor();
  void RedrawKeyControls();

  SettingsPanel& panel_;
  HandlerRunner run_;
  QStackedWidget* lower_;  // the key controls, or the eaw.ini editor in their place
  KcGrid shown_g7_;        // what G7 holds now, so a redraw keeps its scroll position
  QGroupBox* selections_;  // the box of the Option13 buttons, inside Frame13

  QGroupBox* Frame2;
  std::vector<QRadioButton*> Option2;
  QGroupBox* Frame10;
  QCheckBox* Check1;
  QCheckBox* Check2;
  QCheckBox* Check3;
  std::vector<QRadioButton*> Option8;
  QGroupBox* Frame4;
  std::vector<QRadioButton*> Option4;
  QGroupBox* Frame17;
  QCheckBox* Check12;
  QPushButton* Command2;
  QPushButton* IniEdit;

  QGroupBox* Frame13;
  QLabel* Label19;
  QTableWidget* G7;
  QLabel* Label20;
  QLabel* Label21;
  QLabel* Label17;
  QLabel* Label14;
  QLabel* Label16;
  QLabel* HUDLab;
  QLabel* Label12;
  QLabel* DispLab;
  QPushButton* Command15;
  std::vector<QRadioButton*> Option13;
  QLabel* Label18;  // the description of the selection under the pointer
  QLabel* Label40;

  ClickableFrame* Frame21;
  QPlainTextEdit* Text14;
  QPushButton* InSaver;
  QCheckBox* Check13;
};

}  // namespace kex::ui
