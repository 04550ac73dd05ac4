// The online handlers that reach over several parts: the Magic Number, the GUP combinations,
// scripts and packages, and leaving the selector.
#include "base/errors.h"
#include "online/magic_number.h"
#include "session/selector.h"
#include "settings/ini_writer.h"

namespace kex {
namespace {

/// The season letter of a GUP file name: none for "Ignore".
std::string GupSeason(std::optional<int> option7) {
  if (!option7 || *option7 <= 0 || *option7 > 3) return "";
  return SeasonLetter(option7);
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
    online_.SetText8(number);
    misn_.Command18_Click();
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
  online_.SetLabel38(number);
  online_.SetText8(number);
  if (auto season = SeasonOfLetter(number.back())) settings_.Option7_Click(*season);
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
  scripts_.SetText5(misn_.Text6());
  // The record follows what was loaded, also when an entry failed.
  ThenAlways([&] { scripts_.autofart(GupSeason(settings_.option7())); },
             [&] { SaveFoldersLoaded(); });
}

void Selector::Command19_Click() {
  if (!scripts_.Check8())
    throw Refused("\"Special KEX online code enabled\" is not checked; nothing was loaded");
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
  auto& rows = unigrid_.rows();
  for (std::size_t i = 0; i < rows.size(); ++i)
    if (ScriptKey(rows[i].name) == key) {
      int row = static_cast<int>(i) + 1;
      unigrid_.set_current_row(row);
      if (!rows[i].loaded) unigrid_.Unigrid_Click(row);
      break;
    }
  const auto& skins = skin_grid_.rows();
  for (std::size_t i = 0; i < skins.size(); ++i)
    if (ScriptKey(skins[i].name) == key) {
      int row = static_cast<int>(i) + 1;
      skin_grid_.set_current_row(row);
      if (!skins[i].loaded) skin_grid_.SK1_DblClick(row);
      break;
    }
  // Plane folders are switched only while their set's frame shows them.
  if (!switch_plane || !slot_grid_.Frame6Visible()) return;
  const auto& planes = slot_grid_.rows();
  for (std::size_t i = 0; i < planes.size(); ++i)
    if (ScriptKey(planes[i].folder) == key) {
      slot_grid_.set_current_row(static_cast<int>(i) + 1);
      slot_grid_.G1DC();
      break;
    }
}

WindowAction Selector::Command3_Click() {
  if (online_.Check7()) return WindowAction::kEnd;
  return ExitSelector();
}

WindowAction Selector::ExitSelector() {
  if (settings_.check4() && !state_.viewer.Confirm(kExitQuestionTitle, kExitQuestion))
    return WindowAction::kNone;
  WriteCheatCheckByte(state_.EAWDir(), 0, CheatFiles::kFltCdfAndV1V1);
  settings_.set_check4(false);
  settings_.Command2_Click();
  return WindowAction::kEnd;
}

}  // namespace kex
