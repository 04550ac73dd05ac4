// Names as people type them: the case left to chance, a slash after a folder's name, a letter
// wrong.
#include <algorithm>
#include <cctype>

#include "base/errors.h"
#include "base/names.h"
#include "cli/commands.h"

namespace kex::cli {
namespace {

// tolower needs an unsigned char value, because a negative char (a byte of 0x80 or more) is
// undefined behaviour there.
char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

// Edits (insert, delete, change a letter) from one name to the other, letters compared without
// regard to case.
std::size_t Distance(const std::string& a, const std::string& b) {
  // Keeps a single row of the edit table: row[j] is the distance from a's first i letters to b's
  // first j letters, and diagonal carries the previous row's row[j-1].
  std::vector<std::size_t> row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      std::size_t above = row[j];
      // Takes the cheapest of a deletion, an insertion, or a match or change; "Qiet" against
      // "Quiet" costs 1.
      row[j] = std::min(
          {row[j] + 1, row[j - 1] + 1, diagonal + (Lower(a[i - 1]) == Lower(b[j - 1]) ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

// An empty part always matches, since std::search then returns text.begin().
bool ContainsCi(const std::string& text, const std::string& part) {
  return std::search(text.begin(), text.end(), part.begin(), part.end(),
                     [](char x, char y) { return Lower(x) == Lower(y); }) != text.end();
}

// With " or " the names "A", "B" and "C" give "A", "B" or "C", each passed through ShownName.
std::string Quoted(const std::vector<std::string>& names, const char* last_joint) {
  std::string text;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i > 0) text += i + 1 == names.size() ? last_joint : ", ";
    text += "\"" + ShownName(names[i]) + "\"";
  }
  return text;
}

}  // namespace

// Strips trailing slashes and backslashes but leaves one character, so "Music//" gives "Music" and
// "/" stays "/".
std::string TypedName(const std::string& typed) {
  std::string name = typed;
  while (name.size() > 1 && (name.back() == '/' || name.back() == '\\')) name.pop_back();
  return name;
}

std::vector<std::string> ClosestNames(const std::vector<std::string>& names,
                                      const std::string& typed) {
  std::vector<std::pair<std::size_t, std::string>> near;
  // The tolerance is at least 2 edits, or a quarter of the typed length: 12 letters allow 3.
  std::size_t most = std::max<std::size_t>(2, typed.size() / 4);
  for (const auto& name : names) {
    std::size_t d = Distance(typed, name);
    if (d <= most || (typed.size() >= 3 && ContainsCi(name, typed))) near.emplace_back(d, name);
  }
  // A stable sort keeps the list's own order among equal distances; at most 3 suggestions survive.
  std::stable_sort(near.begin(), near.end(),
                   [](const auto& x, const auto& y) { return x.first < y.first; });
  std::vector<std::string> closest;
  for (std::size_t i = 0; i < near.size() && i < 3; ++i) closest.push_back(near[i].second);
  return closest;
}

std::string MatchName(const std::vector<std::string>& names, const std::string& typed,
                      const std::string& what, const std::string& where) {
  std::string name = TypedName(typed);
  // An exact match wins first, so a name that differs from another only in case is still chosen
  // directly.
  if (std::find(names.begin(), names.end(), name) != names.end()) return name;
  std::vector<std::string> matches;
  // The same name listed twice collapses into one match, so it does not count as ambiguous.
  for (const auto& candidate : names)
    if (EqualsCi(candidate, name) &&
        std::find(matches.begin(), matches.end(), candidate) == matches.end())
      matches.push_back(candidate);
  if (matches.size() == 1) return matches[0];
  if (matches.size() > 1)
    throw Refused("\"" + ShownName(typed) + "\" names several " + what + "s " + where + ": " +
                  Quoted(matches, " and ") + "; give the name with its letters' case");
  // Shown escaped: a NUL would cut the message short, a line break split it.
  std::string text = "No " + what + " named \"" + ShownName(typed) + "\" " + where;
  // Suggestions are computed from the name with its trailing slashes stripped, not from the raw
  // input.
  std::vector<std::string> closest = ClosestNames(names, name);
  if (!closest.empty()) text += "; did you mean " + Quoted(closest, " or ") + "?";
  throw Refused(text);
}

}  // namespace kex::cli
