// Commands of Autoscripts, GUP combinations and packages.
#include <ostream>

#include "base/errors.h"
#include "base/names.h"
#include "cli/commands.h"

namespace kex::cli {

// Shows the script `name` as a click in the script list would: Autoscripts for a plain name, the
// GUP folder (every .gup file, not only the M and P halves) for a name ending in ".gup".
void ShowScript(ScriptPanel& scripts, const std::string& typed) {
  // The test ignores case, so "1234M.GUP" counts as a GUP name too. The one flag picks the list
  // option, the file pattern and the wording of a refusal.
  bool gup = EndsWithCi(typed, ".gup");
  // Option 0 lists Autoscripts and option 1 the GUP folder. The click comes before File10 is read,
  // so MatchName compares against the folder this name belongs in.
  scripts.Option5_Click(gup ? 1 : 0);
  // Runs after the option click, so the "*.gup" pattern decides what File10 returns below.
  if (gup) scripts.PointFile10(scripts.File10Dir(), "*.gup");
  // MatchName throws Refused for an absent or ambiguous name, so ShowFile only ever receives an
  // exact entry of the list.
  scripts.ShowFile(MatchName(scripts.File10(), typed, gup ? "GUP file" : "script",
                             gup ? "in Autoscripts/GUPS" : "in Autoscripts"));
}

// The package `typed` names; ".set" may be left out.
std::string PackageName(ScriptPanel& scripts, const std::string& typed) {
  std::vector<std::string> names = scripts.GUPC();
  for (auto& name : names)
    if (EndsWithCi(name, ".set")) name.resize(name.size() - 4);
  std::string name = EndsWithCi(typed, ".set") ? typed.substr(0, typed.size() - 4) : typed;
  return MatchName(names, name, "package", "in Autoscripts");
}

namespace {

// args is taken by value because TakeFlag removes "--json" from it. args[0] is the subcommand, and
// every subcommand but list reads its name from args[1].
void Script(Session& s, std::vector<std::string> args) {
  ScriptPanel& scripts = s.selector->scripts();
  const std::string& sub = args[0];
  if (sub == "list") {
    // Switched to Autoscripts first, so the list never shows GUP files left by an earlier "show
    // NAME.gup".
    scripts.Option5_Click(0);
    if (TakeFlag(args, "--json"))
      *s.out << Json(scripts.File10()) << '\n';
    else
      for (const auto& name : scripts.File10()) *s.out << name << '\n';
  } else if (sub == "save") {
    // The name goes into the text box before the save click, which writes under that name what the
    // selector's Text2 holds.
    scripts.SetText1(args[1]);
    scripts.Command7_Click(s.selector->Text2());
  } else {
    // show, run and delete all select the file first, so each acts on the file just matched. Any
    // word other than show or run falls through to Command4_Click, the delete.
    ShowScript(scripts, args[1]);
    if (sub == "show")
      for (const auto& entry : scripts.List2()) *s.out << entry << '\n';
    else if (sub == "run")
      s.selector->Command6_Click();
    else
      scripts.Command4_Click();
  }
}

void Gup(Session& s, const std::vector<std::string>& args) {
  // -1 stands for "no --season": the season box is then left as it was.
  int season = -1;
  bool terrain = false, unload_skins = false;
  for (std::size_t i = 2; i < args.size(); ++i) {
    // args[++i] takes the word after the option as its value and skips it in the loop.
    if (args[i] == "--season")
      season = ParseSeason(args[++i], "gup load CODE --season ignore|summer|winter|desert");
    else if (args[i] == "--terrain")
      terrain = true;
    else if (args[i] == "--unload-skins")
      unload_skins = true;
  }
  ScriptPanel& scripts = s.selector->scripts();
  scripts.SetText5(args[1]);  // refused unless four digits, before anything changes
  // Only an explicit --season moves the box; ParseSeason gives 0 to 3.
  if (season >= 0) s.selector->settings().Option7_Click(season);
  // Both boxes are set on every load, so leaving out --terrain or --unload-skins clears a tick
  // from an earlier command.
  scripts.Check11_Click(terrain);
  scripts.Check9_Click(unload_skins);
  scripts.Option5_Click(1);  // the GUP halves
  // Command19 performs the load from the code, season, boxes and option set above; the order of
  // those calls only matters in that all come before this click.
  s.selector->Command19_Click();
}

// By value, for the same reason as Script: TakeFlag edits the words.
void Package(Session& s, std::vector<std::string> args) {
  ScriptPanel& scripts = s.selector->scripts();
  if (args[0] == "list") {
    // Label53 is clicked before GUPC is read, so the names printed are the ones that click leaves.
    scripts.Label53_Click();
    if (TakeFlag(args, "--json"))
      *s.out << Json(scripts.GUPC()) << '\n';
    else
      for (const auto& name : scripts.GUPC()) *s.out << name << '\n';
  } else if (args[0] == "show") {
    scripts.ShowPackage(PackageName(scripts, args[1]));
    for (const auto& entry : scripts.List9()) *s.out << entry << '\n';
    // The preview is named only when Image4 holds one. It goes to standard error, so standard
    // output carries nothing but the package's lines.
    if (scripts.Image4()) *s.err << "Preview: " << scripts.Image4()->string() << '\n';
  } else {
    scripts.ShowPackage(PackageName(scripts, args[1]));
    // The box is set every time, ticked only with --reset, so a tick never carries over from an
    // earlier command.
    scripts.Check6_Click(TakeFlag(args, "--reset"));
    // Any word other than list or show is load: the package just shown is loaded by the selector's
    // LoadQ click.
    s.selector->LoadQ_Click();
  }
}

}  // namespace

void AddScriptCommands(std::vector<Command>& commands) {
  // Script and Package take their words by value; the lambda hands each a copy of the caller's
  // words, while Gup is registered directly.
  commands.push_back(
      {"script", "list [--json] | save NAME | show NAME | run NAME | delete NAME",
       "Autoscripts: saved load orders, files of the KEX directory's Autoscripts folder.\n"
       "list: their names (--json: an array); show NAME: its lines; both change nothing.\n"
       "save NAME: writes the loaded folders, as FoldersLoaded.txt lists them, as NAME (in\n"
       "Autoscripts/GUPS when NAME ends in .gup), replacing a file of that name.\n"
       "run NAME: loads every folder and skin it names that is not loaded yet, switching\n"
       "plane folders (P...) into their slots. A line naming a folder the library lacks (a\n"
       "letter and a hyphen, then the name) is reported after the run with what was\n"
       "loaded, and the status is 1; other lines that name nothing are comments.\n"
       "delete NAME: deletes the file, without asking. A NAME ending in .gup is looked up\n"
       "in Autoscripts/GUPS.",
       [](Session& s, const std::vector<std::string>& args) { Script(s, args); }});
  commands.push_back(
      {"gup", "load CODE [--season ignore|summer|winter|desert] [--terrain] [--unload-skins]",
       "Loads a GUP combination: the PXX files, then the M, P and S files of the four-\n"
       "digit CODE (and T files with --terrain) of Autoscripts/GUPS, for the season given\n"
       "(default: the season of the record, which --season also sets). --unload-skins:\n"
       "skins are unloaded before an S file. CODE is recorded as the code of the Magic\n"
       "Number. Refused with nothing changed when the library lacks a half of CODE or a\n"
       "folder, skin or plane folder its files name.",
       Gup});
  commands.push_back(
      {"package", "list [--json] | show NAME | load NAME [--reset]",
       "Packages (.set files of Autoscripts; the .set may be left out of NAME). list: their\n"
       "names (--json: an array). show NAME: its lines: the description, \"*****\" and the\n"
       "folders (the preview picture is named on standard error). Both change nothing.\n"
       "load NAME: loads its folders as load does; --reset: brings the game back to its\n"
       "plain state first (as reset). Folders the library lacks are reported after the\n"
       "load, as for script run.",
       [](Session& s, const std::vector<std::string>& args) { Package(s, args); }});
}

}  // namespace kex::cli
