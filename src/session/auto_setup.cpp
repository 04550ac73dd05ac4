// The Magic Number's two actions: "Load and Copy to clipboard" builds the number of the game as it
// is set up, and "Auto Set-up" sets the game up from a number on the clipboard.
#include <algorithm>
#include <set>

#include "base/errors.h"
#include "base/names.h"
#include "base/text_lines.h"
#include "online/magic_number.h"
#include "session/selector.h"

namespace kex {
namespace {

std::vector<std::string> LoadedNames(const FolderGrid& folders, const SkinGrid& skins) {
  std::vector<std::string> names;
  for (const auto& row : folders.rows())
    if (row.loaded) names.push_back(row.name);
  for (const auto& row : skins.rows())
    if (row.loaded) names.push_back(row.name);
  return names;
}

// Auto Set-up stopped part way, after its Reset All had taken out some of what was loaded
// before: `e` again, saying which.
[[noreturn]] void ThrowStopped(const KexError& e, const std::vector<std::string>& before,
                               const std::vector<std::string>& now) {
  std::vector<std::string> gone;
  for (const auto& name : before)
    if (std::find(now.begin(), now.end(), name) == now.end()) gone.push_back(name);
  if (gone.empty()) throw;
  std::string more =
      "\nAuto Set-up stopped there; its Reset All had unloaded \"" + Join(gone, "\", \"") + "\".";
  if (dynamic_cast<const Cancelled*>(&e)) throw Cancelled(e.what() + more);
  if (auto* file = dynamic_cast<const FileError*>(&e)) throw FileError(*file, more);
  throw KexError(e.what() + more);
}

}  // namespace

std::vector<std::string> Selector::LeftOutOf(const std::string& number) const {
  std::set<std::string> carried;  // the script keys of the combination's entries
  const std::string code = number.size() == 7    ? number.substr(0, 4)
                           : number.size() == 15 ? number.substr(8, 4)
                                                 : "";
  if (!code.empty()) {
    // As Auto Set-up loads it: the season the number's letter names ("I": none).
    const std::string season = number.back() == 'I' ? "" : number.substr(number.size() - 1);
    try {
      for (const GupStep& step : scripts_.GupFiles(code, season))
        for (const auto& entry : scripts_.GupEntries(step.file)) carried.insert(ScriptKey(entry));
    } catch (const KexError&) {
      // A combination the library cannot serve carries nothing.
    }
  }
  std::vector<std::string> left;
  auto note = [&](const std::string& name) {
    if (!carried.count(ScriptKey(name))) left.push_back(name);
  };
  for (const fs::path& folder : unigrid_.LoadedInOrder()) note(NameOf(folder));
  for (const auto& row : skin_grid_.rows())
    if (row.loaded) note(row.name);
  if (slot_grid_.Frame6Visible())
    for (const auto& row : slot_grid_.rows())
      if (row.mark) note(row.folder);
  return left;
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
  const std::vector<std::string> left = LeftOutOf(number);
  if (!left.empty()) {
    const std::string code = GupCodeOfCodeBox(number.size() == 15 ? number.substr(0, 14) : number);
    viewer.Message(MessageKind::kWarning, kMainCaption,
                   "The Magic Number " + number + " carries " +
                       (code.empty() ? "no GUP combination" : "the GUP combination " + code) +
                       ", not what was loaded by hand: a player who applies it gets none of " +
                       Join(left, ", ") + ".");
  }
  return number;
}

void Selector::Command23_Click() { Command23_Click(state_.viewer.ClipboardText()); }

void Selector::Command23_Click(const std::string& number) {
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
    CheckGupCombination(number.size() == 7 ? number.substr(0, 4) : number.substr(8, 4),
                        season ? season : settings_.option7(), true);
  if (number.size() == 11 || number.size() == 15) CheckMisnCode(number.substr(0, 8), List6());
  if (number.size() == 7 || number.size() == 15) CheckResetAll();
  online_.SetLabel38(number);
  online_.SetText8(number);
  if (season) settings_.Option7_Click(*season);
  const std::vector<std::string> before = LoadedNames(unigrid_, skin_grid_);
  Assembling([&] {
    try {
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
    } catch (const KexError& e) {
      ThrowStopped(e, before, LoadedNames(unigrid_, skin_grid_));
    }
  });
  online_.SetText8(number);
  SaveFoldersLoaded();
}

}  // namespace kex
