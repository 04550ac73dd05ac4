#include "slots/slot_grid.h"

namespace kex {

void SlotGrid::Clear() {
  ClearGrid();
  SeeFrames(false);
}

void SlotGrid::SeeFrames(bool visible) {
  frame6_visible_ = visible;
  state_.viewer.ShowPanel("Frame6", visible);
}

}  // namespace kex
