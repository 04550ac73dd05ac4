/*
 * Compares the game directory with what the loaded folders should have left there and returns one
 * Finding per discrepancy, without changing a file. CheckGame first reports a change cut short.
 * CheckProgram then compares eaw.exe with the program the loaded folders' patches make and names,
 * for each differing stretch, the patch that last wrote it. BroughtByFolders lists each copied
 * file with its last provider and fills a key map; CheckBrought checks those files' sizes and,
 * optionally, their bytes, and CheckLoose uses the key map to find game files no folder brought. A
 * read failure becomes an "unchecked" finding rather than ending the check.
 */
#include "loading/check_game.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <map>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "base/change.h"
#include "base/errors.h"
#include "base/names.h"
#include "loading/changed_files.h"
#include "loading/put_back.h"

namespace kex {

namespace {

const PatternList kMisnFiles("misn4?.dat");

// An error's text on one line: each finding is one.
std::string OneLine(std::string text) {
  for (char& c : text)
    if (c == '\n' || c == '\r') c = ' ';
  return text;
}

std::string Quoted(const fs::path& folder) { return "\"" + NameOf(folder) + "\""; }

// 1 gives "1 byte"; 0 and 2 give "0 bytes" and "2 bytes".
std::string Bytes(std::uintmax_t n) { return std::to_string(n) + (n == 1 ? " byte" : " bytes"); }

// At least six hex digits: 4096 gives "0x001000".
std::string Offset(std::size_t at) {
  char text[24];
  std::snprintf(text, sizeof text, "0x%06llx", static_cast<unsigned long long>(at));
  return text;
}

// --- eaw.exe ------------------------------------------------------------------------------

using Range = std::pair<std::size_t, std::size_t>;  // inclusive

// Where `a` and `b` differ over their common length, contiguous bytes merged. Equal blocks are
// passed over whole: most of the program agrees.
std::vector<Range> DifferingRanges(std::string_view a, std::string_view b) {
  // Whole 4096-byte blocks are compared with memcmp, and only a differing block is walked byte by
  // byte. Bytes past the shorter length are never ranges; CheckProgram reports a size difference
  // on its own.
  constexpr std::size_t kBlock = 4096;
  std::vector<Range> ranges;
  std::size_t n = std::min(a.size(), b.size());
  for (std::size_t at = 0; at < n; at += kBlock) {
    std::size_t end = std::min(n, at + kBlock);
    if (std::memcmp(a.data() + at, b.data() + at, end - at) == 0) continue;
    for (std::size_t i = at; i < end; ++i) {
      if (a[i] == b[i]) continue;
      // A difference right after the last range extends it even across a block edge, so
      // differences at 4095 and 4096 form one range.
      if (!ranges.empty() && ranges.back().second + 1 == i)
        ranges.back().second = i;
      else
        ranges.push_back({i, i});
    }
  }
  return ranges;
}

// Which patch wrote each offset last: a boundary offset -> the patch from there on (-1: none).
class Owners {
 public:
  // Spans are applied in list order, and a later one wins. For each span, the owner just past its
  // end is saved, the bounds inside are dropped, and then the start and the point after the end
  // are set. Span {0,9} of patch 0 followed by {4,5} of patch 1 gives 0→0, 4→1, 6→0, 10→-1.
  explicit Owners(const std::vector<ExpectedExe::Span>& spans) {
    for (const auto& s : spans) {
      std::uint64_t after = std::uint64_t{s.end} + 1;
      long next = At(after);
      bounds_.erase(bounds_.lower_bound(s.start), bounds_.upper_bound(after));
      bounds_[s.start] = static_cast<long>(s.patch);
      bounds_[after] = next;
    }
  }
  long At(std::uint64_t at) const {
    auto it = bounds_.upper_bound(at);
    // The owner is the value at the last bound at or before `at`; before the first bound it is -1.
    return it == bounds_.begin() ? -1 : std::prev(it)->second;
  }
  // The first offset after `at` where the owner may change.
  std::uint64_t NextBound(std::uint64_t at) const {
    auto it = bounds_.upper_bound(at);
    // UINT64_MAX when no bound follows, which stops the caller's loops.
    return it == bounds_.end() ? UINT64_MAX : it->first;
  }

