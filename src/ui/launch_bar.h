#pragma once
// The launch bar under the folder grid: the game and its two mission tools, Minimise, "Exit
// KEX" (Check14, the online panel's) and "Check game directory".
#include <QWidget>
#include <functional>

#include "online/online_panel.h"
#include "ui/widgets.h"

class QCheckBox;
class QPushButton;

namespace kex::ui {

class LaunchBar : public QWidget {
  Q_OBJECT

 public:
  /// What the bar's buttons ask of the window.
  struct Actions {
    std::function<void(LaunchTarget)> launch;  // FLY, NEB msn, NEB
    std::function<void()> minimise;            // Command8
    std::function<void()> check_game;          // CheckGame
  };

  LaunchBar(OnlinePanel& online, HandlerRunner run, Actions actions, QWidget* parent = nullptr);

  /// Shows the online panel's "Exit KEX".
  void Redraw();

 private:
  OnlinePanel& online_;
  Actions actions_;
  QPushButton* Command5;
  QPushButton* Command11;
  QPushButton* NEB;
  QPushButton* Command8;
  QCheckBox* Check14;
  QPushButton* CheckGame;  // "Check game directory"
};

}  // namespace kex::ui
