// Commands of online play: the Magic Number and the cheatcheck, its log, the MISN file maker,
// leaving the selector, launching the game and the convoy sizes.
#include <ostream>

#include "base/errors.h"
#include "base/fsio.h"
#include "cli/commands.h"
#include "settings/text_editor.h"

namespace kex::cli {
namespace {

void Magic(Session& s, const std::vector<std::string>& args) {
  const std::string usage = "magic make | apply NUMBER";
  if (args.empty()) throw UsageError("usage: kexctl " + usage);
  if (args[0] == "make") {
    ExpectArgs(args, 1, 1, "magic make");
    *s.out << s.selector->Command22_Click() << '\n';
  } else if (args[0] == "apply") {
    ExpectArgs(args, 2, 2, "magic apply NUMBER");
    // As if the number had been pasted from the clipboard and "Auto Set-up" clicked.
    s.selector->viewer().SetClipboardText(args[1]);
    s.selector->Command23_Click();
  } else {
    throw UsageError("usage: kexctl " + usage);
  }
}

void Cheatcheck(Session& s, const std::vector<std::string>& args) {
  const std::string usage = "cheatcheck on|off";
  ExpectArgs(args, 1, 1, usage);
  if (args[0] != "on" && args[0] != "off") throw UsageError("usage: kexctl " + usage);
  s.selector->Check4_Click(args[0] == "on");
}

void Exit(Session& s, const std::vector<std::string>& args) {
  ExpectArgs(args, 0, 1, "exit [--quickly]");
  if (!args.empty() && args[0] != "--quickly") throw UsageError("usage: kexctl exit [--quickly]");
  s.selector->online().Check7_Click(!args.empty());
  if (s.selector->Command3_Click() == WindowAction::kEnd) s.ended = true;
}

void Log(Session& s, const std::vector<std::string>& args) {
  const std::string usage = "log show | add | save FILE";
  if (args.empty()) throw UsageError("usage: kexctl " + usage);
  OnlinePanel& online = s.selector->online();
  if (args[0] == "show") {
    ExpectArgs(args, 1, 1, "log show");
    online.Command10_Click();
    // The view has no line end after its last line; printed, each line has one.
    if (!online.Text11().empty()) *s.out << online.Text11() << "\r\n";
  } else if (args[0] == "add") {
    ExpectArgs(args, 1, 1, "log add");
    s.selector->MNLogADD_Click();
  } else if (args[0] == "save") {
    ExpectArgs(args, 2, 2, "log save FILE");
    if (!IsFile(args[1]))
      throw Refused("There is no file \"" + args[1] + "\" to save as MN.log; nothing was written");
    // FILE's text in the log view, as if pasted there, then Save.
    online.SetText11(TextForEditor(ReadFile(args[1])));
    online.MNLogSave_Click();
  } else {
    throw UsageError("usage: kexctl " + usage);
  }
}

void Misn(Session& s, const std::vector<std::string>& args) {
  const std::string usage =
      "misn [pick ROLE INDEX | host | guest [CODE] | ais CODE | delete-defaults]";
  MisnMaker& misn = s.selector->misn();
  if (args.empty()) {
    *s.out << misn.Text4() << '\n';
    for (std::size_t role = 0; role < kMisnRoles.size(); ++role)
      *s.out << kMisnRoles[role] << '\t' << misn.Label28()[role] << '\n';
    return;
  }
  const std::string& sub = args[0];
  if (sub == "pick") {
    ExpectArgs(args, 3, 3, "misn pick ROLE INDEX");
    misn.Option3_Click(ParseNumber(args[1], 0, 3, "misn pick ROLE(0..3) INDEX"));
    s.selector->List6_Click(ParseNumber(args[2], 0, 99999, "misn pick ROLE INDEX"));
    *s.out << misn.Text4() << '\n';
  } else if (sub == "host") {
    ExpectArgs(args, 1, 1, "misn host");
    misn.Command17_Click();
  } else if (sub == "guest") {
    ExpectArgs(args, 1, 2, "misn guest [CODE]");
    if (args.size() == 2) {
      CheckMisnCodeDigits(args[1]);
      misn.SetText4(args[1]);
    }
    misn.Command18_Click();
  } else if (sub == "ais") {
    ExpectArgs(args, 2, 2, "misn ais CODE");
    CheckMisnCodeDigits(args[1]);
    misn.SetText7(args[1]);
    s.selector->Command20_Click();
  } else if (sub == "delete-defaults") {
    ExpectArgs(args, 1, 1, "misn delete-defaults");
    int deleted = misn.delmsn_Click();
    *s.err << "Deleted " << deleted << " Default*.msn file" << (deleted == 1 ? "" : "s")
           << " of Savedata.\n";
  } else {
    throw UsageError("usage: kexctl " + usage);
  }
}

void Launch(Session& s, const std::vector<std::string>& args) {
  const std::string usage = "launch fly|nebmsn|neb [--exit]";
  ExpectArgs(args, 1, 2, usage);
  LaunchTarget target;
  if (args[0] == "fly")
    target = LaunchTarget::kFly;
  else if (args[0] == "nebmsn")
    target = LaunchTarget::kNebMsn;
  else if (args[0] == "neb")
    target = LaunchTarget::kNeb;
  else
    throw UsageError("usage: kexctl " + usage);
  if (args.size() == 2 && args[1] != "--exit") throw UsageError("usage: kexctl " + usage);
  s.selector->online().Check14_Click(args.size() == 2);
  WindowAction action = s.selector->Launch(target);
  *s.err << "Started " << ProgramOf(target) << ".\n";
  if (action == WindowAction::kEnd) s.ended = true;
}

constexpr const char* kConvoyNames[] = {"ships", "wagons", "trucks"};

void Convoy(Session& s, const std::vector<std::string>& args) {
  const std::string usage = "convoy read | set ships|wagons|trucks N | default";
  if (args.empty()) throw UsageError("usage: kexctl " + usage);
  ConvoySizes& convoys = s.selector->online().convoys();
  if (args[0] == "read") {
    ExpectArgs(args, 1, 1, "convoy read");
    convoys.Label56_Click();
    for (int i = 0; i < 3; ++i)
      *s.out << kConvoyNames[i] << ' ' << convoys.ConvoyBoxes()[static_cast<std::size_t>(i)]
             << '\n';
  } else if (args[0] == "set") {
    const std::string u = "convoy set ships|wagons|trucks N";
    ExpectArgs(args, 3, 3, u);
    int index = -1;
    for (int i = 0; i < 3; ++i)
      if (args[1] == kConvoyNames[i]) index = i;
    if (index < 0) throw UsageError("usage: kexctl " + u);
    // The value goes in as typed: the panel refuses what is no byte.
    convoys.SetConvoyBox(index, args[2]);
    convoys.WriteConvoy(index);
  } else if (args[0] == "default") {
    ExpectArgs(args, 1, 1, "convoy default");
    convoys.Label57_Click();
  } else {
    throw UsageError("usage: kexctl " + usage);
  }
}

}  // namespace

void AddOnlineCommands(std::vector<Command>& commands) {
  commands.push_back(
      {"magic", "make | apply NUMBER",
       "make: Load and Copy to clipboard: prints the Magic Number alone on standard\n"
       "output (MISN code, GUP code, the key-control selection of the cheatcheck, season).\n"
       "apply NUMBER: Auto Set-up with NUMBER as the pasted text: the season, Reset All and\n"
       "the GUP combination, the AIs, the key-control selection with the cheatcheck on.\n"
       "Refused with nothing changed: a number of the wrong shape, one asking for a\n"
       "selection the KC file lacks or for aircraft the name list lacks, and one whose GUP\n"
       "combination needs a file, folder or skin the library lacks (each is named).",
       Magic});
  commands.push_back(
      {"cheatcheck", "on|off",
       "Activate the cheatcheck (Check4): on writes the selection of kc select into\n"
       "V1V1.FLT and flt.cdf, off writes 0 there.",
       Cheatcheck});
  commands.push_back(
      {"exit", "[--quickly]",
       "Exit: with the cheatcheck on, its question is shown and answered OK; the\n"
       "cheat-check bytes go back to 0 and the master eaw.ini over the game's. The session\n"
       "ends (later lines of standard input are not run). --quickly: Exit quickly, nothing\n"
       "undone.",
       Exit});
  commands.push_back({"log", "show | add | save FILE",
                      "show: prints MN.log of the KEX directory (made empty when missing).\n"
                      "add: Add current: appends the code box and the four AI names.\n"
                      "save FILE: FILE's text replaces MN.log, as editing the log and saving\n"
                      "it does (lines end in CR LF; MN.log is not written when it holds that\n"
                      "text already).",
                      Log});
  commands.push_back(
      {"misn", "[pick ROLE INDEX | host | guest [CODE] | ais CODE | delete-defaults]",
       "Without arguments: the MISN code (Text4) on one line, then each role and its\n"
       "aircraft, separated by a tab. pick ROLE INDEX: ROLE 0 Allied Fighter, 1 Allied\n"
       "Bomber, 2 Axis Fighter, 3 Axis Bomber gets entry INDEX of the name list; prints the\n"
       "new code. Choices last for the session only (use a session from standard input).\n"
       "host: Make MISN files (Host): the choices into bytes 0..59 of misn40/43/44/45.dat.\n"
       "guest [CODE]: Make MISN files (Guest) from CODE (eight digits) or the current code.\n"
       "ais CODE: Do the AIs with CODE. A code asking for aircraft the name list lacks is\n"
       "refused with nothing written. delete-defaults: Del MSN (Savedata\\Default*.msn).",
       Misn});
  commands.push_back(
      {"launch", "fly|nebmsn|neb [--exit]",
       "Starts eaw.exe, VUDURIRU.exe or NEB.exe of the game directory without waiting\n"
       "(off Windows through $KEXSEL_LAUNCHER, default wine). --exit: Exit KEX, the session\n"
       "ends and nothing is undone. A missing program or launcher is refused.",
       Launch});
  commands.push_back(
      {"convoy", "read | set ships|wagons|trucks N | default",
       "The convoy sizes, bytes of eaw.exe. read: prints \"ships N\", \"wagons N\" and\n"
       "\"trucks N\", one per line. set: writes one (N a whole number 0..255, anything else\n"
       "is refused). default: writes 4, 6 and 8.",
       Convoy});
}

}  // namespace kex::cli
