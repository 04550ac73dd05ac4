#pragma once
// The settings panel: the controls that stand for the game's eaw.ini, as plain data, and their
// handlers. Every change is written to the game at once through Inisave.
#include <optional>
#include <string>
#include <vector>

#include "base/fsio.h"
#include "base/session_part.h"
#include "settings/ini_writer.h"

namespace kex {

inline constexpr int kKcMaxRows = 30;
inline constexpr const char* kKcHeader = "Feature to be disabled:";

/// The key-control rows as G7 holds them: row 0 is the fixed header.
using KcGrid = std::vector<std::vector<std::string>>;

/// The grid rows of KC file lines (cells split at TAB) under the header, at most 30 of them.
/// `warning` gets a text for the user when the file holds more rows than that, else "".
KcGrid ParseKcLines(const std::vector<std::string>& lines, std::string* warning);

class SettingsPanel : public SessionPart {
 public:
  explicit SettingsPanel(SessionState& state);

  // --- The session's protocol ---------------------------------------------------------------

  /// Start-up: ReadFromGameIni from the game's eaw.ini and LoadKeyControls; a missing eaw.ini
  /// or an overlong KC file is told to the viewer.
  void Fill() override;
  /// The record's season letter (Option7).
  void SaveTo(LoadedRecord& record) override;
  void RestoreFrom(const RestoredRecord& record) override;
  /// "Reset All": the selection code goes back to "00", the cheatcheck off, and the master
  /// eaw.ini over the game's (Command2_Click).
  void Clear() override;

  // --- Filling the panel -------------------------------------------------------------------

  /// Start-up: sets resolution, the three network boxes, night, the sync preset and the extra
  /// squads from the game's eaw.ini, which holds the last run's choices. Writes nothing.
  void ReadFromGameIni(const std::vector<std::string>& lines);
  /// Start-up: fills G7 from the EAW directory's KC file (none: no rows), shows one Option13
  /// button per row and makes row 0 current. Returns a warning for the user when the file has
  /// more than 30 rows (only the first 30 are used), else "". Throws FileError when the file
  /// exists but cannot be read; the grid is then unchanged.
  std::string LoadKeyControls();
  /// Same as LoadKeyControls for lines already read.
  std::string SetKeyControls(const std::vector<std::string>& kc_lines);

  // --- Handlers ----------------------------------------------------------------------------

  /// "Restore my original eaw.ini": copies the master over the game's eaw.ini (atomically) and
  /// sets resolution, Check1-3 and Option4 from it; clears Label21, Option13 and Label40.
  /// Writes nothing else. Ready is false meanwhile and true afterwards. Throws FileError
  /// (a missing master: before any control or file changes; Ready is then as it was).
  void Command2_Click();
  /// Set the control's new value, then rebuild eaw.ini when Ready. Throw as Inisave; when
  /// eaw.ini could not be rebuilt the control keeps its old value.
  void Check1_Click(bool checked);
  void Check2_Click(bool checked);
  void Check3_Click(bool checked);
  void Check12_Click(bool checked);
  void Option2_Click(int index);
  void Option4_Click(int index);
  /// Selects sync preset `index` and rebuilds eaw.ini (Inisave itself waits for Ready); as the
  /// handlers above on failure.
  void Option8_Click(int index);
  /// Selects season `index` in Option7 (Option9); when Ready, the other set follows.
  void Option7_Click(int index);
  void Option9_Click(int index);
  /// Makes G7 row `row` current and shows what it sets in Label14, HUDLab and DispLab. Writes
  /// nothing. Throws Refused for a row the grid does not have.
  void G7_Click(int row);
  /// "OK! Set this one": when G7's current row is 1 or more, applies it through Inisave.
  void Command15_Click();
  /// Selection button `index` (0..29): shows row index+1 (G7_Click), makes "#index+1" the current
  /// selection (Label21) and CheatCheckValue, applies the row (Command15_Click), sets Label40 to
  /// the two-digit selection when the cheatcheck is on ("00" otherwise) and rebuilds again so the
  /// cheat-check byte follows. Throws Refused for a button that has no row; throws as Inisave,
  /// and the selection (Option13, Label21, CheatCheckValue, Label40) is then as it was.
  void Option13_Click(int index);
  /// The cheatcheck switch (Check4): Label40 becomes the chosen selection's two digits when it is
  /// on and a selection was made, else "00"; then eaw.ini and the cheat-check byte are rewritten.
  /// Throws as Inisave; Check4 and Label40 are then as they were.
  void Check4_Click(bool checked);
  /// Opens the editor on the game's eaw.ini: Text14 gets its lines with CR LF between them
  /// (TextForEditor). Throws FileError; the editor is then unchanged.
  void IniEdit_Click();
  /// Writes Text14 to the game's eaw.ini as FileFromEditor makes it (created when the game has
  /// none), and with Check13 the same bytes to the master, each atomically. A file that holds
  /// those bytes already is not written; when neither changes, nothing is. Throws FileError
  /// naming the file that failed.
  void InSaver_Click();
  /// What a player does to put a whole file in: opens the editor, replaces Text14 with `lines`
  /// (CR LF between them), sets Check13 to `also_master` and saves (InSaver_Click). The game's
  /// eaw.ini need not exist. Throws as InSaver_Click.
  void SaveTextAsGameIni(const std::vector<std::string>& lines, bool also_master);
  /// Hides the editor.
  void Frame21_Click() { editor_visible_ = false; }

