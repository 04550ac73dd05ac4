// Commands of the folder grid and of restoring the game directory.
#include <algorithm>
#include <ostream>
#include <unordered_set>

#include "base/errors.h"
#include "base/text_lines.h"
#include "cli/commands.h"
#include "session/startup.h"

namespace kex::cli {
namespace {

// Collects the library's folder names in grid order, the list that MatchName resolves typed names
// against.
std::vector<std::string> FolderNames(Selector& s) {
  std::vector<std::string> names;
  for (const auto& row : s.Unigrid().rows()) names.push_back(row.name);
  return names;
}

// Finds every named row before anything is clicked, so a bad name changes nothing.
std::vector<int> RowsFor(Selector& s, std::vector<std::string>& names, bool want_loaded) {
  // Row numbers come back in the same order as the names given, which is the order Click later
  // clicks them in.
  std::vector<int> rows;
  const std::vector<std::string> all = FolderNames(s);
  // Each name is replaced in place by its matched grid name, so the caller's vector then holds the
  // exact names used in later messages.
  for (auto& name : names) name = MatchName(all, name, "folder", "in the library");
  // Duplicates are checked after matching, so two spellings that match one folder also count as
  // the same name; for "a b a", i=2 meets j=0 and the command is refused.
  for (std::size_t i = 0; i < names.size(); ++i)
    for (std::size_t j = 0; j < i; ++j)
      if (names[i] == names[j])
        throw Refused("The folder \"" + names[i] +
                      "\" is named twice; a second click would undo the first");
  for (const auto& name : names) {
    // FindRow's result is dereferenced directly; the name was matched against the grid's own names
    // just above.
    int row = *s.Unigrid().FindRow(name);
    // Grid rows are numbered from 1, so row r sits at rows()[r - 1].
    bool loaded = s.Unigrid().rows()[row - 1].loaded;
    // For load want_loaded is false, so an already loaded folder is refused; for unload it is
    // true, so a folder not loaded is refused.
    if (loaded != want_loaded)
      throw Refused("The folder \"" + name + "\" is " + (loaded ? "already loaded" : "not loaded"));
    rows.push_back(row);
  }
  return rows;
}

// Names of the loaded rows in grid order; Click takes this snapshot before each click for
// SayWhatWent to compare against.
std::vector<std::string> LoadedFolders(Selector& s) {
  std::vector<std::string> loaded;
  for (const auto& row : s.Unigrid().rows())
    if (row.loaded) loaded.push_back(row.name);
  return loaded;
}

// Says each folder a click unloaded besides the one clicked, and why.
void SayWhatWent(Session& session, const std::vector<std::string>& before,
                 const std::string& clicked) {
  // The state after the click is put in a set, so each earlier name is checked with one lookup.
  Selector& s = *session.selector;
  std::vector<std::string> loaded = LoadedFolders(s);
  std::unordered_set<std::string> after(loaded.begin(), loaded.end());
  for (const auto& name : before) {
    // The clicked folder and folders still loaded are skipped, which leaves only folders the click
    // took out as a side effect.
    if (name == clicked || after.count(name)) continue;
    // The reason comes from the last click: a swapped complete set, or else the kind named by the
    // folder's first letter, so a folder "Axx" gives "one A folder at a time" and an empty name
    // shows '?'.
    std::string why =
        s.Unigrid().LastClick().set_swapped
            ? "one complete set at a time"
            : "one " + std::string(1, name.empty() ? '?' : name[0]) + " folder at a time";
    *session.err << "unloaded " << name << ": " << why << '\n';
  }
}

// Clicks each row in turn; a failure names what was already done and what was not.
void Click(Session& session, std::vector<std::string> names, bool want_loaded) {
  Selector& s = *session.selector;
  // Every row is resolved and checked before the first click, so a bad or duplicated name stops
  // the command with nothing clicked.
  std::vector<int> rows = RowsFor(s, names, want_loaded);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // The snapshot is taken anew for each row, so each report covers only what that one click
    // changed.
    std::vector<std::string> before = LoadedFolders(s);
    // The row is made current before the click is sent to it.
    s.Unigrid().set_current_row(rows[i]);
    try {
      s.Unigrid().Unigrid_Click(rows[i]);
    } catch (const KexError& e) {
      // Side effects are still reported on failure, since folders may have been unloaded before
      // the click failed.
      SayWhatWent(session, before, names[i]);
      // With a single name the original error is rethrown unchanged, since there is no list of
      // done and not done to add.
      if (names.size() == 1) throw;
      // want_loaded true means the unload command, so its finished rows are reported as
      // "Unloaded".
      const char* done = want_loaded ? "Unloaded" : "Loaded";
      const char* not_done = want_loaded ? "Not unloaded" : "Not loaded";
      // The names before the failing row are done, and the failing one and those after it are not;
      // for "unload a b c" failing on b the text ends "Unloaded: a. Not unloaded: b, c.".
      std::vector<std::string> earlier(names.begin(), names.begin() + static_cast<long>(i));
      std::vector<std::string> later(names.begin() + static_cast<long>(i) + 1, names.end());
      std::string text = e.what();
      text += "\n" + std::string(done) + ": " + (earlier.empty() ? "none" : Join(earlier, ", ")) +
              ". " + std::string(not_done) + ": " + names[i] +
              (later.empty() ? "" : ", " + Join(later, ", ")) + ".";
      // The combined text is thrown as a KexError, whatever kind of KexError the click raised.
      throw KexError(text);
    }
    // After a click that succeeded, the folders it took out as a side effect are still named.
    SayWhatWent(session, before, names[i]);
  }
}

// What the game holds against the record; changes nothing.
void AddCheckCommands(std::vector<Command>& commands) {
  commands.push_back(
      {"status", "[--json]",
       "Every folder of the library in the order of the folder list: \"S name\" when it\n"
       "is loaded, \"- name\" when it is not. With --json: {\"folders\": [{\"name\",\n"
       "\"loaded\"}...], \"unknown_in_record\": [...]}. Changes nothing.",
       [](Session& s, const std::vector<std::string>& args) {
         const auto& rows = s.selector->Unigrid().rows();
         // Any argument selects the JSON form.
         if (!args.empty()) {
           *s.out << "{\"folders\": [";
           // A separator goes before every entry but the first, so an empty library prints "[]".
           for (std::size_t i = 0; i < rows.size(); ++i)
             *s.out << (i ? ", " : "") << "{\"name\": " << Json(rows[i].name)
                    << ", \"loaded\": " << (rows[i].loaded ? "true" : "false") << "}";
           *s.out << "], \"unknown_in_record\": " << Json(s.selector->UnknownRecordLines())
                  << "}\n";
           // The JSON path returns here, so the unknown record lines appear only in its field and
           // never as warnings.
           return;
         }
         // The plain list goes to standard output and the warnings below to the error stream, so
         // the list can be read on its own.
         for (const auto& row : rows) *s.out << (row.loaded ? "S " : "- ") << row.name << '\n';
         for (const auto& line : s.selector->UnknownRecordLines())
           *s.err << "warning: FoldersLoaded.txt names \"" << line
                  << "\", which is no folder of the KEX directory any more\n";
       }});
  commands.push_back(
      {"verify", "[--deep]",
       "Checks the game directory against the record and changes nothing: eaw.exe against\n"
       "the reference with the loaded folders' own programs and patches applied in load\n"
       "order (each differing byte range with the folder whose patch writes there), every\n"
       "file the loaded folders brought (missing, or another size than the library's copy;\n"
       "with --deep other bytes too), loose add-on files no loaded folder brought, and a\n"
       "change cut short. Files the selector itself rewrites after a load (eaw.ini,\n"
       "planes.dat, pnames.str, the picture menus, loadout.dat, flight files, the MISN\n"
       "files) and saved games are only checked for being there. Prints \"consistent\", or\n"
       "one line per finding, its kind (journal, program, missing, size, bytes, loose,\n"
       "record, unchecked), a TAB and what it is; exit status 1 when there is any.",
       [](Session& s, const std::vector<std::string>& args) {
         // Any argument turns on the deep check.
         auto findings = s.selector->CheckGameDirectory(!args.empty());
         if (findings.empty()) {
           *s.out << "consistent\n";
           return;
         }
         // Findings are printed before the throw, so the list is complete on standard output while
         // the thrown error makes the command fail with exit status 1, as the help text says.
         for (const auto& f : findings) *s.out << f.kind << '\t' << f.text << '\n';
         // The count picks the noun: 1 gives "1 finding" and 3 gives "3 findings".
         throw KexError(
             "The game directory differs from the record: " + std::to_string(findings.size()) +
             (findings.size() == 1 ? " finding" : " findings"));
       }});
}

// Clicks on folder rows.
void AddClickCommands(std::vector<Command>& commands) {
  // Load passes want_loaded false: every named folder must be unloaded now.
  commands.push_back(
      {"load", "NAME...",
       "Loads each folder of the library into the game, in the order given: copies its\n"
       "files into the game directory (Savedata and Music folders too), applies its .LDR\n"
       "patches to eaw.exe and records it in FoldersLoaded.txt. A kind that allows one\n"
       "folder at a time (and a complete set) first unloads the folder of that kind that\n"
       "is loaded; each such folder is named. A folder already loaded or unknown is\n"
       "refused before anything changes; a failure part-way names the folders done and\n"
       "not done.",
       [](Session& s, const std::vector<std::string>& args) { Click(s, args, false); }});
  // Unload passes want_loaded true: every named folder must be loaded now.
  commands.push_back(
      {"unload", "NAME...",
       "Unloads each folder: deletes the files it brought from the game directory, takes\n"
       "its .LDR patches out of eaw.exe, puts back the game's own files it wrote over and\n"
       "the files of folders still loaded, and updates FoldersLoaded.txt. A folder that is\n"
       "not loaded or unknown is refused before anything changes.",
       [](Session& s, const std::vector<std::string>& args) { Click(s, args, true); }});
}

// The game back as it was: the plain state, the undo of a change cut short, a new library.
void AddRestoreCommands(std::vector<Command>& commands) {
  commands.push_back(
      {"reset", "",
       "Brings the game back to its plain state, as the window's Reset All: takes every\n"
       "loaded folder's and skin's files out of the game (Savedata and Music too), moves\n"
       "the loose add-on files left at the game directory's top level (*.3dz, *.tpc,\n"
       "*.dat, *.str, *.txt ... but HOF.DAT, EXTRA.SPT, CHATLINE.TXT and DSG.ICO) into a\n"
       "dated folder under \"Kept aside\" in the KEX directory, and puts back eaw.exe,\n"
       "eaw.ini and the game's own files that folders had written over. Says what it did.",
       [](Session& s, const std::vector<std::string>& args) {
         // Exactly zero arguments are accepted.
         ExpectArgs(args, 0, 0, "reset");
         // The report text is read from the selector after Command1_Click has run.
         s.selector->Command1_Click();
         *s.err << s.selector->LastResetText() << '\n';
       }});
  commands.push_back({"recover", "",
                      "Undoes a change that was cut short (the selector killed, the machine\n"
                      "off) and says what it undid; says so when there is nothing to undo.\n"
                      "Until then every command that would change the game refuses.",
                      [](Session& s, const std::vector<std::string>& args) {
                        ExpectArgs(args, 0, 0, "recover");
                        *s.err << s.selector->RecoverChange() << '\n';
                      }});
  commands.push_back({"newkex", "DIR",
                      "Changes the library: brings the game back to its plain state (as reset),\n"
                      "then DIR becomes the KEX directory (it must hold linkscreen) and is\n"
                      "recorded in the game's LastKEXDir.",
                      [](Session& s, const std::vector<std::string>& args) {
                        ExpectArgs(args, 1, 1, "newkex DIR");
                        // The path is made absolute against the current directory before it is
                        // checked or used.
                        fs::path dir = fs::absolute(args[0]);
                        // The linkscreen check comes before Command9_Click, so a wrong DIR leaves
                        // the game untouched.
                        if (!HoldsLinkscreen(dir))
                          throw Refused("\"" + args[0] +
                                        "\" holds no linkscreen file: not a KEX directory");
                        // The game directory is copied into a local first, because s.selector is
                        // replaced below and the old selector must not be read after that.
                        fs::path eaw = s.selector->globals().EAWDir;
                        s.selector->Command9_Click();
                        *s.err << s.selector->LastResetText() << '\n';
                        // From here on every later command of the session works on the new
                        // selector, built over the same game directory and viewer with the new KEX
                        // directory.
                        s.selector = StartSession(eaw, dir, *s.viewer);
                      }});
}

}  // namespace

void AddLoadingCommands(std::vector<Command>& commands) {
  // Commands are appended in the order check, click, restore.
  AddCheckCommands(commands);
  AddClickCommands(commands);
  AddRestoreCommands(commands);
}

}  // namespace kex::cli
