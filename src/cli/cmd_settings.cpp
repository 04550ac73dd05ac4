// Commands of the settings panel: the game's eaw.ini, the key controls and the season.
#include <ostream>

#include "base/errors.h"
#include "base/records.h"
#include "base/text_lines.h"
#include "cli/commands.h"
#include "online/magic_number.h"

namespace kex::cli {
namespace {

bool OnOff(const std::string& word, const std::string& usage) {
  if (word == "on") return true;
  if (word == "off") return false;
  throw UsageError("usage: kexctl " + usage);
}

void Resolution(SettingsPanel& panel, const std::string& text) {
  static const char* const kModes[] = {"640x480",  "800x600",   "1024x768", "1280x1024",
                                       "1280x960", "1600x1200", "1152x864"};
  for (int i = 0; i < 7; ++i)
    if (text == kModes[i]) return panel.Option2_Click(i);
  throw Refused("The selector offers no resolution " + text +
                " (640x480, 800x600, 1024x768, 1280x1024, 1280x960, 1600x1200, 1152x864)");
}

void Ini(Session& s, const std::vector<std::string>& args) {
  const std::string usage = "ini show|resolution|set|sync|squads|restore|edit ...";
  if (args.empty()) throw UsageError("usage: kexctl " + usage);
  SettingsPanel& panel = s.selector->settings();
  const std::string& sub = args[0];
  if (sub == "show") {
    ExpectArgs(args, 1, 1, "ini show");
    *s.out << ReadFile(ResolveCi(s.selector->globals().EAWDir, "eaw.ini"));
  } else if (sub == "resolution") {
    ExpectArgs(args, 2, 2, "ini resolution WIDTHxHEIGHT");
    Resolution(panel, args[1]);
  } else if (sub == "set") {
    const std::string u = "ini set start-on-ground|no-ai|respawn|night on|off";
    ExpectArgs(args, 3, 3, u);
    bool on = OnOff(args[2], u);
    if (args[1] == "start-on-ground")
      panel.Check1_Click(on);
    else if (args[1] == "no-ai")
      panel.Check2_Click(on);
    else if (args[1] == "respawn")
      panel.Check3_Click(on);
    else if (args[1] == "night")
      panel.Check12_Click(on);
    else
      throw UsageError("usage: kexctl " + u);
  } else if (sub == "sync") {
    ExpectArgs(args, 2, 2, "ini sync 0|1|2");
    panel.Option8_Click(ParseNumber(args[1], 0, 2, "ini sync 0|1|2"));
  } else if (sub == "squads") {
    ExpectArgs(args, 2, 2, "ini squads 0|1|2|3|4|5");
    panel.Option4_Click(ParseNumber(args[1], 0, 5, "ini squads 0|1|2|3|4|5"));
  } else if (sub == "restore") {
    ExpectArgs(args, 1, 1, "ini restore");
    panel.Command2_Click();
  } else if (sub == "edit") {
    const std::string u = "ini edit FILE [--master]";
    ExpectArgs(args, 2, 3, u);
    if (args.size() == 3 && args[2] != "--master") throw UsageError("usage: kexctl " + u);
    panel.SaveTextAsGameIni(SplitLines(ReadFile(args[1])), args.size() == 3);
  } else {
    throw UsageError("usage: kexctl " + usage);
  }
}

void Kc(Session& s, const std::vector<std::string>& args) {
  SettingsPanel& panel = s.selector->settings();
  if (args.empty()) {
    const KcGrid& g7 = panel.g7();
    for (std::size_t r = 1; r < g7.size(); ++r) {
      *s.out << r;
      for (const auto& cell : g7[r]) *s.out << '\t' << cell;
      *s.out << '\n';
    }
    return;
  }
  const std::string usage = "kc [apply ROW | select N]";
  ExpectArgs(args, 2, 2, usage);
  if (args[0] == "select") {
    // Option13 button N-1; the core refuses a button without a row.
    s.selector->Option13_Click(ParseNumber(args[1], 1, 999, "kc select N") - 1);
    return;
  }
  if (args[0] != "apply") throw UsageError("usage: kexctl " + usage);
  int rows = static_cast<int>(panel.g7().size()) - 1;
  int row = ParseNumber(args[1], 0, 999, "kc apply ROW");
  if (row < 1 || row > rows)
    throw Refused("There is no key-control row " + args[1] + " (the KC grid has " +
                  std::to_string(rows) + " rows)");
  panel.G7_Click(row);
  panel.Command15_Click();
}

// The season box keeps its choice in memory; only the record's code line carries it to the next
// start, so the record is saved at once where it has one.
void Season(Session& s, const std::vector<std::string>& args) {
  const std::string usage = "season ignore|summer|winter|desert";
  ExpectArgs(args, 1, 1, usage);
  int season = ParseSeason(args[0], usage);
  s.selector->settings().Option7_Click(season);
  std::string code = s.selector->online().Text8();
  if (!IsWorldLineForm(code)) {
    *s.err << "Season " << args[0]
           << " chosen for this session only: FoldersLoaded.txt keeps the season at the end of "
              "its code line (the GUP code or Magic Number last used), and there is none; "
              "nothing was written.\n";
    return;
  }
  s.selector->SaveFoldersLoaded();
  if (code.back() < '0' || code.back() > '9') code.pop_back();
  *s.err << "Season " << args[0] << ": the code line of FoldersLoaded.txt now reads " << code
         << SeasonLetter(season) << ".\n";
}

}  // namespace

void AddSettingsCommands(std::vector<Command>& commands) {
  commands.push_back(
      {"ini",
       "show | resolution WxH | set NAME on|off | sync N | squads N | restore | edit FILE "
       "[--master]",
       "show: prints the game's eaw.ini.\n"
       "resolution WIDTHxHEIGHT: 640x480 800x600 1024x768 1280x1024 1280x960 1600x1200 1152x864.\n"
       "set start-on-ground|no-ai|respawn|night on|off: the network and night boxes.\n"
       "sync 0|1|2: eaw.ini, faster or very fast sync rate. squads 0..5: extra squads (5 writes\n"
       "no line). Each change rebuilds eaw.ini from the master copy at once.\n"
       "restore: Restore my original eaw.ini (the master copy).\n"
       "edit FILE [--master]: saves FILE's text as the game's eaw.ini, as the editor would; with\n"
       "--master also as the master copy in the KEX directory.",
       Ini});
  commands.push_back(
      {"kc", "[apply ROW | select N]",
       "Without arguments: the key-control rows of the KC file, numbered, cells\n"
       "separated by TAB. apply ROW: makes ROW current and sets it (OK! Set this one).\n"
       "select N: selection button #N (Option13): sets row N and makes it the selection\n"
       "the cheatcheck and the Magic Number carry (see cheatcheck).",
       Kc});
  commands.push_back(
      {"season", "ignore|summer|winter|desert",
       "The season box: which season's GUP files gup load takes (when no --season is\n"
       "given) and the letter that ends the Magic Number (magic make). Loads nothing. The\n"
       "choice lives in FoldersLoaded.txt of the KEX directory, as the letter (I, S, W or D)\n"
       "ending its code line, the GUP code or Magic Number last used: that line is rewritten\n"
       "at once. Without such a line nothing is written and the choice lasts for this\n"
       "session only (kexctl -). Says on standard error what it wrote.",
       Season});
}

}  // namespace kex::cli
