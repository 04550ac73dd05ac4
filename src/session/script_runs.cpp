// The GUP combinations, autoscripts and packages: what they need is checked first, then each
// entry loads its folder or skin or switches its plane folder, and the record follows.
#include <algorithm>
#include <exception>
#include <functional>

#include "base/change.h"
#include "base/errors.h"
#include "base/names.h"
#include "base/text_lines.h"
#include "online/magic_number.h"
#include "session/selector.h"
#include "session/then_always.h"
#include "slots/kex_file.h"

namespace kex {
namespace {

/// The season letter of a GUP file name: none for "Ignore".
std::string GupSeason(std::optional<int> option7) {
  if (!option7 || *option7 <= 0 || *option7 > 3) return "";
  return SeasonLetter(option7);
}

/// The index of the first of `rows` whose name (`name_of`) has `key` as its script key.
template <typename Rows, typename NameOf>
std::optional<std::size_t> RowOfKey(const Rows& rows, const std::string& key, NameOf name_of) {
  for (std::size_t i = 0; i < rows.size(); ++i)
    if (ScriptKey(name_of(rows[i])) == key) return i;
  return std::nullopt;
}

const std::string& FolderName(const FolderRow& row) { return row.name; }
const std::string& SkinName(const SkinRow& row) { return row.name; }
const std::string& PlaneFolderName(const SlotRow& row) { return row.folder; }

/// True when `set` (a folder of the library) holds the plane folder whose key is `key`.
bool SetHoldsPlane(const fs::path& set, const std::string& key) {
  if (!IsFolder(set)) return false;
  const std::vector<std::string> folders = ListFolders(set);
  return std::any_of(folders.begin(), folders.end(), [&](const std::string& name) {
    return IsPlaneFolderName(name) && ScriptKey(name) == key;
  });
}

}  // namespace

void Selector::CheckGupCombination(const std::string& code, std::optional<int> option7,
                                   bool reset_first) const {
  const std::string season = GupSeason(option7);
  const ScriptPanel& scripts = scripts_;
  struct Line {
    std::string file, entry;
  };
  std::vector<Line> lines;
  for (const GupStep& step : scripts.GupFiles(code, season))
    for (const auto& entry : scripts.GupEntries(step.file))
      if (IsPlainComponent(entry) && LooksLikeFolderName(entry))
        lines.push_back({step.file, entry});
  const auto& rows = unigrid_.rows();
  std::vector<fs::path> sets;
  for (const Line& line : lines)
    if (auto row = RowOfKey(rows, ScriptKey(line.entry), FolderName))
      sets.push_back(rows[*row].path());
  std::vector<std::string> missing;
  for (const Line& line : lines) {
    const std::string key = ScriptKey(line.entry);
    if (RowOfKey(rows, key, FolderName) || RowOfKey(skin_grid_.rows(), key, SkinName)) continue;
    if (IsPlaneFolderName(line.entry) &&
        (std::any_of(sets.begin(), sets.end(),
                     [&](const fs::path& set) { return SetHoldsPlane(set, key); }) ||
         (!reset_first && slot_grid_.Frame6Visible() &&
          RowOfKey(slot_grid_.rows(), key, PlaneFolderName))))
      continue;
    missing.push_back(line.entry + " (named in " + line.file + ")");
  }
  if (!missing.empty())
    throw Refused("The GUP combination " + code +
                  " names folders, skins or plane folders the library lacks; nothing was "
                  "changed:\n- " +
                  Join(missing, "\n- "));
}

std::vector<PlanLine> Selector::PlanEntries(const std::vector<std::string>& entries) const {
  std::vector<int> folders;
  struct Later {
    const char* kind;  // "skin", "switch", "absent"
    std::string name;
    std::optional<std::size_t> row;  // none: a plane folder of a set the run loads first
  };
  std::vector<Later> later;
  for (const auto& entry : entries) {
    if (!IsPlainComponent(entry)) continue;
    const std::string key = ScriptKey(entry);
    auto folder = RowOfKey(unigrid_.rows(), key, FolderName);
    auto skin = RowOfKey(skin_grid_.rows(), key, SkinName);
    bool plane_name = entry[0] == 'P' && IsPlaneFolderName(entry);
    std::optional<std::size_t> plane;
    if (plane_name && slot_grid_.Frame6Visible())
      plane = RowOfKey(slot_grid_.rows(), key, PlaneFolderName);
    if (folder) folders.push_back(static_cast<int>(*folder) + 1);
    if (skin && !skin_grid_.rows()[*skin].loaded)
      later.push_back({"skin", skin_grid_.rows()[*skin].name, skin});
    if (plane)
      later.push_back({"switch", slot_grid_.rows()[*plane].folder, plane});
    else if (plane_name && !folder && !skin)
      later.push_back({"switch", entry, std::nullopt});
    else if (!folder && !skin && LooksLikeFolderName(entry))
      later.push_back({"absent", entry, std::nullopt});
  }
  // Skins and switches come after the folders: their files are weighed against the game the
  // run's loads leave.
  std::optional<LoadedState> state;
  std::vector<PlanLine> plan = unigrid_.PlanClicks(folders, &state);
  for (const Later& step : later) {
    const std::string kind = step.kind;
    plan.push_back({"step", {kind, step.name}});
    if (!step.row) {
      if (kind == "switch") plan.back().fields.push_back("after its set is loaded");
      continue;
    }
    int row = static_cast<int>(*step.row) + 1;
    for (auto& line : kind == "skin" ? skin_grid_.PlanDblClick(row, *state)
                                     : slot_grid_.PlanSwitch(row, {}, *state))
      plan.push_back(std::move(line));
  }
  return plan;
}

std::vector<PlanLine> Selector::PlanGup(const std::string& code) const {
  std::vector<std::string> entries;
  try {
    for (const GupStep& step : scripts_.GupFiles(code, GupSeason(settings_.option7())))
      for (const auto& entry : scripts_.GupEntries(step.file)) entries.push_back(entry);
  } catch (const KexError& e) {
    return {{"refused", {e.what()}}};
  }
  return PlanEntries(entries);
}

void Selector::RunAsOne(const std::string& what, const std::function<void()>& run) {
  // One journal for the whole run: an entry that fails is undone alone and the run goes on. The
  // record follows what was loaded, also when an entry failed, written once at the end.
  Change change(state_.EAWDir(), state_.KEXDir(), what);
  change.UndoJoinedAlone();
  std::exception_ptr failed;
  ++record_held_;
  try {
    run();
  } catch (...) {
    failed = std::current_exception();
  }
  --record_held_;
  SaveFoldersLoaded();
  change.Commit();
  if (failed) std::rethrow_exception(failed);
}

void Selector::Command21_Click() {
  CheckGupCombination(misn_.Text6(), settings_.option7(), false);
  scripts_.SetText5(misn_.Text6());
  RunAsOne("the GUP combination " + misn_.Text6(),
           [&] { scripts_.autofart(GupSeason(settings_.option7())); });
}

void Selector::Command19_Click() {
  if (!scripts_.Check8())
    throw Refused("\"Special KEX online code enabled\" is not checked; nothing was loaded");
  CheckGupCombination(scripts_.Text5(), settings_.option7(), false);
  auto finish = [&] {
    online_.SetText8(scripts_.Text5());
    SaveFoldersLoaded();
    scripts_.PointFile10(scripts_.File10Dir(), kGupHalves);
  };
  Assembling([&] {
    ThenAlways(
        [&] {
          RunAsOne("the GUP combination " + scripts_.Text5(),
                   [&] { scripts_.autofart(GupSeason(settings_.option7())); });
        },
        finish);
  });
}

void Selector::Command6_Click() {
  RunAsOne("the Autoscript run", [&] { scripts_.Command6_Click(); });
}

void Selector::LoadQ_Click() {
  if (scripts_.Check6()) Command1_Click();
  RunAsOne("the package run", [&] { scripts_.RunEntries(scripts_.List9(), true); });
}

void Selector::RunScriptEntry(const std::string& key, bool switch_plane) {
  const auto folder = RowOfKey(unigrid_.rows(), key, FolderName);
  const auto skin = RowOfKey(skin_grid_.rows(), key, SkinName);
  // Plane folders are switched only while their set's frame shows them.
  const auto plane = switch_plane && slot_grid_.Frame6Visible()
                         ? RowOfKey(slot_grid_.rows(), key, PlaneFolderName)
                         : std::nullopt;
  if (!folder && !skin && !plane)
    throw NotInLibrary("No folder, skin or plane folder of the loaded set is named " + key);
  if (folder) {
    int row = static_cast<int>(*folder) + 1;
    unigrid_.set_current_row(row);
    if (!unigrid_.rows()[*folder].loaded) unigrid_.Unigrid_Click(row);
  }
  if (skin) {
    int row = static_cast<int>(*skin) + 1;
    skin_grid_.set_current_row(row);
    if (!skin_grid_.rows()[*skin].loaded) skin_grid_.SK1_DblClick(row);
  }
  // A load above may have filled the slot grid anew: its row is looked up again.
  if (!switch_plane || !slot_grid_.Frame6Visible()) return;
  if (auto row = RowOfKey(slot_grid_.rows(), key, PlaneFolderName)) {
    slot_grid_.set_current_row(static_cast<int>(*row) + 1);
    slot_grid_.G1DC();
  }
}

}  // namespace kex
