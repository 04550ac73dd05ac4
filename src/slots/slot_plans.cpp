// The slot grid's plans: what a switch would write, worked out before anything is switched.
#include <set>

#include "base/errors.h"
#include "base/names.h"
#include "slots/slot_grid.h"

namespace kex {

std::vector<PlanLine> SlotGrid::PlanSwitch(int row, const std::vector<int>& slots,
                                           const LoadedState& state) const {
  if (row < 1 || row > static_cast<int>(rows().size()))
    return {{"refused", {"there is no plane folder row " + std::to_string(row)}}};
  if (std::string why = WhyNoSwitch(); !why.empty()) return {{"refused", {why}}};
  std::vector<std::string> picked;
  for (int slot : slots) picked.push_back(std::to_string(slot));
  if (picked.empty()) picked.push_back("");  // the slot the switch mode chooses
  std::vector<PlanLine> plan;
  std::set<std::string> said;  // a file written for several slots is said once
  try {
    LoadoutOffsets offsets = OffsetTable();
    for (const auto& target : picked)
      for (const fs::path& file : CheckSwitch(RequestFor(DataRow(row), target, offsets))) {
        std::string name = NameOf(file);
        if (!said.insert(Upper(name)).second) continue;
        plan.push_back(FileLine(Place::kTop, name, state.Owner(Place::kTop, Upper(name))));
      }
  } catch (const KexError& e) {
    return {{"refused", {e.what()}}};
  }
  return plan;
}

}  // namespace kex
