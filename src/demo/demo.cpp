#include "demo/demo.h"

#include <string>
#include <vector>

#include "base/errors.h"
#include "base/globals.h"
#include "base/text_lines.h"
#include "demo/demo_bytes.h"
#include "demo/demo_gamedata.h"
#include "demo/demo_scripts.h"
#include "demo/demo_settings.h"
#include "demo/demo_skins.h"
#include "demo/demo_slots.h"

namespace kex::demo {
namespace {

void Put(const fs::path& path, const std::string& data) {
  MakeFolder(path.parent_path());
  WriteFileAtomic(path, data);
}

void PutLines(const fs::path& path, const std::vector<std::string>& lines) {
  Put(path, JoinLines(lines));
}

// A small 24-bit BMP in one colour with a darker band: the folders' preview pictures.
std::string Bmp(unsigned char r, unsigned char g, unsigned char b) {
  const unsigned h = 64;
  return Bmp24(96, h, [&](unsigned, unsigned y) {
    bool band = y > h / 3 && y < h / 2;
    unsigned k = band ? 2 : 1;
    return unsigned(b / k) | unsigned(g / k) << 8 | unsigned(r / k) << 16;
  });
}

// One .LDR record: 3-byte start, 3-byte end, the new bytes.
std::string LdrRecordBytes(unsigned start, const std::string& data) {
  unsigned end = start + static_cast<unsigned>(data.size()) - 1;
  std::string out{char(start & 0xFF), char((start >> 8) & 0xFF), char((start >> 16) & 0xFF),
                  char(end & 0xFF),   char((end >> 8) & 0xFF),   char((end >> 16) & 0xFF)};
  return out + data;
}

void MakeGame(const fs::path& eaw) {
  std::string exe = "MZ" + Filler(2 * 1024 * 1024 - 2, 1);
  // The game's own convoy sizes (ships, train wagons, trucks) where the convoy panel finds them.
  exe[0x942F2] = 4;
  exe[0x9433A] = 6;
  exe[0x94391] = 8;
  Put(eaw / "eaw.exe", exe);
  Put(eaw / "eaw.ini", DemoEawIni());
  Put(eaw / "flt.cdf", Filler(40000, 2));
  Put(eaw / "KC", DemoKc());
  // The game's archives and the few loose files that belong to the plain game.
  Put(eaw / "eawdata.cat", Filler(300000, 3));
  Put(eaw / "terrain.cat", Filler(200000, 4));
  Put(eaw / "sound.cat", Filler(150000, 5));
  Put(eaw / "HOF.DAT", Filler(512, 6));
  Put(eaw / "CHATLINE.TXT", "Hello from the tower\r\n");
  Put(eaw / "dsg.ico", Filler(766, 7));
  // The sibling mission tools the launch buttons start: placeholders, no real programs.
  Put(eaw / "NEB.exe", "MZ" + Filler(510, 8));
  Put(eaw / "VUDURIRU.exe", "MZ" + Filler(510, 9));
  MakeFolder(eaw / "Savedata");
  // Three music sets: "Classic" is active (the folder Music), the others wait under their names.
  PutLines(eaw / "Music.ini", {"Classic", "Modern", "Quiet"});
  unsigned seed = 60;
  for (const char* set : {"Music", "Modern", "Quiet"})
    for (const char* track : {"track01.wav", "track02.wav"})
      Put(eaw / set / track, Filler(4000, seed++));
  // The description panel shows this when the pointer leaves the folder lists.
  Put(eaw / "background.bmp", Bmp24(96, 64, [](unsigned x, unsigned y) {
        return (x / 8 + y / 8) % 2 ? 0x3A5F8Au : 0x9DB7D5u;
      }));
}

// The data files a complete set carries: the game has none of them loose in its plain state.
void PutSetData(const fs::path& dir, int variant) {
  Put(dir / "planes.dat", DemoPlanesDat(variant));
  Put(dir / "pnames.str", DemoPnames(variant));
  Put(dir / "picplnb.mnu", DemoMenu(0, variant));
  Put(dir / "picplna.mnu", DemoMenu(1, variant));
  Put(dir / "picplng.mnu", DemoMenu(2, variant));
  Put(dir / "loadout.dat", DemoLoadoutDat(variant));
  Put(dir / "V1V1.FLT", Filler(4096, 20 + variant));
  for (const char* misn : {"misn40.dat", "misn43.dat", "misn44.dat", "misn45.dat"})
    Put(dir / misn, Filler(2048, 30 + variant + misn[5]));
}

void MakeLibrary(const fs::path& kex) {
  Put(kex / "linkscreen",
      "<html><head><title>KEX Selector demo</title></head><body>\r\n"
      "<h1>The KEX Selector demo library</h1>\r\n"
      "<p>This library and its game directory were made by <code>kexctl make-demo</code>. "
      "Nothing in them is a real add-on: the files only stand in for models, textures, sounds "
      "and flight models, so that every control can be tried without a game.</p>\r\n"
      "<p>Choose a link with the down arrow of the address box: the first one is the help "
      "file.</p>\r\n</body></html>\r\n");
  PutLines(kex / "helpfile.txt",
           {"KEX Selector help (demo library)", "",
            "Folder grid: click on a white row to load a folder, on a green row to unload it.",
            "Reset All takes every add-on out of the game and puts eaw.exe and eaw.ini back.",
            "Planes and Skins: load an F folder, then double-click a plane folder to switch it in.",
            "World Settings: Load and Copy to clipboard makes the Magic Number of your set-up.",
            "Autoscripts and Convoys: the demo has two Autoscripts, a GUP set (codes 0101 and",
            "0202) and two packages.", "Complete Sets: the music sets Classic, Modern and Quiet."});
  PutLines(kex / "links.txt",
           {"Demo start page", "linkscreen", "Support forum", "https://example.org/eaw/forum",
            "Downloads", "https://example.org/eaw/downloads"});
  PutLines(kex / "kex.ini",
           {"Complete Sets:C", "Aircraft:A", "EXE patches:E", "Flight model sets:F", "Graphics:G",
            "Missions:m", "Campaign saves:Q", "Sounds:N"});
  struct Folder {
    std::string name;
    std::vector<std::string> contents;
    std::vector<std::pair<std::string, std::string>> files;
    unsigned char r, g, b;
  };
  std::vector<Folder> folders = {
      {"A-Spitfire pack",
       {"Spitfire Mk I and IX models", "New 3D models and cockpits."},
       {{"sp2a.3dz", Filler(60000, 50)},
        {"sp09.3dz", Filler(60000, 51)},
        {"sp2acock.tpc", Filler(20000, 52)}},
       120,
       160,
       220},
      {"A-Mustang pack",
       {"P-51B and D models"},
       {{"p51b.3dz", Filler(50000, 53)}, {"p51d.3dz", Filler(50000, 54)}},
       200,
       180,
       120},
      {"G-Cloud textures",
       {"Softer clouds and haze."},
       {{"clouds.tpc", Filler(30000, 55)}, {"haze.pal", Filler(768, 56)}},
       230,
       230,
       250},
      {"G-Cockpit gauges",
       {"Readable gauges for every cockpit."},
       {{"gauges.tpc", Filler(25000, 57)}, {"readme.jpg", Filler(900, 58)}},
       90,
       90,
       90},
      {"N-Engine sounds",
       {"Recorded Merlin and DB 605 sounds."},
       {{"merlin.snd", Filler(40000, 59)}, {"db605.snd", Filler(40000, 60)}},
       160,
       110,
       60},
      {"m-Desert missions",
       {"Single missions over North Africa.", "All files go to Savedata."},
       {{"Tobruk.msn", Filler(3000, 61)},
        {"Alamein.msn", Filler(3000, 62)},
        {"desert.dat", Filler(1000, 63)}},
       230,
       200,
       140},
      {"Q-Battle of Britain campaign",
       {"Campaign with its saved games.", "Saved games come back here when it is unloaded."},
       {{"BoB1.msn", Filler(3000, 64)},
        {"bob.sve", Filler(5000, 65)},
        {"bobtheme.bgm", Filler(20000, 66)},
        {"bobmap.ter", Filler(8000, 67)}},
       110,
       150,
       110},
  };
  for (const auto& f : folders) {
    fs::path dir = kex / f.name;
    PutLines(dir / "contents.txt", f.contents);
    Put(dir / "mypic", Bmp(f.r, f.g, f.b));
    for (const auto& [name, data] : f.files) Put(dir / name, data);
  }
  // An exe patch: three records, as the patch tools write them.
  fs::path patch = kex / "E-Widescreen patch";
  PutLines(patch / "contents.txt", {"Widescreen patch for eaw.exe", "Applied as byte patches."});
  Put(patch / "mypic", Bmp(60, 60, 140));
  Put(patch / "widescreen.LDR", LdrRecordBytes(0x1000, "\x20\x03\x58\x02") +
                                    LdrRecordBytes(0x2A000, std::string(64, '\x90')) +
                                    LdrRecordBytes(0x1F0000, "WIDE"));
  // Two complete sets that carry the game's data files.
  for (int variant : {0, 1}) {
    fs::path dir = kex / (variant == 0 ? "C-Set One" : "C-Set Two");
    PutLines(dir / "contents.txt",
             {variant == 0 ? "Complete set: 1940 Battle of Britain" : "Complete set: 1944 Normandy",
              "Carries planes.dat, pnames.str, the picture menus and the mission data."});
    Put(dir / "mypic", Bmp(variant ? 200 : 80, 120, variant ? 80 : 200));
    PutSetData(dir, variant);
  }
  // A flight-model set with its own planes.dat and plane folders.
  fs::path fset = kex / "F-Alternative FMs";
  PutLines(fset / "contents.txt", {"Alternative flight models", "Switch them into any slot."});
  Put(fset / "mypic", Bmp(150, 90, 160));
  Put(fset / "planes.dat", DemoPlanesDat(2));
  PutAlternativePlaneFolders(fset);
  // A second, small one with its own loadout.dat and the LoadoutOffsets that goes with it.
  fs::path desert = kex / "F-Desert FMs";
  PutLines(desert / "contents.txt",
           {"Desert flight models", "Tropical aircraft with their own loadout table."});
  Put(desert / "mypic", Bmp(210, 180, 110));
  Put(desert / "planes.dat", DemoPlanesDat(2));
  PutDesertPlaneFolders(desert);
  MakeDemoScripts(kex);
  MakeDemoSkins(kex);
}

}  // namespace

void MakeDemo(const fs::path& root) {
  // Never over a real game or library: the demo writes eaw.exe, eaw.ini, HOF.DAT ...
  for (const char* sub : {"EAW", "KEX"})
    if (auto found = FindCi(root, sub))
      throw Refused("\"" + found->string() +
                    "\" exists already; the demo is only written where there is no EAW and no "
                    "KEX folder");
  MakeGame(root / "EAW");
  MakeLibrary(root / "KEX");
}

}  // namespace kex::demo
