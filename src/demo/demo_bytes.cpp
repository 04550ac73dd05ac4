/*
 * Builds deterministic bytes for demo files: seeded filler, little-endian integers, and
 * uncompressed 24-bit BMP images put together from those integers.
 */
#include "demo/demo_bytes.h"

namespace kex::demo {

std::string Filler(std::size_t size, unsigned seed) {
  std::string out(size, '\0');
  // The seed is scrambled into the start state, so neighbouring seeds differ from the first byte
  // on.
  unsigned x = seed * 2654435761u + 7;
  for (auto& c : out) {
    // Each byte is the top 8 bits of a linear congruential step; unsigned overflow wraps by the
    // language's rules.
    x = x * 1664525u + 1013904223u;
    c = static_cast<char>(x >> 24);
  }
  return out;
}

std::string Le16(unsigned v) { return {char(v & 0xFF), char((v >> 8) & 0xFF)}; }
std::string Le32(unsigned v) { return Le16(v & 0xFFFF) + Le16(v >> 16); }

std::string Bmp24(unsigned w, unsigned h, const std::function<unsigned(unsigned, unsigned)>& rgb) {
  const unsigned size = w * 3 * h;
  // The 54-byte offset is the 14-byte file header plus the 40-byte info header; with a positive
  // height, BMP reads rows bottom-up, so y 0 is the bottom row.
  std::string out = "BM" + Le32(54 + size) + Le32(0) + Le32(54) + Le32(40) + Le32(w) + Le32(h) +
                    Le16(1) + Le16(24) + Le32(0) + Le32(size) + Le32(2835) + Le32(2835) + Le32(0) +
                    Le32(0);
  for (unsigned y = 0; y < h; ++y)
    for (unsigned x = 0; x < w; ++x) {
      // The low byte is written first, in the order BMP keeps blue, green and red.
      unsigned c = rgb(x, y);
      out += char(c & 0xFF);
      out += char((c >> 8) & 0xFF);
      out += char((c >> 16) & 0xFF);
    }
  return out;
}

}  // namespace kex::demo
