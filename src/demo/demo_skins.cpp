/*
 * Writes the demo's skin folders. PutSkin turns each DemoSkin entry into a folder of generated
 * files inside a skin set: four go into Skinfolder and two into Desert Skins. Skins.ini is then
 * written with two set names. File contents come from Filler or a striped picture, so only names,
 * sizes and seeds shape the output.
 */
#include "demo/demo_skins.h"

#include <string>
#include <vector>

#include "base/text_lines.h"
#include "demo/demo_bytes.h"

namespace kex::demo {
namespace {

// A small picture: the paint's colour with diagonal stripes of the second colour.
std::string StripedBmp(unsigned paint, unsigned stripe) {
  // Bands run diagonally with period 8 in x+y, and every third band takes the stripe colour; e.g.
  // pixel (10,5) gives (15/8)%3 = 1, so it is paint.
  return Bmp24(80, 48,
               [&](unsigned x, unsigned y) { return ((x + y) / 8) % 3 == 0 ? stripe : paint; });
}

struct DemoSkin {
  const char* folder;
  const char* code;  // the slot code its files carry
  const char* aircraft;
  const char* about;
  const char* picture;  // SKINPIC, MYPIC or a .bmp name
  unsigned paint, stripe;
  bool flight_file;  // carries a .flt, which only "Include flt files" unloads
};

// File names come from the skin's code: "sp09" gives psp09.3dz, sp09.tpc, sp09cock.tpc and, with
// flight_file, sp09.flt; seeds seed to seed+3 keep each file's filler apart.
void PutSkin(const fs::path& set, const DemoSkin& s, unsigned seed) {
  fs::path dir = set / s.folder;
  MakeFolder(dir);
  std::string code = s.code;
  WriteFileAtomic(dir / ("p" + code + ".3dz"), Filler(6000, seed));
  WriteFileAtomic(dir / (code + ".tpc"), Filler(9000, seed + 1));
  WriteFileAtomic(dir / (code + "cock.tpc"), Filler(3000, seed + 2));
  if (s.flight_file) WriteFileAtomic(dir / (code + ".flt"), Filler(1024, seed + 3));
  WriteFileAtomic(dir / s.picture, StripedBmp(s.paint, s.stripe));
  WriteLines(dir / "contents.txt", {s.aircraft, s.about});
}

}  // namespace

void MakeDemoSkins(const fs::path& kex) {
  const DemoSkin active[] = {
      {"A-11 Spitfire IX invasion stripes", "sp09", "Spitfire Mk IX",
       "Invasion stripes of June 1944.", "SKINPIC", 0x5A6B4A, 0xF0F0F0, false},
      {"A-11 Spitfire IX clipped wings", "sp09", "Spitfire Mk IX LF",
       "Clipped wings and a grey-green scheme.", "mypic", 0x70806A, 0x4A5A40, false},
      {"A-9 Hurricane night fighter", "hurr", "Hurricane IIc", "All black, for the night raids.",
       "night.bmp", 0x202020, 0x603030, false},
      {"A-16 Bf 109E JG 26", "109e", "Bf 109E-4", "Yellow nose of JG 26, with its own flight file.",
       "SKINPIC", 0x8090A0, 0xE0C020, true},
  };
  const DemoSkin desert[] = {
      {"A-11 Spitfire Vb tropical", "sp09", "Spitfire Mk Vb trop",
       "Desert sand and stone for North Africa.", "SKINPIC", 0xC8A870, 0x8A6A40, false},
      {"A-17 Bf 109F JG 27", "109g", "Bf 109F-4 trop", "Sand with green mottle, JG 27.", "mypic",
       0xD0B080, 0x607040, false},
  };
  // seed += 10 runs before each call, so the first Skinfolder skin gets 210 and the last desert
  // skin 260.
  unsigned seed = 200;
  for (const auto& s : active) PutSkin(kex / "Skinfolder", s, seed += 10);
  for (const auto& s : desert) PutSkin(kex / "Desert Skins", s, seed += 10);
  WriteLines(kex / "Skins.ini", {"Original Skins", "Desert Skins"});
}

}  // namespace kex::demo
