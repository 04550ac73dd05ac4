// The folder grid's plans: what a click would do, worked out before anything is clicked.
#include <algorithm>

#include "base/names.h"
#include "loading/folder_grid.h"

namespace kex {

std::optional<int> FolderGrid::ReplacedBy(int row) const {
  if (row < 1 || row > static_cast<int>(rows_.size()) || rows_[row - 1].loaded) return {};
  char code = FirstChar(rows_[row - 1].name);
  std::optional<int> replaced;
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    if (static_cast<int>(i) + 1 == row || !rows_[i].loaded || FirstChar(rows_[i].name) != code)
      continue;
    if (code == 'C') return static_cast<int>(i) + 1;  // one complete set is loaded at most
    if (!AllowsMany(code)) replaced = static_cast<int>(i) + 1;  // the last one wins
  }
  return replaced;
}

const LoadedState& FolderGrid::PlanState() const {
  std::vector<fs::path> loaded = LoadedInOrder();
  if (!plan_state_ || loaded != plan_state_of_) {
    plan_state_.emplace(globals_.EAWDir, globals_.KEXDir, loaded);
    plan_state_of_ = std::move(loaded);
  }
  return *plan_state_;
}

std::vector<PlanLine> FolderGrid::PlanClick(int row) const {
  if (row < 1 || row > static_cast<int>(rows_.size())) return {};
  const FolderRow& r = rows_[row - 1];
  const LoadedState& now = PlanState();
  if (r.loaded) return PlanUnload(now, r.name);
  if (!IsPlainComponent(r.name))
    return {{"refused", {"\"" + r.name + "\" is no plain folder name"}}};
  std::vector<PlanLine> plan;
  std::optional<LoadedState> after;
  if (std::optional<int> replaced = ReplacedBy(row)) {
    const std::string& other = rows_[*replaced - 1].name;
    char code = FirstChar(r.name);
    plan.push_back({"unload",
                    {other, code == 'C' ? "one complete set at a time"
                                        : "one " + std::string(1, code) + " folder at a time"}});
    for (auto& line : PlanUnload(now, other)) plan.push_back(std::move(line));
    after.emplace(now.Without(other));
  }
  for (auto& line : PlanLoad(after ? *after : now, ReadFolderContents(r.path())))
    plan.push_back(std::move(line));
  return plan;
}

bool FolderGrid::ClickTouchesLoaded(int row) const {
  if (row < 1 || row > static_cast<int>(rows_.size()) || rows_[row - 1].loaded) return false;
  const LoadedState& now = PlanState();
  FolderContents contents = ReadFolderContents(rows_[row - 1].path());
  if (std::optional<int> replaced = ReplacedBy(row))
    return TouchesLoaded(now.Without(rows_[*replaced - 1].name), contents);
  return TouchesLoaded(now, contents);
}

}  // namespace kex
