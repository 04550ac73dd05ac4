#pragma once
// The Magic Number: the short code an online host publishes so that every guest can set up the
// same game. It packs the MISN code (8 digits), the GUP code (4), the key-control code (2) and a
// season letter, the optional parts present only in some lengths (3, 7, 11 or 15 characters).
#include <optional>
#include <string>

namespace kex {

inline constexpr const char* kAssemblingCaption =
    "...Please wait while a large number of combinations are assembled!";
inline constexpr const char* kNoMisnCode = "00000000";

/// The season letter of an Option7/Option9 index: "I", "S", "W", "D" ("I" when none).
std::string SeasonLetter(std::optional<int> index);
/// The Option7 index of a season letter ("I" 0 ... "D" 3), none for any other character.
std::optional<int> SeasonOfLetter(char letter);

/// The GUP code that the code box holds, by its length: 4 the whole text; 5, 6 or 7 its first
/// four characters (with a season letter, a key-control code, or both); 12 or 14 characters 9 to
/// 12; anything else none ("").
std::string GupCodeOfCodeBox(const std::string& text8);

/// A new number: the MISN code in front unless it is "00000000", then the GUP code, the
/// key-control code and the season letter.
std::string BuildMagicNumber(const std::string& misn_code, const std::string& gup_code,
                             const std::string& kc_code, std::optional<int> season);

/// The clipboard watch: 7, 11 or 15 characters, every one but the last a digit.
bool LooksLikeMagicNumber(const std::string& text);
/// The shape a number must have before it is applied: 3, 7, 11 or 15 characters, every one but
/// the last a digit and the last one not.
bool IsMagicNumber(const std::string& text);
/// Why `text` is not a Magic Number, in the player's words; "" when it is one or is empty.
std::string WhyNotMagicNumber(const std::string& text);
/// The key-control selection a number asks for (its two digits before the letter), 0 for none.
int KcNumberOf(const std::string& number);

}  // namespace kex
