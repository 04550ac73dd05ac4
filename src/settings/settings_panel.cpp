/*
 * Keeps the settings panel's state (the eaw.ini choices, the key-control grid read from KC, the
 * selection and the cheat-check box) and turns each panel click into a rebuild of the game's
 * eaw.ini plus the cheat-check bytes. Fill reads the game's eaw.ini and KC into that state. Each
 * click handler changes one value, then calls RebuildGameIni and WriteGameCheatByte, either
 * directly through SetAndSave or inside one AsOneChange through Inisave. While Ready() is false
 * these writes are skipped, so values set then are only stored. Command2_Click and the editor
 * handlers write eaw.ini text as it stands instead of rebuilding it.
 */
#include "settings/settings_panel.h"

#include <algorithm>
#include <tuple>
#include <utility>

#include "base/change.h"
#include "base/errors.h"
#include "base/names.h"
#include "base/ready_guard.h"
#include "base/text_lines.h"
#include "settings/text_editor.h"

namespace kex {
namespace {

// The Option2 button a "Width" line names, tested in this order; 1280 needs the next line.
constexpr std::pair<const char*, int> kWidthButtons[] = {
    {"640", 0}, {"800", 1}, {"1024", 2}, {"1152", 6}, {"1600", 5}};

bool Contains(const std::string& line, const char* text) {
  return line.find(text) != std::string::npos;
}

// The choices an eaw.ini holds: what is not found stays unchecked or unselected. Comparisons
// are case-sensitive except the "WIDTH" key.
IniSettings ReadIniChoices(const std::vector<std::string>& lines) {
  IniSettings found;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    // The first table entry contained in the line wins; a "Width=1280" line matches none of them
    // and falls through to the height test.
    if (StartsWithCi(line, "WIDTH")) {
      auto hit = std::find_if(std::begin(kWidthButtons), std::end(kWidthButtons),
                              [&](const auto& b) { return Contains(line, b.first); });
      if (hit != std::end(kWidthButtons)) {
        found.resolution = hit->second;
      } else if (Contains(line, "1280") && i + 1 < lines.size()) {
        // The height tells the two 1280 modes apart; that line is consumed.
        const std::string& next = lines[++i];
        // For "Width=1280" followed by "Height=960" this gives button 4. The height line is
        // skipped by the loop even when it names neither height, so its own keys are never tested.
        if (Contains(next, "960")) {
          found.resolution = 4;
        } else if (Contains(next, "1024")) {
          found.resolution = 3;
        }
        continue;
      }
    }
    if (line == "StartOnGround=1") found.start_on_ground = true;
    if (line == "NoAI=1") found.no_ai = true;
    if (line == "AllowRespawn=1") found.allow_respawn = true;
    if (line == "TimeOfDay=3") found.night = true;
    if (line == "AI_PlaneUpdateRate=350") found.sync_rate = 0;
    if (line == "AI_PlaneUpdateRate=300") found.sync_rate = 1;
    // The writer writes 200 for the third preset; 140 is what older files may hold.
    if (line == "AI_PlaneUpdateRate=200" || line == "AI_PlaneUpdateRate=140") found.sync_rate = 2;
    // Only "ExtraSquads=" with a single digit from 0 to 4 counts: "ExtraSquads=5" or
    // "ExtraSquads=10" leave the choice unset.
    if (line.size() == 13 && line.compare(0, 12, "ExtraSquads=") == 0 && line[12] >= '0' &&
        line[12] <= '4')
      found.extra_squads = line[12] - '0';
  }
  return found;
}

}  // namespace

