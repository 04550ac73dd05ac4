// What a change would do and what the loaded folders share, told before anything changes.
#include <ostream>

#include "base/errors.h"
#include "cli/commands.h"

namespace kex::cli {
namespace {

// key names the single JSON field; the text form prints the kind, then each field after a TAB, one
// line per finding.
void Print(Session& s, const std::vector<PlanLine>& lines, bool json, const char* key) {
  if (json) {
    *s.out << "{\"" << key << "\": [";
    // A separator goes before every entry but the first, so no findings give an empty array.
    for (std::size_t i = 0; i < lines.size(); ++i)
      *s.out << (i ? ", " : "") << "{\"kind\": " << Json(lines[i].kind)
             << ", \"fields\": " << Json(lines[i].fields) << "}";
    *s.out << "]}\n";
    return;
  }
  for (const auto& line : lines) {
    *s.out << line.kind;
    for (const auto& field : line.fields) *s.out << '\t' << field;
    *s.out << '\n';
  }
}

// plan switch PFOLDER [--slot N]...: what the switch would write.
std::vector<PlanLine> SwitchPlan(Session& s, const std::vector<std::string>& args) {
  std::vector<int> slots;
  // Pairs start after "switch PFOLDER": args[i] is the option word and args[i + 1] its slot, each
  // one in 0..29.
  for (std::size_t i = 2; i + 1 < args.size(); i += 2)
    slots.push_back(ParseNumber(args[i + 1], 0, 29, "aircraft slot"));
  SlotGrid& grid = s.selector->slot_grid();
  std::vector<std::string> folders;
  // Folder names are offered only while Frame6 is visible; otherwise the list stays empty and no
  // name can match.
  if (grid.Frame6Visible())
    for (const auto& row : grid.rows()) folders.push_back(row.folder);
  std::string folder = MatchName(folders, args[1], "plane folder", "in the loaded set");
  // As switch without --mode: the slots given, or the one in the folder's name.
  grid.Option11_Click(slots.empty() ? 0 : 1);
  // The plan is worked out against the folder grid's plan state, so it reflects what is loaded
  // now.
  return grid.PlanSwitch(*grid.FindRow(folder), slots, s.selector->Unigrid().PlanState());
}

// plan script|package|gup|skin NAME: what that run or skin load would do.
std::vector<PlanLine> RunPlan(Session& s, const std::string& what, const std::string& name) {
  Selector& selector = *s.selector;
  ScriptPanel& scripts = selector.scripts();
  // The kind word is tested as gup, then skin, then package; any other word is handled as a script
  // name.
  if (what == "gup") return selector.PlanGup(name);
  if (what == "skin") {
    SkinGrid& skins = selector.skins();
    std::vector<std::string> names;
    for (const auto& row : skins.rows()) names.push_back(row.name);
    int row = *skins.FindRow(MatchName(names, name, "skin", "in the skin folder"));
    // A skin's plan uses the same plan state of the folder grid as a switch.
    return skins.PlanDblClick(row, selector.Unigrid().PlanState());
  }
  if (what == "package") {
    // ShowPackage fills List9, which PlanEntries then reads, so the show must come first.
    scripts.ShowPackage(PackageName(scripts, name));
    return selector.PlanEntries(scripts.List9());
  }
  // A script is shown first so that List2 holds its entries when PlanEntries reads them.
  ShowScript(scripts, name);
  return selector.PlanEntries(scripts.List2());
}

void Plan(Session& s, std::vector<std::string> args) {
  // Both flags are removed from args before the positional checks, so "plan --json switch X" is
  // seen as "switch X".
  bool json = TakeFlag(args, "--json");
  bool unload = TakeFlag(args, "--unload");
  // "switch" without a folder falls through and is then looked up as a folder name.
  if (args[0] == "switch" && args.size() > 1) return Print(s, SwitchPlan(s, args), json, "plan");
  // After the flags are removed, two words mean a run or skin plan; "NAME --unload" has one word
  // left and goes on to the folder plan.
  if (args.size() == 2) return Print(s, RunPlan(s, args[0], args[1]), json, "plan");
  FolderGrid& grid = s.selector->Unigrid();
  std::vector<std::string> names;
  for (const auto& row : grid.rows()) names.push_back(row.name);
  int row = *grid.FindRow(MatchName(names, args[0], "folder", "in the library"));
  // Refusing an unload of a folder that is not loaded is printed as a plan line, not thrown, so
  // the exit status stays 0.
  if (unload && !grid.rows()[row - 1].loaded)
    return Print(s, {{"refused", {"\"" + grid.rows()[row - 1].name + "\" is not loaded"}}}, json,
                 "plan");
  // The same click plan serves with or without --unload; --unload only adds the check above.
  Print(s, grid.PlanClick(row), json, "plan");
}

void Conflicts(Session& s, const std::vector<std::string>& args) {
  // The conflicts are printed before the throw, so the list is complete when the command then
  // fails with exit status 1.
  auto conflicts = LoadedConflicts(s.selector->Unigrid().PlanState());
  Print(s, conflicts, !args.empty(), "conflicts");
  if (!conflicts.empty())
    throw KexError(std::to_string(conflicts.size()) + " conflict" +
                   (conflicts.size() == 1 ? "" : "s") + " among the loaded folders");
}

}  // namespace

void AddPlanCommands(std::vector<Command>& commands) {
  commands.push_back(
      {"plan",
       "NAME [--unload] [--json] | switch PFOLDER [--slot N]... [--json] | "
       "script|package|gup|skin NAME [--json]",
       "What loading or unloading the folder NAME would do, as a click on it, worked out\n"
       "without changing anything: one finding a line, its kind, then fields separated by\n"
       "TAB. unload FOLDER WHY: a folder its kind rule unloads first; add PLACE NAME and\n"
       "overwrite PLACE NAME OWNER (a loaded folder or \"the game\"): the files it copies\n"
       "(PLACE top, Savedata or Music); patch-overlap LDR RANGES FOLDER LDR: bytes of\n"
       "eaw.exe its patch writes that a loaded folder's patch (or own eaw.exe) wrote. For\n"
       "an unload: delete PLACE NAME, keep PLACE NAME WHY (changed since the load: kept\n"
       "aside in the library, not deleted), restore LDR RANGES (copied back from the\n"
       "reference), put-back PLACE NAME FROM (a folder that stays, or the game's original).\n"
       "refused WHY: the change would be refused (a damaged .LDR, a vanished folder).\n"
       "--unload: the plan of unloading NAME (refused when it is not loaded). switch\n"
       "PFOLDER: the game files a switch of that plane folder (into the slots given) would\n"
       "write, add or overwrite lines. skin NAME: what loading (or unloading) the skin\n"
       "would do.\n"
       "script NAME, package NAME, gup CODE: what that run would do: a line \"step load\n"
       "FOLDER\" (skin, switch, absent) before each step's findings. --json: {\"plan\":\n"
       "[{\"kind\", \"fields\"}...]}. Exit status 0 whatever the plan says.",
       [](Session& s, const std::vector<std::string>& args) { Plan(s, args); }});
  commands.push_back(
      {"conflicts", "[--json]",
       "Every pair of loaded folders that carry a file of the same name or patch the same\n"
       "bytes of eaw.exe, changing nothing: file PLACE NAME WINNER OTHER (WINNER's copy is\n"
       "in the game) and patch-overlap FOLDER LDR OTHER LDR RANGES (FOLDER, loaded later,\n"
       "wins), fields separated by TAB. --json: {\"conflicts\": [{\"kind\", \"fields\"}...]}.\n"
       "Exit status 0 when there is none, 1 when there are some.",
       Conflicts});
}

}  // namespace kex::cli
