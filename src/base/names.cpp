/*
 * Compares, checks and matches names as single-byte cp1252 strings. UpperChar folds one byte, and
 * every case-insensitive test goes through it, pattern matching included. The name checks build on
 * each other: IsPlainComponent is the base rule, and CheckNewName adds the rules Windows imposes
 * on new names. Both raise Refused with the name escaped by ShownName. PatternList upper-cases its
 * patterns once, so WildMatch needs to fold only the name.
 */
#include "base/names.h"

#include <algorithm>

#include "base/errors.h"

namespace kex {
namespace {

char UpperChar(char c) {
  auto u = static_cast<unsigned char>(c);
  // ASCII lower case sits 32 above upper case; 'q' (0x71) becomes 'Q' (0x51).
  if (u >= 'a' && u <= 'z') return static_cast<char>(u - 32);
  // cp1252: à..þ map to À..Þ, except the division sign; š œ ž ÿ have their own places.
  if (u >= 0xE0 && u <= 0xFE && u != 0xF7) return static_cast<char>(u - 32);
  if (u == 0x9A) return static_cast<char>(0x8A);
  if (u == 0x9C) return static_cast<char>(0x8C);
  if (u == 0x9E) return static_cast<char>(0x8E);
  if (u == 0xFF) return static_cast<char>(0x9F);
  return c;
}

bool WildMatch(std::string_view pattern, std::string_view name) {
  // Iterative glob with back-tracking to the last star: linear in practice.
  size_t p = 0, n = 0, star = std::string_view::npos, mark = 0;
  while (n < name.size()) {
    // The pattern is already upper case, so only the name's byte is folded; '?' takes any one
    // byte.
    if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == UpperChar(name[n]))) {
      ++p;
      ++n;
    } else if (p < pattern.size() && pattern[p] == '*') {
      // Remembers the star and the name position; the star first matches nothing.
      star = p++;
      mark = n;
    } else if (star != std::string_view::npos) {
      // After a star, a mismatch lets that star swallow one more byte and retries just past it.
      // Pattern "*.MSN" on "a.msn": '.' fails against 'a', so n becomes 1 and ".msn" then matches.
      p = star + 1;
      n = ++mark;
    } else {
      // A mismatch with no earlier star cannot be recovered.
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  // Trailing stars match the empty rest; any other pattern left over means the name ended too
  // soon.
  return p == pattern.size();
}

}  // namespace

std::string Upper(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = UpperChar(c);
  return out;
}

bool EqualsCi(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (UpperChar(a[i]) != UpperChar(b[i])) return false;
  return true;
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

bool LessCi(std::string_view a, std::string_view b) {
  std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    // Bytes compare as unsigned, so accented letters sort after every ASCII letter.
    auto x = static_cast<unsigned char>(UpperChar(a[i]));
    auto y = static_cast<unsigned char>(UpperChar(b[i]));
    if (x != y) return x < y;
  }
  // A shorter name equal so far sorts first: "AB" comes before "abc".
  if (a.size() != b.size()) return a.size() < b.size();
  // Names equal in upper case fall back to byte order, so "A" comes before "a" and only identical
  // names tie.
  return a < b;
}

bool EndsWithCi(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() && EqualsCi(text.substr(text.size() - suffix.size()), suffix);
}

bool StartsWithCi(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && EqualsCi(text.substr(0, prefix.size()), prefix);
}

namespace {

bool IsControl(char c) {
  auto u = static_cast<unsigned char>(c);
  return u < 0x20 || u == 0x7F;
}

}  // namespace

bool IsPlainComponent(std::string_view name) {
  // Joined to a folder, "." names the folder itself and ".." its parent.
  if (name.empty() || name == "." || name == "..") return false;
  for (char c : name)
    if (c == '/' || c == '\\' || IsControl(c)) return false;
#ifdef _WIN32
  // "C:x" joined to a folder is a path on drive C: (no Windows name holds a colon).
  if (name.find(':') != std::string_view::npos) return false;
#endif
  return true;
}

std::string ShownName(std::string_view name) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string shown;
  shown.reserve(name.size());
  for (char c : name) {
    auto u = static_cast<unsigned char>(c);
    // Printable bytes, including every byte from 0x80 up, pass unchanged.
    if (u >= 0x20 && u != 0x7F) {
      shown += c;
    } else if (c == '\n') {
      shown += "\\n";
    } else if (c == '\r') {
      shown += "\\r";
    } else if (c == '\t') {
      shown += "\\t";
    } else {
      // Other control bytes become two hex digits, so 0x01 shows as \x01.
      shown += "\\x";
      shown += kHex[u >> 4];
      shown += kHex[u & 15];
    }
  }
  return shown;
}

