#pragma once
// Autoscripts (saved lists of folders to load, in order), GUP combinations (Autoscripts with
// fixed name prefixes that a four-digit code chooses) and packages (".set" files with a
// description and a preview picture).
#include <optional>
#include <string>
#include <vector>

#include "base/errors.h"
#include "base/fsio.h"
#include "base/session_part.h"

namespace kex {

inline constexpr const char* kAutoscriptsFolder = "Autoscripts";
inline constexpr const char* kGupsFolder = "GUPS";
inline constexpr const char* kGupHalves = "M*.gup;P*.gup";
inline constexpr const char* kLabel5 =
    "You can edit the text below, and even change the order in which folders will be loaded (if "
    "you want to) before you save the AutoScript. You can also add short comment lines at the "
    "start of the Autoscript to remind you what it is for.";

/// A script line's key names no folder or skin of the library and no plane folder of the
/// loaded set.
class NotInLibrary : public Refused {
 public:
  using Refused::Refused;
};

/// What running a script asks of the grids.
class ScriptHooks {
 public:
  virtual ~ScriptHooks() = default;
  /// Loads the folder-grid row and the skin-grid row whose key equals `key` when they are not
  /// loaded yet, and with `switch_plane` switches the slot-grid row of that plane folder.
  /// Throws NotInLibrary, having changed nothing, when no row has the key.
  virtual void RunScriptEntry(const std::string& key, bool switch_plane) = 0;
  /// Unloads every loaded skin.
  virtual void Skinkill() = 0;
  /// After a run's last entry: the frames are refreshed and the game's aircraft names read
  /// again.
  virtual void AfterRun() = 0;
  /// What the game holds that a script's lines cannot bring back, in the player's words (a plane
  /// folder switched into a slot other than its own).
  virtual std::vector<std::string> LeftOutOfScripts() const { return {}; }
};

/// The key a script entry and a grid name are compared by: the first character as it is, the
/// rest in upper case.
std::string ScriptKey(const std::string& name);
/// The entries of a script's lines: each cut after its last backslash; empty ones left out.
/// Running skips an entry that is not one plain folder name.
std::vector<std::string> ScriptEntries(const std::vector<std::string>& lines);
/// True when a script entry has the shape of a folder name: a letter, then "-". An entry of
/// another shape that names nothing is a comment.
bool LooksLikeFolderName(const std::string& entry);

/// A package file read: its description (the items before the first "*****" item, each with
/// CR LF), its entries (every item, a path cut to its last part), and the preview folder.
struct Package {
  std::string description;
  std::vector<std::string> entries;
  std::optional<std::string> preview_folder;  // the first B, W, Q or C folder listed
};
/// Reads the comma-separated items of a package's lines (double quotes keep commas).
Package ParsePackage(const std::vector<std::string>& lines);

/// The GUP files a combination loads, in order, after the "PXX" files: the keys of the code
/// and season letter ("" for Ignore) checked against `names` (the "*.gup" files in list order).
/// `check11` may be cleared by a first-half file. `skinkill_before` gets, for each step, whether
/// the skins are unloaded first (an "S" file with Check9).
struct GupStep {
  std::string file;
  bool skinkill_first = false;
};
std::vector<GupStep> PlanGupCombination(const std::vector<std::string>& names,
                                        const std::string& code, const std::string& season,
                                        bool& check11, bool check9);

class ScriptPanel : public SessionPart {
 public:
  ScriptPanel(SessionState& state, ScriptHooks& hooks) : SessionPart(state), hooks_(hooks) {}

  /// Start-up: the GUP halves in File10, the packages in GUPC.
  void Fill() override;
  /// "Reset All": the GUP code back to "0000".
  void Clear() override { text5_ = "0000"; }

