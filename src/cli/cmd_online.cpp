// Commands of online play: the Magic Number and the cheatcheck, its log, the MISN file maker,
// leaving the selector, launching the game and the convoy sizes.
#include <algorithm>
#include <ostream>

#include "base/errors.h"
#include "base/fsio.h"
#include "base/names.h"
#include "cli/commands.h"
#include "settings/text_editor.h"

namespace kex::cli {
namespace {

// The value of `option` in `args` ("" when it is not given).
std::string OptionValue(const std::vector<std::string>& args, const std::string& option) {
  // The bound i + 1 < size keeps a value after the option, so an option given as the last word
  // counts as absent; the first occurrence wins.
  for (std::size_t i = 0; i + 1 < args.size(); ++i)
    if (args[i] == option) return args[i + 1];
  // An empty return means absent, so an option given with an empty value is treated as not given.
  return "";
}

// The cheatcheck on with the selection given, or the one chosen earlier in this session.
void CheatcheckOn(Session& s, const std::string& row) {
  // An explicit row comes first, then the selection chosen earlier in the session; with neither,
  // the refusal comes before Check4_Click, so the cheatcheck stays as it was.
  if (!row.empty())
    SelectKeyControls(s, row);
  else if (s.kc_selection)
    *s.err << "Key-control selection " << *s.kc_selection << ", chosen earlier in this session.\n";
  else
    throw Refused(
        "The cheatcheck needs a key-control selection: give --selection ROW (kexctl kc lists "
        "the rows)");
  s.selector->Check4_Click(true);
}

void Magic(Session& s, const std::vector<std::string>& args) {
  // Any first word other than "apply" is handled as make.
  if (args[0] == "apply") {
    // As if the number had been pasted and "Auto Set-up" clicked.
    s.selector->viewer().SetClipboardText(args[1]);
    // Command23_Click takes the number from the clipboard text set on the line above, so the two
    // steps must stay in this order.
    s.selector->Command23_Click();
    return;
  }
  // An empty value means no --gup, and both checks below are skipped.
  std::string gup = OptionValue(args, "--gup");
  if (!gup.empty()) {
    // Non-digits are a usage error and a wrong length among digits is a refusal: "12a4" gives the
    // usage error, "123" the refusal.
    if (gup.find_first_not_of("0123456789") != std::string::npos)
      throw UsageError("\"" + gup + "\" is no GUP code (four digits)");
    if (gup.size() != 4) throw Refused("A GUP code has four digits, not " + gup);
  }
  std::string season = OptionValue(args, "--season");
  std::string selection = OptionValue(args, "--selection");
  // A new selection turns the cheatcheck on first; otherwise the cheatcheck state decides the
  // message, and with the cheatcheck on but no selection from this session nothing is said.
  if (!selection.empty())
    CheatcheckOn(s, selection);
  else if (s.kc_selection && s.selector->settings().check4())
    *s.err << "Key-control selection " << *s.kc_selection << ", chosen earlier in this session.\n";
  else if (!s.selector->settings().check4())
    *s.err << "No key-control selection: the number carries 00 (--selection ROW gives one).\n";
  // The season is parsed only when --season is given; otherwise the value already in the settings
  // is left as it is.
  if (!season.empty())
    s.selector->settings().Option7_Click(
        ParseSeason(season, "magic make --season ignore|summer|winter|desert"));
  // Season and GUP code are both set before Command22_Click, which builds the number from the
  // current state.
  if (!gup.empty()) s.selector->online().SetText8(gup);
  *s.out << s.selector->Command22_Click() << '\n';
}

void Cheatcheck(Session& s, const std::vector<std::string>& args) {
  // Any first word other than "on" turns the cheatcheck off.
  if (args[0] == "on")
    CheatcheckOn(s, OptionValue(args, "--selection"));
  else
    s.selector->Check4_Click(false);
}

void Exit(Session& s, const std::vector<std::string>& args) {
  // Any argument counts as --quickly; its check box is set before Command3_Click, which acts on
  // it.
  s.selector->online().Check7_Click(!args.empty());
  // The session ends only when the window reports kEnd; otherwise later commands still run.
  if (s.selector->Command3_Click() == WindowAction::kEnd) s.ended = true;
}

void Log(Session& s, const std::vector<std::string>& args) {
  // One usage text serves both usage errors below.
  const std::string usage = "log show | add | save FILE";
  if (args.empty()) throw UsageError("usage: kexctl " + usage);
  OnlinePanel& online = s.selector->online();
  if (args[0] == "show") {
    ExpectArgs(args, 1, 1, "log show");
    // Command10_Click runs before Text11 is read, so the printed text is what that click put in
    // the view.
    online.Command10_Click();
    // The view has no line end after its last line; printed, each line has one.
    if (!online.Text11().empty()) *s.out << online.Text11() << "\r\n";
  } else if (args[0] == "add") {
    ExpectArgs(args, 1, 1, "log add");
    // MNLogADD_Click appends to MN.log, which the help text says takes the MISN code and the AI
    // aircraft names.
    s.selector->MNLogADD_Click();
  } else if (args[0] == "save") {
    ExpectArgs(args, 2, 2, "log save FILE");
    // The file is checked before the view is touched, so a missing FILE leaves both the view and
    // MN.log as they were.
    if (!IsFile(args[1]))
      throw Refused("There is no file \"" + args[1] + "\" to save as MN.log; nothing was written");
    // FILE's text in the log view, as if pasted there, then Save.
    online.SetText11(TextForEditor(ReadTextFile(args[1])));
    // The save is sent only after the view holds FILE's converted text.
    online.MNLogSave_Click();
  } else {
    throw UsageError("usage: kexctl " + usage);
  }
}

// A role as --pick names it: its number (0..3) or its words ("axis-bomber").
int RoleOf(const std::string& word) {
  // Each role name has its spaces turned into hyphens and is compared case-insensitively, so "Axis
  // Bomber" becomes "Axis-Bomber" and matches "axis-bomber".
  for (std::size_t i = 0; i < kMisnRoles.size(); ++i) {
    std::string name = kMisnRoles[i];
    std::replace(name.begin(), name.end(), ' ', '-');
    if (EqualsCi(word, name)) return static_cast<int>(i);
  }
  // A word that matches no role name must be a number from 0 to 3.
  return ParseNumber(word, 0, 3, "role");
}

// The placeholder caption stands for no aircraft picked and is shown as empty text.
std::string Aircraft(const std::string& label) { return label == kPlaneNameCaption ? "" : label; }

// The MISN code and each role's aircraft.
void ShowMisn(Session& s, bool json) {
  MisnMaker& misn = s.selector->misn();
  // The plain form prints the code, then one TAB-separated line per role, in the order of
  // kMisnRoles.
  if (!json) {
    *s.out << misn.Text4() << '\n';
    for (std::size_t role = 0; role < kMisnRoles.size(); ++role)
      *s.out << kMisnRoles[role] << '\t' << Aircraft(misn.Label28()[role]) << '\n';
    return;
  }
  *s.out << "{\"code\": " << Json(misn.Text4()) << ", \"roles\": [";
  // In JSON a role without an aircraft gets null, and a picked one gets its label.
  for (std::size_t role = 0; role < kMisnRoles.size(); ++role)
    *s.out << (role ? ", " : "") << "{\"role\": " << Json(kMisnRoles[role]) << ", \"aircraft\": "
           << (Aircraft(misn.Label28()[role]).empty() ? "null" : Json(misn.Label28()[role])) << "}";
  *s.out << "]}\n";
}

void MisnHost(Session& s, const std::vector<std::string>& args) {
  MisnMaker& misn = s.selector->misn();
  // Every pick is read before the first is made, so a bad one changes nothing.
  std::vector<std::pair<int, int>> picks;
  // Values are read at every second word after "host"; a trailing word without a value is ignored.
  for (std::size_t i = 1; i + 1 < args.size(); i += 2) {
    const std::string& pick = args[i + 1];
    // The split is at the first '=': "axis-bomber=12" gives role "axis-bomber" and index "12", and
    // a pick without '=' is a usage error.
    auto equals = pick.find('=');
    if (equals == std::string::npos)
      throw UsageError("\"" + pick + "\" is no ROLE=INDEX (for example axis-bomber=12)");
    picks.emplace_back(RoleOf(pick.substr(0, equals)),
                       ParseNumber(pick.substr(equals + 1), 0, 99, "aircraft index"));
  }
  // Every index is checked against the name list before any click, so one bad pick leaves every
  // role as it was.
  for (const auto& [role, index] : picks) CheckAircraft(index, s.selector->List6());
  for (const auto& [role, index] : picks) {
    // The role is chosen before the aircraft is clicked, so the List6 click goes to that role.
    misn.Option3_Click(role);
    s.selector->List6_Click(index);
  }
  // The session flag records that picks were made, so later host, guest and magic runs can say the
  // aircraft came from earlier.
  if (!picks.empty())
    s.picked_aircraft = true;
  else if (s.picked_aircraft)
    *s.err << "The aircraft picked earlier in this session.\n";
  else
    *s.err << "No aircraft picked (--pick ROLE=INDEX picks).\n";
  // The files are written with whatever picks the MISN maker holds, both the new ones and any from
  // earlier.
  misn.Command17_Click();
  *s.err << "Wrote the MISN files of code " << misn.Text4() << ".\n";
}

void Misn(Session& s, const std::vector<std::string>& args) {
  MisnMaker& misn = s.selector->misn();
  // No arguments, or "--json" as the first word, shows the code and roles; since args is then not
  // empty, "--json" selects JSON.
  if (args.empty() || args[0] == "--json") return ShowMisn(s, !args.empty());
  const std::string& sub = args[0];
  if (sub == "pick") {
    // The role is set before the aircraft click, as in host; the pick lasts for the session
    // through the flag below.
    misn.Option3_Click(ParseNumber(args[1], 0, 3, "role"));
    s.selector->List6_Click(ParseNumber(args[2], 0, 99, "aircraft index"));
    s.picked_aircraft = true;
    *s.out << misn.Text4() << '\n';
  } else if (sub == "host") {
    MisnHost(s, args);
  } else if (sub == "guest") {
    // Two words mean a CODE was given; its digits are checked before it replaces the code.
    if (args.size() == 2) {
      CheckMisnCodeDigits(args[1]);
      misn.SetText4(args[1]);
    } else if (s.picked_aircraft) {
      *s.err << "Code " << misn.Text4() << ", picked earlier in this session.\n";
    } else {
      *s.err << "No code given: code " << misn.Text4() << ".\n";
    }
    // Command18_Click runs in all three cases, on whatever code Text4 holds.
    misn.Command18_Click();
  } else if (sub == "ais") {
    // ais puts its code into Text7, not Text4, and Command20_Click acts on that.
    CheckMisnCodeDigits(args[1]);
    misn.SetText7(args[1]);
    s.selector->Command20_Click();
  } else {
    // Any other subcommand word deletes the defaults; the count picks the plural, so 1 gives
    // "file" and 0 or 2 give "files".
    int deleted = misn.delmsn_Click();
    *s.err << "Deleted " << deleted << " Default*.msn file" << (deleted == 1 ? "" : "s")
           << " of Savedata.\n";
  }
}

void Launch(Session& s, const std::vector<std::string>& args) {
  // "fly" and "nebmsn" are matched, and any other word starts NEB.
  LaunchTarget target = args[0] == "fly"      ? LaunchTarget::kFly
                        : args[0] == "nebmsn" ? LaunchTarget::kNebMsn
                                              : LaunchTarget::kNeb;
  // A second word of any kind counts as --exit, and its check box is set before Launch reads it.
  s.selector->online().Check14_Click(args.size() == 2);
  WindowAction action = s.selector->Launch(target);
  *s.err << "Started " << ProgramOf(target) << ".\n";
  if (action == WindowAction::kEnd) s.ended = true;
}

// The order matches the indices of ConvoyBoxes and SetConvoyBox: 0 ships, 1 wagons, 2 trucks.
constexpr const char* kConvoyNames[] = {"ships", "wagons", "trucks"};

void Convoy(Session& s, const std::vector<std::string>& args) {
  ConvoySizes& convoys = s.selector->online().convoys();
  if (args[0] == "read") {
    // Label56_Click fills the boxes before they are printed.
    convoys.Label56_Click();
    for (int i = 0; i < 3; ++i)
      *s.out << kConvoyNames[i] << ' ' << convoys.ConvoyBoxes()[static_cast<std::size_t>(i)]
             << '\n';
  } else if (args[0] == "set") {
    // The index stops at 2 without comparing it, so any word other than ships or wagons selects
    // trucks.
    int index = 0;
    while (index < 2 && args[1] != kConvoyNames[index]) ++index;
    // The value goes in as typed: the panel refuses what is no byte.
    convoys.SetConvoyBox(index, args[2]);
    // The box is filled first, then only that one size is written to eaw.exe.
    convoys.WriteConvoy(index);
  } else {
    // Any first word other than read or set runs Label57_Click.
    convoys.Label57_Click();
  }
}

// The Magic Number and the cheatcheck.
void AddMagicCommands(std::vector<Command>& commands) {
  commands.push_back(
      {"magic",
       "make [--season ignore|summer|winter|desert] [--gup CODE] [--selection ROW] | apply "
       "NUMBER",
       "The Magic Number that sets up an online game the same on every player's machine.\n"
       "make: prints it alone on standard output: the MISN code, the GUP code, the\n"
       "key-control selection of the cheatcheck and the season; records it in\n"
       "FoldersLoaded.txt. The GUP code and season come from the record unless --gup or\n"
       "--season gives them; --selection ROW first turns the cheatcheck on with that\n"
       "selection (as cheatcheck on --selection ROW). Says which values it took from\n"
       "earlier in the session and when the number carries no selection, and names the\n"
       "folders, skins and plane folders loaded that the number does not carry (it\n"
       "carries the GUP combination, not what was loaded by hand).\n"
       "apply NUMBER: sets the game up from NUMBER: the season, the plain state and the\n"
       "GUP combination, the AI aircraft (MISN files), the key-control selection with the\n"
       "cheatcheck on. Refused with nothing changed: a number of the wrong shape, one\n"
       "asking for a selection the KC file lacks or for aircraft the name list lacks, and\n"
       "one whose GUP combination needs a file, folder or skin the library lacks.",
       Magic});
  commands.push_back(
      {"cheatcheck", "on [--selection ROW] | off",
       "The cheatcheck of online games. on: writes the key-control selection (ROW of kc,\n"
       "or the one kc select chose earlier in this session; refused without one) into\n"
       "the game's V1V1.FLT and flt.cdf and rebuilds eaw.ini. off: writes 0 there.",
       Cheatcheck});
}

// Leaving the selector, the log, the MISN files, starting the game and the convoy sizes.
void AddMisnCommands(std::vector<Command>& commands) {
  commands.push_back(
      {"exit", "[--quickly]",
       "What closing the window does: with the cheatcheck on, turns it off (the\n"
       "cheat-check bytes go back to 0) and puts the master eaw.ini over the game's. The\n"
       "session ends (later lines of standard input are not run). --quickly: nothing is\n"
       "undone.",
       Exit});
  commands.push_back({"log", "show | add | save FILE",
                      "MN.log of the KEX directory, the log of Magic Numbers. show: prints it\n"
                      "(an empty one is made when it is missing). add: appends the MISN code\n"
                      "and the four AI aircraft names. save FILE: FILE's text replaces MN.log\n"
                      "(lines end in CR LF; MN.log is not written when it holds that text).",
                      Log});
  commands.push_back(
      {"misn",
       "[--json] | pick ROLE INDEX | host [--pick ROLE=INDEX]... | guest [CODE] | ais "
       "CODE | delete-defaults",
       "The MISN files (misn40/43/44/45.dat of the game directory) that set the aircraft\n"
       "the computer flies online. Without arguments: the MISN code on one line, then each\n"
       "role and its aircraft (empty when none was picked), separated by TAB (--json:\n"
       "{\"code\", \"roles\": [{\"role\", \"aircraft\" or null}...]}); changes nothing.\n"
       "pick ROLE INDEX: ROLE 0 Allied Fighter, 1 Allied Bomber, 2 Axis Fighter, 3 Axis\n"
       "Bomber gets entry INDEX of names; prints the new code; lasts for the session.\n"
       "host: writes the picks (--pick ROLE=INDEX, ROLE a number or a name such as\n"
       "axis-bomber, and those of pick earlier in the session) into bytes 0..59 of each\n"
       "file; says the code. guest [CODE]: the same from CODE (eight digits) or the code of\n"
       "the session's picks. ais CODE: guest with CODE, and the AI names shown. A code\n"
       "asking for aircraft the name list lacks is refused with nothing written.\n"
       "delete-defaults: deletes Savedata/Default*.msn.",
       Misn});
  commands.push_back(
      {"launch", "fly|nebmsn|neb [--exit]",
       "Starts eaw.exe, VUDURIRU.exe or NEB.exe of the game directory without waiting\n"
       "(off Windows through $KEXSEL_LAUNCHER, default wine). --exit: the session ends as\n"
       "exit --quickly does, nothing undone. A missing program or launcher is refused.",
       Launch});
  commands.push_back(
      {"convoy", "read | set ships|wagons|trucks N | default",
       "The convoy sizes, bytes of eaw.exe. read: prints \"ships N\", \"wagons N\" and\n"
       "\"trucks N\", one per line; changes nothing. set: writes one into eaw.exe (N a whole\n"
       "number 0..255). default: writes 4, 6 and 8.",
       Convoy});
}

}  // namespace

void AddOnlineCommands(std::vector<Command>& commands) {
  // Magic and cheatcheck are registered before the MISN group.
  AddMagicCommands(commands);
  AddMisnCommands(commands);
}

}  // namespace kex::cli
