// Commands of Autoscripts, GUP combinations and packages.
#include <ostream>

#include "base/errors.h"
#include "base/names.h"
#include "cli/commands.h"

namespace kex::cli {
namespace {

// Shows the script `name` as a click in File10 would: Autoscripts for a plain name, the GUP
// folder (every .gup file, not only the M and P halves) for a name ending in ".gup".
void ShowScript(ScriptPanel& scripts, const std::string& name) {
  if (EndsWithCi(name, ".gup")) {
    scripts.Option5_Click(1);
    scripts.PointFile10(scripts.File10Dir(), "*.gup");
  } else {
    scripts.Option5_Click(0);
  }
  scripts.ShowFile(name);
}

void Script(Session& s, const std::vector<std::string>& args) {
  const std::string usage = "script list | save NAME | show NAME | run NAME | delete NAME";
  if (args.empty()) throw UsageError("usage: kexctl " + usage);
  ScriptPanel& scripts = s.selector->scripts();
  const std::string& sub = args[0];
  if (sub == "list") {
    ExpectArgs(args, 1, 1, "script list");
    scripts.Option5_Click(0);
    for (const auto& name : scripts.File10()) *s.out << name << '\n';
    return;
  }
  if (sub != "save" && sub != "show" && sub != "run" && sub != "delete")
    throw UsageError("usage: kexctl " + usage);
  ExpectArgs(args, 2, 2, "script " + sub + " NAME");
  if (sub == "save") {
    scripts.SetText1(args[1]);
    scripts.Command7_Click(s.selector->Text2());
    return;
  }
  ShowScript(scripts, args[1]);
  if (sub == "show")
    for (const auto& entry : scripts.List2()) *s.out << entry << '\n';
  else if (sub == "run")
    s.selector->Command6_Click();
  else
    scripts.Command4_Click();
}

void Gup(Session& s, const std::vector<std::string>& args) {
  const std::string usage =
      "gup load CODE [--season ignore|summer|winter|desert] [--terrain] [--unload-skins]";
  if (args.size() < 2 || args[0] != "load") throw UsageError("usage: kexctl " + usage);
  int season = -1;
  bool terrain = false, unload_skins = false;
  for (std::size_t i = 2; i < args.size(); ++i) {
    if (args[i] == "--season" && i + 1 < args.size())
      season = ParseSeason(args[++i], usage);
    else if (args[i] == "--terrain")
      terrain = true;
    else if (args[i] == "--unload-skins")
      unload_skins = true;
    else
      throw UsageError("usage: kexctl " + usage);
  }
  ScriptPanel& scripts = s.selector->scripts();
  scripts.SetText5(args[1]);  // refused unless four digits, before anything changes
  if (season >= 0) s.selector->settings().Option7_Click(season);
  scripts.Check11_Click(terrain);
  scripts.Check9_Click(unload_skins);
  scripts.Option5_Click(1);  // "Gup files": Check8 on
  s.selector->Command19_Click();
}

void Package(Session& s, const std::vector<std::string>& args) {
  const std::string usage = "package list | show NAME | load NAME [--reset]";
  if (args.empty()) throw UsageError("usage: kexctl " + usage);
  ScriptPanel& scripts = s.selector->scripts();
  if (args[0] == "list") {
    ExpectArgs(args, 1, 1, "package list");
    scripts.Label53_Click();
    for (const auto& name : scripts.GUPC()) *s.out << name << '\n';
  } else if (args[0] == "show") {
    ExpectArgs(args, 2, 2, "package show NAME");
    scripts.ShowPackage(args[1]);
    for (const auto& entry : scripts.List9()) *s.out << entry << '\n';
    if (scripts.Image4()) *s.err << "Preview: " << scripts.Image4()->string() << '\n';
  } else if (args[0] == "load") {
    const std::string u = "package load NAME [--reset]";
    ExpectArgs(args, 2, 3, u);
    if (args.size() == 3 && args[2] != "--reset") throw UsageError("usage: kexctl " + u);
    scripts.ShowPackage(args[1]);
    scripts.Check6_Click(args.size() == 3);
    s.selector->LoadQ_Click();
  } else {
    throw UsageError("usage: kexctl " + usage);
  }
}

}  // namespace

void AddScriptCommands(std::vector<Command>& commands) {
  commands.push_back(
      {"script", "list | save NAME | show NAME | run NAME | delete NAME",
       "Autoscripts of the KEX directory. list: the files of Autoscripts. save NAME: saves\n"
       "the loaded folders (Text2, as the record lists them) as NAME, in Autoscripts\\GUPS\n"
       "when NAME ends in .gup, replacing a file of that name. show NAME: its entries, one\n"
       "per line. run NAME: OK load it!: loads every folder and skin it names that is not\n"
       "loaded yet, switching plane folders (P...). delete NAME: deletes it, without asking.\n"
       "A NAME ending in .gup is looked up in Autoscripts\\GUPS. A line naming a folder the\n"
       "library lacks (a letter and a hyphen, then the name) is reported after the run with\n"
       "what was loaded, and the status is 1; other lines that name nothing are comments.",
       Script});
  commands.push_back(
      {"gup", "load CODE [--season ignore|summer|winter|desert] [--terrain] [--unload-skins]",
       "Load this Gup combination: the PXX files, then the M, P and S files of the four-\n"
       "digit CODE (and T files with --terrain) of Autoscripts\\GUPS, for the season given\n"
       "(default: the current one). --unload-skins: skins are unloaded before an S file.\n"
       "CODE becomes the code box of the Magic Number. Refused with nothing changed when\n"
       "the library lacks a half of CODE or a folder, skin or plane folder its files name.",
       Gup});
  commands.push_back(
      {"package", "list | show NAME | load NAME [--reset]",
       "Packages (.set files of Autoscripts; the .set may be left out of NAME). list: their\n"
       "names. show NAME: its items, one per line: the description, \"*****\" and the\n"
       "folders (the preview picture is named on standard error). load NAME: Load this\n"
       "package; --reset: Re-set before loading (Reset All first). Folders the library\n"
       "lacks are reported after the load, as for script run.",
       Package});
}

}  // namespace kex::cli