  /// "Save as an Autoscript": `text` (Text2) and CR LF as the file Text1 names, in
  /// Autoscripts\GUPS for a name ending in ".GUP" (any case), else in Autoscripts. Refused for a
  /// name that is not one plain file name. The list then shows that folder, the file selected.
  void Command7_Click(const std::string& text);
  /// Whether "Save as an Autoscript" would replace a file.
  bool Text1Exists() const;
  /// Option5: 0 every file of Autoscripts, 1 the GUP halves of Autoscripts\GUPS (Check8 on).
  void Option5_Click(int index);
  /// File10: shows entry `index` in List2; with Check8 its name sets half of the GUP code.
  void File10_Click(int index);
  /// Selects the File10 entry named `name` (any case) and shows it; Refused when not listed.
  void ShowFile(const std::string& name);
  /// "OK load it!": runs List2's entries. Goes on past a failing entry or one that names a
  /// folder the library lacks, then throws one KexError naming what was loaded and every entry
  /// that was not (comments aside).
  void Command6_Click();
  /// Runs `entries` as Command6_Click runs List2 (packages: `switch_planes` only while Frame6 is
  /// visible).
  void RunEntries(const std::vector<std::string>& entries, bool switch_planes);
  /// The entries of the last run that named nothing the library holds, in script order
  /// (comment lines aside); also after a run that threw.
  const std::vector<std::string>& Absent() const { return absent_; }
  /// "Delete this Autoscript": deletes the selected file of File10, with no question.
  void Command4_Click();
  /// The combination loader: the "PXX" files, then the M, P, S and T files of the GUP code in
  /// Text5 for `season` ("", "S", "W" or "D"). Refused, before anything runs, as GupFiles.
  /// Goes on past a failing file and throws one KexError naming every failure.
  void autofart(const std::string& season);
  /// The GUP files the combination of `code` loads for `season`, in order: the "PXX" files,
  /// then PlanGupCombination's (with Check11 and Check9). Refused, naming each, for a code that
  /// is not four digits or when its "M" or "P" half has no file in Autoscripts\GUPS.
  std::vector<GupStep> GupFiles(const std::string& code, const std::string& season) const;
  /// The entries of the file `name` of Autoscripts\GUPS. Throws FileError.
  std::vector<std::string> GupEntries(const std::string& name) const;
  void Check8_Click(bool checked) { check8_ = checked; }
  void Check9_Click(bool checked) { check9_ = checked; }  // Check10 mirrors it
  void Check11_Click(bool checked) { check11_ = checked; }
  void Check6_Click(bool checked) { check6_ = checked; }
  void SetText1(const std::string& text) { text1_ = text; }
  /// Text5; Refused unless four digits.
  void SetText5(const std::string& code);
  /// The package list GUPC read again ("Refresh the list").
  void Label53_Click();
  /// A click on package `index`: List9, Label51 and the preview Image4.
  void GUPC_Click(int index);
  /// A click on entry `index` of List9: the preview of that folder of the KEX directory (its
  /// first "*.jpg", "*.bmp" or "mypic" in name order, none when it has none) and its
  /// contents.txt in Label51.
  void List9_Click(int index);
  /// Selects the GUPC entry named `name` (any case, ".set" may be left out); Refused when not
  /// listed.
  void ShowPackage(const std::string& name);

  const std::string& Text1() const { return text1_; }
  const std::string& Text5() const { return text5_; }
  int Option5() const { return option5_; }
  bool Check6() const { return check6_; }
  bool Check8() const { return check8_; }
  bool Check9() const { return check9_; }
  bool Check11() const { return check11_; }
  /// "OK load it!" shown (Option5 0), else "Load this Gup combination".
  bool Command6Visible() const { return option5_ == 0; }
  const fs::path& File10Dir() const { return file10_dir_; }
  const std::string& File10Pattern() const { return file10_pattern_; }
  const std::vector<std::string>& File10() const { return file10_; }
  int File10Selected() const { return file10_selected_; }
  const std::vector<std::string>& List2() const { return list2_; }
  const std::vector<std::string>& GUPC() const { return gupc_; }
  int GUPCSelected() const { return gupc_selected_; }
  const std::vector<std::string>& List9() const { return list9_; }
  const std::string& Label51() const { return label51_; }
  const std::optional<fs::path>& Image4() const { return image4_; }
  /// The File10 list pointed at `dir` with `pattern`, read again.
  void PointFile10(const fs::path& dir, const std::string& pattern);

 private:
  fs::path Autoscripts() const;
  fs::path Gups() const;
  void RefreshFile10();
  void LoadGupFile(const std::string& name);
  std::vector<GupStep> PlanGup(const std::string& code, const std::string& season,
                               bool& check11) const;

  ScriptHooks& hooks_;
  std::string text1_;
  std::string text5_ = "0000";
  int option5_ = 1;
  bool check6_ = false, check8_ = false, check9_ = false, check11_ = false;
  fs::path file10_dir_;
  std::string file10_pattern_ = kGupHalves;
  std::vector<std::string> file10_;
  int file10_selected_ = -1;
  std::vector<std::string> list2_;
  std::vector<std::string> absent_;  // of the last run
  std::vector<std::string> gupc_;
  int gupc_selected_ = -1;
  std::vector<std::string> list9_;
  std::string label51_;
  std::optional<fs::path> image4_;
};

}  // namespace kex
