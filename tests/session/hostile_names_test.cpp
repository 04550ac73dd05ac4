// Hostile names at every place where a name from a file or from the player becomes a path or a
// record line: nothing outside the game and KEX directories changes, and a refusal names what it
// refused.
#include "support/hostile_names.h"

#include <algorithm>
#include <iterator>

#include "session_fixture.h"

namespace kex {
namespace {

using test::HostileName;

// The demo's EAW and KEX beside the sentinels, and a session on them started anew for each name.
struct Sandbox {
  Sandbox() {
    demo::MakeDemo(dir.path());
    test::MakeOutside(dir.path());
  }
  fs::path eaw() const { return dir / "EAW"; }
  fs::path kex() const { return dir / "KEX"; }
  fs::path Plane() const { return kex() / "F-Alternative FMs" / "P-09 Hurricane IIc"; }
  Selector& Start() {
    selector.reset();
    viewer.messages.clear();
    selector = StartSession(eaw(), kex(), viewer);
    return *selector;
  }
  test::TempDir dir;
  test::RecordingViewer viewer;
  std::unique_ptr<Selector> selector;
};

enum class Expect {
  kRefusedOrDone,       // refused naming it, or skipped, or done on an entry of that name
  kRefused,             // a new name: every hostile one is refused
  kRefusedOnWindowsToo  // a line that may become a new name: refused when Windows cannot keep it
};

struct Place {
  const char* id;    // the test's name
  const char* what;  // as a refusal of the empty name may name the place
  Expect expect;
  bool line;                // the name is written as a line of a file
  void (*setup)(Sandbox&);  // once, before the first name
  void (*drive)(Sandbox&, const HostileName&);
};

// A switch needs the game's name list, which the complete set brings.
void LoadFlightModels(Sandbox& box) {
  Selector& s = box.Start();
  for (const char* folder : {"C-Set One", "F-Alternative FMs"})
    s.Unigrid().Unigrid_Click(*s.Unigrid().FindRow(folder));
}

void NoSetup(Sandbox&) {}

void Folder(Sandbox& box, const HostileName& h) {
  if (h.makeable) test::WriteBytes(box.kex() / h.name / "hostile.txt", "from a hostile folder");
  Selector& s = box.Start();
  if (auto row = s.Unigrid().FindRow(h.name)) s.Unigrid().Unigrid_Click(*row);
}

void Skin(Sandbox& box, const HostileName& h) {
  if (h.makeable) test::WriteBytes(box.kex() / "Skinfolder" / h.name / "phost.3dz", "skin");
  Selector& s = box.Start();
  if (auto row = s.skins().FindRow(h.name)) s.skins().SK1_DblClick(*row);
}

void SkinRename(Sandbox& box, const HostileName& h) {
  SkinGrid& grid = box.Start().skins();
  grid.SK1_Click(1);
  const std::string old_name = grid.rows()[0].name;
  grid.SetText3(h.name);
  // "Name in use" is told, not thrown.
  if (!grid.Command12_Click()) throw Refused(box.viewer.messages.back().text);
  grid.SetText3(old_name);  // and back, for the next name
  grid.Command12_Click();
}

void PlaneFolder(Sandbox& box, const HostileName& h) {
  SlotGrid& grid = box.Start().slot_grid();
  if (auto row = grid.FindRow(h.name)) {
    grid.set_current_row(*row);
    grid.G1_DblClick();
  }
  grid.SaveLinkedSkins(h.name, {"A-9 Hurricane night fighter"});
}

void LinkedSkin(Sandbox& box, const HostileName& h) {
  box.Start().slot_grid().SaveLinkedSkins("P-09 Hurricane IIc", {h.name});
}

void SkinsTxtLine(Sandbox& box, const HostileName& h) {
  test::WriteBytes(box.Plane() / "skins.txt", h.name + "\r\n");
  SlotGrid& grid = box.Start().slot_grid();
  grid.Option6_Click(1);  // the linked skins active: skins.txt is read
  grid.set_current_row(*grid.FindRow("P-09 Hurricane IIc"));
  grid.G1_DblClick();
}

void ScriptSave(Sandbox& box, const HostileName& h) {
  Selector& s = box.Start();
  s.scripts().SetText1(h.name);
  s.scripts().Command7_Click("C-Set One");
}

void Script(Sandbox& box, const HostileName& h) {
  if (h.makeable) test::WriteBytes(box.kex() / "Autoscripts" / h.name, "G-Cockpit gauges\r\n");
  Selector& s = box.Start();
  s.scripts().Option5_Click(0);
  s.scripts().ShowFile(h.name);
  s.Command6_Click();
  s.scripts().Command4_Click();  // the file found is deleted
}

void Package(Sandbox& box, const HostileName& h) {
  if (h.makeable)
    test::WriteBytes(box.kex() / "Autoscripts" / (h.name + ".set"),
                     "*****\r\nG-Cockpit gauges\r\n");
  Selector& s = box.Start();
  s.scripts().Label53_Click();
  s.scripts().ShowPackage(h.name);
  s.LoadQ_Click();
}

void PackageLine(Sandbox& box, const HostileName& h) {
  test::WriteBytes(box.kex() / "Autoscripts" / "Hostile.set", "Hostile\r\n*****\r\n" + h.name);
  Selector& s = box.Start();
  s.scripts().Label53_Click();
  s.scripts().ShowPackage("Hostile");
  for (std::size_t i = 0; i < s.scripts().List9().size(); ++i)
    s.scripts().List9_Click(static_cast<int>(i));  // the preview of each entry
  s.LoadQ_Click();
}

void ScriptLine(Sandbox& box, const HostileName& h) {
  test::WriteBytes(box.kex() / "Autoscripts" / "Hostile", h.name + "\r\n");
  Selector& s = box.Start();
  s.scripts().Option5_Click(0);
  s.scripts().ShowFile("Hostile");
  s.Command6_Click();
}

void GupCode(Sandbox& box, const HostileName& h) {
  Selector& s = box.Start();
  s.scripts().Option5_Click(1);  // the GUP halves, "Special KEX online code enabled"
  s.scripts().SetText5(h.name);
  s.Command19_Click();
}

void GupLine(Sandbox& box, const HostileName& h) {
  test::WriteBytes(box.kex() / "Autoscripts" / "GUPS" / "PXX.gup", "Base\r\n" + h.name + "\r\n");
  Selector& s = box.Start();
  s.scripts().Option5_Click(1);
  s.scripts().SetText5("0101");
  s.Command19_Click();
}

void MusicSet(Sandbox& box, const HostileName& h) {
  std::string ini = "Classic\r\nModern\r\nQuiet\r\n";
  if (h.makeable) {
    test::WriteBytes(box.eaw() / h.name / "track01.wav", "music");
    ini += h.name + "\r\n";
  }
  test::WriteBytes(box.eaw() / "Music.ini", ini);
  box.Start().music().List4_Click(h.name);
  fs::rename(box.eaw() / "Music", box.eaw() / h.name);  // back as it was
  fs::rename(box.eaw() / "Classic", box.eaw() / "Music");
}

// The active music set of Music.ini's last line: switching gives the Music folder its name.
void MusicIniLine(Sandbox& box, const HostileName& h) {
  test::WriteBytes(box.eaw() / "Music.ini", "Classic\r\nModern\r\nQuiet\r\n" + h.name + "\r\n");
  MusicSets& music = box.Start().music();
  const std::string active = music.Label11();
  music.List4_Click("Modern");
  fs::rename(box.eaw() / "Music", box.eaw() / "Modern");  // back as it was
  fs::rename(box.eaw() / active, box.eaw() / "Music");
}

// The active skin set of Skins.ini's last line: switching gives the Skinfolder its name.
void SkinsIniLine(Sandbox& box, const HostileName& h) {
  test::WriteBytes(box.kex() / "Skins.ini", "Original Skins\r\nDesert Skins\r\n" + h.name + "\r\n");
  SkinGrid& grid = box.Start().skins();
  for (const auto& message : box.viewer.messages)  // a Skins.ini refused is told at the start
    if (message.text.find("Skins.ini") != std::string::npos) throw Refused(message.text);
  const std::string active = grid.Label48();
  const auto& sets = grid.List8();
  grid.List8_Click(
      static_cast<int>(std::find(sets.begin(), sets.end(), "Desert Skins") - sets.begin()));
  fs::rename(box.kex() / "Skinfolder", box.kex() / "Desert Skins");  // back as it was
  fs::rename(box.kex() / active, box.kex() / "Skinfolder");
}

// A record file holding the name: the start reads it, Reset All takes out what it says.
void RecordLine(Sandbox& box, const fs::path& file, const std::string& text) {
  test::WriteBytes(file, text);
  box.Start().Command1_Click();
}

void FoldersLoadedLine(Sandbox& box, const HostileName& h) {
  RecordLine(box, box.kex() / kFoldersLoadedFile, h.name + "\r\n");
}

void LdrsLoadedLine(Sandbox& box, const HostileName& h) {
  RecordLine(box, box.eaw() / kLdrsLoadedFile, h.name + "\r\n");
}

void LastKexDirLine(Sandbox& box, const HostileName& h) {
  RecordLine(box, box.eaw() / kLastKexDirFile, h.name + "\r\n");
}

void KexIniLine(Sandbox& box, const HostileName& h) {
  RecordLine(box, box.kex() / kKexIniFile, "Complete Sets:C\r\nGraphics:G\r\n" + h.name + "\r\n");
}

const Place kPlaces[] = {
    {"Folder", "folder", Expect::kRefusedOrDone, false, NoSetup, Folder},
    {"Skin", "skin", Expect::kRefusedOrDone, false, NoSetup, Skin},
    {"SkinRename", "skin", Expect::kRefused, false, NoSetup, SkinRename},
    {"PlaneFolder", "plane folder", Expect::kRefusedOrDone, false, LoadFlightModels, PlaneFolder},
    {"LinkedSkin", "skin", Expect::kRefusedOrDone, false, LoadFlightModels, LinkedSkin},
    {"SkinsTxtLine", "skins.txt", Expect::kRefusedOrDone, true, LoadFlightModels, SkinsTxtLine},
    {"ScriptSave", "Autoscript", Expect::kRefused, false, NoSetup, ScriptSave},
    {"Script", "script", Expect::kRefusedOrDone, false, NoSetup, Script},
    {"Package", "package", Expect::kRefusedOrDone, false, NoSetup, Package},
    {"PackageLine", "package", Expect::kRefusedOrDone, true, NoSetup, PackageLine},
    {"ScriptLine", "script", Expect::kRefusedOrDone, true, NoSetup, ScriptLine},
    {"GupCode", "GUP", Expect::kRefusedOrDone, false, NoSetup, GupCode},
    {"GupLine", "GUP", Expect::kRefusedOrDone, true, NoSetup, GupLine},
    {"MusicSet", "music set", Expect::kRefusedOrDone, false, NoSetup, MusicSet},
    {"MusicIniLine", "music set", Expect::kRefusedOnWindowsToo, true, NoSetup, MusicIniLine},
    {"SkinsIniLine", "skin set", Expect::kRefusedOnWindowsToo, true, NoSetup, SkinsIniLine},
    {"FoldersLoadedLine", kFoldersLoadedFile, Expect::kRefusedOrDone, true, NoSetup,
     FoldersLoadedLine},
    {"LdrsLoadedLine", kLdrsLoadedFile, Expect::kRefusedOrDone, true, NoSetup, LdrsLoadedLine},
    {"LastKexDirLine", kLastKexDirFile, Expect::kRefusedOrDone, true, NoSetup, LastKexDirLine},
    {"KexIniLine", kKexIniFile, Expect::kRefusedOrDone, true, NoSetup, KexIniLine},
};

class HostileNamesTest : public ::testing::TestWithParam<std::size_t> {};

TEST_P(HostileNamesTest, NothingOutsideChangesAndEachRefusalNamesTheName) {
  const Place& place = kPlaces[GetParam()];
  Sandbox box;
  place.setup(box);
  for (const HostileName& h : test::HostileNames(box.dir.path())) {
    SCOPED_TRACE(std::string(place.what) + " given \"" + ShownName(h.name) + "\"");
    const auto before = test::Around(box.dir.path());
    std::string refusal;
    try {
      place.drive(box, h);
    } catch (const KexError& e) {
      refusal = e.what();
    }
    EXPECT_EQ(Differences(before, test::Around(box.dir.path())), std::vector<std::string>{});
    // A line of a file is read up to its line break, some without their blanks.
    const std::string input =
        place.line ? std::string(Trim(h.name.substr(0, h.name.find_first_of("\r\n")))) : h.name;
    if (!refusal.empty()) {
      EXPECT_TRUE(test::NamesInput(refusal, input, place.what));
    } else if (place.expect == Expect::kRefused ||
               (place.expect == Expect::kRefusedOnWindowsToo && h.windows_only &&
                IsPlainComponent(h.name))) {  // a line no plain name here is skipped
      ADD_FAILURE() << "taken as a new name";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EveryPlace, HostileNamesTest,
                         ::testing::Range<std::size_t>(0, std::size(kPlaces)),
                         [](const ::testing::TestParamInfo<std::size_t>& info) {
                           return std::string(kPlaces[info.param].id);
                         });

}  // namespace
}  // namespace kex
