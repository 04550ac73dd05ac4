// What players type and swap for online games: Magic Numbers, MISN codes and the code box, and
// the files of scripts, packages and GUP combinations.
#include "base/errors.h"
#include "fuzz_input.h"
#include "online/magic_number.h"
#include "online/misn_maker.h"
#include "online/scripts.h"

using namespace kex;

namespace {

void Codes(const std::string& text) {
  bool number = IsMagicNumber(text);
  fuzz::Require(number == (WhyNotMagicNumber(text).empty() && !text.empty()));
  int kc = KcNumberOf(text);
  fuzz::Require(kc >= 0 && (!number || kc <= 99));
  LooksLikeMagicNumber(text);
  std::string gup = GupCodeOfCodeBox(text);
  for (int role = 0; role < 4; ++role) {
    int choice = RoleChoiceOfCode(text, role);
    fuzz::Require(choice >= 0 && choice <= 99);
  }
  std::vector<std::string> list6 = {"Spitfire", "Bf 109", "", "P-51"};
  try {
    CheckMisnCodeDigits(text);
    CheckMisnCode(text, list6);
  } catch (const Refused&) {
  }
  // A number built from what the box gave is one a guest can take.
  auto season = text.empty() ? std::nullopt : SeasonOfLetter(text.back());
  std::string built = BuildMagicNumber("00000000", gup, text.substr(0, 2), season);
  SeasonLetter(season);
}

void Gup(const std::vector<std::string>& lines) {
  if (lines.empty()) return;
  std::vector<std::string> names(lines.begin() + 1, lines.end());
  bool check11 = true;
  const std::string& code = lines[0];
  for (const auto& step :
       PlanGupCombination(names, code.substr(0, 4), code.size() > 4 ? code.substr(4, 1) : "",
                          check11, code.size() % 2 == 0))
    fuzz::Require(!step.file.empty());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto in = fuzz::Split(data, size, 4);
  switch (in.pick) {
    case 0:
      Codes(std::string(in.rest));
      break;
    case 1:
      for (const auto& entry : ScriptEntries(in.Lines())) {
        fuzz::Require(!entry.empty());
        ScriptKey(entry);
        LooksLikeFolderName(entry);
      }
      break;
    case 2: {
      auto package = ParsePackage(in.Lines());
      for (const auto& entry : package.entries) ScriptKey(entry);
      break;
    }
    case 3:
      Gup(in.Lines());
      break;
  }
  return 0;
}
