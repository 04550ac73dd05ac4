// Commands of the skin grid (SK1), the skin sets (List8) and the skins linked to a plane folder
// (List1, skins.txt).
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

// The description as the window's box hands it over: CR LF between lines.
std::string BoxText(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) out += '\r';
    out += text[i];
  }
  return out;
}

// Saves `text` as the skin's contents.txt: the pointer over its row, the text typed, Save.
void DescribeSkin(SkinGrid& grid, const std::string& name, const std::string& text) {
  int row = SkinRow(grid, name, std::nullopt);
  // A hidden row cannot be pointed at; the description would go to the skin hovered before.
  if (!grid.rows()[row - 1].visible)
    throw Refused("The skin \"" + name +
                  "\" is hidden in the skin grid (only the skins linked to the plane folder "
                  "switched last are shown); its description was not saved");
  grid.SK1_MouseMove(row);
  grid.SetText10(BoxText(text));
  grid.Label30_Click();
}

void Skin(Session& s, const std::vector<std::string>& all) {
  const std::string usage =
      "skin load NAME | unload NAME | clear | rename OLD NEW | describe NAME TEXT  "
      "[--include-flt]";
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
  } else if (what == "describe") {
    ExpectArgs(args, 3, 3, "skin describe NAME TEXT");
    DescribeSkin(grid, args[1], args[2]);
  } else {
    throw UsageError("usage: kexctl " + usage);
  }
}

std::string Counted(std::size_t skins) {
  if (skins == 0) return "no skins";
  return std::to_string(skins) + (skins == 1 ? " skin" : " skins");
}

// The list `linked-skins` works on: the session's own (List1) when the folder was switched last
// in it, else what the folder's skins.txt holds.
std::vector<std::string> LinkedList(SlotGrid& grid, const std::string& folder) {
  if (grid.LinkedSkinsBelongTo(folder)) return grid.List1();
  return grid.SavedLinkedSkins(folder);
}

// add and remove: checked against the list first, then the whole list written at once.
std::vector<std::string> Edited(Session& s, std::vector<std::string> list,
                                const std::string& folder, const std::string& what,
                                const std::string& skin) {
  const bool listed = std::find(list.begin(), list.end(), skin) != list.end();
  const std::string in = " the skins linked to \"" + folder + "\"; nothing was written";
  if (what == "add") {
    if (listed) throw Refused("The skin \"" + skin + "\" is already one of" + in);
    if (!s.selector->skins().FindRow(skin))
      throw Refused("No skin folder named \"" + skin + "\" in the skin grid; nothing was written");
    list.push_back(skin);
  } else {
    if (!listed) throw Refused("The skin \"" + skin + "\" is not one of" + in);
    list.erase(std::remove(list.begin(), list.end(), skin), list.end());
  }
  return list;
}

void LinkedSkins(Session& s, const std::vector<std::string>& args) {
  const std::string usage = "linked-skins PFOLDER [show | add SKIN | remove SKIN | save]";
  if (args.empty()) throw UsageError("usage: kexctl " + usage);
  const std::string& folder = args[0];
  const std::string what = args.size() > 1 ? args[1] : "show";
  if (what == "add" || what == "remove")
    ExpectArgs(args, 3, 3, "linked-skins PFOLDER " + what + " SKIN");
  else if (what == "show" || what == "save")
    ExpectArgs(args, 1, 2, "linked-skins PFOLDER " + what);
  else
    throw UsageError("usage: kexctl " + usage);
  SlotGrid& grid = s.selector->slot_grid();
  if (!grid.Frame6Visible() || !grid.FindRow(folder))
    throw Refused("No plane folder named \"" + folder + "\" in the slot grid of the loaded set");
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
    grid.Label31_Click();
  } else {
    list = Edited(s, std::move(list), folder, what, args[2]);
    grid.SaveLinkedSkins(folder, list);
  }
  *s.err << folder << "/skins.txt now lists " << Counted(list.size()) << ".\n";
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
      {"skin",
       "load NAME | unload NAME | clear | rename OLD NEW | describe NAME TEXT  [--include-flt]",
       "The skin grid. load: copies the skin's files into the game, as a double-click on\n"
       "its row, after unloading the loaded skin of the same aircraft file code. unload:\n"
       "deletes them again. clear: unloads every loaded skin (Clear all skins). Pictures\n"
       "and texts are never copied; planes.dat, loadout.dat, weapons.dat, *.flt and *.str\n"
       "are copied but deleted on unload only with --include-flt. rename: renames the\n"
       "skin folder OLD to NEW (one plain folder name that no skin uses). describe: saves\n"
       "TEXT as the skin's description, its contents.txt in the skin folder (its first\n"
       "line is the aircraft name the window's skin list shows), as editing the\n"
       "description and saving it does.",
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

}  // namespace kex::cli