 private:
  std::map<std::uint64_t, long> bounds_;
};

// The program the patches went onto.
std::string BaseText(const ExpectedExe& expected, const std::vector<fs::path>& loaded) {
  // expected.base, when set, is an index into `loaded`.
  return expected.base ? "the own eaw.exe of " + Quoted(loaded[*expected.base])
                       : "the reference program";
}

std::string RangeText(const Range& r, long owner, const ExpectedExe& expected,
                      const std::vector<fs::path>& loaded) {
  bool one = r.first == r.second;
  std::string text = "eaw.exe byte" + std::string(one ? " " : "s ") + Offset(r.first) +
                     (one ? "" : "-" + Offset(r.second)) + " (" + Bytes(r.second - r.first + 1) +
                     (one ? ") differs from " : ") differ from ");
  // The owner indexes expected.patches, and the patch's folder indexes `loaded`.
  if (owner >= 0) {
    const auto& patch = expected.patches[static_cast<std::size_t>(owner)];
    return text + "what the patch " + patch.name + " of " + Quoted(loaded[patch.folder]) +
           " writes there";
  }
  return text + BaseText(expected, loaded) + "; no loaded folder's patch writes there";
}

void CheckProgram(const SessionState& ctx, const std::vector<fs::path>& loaded,
                  std::vector<Finding>& out) {
  auto game = FindFileCi(ctx.EAWDir(), "eaw.exe");
  if (!game) {
    out.push_back({"missing", "eaw.exe: the game directory holds no program"});
    return;
  }
  ExpectedExe expected;
  std::string actual;
  try {
    // If either the expected program or the game's copy cannot be read, one unchecked finding
    // replaces all program checks.
    expected = ExpectedProgram(ctx.KEXDir(), loaded);
    actual = ReadFile(*game);
  } catch (const KexError& e) {
    out.push_back({"unchecked", "eaw.exe could not be checked: " + OneLine(e.what())});
    return;
  }
  // A size difference is reported, but the bytes are still compared over the common length.
  if (actual.size() != expected.bytes.size())
    out.push_back({"program", "eaw.exe is " + Bytes(actual.size()) + "; the loaded folders make " +
                                  Bytes(expected.bytes.size()) + " of " +
                                  BaseText(expected, loaded)});
  std::vector<Range> ranges = DifferingRanges(actual, expected.bytes);
  if (ranges.empty()) return;
  Owners owners(expected.spans);
  for (const Range& r : ranges) {
    // One finding per stretch of one owner: a range may run past the end of a patch.
    std::size_t at = r.first;
    while (at <= r.second) {
      long owner = owners.At(at);
      std::uint64_t next = owners.NextBound(at);
      while (next <= r.second && owners.At(next) == owner) next = owners.NextBound(next);
      std::size_t end = next - 1 < r.second ? static_cast<std::size_t>(next - 1) : r.second;
      out.push_back({"program", RangeText({at, end}, owner, expected, loaded)});
      at = end + 1;
    }
  }
}

// --- brought files ------------------------------------------------------------------------

bool IsMFolder(const fs::path& folder) {
  // The same first-letter test that ReadFolderContents passes to RouteFile.
  std::string name = NameOf(folder);
  return !name.empty() && name[0] == 'm';
}

struct Brought {
  Place place;
  std::string name;    // as the folder spells it
  std::size_t folder;  // the last loaded folder that brings it
};

// The files the loaded folders brought, the last loaded provider of each, by folder in load
// order. `keys` gets the place digit and upper-case name of each.
std::vector<Brought> BroughtByFolders(const SessionState& ctx, const std::vector<fs::path>& loaded,
                                      std::unordered_map<std::string, std::size_t>& keys,
                                      std::vector<Finding>& out) {
  std::vector<Brought> brought;
  for (std::size_t i = 0; i < loaded.size(); ++i) {
    // A loaded folder that is the game directory itself is skipped.
    if (IsGameDir(loaded[i], ctx.EAWDir())) continue;  // its load copies nothing
    std::vector<std::string> files;
    try {
      files = ListFilesAnyOrder(loaded[i]);
    } catch (const KexError& e) {
      out.push_back({"unchecked", "The files of " + Quoted(loaded[i]) +
                                      " could not be checked: " + OneLine(e.what())});
      continue;
    }
    bool m_flag = IsMFolder(loaded[i]);
    for (auto& name : files) {
      auto place = PlaceOf(RouteFile(name, m_flag));
      if (!place) continue;
      // Never copied (the selector's own record), or checked with the program.
      if (*place == Place::kTop && (IsSelectorFile(name) || EqualsCi(name, "eaw.exe"))) continue;
      std::string key = std::to_string(static_cast<int>(*place)) + Upper(name);
      // The first sighting appends an entry. A later folder overwrites that entry in place, so the
      // provider ends up being the last in load order.
      auto [it, added] = keys.emplace(key, brought.size());
      if (added)
        brought.push_back({*place, std::move(name), i});
      else
        brought[it->second] = {*place, std::move(name), i};
    }
  }
  // Sorting reorders `brought`, so the indices in `keys` no longer point at their entries;
  // CheckLoose only tests keys for presence.
  std::sort(brought.begin(), brought.end(), [](const Brought& a, const Brought& b) {
    if (a.folder != b.folder) return a.folder < b.folder;
    if (a.place != b.place) return a.place < b.place;
    return LessCi(a.name, b.name);
  });
  return brought;
}

void CheckBrought(const SessionState& ctx, const std::vector<fs::path>& loaded,
                  const std::vector<Brought>& brought, const CheckOptions& options,
                  std::vector<Finding>& out) {
  static const PatternList rewritten(kRewrittenInGame);
  // Each place's directory is indexed at most once, the first time a file of that place is
  // checked.
  std::optional<DirIndex> game[3];  // each place listed once, when first needed
  const std::string sep(1, static_cast<char>(fs::path::preferred_separator));
  for (const Brought& b : brought) {
    auto& index = game[static_cast<int>(b.place)];
    if (!index) index.emplace(PlaceDir(ctx.EAWDir(), b.place), true);
    auto found = index->Find(b.name);
    // Files outside the top place are shown with their sub-folder name and the game's spelling
    // when it was found.
    std::string shown =
        (b.place == Place::kTop ? "" : NameOf(index->dir()) + sep) + found.value_or(b.name);
    const fs::path& folder = loaded[b.folder];
    if (!found) {
      out.push_back({"missing", shown + " is missing (brought by " + Quoted(folder) + ")"});
      continue;
    }
    // The selector, or a skin, writes over these after the load.
    if (rewritten.Matches(b.name) || (options.others && options.others->Has(b.place, b.name)))
      continue;
    try {
      std::uintmax_t size = FileSize(index->dir() / *found);
      std::uintmax_t copy = FileSize(folder / b.name);
      // Sizes are compared first; the bytes are read only with options.deep and only when the
      // sizes match.
      if (size != copy)
        out.push_back({"size", shown + " is " + Bytes(size) + ", its copy in " + Quoted(folder) +
                                   " " + Bytes(copy)});
      else if (options.deep && !SameBytes(index->dir() / *found, folder / b.name))
        out.push_back({"bytes", shown + " differs from its copy in " + Quoted(folder)});
    } catch (const KexError& e) {
      out.push_back({"unchecked", shown + " could not be checked: " + OneLine(e.what())});
    }
  }
}

void CheckLoose(const SessionState& ctx, const std::unordered_map<std::string, std::size_t>& keys,
                const CheckOptions& options, std::vector<Finding>& out) {
  std::vector<std::string> loose;
  try {
    loose = LooseFiles(ctx.EAWDir());
  } catch (const KexError& e) {
    out.push_back({"unchecked", "The game directory could not be listed: " + OneLine(e.what())});
    return;
  }
  // Sorted regardless of case so the findings come out in a fixed order.
  std::sort(loose.begin(), loose.end(), LessCi);
  const std::string top = std::to_string(static_cast<int>(Place::kTop));
  for (const auto& name : loose) {
    // Only top-place keys are tested. A file a folder brought, or one options.others knows, is not
    // loose.
    if (keys.count(top + Upper(name)) || (options.others && options.others->Has(Place::kTop, name)))
      continue;
    if (kMisnFiles.Matches(name)) continue;  // the selector's own, made for an online game
    out.push_back({"loose", name + ": no loaded folder brought it (Reset All moves it aside)"});
  }
}

}  // namespace

std::vector<Finding> CheckGame(const SessionState& ctx, const std::vector<fs::path>& loaded,
                               const CheckOptions& options) {
  std::vector<Finding> out;
  // A change cut short is reported first, ahead of the differences it may cause.
  PendingChange pending = FindPendingChange(ctx.KEXDir());
  if (!pending.what.empty())
    out.push_back({"journal", "A change was cut short: " + pending.what + " (" +
                                  std::to_string(pending.steps) +
                                  " steps noted); kexctl recover, or \"Undo the change cut "
                                  "short\" in the window, undoes it"});
  CheckProgram(ctx, loaded, out);
  std::unordered_map<std::string, std::size_t> keys;
  // Must run before CheckLoose, which reads the keys it fills.
  std::vector<Brought> brought = BroughtByFolders(ctx, loaded, keys, out);
  CheckBrought(ctx, loaded, brought, options, out);
  CheckLoose(ctx, keys, options, out);
  return out;
}

}  // namespace kex
