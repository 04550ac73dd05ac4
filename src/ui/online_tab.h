#pragma once
// The "World Settings" tab: making the Magic Number (host), applying one from the clipboard
// (guest), the season, the cheatcheck, leaving the selector, and the Magic Number log. Every
// event goes to the session; the tab then redraws from it.
#include <QWidget>
#include <functional>
#include <vector>

#include "online/online_panel.h"
#include "ui/widgets.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace kex {
class Selector;
}

namespace kex::ui {

class OnlineTab : public QWidget {
  Q_OBJECT

 public:
  /// `act` does what the window must after "Exit" (end, or nothing).
  OnlineTab(Selector& selector, HandlerRunner run, std::function<void(WindowAction)> act,
            QWidget* parent = nullptr);

  /// Shows the session's state.
  void Redraw();

  QGroupBox* Frame14;
  QPushButton* Command22;
  QLineEdit* Text8;
  QLabel* AICodeLabel;
  QLineEdit* AICode;  // Text4 of the MISN maker, shown here for the host
  QGroupBox* Frame12;
  QLabel* Label36;
  QLabel* Label38;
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

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QGroupBox* BuildHost();
  QGroupBox* BuildGuest();
  QWidget* BuildLog();
  QPushButton* Button(const char* name, const char* caption, QWidget* parent,
                      std::function<void()> click);
  QCheckBox* Check(const char* name, const char* caption, QWidget* parent,
                   std::function<void(bool)> click);
  void RedrawClipboardWatch();

  Selector& selector_;
  HandlerRunner run_;
  std::function<void(WindowAction)> act_;
  QString shown_log_;  // the core's Text11 as last shown
};

}  // namespace kex::ui
