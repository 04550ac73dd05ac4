// Commands of the settings panel: the game's eaw.ini, the key controls and the season.
#include <algorithm>
#include <ostream>

#include "base/errors.h"
#include "base/names.h"
#include "base/records.h"
#include "base/text_lines.h"
#include "cli/commands.h"
#include "online/magic_number.h"

namespace kex::cli {
namespace {

// The position of a mode in kModes is the option number the panel takes. For example, "1280x960"
// is index 4, so reordering the table changes what is chosen. The comparison is exact, so
// "1024X768" is refused.
void Resolution(SettingsPanel& panel, const std::string& text) {
  static const char* const kModes[] = {"640x480",  "800x600",   "1024x768", "1280x1024",
                                       "1280x960", "1600x1200", "1152x864"};
  for (int i = 0; i < 7; ++i)
    if (text == kModes[i]) return panel.Option2_Click(i);
  throw Refused("There is no resolution " + text + " to choose" +
                " (640x480, 800x600, 1024x768, 1280x1024, 1280x960, 1600x1200, 1152x864)");
}

void Ini(Session& s, const std::vector<std::string>& args) {
  SettingsPanel& panel = s.selector->settings();
  const std::string& sub = args[0];
  // The file is found in the game directory by a case-insensitive name and printed unchanged.
  if (sub == "show") {
    *s.out << ReadTextFile(ResolveCi(s.selector->globals().EAWDir, "eaw.ini"));
  } else if (sub == "resolution") {
    Resolution(panel, args[1]);
  } else if (sub == "set") {
    // Any word other than "on" counts as off.
    bool on = args[2] == "on";
    // Names are checked in turn, and every name that is not one of the first three reaches
    // Check12, the night-missions box.
    if (args[1] == "start-on-ground")
      panel.Check1_Click(on);
    else if (args[1] == "no-ai")
      panel.Check2_Click(on);
    else if (args[1] == "respawn")
      panel.Check3_Click(on);
    else
      panel.Check12_Click(on);
  } else if (sub == "sync") {
    // ParseNumber refuses a value outside 0..2 before the panel is touched.
    panel.Option8_Click(ParseNumber(args[1], 0, 2, "sync rate"));
  } else if (sub == "squads") {
    // 5 is accepted here; by the help it writes no extra-squads line.
    panel.Option4_Click(ParseNumber(args[1], 0, 5, "choice of extra squads"));
  } else if (sub == "restore") {
    panel.Command2_Click();
  } else {
    // The remaining subcommand is edit. A third word can only be --master, so args.size() == 3
    // means the master copy is written too.
    panel.SaveTextAsGameIni(SplitLines(ReadTextFile(args[1])), args.size() == 3);
  }
}

// The rows of the game's KC file; Refused when it has none.
int KeyControlRows(Session& s) {
  // Entry 0 of g7 is not counted as a row. A grid of 5 entries gives 4 rows, and an empty one
  // gives -1, which is refused below.
  int rows = static_cast<int>(s.selector->settings().g7().size()) - 1;
  if (rows < 1) throw Refused("The game directory holds no key-control rows (no KC file)");
  return rows;
}

// By value, as TakeFlag removes "--json". With the flag, every row is printed whatever other words
// remain.
void Kc(Session& s, std::vector<std::string> args) {
  SettingsPanel& panel = s.selector->settings();
  const KcGrid& g7 = panel.g7();
  if (TakeFlag(args, "--json")) {
    *s.out << "{\"rows\": [";
    // Rows are numbered from 1, matching the plain listing and the numbers apply and select
    // accept.
    for (std::size_t r = 1; r < g7.size(); ++r)
      *s.out << (r > 1 ? ", " : "") << "{\"row\": " << r << ", \"cells\": " << Json(g7[r]) << "}";
    *s.out << "]}\n";
    return;
  }
  if (args.empty()) {
    // The KC file is the player's text: a control byte in it must not reach the terminal.
    for (std::size_t r = 1; r < g7.size(); ++r) {
      *s.out << r;
      // Each cell is preceded by a TAB, so the row number is the first column and cell k is column
      // k+1.
      for (const auto& cell : g7[r]) *s.out << '\t' << ShownName(cell);
      *s.out << '\n';
    }
    return;
  }
  // select does all apply does and also remembers the row, so it is handed off whole.
  if (args[0] == "select") return SelectKeyControls(s, args[1]);
  // KeyControlRows refuses first when there is no KC file. Otherwise the row is bounded by the row
  // count, clicked in the grid, and Command15 writes it into eaw.ini.
  panel.G7_Click(ParseNumber(args[1], 1, KeyControlRows(s), "key-control row"));
  panel.Command15_Click();
}

// The season box keeps its choice in memory; only the record's code line carries it to the next
// start, so the record is saved at once where it has one.
void Season(Session& s, const std::vector<std::string>& args) {
  const std::string usage = "season ignore|summer|winter|desert";
  ExpectArgs(args, 1, 1, usage);
  int season = ParseSeason(args[0], usage);
  // The box is set before the record is checked, so the choice holds for this session even when
  // nothing can be written.
  s.selector->settings().Option7_Click(season);
  std::string code = s.selector->online().Text8();
  // Without a code line in the record form there is nowhere to keep the season letter, so the
  // function returns after the warning.
  if (!IsWorldLineForm(code)) {
    *s.err << "Season " << args[0]
           << " chosen for this session only: FoldersLoaded.txt keeps the season at the end of "
              "its code line (the GUP code or Magic Number last used), and there is none; "
              "nothing was written.\n";
    return;
  }
  // Writes FoldersLoaded.txt, whose code line ends in the season letter just chosen.
  s.selector->SaveFoldersLoaded();
  // The message is built from a copy of Text8: a last character that is not a digit is the old
  // season letter. For example, "1234S" becomes "1234", and the new season's letter is printed
  // after it.
  if (code.back() < '0' || code.back() > '9') code.pop_back();
  *s.err << "Season " << args[0] << ": the code line of FoldersLoaded.txt now reads " << code
         << SeasonLetter(season) << ".\n";
}

}  // namespace

void SelectKeyControls(Session& s, const std::string& row) {
  // The window offers a selection button for each of the first 30 rows.
  int n = ParseNumber(row, 1, std::min(KeyControlRows(s), 30), "key-control selection");
  // The window's selection buttons are numbered from 0, so row n is button n-1. The session keeps
  // n, 1-based, for later cheatcheck or magic make.
  s.selector->Option13_Click(n - 1);
  s.kc_selection = n;
}

void AddSettingsCommands(std::vector<Command>& commands) {
  commands.push_back(
      {"ini",
       "show | resolution WIDTHxHEIGHT | set start-on-ground|no-ai|respawn|night on|off | "
       "sync 0|1|2 | squads 0|1|2|3|4|5 | restore | edit FILE [--master]",
       "The game's eaw.ini. show: prints it. The others change a setting and rebuild the\n"
       "game's eaw.ini at once from the master copy in the KEX directory:\n"
       "resolution: 640x480 800x600 1024x768 1280x1024 1280x960 1600x1200 1152x864.\n"
       "set: start on the ground, no AI planes, respawn, night missions, on or off.\n"
       "sync: the sync rate, 0 as eaw.ini has it, 1 faster, 2 very fast.\n"
       "squads: extra squads, 0 to 4 (5 writes no line).\n"
       "restore: the master copy becomes the game's eaw.ini again.\n"
       "edit FILE: FILE's text becomes the game's eaw.ini; with --master also the master\n"
       "copy.",
       Ini});
  commands.push_back(
      {"kc", "[--json] | apply ROW | select ROW",
       "The key controls of the game's KC file. Without arguments: its rows, numbered,\n"
       "cells separated by TAB, a control character in them as an escape (\\x1B)\n"
       "(--json: {\"rows\": [{\"row\", \"cells\"}...]}); changes nothing. apply ROW:\n"
       "writes that row's key controls into the game's eaw.ini.\n"
       "select ROW: the same, and ROW becomes the key-control selection that a later\n"
       "cheatcheck or magic make of the same session carries (each says so).",
       [](Session& s, const std::vector<std::string>& args) { Kc(s, args); }});
  commands.push_back(
      {"season", "ignore|summer|winter|desert",
       "The season: which season's GUP files gup load takes (when no --season is\n"
       "given) and the letter that ends the Magic Number (magic make). Loads nothing. The\n"
       "choice lives in FoldersLoaded.txt of the KEX directory, as the letter (I, S, W or D)\n"
       "ending its code line, the GUP code or Magic Number last used: that line is rewritten\n"
       "at once. Without such a line nothing is written and the choice lasts for this\n"
       "session only (kexctl -). Says on standard error what it wrote.",
       Season});
}

}  // namespace kex::cli
