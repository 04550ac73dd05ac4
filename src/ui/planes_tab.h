#pragma once
// The "Planes and Skins" tab: "Edit Planes.dat" (Command13), which opens the planes.dat editor,
// over the frame of the slot grid and the fuel options (Frame6).
#include <QWidget>
#include <functional>

#include "slots/fuel.h"
#include "slots/slot_grid.h"
#include "ui/widgets.h"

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
  Actions actions_;
  QPushButton* Command13;
  SlotFrame* Frame6;  // "Alternative FM/DMs:", with the fuel options
};

}  // namespace kex::ui
