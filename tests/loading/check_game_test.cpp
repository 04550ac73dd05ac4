/*
 * Checks that CheckGame reports how the demo game now differs from the reference and from the
 * folders loaded into it, and that it writes nothing. Each case loads the same ten folders in
 * order, spoils the game one way, then compares the findings with a list of kinds and phrases, in
 * order and with no extras. The fixture takes the reference before any folder is loaded, so it
 * holds the game as the demo made it. The last test shows that files named in a BroughtFiles list
 * are neither reported as loose nor compared by bytes.
 */
#include "loading/check_game.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "base/change.h"
#include "demo/demo.h"
#include "loading/reference.h"
#include "support/test_support.h"

namespace kex {
namespace {

using test::ReadBytes;
using test::WriteBytes;

using test::LdrRecord;

// Overwrites bytes of `path` in place from `at` on.
void Poke(const fs::path& path, std::size_t at, const std::string& bytes) {
  // A write that runs past the end grows the file, because std::string::replace clamps the count
  // to what is left. An offset beyond the end throws std::out_of_range.
  std::string data = ReadBytes(path);
  data.replace(at, bytes.size(), bytes);
  WriteBytes(path, data);
}

// The demo game with the reference taken and `folders` loaded in that order, as the selector
// loads them.
class CheckGameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    demo::MakeDemo(dir.path());
    // The reference is taken before the G folders below exist and before Load, so findings about
    // patched bytes are measured against unpatched bytes.
    TakeReference(eaw(), kex());
    // Two patches over the same bytes, and two folders bringing one file of two sizes.
    WriteBytes(kex() / "G-Patch A" / "a.LDR", LdrRecord(0x3000, "AAAA"));
    WriteBytes(kex() / "G-Patch B" / "b.LDR", LdrRecord(0x3002, "BBBB"));
    // Both folders bring shared.tpc, at 10 and 20 bytes, so a size finding shows which provider
    // the check compared against.
    WriteBytes(kex() / "G-Shared one" / "shared.tpc", std::string(10, '1'));
    WriteBytes(kex() / "G-Shared two" / "shared.tpc", std::string(20, '2'));
  }
  fs::path eaw() const { return dir / "EAW"; }
  fs::path kex() const { return dir / "KEX"; }
  void Load(const std::vector<std::string>& names) {
    for (const auto& name : names) {
      loaded.push_back(kex() / name);
      // A folder whose name starts with a lowercase m is loaded with the flag set. For "m-Desert
      // missions", this is why its desert.dat is expected under Savedata.
      MoveIn(ctx, loaded.back(), name[0] == 'm');
    }
  }

  // dir is declared first because members are built in declaration order: test_state's initializer
  // calls eaw() and kex(), which read dir, and ctx refers into test_state.
  test::TempDir dir;
  test::TestState test_state{eaw(), kex()};
  const SessionState& ctx = test_state.state;
  // These are the folders in the order they were loaded. CheckGame takes this order to decide
  // which folder owns a file or byte.
  std::vector<fs::path> loaded;
};

// The order matters: G-Patch B comes after G-Patch A, so it owns the overlapping bytes, and
// G-Shared two comes after G-Shared one, so it is the last provider of shared.tpc.
const std::vector<std::string> kFolders = {
    "E-Widescreen patch", "A-Spitfire pack", "m-Desert missions", "Q-Battle of Britain campaign",
    "C-Set One",          "G-Patch A",       "G-Patch B",         "G-Shared one",
    "G-Shared two",       "G-Cockpit gauges"};

struct Expected {
  const char* kind;
  std::vector<std::string> phrases;  // each in the finding's text
};

struct Case {
  const char* name;
  std::function<void(const fs::path& eaw, const fs::path& kex)> spoil;
  bool deep;
  std::vector<Expected> findings;  // in this order, and no others
};

