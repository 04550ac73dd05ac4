// kexctl: the selector on the command line, over the same core and the same files as the
// windowed program.
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "base/errors.h"
#include "base/instance_lock.h"
#include "base/platform.h"
#include "cli/commands.h"
#include "demo/demo.h"
#include "session/locator.h"
#include "session/selector.h"
#include "session/startup.h"

namespace kex::cli {
namespace {

// Messages go to standard error; captions only when asked for, so scripts stay quiet.
class ConsoleViewer : public Viewer {
 public:
  void SetCaption(const std::string& caption) override {
    if (verbose_) std::cerr << caption << '\n';
  }
  void Progress(std::size_t, std::size_t) override {}
  void Message(MessageKind kind, const std::string& title, const std::string& text) override {
    std::cerr << (kind == MessageKind::kError     ? "error: "
                  : kind == MessageKind::kWarning ? "warning: "
                                                  : "")
              << (title.empty() || title == kMainCaption ? "" : title + ": ") << text << '\n';
  }
  void ShowPanel(const std::string&, bool) override {}
  // Nobody is there to answer: the question is shown and taken as OK, since a command that asks
  // (exit) was given on purpose.
  bool Confirm(const std::string& title, const std::string& text) override {
    std::cerr << (title.empty() ? "" : title + "\n") << text << "\n-> OK\n";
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

 private:
  bool verbose_ = std::getenv("KEXCTL_VERBOSE") != nullptr;
  std::string clipboard_;
};

void PrintHelp(std::ostream& out) {
  out << "Usage: kexctl [--eaw DIR] [--kex DIR] COMMAND [ARG...]\n"
         "       kexctl [--eaw DIR] [--kex DIR] -      one command per line from standard input\n"
         "       kexctl make-demo DIR                  writes DIR/EAW and DIR/KEX, ready to use\n"
         "       kexctl --version                      the version of this program\n"
         "\n"
         "--eaw defaults to the current directory (the game's directory); --kex to the KEX\n"
         "directory of the last run (LastKEXDir). Every session starts as the windowed program\n"
         "does, then runs its commands. Exit status: 0 done, 1 failed or refused, 2 wrong usage,\n"
         "3 another copy of the selector is running (or is changing this game "
         "directory).\n\nCommands:\n";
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
  static const char* const kReading[] = {"status", "names",   "skins", "slots",
                                         "links",  "recover", "reset", "verify"};
  for (const char* name : kReading)
    if (words[0] == name) return true;
  std::string sub = words.size() > 1 ? words[1] : "";
  return (words[0] == "planes" && sub == "show") || (words[0] == "ini" && sub == "show") ||
         (words[0] == "kc" && words.size() == 1) || (words[0] == "log" && sub == "show") ||
         (words[0] == "misn" && words.size() == 1) ||
         ((words[0] == "script" || words[0] == "package") && (sub == "list" || sub == "show")) ||
         (words[0] == "music" && words.size() == 1) || (words[0] == "convoy" && sub == "read") ||
         (words[0] == "magic" && sub == "make") ||
         (words[0] == "linked-skins" &&
          (words.size() == 2 || (words.size() == 3 && words[2] == "show")));
}

// Runs one command line; returns its exit status.
int RunOne(Session& session, const std::vector<std::string>& words) {
  const Command* command = Find(words[0]);
  if (!command) {
    std::cerr << "kexctl: unknown command \"" << words[0] << "\" (kexctl --help lists them)\n";
    return 2;
  }
  std::vector<std::string> args(words.begin() + 1, words.end());
  if (PrintedCommandHelp(*command, args)) return 0;
  if (!session.selector->Pending().what.empty() && !OnlyReads(words)) {
    std::cerr << "kexctl: " << session.selector->PendingText()
              << " Run \"kexctl recover\" first; nothing was changed.\n";
    return 1;
  }
  try {
    command->run(session, args);
    return 0;
  } catch (const UsageError& e) {
    std::cerr << "kexctl: " << e.what() << '\n';
    return 2;
  } catch (const std::exception& e) {
    std::cerr << "kexctl: " << e.what() << '\n';
    return 1;
  }
}

int RunStdin(Session& session) {
  std::string line;
  while (std::getline(std::cin, line)) {
    std::vector<std::string> words;
    try {
      words = SplitWords(line);
    } catch (const UsageError& e) {
      std::cerr << "kexctl: " << e.what() << '\n';
      return 2;
    }
    if (words.empty() || words[0][0] == '#') continue;
    if (int status = RunOne(session, words)) return status;
    if (session.ended) return 0;
  }
  return 0;
}

// What the command line asks for: the directories, and the command with its arguments.
struct Options {
  std::string eaw, kex;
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
    } else if (args[i] == "--version") {
      std::cout << "kexctl " << KEX_VERSION << '\n';
      return 0;
    } else if (args[i].rfind("--", 0) == 0) {
      std::cerr << "kexctl: unknown or incomplete option " << args[i] << "\n";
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

// Takes the one lock per user into `lock`. Returns 0, or the exit status when another copy
// holds it or it cannot be taken.
int TakeInstanceLock(std::unique_ptr<InstanceLock>& lock) {
  try {
    lock = InstanceLock::TryAcquire();
  } catch (const std::exception& e) {
    std::cerr << "kexctl: " << e.what() << '\n';
    return 1;
  }
  if (lock) return 0;
  std::cerr << kDuplicateTitle << "\n" << kDuplicateText << '\n';
  return 3;
}

// Starts the session as the windowed program does: the locator's choice of directories, then
// StartSession. Returns 0, or the exit status of the failure.
int StartOn(Session& session, const Options& options) {
  try {
    Locator locator;
    fs::path eaw_dir = options.eaw.empty() ? fs::current_path() : fs::absolute(options.eaw);
    locator.Form_Load(eaw_dir);
    if (!options.kex.empty()) {
      locator.Option1_Click(0);
      locator.Dir1_Change(fs::absolute(options.kex));
    }
    if (locator.Label1().empty())
      throw Refused("No KEX directory: give --kex DIR (the game directory has no LastKEXDir yet)");
    session.selector = StartSession(locator.Label3(), locator.Label1(), *session.viewer);
  } catch (const GameInUse& e) {
    std::cerr << "kexctl: " << e.what() << '\n';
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
  if (words[0] != "-" && !Find(words[0])) {
    std::cerr << "kexctl: unknown command \"" << words[0] << "\" (kexctl --help lists them)\n";
    return 2;
  }
  // Help needs no game directory and no session.
  if (words[0] != "-" &&
      PrintedCommandHelp(*Find(words[0]), std::vector<std::string>(words.begin() + 1, words.end())))
    return 0;
  ConsoleViewer viewer;
  std::unique_ptr<InstanceLock> lock;
  if (int status = TakeInstanceLock(lock)) return status;
  Session session;
  session.viewer = &viewer;
  session.out = &std::cout;
  session.err = &std::cerr;
  if (int status = StartOn(session, options)) return status;
  if (words[0] == "-") return RunStdin(session);
  return RunOne(session, words);
}

}  // namespace
}  // namespace kex::cli

int main(int argc, char** argv) {
  // Output for scripts (names, ini show) keeps its bytes on Windows too: no CR added before LF.
  kex::platform::UseBinaryStdio();
  return kex::cli::Main(argc, argv);
}
