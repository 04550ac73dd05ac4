#pragma once
// The session: the state of every panel of the main window as plain data, and the behaviour
// behind its controls. The windowed program and kexctl both drive the selector through this.
#include <memory>
#include <string>
#include <vector>

#include "base/globals.h"
#include "base/records.h"
#include "base/viewer.h"
#include "gamedata/online_editor.h"
#include "gamedata/pnames.h"
#include "loading/folder_grid.h"
#include "loading/move_files.h"
#include "online/online_fields.h"
#include "settings/settings_panel.h"

namespace kex {

inline constexpr const char* kMainCaption = "KEX Selector";
inline constexpr const char* kAboutCaption =
    "KEX Selector 0.1 for EAW. Click here for Support, Links and Downloads";
inline constexpr const char* kCleaningCaption = "Please wait... cleaning up";
inline constexpr const char* kResetAllTip =
    "Moves all extra files added by this software to the EAW folder back to their original "
    "folders.";

class Selector : public FolderGridHooks {
 public:
  explicit Selector(Viewer& viewer);
  ~Selector() override;

  /// Set by the locator before the start-up runs.
  void SetDirectories(const fs::path& eaw_dir, const fs::path& kex_dir,
                      const std::string& last_kex_dir_line);

  /// The main window's start-up: folders and default files, the GUP move, CleanUp when the KEX
  /// directory changed, LastKEXDir, the kinds, the grid and the loaded marks, the panels.
  /// Problems that do not stop it (a missing kex.ini or eaw.ini) are told to the viewer.
  void Form_Load();

  /// "Reset All": unloads everything and brings the game directory back to its plain state.
  /// Goes on past a failing step and throws one KexError naming every step that failed.
  void Command1_Click();
  /// "New KEX Directory": a "Reset All"; the caller then shows the locator again.
  void Command9_Click();

  /// Rewrites FoldersLoaded.txt whole from the grids (only when Ready).
  void SaveFoldersLoaded() override;
  /// Refreshes the name list List6 from the game's pnames.str, or the slot codes.
  void ReadPnamesList();
  /// Rebuilds the game's eaw.ini from the master and the settings (only when Ready).
  void inisave() override;

  // The folder grid's requests.
  void MoveIn(const fs::path& folder, bool m_flag) override;
  void MoveOut(const fs::path& folder) override;
  void GridSet(const fs::path& folder) override;
  void SeeFrames(bool visible) override;
  void ClearSlotGrid() override;
  void RestoreReferenceExe() override;
  void ClearSetLabels() override;

  Globals& globals() { return globals_; }
  const Globals& globals() const { return globals_; }
  Viewer& viewer() { return viewer_; }
  FolderGrid& Unigrid() { return unigrid_; }
  const FolderGrid& Unigrid() const { return unigrid_; }
  bool Ready() const { return ready_; }

  const std::string& Caption() const { return caption_; }
  const std::string& Label35() const { return label35_; }
  const std::vector<std::string>& List6() const { return list6_; }
  const std::string& Text2() const { return text2_; }
  bool Frame6Visible() const { return frame6_visible_; }
  const fs::path& SlotSetFolder() const { return slot_set_folder_; }
  OnlineFields& online() { return online_; }
  SettingsPanel& settings() { return settings_; }
  const SettingsPanel& settings() const { return settings_; }
  /// The online planes.dat editor (Airgrid) and the fuel options (Option1, Label26, Label27).
  OnlineEditor& airgrid() { return airgrid_; }
  FuelPanel& fuel() { return fuel_; }
  /// Command13 "Edit Planes.dat": true when the game has a planes.dat, so the editor may open.
  bool Command13_Click() const;
  /// Option1: a fuel percentage for the slot switched last (Refused when there is none).
  void Option1_Click(int index);
  bool Option10EI() const { return option10_ei_; }
  void SetOption10EI(bool ei);

 private:
  MoveContext Context() const;
  void SetCaption(const std::string& caption);
  void PrepareFolders();
  void MoveGupFiles();
  void RemoveStaleTemporaries();
  void ReadKinds();
  void RestoreRecord();
  void WriteCheatCheckDefault();
  void ReadGameSettings();

  Viewer& viewer_;
  Globals globals_;
  bool ready_ = false;
  FolderGrid unigrid_;
  std::string caption_ = kMainCaption;
  std::string label35_;
  std::string label8_;
  std::string text2_;
  std::vector<std::string> list6_;
  std::string pnames_warning_;
  bool frame6_visible_ = false;
  fs::path slot_set_folder_;
  OnlineFields online_;
  bool option10_ei_ = false;
  SettingsPanel settings_;
  OnlineEditor airgrid_;
  FuelPanel fuel_;
};

}  // namespace kex
