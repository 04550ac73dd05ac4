// Commands of the skins, the skin sets and the skins linked to a plane folder (skins.txt).
#include <algorithm>
#include <optional>
#include <ostream>

#include "base/errors.h"
#include "cli/commands.h"

namespace kex::cli {
namespace {

// Shared by every skin subcommand, which all accept the flag.
constexpr const char* kIncludeFlt = "--include-flt";

// The row of a skin named as the grid shows it, checked to be (not) loaded before anything
// changes.
int SkinRow(SkinGrid& grid, const std::string& typed, std::optional<bool> want_loaded) {
  // Names are collected in grid order, so MatchName can refuse an unknown name before anything
  // changes.
  std::vector<std::string> names;
  for (const auto& row : grid.rows()) names.push_back(row.name);
  std::string name = MatchName(names, typed, "skin", "in the skin folder");
  // FindRow is 1-based: row r lives at rows()[r - 1]. It is dereferenced unchecked because the
  // name was just taken from rows().
  auto row = grid.FindRow(name);
  bool loaded = grid.rows()[*row - 1].loaded;
  // nullopt skips the check. With true the skin must be loaded, with false it must not be: for
  // example, "unload" of a skin that is not loaded is refused here.
  if (want_loaded && loaded != *want_loaded)
    throw Refused("The skin \"" + name + "\" is " + (loaded ? "already loaded" : "not loaded"));
  return *row;
}

// Takes --include-flt (Check5) out of the words.
std::vector<std::string> Check5From(SkinGrid& grid, std::vector<std::string> args) {
  // The box is set on every skin command, so a command without the flag clears a tick left by an
  // earlier one. The words come back without it, wherever it stood.
  grid.SetCheck5(TakeFlag(args, kIncludeFlt));
  return args;
}

// The description as the window's box hands it over: CR LF between lines.
std::string BoxText(const std::string& text) {
  // A lone LF gets a CR before it, and an existing CR LF is left alone: "a\nb\r\nc" becomes
  // "a\r\nb\r\nc". A leading "\n" becomes "\r\n", and a lone CR passes unchanged.
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) out += '\r';
    out += text[i];
  }
  return out;
}

// Saves `text` as the skin's contents.txt: the pointer over its row, the text typed, Save.
void DescribeSkin(SkinGrid& grid, const std::string& name, const std::string& text) {
  // The visibility check below needs the row even though nothing is required about its loaded
  // state.
  int row = SkinRow(grid, name, std::nullopt);
  // A hidden row cannot be pointed at; the description would go to the skin hovered before.
  if (!grid.rows()[row - 1].visible)
    throw Refused("The skin \"" + name +
                  "\" is hidden in the skin grid (only the skins linked to the plane folder "
                  "switched last are shown); its description was not saved");
  // The order matters: the hover picks the skin, the box then receives the text, and Label30 saves
  // it for the hovered skin.
  grid.SK1_MouseMove(row);
  grid.SetText10(BoxText(text));
  grid.Label30_Click();
}

void Skin(Session& s, const std::vector<std::string>& all) {
  SkinGrid& grid = s.selector->skins();
  // The flag is taken out before args[0] is read, so it may stand anywhere among the words.
  std::vector<std::string> args = Check5From(grid, all);
  const std::string& what = args[0];
  if (what == "load" || what == "unload") {
    // unload demands a loaded skin and load one that is not loaded, so a repeated load or unload
    // is refused with nothing changed.
    int row = SkinRow(grid, args[1], what == "unload");
    // The current row is set before the double-click, so the click acts on this skin.
    grid.set_current_row(row);
    grid.SK1_DblClick(row);
  } else if (what == "clear") {
    grid.Skinkill();
  } else if (what == "rename") {
    // The click selects the skin and Text3 receives the new name. Command12 returns false when
    // that name is in use, and the refusal follows.
    grid.SK1_Click(SkinRow(grid, args[1], std::nullopt));
    grid.SetText3(args[2]);
    if (!grid.Command12_Click())
      throw Refused("The skin \"" + args[1] + "\" was not renamed: \"" + args[2] +
                    "\" is already in use");
  } else if (what == "describe") {
    DescribeSkin(grid, args[1], args[2]);
  }
}