  /// inisave: when Ready, rebuilds the game's eaw.ini from the master and the panel (see
  /// WriteGameIni), updates HUDLab, DispLab and DisplayInfoValue, clears ApplyKCSelection, then
  /// writes the cheat-check byte (CheatCheckValue with Check4, else 0) into V1V1.FLT and
  /// flt.cdf. Throws FileError naming the file; when eaw.ini could not be written the panel and
  /// both eaw.ini files are as they were.
  void Inisave();

  // --- State -------------------------------------------------------------------------------

  const IniSettings& settings() const { return settings_; }
  std::optional<int> option7() const { return option7_; }
  std::optional<int> option9() const { return option9_; }
  /// Selects a season in both sets without writing anything (start-up, the Magic Number).
  void SetSeason(std::optional<int> index) { option7_ = option9_ = index; }

  bool check4() const { return check4_; }
  void set_check4(bool checked) { check4_ = checked; }
  std::optional<int> cheat_check_value() const { return cheat_check_value_; }
  void set_cheat_check_value(std::optional<int> value) { cheat_check_value_ = value; }
  /// The byte inisave writes into the flight-model files.
  std::uint8_t CheatCheckByte() const;

  bool apply_kc_selection() const { return apply_kc_selection_; }
  void set_apply_kc_selection(bool apply) { apply_kc_selection_ = apply; }
  const std::string& display_info_value() const { return display_info_value_; }

  const std::string& label21() const { return label21_; }  // current selection caption
  void set_label21(std::string caption) { label21_ = std::move(caption); }
  const std::string& label14() const { return label14_; }  // selection number of the row
  const std::string& hud_lab() const { return hud_lab_; }
  const std::string& disp_lab() const { return disp_lab_; }
  const std::string& label40() const { return label40_; }  // KCSelectionCode
  void set_label40(std::string code) { label40_ = std::move(code); }

  const KcGrid& g7() const { return g7_; }
  int g7_row() const { return g7_row_; }
  /// Option13 buttons shown: one per key-control row, captioned by Option13Caption.
  int option13_count() const { return static_cast<int>(g7_.size()) - 1; }
  static std::string Option13Caption(int index) { return "#" + std::to_string(index + 1); }
  std::optional<int> option13() const { return option13_; }
  void set_option13(std::optional<int> index) { option13_ = index; }

  bool editor_visible() const { return editor_visible_; }  // Frame21
  const std::string& text14() const { return text14_; }
  void set_text14(std::string text) { text14_ = std::move(text); }
  bool check13() const { return check13_; }
  void set_check13(bool checked) { check13_ = checked; }

 private:
  bool Ready() const { return state_.ready; }
  /// Sets `control` and, when Ready, rebuilds eaw.ini and writes the cheat-check byte. When
  /// eaw.ini could not be rebuilt, `control` gets its old value back before the error goes on.
  template <typename T>
  void SetAndSave(T& control, T value);
  /// Inisave's two steps. RebuildGameIni throws FileError and then changes nothing.
  void RebuildGameIni();
  void WriteGameCheatByte();

  IniSettings settings_;
  std::optional<int> option7_ = 0;  // "Ignore"
  std::optional<int> option9_ = 0;
  bool check4_ = false;
  std::optional<int> cheat_check_value_;
  bool apply_kc_selection_ = false;
  std::string display_info_value_;
  std::string label21_, label14_, hud_lab_, disp_lab_;
  std::string label40_ = "00";
  KcGrid g7_;
  int g7_row_ = 0;
  std::optional<int> option13_;
  bool editor_visible_ = false;
  std::string text14_;
  bool check13_ = false;
};

}  // namespace kex
