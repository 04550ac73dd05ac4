#pragma once
// The "MISN" tab: the MISN file maker (Frame7). The AI aircraft of four roles are picked from
// the game's aircraft names (List6), and written into the game's mission-data files.
#include <QWidget>
#include <string>
#include <vector>

#include "ui/widgets.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace kex {
class Selector;
}

namespace kex::ui {

class MisnTab : public QWidget {
  Q_OBJECT

 public:
  MisnTab(Selector& selector, HandlerRunner run, QWidget* parent = nullptr);

  /// Shows the session's state.
  void Redraw();

  QGroupBox* Frame7;
  std::vector<QRadioButton*> Option3;
  std::vector<QLabel*> Label28;
  QLabel* Label34;
  QLineEdit* Text4;
  QLineEdit* Text7;
  QPushButton* Command20;
  QLineEdit* Text6;
  QPushButton* Command21;
  QPushButton* Command17;
  QPushButton* Command18;
  QPushButton* delmsn;
  QListWidget* List6;

 private:
  QPushButton* Button(const char* name, const char* caption, std::function<void()> click);
  void RedrawButtons();

  Selector& selector_;
  HandlerRunner run_;
  std::vector<std::string> shown_list6_;
};

}  // namespace kex::ui
