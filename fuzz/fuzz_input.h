#pragma once
// What the fuzz targets share: the first byte of an input chooses which reader of a family gets
// the rest, which comes as bytes or as the lines a text file would give.
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "base/fsio.h"
#include "base/text_lines.h"

namespace kex::fuzz {

struct Input {
  int pick = -1;  // -1: the input was empty
  std::string_view rest;
  std::vector<std::string> Lines() const { return SplitLines(rest); }
};

inline Input Split(const std::uint8_t* data, std::size_t size, int choices) {
  if (size == 0) return {};
  return {data[0] % choices, std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1)};
}

/// A folder of the target's own, removed when the program ends (libFuzzer and the stand-in driver
/// both end through exit).
class Folder {
 public:
  explicit Folder(const fs::path& base) {
    path_ = base / ("kex-fuzz-" + std::to_string(std::random_device{}()));
    fs::create_directories(path_);
  }
  ~Folder() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  Folder(const Folder&) = delete;
  Folder& operator=(const Folder&) = delete;
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

/// A property the reader promises does not hold: stop, so that the fuzzer keeps the input.
inline void Require(bool holds) {
  if (!holds) std::abort();
}

}  // namespace kex::fuzz
