#pragma once
// Bytes the demo files are made of: filler that differs per seed, and small pictures.
#include <cstddef>
#include <functional>
#include <string>

namespace kex::demo {

/// `size` deterministic bytes, different for each seed.
std::string Filler(std::size_t size, unsigned seed);
/// `v` as 2 (4) little-endian bytes.
std::string Le16(unsigned v);
std::string Le32(unsigned v);
/// A 24-bit BMP of `w` x `h` pixels; `rgb(x, y)` gives each pixel as 0xBBGGRR.
std::string Bmp24(unsigned w, unsigned h, const std::function<unsigned(unsigned, unsigned)>& rgb);

}  // namespace kex::demo