std::string CheckPlainComponent(std::string_view name, std::string_view what) {
  if (IsPlainComponent(name)) return std::string(name);
  // A line break would split the record line that keeps the name into two names.
  bool control = std::any_of(name.begin(), name.end(), IsControl);
  throw Refused("Refused " + std::string(what) + " \"" + ShownName(name) + "\": " +
                (control ? "its name holds a line break or another control character, which "
                           "no record line or file name can hold; rename it"
                         : "not a plain file or folder name"));
}

namespace {

// CON, PRN, AUX, NUL, CONIN$, CONOUT$, COMn and LPTn (n also the superscripts 1, 2 and 3 of the
// code page) open a device wherever they stand, also before an extension or blanks.
bool IsDeviceName(std::string_view name) {
  // Only the part before the first dot counts, trimmed and upper-cased, so "nul .txt" gives the
  // base "NUL".
  std::string base = Upper(Trim(name.substr(0, name.find('.'))));
  for (const char* device : {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"})
    if (base == device) return true;
  // COM and LPT need exactly one listed digit after them, so "COM10" is not a device.
  return base.size() == 4 && (base.compare(0, 3, "COM") == 0 || base.compare(0, 3, "LPT") == 0) &&
         std::string_view("123456789\xB9\xB2\xB3").find(base[3]) != std::string_view::npos;
}

// Why Windows would not keep `name` as spelt; empty when it would.
std::string NotPortableBecause(std::string_view name) {
  // The rules are tried in order, and only the first one that fails is reported.
  if (name.size() > 255) return "it is longer than 255 characters";
  if (!name.empty() && (name.back() == ' ' || name.back() == '.'))
    return "Windows drops the blank or dot at its end";
  if (name.find_first_of("<>:\"|?*") != std::string_view::npos)
    return "Windows takes none of < > : \" | ? * in a name";
  if (IsDeviceName(name)) return "it is the name of a device on Windows";
  return "";
}

}  // namespace

std::string CheckNewName(std::string_view name, std::string_view what) {
  // The result is discarded; this call only raises Refused for a non-plain name.
  CheckPlainComponent(name, what);
  std::string why = NotPortableBecause(name);
  if (!why.empty())
    throw Refused("Refused " + std::string(what) + " \"" + ShownName(name) + "\": " + why +
                  "; choose another name");
  return std::string(name);
}

std::string LastPart(std::string_view name) {
  auto pos = name.find_last_of("\\/");
  // With no separator the whole name is kept. A trailing separator leaves an empty part, which
  // PlainComponent refuses.
  return std::string(pos == std::string_view::npos ? name : name.substr(pos + 1));
}

std::string PlainComponent(std::string_view name, std::string_view what) {
  std::string part = LastPart(name);
  if (!IsPlainComponent(part)) CheckPlainComponent(name, what);  // throws, naming it whole
  return part;
}

bool IsOwnFolderName(std::string_view name) {
  for (const char* own : {"Savedata", "Music", "Skinfolder", "Autoscripts", "GUPS"})
    if (EqualsCi(name, own)) return true;
  return false;
}

PatternList::PatternList(std::string_view patterns) {
  size_t start = 0;
  // Using <= lets an empty input or a trailing ';' yield one empty piece, which is dropped. The
  // loop ends once start passes the end.
  while (start <= patterns.size()) {
    size_t end = patterns.find(';', start);
    if (end == std::string_view::npos) end = patterns.size();
    std::string_view one = patterns.substr(start, end - start);
    while (!one.empty() && one.front() == ' ') one.remove_prefix(1);
    while (!one.empty() && one.back() == ' ') one.remove_suffix(1);
    // A literal "*.*" would require a dot, so it becomes "*" and also matches "readme".
    if (!one.empty()) patterns_.push_back(one == "*.*" ? std::string("*") : Upper(one));
    start = end + 1;
  }
}

// One matching pattern is enough; an empty list matches nothing.
bool PatternList::Matches(std::string_view name) const {
  for (const auto& p : patterns_)
    if (WildMatch(p, name)) return true;
  return false;
}

std::string ListForUser(const std::vector<std::string>& names) {
  std::string text;
  std::size_t shown = 0;
  for (const auto& n : names) {
    // Beyond 20 names the rest are only counted: 23 names give the first 20 and ", and 3 more".
    if (shown == 20) {
      text += ", and " + std::to_string(names.size() - shown) + " more";
      break;
    }
    text += (shown++ ? ", " : "") + n;
  }
  return text;
}

}  // namespace kex
