/*
 * Keeps the fuel value and position from the last slot switch as decimal label text, and on each
 * fuel choice scales that value and writes it into the game's planes.dat. SetSwitched must run
 * before ChooseOption, and the labels are parsed again on every choice.
 */
#include "slots/fuel.h"

#include "base/change.h"
#include "base/errors.h"
#include "gamedata/planes_dat.h"

namespace kex {
namespace {

// The whole number a label holds; the labels are filled by the selector, so anything else
// means they were not set by a slot switch.
long LabelNumber(const std::string& text, const char* label) {
  // Nine digits at most keeps std::stol inside long range; an empty label or a sign fails here.
  bool digits = !text.empty() && text.size() <= 9;
  for (char c : text) digits = digits && c >= '0' && c <= '9';
  if (!digits) throw Refused(std::string(label) + " does not hold a number: \"" + text + "\".");
  return std::stol(text);
}

}  // namespace

void FuelPanel::SetSwitched(unsigned fuel, int position) {
  label26 = std::to_string(fuel);
  label27 = std::to_string(position);
}

long FuelPanel::ScaledFuel(long fuel, int option) {
  switch (option) {
    case 1:
      // Multiplying first keeps the floor exact: 1001 gives 3003 / 4 = 750.
      return fuel * 3 / 4;
    case 2:
      return fuel / 2;
    case 3:
      return fuel / 4;
    default:
      return fuel;
  }
}

void FuelPanel::ChooseOption(int option_index) {
  if (option_index < 0 || option_index >= static_cast<int>(kOptionCaptions.size()))
    throw Refused("There is no fuel option " + std::to_string(option_index) +
                  " (options are 0 to 3).");
  if (label26.empty() || label27.empty())
    throw Refused("No slot has been switched yet, so there is no fuel value to scale.");
  long fuel = ScaledFuel(LabelNumber(label26, "The fuel value of the switched slot"), option_index);
  long position = LabelNumber(label27, "The fuel position of the switched slot");
  AsOneChange(state_.EAWDir(), state_.KEXDir(), "the fuel change in planes.dat",
              [&] { WriteFuel(state_.EAWDir(), position, fuel); });
  // Set only after the write returns, so a failed write leaves the earlier choice.
  option = option_index;
}

}  // namespace kex
