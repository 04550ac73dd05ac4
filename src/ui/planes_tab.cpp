#include "ui/planes_tab.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/slot_frame.h"

namespace kex::ui {

PlanesTab::PlanesTab(SlotGrid& grid, const FuelPanel& fuel, HandlerRunner run, Actions actions,
                     QWidget* parent)
    : QWidget(parent), grid_(grid), actions_(std::move(actions)) {
  auto* layout = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  Command13 = NewButton("Command13", QStringLiteral("Edit Planes.dat"), this, RunAsIs,
                        [this] { actions_.edit_planes_dat(); });
  Command13->setToolTip(QStringLiteral("Open the online planes.dat editor (years and flags)"));
  top->addWidget(Command13);
  top->addStretch(1);
  layout->addLayout(top);

  // Without a plane set the slot grid is hidden: the tab says what fills it.
  PlanesHint = NewLabel("PlanesHint",
                        QStringLiteral("Load a flight-model folder (an F- folder on the left) to "
                                       "switch its aircraft into the game's slots."),
                        this);
  PlanesHint->setWordWrap(true);
  layout->addWidget(PlanesHint);
  Frame6 = new SlotFrame(
      grid, fuel, [this](int index) { actions_.choose_fuel(index); }, std::move(run), this);
  // The frame takes the tab's height (the grid grows); the stretch only keeps the hint on top.
  layout->addWidget(Frame6, 1);
  layout->addStretch(0);
}

void PlanesTab::Redraw() {
  Frame6->Redraw();
  PlanesHint->setVisible(!grid_.Frame6Visible());
}

}  // namespace kex::ui
