// Commands of the skin grid (SK1) and the skin sets (List8).
#include <optional>
#include <ostream>

#include "base/errors.h"
#include "cli/commands.h"

namespace kex::cli {
namespace {

constexpr const char* kIncludeFlt = "--include-flt";

// The row of a skin named as the grid shows it, checked to be (not) loaded before anything
// changes.
int SkinRow(SkinGrid& grid, const std::string& name, std::optional<bool> want_loaded) {
  auto row = grid.FindRow(name);
  if (!row) throw Refused("No skin folder named \"" + name + "\" in the skin grid");
  bool loaded = grid.rows()[*row - 1].loaded;
  if (want_loaded && loaded != *want_loaded)
    throw Refused("The skin \"" + name + "\" is " + (loaded ? "already loaded" : "not loaded"));
  return *row;
}

// Takes --include-flt (Check5) out of the words.
std::vector<std::string> Check5From(SkinGrid& grid, std::vector<std::string> args) {
  bool include = false;
  for (auto it = args.begin(); it != args.end();)
    if (*it == kIncludeFlt) {
      include = true;
      it = args.erase(it);
    } else {
      ++it;
    }
  grid.SetCheck5(include);
  return args;
}

void Skin(Session& s, const std::vector<std::string>& all) {
  const std::string usage =
      "skin load NAME | unload NAME | clear | rename OLD NEW  [--include-flt]";
  SkinGrid& grid = s.selector->skins();
  std::vector<std::string> args = Check5From(grid, all);
  if (args.empty()) throw UsageError("usage: kexctl " + usage);
  const std::string& what = args[0];
  if (what == "load" || what == "unload") {
    ExpectArgs(args, 2, 2, "skin " + what + " NAME");
    int row = SkinRow(grid, args[1], what == "unload");
    grid.set_current_row(row);
    grid.SK1_DblClick(row);
  } else if (what == "clear") {
    ExpectArgs(args, 1, 1, "skin clear");
    grid.Skinkill();
  } else if (what == "rename") {
    ExpectArgs(args, 3, 3, "skin rename OLD NEW");
    grid.SK1_Click(SkinRow(grid, args[1], std::nullopt));
    grid.SetText3(args[2]);
    if (!grid.Command12_Click())
      throw Refused("The skin \"" + args[1] + "\" was not renamed: \"" + args[2] +
                    "\" is already in use");
  } else {
    throw UsageError("usage: kexctl " + usage);
  }
}

}  // namespace

void AddSkinCommands(std::vector<Command>& commands) {
  commands.push_back(
      {"skins", "",
       "Every row of the skin grid in grid order: \"S name\" when the skin is loaded,\n"
       "\"- name\" when it is not; then, on standard error, the active skin set and the\n"
       "sets that can be swapped in.",
       [](Session& s, const std::vector<std::string>& args) {
         ExpectArgs(args, 0, 0, "skins");
         const SkinGrid& grid = s.selector->skins();
         for (const auto& row : grid.rows())
           *s.out << (row.loaded ? "S " : "- ") << row.name << '\n';
         *s.err << "Current Skin folder: " << grid.Label48() << '\n';
         for (const auto& set : grid.List8()) *s.err << "Skin set: " << set << '\n';
       }});
  commands.push_back(
      {"skin", "load NAME | unload NAME | clear | rename OLD NEW  [--include-flt]",
       "The skin grid. load: copies the skin's files into the game, as a double-click on\n"
       "its row, after unloading the loaded skin of the same aircraft file code. unload:\n"
       "deletes them again. clear: unloads every loaded skin (Clear all skins). Pictures\n"
       "and texts are never copied; planes.dat, loadout.dat, weapons.dat, *.flt and *.str\n"
       "are copied but deleted on unload only with --include-flt. rename: renames the\n"
       "skin folder OLD to NEW (one plain folder name that no skin uses).",
       Skin});
  commands.push_back(
      {"skinset", "NAME",
       "Swaps in the skin set NAME of Skins.ini as Skinfolder; the current Skinfolder goes\n"
       "back under the active set's name. The skins loaded from the old set stay in the\n"
       "game until Reset All.",
       [](Session& s, const std::vector<std::string>& args) {
         ExpectArgs(args, 1, 1, "skinset NAME");
         SkinGrid& grid = s.selector->skins();
         const auto& sets = grid.List8();
         for (std::size_t i = 0; i < sets.size(); ++i)
           if (sets[i] == args[0]) return grid.List8_Click(static_cast<int>(i));
         if (!grid.Label48().empty() && grid.Label48() == args[0])
           throw Refused("\"" + args[0] + "\" is the active skin set already");
         throw Refused("Skins.ini names no skin set \"" + args[0] +
                       "\" with a folder in the KEX directory");
       }});
}

}  // namespace kex::cli
