// The files of a plane folder and of skins: .kex records, LoadoutOffsets, .lox, .lo1 and .lo2
// byte lists, plane-folder names and skin file names.
#include "base/errors.h"
#include "fuzz_input.h"
#include "slots/kex_file.h"
#include "slots/loadouts.h"
#include "slots/skin_grid.h"

using namespace kex;

namespace {

// Pick 0 reads LoadoutOffsets, 1 a .lox file, 2 a .lo1 file and any other value a .lo2 file. Only
// the three patch lists are checked against a 12,000-byte file.
void Loadouts(int pick, const std::vector<std::string>& lines) {
  const fs::path file = "fuzz";
  std::vector<BytePatch> patches;
  if (pick == 0) {
    ParseLoadoutOffsets(lines, file);
    return;
  }
  // The slot comes from the line count and is always 0–29; for example, 45 lines give slot 15.
  int slot = lines.size() % 30;
  if (pick == 1)
    patches = LoxPatches(lines, file);
  else if (pick == 2)  // .lo1
    patches = SequencePatches(lines, kDefaultLoadoutOffsets[slot], kLoadoutRecord, slot, file);
  else  // .lo2
    patches = SequencePatches(lines, SecondLoadoutStart(slot), kSecondLoadoutRecord, slot, file);
  // A patch list that passes this check must lie wholly in 0–11999. Otherwise Require aborts, and
  // the fuzzer keeps the input.
  CheckPatchesInside(patches, 12000, file);
  for (const auto& p : patches) fuzz::Require(p.position >= 0 && p.position < 12000);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Six choices: 0 for .kex lines, 1 for a single name and 2–5 for the loadout readers.
  auto in = fuzz::Split(data, size, 6);
  try {
    switch (in.pick) {
      case 0: {
        auto lines = in.Lines();
        SummariseKex(lines);
        ParseKex(lines, "fuzz.kex").FileCode();
        break;
      }
      case 1: {
        std::string name(in.rest);
        // A name accepted as a plane-folder name must also give a slot that is not negative.
        if (IsPlaneFolderName(name)) fuzz::Require(PlaneFolderSlot(name) >= 0);
        WholeNumber(name);
        IsSkinPreviewFile(name);
        IsSkinGameDataFile(name);
        SkinNumber(name);
        NeverFromSkin(name);
        break;
      }
      // An empty input (pick -1) also lands here, as -3, and takes the .lo2 branch with no lines
      // and slot 0.
      default:
        Loadouts(in.pick - 2, in.Lines());
    }
  } catch (const KexError&) {
  }
  return 0;
}
