#pragma once
// The main window's fuel panel: the fuel of the slot switched last, and the share of it that
// the player chooses to fly with, written into the game's planes.dat.
#include <array>
#include <string>

#include "base/session_part.h"

namespace kex {

/// Label26 (fuel of the slot switched last) and Label27 (its fuel position), both empty until a
/// slot has been switched, and the Option1 choice.
class FuelPanel : public SessionPart {
 public:
  explicit FuelPanel(SessionState& state) : SessionPart(state) {}
  static constexpr std::array<const char*, 4> kOptionCaptions = {"100%", "75%", "50%", "25%"};

  /// Slot switching's report of the new fuel value and its position.
  void SetSwitched(unsigned fuel, int position);
  /// Chooses Option1 `option` (0 100%, 1 75%, 2 50%, 3 25%) and writes that share of Label26's
  /// value at Label27's position of the game's planes.dat. Label26 itself is not changed, so
  /// each choice scales the switched value. Throws Refused, writing nothing, when no slot has
  /// been switched yet or the option is outside 0..3; FileError as WriteFuel does.
  void ChooseOption(int option);
  /// The fuel value `option` makes of `fuel` (integer part of 3/4, 1/2, 1/4 of it).
  static long ScaledFuel(long fuel, int option);

  std::string label26;  // fuel value, decimal
  std::string label27;  // fuel position, decimal
  int option = -1;      // the Option1 selected, -1 when none
};

}  // namespace kex