// Row 0 of the grid is always the header, so KC line n becomes grid row n+1; lines beyond
// kKcMaxRows are dropped.
KcGrid ParseKcLines(const std::vector<std::string>& lines, std::string* warning) {
  KcGrid grid{{kKcHeader}};
  std::size_t used = std::min(lines.size(), static_cast<std::size_t>(kKcMaxRows));
  for (std::size_t i = 0; i < used; ++i) {
    std::vector<std::string> cells;
    std::size_t start = 0;
    for (;;) {
      auto tab = lines[i].find('\t', start);
      // Each tab ends a cell, so "F1\tC5\t\tD7" gives four cells with an empty third one. A line
      // without tabs, even an empty line, still gives one cell.
      cells.push_back(lines[i].substr(start, tab - start));
      if (tab == std::string::npos) break;
      start = tab + 1;
    }
    grid.push_back(std::move(cells));
  }
  // The warning is cleared first, so the caller sees only the message about this file.
  if (warning) {
    warning->clear();
    if (lines.size() > used)
      *warning = "The key-control file KC holds " + std::to_string(lines.size()) +
                 " rows; only the first " + std::to_string(kKcMaxRows) + " are used.";
  }
  return grid;
}

// g7_ starts with the header row so that g7_row_ 0 indexes a real row before any KC file is read.
SettingsPanel::SettingsPanel(SessionState& state) : SessionPart(state), g7_{{kKcHeader}} {}

void SettingsPanel::Fill() {
  auto ini = FindFileCi(state_.EAWDir(), kEawIniFile);
  if (ini) {
    ReadFromGameIni(ReadLines(*ini));
  } else {
    state_.viewer.Message(MessageKind::kWarning, kMainCaption,
                          "The EAW directory holds no eaw.ini; the settings panel starts with "
                          "its defaults.\n" +
                              (state_.EAWDir() / kEawIniFile).string());
  }
  std::string kc_warning = LoadKeyControls();
  if (!kc_warning.empty()) state_.viewer.Message(MessageKind::kWarning, kMainCaption, kc_warning);
}

// An unset Option7 is saved as -1, which RestoreFrom skips.
void SettingsPanel::SaveTo(LoadedRecord& record) { record.world_option = option7_.value_or(-1); }

void SettingsPanel::RestoreFrom(const RestoredRecord& record) {
  if (record.world_option >= 0) SetSeason(record.world_option);
}

// Command2_Click then copies the master over the game's eaw.ini and rereads the choices from it.
void SettingsPanel::Clear() {
  label40_ = "00";
  check4_ = false;
  Command2_Click();
}

void SettingsPanel::ReadFromGameIni(const std::vector<std::string>& lines) {
  settings_ = ReadIniChoices(lines);
}

std::string SettingsPanel::LoadKeyControls() {
  auto path = FindFileCi(state_.EAWDir(), kKcFile);
  if (!path) return SetKeyControls({});
  return SetKeyControls(ReadLines(*path));
}

std::string SettingsPanel::SetKeyControls(const std::vector<std::string>& kc_lines) {
  std::string warning;
  g7_ = ParseKcLines(kc_lines, &warning);
  // The old row and selection indexes could point past the new grid, so both go back to none.
  g7_row_ = 0;
  option13_.reset();
  return warning;
}

void SettingsPanel::Command2_Click() {
  ReadyGuard ready(state_.ready);
  // The master is copied unchanged, not rebuilt: the panel's values are read back from it below
  // rather than written into it.
  std::string master = ReadTextFile(ResolveCi(state_.KEXDir(), kEawIniFile));
  fs::path target = ResolveCi(state_.EAWDir(), kEawIniFile);
  SetNormalAttributes(target);
  WriteFileAtomic(target, master);

  // Option4 keeps its state unless the master names a button; Option8 and Check12 keep theirs.
  IniSettings found = ReadIniChoices(SplitLines(master));
  settings_.resolution = found.resolution;
  settings_.start_on_ground = found.start_on_ground;
  settings_.no_ai = found.no_ai;
  settings_.allow_respawn = found.allow_respawn;
  if (found.extra_squads) settings_.extra_squads = found.extra_squads;
  label21_.clear();
  option13_.reset();
  label40_ = "00";
  ready.Done(true);
}

// The new value is stored first because RebuildGameIni reads it from the panel. A failed rebuild
// puts the old value back and rethrows; the cheat byte is written only after the rebuild
// succeeded.
template <typename T>
void SettingsPanel::SetAndSave(T& control, T value) {
  T before = std::exchange(control, std::move(value));
  if (!Ready()) return;
  try {
    RebuildGameIni();
  } catch (...) {
    control = std::move(before);
    throw;
  }
  WriteGameCheatByte();
}

