#pragma once
// The "Autoscripts and Convoys" tab: saving and running Autoscripts, the host's GUP combination,
// the packages with their preview, and the convoy sizes of the game's eaw.exe. Every event goes
// to the session; the tab then redraws from it.
#include <QWidget>
#include <string>
#include <vector>

#include "ui/widgets.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace kex {
class Selector;
}

namespace kex::ui {

class ScriptsTab : public QWidget {
  Q_OBJECT

 public:
  ScriptsTab(Selector& selector, HandlerRunner run, QWidget* parent = nullptr);

  /// Shows the session's state.
  void Redraw();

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

  ClickableFrame* Frame20;                    // a click or double click hides it
  std::vector<QLineEdit*> ConvoyBoxes;        // Text12, Text13, Text15
  std::vector<ClickableLabel*> ConvoyLabels;  // Label41, Label54, Label55
  ClickableLabel* Label56;
  ClickableLabel* Label57;
  QLabel* Label58;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* BuildEditor(QWidget* page);
  QGroupBox* BuildScripts(QWidget* page);
  QGroupBox* BuildGups(QWidget* page);
  QGroupBox* BuildPackages(QWidget* page);
  ClickableFrame* BuildConvoys(QWidget* page);
  QPushButton* Button(const char* name, const char* caption, QWidget* parent,
                      std::function<void()> click);
  QCheckBox* Check(const char* name, const char* caption, QWidget* parent,
                   std::function<void(bool)> click);
  void WriteConvoy(int index);

  Selector& selector_;
  HandlerRunner run_;
  std::vector<std::string> shown_file10_, shown_list2_, shown_gupc_, shown_list9_;
  std::string shown_picture_;
};

}  // namespace kex::ui
