/*
 * Shows and edits the convoy sizes, which are single bytes at fixed offsets of the game's eaw.exe
 * listed in kConvoyBytes. Each byte has a text box in convoy_. A write checks the box's text, then
 * changes the byte inside AsOneChange. Label56_Click fills every box from the game; Label57_Click
 * writes every standard value.
 */
#include "online/convoys.h"

#include "base/change.h"
#include "base/errors.h"
#include "base/fsio.h"

namespace kex {

namespace {

fs::path ConvoyExe(const fs::path& eaw_dir) {
  fs::path exe = ResolveCi(eaw_dir, "eaw.exe");
  if (!IsFile(exe)) throw FileError("open", exe.string(), "the game directory holds no eaw.exe");
  return exe;
}

/// Refused before anything is read or written when eaw.exe is too short for the convoy bytes.
void CheckConvoyRoom(const InPlaceFile& exe) {
  // The program must be longer than the third entry's offset, checked before any read or write.
  if (exe.size() <= kConvoyBytes[2].offset)
    throw Refused("\"" + exe.path().string() + "\" is too short (" + std::to_string(exe.size()) +
                  " bytes) to hold the convoy sizes; it was left as it was");
}

}  // namespace

void ConvoySizes::SetConvoyBox(int index, const std::string& text) {
  convoy_.at(static_cast<std::size_t>(index)) = text;
}

void ConvoySizes::WriteConvoy(int index) {
  const ConvoyByte& convoy = kConvoyBytes.at(static_cast<std::size_t>(index));
  const std::string& text = convoy_[static_cast<std::size_t>(index)];
  // At most three digits and nothing else, so "1000", "-1" and "" fail here; "256" passes this
  // check but fails the 255 limit, and "007" is written as 7.
  bool whole = !text.empty() && text.size() <= 3 &&
               text.find_first_not_of("0123456789") == std::string::npos;
  if (!whole || std::stoi(text) > 255) {
    Refused refused(std::string(convoy.label) + ": \"" + text +
                    "\" is not a whole number from 0 to 255; nothing was written");
    // The box falls back to the game's current value before the refusal leaves.
    ShowGameValue(index);
    throw refused;
  }
  AsOneChange(state_.EAWDir(), state_.KEXDir(),
              std::string("the convoy size \"") + convoy.label + "\"", [&] {
                InPlaceFile exe(ConvoyExe(state_.EAWDir()));
                CheckConvoyRoom(exe);
                exe.Write(convoy.offset, std::string(1, static_cast<char>(std::stoi(text))));
                exe.Close();
              });
}

void ConvoySizes::ShowGameValue(int index) {
  auto& box = convoy_[static_cast<std::size_t>(index)];
  try {
    InPlaceFile exe(ConvoyExe(state_.EAWDir()), false);
    CheckConvoyRoom(exe);
    // Read as unsigned char, so a byte above 127 shows as 128–255, not as a negative number.
    box = std::to_string(static_cast<unsigned char>(
        exe.Read(kConvoyBytes[static_cast<std::size_t>(index)].offset, 1)[0]));
  } catch (const KexError&) {
    box.clear();  // the game holds no value to show; the refusal says what went wrong
  }
}

// Fills every box from the program; a missing or short eaw.exe throws before any box changes.
void ConvoySizes::Label56_Click() {
  InPlaceFile exe(ConvoyExe(state_.EAWDir()), false);
  CheckConvoyRoom(exe);
  for (std::size_t i = 0; i < kConvoyBytes.size(); ++i)
    convoy_[i] = std::to_string(static_cast<unsigned char>(exe.Read(kConvoyBytes[i].offset, 1)[0]));
}

void ConvoySizes::Label57_Click() {
  AsOneChange(state_.EAWDir(), state_.KEXDir(), "the standard convoy sizes", [&] {
    InPlaceFile exe(ConvoyExe(state_.EAWDir()));
    CheckConvoyRoom(exe);
    for (const ConvoyByte& convoy : kConvoyBytes)
      exe.Write(convoy.offset, std::string(1, static_cast<char>(convoy.standard)));
    exe.Close();
  });
  // The boxes change only after AsOneChange returned; if it throws, they still show the old
  // values.
  for (std::size_t i = 0; i < kConvoyBytes.size(); ++i)
    convoy_[i] = std::to_string(kConvoyBytes[i].standard);
}

}  // namespace kex