void SettingsPanel::Check1_Click(bool checked) { SetAndSave(settings_.start_on_ground, checked); }

void SettingsPanel::Check2_Click(bool checked) { SetAndSave(settings_.no_ai, checked); }

void SettingsPanel::Check3_Click(bool checked) { SetAndSave(settings_.allow_respawn, checked); }

void SettingsPanel::Check12_Click(bool checked) { SetAndSave(settings_.night, checked); }

void SettingsPanel::Option2_Click(int index) {
  SetAndSave(settings_.resolution, std::optional<int>(index));
}

void SettingsPanel::Option4_Click(int index) {
  SetAndSave(settings_.extra_squads, std::optional<int>(index));
}

void SettingsPanel::Option8_Click(int index) {
  SetAndSave(settings_.sync_rate, std::optional<int>(index));
}

// While Ready() is false only the clicked group changes; otherwise Option7 and Option9 mirror each
// other.
void SettingsPanel::Option7_Click(int index) {
  option7_ = index;
  if (Ready()) option9_ = index;
}

void SettingsPanel::Option9_Click(int index) {
  option9_ = index;
  if (Ready()) option7_ = index;
}

void SettingsPanel::G7_Click(int row) {
  if (row < 0 || row >= static_cast<int>(g7_.size()))
    throw Refused("Refused key-control row " + std::to_string(row) + ": the grid has rows 0 to " +
                  std::to_string(g7_.size() - 1));
  g7_row_ = row;
  label14_.clear();
  hud_lab_.clear();
  disp_lab_ = display_info_value_;
  // Row 0 is the header: it leaves no HUD caption and uses the last DisplayInfoSetting value as
  // the display caption.
  if (row < 1) return;
  const auto& cells = g7_[static_cast<std::size_t>(row)];
  label14_ = cells[0].substr(0, 2);
  // Trailing empty cells are ignored, as in the rebuild's ApplyRow. Among the remaining cells the
  // last C and D codes win, so {"F1", "C5", "D7", "C6"} gives HUD "6" and display "7".
  std::size_t last = cells.size();
  while (last > 1 && cells[last - 1].empty()) --last;
  for (std::size_t c = 1; c < last; ++c) {
    if (cells[c].empty()) continue;
    if (cells[c][0] == 'C') hud_lab_ = cells[c].substr(1);
    if (cells[c][0] == 'D') disp_lab_ = cells[c].substr(1);
  }
}

void SettingsPanel::Command15_Click() {
  // The pending apply is consumed by the next successful RebuildGameIni. With the header row
  // selected nothing is set to apply.
  if (g7_row_ < 1) return;
  apply_kc_selection_ = true;
  Inisave();
}

namespace {
std::string TwoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }
}  // namespace

void SettingsPanel::Option13_Click(int index) {
  if (index < 0 || index >= option13_count())
    throw Refused("There is no key-control selection #" + std::to_string(index + 1));
  // Selection index i is grid row i+1, because row 0 holds the header.
  G7_Click(index + 1);
  // A selection the game did not get is no selection: the button goes back, and no pending
  // apply makes a later change set the row behind the player's back.
  const auto before = std::make_tuple(option13_, label21_, cheat_check_value_, label40_);
  option13_ = index;
  label21_ = Option13Caption(index);
  // The cheat-check value is one more than the index, so the first selection writes 1.
  cheat_check_value_ = index + 1;
  try {
    Command15_Click();
    // With Check4 ticked selection index 2 shows "03"; unticked it shows "00".
    label40_ = check4_ ? TwoDigits(index + 1) : "00";
    Inisave();
  } catch (...) {
    // Only these four values and the pending apply are put back; the row and captions set by
    // G7_Click stay.
    std::tie(option13_, label21_, cheat_check_value_, label40_) = before;
    apply_kc_selection_ = false;
    throw;
  }
}

void SettingsPanel::Check4_Click(bool checked) {
  const bool check4_before = check4_;
  std::string label40_before = label40_;
  check4_ = checked;
  // The label shows the selection number only when the box is ticked and a selection exists.
  label40_ = (check4_ && option13_) ? TwoDigits(*option13_ + 1) : "00";
  try {
    Inisave();
  } catch (...) {
    // The box stands for the cheat-check byte: it keeps its old state unless the byte was written.
    check4_ = check4_before;
    label40_ = std::move(label40_before);
    throw;
  }
}

