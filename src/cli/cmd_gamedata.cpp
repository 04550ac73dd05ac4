// Commands of the game data files: the name list, the online planes.dat editor and the fuel
// options.
#include <ostream>

#include "base/errors.h"
#include "cli/commands.h"

namespace kex::cli {
namespace {

// Opens the editor on a slot.
OnlineEditor& EditorOn(Session& s, const std::string& slot_word) {
  // The slot word is parsed with bounds 0 and 29 before Command13_Click runs, so a slot out of
  // range is refused without the editor being opened.
  int slot = ParseNumber(slot_word, 0, 29, "slot");
  // A false result from Command13_Click becomes a refusal, and the editor is then never asked to
  // show a slot.
  if (!s.selector->Command13_Click())
    throw Refused("The game directory holds no planes.dat: load a set that carries one first");
  // The editor is the selector's own, handed back by reference, so every change made through it
  // lands in the selector's planes.dat state.
  OnlineEditor& editor = s.selector->airgrid();
  editor.ShowSlot(slot);
  return editor;
}

// Dispatches on the first word: "show" and "year" are tested, and any other first word is handled
// as the flag form.
void Planes(Session& s, const std::vector<std::string>& args) {
  if (args[0] == "show") {
    OnlineEditor& editor = EditorOn(s, args[1]);
    // Rows run from 1 to 168, and each prints column 0 then column 1, which the help text calls
    // position and value.
    for (int r = 1; r <= 168; ++r)
      *s.out << editor.CellText(r, 0) << ' ' << editor.CellText(r, 1) << '\n';
  } else if (args[0] == "year") {
    // -1 marks "no match"; the loop compares the word against all 8 year captions and keeps the
    // index of the match.
    int index = -1;
    for (int i = 0; i < 8; ++i)
      if (args[2] == kYearOptionCaptions[i]) index = i;
    if (index < 0)
      throw Refused("There is no year " + args[2] +
                    " to choose (1939, 1940, 1941, 1942, 1943, 1944, 1945, 1950)");
    // ChooseYear takes the caption's index (for example 0 for the first caption), not the year
    // itself.
    EditorOn(s, args[1]).ChooseYear(index);
  } else {
    // The bit is parsed before EditorOn, so a bit outside 0..7 is refused before planes.dat is
    // opened.
    int bit = ParseNumber(args[3], 0, 7, "flag bit");
    OnlineEditor& editor = EditorOn(s, args[1]);
    // Any word other than "type" sets a nation flag, and any last word other than "on" clears the
    // bit.
    if (args[2] == "type")
      editor.SetTypeFlag(bit, args[4] == "on");
    else
      editor.SetNationFlag(bit, args[4] == "on");
  }
}

}  // namespace

void AddGamedataCommands(std::vector<Command>& commands) {
  commands.push_back({"names", "[--json]",
                      "The aircraft names of the game's 30 slots: \"NN: name\" per slot from\n"
                      "its pnames.str, or the slot codes when it has none (--json: an array of\n"
                      "these lines). Changes nothing.",
                      [](Session& s, const std::vector<std::string>& args) {
                        // Any argument at all selects the JSON array; the word itself is not
                        // compared with --json here.
                        if (!args.empty())
                          *s.out << Json(s.selector->List6()) << '\n';
                        else
                          for (const auto& line : s.selector->List6()) *s.out << line << '\n';
                      }});
  commands.push_back(
      {"planes", "show SLOT | year SLOT YEAR | flag SLOT type|nation BIT on|off",
       "The game's planes.dat, as online games need it. show: one line per record byte of\n"
       "SLOT (0..29): position and value (\"-\" past the end of a short file); changes\n"
       "nothing. year: writes the slot's year, 1939..1945 or 1950. flag: sets or clears a\n"
       "type or nation/gear flag bit (0..7); twin and four engined, and gear inwards and\n"
       "outwards, exclude each other. Each change rewrites planes.dat at once.",
       Planes});
  commands.push_back(
      {"fuel", "100|75|50|25",
       "Writes that share of the fuel of the aircraft switched last in this session into\n"
       "the game's planes.dat (switch first, in the same session from standard input);\n"
       "names the plane folder.",
       [](Session& s, const std::vector<std::string>& args) {
         // The position in this table is the index passed to Option1_Click: "100" gives 0 and "25"
         // gives 3.
         static const char* const kShares[] = {"100", "75", "50", "25"};
         for (int i = 0; i < 4; ++i)
           if (args[0] == kShares[i]) {
             s.selector->Option1_Click(i);
             *s.err << "Fuel " << args[0] << "% for " << s.selector->slot_grid().LinkedSkinsFolder()
                    << ", switched earlier in this session.\n";
             // Returns after the first share that matches, so the refusal below is reached only
             // when none of the four matches.
             return;
           }
         throw Refused("There is no fuel share " + args[0] + " to choose (100, 75, 50 or 25)");
       }});
}

}  // namespace kex::cli