const Case kCases[] = {
    {"ConsistentAfterLoads", [](const fs::path&, const fs::path&) {}, true, {}},
    {"APatchedByteChangedByHand",
     [](const fs::path& eaw, const fs::path&) { Poke(eaw / "eaw.exe", 0x1001, "x"); },
     false,
     {{"program", {"byte 0x001001 (1 byte)", "widescreen.LDR", "\"E-Widescreen patch\""}}}},
    {"ARangeIsSplitWhereThePatchThatWroteItEnds",
     [](const fs::path& eaw, const fs::path&) { Poke(eaw / "eaw.exe", 0x29FFE, "zzzz"); },
     false,
     {{"program", {"bytes 0x029ffe-0x029fff (2 bytes)", "reference program", "no loaded"}},
      {"program", {"bytes 0x02a000-0x02a001 (2 bytes)", "widescreen.LDR"}}}},
    {"OverlappingPatchesTheLaterLoadedOwnsItsBytes",
     [](const fs::path& eaw, const fs::path&) { Poke(eaw / "eaw.exe", 0x3000, "zzzzzz"); },
     false,
     {{"program", {"bytes 0x003000-0x003001", "a.LDR", "\"G-Patch A\""}},
      {"program", {"bytes 0x003002-0x003005", "b.LDR", "\"G-Patch B\""}}}},
    {"TheProgramCutShort",
     [](const fs::path& eaw, const fs::path&) {
       // This keeps the first 0x2000 bytes, which is why the finding says 8192 bytes against the
       // reference's 2097152.
       WriteBytes(eaw / "eaw.exe", ReadBytes(eaw / "eaw.exe").substr(0, 0x2000));
     },
     false,
     {{"program", {"eaw.exe is 8192 bytes", "2097152 bytes", "reference program"}}}},
    {"ABroughtFileDeleted",
     [](const fs::path& eaw, const fs::path&) {
       fs::remove(eaw / "sp09.3dz");
       fs::remove(eaw / "Savedata" / "desert.dat");
     },
     false,
     {{"missing", {"sp09.3dz", "\"A-Spitfire pack\""}},
      {"missing", {"Savedata", "desert.dat", "\"m-Desert missions\""}}}},
    {"ABroughtFileResized",
     [](const fs::path& eaw, const fs::path&) { WriteBytes(eaw / "gauges.tpc", "short"); },
     false,
     {{"size", {"gauges.tpc is 5 bytes", "\"G-Cockpit gauges\" 25000 bytes"}}}},
    {"TheLastLoadedProviderIsComparedWith",
     [](const fs::path& eaw, const fs::path&) {
       // Writing G-Shared one's 10-byte copy is still a size finding, because only the last-loaded
       // provider, 20 bytes, counts.
       WriteBytes(eaw / "shared.tpc", std::string(10, '1'));
     },
     false,
     {{"size", {"shared.tpc is 10 bytes", "\"G-Shared two\" 20 bytes"}}}},
    {"SameSizeOtherBytesPassWithoutDeep",
     [](const fs::path& eaw, const fs::path&) { Poke(eaw / "sp2acock.tpc", 100, "x"); },
     false,
     {}},
    {"DeepCatchesSameSizeOtherBytes",
     [](const fs::path& eaw, const fs::path&) { Poke(eaw / "sp2acock.tpc", 100, "x"); },
     true,
     {{"bytes", {"sp2acock.tpc differs", "\"A-Spitfire pack\""}}}},
    {"FilesTheSelectorRewritesAreOnlyCheckedForBeingThere",
     [](const fs::path& eaw, const fs::path&) {
       // These two files are rewritten and still not reported, even with deep set. Only
       // planes.dat, which is removed, gives a finding.
       WriteBytes(eaw / "pnames.str", "switched");
       Poke(eaw / "Savedata" / "bob.sve", 0, "played on");
       fs::remove(eaw / "planes.dat");
     },
     true,
     {{"missing", {"planes.dat", "\"C-Set One\""}}}},
    {"ALooseFile",
     [](const fs::path& eaw, const fs::path&) {
       WriteBytes(eaw / "stray.TXT", "left");
       // notes.doc gives no finding and stray.TXT does, so only certain names count as loose.
       WriteBytes(eaw / "notes.doc", "no pattern");
     },
     false,
     {{"loose", {"stray.TXT", "Reset All"}}}},
    {"AChangeCutShort",
     [](const fs::path&, const fs::path& kex) {
       // The journal holds a change header and one step with nothing after it. The finding names
       // the change and points to recovery.
       WriteBytes(kex / kJournalFile,
                  "KEX change\tload G-Cloud textures\r\ncreated\tE\tclouds.tpc\r\n");
     },
     false,
     {{"journal", {"load G-Cloud textures", "kexctl recover"}}}},
    {"NoReferenceToCompareWith",
     [](const fs::path&, const fs::path& kex) { WriteBytes(kex / "eaw.exe", "MZ"); },
     false,
     {{"unchecked", {"eaw.exe could not be checked", "no longer matches"}}}},
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class CheckGameCases : public CheckGameTest, public ::testing::WithParamInterface<Case> {};

TEST_P(CheckGameCases, FindsWhatDiffersFromTheRecord) {
  const Case& c = GetParam();
  Load(kFolders);
  c.spoil(eaw(), kex());
  // The program is read after spoil, so the last check sees only what CheckGame itself might have
  // written.
  std::string exe = ReadBytes(eaw() / "eaw.exe");
  std::vector<Finding> found = CheckGame(ctx, loaded, {c.deep, nullptr});
  std::string all;
  for (const auto& f : found) all += "\n" + f.kind + "\t" + f.text;
  // ASSERT, not EXPECT, so that the loop below never indexes past either list. The failure message
  // lists every finding found.
  ASSERT_EQ(found.size(), c.findings.size()) << all;
  for (std::size_t i = 0; i < found.size(); ++i) {
    EXPECT_EQ(found[i].kind, c.findings[i].kind) << all;
    // Each finding's text must fit on one line.
    EXPECT_EQ(found[i].text.find('\n'), std::string::npos) << found[i].text;
    for (const auto& phrase : c.findings[i].phrases)
      EXPECT_NE(found[i].text.find(phrase), std::string::npos)
          << "\"" << phrase << "\" not in: " << found[i].text;
  }
  EXPECT_EQ(ReadBytes(eaw() / "eaw.exe"), exe);  // it changes nothing
}

INSTANTIATE_TEST_SUITE_P(Cases, CheckGameCases, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CheckGameTest, FilesOtherAddOnsBroughtAreNeitherLooseNorComparedByBytes) {
  Load({"A-Spitfire pack"});
  WriteBytes(eaw() / "skin.tpc", "a skin's");
  WriteBytes(eaw() / "sp09.3dz", "a skin wrote over the folder's");
  BroughtFiles skins;
  // Written in a different case from "skin.tpc" on disk, and still matched, since the first check
  // finds nothing.
  skins.Add(Place::kTop, "SKIN.TPC");
  skins.Add(Place::kTop, "sp09.3dz");
  EXPECT_TRUE(CheckGame(ctx, loaded, {true, &skins}).empty());
  // Without the list, two findings appear: the skin file and the overwritten sp09.3dz.
  EXPECT_EQ(CheckGame(ctx, loaded, {true, nullptr}).size(), 2u);
}

}  // namespace
}  // namespace kex
