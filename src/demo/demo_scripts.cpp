#include "demo/demo_scripts.h"

#include <string>
#include <utility>
#include <vector>

#include "base/text_lines.h"
#include "demo/demo_bytes.h"

namespace kex::demo {
namespace {

using Script = std::pair<const char*, std::vector<std::string>>;

}  // namespace

void MakeDemoScripts(const fs::path& kex) {
  fs::path autoscripts = kex / "Autoscripts";
  fs::path gups = autoscripts / "GUPS";
  MakeFolder(gups);
  // A first line that names no folder is a comment; none starts with "P", which would ask the
  // slot grid for a plane folder.
  const Script plain[] = {
      {"Channel patrol",
       {"Channel patrol: the 1940 set, Spitfires and readable gauges", "C-Set One",
        "A-Spitfire pack", "G-Cockpit gauges", "A-11 Spitfire IX clipped wings"}},
      {"Desert sortie",
       {"Desert sortie: tropical fighters and the desert missions", "C-Set Two", "F-Desert FMs",
        "P-16 Bf 109E-7 trop", "m-Desert missions"}},
  };
  for (const auto& [name, lines] : plain) WriteLines(autoscripts / name, lines);
  // Code 0101: C-Set One, the alternative flight models with the Spitfire Vb switched in, a
  // summer and a winter skin, clouds as its terrain files. Code 0202: C-Set Two and the desert
  // flight models, summer only (winter falls back to it).
  const Script gup[] = {
      {"PXX.gup", {"Base of every combination", "G-Cockpit gauges"}},
      {"M01.gup", {"Combination 01xx: Battle of Britain", "C-Set One"}},
      {"M02.gup", {"Combination 02xx: Normandy and the desert", "C-Set Two"}},
      {"P01.gup", {"F-Alternative FMs", "P-11 Spitfire Vb"}},
      {"P02.gup", {"F-Desert FMs", "P-17 Bf 109F trop", "m-Desert missions"}},
      {"S01S.gup", {"Summer skins", "A-11 Spitfire IX invasion stripes"}},
      {"S01W.gup", {"Winter skins", "A-9 Hurricane night fighter"}},
      {"S02S.gup", {"Summer skins", "A-16 Bf 109E JG 26"}},
      {"T01S.gup", {"Terrain and weather", "G-Cloud textures"}},
  };
  for (const auto& [name, lines] : gup) WriteLines(gups / name, lines);
  // Packages: comma-separated items, the description before the "*****" item; an item may be a
  // path, of which the last part is the folder.
  WriteLines(autoscripts / "Battle of Britain.set",
             {"\"Battle of Britain, summer 1940\",\"The 1940 set with its campaign, Spitfires "
              "and engine sounds.\"",
              "*****", "C-Set One,Q-Battle of Britain campaign",
              "A-Spitfire pack,C:\\Games\\KEX\\N-Engine sounds"});
  WriteLines(autoscripts / "Desert war.set",
             {"\"Desert war\",\"Tropical fighters over North Africa, with the desert missions.\"",
              "*****", "C-Set Two", "F-Desert FMs", "P-17 Bf 109F trop", "m-Desert missions"});
  WriteFileAtomic(kex / "newpic", Bmp24(96, 64, [](unsigned x, unsigned y) {
                    return (x / 12 + y / 12) % 2 ? 0x404040u : 0x909090u;
                  }));
}

}  // namespace kex::demo
