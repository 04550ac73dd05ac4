// Commands of the game data files: the name list, the online planes.dat editor and the fuel
// options.
#include <ostream>

#include "base/errors.h"
#include "cli/commands.h"

namespace kex::cli {
namespace {

// Opens the editor on a slot as Command13 then a List1 click would.
OnlineEditor& EditorOn(Session& s, const std::string& slot_word, const std::string& usage) {
  int slot = ParseNumber(slot_word, 0, 99999, usage);
  if (!s.selector->Command13_Click())
    throw Refused("The game directory holds no planes.dat: load a set that carries one first");
  if (slot > 29) throw Refused("There is no slot " + slot_word + " (slots are 0 to 29)");
  OnlineEditor& editor = s.selector->airgrid();
  editor.ShowSlot(slot);
  return editor;
}

void Planes(Session& s, const std::vector<std::string>& args) {
  const std::string usage = "planes show SLOT | year SLOT YEAR | flag SLOT type|nation BIT on|off";
  if (args.empty()) throw UsageError("usage: kexctl " + usage);
  if (args[0] == "show") {
    ExpectArgs(args, 2, 2, "planes show SLOT");
    OnlineEditor& editor = EditorOn(s, args[1], "planes show SLOT");
    for (int r = 1; r <= 168; ++r)
      *s.out << editor.CellText(r, 0) << ' ' << editor.CellText(r, 1) << '\n';
  } else if (args[0] == "year") {
    ExpectArgs(args, 3, 3, "planes year SLOT YEAR");
    int index = -1;
    for (int i = 0; i < 8; ++i)
      if (args[2] == kYearOptionCaptions[i]) index = i;
    if (index < 0)
      throw Refused("The editor offers no year " + args[2] +
                    " (1939, 1940, 1941, 1942, 1943, 1944, 1945, 1950)");
    EditorOn(s, args[1], "planes year SLOT YEAR").ChooseYear(index);
  } else if (args[0] == "flag") {
    const std::string u = "planes flag SLOT type|nation BIT on|off";
    ExpectArgs(args, 5, 5, u);
    if ((args[2] != "type" && args[2] != "nation") || (args[4] != "on" && args[4] != "off"))
      throw UsageError("usage: kexctl " + u);
    int bit = ParseNumber(args[3], 0, 99999, u);
    if (bit > 7) throw Refused("There is no flag bit " + args[3] + " (bits are 0 to 7)");
    OnlineEditor& editor = EditorOn(s, args[1], u);
    if (args[2] == "type")
      editor.SetTypeFlag(bit, args[4] == "on");
    else
      editor.SetNationFlag(bit, args[4] == "on");
  } else {
    throw UsageError("usage: kexctl " + usage);
  }
}

}  // namespace

void AddGamedataCommands(std::vector<Command>& commands) {
  commands.push_back({"names", "",
                      "The aircraft name list: \"NN: name\" per slot from the game's pnames.str,\n"
                      "or the slot codes when the game has none.",
                      [](Session& s, const std::vector<std::string>& args) {
                        ExpectArgs(args, 0, 0, "names");
                        for (const auto& line : s.selector->List6()) *s.out << line << '\n';
                      }});
  commands.push_back(
      {"planes", "show SLOT | year SLOT YEAR | flag SLOT type|nation BIT on|off",
       "The online planes.dat editor. show: one line per record byte of SLOT (0..29):\n"
       "position and value (\"-\" past the end of a short file). year: 1939..1945 or 1950.\n"
       "flag: ticks or clears a type or nation/gear flag bit (0..7); twin and four engined,\n"
       "and gear inwards and outwards, exclude each other.",
       Planes});
  commands.push_back({"fuel", "100|75|50|25",
                      "Writes that share of the fuel of the slot switched last in this session.",
                      [](Session& s, const std::vector<std::string>& args) {
                        ExpectArgs(args, 1, 1, "fuel 100|75|50|25");
                        static const char* const kShares[] = {"100", "75", "50", "25"};
                        for (int i = 0; i < 4; ++i)
                          if (args[0] == kShares[i]) return s.selector->Option1_Click(i);
                        throw UsageError("usage: kexctl fuel 100|75|50|25");
                      }});
}

}  // namespace kex::cli
