#pragma once
// The "Planes and Skins" tab: "Edit Planes.dat" (Command13), which opens the planes.dat editor,
// over the frame of the slot grid and the fuel options (Frame6), or, while no plane set is loaded,
// a line saying what to load.
#include <QWidget>
#include <functional>

#include "slots/fuel.h"
#include "slots/slot_grid.h"
#include "ui/widgets.h"

class QLabel;
class QPushButton;

namespace kex::ui {

class SlotFrame;

class PlanesTab : public QWidget {
  Q_OBJECT

 public:
  /// What the tab asks of the window and the session beyond its parts.
  struct Actions {
    std::function<void(int)> choose_fuel;   // Option1: fuel for the slot switched last
    std::function<void()> edit_planes_dat;  // Command13: opens the editor
  };

  PlanesTab(SlotGrid& grid, const FuelPanel& fuel, HandlerRunner run, Actions actions,
            QWidget* parent = nullptr);

  /// Shows the slot grid and the fuel options.
  void Redraw();

 private:
  const SlotGrid& grid_;
  Actions actions_;
  QPushButton* Command13;
  QLabel* PlanesHint;  // in place of Frame6 while no plane set is loaded
  SlotFrame* Frame6;   // "Alternative FM/DMs:", with the fuel options
};

}  // namespace kex::ui
