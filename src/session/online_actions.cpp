// The online handlers that reach over several parts: the Magic Number, the GUP combinations,
// scripts and packages, and leaving the selector.
#include <algorithm>

#include "base/change.h"
#include "base/errors.h"
#include "base/names.h"
#include "base/text_lines.h"
#include "online/magic_number.h"
#include "session/selector.h"
#include "settings/ini_writer.h"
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

/// Refused, naming each, when a file the GUP combination of `code` needs is missing: one of its
/// halves (ScriptPanel::GupFiles), or a folder or skin a line of its files names, or a plane
/// folder that neither a set it loads nor the set shown now (unless `reset_first`) holds.
void CheckCombination(const Selector& s, const std::string& code, const std::string& season,
                      bool reset_first) {
  const ScriptPanel& scripts = s.scripts();
  struct Line {
    std::string file, entry;
  };
  std::vector<Line> lines;
  for (const GupStep& step : scripts.GupFiles(code, season))
    for (const auto& entry : scripts.GupEntries(step.file))
      if (IsPlainComponent(entry) && LooksLikeFolderName(entry))
        lines.push_back({step.file, entry});
  const auto& rows = s.Unigrid().rows();
  std::vector<fs::path> sets;
  for (const Line& line : lines)
    if (auto row = RowOfKey(rows, ScriptKey(line.entry), FolderName))
      sets.push_back(rows[*row].path());
  std::vector<std::string> missing;
  for (const Line& line : lines) {
    const std::string key = ScriptKey(line.entry);
    if (RowOfKey(rows, key, FolderName) || RowOfKey(s.skins().rows(), key, SkinName)) continue;
    if (IsPlaneFolderName(line.entry) &&
        (std::any_of(sets.begin(), sets.end(),
                     [&](const fs::path& set) { return SetHoldsPlane(set, key); }) ||
         (!reset_first && s.Frame6Visible() &&
          RowOfKey(s.slot_grid().rows(), key, PlaneFolderName))))
      continue;
    missing.push_back(line.entry + " (named in " + line.file + ")");
  }
  if (!missing.empty())
    throw Refused("The GUP combination " + code +
                  " names folders, skins or plane folders the library lacks; nothing was "
                  "changed:\n- " +
                  Join(missing, "\n- "));
}

/// Runs `action`, then `after` whether it succeeded or threw.
template <typename Action, typename After>
void ThenAlways(Action&& action, After&& after) {
  try {
    action();
  } catch (...) {
    after();
    throw;
  }
  after();
}

}  // namespace

template <typename Action>
void Selector::Assembling(Action&& action) {
  SetCaption(kAssemblingCaption);
  ThenAlways(action, [&] { SetCaption(state_.caption); });
}

std::string Selector::Command22_Click() {
  std::string number = online_.Text8();
  if (number.size() == 15) {
    // A full number keeps its GUP, key-control and season part; the AI part is the current one.
    number.replace(0, 8, misn_.Text4());
    misn_.Command18_Click(List6());
    online_.SetText8(number);
    misn_.Command17_Click();
  } else {
    number = BuildMagicNumber(misn_.Text4(), GupCodeOfCodeBox(number), settings_.label40(),
                              settings_.option9());
    online_.SetText8(number);
  }
  Viewer& viewer = state_.viewer;
  viewer.ClearClipboard();
  viewer.SetClipboardText(number);
  online_.SetLabel38(viewer.ClipboardText());
  if (number.size() == 7) {
    misn_.SetText6(number.substr(0, 4));
  } else if (number.size() == 11 || number.size() == 15) {
    if (number.size() == 15) misn_.SetText6(number.substr(8, 4));
    misn_.SetText7(number.substr(0, 8));
    Command20_Click();
  }
  SaveFoldersLoaded();
  return number;
}

void Selector::Command23_Click() {
  const std::string number = state_.viewer.ClipboardText();
  if (!IsMagicNumber(number))
    throw Refused("\"" + number +
                  "\" is not a Magic Number (3, 7, 11 or 15 characters: digits, then the season "
                  "letter); nothing was changed");
  const int kc = KcNumberOf(number);
  if (kc > settings_.option13_count())
    throw Refused("The Magic Number " + number + " asks for key-control selection #" +
                  std::to_string(kc) + ", but the game's KC file has " +
                  std::to_string(settings_.option13_count()) +
                  " selections; nothing was changed. The host's KC file is needed.");
  // Everything the number needs is checked before the "Reset All" it starts with.
  const std::optional<int> season = SeasonOfLetter(number.back());
  if (number.size() == 7 || number.size() == 15)
    CheckCombination(*this, number.size() == 7 ? number.substr(0, 4) : number.substr(8, 4),
                     GupSeason(season ? season : settings_.option7()), true);
  if (number.size() == 11 || number.size() == 15) CheckMisnCode(number.substr(0, 8), List6());
  online_.SetLabel38(number);
  online_.SetText8(number);
  if (season) settings_.Option7_Click(*season);
  Assembling([&] {
    if (number.size() == 7 || number.size() == 15) {
      misn_.SetText6(number.size() == 7 ? number.substr(0, 4) : number.substr(8, 4));
      Command1_Click();
      Command21_Click();
    }
    if (number.size() == 11 || number.size() == 15) {
      misn_.SetText7(number.substr(0, 8));
      Command20_Click();
    }
    if (kc > 0) {
      settings_.Option13_Click(kc - 1);
      settings_.Check4_Click(true);
    }
  });
  online_.SetText8(number);
  SaveFoldersLoaded();
}

void Selector::Command21_Click() {
  CheckCombination(*this, misn_.Text6(), GupSeason(settings_.option7()), false);
  scripts_.SetText5(misn_.Text6());
  // The record follows what was loaded, also when an entry failed.
  ThenAlways([&] { scripts_.autofart(GupSeason(settings_.option7())); },
             [&] { SaveFoldersLoaded(); });
}

void Selector::Command19_Click() {
  if (!scripts_.Check8())
    throw Refused("\"Special KEX online code enabled\" is not checked; nothing was loaded");
  CheckCombination(*this, scripts_.Text5(), GupSeason(settings_.option7()), false);
  auto finish = [&] {
    online_.SetText8(scripts_.Text5());
    SaveFoldersLoaded();
    scripts_.PointFile10(scripts_.File10Dir(), kGupHalves);
  };
  Assembling(
      [&] { ThenAlways([&] { scripts_.autofart(GupSeason(settings_.option7())); }, finish); });
}

void Selector::Command6_Click() {
  ThenAlways([&] { scripts_.Command6_Click(); }, [&] { SaveFoldersLoaded(); });
}

void Selector::LoadQ_Click() {
  if (scripts_.Check6()) Command1_Click();
  ThenAlways([&] { scripts_.RunEntries(scripts_.List9(), true); }, [&] { SaveFoldersLoaded(); });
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

WindowAction Selector::Command3_Click() {
  if (online_.Check7()) return WindowAction::kEnd;
  return ExitSelector();
}

WindowAction Selector::ExitSelector() {
  if (settings_.check4() && !state_.viewer.Confirm(kExitQuestionTitle, kExitQuestion))
    return WindowAction::kNone;
  // The cheat-check bytes and eaw.ini back from the master: one change.
  AsOneChange(state_.EAWDir(), state_.KEXDir(), "leaving the selector", [&] {
    WriteCheatCheckByte(state_.EAWDir(), 0, CheatFiles::kFltCdfAndV1V1);
    settings_.set_check4(false);
    settings_.Command2_Click();
  });
  return WindowAction::kEnd;
}

}  // namespace kex
