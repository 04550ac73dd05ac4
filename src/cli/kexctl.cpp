// kexctl: the selector on the command line, over the same core and the same files as the
// windowed program.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "base/errors.h"
#include "base/instance_lock.h"
#include "base/names.h"
#include "base/platform.h"
#include "base/records.h"
#include "base/text_lines.h"
#include "base/version.h"
#include "cli/commands.h"
#include "demo/demo.h"
#include "online/online_panel.h"
#include "session/locator.h"
#include "session/selector.h"
#include "session/startup.h"
#include "slots/skin_grid.h"

namespace kex::cli {
namespace {

// Messages go to standard error; captions only when asked for, so scripts stay quiet. Long work
// draws a one-line progress bar there when it is a terminal.
class ConsoleViewer : public Viewer {
 public:
  explicit ConsoleViewer(bool quiet)
      : bar_(!quiet && platform::IsTerminal(stderr) &&
             !(std::getenv("TERM") && std::string(std::getenv("TERM")) == "dumb")) {}
  // A command begins: its half second before a bar shows starts now.
  void Begin() { start_ = std::chrono::steady_clock::now(); }
  void SetCaption(const std::string& caption) override {
    if (verbose_) Say(caption + '\n');
  }
  void Progress(std::size_t done, std::size_t total) override {
    if (!bar_) return;
    if (total == 0) return ClearBar();
    if (std::chrono::steady_clock::now() - start_ < std::chrono::milliseconds(500)) return;
    std::fputs(("\r" + ProgressBar(done, total, 30)).c_str(), stderr);
    std::fflush(stderr);
    drawn_ = true;
  }
  void Message(MessageKind kind, const std::string& title, const std::string& text) override {
    // The window's titles say nothing a command line needs.
    bool plain = title.empty() || title == kMainCaption || title == kNameInUseTitle;
    Say(std::string(kind == MessageKind::kError     ? "error: "
                    : kind == MessageKind::kWarning ? "warning: "
                                                    : "") +
        (plain ? "" : title + ": ") + text + '\n');
  }
  void ShowPanel(const std::string&, bool) override {}
  // Nobody is there to answer: a command that asks (exit) was given on purpose, so the answer
  // is yes, and what it means is said.
  bool Confirm(const std::string& title, const std::string& text) override {
    if (title == kExitQuestionTitle)
      Say("The cheatcheck was on: it is turned off.\n");
    else
      Say((title.empty() ? "" : title + "\n") + text + "\n-> yes\n");
    return true;
  }
  // A command line has no clipboard: a session keeps its own, and commands that would read the
  // clipboard take their text as an argument.
  std::string ClipboardText() override { return clipboard_; }
  void SetClipboardText(const std::string& text) override { clipboard_ = text; }
  void ClearClipboard() override { clipboard_.clear(); }
  void StartProcess(const ProcessRequest& request) override {
    if (int err = platform::StartProcess(request.program, request.arguments, request.working_dir))
      throw FileError("start", request.program, std::error_code(err, std::generic_category()));
  }
  void ClearBar() {
    if (!drawn_) return;
    std::fputs(("\r" + std::string(kBarWidth, ' ') + "\r").c_str(), stderr);
    std::fflush(stderr);
    drawn_ = false;
  }

