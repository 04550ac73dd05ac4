// The folder grid's plans: what a click would do, worked out before anything is clicked.
#include <algorithm>

#include "base/names.h"
#include "loading/folder_grid.h"

namespace kex {

namespace {

// The row a click on `row` unloads first, with the marks of `rows`.
std::optional<int> Replaced(const std::vector<FolderRow>& rows, int row) {
  // No replacement is possible for a row out of range or a loaded row; a click on a loaded row
  // unloads it.
  if (row < 1 || row > static_cast<int>(rows.size()) || rows[row - 1].loaded) return {};
  char code = FirstChar(rows[row - 1].name);
  std::optional<int> replaced;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // Looks only at other loaded rows with the same letter.
    if (static_cast<int>(i) + 1 == row || !rows[i].loaded || FirstChar(rows[i].name) != code)
      continue;
    if (code == 'C') return static_cast<int>(i) + 1;  // one complete set is loaded at most
    // For example, with "A-One" (row 2) and "A-Three" (row 5) both loaded, a click on "A-Two"
    // returns 5. Kinds that allow many never replace anything.
    if (!AllowsMany(code)) replaced = static_cast<int>(i) + 1;  // the last one wins
  }
  return replaced;
}

std::string WhyReplaced(char code) {
  return code == 'C' ? "one complete set at a time"
                     : "one " + std::string(1, code) + " folder at a time";
}

}  // namespace

std::optional<int> FolderGrid::ReplacedBy(int row) const { return Replaced(rows_, row); }

// The cache is keyed on the loaded folders in load order, so any load, unload or change of order
// reads the state again.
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
  // A name that is not plain is refused before the folder is read.
  if (!IsPlainComponent(r.name))
    return {{"refused", {"\"" + r.name + "\" is no plain folder name"}}};
  std::vector<PlanLine> plan;
  std::optional<LoadedState> after;
  if (std::optional<int> replaced = ReplacedBy(row)) {
    const std::string& other = rows_[*replaced - 1].name;
    plan.push_back({"unload", {other, WhyReplaced(FirstChar(r.name))}});
    for (auto& line : PlanUnload(now, other)) plan.push_back(std::move(line));
    // The load is worked out on the state without the replaced folder, as the click would leave
    // it.
    after.emplace(now.Without(other));
  }
  for (auto& line : PlanLoad(after ? *after : now, ReadFolderContents(r.path())))
    plan.push_back(std::move(line));
  return plan;
}

std::vector<PlanLine> FolderGrid::PlanClicks(const std::vector<int>& rows,
                                             std::optional<LoadedState>* after) const {
  // Works on copies of the marks and the state, so neither the grid nor the cached plan state
  // changes.
  std::vector<FolderRow> marks = rows_;
  LoadedState state = PlanState();
  std::vector<PlanLine> plan;
  for (int row : rows) {
    // Rows out of range are skipped without a line.
    if (row < 1 || row > static_cast<int>(marks.size())) continue;
    FolderRow& r = marks[static_cast<std::size_t>(row - 1)];
    if (r.loaded) continue;  // a run loads what is not loaded yet
    plan.push_back({"step", {"load", r.name}});
    if (!IsPlainComponent(r.name)) {
      plan.push_back({"refused", {"\"" + r.name + "\" is no plain folder name"}});
      continue;
    }
    // Uses the copied marks, so a folder loaded earlier in the same run can be the one replaced.
    if (std::optional<int> replaced = Replaced(marks, row)) {
      FolderRow& other = marks[static_cast<std::size_t>(*replaced - 1)];
      plan.push_back({"unload", {other.name, WhyReplaced(FirstChar(r.name))}});
      for (auto& line : PlanUnload(state, other.name)) plan.push_back(std::move(line));
      state = state.Without(other.name);
      other.loaded = false;
    }
    FolderContents contents = ReadFolderContents(r.path());
    std::vector<PlanLine> load = PlanLoad(state, contents);
    bool refused = !load.empty() && load[0].kind == "refused";
    for (auto& line : load) plan.push_back(std::move(line));
    if (refused) continue;  // the run goes on past it, the folder not loaded
    // Only a load that is not refused joins the state and becomes marked for the later steps.
    state = state.With(contents);
    r.loaded = true;
  }
  if (after) after->emplace(std::move(state));
  return plan;
}

bool FolderGrid::ClickTouchesLoaded(int row) const {
  if (row < 1 || row > static_cast<int>(rows_.size()) || rows_[row - 1].loaded) return false;
  const LoadedState& now = PlanState();
  FolderContents contents = ReadFolderContents(rows_[row - 1].path());
  // Leaves out the folder that the kind rule would unload first, since its files would be gone.
  if (std::optional<int> replaced = ReplacedBy(row))
    return TouchesLoaded(now.Without(rows_[*replaced - 1].name), contents);
  return TouchesLoaded(now, contents);
}

}  // namespace kex
