// Commands of the slot grid: list the loaded set's plane folders, switch one into slots.
#include <ostream>

#include "base/errors.h"
#include "base/names.h"
#include "cli/commands.h"

namespace kex::cli {
namespace {

#define KEX_SWITCH_ARGS \
  "PFOLDER [--slot N]... [--mode off|on|skin] [--linked-skins inactive|active|add]"
const char* const kSwitchArgs = KEX_SWITCH_ARGS;
const char* const kSwitchUsage = "switch " KEX_SWITCH_ARGS;

int Choice(const std::string& word, const std::vector<std::string>& choices) {
  for (std::size_t i = 0; i < choices.size(); ++i)
    if (word == choices[i]) return static_cast<int>(i);
  throw UsageError(std::string("usage: kexctl ") + kSwitchUsage);
}

void Slots(Session& s, const std::vector<std::string>& args) {
  ExpectArgs(args, 0, 1, "slots [--all]");
  if (!args.empty() && args[0] != "--all") throw UsageError("usage: kexctl slots [--all]");
  SlotGrid& grid = s.selector->slot_grid();
  if (!args.empty()) grid.Label47_Click();
  if (!grid.Frame6Visible() || grid.rows().empty()) {
    *s.err << "No flight-model set with plane folders is loaded.\n";
    return;
  }
  for (const auto& row : grid.rows())
    if (row.visible)
      *s.out << row.folder << '\t' << row.slot << '\t' << row.aircraft << '\t' << row.file_code
             << '\t' << (row.mark ? "S" : "-") << '\n';
}

void Switch(Session& s, const std::vector<std::string>& args) {
  if (args.empty()) throw UsageError(std::string("usage: kexctl ") + kSwitchUsage);
  std::string folder;
  std::vector<int> slots;
  int mode = -1, linked = -1;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& word = args[i];
    bool option = word == "--slot" || word == "--mode" || word == "--linked-skins";
    if (option && i + 1 >= args.size())
      throw UsageError(std::string("usage: kexctl ") + kSwitchUsage);
    if (word == "--slot") {
      slots.push_back(ParseNumber(args[++i], 0, 99999, kSwitchUsage));
    } else if (word == "--mode") {
      mode = Choice(args[++i], {"off", "on", "skin"});
    } else if (word == "--linked-skins") {
      linked = Choice(args[++i], {"inactive", "active", "add"});
    } else if (folder.empty() && word.rfind("--", 0) != 0) {
      folder = word;
    } else {
      throw UsageError(std::string("usage: kexctl ") + kSwitchUsage);
    }
  }
  if (folder.empty()) throw UsageError(std::string("usage: kexctl ") + kSwitchUsage);
  if (mode == 0 && !slots.empty())
    throw UsageError("--slot picks a slot only with --mode on or skin");
  SlotGrid& grid = s.selector->slot_grid();
  auto row = grid.Frame6Visible() ? grid.FindRow(folder) : std::nullopt;
  if (!row)
    throw Refused("No plane folder named \"" + folder + "\" in the slot grid of the loaded set");
  for (int slot : slots)
    if (slot > 29)
      throw Refused("There is no aircraft slot " + std::to_string(slot) +
                    "; the slots are 0 to 29");
  if (mode < 0) mode = slots.empty() ? 0 : 1;
  grid.Option11_Click(mode);
  if (linked >= 0) grid.Option6_Click(linked);
  if (!slots.empty()) grid.List7_MouseUp(slots.back(), slots);
  grid.set_current_row(*row);
  grid.G1_DblClick();
  const SlotRow& done = grid.DataRow(*grid.FindRow(folder));
  std::string targets;
  for (int slot : grid.List11().empty() || mode == 0 ? std::vector<int>{static_cast<int>(done.slot)}
                                                     : grid.List11())
    targets += (targets.empty() ? "" : ", ") + std::to_string(slot);
  // G1 keeps the .kex line as read, blanks and all; the message does not.
  *s.err << "Switched \"" << folder << "\" (" << Trim(done.aircraft) << ") into slot " << targets
         << ".\n";
}

}  // namespace

void AddSlotCommands(std::vector<Command>& commands) {
  commands.push_back({"slots", "[--all]",
                      "The plane folders of the loaded flight-model set (grid G1), one per line:\n"
                      "folder, slot, aircraft, file code and S when switched into its slot, "
                      "separated\nby tabs. --all: \"Show all slots\" first.",
                      Slots});
  commands.push_back(
      {"switch", kSwitchArgs,
       "Double-click on the plane folder's row: writes its aircraft into a slot of the\n"
       "game (planes.dat, pnames.str, the picture menus, loadout.dat and its flight file).\n"
       "--slot N (0..29, repeatable) picks the slots to switch to; it implies --mode on.\n"
       "--mode off: the slot in the folder's name; on: the picked slots; skin: the picked\n"
       "slots, keeping each slot's own file code (its shape and skins).\n"
       "--linked-skins: what the folder's skins.txt does (inactive, active: shows only\n"
       "those skins, add: puts them in the list to edit).",
       Switch});
}

}  // namespace kex::cli