 private:
  static constexpr std::size_t kBarWidth = 60;
  void Say(const std::string& text) {
    ClearBar();
    std::cerr << text;
  }
  bool verbose_ = std::getenv("KEXCTL_VERBOSE") != nullptr;
  bool bar_;
  bool drawn_ = false;
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
  std::string clipboard_;
};

void PrintHelp(std::ostream& out) {
  out << "Usage: kexctl [OPTION...] COMMAND [ARG...]\n"
         "       kexctl [OPTION...] -       one command per line from standard input\n"
         "       kexctl make-demo DIR      writes DIR/EAW and DIR/KEX, ready to use\n"
         "       kexctl --version          the version of this program\n"
         "\n"
         "Options:\n"
         "  --eaw DIR  the game's directory (default: the current directory)\n"
         "  --kex DIR  the add-on library (default: the one used last with this game)\n"
         "  --quiet    no progress bar (it is only drawn on a terminal anyway)\n"
         "  --read-only\n"
         "             only commands that list and show (status, names, skins, slots,\n"
         "             links, verify, plan, conflicts, kc, misn, music, the show, list\n"
         "             and read words of planes, ini, script, package, convoy and\n"
         "             linked-skins); the start then changes nothing in either directory\n"
         "             and takes no lock, so they run while another copy holds the game.\n"
         "             Without it a run of only those commands changes nothing either,\n"
         "             unless --kex chooses another library than the last one\n"
         "\n"
         "Every run starts as the window does, checks its words, then runs its commands; a\n"
         "session from standard input is checked whole before its first line runs (# starts\n"
         "a comment). Names of folders, skins, scripts, packages and music sets may be typed\n"
         "in any case when that names only one. Exit status: 0 done; 1 refused or failed\n"
         "(what changed is said); 2 words that cannot be read as the command; 3 another copy\n"
         "of the selector holds the game.\n\nCommands:\n";
  for (const auto& c : Commands()) {
    out << "  " << c.name << (c.usage.empty() ? "" : " " + c.usage) << '\n';
    std::string help = c.help;
    std::size_t start = 0;
    while (start < help.size()) {
      auto end = help.find('\n', start);
      if (end == std::string::npos) end = help.size();
      out << "      " << help.substr(start, end - start) << '\n';
      start = end + 1;
    }
  }
  out << "  make-demo DIR\n      Writes a demo game directory DIR/EAW and KEX directory DIR/KEX\n"
         "      (refused when DIR holds an EAW or KEX folder already).\n";
}

const Command* Find(const std::string& name) {
  for (const auto& c : Commands())
    if (c.name == name) return &c;
  return nullptr;
}

std::string UnknownCommand(const std::string& name) {
  std::vector<std::string> names;
  for (const auto& c : Commands()) names.push_back(c.name);
  names.push_back("make-demo");
  std::string text = "unknown command \"" + name + "\"";
  std::vector<std::string> closest = ClosestNames(names, name);
  if (!closest.empty()) text += "; did you mean \"" + closest[0] + "\"?";
  return text + " (kexctl --help lists them)";
}

// The command line with its options after the other words (see OptionsLast).
std::vector<std::string> InOrder(const Command& command, const std::vector<std::string>& words) {
  std::vector<std::string> line = OptionsLast(command.usage, {words.begin() + 1, words.end()});
  line.insert(line.begin(), words[0]);
  return line;
}

// `COMMAND ... --help` prints the command's help instead of running it.
bool PrintedCommandHelp(const Command& command, const std::vector<std::string>& args) {
  for (const auto& a : args)
    if (a == "--help") {
      std::cout << "kexctl " << command.name << ' ' << command.usage << "\n"
                << command.help << '\n';
      return true;
    }
  return false;
}

// True for a command line that only reads: it may run while a change cut short waits to be
// undone. "recover" and "reset" undo it themselves.
bool OnlyReads(const std::vector<std::string>& words) {
  static const char* const kReading[] = {"status",  "names", "skins",  "slots", "links",
                                         "recover", "reset", "verify", "plan",  "conflicts"};
  for (const char* name : kReading)
    if (words[0] == name) return true;
  std::string sub = words.size() > 1 ? words[1] : "";
  return (words[0] == "planes" && sub == "show") || (words[0] == "ini" && sub == "show") ||
         (words[0] == "kc" && (words.size() == 1 || sub == "--json")) ||
         (words[0] == "log" && sub == "show") ||
         (words[0] == "misn" && (words.size() == 1 || sub == "--json")) ||
         ((words[0] == "script" || words[0] == "package") && (sub == "list" || sub == "show")) ||
         (words[0] == "music" && (words.size() == 1 || sub == "--json")) ||
         (words[0] == "convoy" && sub == "read") || (words[0] == "magic" && sub == "make") ||
         (words[0] == "linked-skins" && (words.size() == 2 || words[2] == "show"));
}

// True for a command line that changes nothing at all, not even the cheat-check byte that
// "magic make --selection" sets: what --read-only runs.
bool ChangesNothing(const std::vector<std::string>& words) {
  // "log show" makes an empty MN.log when there is none, as the window's button does.
  return OnlyReads(words) && words[0] != "recover" && words[0] != "reset" && words[0] != "magic" &&
         words[0] != "log";
}

// The command and its word (a checked name and a plain word), never a name typed after.
std::string CommandWords(const std::vector<std::string>& words) {
  std::string what = words[0];
  if (words.size() > 1 && !words[1].empty() &&
      words[1].find_first_not_of("abcdefghijklmnopqrstuvwxyz-") == std::string::npos)
    what += " " + words[1];
  return what;
}

// The words of one command line checked against its command, and against --read-only when
// `reading_only`; throws UsageError.
const Command& Checked(const std::vector<std::string>& words, bool reading_only) {
  const Command* command = Find(words[0]);
  if (!command) throw UsageError(UnknownCommand(words[0]));
  std::vector<std::string> args(words.begin() + 1, words.end());
  bool help = std::find(args.begin(), args.end(), "--help") != args.end();
  if (!help) CheckUsage(command->name, command->usage, args);
  if (reading_only && !help && !ChangesNothing(InOrder(*command, words))) {
    std::string what = CommandWords(words);
    throw UsageError("\"" + what +
                     "\" can change the game or the library, and --read-only runs only "
                     "commands that list and show (kexctl --help names them)");
  }
  return *command;
}

// Runs one command line; returns its exit status.
int RunOne(Session& session, ConsoleViewer& viewer, const std::vector<std::string>& words) {
  const Command* command = nullptr;
  try {
    command = &Checked(words, session.reading_only);
  } catch (const UsageError& e) {
    std::cerr << "kexctl: " << e.what() << '\n';
    return 2;
  }
  std::vector<std::string> args(words.begin() + 1, words.end());
  if (PrintedCommandHelp(*command, args)) return 0;
  const std::vector<std::string> line = InOrder(*command, words);
  args.assign(line.begin() + 1, line.end());
  if (!session.selector->Pending().what.empty() && !OnlyReads(line)) {
    std::cerr << "kexctl: " << session.selector->PendingText()
              << " Run \"kexctl recover\" first; nothing was changed.\n";
    return 1;
  }
  viewer.Begin();
  int status = 0;
  try {
    command->run(session, args);
  } catch (const UsageError& e) {
    viewer.ClearBar();
    std::cerr << "kexctl: " << e.what() << '\n';
    status = 2;
  } catch (const std::exception& e) {
    viewer.ClearBar();
    std::cerr << "kexctl: " << e.what() << '\n';
    status = 1;
  }
  viewer.ClearBar();
  return status;
}

// The command lines of a session, with their line numbers in standard input (1 for a command
// given as arguments).
using Lines = std::vector<std::pair<int, std::vector<std::string>>>;

// A session from standard input: every line is read and checked before the session starts, so
// a line that cannot be read changes nothing. Returns the exit status when one cannot.
std::optional<int> ReadStdin(bool reading_only, Lines& lines) {
  // Read whole and split as every text file is: LF, CR LF or a lone CR, a byte-order mark.
  std::string text{std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>()};
  int number = 0;
  for (const std::string& line : SplitLines(text)) {
    ++number;
    try {
      std::vector<std::string> words = SplitWords(line);
      if (words.empty()) continue;
      Checked(words, reading_only);
      lines.emplace_back(number, std::move(words));
    } catch (const UsageError& e) {
      std::cerr << "kexctl: line " << number << ": " << e.what() << "; nothing was run\n";
      return 2;
    }
  }
  return std::nullopt;
}

// True when no line of the session can change anything: it starts without writing either.
bool AllChangeNothing(const Lines& lines) {
  for (const auto& line : lines)
    if (!ChangesNothing(InOrder(*Find(line.second[0]), line.second))) return false;
  return true;
}

// Runs the checked lines of a session from standard input; stops at the first that fails.
int RunStdin(Session& session, ConsoleViewer& viewer, const Lines& lines) {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (int status = RunOne(session, viewer, lines[i].second)) {
      if (i + 1 < lines.size())
        std::cerr << "kexctl: stopped at line " << lines[i].first << "; the "
                  << lines.size() - i - 1 << " command" << (lines.size() - i - 1 == 1 ? "" : "s")
                  << " after it " << (lines.size() - i - 1 == 1 ? "was" : "were") << " not run\n";
      return status;
    }
    if (session.ended) return 0;
  }
  return 0;
}

// What the command line asks for: the directories, and the command with its arguments.
struct Options {
  std::string eaw, kex;
  bool quiet = false;
  bool reading_only = false;
  std::vector<std::string> words;  // the command and its arguments
};

// Reads the options before the command. Returns an exit status when that is all the command
// line asks for (help) or it is wrong; nothing when a command follows.
std::optional<int> ParseOptions(const std::vector<std::string>& args, Options& options) {
  std::size_t i = 0;
  for (; i < args.size(); ++i) {
    if ((args[i] == "--eaw" || args[i] == "--kex") && i + 1 < args.size()) {
      (args[i] == "--eaw" ? options.eaw : options.kex) = args[i + 1];
      ++i;
    } else if (args[i] == "--help" || args[i] == "-h" || args[i] == "help") {
      PrintHelp(std::cout);
      return 0;
    } else if (args[i] == "--quiet" || args[i] == "-q") {
      options.quiet = true;
    } else if (args[i] == "--read-only") {
      options.reading_only = true;
    } else if (args[i] == "--version") {
      std::cout << "kexctl " << KEX_VERSION << '\n';
      return 0;
    } else if (args[i].rfind("--", 0) == 0) {
      std::cerr << "kexctl: unknown or incomplete option " << args[i]
                << " (kexctl --help lists the options)\n";
      return 2;
    } else {
      break;
    }
  }
  if (i >= args.size()) {
    PrintHelp(std::cerr);
    return 2;
  }
  options.words.assign(args.begin() + static_cast<std::ptrdiff_t>(i), args.end());
  return std::nullopt;
}

// kexctl make-demo DIR: needs no game, no lock and no session.
int MakeDemo(const std::vector<std::string>& words) {
  if (words.size() == 2 && words[1] == "--help") {
    std::cout << "kexctl make-demo DIR\nWrites a demo game directory DIR/EAW and KEX directory "
                 "DIR/KEX. Refused when DIR holds an EAW or KEX folder already.\n";
    return 0;
  }
  if (words.size() != 2) {
    std::cerr << "kexctl: usage: kexctl make-demo DIR\n";
    return 2;
  }
  try {
    demo::MakeDemo(words[1]);
  } catch (const std::exception& e) {
    std::cerr << "kexctl: " << e.what() << '\n';
    return 1;
  }
  std::cerr << "Demo written: " << words[1] << "/EAW (game) and " << words[1] << "/KEX (add-ons)\n";
  return 0;
}

// What a session that only reads is told when another copy holds the game ("" for one that
// can change): --read-only runs it all the same.
std::string ReadingHint(const Options& options, bool changes_nothing) {
  if (!changes_nothing) return "";
  std::string what = options.words[0] == "-" ? "-" : CommandWords(options.words);
  return " These commands only read: \"kexctl --read-only " + what +
         "\" runs them while another copy holds the game.";
}

// Takes the one lock per user into `lock`. Returns 0, or the exit status when another copy
// holds it (`hint` follows the message) or it cannot be taken.
int TakeInstanceLock(std::unique_ptr<InstanceLock>& lock, const std::string& hint) {
  try {
    lock = InstanceLock::TryAcquire();
  } catch (const std::exception& e) {
    std::cerr << "kexctl: " << e.what() << '\n';
    return 1;
  }
  if (lock) return 0;
  std::cerr << "kexctl: another copy of the selector is running (the window or kexctl); close "
               "it or let it finish, then try again. Nothing was changed."
            << hint << '\n';
  return 3;
}

// True when the game's LastKEXDir says that no library was chosen ("None", or nothing).
bool IsNoLibrary(const fs::path& eaw_dir) {
  auto last = FindFileCi(eaw_dir, kLastKexDirFile);
  if (!last) return false;
  std::string line = ReadFirstLine(*last);
  return line.empty() || line == "None";
}

// True when `kex_dir` is the library the game's LastKEXDir names: a start on it chooses nothing.
bool IsLastLibrary(const fs::path& eaw_dir, const fs::path& kex_dir) {
  if (IsNoLibrary(eaw_dir)) return false;
  auto last = FindFileCi(eaw_dir, kLastKexDirFile);
  return last && SameDirectory(LastLibrary(eaw_dir, ReadFirstLine(*last)), kex_dir);
}

// Starts the session as the windowed program does: the locator's choice of directories, then
// StartSession. A session whose commands all change nothing starts as --read-only does, unless
// it chooses another library than the last one (the locator's OK). Returns 0, or the exit
// status of the failure.
int StartOn(Session& session, const Options& options, bool changes_nothing) {
  try {
    Locator locator;
    fs::path eaw_dir = options.eaw.empty() ? fs::current_path() : fs::absolute(options.eaw);
    bool remembered = locator.Form_Load(eaw_dir) && options.kex.empty();
    if (!options.kex.empty()) {
      locator.Option1_Click(0);
      locator.Dir1_Change(fs::absolute(options.kex));
    }
    // Any text can stand in that file: the player is told where the directory came from.
    if (remembered && IsNoLibrary(eaw_dir))
      throw Refused("No KEX directory: give --kex DIR (the game's LastKEXDir names none)");
    if (remembered && !locator.Command1Enabled())
      throw Refused("The game's LastKEXDir names the KEX directory \"" +
                    ShownName(locator.Label1()) +
                    "\", which holds no linkscreen file; give --kex DIR");
    if (locator.Label1().empty())
      throw Refused("No KEX directory: give --kex DIR (the game directory has no LastKEXDir yet)");
    bool reading = options.reading_only ||
                   (changes_nothing && IsLastLibrary(eaw_dir, fs::path(locator.Label1())));
    session.selector = StartSession(locator.Label3(), locator.Label1(), *session.viewer,
                                    reading ? StartMode::kReadingOnly : StartMode::kChanging);
  } catch (const GameInUse& e) {
    std::cerr << "kexctl: " << e.what() << ReadingHint(options, changes_nothing) << '\n';
    return 3;
  } catch (const std::exception& e) {
    std::cerr << "kexctl: " << e.what() << '\n';
    return 1;
  }
  return 0;
}

int Main(int argc, char** argv) {
  Options options;
  if (std::optional<int> done = ParseOptions(platform::Arguments(argc, argv), options))
    return *done;
  const std::vector<std::string>& words = options.words;
  if (words[0] == "make-demo") return MakeDemo(words);
  // Words that cannot be read, and help, need no game directory and no session.
  if (words[0] != "-") {
    try {
      if (PrintedCommandHelp(Checked(words, options.reading_only),
                             {words.begin() + 1, words.end()}))
        return 0;
    } catch (const UsageError& e) {
      std::cerr << "kexctl: " << e.what() << '\n';
      return 2;
    }
  }
  Lines lines;
  if (words[0] != "-")
    lines.emplace_back(1, words);
  else if (std::optional<int> status = ReadStdin(options.reading_only, lines))
    return *status;
  const bool changes_nothing = AllChangeNothing(lines);
  ConsoleViewer viewer(options.quiet);
  // A --read-only session needs no lock, and so lists while the window is open.
  std::unique_ptr<InstanceLock> lock;
  if (!options.reading_only)
    if (int status = TakeInstanceLock(lock, ReadingHint(options, changes_nothing))) return status;
  Session session;
  session.reading_only = options.reading_only;
  session.viewer = &viewer;
  session.out = &std::cout;
  session.err = &std::cerr;
  if (int status = StartOn(session, options, changes_nothing)) return status;
  if (words[0] == "-") return RunStdin(session, viewer, lines);
  return RunOne(session, viewer, words);
}

}  // namespace
}  // namespace kex::cli

int main(int argc, char** argv) {
  // Output for scripts (names, ini show) keeps its bytes on Windows too: no CR added before LF.
  kex::platform::UseBinaryStdio();
  return kex::cli::Main(argc, argv);
}
