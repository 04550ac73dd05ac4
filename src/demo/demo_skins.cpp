#include "demo/demo_skins.h"

#include <string>
#include <vector>

#include "base/text_lines.h"

namespace kex::demo {
namespace {

std::string Bytes(std::size_t size, unsigned seed) {
  std::string out(size, '\0');
  unsigned x = seed * 2246822519u + 3;
  for (auto& c : out) {
    x = x * 1103515245u + 12345u;
    c = static_cast<char>(x >> 23);
  }
  return out;
}

std::string Le(unsigned v, int bytes) {
  std::string out;
  for (int i = 0; i < bytes; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
  return out;
}

// A small 24-bit BMP: the paint's colour with diagonal stripes of the second colour.
std::string StripedBmp(unsigned paint, unsigned stripe) {
  const unsigned w = 80, h = 48, size = w * 3 * h;
  std::string out = "BM" + Le(54 + size, 4) + Le(0, 4) + Le(54, 4) + Le(40, 4) + Le(w, 4) +
                    Le(h, 4) + Le(1, 2) + Le(24, 2) + Le(0, 4) + Le(size, 4) + Le(2835, 4) +
                    Le(2835, 4) + Le(0, 4) + Le(0, 4);
  for (unsigned y = 0; y < h; ++y)
    for (unsigned x = 0; x < w; ++x) {
      unsigned rgb = ((x + y) / 8) % 3 == 0 ? stripe : paint;
      out += Le(rgb & 0xFF, 1) + Le((rgb >> 8) & 0xFF, 1) + Le(rgb >> 16, 1);
    }
  return out;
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

void PutSkin(const fs::path& set, const DemoSkin& s, unsigned seed) {
  fs::path dir = set / s.folder;
  MakeFolder(dir);
  std::string code = s.code;
  WriteFileAtomic(dir / ("p" + code + ".3dz"), Bytes(6000, seed));
  WriteFileAtomic(dir / (code + ".tpc"), Bytes(9000, seed + 1));
  WriteFileAtomic(dir / (code + "cock.tpc"), Bytes(3000, seed + 2));
  if (s.flight_file) WriteFileAtomic(dir / (code + ".flt"), Bytes(1024, seed + 3));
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
  unsigned seed = 200;
  for (const auto& s : active) PutSkin(kex / "Skinfolder", s, seed += 10);
  for (const auto& s : desert) PutSkin(kex / "Desert Skins", s, seed += 10);
  WriteLines(kex / "Skins.ini", {"Original Skins", "Desert Skins"});
}

}  // namespace kex::demo
