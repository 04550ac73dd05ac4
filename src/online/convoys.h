#pragma once
// The convoy sizes (Text12, Text13, Text15): three bytes of the game's eaw.exe, read into boxes
// the player edits and written back one by one, or all set to the game's standard.
#include <array>
#include <cstdint>
#include <string>

#include "base/session_part.h"

namespace kex {

inline constexpr const char* kLabel58 =
    "Note: Values bigger than 64 do not yet give sizes bigger than 64. This works only with the "
    "US/UK version 1.2 of the game and its variants.";

/// One convoy size: a byte of the game's eaw.exe.
struct ConvoyByte {
  const char* box;    // Text12, Text13, Text15
  const char* label;  // the caption that writes it
  std::uintmax_t offset;
  std::uint8_t standard;
};
inline constexpr std::array<ConvoyByte, 3> kConvoyBytes = {{{"Text12", "Ships", 0x942F2, 4},
                                                            {"Text13", "Train wagons", 0x9433A, 6},
                                                            {"Text15", "Trucks", 0x94391, 8}}};

class ConvoySizes {
 public:
  explicit ConvoySizes(const SessionState& state) : state_(state) {}

  const std::array<std::string, 3>& ConvoyBoxes() const { return convoy_; }
  void SetConvoyBox(int index, const std::string& text);
  /// Writes box `index` as one byte of eaw.exe. Refused (nothing written) unless a whole number
  /// from 0 to 255, and the box then shows the byte eaw.exe holds (empty when it cannot be
  /// read); FileError when eaw.exe is missing or too short.
  void WriteConvoy(int index);
  /// "Read": the three bytes into the boxes.
  void Label56_Click();
  /// "Default": 4, 6 and 8 written and shown.
  void Label57_Click();

 private:
  /// Box `index` from eaw.exe, or empty when eaw.exe cannot be read.
  void ShowGameValue(int index);

  const SessionState& state_;
  std::array<std::string, 3> convoy_;
};

}  // namespace kex