// 0 gives "no skins", 1 gives "1 skin" and 3 gives "3 skins".
std::string Counted(std::size_t skins) {
  if (skins == 0) return "no skins";
  return std::to_string(skins) + (skins == 1 ? " skin" : " skins");
}

// The list `linked-skins` works on: the session's own (List1) when the folder was switched last
// in it, else what the folder's skins.txt holds.
std::vector<std::string> LinkedList(SlotGrid& grid, const std::string& folder) {
  // The session's list wins only for the folder switched last; any other folder is read from its
  // skins.txt.
  if (grid.LinkedSkinsBelongTo(folder)) return grid.List1();
  return grid.SavedLinkedSkins(folder);
}

// add and remove: checked against the list first, then the whole list written at once.
std::vector<std::string> Edited(Session& s, std::vector<std::string> list,
                                const std::string& folder, const std::string& what,
                                const std::string& skin) {
  // Shared by the refusals; for example: The skin "X" is already one of the skins linked to "P1";
  // nothing was written.
  const std::string in = " the skins linked to \"" + folder + "\"; nothing was written";
  // add matches against every skin of the skin folder; remove matches only against the list, so
  // only a listed skin can be named.
  if (what == "add") {
    std::vector<std::string> skins;
    for (const auto& row : s.selector->skins().rows()) skins.push_back(row.name);
    std::string name = MatchName(skins, skin, "skin", "in the skin folder");
    if (std::find(list.begin(), list.end(), name) != list.end())
      throw Refused("The skin \"" + name + "\" is already one of" + in);
    list.push_back(name);
  } else {
    std::string name = MatchName(list, skin, "skin", "among" + in);
    // remove-erase drops every copy of the name, should the list hold it more than once.
    list.erase(std::remove(list.begin(), list.end(), name), list.end());
  }
  return list;
}

void LinkedSkins(Session& s, const std::vector<std::string>& args) {
  // With only the folder given, the verb is show.
  const std::string what = args.size() > 1 ? args[1] : "show";
  SlotGrid& grid = s.selector->slot_grid();
  std::vector<std::string> folders;
  // While Frame6 is hidden the folder list stays empty, so MatchName refuses any folder typed.
  if (grid.Frame6Visible())
    for (const auto& row : grid.rows()) folders.push_back(row.folder);
  const std::string folder = MatchName(folders, args[0], "plane folder", "in the loaded set");
  std::vector<std::string> list = LinkedList(grid, folder);
  if (what == "show") {
    for (const auto& skin : list) *s.out << skin << '\n';
    return;
  }
  if (what == "save") {
    if (!grid.LinkedSkinsBelongTo(folder))
      throw Refused("\"" + folder +
                    "\" is not the plane folder switched last in this session, so there is no "
                    "list of its own to save; nothing was written");
    // As the window's save: an empty list is not written.
    if (list.empty())
      throw Refused("The list of skins linked to \"" + folder +
                    "\" is empty; its skins.txt was left as it is");
    // Label31 saves the session's list, which here is the same list that was checked for emptiness
    // above.
    grid.Label31_Click();
  } else {
    // args[2] is the skin. Edited throws before SaveLinkedSkins, so a refused add or remove writes
    // nothing.
    list = Edited(s, std::move(list), folder, what, args[2]);
    grid.SaveLinkedSkins(folder, list);
  }
  *s.err << folder << "/skins.txt now lists " << Counted(list.size()) << ".\n";
}

