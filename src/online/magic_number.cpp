/*
 * Converts between season letters and indexes, reads the GUP code out of the code box by its
 * length, and builds and checks Magic Numbers by length and digit pattern. The checks share
 * DigitsThenOne, which looks at every character but the last.
 */
#include "online/magic_number.h"

#include <cctype>

namespace kex {
namespace {

bool Digit(char c) { return c >= '0' && c <= '9'; }

// Empty or one-character text passes too, because the loop only covers the characters before the
// last, so callers check the length first.
bool DigitsThenOne(const std::string& text) {
  for (std::size_t i = 0; i + 1 < text.size(); ++i)
    if (!Digit(text[i])) return false;
  return true;
}

}  // namespace

std::string SeasonLetter(std::optional<int> index) {
  static const char* const kLetters[] = {"I", "S", "W", "D"};
  // No index, or any index outside 0..3, gives "I", so a built number always ends in a letter.
  if (!index || *index < 0 || *index > 3) return "I";
  return kLetters[*index];
}

std::optional<int> SeasonOfLetter(char letter) {
  switch (letter) {
    case 'I':
      return 0;
    case 'S':
      return 1;
    case 'W':
      return 2;
    case 'D':
      return 3;
    default:
      return std::nullopt;
  }
}

std::string GupCodeOfCodeBox(const std::string& text8) {
  switch (text8.size()) {
    case 4:
      return text8;
    case 5:  // a GUP code with its season letter, as the record keeps it
    case 6:
    case 7:  // a number with a GUP code and no AIs: pressing again keeps its GUP code
      return text8.substr(0, 4);
    case 12:
    case 14:
      return text8.substr(8, 4);
    default:
      return "";
  }
}

std::string BuildMagicNumber(const std::string& misn_code, const std::string& gup_code,
                             const std::string& kc_code, std::optional<int> season) {
  std::string number = gup_code;
  if (misn_code != kNoMisnCode) number = misn_code + number;
  // Example: GUP "1234", key-control "05", season 2 and MISN "00000000" give "123405W" (7
  // characters); a real MISN code in front makes 15.
  return number + kc_code + SeasonLetter(season);
}

bool LooksLikeMagicNumber(const std::string& text) {
  std::size_t n = text.size();
  return (n == 7 || n == 11 || n == 15) && DigitsThenOne(text);
}

bool IsMagicNumber(const std::string& text) {
  std::size_t n = text.size();
  return (n == 3 || n == 7 || n == 11 || n == 15) && DigitsThenOne(text) && !Digit(text.back());
}

std::string WhyNotMagicNumber(const std::string& text) {
  if (text.empty() || IsMagicNumber(text)) return "";
  return "A Magic Number is 3, 7, 11 or 15 characters: digits, then the season letter";
}

int KcNumberOf(const std::string& number) {
  int value = 0;
  // Only the last three characters count, and the first non-digit ends the reading: "123405W"
  // reads "05W" and gives 5, while "12" gives 12.
  for (std::size_t i = number.size() < 3 ? 0 : number.size() - 3; i < number.size(); ++i) {
    if (!Digit(number[i])) break;
    value = value * 10 + (number[i] - '0');
  }
  return value;
}

}  // namespace kex