void SettingsPanel::IniEdit_Click() {
  text14_ = TextForEditor(ReadTextFile(ResolveCi(state_.EAWDir(), kEawIniFile)));
  editor_visible_ = true;
}

void SettingsPanel::InSaver_Click() {
  const fs::path target = ResolveCi(state_.EAWDir(), kEawIniFile);
  const fs::path master = ResolveCi(state_.KEXDir(), kEawIniFile);
  const bool exists = IsFile(target);
  const std::string before = exists ? ReadTextFile(target) : std::string();
  const std::string data = FileFromEditor(text14_, before);
  const bool game_changes = !exists || data != before;
  // The master is written only when Check13 is ticked and it is missing or holds other text. When
  // neither file would change, nothing is written.
  const bool master_changes = check13_ && (!IsFile(master) || ReadTextFile(master) != data);
  if (!game_changes && !master_changes) return;
  // The game's file and the master: both, or neither.
  AsOneChange(state_.EAWDir(), state_.KEXDir(), "the saving of eaw.ini", [&] {
    if (game_changes) {
      SetNormalAttributes(target);
      WriteFileAtomic(target, data);
    }
    if (master_changes) WriteFileAtomic(master, data);
  });
}

void SettingsPanel::SaveTextAsGameIni(const std::vector<std::string>& lines, bool also_master) {
  // The editor holds the text with CR LF between lines; saving adds the last line end. What the
  // game's eaw.ini held before is replaced, so it is not read: a game without one gets one.
  std::string text;
  // Lines are joined with CR LF and no final line end, so {"a", "b"} gives "a\r\nb". check13_
  // keeps the also_master value afterwards.
  for (std::size_t i = 0; i < lines.size(); ++i) text += (i ? "\r\n" : "") + lines[i];
  editor_visible_ = true;
  text14_ = std::move(text);
  check13_ = also_master;
  InSaver_Click();
}

std::uint8_t SettingsPanel::CheatCheckByte() const {
  // Returns 0 when the box is unticked or no selection was made. Otherwise the value is clamped to
  // 0..255, for example 3 for the third selection.
  if (!check4_ || !cheat_check_value_) return 0;
  return static_cast<std::uint8_t>(std::clamp(*cheat_check_value_, 0, 255));
}

void SettingsPanel::Inisave() {
  // While Ready() is false nothing is written, and a pending key-control apply stays pending.
  if (!Ready()) return;
  // eaw.ini and the cheat-check bytes: one change, or a step of the change that calls it.
  AsOneChange(state_.EAWDir(), state_.KEXDir(), "the rebuild of eaw.ini", [&] {
    RebuildGameIni();
    WriteGameCheatByte();
  });
}

void SettingsPanel::RebuildGameIni() {
  IniKeyControls kc;
  kc.apply = apply_kc_selection_;
  kc.selection_caption = label21_;
  // g7_row_ stays within g7_ because G7_Click refuses other rows and SetKeyControls resets it to
  // 0.
  kc.row = g7_[static_cast<std::size_t>(g7_row_)];
  kc.hud_caption = hud_lab_;
  kc.disp_caption = disp_lab_;
  kc.display_info_value = display_info_value_;
  IniRebuild rebuilt = WriteGameIni(state_.EAWDir(), state_.KEXDir(), settings_, kc);
  hud_lab_ = std::move(rebuilt.hud_caption);
  disp_lab_ = std::move(rebuilt.disp_caption);
  display_info_value_ = std::move(rebuilt.display_info_value);
  // The flag is cleared only after WriteGameIni returned. When that call throws, the apply stays
  // pending for the next rebuild.
  apply_kc_selection_ = false;
}

void SettingsPanel::WriteGameCheatByte() {
  WriteCheatCheckByte(state_.EAWDir(), CheatCheckByte(), CheatFiles::kFltCdfAndV1V1);
}

}  // namespace kex
