#pragma once
// The session: the state of every panel of the main window as plain data, and the behaviour
// behind its controls. The windowed program and kexctl both drive the selector through this.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "base/change.h"
#include "base/globals.h"
#include "base/instance_lock.h"
#include "base/records.h"
#include "base/session_part.h"
#include "base/version.h"
#include "base/viewer.h"
#include "extras/music_sets.h"
#include "gamedata/name_list.h"
#include "gamedata/online_editor.h"
#include "loading/check_game.h"
#include "loading/folder_grid.h"
#include "online/misn_maker.h"
#include "online/online_panel.h"
#include "online/scripts.h"
#include "settings/interface_choice.h"
#include "settings/settings_panel.h"
#include "slots/fuel.h"
#include "slots/skin_grid.h"
#include "slots/slot_grid.h"

namespace kex {

inline constexpr const char* kAboutCaption =
    "KEX Selector " KEX_VERSION " for EAW. Click here for Support, Links and Downloads";
inline constexpr const char* kCleaningCaption = "Please wait... cleaning up";
inline constexpr const char* kResetAllTip =
    "Moves all extra files added by this software to the EAW folder back to their original "
    "folders.";

class Selector : private FolderMoves,
                 private SlotGridHooks,
                 private SkinGridHooks,
                 private ScriptHooks {
 public:
  explicit Selector(Viewer& viewer);
  ~Selector() override;
  Selector(const Selector&) = delete;
  Selector& operator=(const Selector&) = delete;

  /// The main window's start-up on the directories StartSession checked: folders and default
  /// files, the GUP move, the reference copies, then every part fills itself and restores
  /// itself from FoldersLoaded.txt; when the KEX directory changed, the loose files the record
  /// does not explain are moved aside (CleanUpLooseFiles); then LastKEXDir.
  /// Problems that do not stop it (a missing kex.ini or eaw.ini) are told to the viewer.
  /// Throws FileError; Ready stays false then.
  void Form_Load(const fs::path& eaw_dir, const fs::path& kex_dir,
                 const std::string& last_kex_dir_line);
  /// The lock on the game directory, held for the life of the session (StartSession takes it).
  void HoldGameLock(std::unique_ptr<InstanceLock> lock) { game_lock_ = std::move(lock); }
  /// Start-up on a new library whose last library is gone while the game is patched: no
  /// reference program is taken from the game.
  void RefuseReferenceFromGame() { no_reference_from_game_ = true; }
  /// Starts again on the same directories (the main window opened anew).
  void Form_Load();
  /// Makes every later start only read, as while a change cut short waits: nothing in either
  /// directory is created, moved or rewritten. For a session that only lists and shows.
  void StartReadingOnly() { reading_only_ = true; }

  /// A change a killed process left unfinished, found at start-up (its `what` is empty when
  /// none). While one is pending the start-up only reads, and the game is not changed.
  const PendingChange& Pending() const { return pending_; }
  /// What the player is told of the pending change.
  std::string PendingText() const;
  /// Throws Refused with PendingText while a change is pending.
  void RefuseWhilePending() const;
  /// Undoes the pending change and starts again; returns what it did ("Nothing was cut short"
  /// when nothing was pending). Throws FileError when the journal cannot be read or removed.
  std::string RecoverChange();

  /// "Check game directory": what in the game directory differs from the record (CheckGame on
  /// the loaded folders in load order, the files of the loaded skins and the flight files of the
  /// switched planes counted as brought), and each record line that names no folder any more.
  /// Empty when they agree. Changes nothing.
  std::vector<Finding> CheckGameDirectory(bool deep) const;

  /// What "Reset All" would do now, as the question put before it ("Reset All unloads 5 folders
  /// and 1 skin, puts back eaw.exe and eaw.ini, and moves 3 loose files to ...").
  std::string ResetAllQuestion() const;
  /// "Reset All": takes out every loaded folder's and skin's files as their unloads would, moves
  /// the loose files left into a dated folder of the KEX directory, and puts back eaw.exe,
  /// eaw.ini, the game's own files that loads had kept aside and the game's cheat-check byte.
  /// A folder whose files could not all be taken out stays loaded, and when eaw.exe cannot be
  /// made anew so does every folder that patches it. Goes on past a failing step and throws one
  /// KexError saying what it did, every step that failed and what stays loaded. Refused, with
  /// nothing changed, when the reference program no longer matches its note (CheckResetAll);
  /// when the change's journal cannot be written, all of it is undone (FileError).
  void Command1_Click();
  /// What the last "Reset All" did, in one sentence.
  const std::string& LastResetText() const { return last_reset_; }
  /// "New KEX Directory": a "Reset All", and the session lets the game directory go; the caller
  /// then shows the locator again.
  void Command9_Click();

  /// Rewrites FoldersLoaded.txt whole from the parts (only when Ready).
  void SaveFoldersLoaded();
  /// Rebuilds the game's eaw.ini from the master and the settings (only when Ready).
  void inisave();

  Globals& globals() { return state_.globals; }
  const Globals& globals() const { return state_.globals; }
  Viewer& viewer() { return state_.viewer; }
  bool Ready() const { return state_.ready; }
  const std::string& Caption() const { return state_.caption; }
  const std::string& Label35() const { return label35_; }
  const std::string& Text2() const { return text2_; }
  /// Record lines of the last start-up that name no folder of the grid: their files may still
  /// be in the game with no row to unload them.
  const std::vector<std::string>& UnknownRecordLines() const { return unknown_record_lines_; }

  // The parts.
  FolderGrid& Unigrid() { return unigrid_; }
  const FolderGrid& Unigrid() const { return unigrid_; }
  SettingsPanel& settings() { return settings_; }
  const SettingsPanel& settings() const { return settings_; }
  const std::vector<std::string>& List6() const { return names_.List6(); }
  /// The skin grid (SK1), Check5, Frame5, the rename controls and the skin sets (List8).
  SkinGrid& skins() { return skin_grid_; }
  const SkinGrid& skins() const { return skin_grid_; }
  bool Frame6Visible() const { return slot_grid_.Frame6Visible(); }
  const fs::path& SlotSetFolder() const { return slot_grid_.SetFolder(); }
  /// The slot grid (Frame6, G1) and its switch G1DC.
  SlotGrid& slot_grid() { return slot_grid_; }
  const SlotGrid& slot_grid() const { return slot_grid_; }
  /// The Magic Number's code box and clipboard label, MN.log, launching, convoy sizes.
  OnlinePanel& online() { return online_; }
  const OnlinePanel& online() const { return online_; }
  /// The MISN file maker (Frame7).
  MisnMaker& misn() { return misn_; }
  const MisnMaker& misn() const { return misn_; }
  /// Autoscripts, GUP combinations and packages.
  ScriptPanel& scripts() { return scripts_; }
  const ScriptPanel& scripts() const { return scripts_; }
  /// The online planes.dat editor (Airgrid) and the fuel options (Option1, Label26, Label27).
  OnlineEditor& airgrid() { return airgrid_; }
  FuelPanel& fuel() { return fuel_; }
  bool Option10EI() const { return interface_.Experts(); }
  /// The music sets (List4, Label11).
  MusicSets& music() { return music_; }
  const MusicSets& music() const { return music_; }
  /// The picture the description panel shows when the pointer leaves the folder lists: the game
  /// directory's file "background" (with or without an extension), if any.
  std::optional<fs::path> BackgroundPicture() const;

  /// Command13 "Edit Planes.dat": true when the game has a planes.dat, so the editor may open.
  bool Command13_Click() const;
  /// Option1: a fuel percentage for the slot switched last (Refused when there is none).
  void Option1_Click(int index) {
    fuel_.ChooseOption(index);
    airgrid_.PlanesDatChanged();
  }
  /// Option10: the basic (false) or the experts' (true) interface; saved in the record.
  void SetOption10EI(bool ei);
  /// Text2: the loaded folders as the last record save wrote them, or the player's edit.
  void SetText2(const std::string& text) { text2_ = text; }

  // --- The Magic Number (auto_setup.cpp), GUP combinations and scripts (script_runs.cpp), and
  // leaving the selector (exit.cpp): the handlers that reach over several parts ---------------

  /// "Load and Copy to clipboard": builds the Magic Number in Text8 (or refreshes the MISN part
  /// of a full one and writes the MISN files), puts it on the clipboard, and hands its GUP and
  /// MISN parts to Text6 and Text7 ("Do the AIs" runs for a number with a MISN code). Returns
  /// the number. Warns, naming them, of the loaded folders, skins and plane folders the number
  /// does not carry (LeftOutOf).
  std::string Command22_Click();
  /// What is loaded (folders, skins, switched plane folders, in that order) that `number` does
  /// not carry: all of it but the entries of its GUP combination.
  std::vector<std::string> LeftOutOf(const std::string& number) const;
  /// The clipboard watch of Label38.
  void Label38_MouseMove() { online_.Label38_MouseMove(); }
  /// "Auto Set-up": applies the number on the clipboard: the season, "Reset All" and the GUP
  /// combination, the AIs, the key-control row with the cheatcheck. Refused, with nothing
  /// changed, for text that is not a Magic Number or that asks for a key-control row the KC
  /// file does not have, and when its Reset All would be (CheckResetAll). A failure part way
  /// says which folders and skins its Reset All had unloaded.
  void Command23_Click();
  /// The same with `number` as the window's box shows it (typed, pasted or read on hover).
  void Command23_Click(const std::string& number);
  /// Option13 button `index` and the cheatcheck switch (see SettingsPanel).
  void Option13_Click(int index) { settings_.Option13_Click(index); }
  void Check4_Click(bool checked) { settings_.Check4_Click(checked); }
  /// "Exit": kEnd at once with "Exit quickly", else ExitSelector.
  WindowAction Command3_Click();
  /// Leaving the selector: with the cheatcheck on, asks first (Cancel: kNone, nothing done);
  /// then the cheat-check bytes back to 0 and the master eaw.ini over the game's. Returns kEnd.
  WindowAction ExitSelector();
  /// "Add current" of the log: the code box and the four AI names.
  void MNLogADD_Click() { online_.MNLogADD_Click(misn_.Label28()); }
  /// A List6 click chooses the aircraft of the selected MISN role.
  void List6_Click(int index) { misn_.List6_Click(index, List6()); }
  /// "Do the AIs".
  void Command20_Click() { misn_.Command20_Click(List6()); }
  /// "Do the Gups": Text5 from Text6, then the combination (autofart).
  void Command21_Click();
  /// "Load this Gup combination" (only with Check8): the combination of Text5, then Text8 gets
  /// the code and the record is saved.
  void Command19_Click();
  /// "OK load it!": runs the shown script, then saves the record.
  void Command6_Click();
  /// "Load this package" (and a double-click on one): "Reset All" first with Check6, then the
  /// package's entries, plane folders switched only while Frame6 is visible.
  void LoadQ_Click();
  /// What running `entries` (a script's, a package's or a GUP file's) would do, worked out
  /// without changing a file: the folders' clicks in turn (FolderGrid::PlanClicks), then for each
  /// skin not loaded "step skin NAME" and its plan, for each plane folder of the loaded set
  /// "step switch NAME" and its plan ("step switch NAME after-its-set-is-loaded" for one of a
  /// set the run loads), and "step absent ENTRY" for a folder name the library lacks.
  std::vector<PlanLine> PlanEntries(const std::vector<std::string>& entries) const;
  /// The same for the GUP combination `code` with the current season: "refused WHY" when the
  /// library cannot serve it.
  std::vector<PlanLine> PlanGup(const std::string& code) const;
  /// The launch buttons: starts the program; kEnd with "Exit KEX", else kMinimise.
  WindowAction Launch(LaunchTarget target) { return online_.Launch(target); }

 private:
  // --- The start (selector.cpp) ---------------------------------------------------------------
  void SetCaption(const std::string& caption) { state_.viewer.SetCaption(caption); }
  void PrepareFolders();
  void MoveGupFiles();
  void RemoveStaleTemporaries();
  /// Adds the game directory to the library's list of games it served.
  void NoteGameServed();
  void TakeReferenceCopies();
  void RestoreRecord();
  /// The game files the record explains: those of its folders and skins, and the flight files
  /// its switches wrote.
  BroughtFiles RecordedFiles() const;
  /// The start on a new library: the game's loose files that what the record names as loaded
  /// does not explain are moved aside (CleanUp), and the player is told where.
  void CleanUpLooseFiles();
  void WriteCheatCheckDefault();
  /// Runs `action` under the "assembling" caption, putting the caption back after it.
  void Assembling(const std::function<void()>& action);
  /// Runs the entries of a run (`run`) as one change named `what`, the record saved once at its
  /// end, also when `run` throws (which is then rethrown).
  void RunAsOne(const std::string& what, const std::function<void()>& run);
  int record_held_ = 0;  // within a run: the record is saved at its end

  // --- Folder moves (folder_moves.cpp): the folder grid's requests ----------------------------
  void CheckMoveIn(const fs::path& folder, bool m_flag) override;
  void MoveIn(const fs::path& folder, bool m_flag) override;
  void MoveOut(const fs::path& folder) override;
  void AfterClick(const FolderClickDone& done) override;
  BroughtTest LoadedFiles() override;
  /// What the folders loaded after the one being unloaded, and the loaded skins, brought.
  BroughtTest LaterFiles();
  /// What the folders `folders` names and the loaded skins brought, listed when first asked.
  BroughtTest BroughtBy(std::vector<fs::path> (FolderGrid::*folders)() const);
  void SkinFilesTakenOut(const std::vector<std::string>& names) override;
  /// After a load or unload: the editor reads planes.dat again.
  void AfterMove();
  /// LDRsLoaded.txt lists the loaded folders that change eaw.exe (rewritten when it changes).
  void RecordPatchedFolders();
  /// Takes which restored folders change eaw.exe from LDRsLoaded.txt.
  void KnowPatchingFolders();

  // --- Reset All (reset_all.cpp) ---------------------------------------------------------------
  /// Reset All's steps inside its change, which they commit; a step that fails is said at the
  /// end, after the others were done.
  void ResetAllSteps(Change& change, const std::string& recovered);
  /// Refuses, changing nothing, when what Reset All needs is not there: the reference program
  /// that eaw.exe is made anew from, as its note describes it.
  void CheckResetAll() const;
  /// Tells the player where a clean-up moved the loose files, and which stayed.
  void TellMovedAside(const MovedAside& moved);

  // --- Slot switching, the session side (slot_switching.cpp): the slot and skin grids' requests
  void AfterSwitch(const SwitchDone& done) override;
  void ShowSkinRows(const std::optional<std::vector<std::string>>& names) override;
  void FilterSkinsByCode(const std::optional<std::string>& code) override;
  void ClearPictureSelection() override;
  bool CompleteSetLoaded() const override;
  void SkinsChanged() override;
  void SkinHovered(const std::string& code) override;
  bool AddingLinkedSkins() override;
  void AddLinkedSkin(const std::string& name) override;
  void ClearLinkedSkins() override;

  // --- GUP combinations, scripts and packages (script_runs.cpp): the scripts' requests -------
  /// Refused, naming each, when a file the GUP combination of `code` needs is missing: one of
  /// its halves (ScriptPanel::GupFiles) for the season of `option7`, or a folder or skin a line
  /// of its files names, or a plane folder that neither a set it loads nor the set shown now
  /// (unless `reset_first`) holds.
  void CheckGupCombination(const std::string& code, std::optional<int> option7,
                           bool reset_first) const;
  void RunScriptEntry(const std::string& key, bool switch_plane) override;
  void AfterRun() override {
    slot_grid_.SeeFrames(slot_grid_.Frame6Visible());
    names_.Refresh();
  }
  void Skinkill() override { skin_grid_.Skinkill(); }
  std::vector<std::string> LeftOutOfScripts() const override {
    return slot_grid_.SwitchedElsewhere();
  }

  SessionState state_;
  std::unique_ptr<InstanceLock> game_lock_;
  bool no_reference_from_game_ = false;
  std::vector<std::string> unknown_record_lines_;
  std::string label35_;
  std::string label8_;  // the record as written, without its "EI" line
  std::string text2_;   // a copy of Label8
  std::string last_reset_;
  PendingChange pending_;
  bool reading_only_ = false;
  // Whether a loaded folder changed eaw.exe when it was loaded, by its name.
  std::unordered_map<std::string, bool> patching_folders_;
  /// What the click's unloads tell the player (saved games carried, changed files kept aside);
  /// told once the click is whole.
  std::vector<std::string> unload_notes_;

  FolderGrid unigrid_{state_, *this};
  SkinGrid skin_grid_{state_, *this};
  SlotGrid slot_grid_{state_, *this};
  OnlinePanel online_{state_};
  MisnMaker misn_{state_};
  ScriptPanel scripts_{state_, *this};
  SettingsPanel settings_{state_};
  InterfaceChoice interface_{state_};
  NameList names_{state_};
  OnlineEditor airgrid_{state_};
  FuelPanel fuel_{state_};
  MusicSets music_{state_};
  // Every part, in the order of FoldersLoaded.txt's items: the session fills, saves, restores
  // and clears them in this order. A new area adds its part here. Each part borrows the
  // session's state one way only, a reference to state_ (SessionState), and asks for what other
  // areas do through a hook interface this Selector implements.
  const std::vector<SessionPart*> parts_{&unigrid_, &skin_grid_, &slot_grid_, &online_,
                                         &misn_,    &scripts_,   &settings_,  &interface_,
                                         &names_,   &airgrid_,   &fuel_,      &music_};
};

}  // namespace kex
