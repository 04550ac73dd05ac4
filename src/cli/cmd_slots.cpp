// Commands of the slot grid: list the loaded set's plane folders, switch one into slots.
#include <algorithm>
#include <ostream>

#include "base/errors.h"
#include "base/names.h"
#include "cli/commands.h"

namespace kex::cli {
namespace {

// Kept apart because it is both the usage shown in the help and the grammar the words are checked
// against.
const char* const kSwitchArgs =
    "PFOLDER [--slot N]... [--mode off|on|skin] [--linked-skins inactive|active|add]";

// Returns the index of word, or choices.size() when it is absent: "skin" gives 2, "bogus" gives 3.
int Choice(const std::string& word, const std::vector<std::string>& choices) {
  return static_cast<int>(std::find(choices.begin(), choices.end(), word) - choices.begin());
}

void Slots(Session& s, std::vector<std::string> args) {
  bool json = TakeFlag(args, "--json");
  SlotGrid& grid = s.selector->slot_grid();
  // After --json is taken, the only word the usage allows is --all, which clicks Label47. The
  // loops below then show what the rows' visible flags say.
  if (!args.empty()) grid.Label47_Click();
  // With the frame hidden or no rows there is nothing to list; JSON then prints an empty array.
  bool none = !grid.Frame6Visible() || grid.rows().empty();
  // The reason no switch can be made goes to standard error, only when rows exist, so standard
  // output keeps only the rows.
  if (!none && !grid.WhyNoSwitch().empty()) *s.err << grid.WhyNoSwitch() << '\n';
  if (json) {
    *s.out << "{\"plane_folders\": [";
    bool first = true;
    for (const auto& row : none ? std::vector<SlotRow>{} : grid.rows()) {
      if (!row.visible) continue;
      *s.out << (first ? "" : ", ") << "{\"folder\": " << Json(row.folder)
             << ", \"slot\": " << row.slot
             << ", \"aircraft\": " << Json(std::string(Trim(row.aircraft)))
             << ", \"file_code\": " << Json(std::string(Trim(row.file_code)))
             << ", \"switched\": " << (row.mark ? "true" : "false") << "}";
      first = false;
    }
    *s.out << "]}\n";
    return;
  }
  if (none) {
    *s.err << "No flight-model set with plane folders is loaded.\n";
    return;
  }
  // The .kex lines pad the aircraft names with blanks; scripts get them without.
  for (const auto& row : grid.rows())
    if (row.visible)
      *s.out << row.folder << '\t' << row.slot << '\t' << Trim(row.aircraft) << '\t'
             << Trim(row.file_code) << '\t' << (row.mark ? "S" : "-") << '\n';
}

std::vector<std::string> PlaneFolders(SlotGrid& grid) {
  std::vector<std::string> names;
  if (grid.Frame6Visible())
    for (const auto& row : grid.rows()) names.push_back(row.folder);
  return names;
}

void Switch(Session& s, const std::vector<std::string>& args) {
  std::string folder;
  std::vector<int> slots;
  // -1 stands for an option not given.
  int mode = -1, linked = -1;
  // Each word that is not an option becomes the folder, so the last such word wins.
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& word = args[i];
    if (word == "--slot")
      slots.push_back(ParseNumber(args[++i], 0, 29, "aircraft slot"));
    else if (word == "--mode")
      mode = Choice(args[++i], {"off", "on", "skin"});
    else if (word == "--linked-skins")
      linked = Choice(args[++i], {"inactive", "active", "add"});
    else
      folder = word;
  }
  // Only an explicit "--mode off" conflicts with --slot; with no mode given, slots imply on below.
  if (mode == 0 && !slots.empty())
    throw UsageError("--slot picks a slot only with --mode on or skin");
  SlotGrid& grid = s.selector->slot_grid();
  folder = MatchName(PlaneFolders(grid), folder, "plane folder", "in the loaded set");
  auto row = grid.FindRow(folder);
  // Without --mode the default is off, or on when a slot was picked: "--slot 3" alone gives mode
  // 1.
  if (mode < 0) mode = slots.empty() ? 0 : 1;
  grid.Option11_Click(mode);
  if (linked >= 0) grid.Option6_Click(linked);
  // The last slot picked and the full list are handed over together, as a mouse-up at the end of a
  // multiple selection would.
  if (!slots.empty()) grid.List7_MouseUp(slots.back(), slots);
  grid.set_current_row(*row);
  // The double-click performs the switch on the current row set just before.
  grid.G1_DblClick();
  // The row is read again after the double-click, so the message shows the slot and aircraft the
  // switch left.
  const SlotRow& done = grid.DataRow(*grid.FindRow(folder));
  std::string targets;
  // With mode off, or when List11 is empty, the message names the folder's own slot; otherwise
  // List11's slots, for example "3, 7".
  for (int slot : grid.List11().empty() || mode == 0 ? std::vector<int>{static_cast<int>(done.slot)}
                                                     : grid.List11())
    targets += (targets.empty() ? "" : ", ") + std::to_string(slot);
  *s.err << "Switched \"" << folder << "\" (" << Trim(done.aircraft) << ") into slot " << targets
         << ".\n";
}

}  // namespace

void AddSlotCommands(std::vector<Command>& commands) {
  commands.push_back(
      {"slots", "[--all] [--json]",
       "The plane folders of the loaded flight-model set, one per line: folder, slot,\n"
       "aircraft, file code and S when switched into its slot (- when not), separated by\n"
       "TAB; --all: every row, hidden ones too. --json: {\"plane_folders\": [{\"folder\",\n"
       "\"slot\", \"aircraft\", \"file_code\", \"switched\"}...]}. Says on standard error\n"
       "when no switch can be made (no complete set is loaded). Changes nothing.",
       [](Session& s, const std::vector<std::string>& args) { Slots(s, args); }});
  commands.push_back(
      {"switch", kSwitchArgs,
       "Switches a plane folder of the loaded set into the game: writes its aircraft into\n"
       "a slot (planes.dat, pnames.str, the picture menus, loadout.dat and its flight file).\n"
       "--slot N (0..29, repeatable) picks the slots to switch to; it implies --mode on.\n"
       "--mode off: the slot in the folder's name; on: the picked slots; skin: the picked\n"
       "slots, keeping each slot's own file code (its shape and skins).\n"
       "--linked-skins: what the folder's skins.txt does (inactive, active: shows only\n"
       "those skins, add: puts them in the list to edit).",
       Switch});
}

}  // namespace kex::cli