// What the skin folder holds.
void AddSkinListCommands(std::vector<Command>& commands) {
  commands.push_back(
      {"skins", "[--json]",
       "Every skin of the skin folder in list order: \"S name\" when the skin is loaded,\n"
       "\"- name\" when it is not; then, on standard error, the active skin set and the\n"
       "sets that can be swapped in. --json: {\"skins\": [{\"name\", \"loaded\"}...],\n"
       "\"active_set\", \"sets\"}. Changes nothing.",
       [](Session& s, const std::vector<std::string>& args) {
         const SkinGrid& grid = s.selector->skins();
         // The usage allows only --json, so any word left means JSON output.
         if (!args.empty()) {
           *s.out << "{\"skins\": [";
           // loaded is written as a JSON boolean, not as the "S"/"-" of the plain listing.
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
}

// Changes to the skins and their sets.
void AddSkinChangeCommands(std::vector<Command>& commands) {
  commands.push_back(
      {"skin",
       "load NAME [--include-flt] | unload NAME [--include-flt] | clear [--include-flt] | "
       "rename OLD NEW | describe NAME TEXT",
       "Skins of the skin folder. load: copies the skin's files into the game directory,\n"
       "after unloading the loaded skin of the same aircraft file code. unload: deletes\n"
       "them again. clear: unloads every loaded skin. Pictures and texts are never copied;\n"
       "planes.dat, loadout.dat, weapons.dat, *.flt and *.str are copied but deleted on\n"
       "unload only with --include-flt. Each records the loaded skins in\n"
       "FoldersLoaded.txt. rename: renames the skin's folder OLD to NEW in the KEX\n"
       "directory (one plain folder name that no skin uses). describe: saves TEXT as the\n"
       "skin's description, the contents.txt in its folder (its first line is the aircraft\n"
       "name the skin list shows).",
       Skin});
  commands.push_back(
      {"skinset", "NAME",
       "Swaps in the skin set NAME of Skins.ini: renames folders of the KEX directory, the\n"
       "skin folder going back under the active set's name and NAME's folder becoming the\n"
       "skin folder. The skins loaded from the old set stay in the game until reset.",
       [](Session& s, const std::vector<std::string>& args) {
         SkinGrid& grid = s.selector->skins();
         // The active set is added to the candidates, so typing its name is answered with "already
         // active" rather than "no skin set named".
         std::vector<std::string> sets = grid.List8();
         if (!grid.Label48().empty()) sets.push_back(grid.Label48());
         std::string name = MatchName(sets, args[0], "skin set", "in Skins.ini");
         if (name == grid.Label48())
           throw Refused("\"" + name + "\" is the active skin set already");
         // The name is in List8 here, since the active one was refused; List8_Click takes its
         // index.
         const auto& list = grid.List8();
         grid.List8_Click(
             static_cast<int>(std::find(list.begin(), list.end(), name) - list.begin()));
       }});
  commands.push_back(
      {"linked-skins", "PFOLDER [show | add SKIN | remove SKIN | save]",
       "The skins linked to a plane folder of the loaded set: its skins.txt, which a switch\n"
       "uses with --linked-skins. show (or nothing): the list, one skin per line. For the\n"
       "plane folder switched last in this session that is the session's list (filled by\n"
       "switch --linked-skins add from skins.txt; any other switch leaves it as it was, so\n"
       "a list can be carried to another folder); for any other, what its skins.txt holds.\n"
       "add SKIN, remove SKIN: change that list and write it as the folder's skins.txt at\n"
       "once (SKIN a folder of the skin list). save: writes the session's list as the\n"
       "skins.txt of the plane folder switched last in this session (kexctl -); an empty\n"
       "list is not saved. Says on standard error how many skins skins.txt now lists.",
       LinkedSkins});
}

}  // namespace

// The list command is added before the change commands, which fixes their order in the help.
void AddSkinCommands(std::vector<Command>& commands) {
  AddSkinListCommands(commands);
  AddSkinChangeCommands(commands);
}

}  // namespace kex::cli
