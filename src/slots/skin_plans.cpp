// The skin grid's plans: what a double-click would do, worked out before anything is copied.
#include <unordered_map>

#include "base/errors.h"
#include "base/names.h"
#include "slots/skin_grid.h"

namespace kex {

// Works out the plan without touching a file. A loaded row plans only its deletions. An unloaded
// row first plans the unloading of any loaded skin with the same non-empty file code, then one
// line for each file it would copy. A KexError anywhere turns the whole answer into one "refused"
// line.
std::vector<PlanLine> SkinGrid::PlanDblClick(int row, const LoadedState& state) const {
  if (!IsDataRow(row)) return {{"refused", {"there is no skin row " + std::to_string(row)}}};
  // rows_ is 0-based while skin rows are 1-based, so row 1 is rows_[0]; IsDataRow has already
  // vetted the index.
  const SkinRow& clicked = rows_[static_cast<std::size_t>(row - 1)];
  // The files a load copies, or an unload deletes (game data only with "Include flt files").
  auto files_of = [&](const SkinRow& skin, bool unloading) {
    std::vector<std::string> files;
    for (const auto& name : ListFiles(SkinFolder() / skin.name))
      if (!NeverFromSkin(name) && !(unloading && !check5_ && IsSkinGameDataFile(name)))
        files.push_back(name);
    return files;
  };
  std::vector<PlanLine> plan;
  std::unordered_map<std::string, std::string> gone;  // upper-case names the plan deletes
  auto unload = [&](const SkinRow& skin) {
    for (const auto& name : files_of(skin, true))
      if (!state.Owner(Place::kTop, Upper(name)).empty() && gone.emplace(Upper(name), name).second)
        plan.push_back({"delete", {"top", name}});
  };
  try {
    if (clicked.loaded) {
      unload(clicked);
      return plan;
    }
    if (!IsPlainComponent(clicked.name))
      return {{"refused", {"\"" + clicked.name + "\" is no plain folder name"}}};
    if (SkinNumber(clicked.name) > kMaxSkinSlot)
      return {{"refused",
               {"the skin folder \"" + clicked.name + "\" carries a number above " +
                std::to_string(kMaxSkinSlot)}}};
    std::unordered_map<std::string, std::string> skin_of;  // files other loaded skins brought
    for (const auto& other : rows_) {
      // The clicked row itself and unloaded rows neither conflict nor own files.
      if (&other == &clicked || !other.loaded) continue;
      if (!clicked.code.empty() && other.code == clicked.code) {
        plan.push_back({"unload", {other.name, "one skin per aircraft file code"}});
        unload(other);
      } else {
        for (const auto& name : files_of(other, false)) skin_of[Upper(name)] = other.name;
      }
    }
    for (const auto& name : files_of(clicked, false)) {
      std::string upper = Upper(name);
      // A file already planned for deletion has no owner left, so it is planned as a fresh add.
      std::string owner = gone.count(upper) ? "" : state.Owner(Place::kTop, upper);
      // When the top copy came from another skin that stays loaded, that skin's folder is named as
      // the owner. For example, loading B over A's X.tga names A.
      if (!owner.empty() && skin_of.count(upper)) owner = skin_of[upper];
      plan.push_back(FileLine(Place::kTop, name, owner));
    }
  } catch (const KexError& e) {
    return {{"refused", {e.what()}}};
  }
  return plan;
}

}  // namespace kex
