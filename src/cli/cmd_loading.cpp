// Commands of the folder grid and of restoring the game directory.
#include <ostream>

#include "base/errors.h"
#include "base/text_lines.h"
#include "cli/commands.h"
#include "session/startup.h"

namespace kex::cli {
namespace {

// Finds every named row before anything is clicked, so a bad name changes nothing.
std::vector<int> RowsFor(Selector& s, const std::vector<std::string>& names, bool want_loaded) {
  std::vector<int> rows;
  for (std::size_t i = 0; i < names.size(); ++i)
    for (std::size_t j = 0; j < i; ++j)
      if (names[i] == names[j])
        throw Refused("The folder \"" + names[i] +
                      "\" is named twice; a second click would undo the first");
  for (const auto& name : names) {
    auto row = s.Unigrid().FindRow(name);
    if (!row) throw Refused("No folder named \"" + name + "\" in the folder grid");
    bool loaded = s.Unigrid().rows()[*row - 1].loaded;
    if (loaded != want_loaded)
      throw Refused("The folder \"" + name + "\" is " + (loaded ? "already loaded" : "not loaded"));
    rows.push_back(*row);
  }
  return rows;
}

// Clicks each row in turn; a failure names what was already done and what was not.
void Click(Selector& s, const std::vector<std::string>& names, bool want_loaded) {
  std::vector<int> rows = RowsFor(s, names, want_loaded);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    s.Unigrid().set_current_row(rows[i]);
    try {
      s.Unigrid().Unigrid_Click(rows[i]);
    } catch (const KexError& e) {
      if (names.size() == 1) throw;
      const char* done = want_loaded ? "Unloaded" : "Loaded";
      const char* not_done = want_loaded ? "Not unloaded" : "Not loaded";
      std::vector<std::string> before(names.begin(), names.begin() + i);
      std::vector<std::string> after(names.begin() + i + 1, names.end());
      std::string text = e.what();
      text += "\n" + std::string(done) + ": " + (before.empty() ? "none" : Join(before, ", ")) +
              ". " + std::string(not_done) + ": " + names[i] +
              (after.empty() ? "" : ", " + Join(after, ", ")) + ".";
      throw KexError(text);
    }
  }
}

// What the game holds against the record; changes nothing.
void AddCheckCommands(std::vector<Command>& commands) {
  commands.push_back(
      {"status", "",
       "Every folder of the folder grid in grid order: \"S name\" when it is loaded,\n"
       "\"- name\" when it is not.",
       [](Session& s, const std::vector<std::string>& args) {
         ExpectArgs(args, 0, 0, "status");
         for (const auto& row : s.selector->Unigrid().rows())
           *s.out << (row.loaded ? "S " : "- ") << row.name << '\n';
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
         ExpectArgs(args, 0, 1, "verify [--deep]");
         if (!args.empty() && args[0] != "--deep")
           throw UsageError("unknown option \"" + args[0] + "\" (usage: verify [--deep])");
         auto findings = s.selector->CheckGameDirectory(!args.empty());
         if (findings.empty()) {
           *s.out << "consistent\n";
           return;
         }
         for (const auto& f : findings) *s.out << f.kind << '\t' << f.text << '\n';
         throw KexError(
             "The game directory differs from the record: " + std::to_string(findings.size()) +
             (findings.size() == 1 ? " finding" : " findings"));
       }});
}

// Clicks on folder rows.
void AddClickCommands(std::vector<Command>& commands) {
  commands.push_back(
      {"load", "NAME...",
       "Loads each folder, as a click on its white row (one-per-kind and complete-set\n"
       "rules included). A loaded or unknown folder is refused before anything changes.",
       [](Session& s, const std::vector<std::string>& args) {
         ExpectArgs(args, 1, SIZE_MAX, "load NAME...");
         Click(*s.selector, args, false);
       }});
  commands.push_back(
      {"unload", "NAME...",
       "Unloads each folder, as a click on its green row. A folder that is not loaded\n"
       "or unknown is refused before anything changes.",
       [](Session& s, const std::vector<std::string>& args) {
         ExpectArgs(args, 1, SIZE_MAX, "unload NAME...");
         Click(*s.selector, args, true);
       }});
}

// The game back as it was: Reset All, the undo of a change cut short, a new library.
void AddRestoreCommands(std::vector<Command>& commands) {
  commands.push_back(
      {"reset", "",
       "Reset All: takes every loaded folder's and skin's files out of the game (Savedata\n"
       "and Music too), moves the loose add-on files left at the game directory's top\n"
       "level (*.3dz, *.tpc, *.dat, *.str, *.txt ... but HOF.DAT, EXTRA.SPT, CHATLINE.TXT\n"
       "and DSG.ICO) into a dated folder under \"Kept aside\" in the KEX directory, and\n"
       "puts back eaw.exe, eaw.ini and the game's own files that folders had written over.\n"
       "Says what it did.",
       [](Session& s, const std::vector<std::string>& args) {
         ExpectArgs(args, 0, 0, "reset");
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
                      "New KEX Directory: Reset All, then DIR becomes the KEX directory (it must\n"
                      "hold linkscreen) and the selector starts on it.",
                      [](Session& s, const std::vector<std::string>& args) {
                        ExpectArgs(args, 1, 1, "newkex DIR");
                        fs::path dir = fs::absolute(args[0]);
                        if (!HoldsLinkscreen(dir))
                          throw Refused("\"" + args[0] +
                                        "\" holds no linkscreen file: not a KEX directory");
                        fs::path eaw = s.selector->globals().EAWDir;
                        s.selector->Command9_Click();
                        *s.err << s.selector->LastResetText() << '\n';
                        s.selector = StartSession(eaw, dir, *s.viewer);
                      }});
}

}  // namespace

void AddLoadingCommands(std::vector<Command>& commands) {
  AddCheckCommands(commands);
  AddClickCommands(commands);
  AddRestoreCommands(commands);
}

}  // namespace kex::cli
