// Commands of the folder grid and of restoring the game directory.
#include <ostream>

#include "base/errors.h"
#include "cli/commands.h"
#include "session/locator.h"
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

void Click(Selector& s, const std::vector<std::string>& names, bool want_loaded) {
  for (int row : RowsFor(s, names, want_loaded)) {
    s.Unigrid().set_current_row(row);
    s.Unigrid().Unigrid_Click(row);
  }
}

}  // namespace

void AddLoadingCommands(std::vector<Command>& commands) {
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
  commands.push_back({"reset", "",
                      "Reset All: unloads every folder, puts eaw.exe back from the reference copy\n"
                      "and eaw.ini from the master, and deletes the loose add-on files of the\n"
                      "game directory's top level (*.3dz, *.tpc, *.dat, *.str, *.txt ... but\n"
                      "HOF.DAT, EXTRA.SPT, CHATLINE.TXT and DSG.ICO). Other files, and the\n"
                      "missions and music in Savedata and Music, stay.",
                      [](Session& s, const std::vector<std::string>& args) {
                        ExpectArgs(args, 0, 0, "reset");
                        s.selector->Command1_Click();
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
                        s.selector = StartSession(eaw, dir, *s.viewer);
                      }});
}

}  // namespace kex::cli
