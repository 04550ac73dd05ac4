// Every file of the two directories that the selector reads, replaced by the input in a fresh
// copy of the demo, then the commands that read it run as kexctl runs them. Whatever the file
// holds, the selector refuses or goes on, and never throws anything but its own errors.
#include <sstream>

#include "base/errors.h"
#include "cli/commands.h"
#include "demo/demo.h"
#include "fuzz_input.h"
#include "session/startup.h"

using namespace kex;

namespace {

struct Case {
  const char* file;  // under the sandbox: EAW/... or KEX/...
  std::vector<const char*> commands;
  // How many bytes of the demo's file stay in front of the input: the big binaries are read at
  // known places, which the input then covers.
  std::size_t keep = 0;
};

const std::vector<Case>& Cases() {
  static const std::vector<Case> cases = {
      {"KEX/kex.ini", {"status", "load 'A-Mustang pack'", "load 'A-Spitfire pack'"}},
      {"KEX/FoldersLoaded.txt", {"status", "unload 'C-Set One'", "reset"}},
      {"EAW/LastKEXDir", {"status"}},
      {"EAW/LDRsLoaded.txt", {"verify", "load 'E-Widescreen patch'", "reset"}},
      {"KEX/eaw.exe.sum", {"load 'E-Widescreen patch'", "unload 'E-Widescreen patch'"}},
      {"KEX/E-Widescreen patch/widescreen.LDR",
       {"plan 'E-Widescreen patch'", "load 'E-Widescreen patch'", "conflicts",
        "unload 'E-Widescreen patch'", "verify --deep"}},
      {"EAW/eaw.exe", {"convoy read", "convoy set ships 9", "load 'E-Widescreen patch'"}, 0x942E0},
      {"KEX/Skins.ini", {"skins", "skinset 'Desert Skins'"}},
      {"EAW/Music.ini", {"music", "music switch Quiet"}},
      {"KEX/links.txt", {"links"}},
      {"EAW/MN.log", {"log show", "log add"}},
      {"EAW/KC", {"kc", "kc apply 1", "cheatcheck on --selection 2", "magic make --selection 1"}},
      {"EAW/eaw.ini", {"ini show", "ini sync 1", "ini squads 2"}},
      {"EAW/flt.cdf", {"cheatcheck on --selection 1", "cheatcheck off"}, 38250},
      {"KEX/C-Set One/planes.dat", {"load 'C-Set One'", "planes show 3", "fuel 75", "slots"}},
      {"KEX/C-Set One/pnames.str", {"load 'C-Set One'", "names", "misn pick 0 1", "misn host"}},
      {"KEX/F-Alternative FMs/P-16 Bf 109E-7/skins.txt",
       {"load 'F-Alternative FMs'", "switch 'P-16 Bf 109E-7' --linked-skins active",
        "linked-skins 'P-16 Bf 109E-7'"}},
      {"KEX/F-Alternative FMs/P-16 Bf 109E-7/109e.kex",
       {"load 'F-Alternative FMs'", "slots --all", "plan switch 'P-16 Bf 109E-7'",
        "switch 'P-16 Bf 109E-7'"}},
      {"KEX/F-Alternative FMs/P-16 Bf 109E-7/109e.lox",
       {"load 'F-Alternative FMs'", "switch 'P-16 Bf 109E-7'"}},
      {"KEX/F-Desert FMs/LoadoutOffsets", {"load 'F-Desert FMs'", "switch 'P-16 Bf 109E-7 trop'"}},
      {"KEX/Autoscripts/Battle of Britain.set",
       {"package list", "package show 'Battle of Britain'", "plan package 'Battle of Britain'",
        "package load 'Battle of Britain'"}},
      {"KEX/Autoscripts/Channel patrol",
       {"script list", "plan script 'Channel patrol'", "script run 'Channel patrol'"}},
      {"KEX/Autoscripts/GUPS/P01.gup", {"plan gup 0102", "gup load 0102 --season summer"}},
  };
  return cases;
}

// The demo once, then a copy of it for each input: what one input's commands change is gone
// before the next.
const fs::path& Sandbox() {
  static const fuzz::Folder root([] {
#ifndef _WIN32
    std::error_code ec;
    if (fs::is_directory("/dev/shm", ec)) return fs::path("/dev/shm");  // in memory
#endif
    return fs::temp_directory_path();
  }());
  static const bool made = (demo::MakeDemo(root.path() / "pristine"), true);
  (void)made;
  return root.path();
}

void FreshCopy(const fs::path& root) {
  for (const char* dir : {"EAW", "KEX"}) {
    fs::remove_all(root / dir);
    fs::copy(root / "pristine" / dir, root / dir, fs::copy_options::recursive);
  }
}

class QuietViewer : public Viewer {
 public:
  void SetCaption(const std::string&) override {}
  void Progress(std::size_t, std::size_t) override {}
  void Message(MessageKind, const std::string&, const std::string&) override {}
  void ShowPanel(const std::string&, bool) override {}
  bool Confirm(const std::string&, const std::string&) override { return true; }
  std::string ClipboardText() override { return ""; }
  void SetClipboardText(const std::string&) override {}
  void ClearClipboard() override {}
  void StartProcess(const ProcessRequest&) override {}
};

void Run(cli::Session& session, const std::string& line) {
  auto words = cli::SplitWords(line);
  for (const auto& command : cli::Commands())
    if (command.name == words[0]) {
      try {
        command.run(session, {words.begin() + 1, words.end()});
      } catch (const KexError&) {
      }
      return;
    }
  std::abort();  // a command of the table that kexctl does not know
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto in = fuzz::Split(data, size, static_cast<int>(Cases().size()));
  if (in.pick < 0) return 0;
  const Case& c = Cases()[in.pick];
  const fs::path& root = Sandbox();
  FreshCopy(root);
  std::string bytes = c.keep ? ReadFile(root / c.file).substr(0, c.keep) : std::string();
  WriteFileAtomic(root / c.file, bytes.append(in.rest));
  QuietViewer viewer;
  std::ostringstream out;
  cli::Session session;
  session.viewer = &viewer;
  session.out = &out;
  session.err = &out;
  try {
    session.selector = StartSession(root / "EAW", root / "KEX", viewer);
  } catch (const KexError&) {
    return 0;
  }
  for (const char* line : c.commands) {
    if (!session.selector->Pending().what.empty()) break;
    Run(session, line);
  }
  return 0;
}
