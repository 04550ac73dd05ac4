#pragma once
// The state every window shares: the two directories, the last run's KEX directory, the slot
// codes, and the three file tests.
#include <array>
#include <cstdint>
#include <string>

#include "base/fsio.h"

namespace kex {

constexpr int kSlotCount = 30;

/// The game's aircraft slot codes in slot order, "p38h" (0) to "v1v1" (29).
extern const std::array<const char*, kSlotCount> kSlotCodeTable;

/// A cell background, as RGB.
struct Colour {
  std::uint8_t r = 255, g = 255, b = 255;
  bool operator==(const Colour& o) const { return r == o.r && g == o.g && b == o.b; }
  bool operator!=(const Colour& o) const { return !(*this == o); }
};
constexpr Colour kLightGreen{192, 255, 192};
constexpr Colour kLightOrange{255, 224, 192};
constexpr Colour kWhite{255, 255, 255};

struct Globals {
  fs::path KEXDir;             // the add-on library and the selector's own files
  fs::path EAWDir;             // the game's installation
  std::string LastKEXDirLine;  // first line of LastKEXDir as read at start, or "None"
  std::array<std::string, kSlotCount> SlotCodes;
  bool FolderFound = false;  // result of the last CheckFolder
  bool FileFound = false;    // result of the last CheckFile
  Colour DefaultCellColour = kWhite;

  /// Stores in FolderFound (FileFound) whether a folder (file) exists at `path` and returns it;
  /// an unreachable path counts as absent.
  bool CheckFolder(const fs::path& path);
  bool CheckFile(const fs::path& path);
};

/// Writes the 30 slot codes into `codes`, index 0 to 29.
void FillSlotCodes(std::array<std::string, kSlotCount>& codes);
/// Deletes the file when it exists; returns whether it existed. Throws FileError when it exists
/// but cannot be deleted.
bool DeleteIfPresent(const fs::path& path);

}  // namespace kex
