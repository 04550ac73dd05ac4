// Commands of the skin grid (SK1) and the skin sets (List8).
#include <algorithm>
#include <optional>
#include <ostream>

#include "base/errors.h"
#include "cli/commands.h"

namespace kex::cli {
namespace {

constexpr const char* kIncludeFlt = "--include-flt";

// The row of a skin named as the grid shows it, checked to be (not) loaded before anything
// changes.
int SkinRow(SkinGrid& grid, const std::string& typed, std::optional<bool> want_loaded) {
  std::vector<std::string> names;
  for (const auto& row : grid.rows()) names.push_back(row.name);
  std::string name = MatchName(names, typed, "skin", "in the skin folder");
  auto row = grid.FindRow(name);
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
  SkinGrid& grid = s.selector->skins();
  std::vector<std::string> args = Check5From(grid, all);
  const std::string& what = args[0];
  if (what == "load" || what == "unload") {
    int row = SkinRow(grid, args[1], what == "unload");
    grid.set_current_row(row);
    grid.SK1_DblClick(row);
  } else if (what == "clear") {
    grid.Skinkill();
  } else if (what == "rename") {
    grid.SK1_Click(SkinRow(grid, args[1], std::nullopt));
    grid.SetText3(args[2]);
    if (!grid.Command12_Click())
      throw Refused("The skin \"" + args[1] + "\" was not renamed: \"" + args[2] +
                    "\" is already in use");
  }
}

}  // namespace

void AddSkinCommands(std::vector<Command>& commands) {
  commands.push_back(
      {"skins", "[--json]",
       "Every skin of the skin folder in list order: \"S name\" when the skin is loaded,\n"
       "\"- name\" when it is not; then, on standard error, the active skin set and the\n"
       "sets that can be swapped in. --json: {\"skins\": [{\"name\", \"loaded\"}...],\n"
       "\"active_set\", \"sets\"}. Changes nothing.",
       [](Session& s, const std::vector<std::string>& args) {
         const SkinGrid& grid = s.selector->skins();
         if (!args.empty()) {
           *s.out << "{\"skins\": [";
           for (std::size_t i = 0; i < grid.rows().size(); ++i)
             *s.out << (i ? ", " : "") << "{\"name\": " << Json(grid.rows()[i].name)
                    << ", \"loaded\": " << (grid.rows()[i].loaded ? "true" : "false") << "}";
           *s.out << "], \"active_set\": " << Json(grid.Label48())
                  << ", \"sets\": " << Json(grid.List8()) << "}\n";
           return;
         }
         for (const auto& row : grid.rows())
           *s.out << (row.loaded ? "S " : "- ") << row.name << '\n';
         *s.err << "Current Skin folder: " << grid.Label48() << '\n';
         for (const auto& set : grid.List8()) *s.err << "Skin set: " << set << '\n';
       }});
  commands.push_back(
      {"skin",
       "load NAME [--include-flt] | unload NAME [--include-flt] | clear [--include-flt] | "
       "rename OLD NEW",
       "Skins of the skin folder. load: copies the skin's files into the game directory,\n"
       "after unloading the loaded skin of the same aircraft file code. unload: deletes\n"
       "them again. clear: unloads every loaded skin. Pictures and texts are never copied;\n"
       "planes.dat, loadout.dat, weapons.dat, *.flt and *.str are copied but deleted on\n"
       "unload only with --include-flt. Each records the loaded skins in\n"
       "FoldersLoaded.txt. rename: renames the skin's folder OLD to NEW in the KEX\n"
       "directory (one plain folder name that no skin uses).",
       Skin});
  commands.push_back(
      {"skinset", "NAME",
       "Swaps in the skin set NAME of Skins.ini: renames folders of the KEX directory, the\n"
       "skin folder going back under the active set's name and NAME's folder becoming the\n"
       "skin folder. The skins loaded from the old set stay in the game until reset.",
       [](Session& s, const std::vector<std::string>& args) {
         SkinGrid& grid = s.selector->skins();
         std::vector<std::string> sets = grid.List8();
         if (!grid.Label48().empty()) sets.push_back(grid.Label48());
         std::string name = MatchName(sets, args[0], "skin set", "in Skins.ini");
         if (name == grid.Label48())
           throw Refused("\"" + name + "\" is the active skin set already");
         const auto& list = grid.List8();
         grid.List8_Click(
             static_cast<int>(std::find(list.begin(), list.end(), name) - list.begin()));
       }});
}

}  // namespace kex::cli
