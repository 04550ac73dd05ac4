// kexctl given hostile names wherever a word names a folder, skin, plane folder, script, package,
// GUP combination or music set, and as the line of LastKEXDir: nothing outside the game and KEX
// directories changes, and a refusal names what it refused.
#include <algorithm>
#include <iterator>

#include "kexctl_fixture.h"
#include "support/hostile_names.h"

namespace kex {
namespace {

using test::HostileName;

// Each command with NAME where the hostile name goes.
const char* const kCommands[] = {
    "load NAME",                                       // a folder
    "skin load NAME",                                  // a skin
    "skin rename 'A-9 Hurricane night fighter' NAME",  // a new skin folder
    "skinset NAME",                                    // a skin set
    "switch NAME",                                     // a plane folder
    "linked-skins 'P-09 Hurricane IIc' add NAME",      // a line of skins.txt
    "script save NAME",                                // a new Autoscript
    "script run NAME",                                 // an Autoscript
    "package load NAME",                               // a package
    "gup load NAME",                                   // a GUP combination
    "music switch NAME",                               // a music set
};

class KexctlHostileNamesTest : public KexctlFixture {
 protected:
  void SetUp() override {
    StartDemo("load 'C-Set One' 'F-Alternative FMs'");  // the plane folders show
    test::MakeOutside(dir.path());
  }
  // Runs `words` from the game directory as its arguments; a word holding a NUL, which no
  // argument can hold, goes in a session from standard input.
  test::ProgramResult RunWords(std::vector<std::string> words) {
    bool nul = std::any_of(words.begin(), words.end(), [](const std::string& word) {
      return word.find('\0') != std::string::npos;
    });
    std::string line;
    for (const auto& word : words) line += Quote(word) + " ";
    std::vector<std::string> args = {"--kex", kex().string()};
    if (nul) args.push_back("-");
    if (!nul) args.insert(args.end(), words.begin(), words.end());
    return test::RunProgram(kexctl, args, eaw(), nul ? line + "\n" : "");
  }
};

TEST_F(KexctlHostileNamesTest, EveryNamingWordIsRefusedNamingItAndNothingOutsideChanges) {
  const std::vector<HostileName> names = test::HostileNames(dir.path());
  for (std::size_t c = 0; c < std::size(kCommands); ++c) {
    const char* command = kCommands[c];
    for (std::size_t n = 0; n < names.size(); ++n) {
      // A program start costs a quarter second under Wine: there every name goes through every
      // third command, and every command still meets names of each kind.
      if (test::kWindows && (c + n) % 3 != 0) continue;
      const HostileName& h = names[n];
      SCOPED_TRACE(std::string(command) + " with \"" + ShownName(h.name) + "\"");
      std::vector<std::string> words = test::SplitWords(command);
      std::replace(words.begin(), words.end(), std::string("NAME"), h.name);
      const auto before = test::Around(dir.path());
      test::ProgramResult r = RunWords(words);
      EXPECT_EQ(before, test::Around(dir.path()));
      // 1: refused, naming it; 2: words that cannot be read as the command.
      EXPECT_TRUE(r.status == 1 || r.status == 2) << r.status << ": " << r.err;
      if (r.status == 1) {
        EXPECT_TRUE(test::NamesInput(r.err, h.name, command));
      }
    }
  }
}

TEST_F(KexctlHostileNamesTest, ALastKexDirLineNamingNoLibraryIsRefusedAndNothingOutsideChanges) {
  for (const HostileName& h : test::HostileNames(dir.path())) {
    SCOPED_TRACE("LastKEXDir holding \"" + ShownName(h.name) + "\"");
    test::WriteBytes(eaw() / "LastKEXDir", h.name + "\r\n");
    const auto before = test::Around(dir.path());
    test::ProgramResult r = test::RunProgram(kexctl, {"status"}, eaw());
    EXPECT_EQ(before, test::Around(dir.path()));
    // The refusal says where the directory came from, shown on one line.
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_TRUE(r.err.find("LastKEXDir") != std::string::npos) << r.err;
    // One line (ended with CR LF on Windows).
    std::string line = r.err.substr(0, r.err.find_last_not_of("\r\n") + 1);
    EXPECT_EQ(ShownName(line), line);
    EXPECT_EQ(r.err.find_first_of("\r\n"), line.size());
  }
}

}  // namespace
}  // namespace kex
