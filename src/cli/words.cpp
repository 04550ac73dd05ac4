/*
 * Turns a typed command line into words the way a shell would, then reads those words as bounded
 * numbers, seasons and flags. SplitWords runs first; the other helpers work on the vector it
 * returns. Malformed input raises UsageError, while a well-formed number outside its range raises
 * Refused with the allowed bounds.
 */
#include <algorithm>

#include "base/errors.h"
#include "cli/commands.h"

namespace kex::cli {

std::vector<std::string> SplitWords(const std::string& line) {
  std::vector<std::string> words;
  std::string word;
  bool in_word = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    char c = line[i];
    // A # inside a word is kept, so a#b stays one word; only a # that starts a word ends the line.
    if (c == '#' && !in_word) {
      break;  // a comment to the end of the line, as in a shell
    } else if (c == ' ' || c == '\t' || c == '\r') {
      if (in_word) words.push_back(word);
      word.clear();
      in_word = false;
    } else if (c == '\'') {
      auto end = line.find('\'', i + 1);
      if (end == std::string::npos) throw UsageError("unclosed ' in: " + line);
      word += line.substr(i + 1, end - i - 1);
      i = end;
      in_word = true;
    } else if (c == '"') {
      ++i;
      for (; i < line.size() && line[i] != '"'; ++i) {
        if (line[i] == '\\' && i + 1 < line.size() &&
            (line[i + 1] == '"' || line[i + 1] == '\\' || line[i + 1] == '$' || line[i + 1] == '`'))
          ++i;
        word += line[i];
      }
      if (i >= line.size()) throw UsageError("unclosed \" in: " + line);
      in_word = true;
    } else if (c == '\\' && i + 1 < line.size()) {
      word += line[++i];
      in_word = true;
    } else {
      word += c;
      in_word = true;
    }
  }
  if (in_word) words.push_back(word);
  return words;
}

// A sign is taken only when more follows it, so "-" alone and "+5" are refused as no number. For
// "-007", start is 1 and the zeros are trimmed to "7", giving -7. For "000" no non-zero exists, so
// the trim stops at size-1 and "0" remains. More than 9 digits are read as 1000000000, so stoll
// never sees an overlong string.
int ParseNumber(const std::string& word, int low, int high, const std::string& what) {
  std::size_t start = word.size() > 1 && word[0] == '-' ? 1 : 0;
  if (word.size() <= start || word.find_first_not_of("0123456789", start) != std::string::npos)
    throw UsageError("\"" + word + "\" is no number (a " + what + " is a number)");
  std::string digits = word.substr(start);
  digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size() - 1));
  long long value = digits.size() > 9 ? 1000000000LL : std::stoll(digits);
  if (start) value = -value;
  if (value < low || value > high)
    throw Refused("There is no " + what + " " + word + " (" + std::to_string(low) + " to " +
                  std::to_string(high) + ")");
  return static_cast<int>(value);
}

// Removes every copy of the flag, so a flag given twice counts once.
bool TakeFlag(std::vector<std::string>& args, const std::string& flag) {
  bool found = false;
  for (auto it = args.begin(); it != args.end();)
    if (*it == flag) {
      found = true;
      it = args.erase(it);
    } else {
      ++it;
    }
  return found;
}

// The result is the word's index in kSeasons, so "winter" gives 2.
int ParseSeason(const std::string& word, const std::string& usage) {
  const char* const kSeasons[] = {"ignore", "summer", "winter", "desert"};
  for (int i = 0; i < 4; ++i)
    if (word == kSeasons[i]) return i;
  throw UsageError("usage: kexctl " + usage);
}

// Both bounds are inclusive.
void ExpectArgs(const std::vector<std::string>& args, std::size_t min, std::size_t max,
                const std::string& usage) {
  if (args.size() < min || args.size() > max) throw UsageError("usage: kexctl " + usage);
}

}  // namespace kex::cli
