/*
 * Works out, without changing a file, what loading or unloading a library folder would do and
 * which loaded folders conflict, as lists of PlanLine findings. ReadFolderContents turns a folder
 * into its routed files and the merged byte ranges of its .LDR patches. LoadedState holds those
 * for the loaded folders in load order, along with key sets for the files the game holds and the
 * originals kept aside; owner_ maps each key to the last loaded folder that carries it. PlanLoad
 * and PlanUnload compare a folder against that state, and PlanUnload also against the state
 * Without it. Without and With return copies, so plans can be chained without touching the state
 * they started from.
 */
#include "loading/change_plan.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include "base/errors.h"
#include "base/names.h"
#include "loading/ldr_patch.h"
#include "loading/move_files.h"

namespace kex {
namespace {

using Ranges = std::vector<std::pair<std::uint32_t, std::uint32_t>>;

// The place's number followed by the upper-case name. The same key form indexes game_files_,
// originals_, owner_ and the conflict map, so callers must pass `upper` already upper-cased or
// lookups miss.
std::string Key(Place place, const std::string& upper) {
  return std::to_string(static_cast<int>(place)) + upper;
}

constexpr const char* kTheGame = "the game";
constexpr const char* kGameExe = "EAW.EXE";

// Sorts the inclusive ranges and joins any that overlap or touch. For example, {8,9},{0,3},{4,5}
// sorts to {0,3},{4,5},{8,9}; since 4 <= 3+1 the first two join to {0,5}, and since 8 > 5+1 {8,9}
// stays apart. The argument is taken by value so callers can move their list in.
Ranges Merged(Ranges ranges) {
  std::sort(ranges.begin(), ranges.end());
  Ranges merged;
  for (const auto& r : ranges)
    if (!merged.empty() && r.first <= merged.back().second + 1)
      merged.back().second = std::max(merged.back().second, r.second);
    else
      merged.push_back(r);
  return merged;
}

// The bytes both sorted, merged range lists cover.
Ranges Overlap(const Ranges& a, const Ranges& b) {
  Ranges out;
  std::size_t i = 0, j = 0;
  // Each pass intersects the current pair, then advances whichever range ends first, because that
  // range cannot meet any later range of the other list. For example, a={0,9} and b={4,5},{8,12}
  // yield {4,5} and advance j, then yield {8,9} and advance i, and the loop ends.
  while (i < a.size() && j < b.size()) {
    std::uint32_t start = std::max(a[i].first, b[j].first);
    std::uint32_t end = std::min(a[i].second, b[j].second);
    if (start <= end) out.emplace_back(start, end);
    (a[i].second < b[j].second ? i : j)++;
  }
  return out;
}

// Every byte of the program: a folder's own eaw.exe stands behind every patch range.
const Ranges kWholeProgram = {{0, 0xFFFFFFFFu}};

// Each patch of `folder` with what it covers; its own program as a patch named "eaw.exe".
std::vector<std::pair<std::string, const Ranges*>> Writes(const FolderContents& folder) {
  // The pointers point into `folder`'s patches or at kWholeProgram, so the list must not outlive
  // the FolderContents it was built from; every caller uses it within one loop.
  std::vector<std::pair<std::string, const Ranges*>> writes;
  // The folder's own program stands for every byte, so any non-empty patch range overlaps it.
  if (folder.carries_exe) writes.emplace_back("eaw.exe", &kWholeProgram);
  for (const auto& patch : folder.patches) writes.emplace_back(patch.ldr, &patch.ranges);
  return writes;
}

// A place that is not a folder, or cannot be listed, adds no keys.
void ListPlace(const fs::path& dir, Place place, std::unordered_set<std::string>& keys) {
  if (!IsFolder(dir)) return;
  try {
    for (const auto& name : ListFilesAnyOrder(dir)) keys.insert(Key(place, Upper(name)));
  } catch (const KexError&) {
    // An unreadable place holds nothing a plan can name.
  }
}

}  // namespace

// Any place other than kTop and kSavedata reads as "Music".
const char* PlaceWord(Place place) {
  return place == Place::kTop ? "top" : place == Place::kSavedata ? "Savedata" : "Music";
}

// Each range is written as two offsets of at least six hex digits, and ranges are joined by
// commas; {0x1000,0x1003} gives "0x001000-0x001003". An empty list gives "".
std::string RangesText(const Ranges& ranges) {
  std::string text;
  char buffer[32];
  for (const auto& r : ranges) {
    std::snprintf(buffer, sizeof buffer, "0x%06x-0x%06x", static_cast<unsigned>(r.first),
                  static_cast<unsigned>(r.second));
    text += (text.empty() ? "" : ",") + std::string(buffer);
  }
  return text;
}

FolderContents ReadFolderContents(const fs::path& folder) {
  FolderContents c;
  c.path = folder;
  c.name = NameOf(folder);
  std::vector<std::string> names;
  try {
    names = ListFilesAnyOrder(folder);
  } catch (const KexError& e) {
    // A listing failure marks the folder missing either way. The error text is kept only while the
    // path is still a folder, and PlanLoad uses that to tell an unreadable folder from a vanished
    // one.
    c.missing = true;
    if (IsFolder(folder)) c.unreadable = e.what();
    return c;
  }
  // Whether the name starts with a lower-case 'm' is passed to RouteFile for every file of the
  // folder.
  bool m_flag = !c.name.empty() && c.name[0] == 'm';
  for (const auto& name : names) {
    Route route = RouteFile(name, m_flag);
    if (route == Route::kPatch) {
      FolderContents::Patch patch{name, {}, ""};
      try {
        // Empty records add no range. If reading or parsing fails, the message goes to `damaged`,
        // and that makes PlanLoad refuse the whole load.
        for (const auto& record : ParseLdr(ReadFile(folder / name), name))
          if (!record.empty()) patch.ranges.emplace_back(record.start, record.end);
        patch.ranges = Merged(std::move(patch.ranges));
      } catch (const KexError& e) {
        patch.damaged = e.what();
      }
      c.patches.push_back(std::move(patch));
    } else if (auto place = PlaceOf(route)) {
      std::string upper = Upper(name);
      if (*place == Place::kTop && IsSelectorFile(name)) continue;  // never copied
      // The game's program still goes into `files`; carries_exe is what plans use to treat it as a
      // whole-program write.
      if (*place == Place::kTop && upper == kGameExe) c.carries_exe = true;
      c.files.push_back({*place, name, std::move(upper)});
    }
  }
  // Files sort by upper-case name and patches by name regardless of case, so plans list them in a
  // fixed order whatever order the listing returned.
  std::sort(c.files.begin(), c.files.end(),
            [](const auto& a, const auto& b) { return a.upper < b.upper; });
  std::sort(c.patches.begin(), c.patches.end(),
            [](const auto& a, const auto& b) { return LessCi(a.ldr, b.ldr); });
  return c;
}

// Reads every loaded folder in load order, then lists each place of the game directory and of the
// originals kept aside. Index must run after loaded_ is filled.
LoadedState::LoadedState(const fs::path& eaw_dir, const fs::path& kex_dir,
                         const std::vector<fs::path>& loaded_in_order)
    : eaw_dir_(eaw_dir) {
  for (const auto& folder : loaded_in_order) loaded_.push_back(ReadFolderContents(folder));
  for (Place place : {Place::kTop, Place::kSavedata, Place::kMusic}) {
    ListPlace(PlaceDir(eaw_dir, place), place, game_files_);
    ListPlace(OriginalsDir(kex_dir, place), place, originals_);
  }
  Index();
}

bool LoadedState::ChangedInGame(const FolderContents& folder,
                                const FolderContents::File& file) const {
  // Files the selector writes again, and the game's own program, are never reported as changed.
  if (RewrittenBySelector(file.name) || (file.place == Place::kTop && file.upper == kGameExe))
    return false;
  try {
    // ResolveCi finds the game's spelling of the name. The game copy is compared against the
    // folder's copy now, not as it was when the state was read.
    return ChangedSinceLoad(ResolveCi(PlaceDir(eaw_dir_, file.place), file.name),
                            folder.path / file.name);
  } catch (const KexError&) {
    return false;  // a plan never fails: the unload itself will say what it cannot read
  }
}

// Later folders overwrite earlier entries, so each key maps to the last loaded folder carrying it:
// if folders 0 and 2 both carry a key, owner_ holds 2.
void LoadedState::Index() {
  owner_.clear();
  for (std::size_t i = 0; i < loaded_.size(); ++i)
    for (const auto& file : loaded_[i].files) owner_[Key(file.place, file.upper)] = i;
}

// Works on a copy. An unknown folder name returns the copy unchanged.
LoadedState LoadedState::Without(const std::string& folder) const {
  LoadedState after = *this;
  auto it = std::find_if(after.loaded_.begin(), after.loaded_.end(),
                         [&](const FolderContents& c) { return c.name == folder; });
  if (it == after.loaded_.end()) return after;
  // Copied before the erase, because the iterator and the element it points at go away.
  const FolderContents gone = *it;
  after.loaded_.erase(it);
  // Reindexed before the loop so owner_ answers for the folders that stay.
  after.Index();
  // Its files leave the game unless a folder that stays gives them back or an original is kept.
  for (const auto& file : gone.files) {
    std::string key = Key(file.place, file.upper);
    if (file.upper == kGameExe && file.place == Place::kTop) continue;  // rebuilt, never gone
    // If A then B carry X and B is unloaded, owner_ now names A, so X stays in the game. Either
    // way any original of X is used up, so its key leaves originals_.
    if (!after.owner_.count(key) && !after.originals_.count(key)) after.game_files_.erase(key);
    after.originals_.erase(key);
  }
  return after;
}

LoadedState LoadedState::With(const FolderContents& contents) const {
  LoadedState after = *this;
  after.loaded_.push_back(contents);
  for (const auto& file : contents.files) {
    std::string key = Key(file.place, file.upper);
    // The game's own file is kept aside before the load writes over it.
    if (game_files_.count(key) && !owner_.count(key)) after.originals_.insert(key);
    after.game_files_.insert(key);
  }
  // Reindexing after the push makes the new folder the owner of every file it carries.
  after.Index();
  return after;
}

const FolderContents* LoadedState::Find(const std::string& folder) const {
  for (const auto& c : loaded_)
    if (c.name == folder) return &c;
  return nullptr;
}

std::string LoadedState::Owner(Place place, const std::string& upper) const {
  std::string key = Key(place, upper);
  auto it = owner_.find(key);
  // A key in owner_ whose file has left game_files_ counts as absent, not as that folder's.
  if (it != owner_.end() && game_files_.count(key)) return loaded_[it->second].name;
  return game_files_.count(key) ? kTheGame : "";
}

bool LoadedState::HasOriginal(Place place, const std::string& upper) const {
  return originals_.count(Key(place, upper)) > 0;
}

PlanLine FileLine(Place place, const std::string& name, const std::string& owner) {
  if (owner.empty()) return {"add", {PlaceWord(place), name}};
  return {"overwrite", {PlaceWord(place), name, owner}};
}

std::vector<PlanLine> PlanLoad(const LoadedState& state, const FolderContents& contents) {
  std::vector<PlanLine> plan;
  // A missing folder yields one refused line: its unreadable message if there is one, otherwise
  // that it is not in the library.
  if (contents.missing)
    return {
        {"refused",
         {contents.unreadable.empty() ? "the folder \"" + contents.name + "\" is not in the library"
                                      : contents.unreadable}}};
  // Every damaged patch gets its own refused line, and then the plan stops before listing any
  // file.
  for (const auto& patch : contents.patches)
    if (!patch.damaged.empty()) plan.push_back({"refused", {patch.damaged}});
  if (!plan.empty()) return plan;
  for (const auto& file : contents.files)
    plan.push_back(FileLine(file.place, file.name, state.Owner(file.place, file.upper)));
  // A new program of its own replaces every byte; later loads' patches go onto it.
  if (contents.carries_exe) return plan;
  // Each patch is checked against every write of every loaded folder, including a loaded folder's
  // own program, and gives one line per pair that shares bytes.
  for (const auto& patch : contents.patches)
    for (const auto& other : state.loaded())
      for (const auto& [ldr, ranges] : Writes(other)) {
        Ranges shared = Overlap(patch.ranges, *ranges);
        if (!shared.empty())
          plan.push_back({"patch-overlap", {patch.ldr, RangesText(shared), other.name, ldr}});
      }
  return plan;
}

std::vector<PlanLine> PlanUnload(const LoadedState& state, const std::string& name) {
  const FolderContents* gone = state.Find(name);
  // The plan is a single refused line when no loaded folder has that name.
  if (!gone) return {{"refused", {"the folder \"" + name + "\" is not loaded"}}};
  std::vector<PlanLine> plan;
  LoadedState after = state.Without(name);
  for (const auto& file : gone->files) {
    // The game's program is handled by the restore line below, not as a file.
    if (file.place == Place::kTop && file.upper == kGameExe) continue;
    std::string owner = state.Owner(file.place, file.upper);
    if (owner.empty()) continue;  // not in the game
    // "keep" is chosen only when the game's copy is this folder's and ChangedInGame finds it
    // changed on disk now; otherwise the file is deleted.
    if (owner == name && state.ChangedInGame(*gone, file))
      plan.push_back({"keep", {PlaceWord(file.place), file.name, kChangedSinceLoad}});
    else
      plan.push_back({"delete", {PlaceWord(file.place), file.name}});
    // What comes back is read from the state after the unload: a remaining folder's copy first,
    // otherwise the game's original when one was kept. after.Owner returns "the game" for a file
    // that stays without a loaded owner, and that is not a put-back from a folder.
    std::string provider = after.Owner(file.place, file.upper);
    if (!provider.empty() && provider != kTheGame)
      plan.push_back({"put-back", {PlaceWord(file.place), file.name, provider}});
    else if (state.HasOriginal(file.place, file.upper))
      plan.push_back({"put-back", {PlaceWord(file.place), file.name, "the game's original"}});
  }
  // A folder's own program is rebuilt whole, so no per-patch restore lines are listed.
  if (gone->carries_exe) {
    plan.push_back({"restore", {"eaw.exe", "rebuilt from the reference"}});
    return plan;
  }
  // Each patch's bytes go back to the reference. Any remaining folder's write over them is then
  // listed as a put-back of those eaw.exe ranges.
  for (const auto& patch : gone->patches) {
    plan.push_back({"restore", {patch.ldr, RangesText(patch.ranges)}});
    // The folders that stay have their patches applied again over what was copied back.
    for (const auto& other : after.loaded())
      for (const auto& [ldr, ranges] : Writes(other)) {
        Ranges shared = Overlap(patch.ranges, *ranges);
        if (!shared.empty())
          plan.push_back({"put-back", {"top", "eaw.exe " + RangesText(shared), other.name}});
      }
  }
  return plan;
}

std::vector<PlanLine> LoadedConflicts(const LoadedState& state) {
  std::vector<PlanLine> conflicts;
  const auto& loaded = state.loaded();
  // Files: by name, every folder carrying it in load order; the last one's copy is in the game.
  std::map<std::string, std::vector<std::pair<std::size_t, const FolderContents::File*>>> carriers;
  // The std::map orders output by key, and each list is in load order because i ascends.
  for (std::size_t i = 0; i < loaded.size(); ++i)
    for (const auto& file : loaded[i].files)
      carriers[Key(file.place, file.upper)].emplace_back(i, &file);
  for (const auto& [key, list] : carriers) {
    if (list.size() < 2) continue;
    const auto& winner = list.back();
    // One line for each earlier carrier, all naming the last one as winner; three carriers give
    // two lines.
    for (std::size_t k = 0; k + 1 < list.size(); ++k)
      conflicts.push_back({"file",
                           {PlaceWord(winner.second->place), winner.second->name,
                            loaded[winner.first].name, loaded[list[k].first].name}});
  }
  // Each pair of folders is checked once, the later first, across all their writes including their
  // own programs.
  for (std::size_t later = 0; later < loaded.size(); ++later)
    for (std::size_t earlier = 0; earlier < later; ++earlier)
      for (const auto& [ldr, ranges] : Writes(loaded[later]))
        for (const auto& [other_ldr, other_ranges] : Writes(loaded[earlier])) {
          // Two programs of their own: the later one simply replaces the earlier.
          if (ranges == &kWholeProgram && other_ranges == &kWholeProgram) continue;
          Ranges shared = Overlap(*ranges, *other_ranges);
          if (!shared.empty())
            conflicts.push_back(
                {"patch-overlap",
                 {loaded[later].name, ldr, loaded[earlier].name, other_ldr, RangesText(shared)}});
        }
  return conflicts;
}

bool TouchesLoaded(const LoadedState& state, const FolderContents& contents) {
  for (const auto& file : contents.files) {
    std::string owner = state.Owner(file.place, file.upper);
    // Files the game itself holds do not count; only a loaded folder's copy does.
    if (!owner.empty() && owner != kTheGame) return true;
  }
  // As in PlanLoad, a folder with its own program skips the patch-overlap check.
  if (contents.carries_exe) return false;
  // Returns at the first shared byte found.
  for (const auto& patch : contents.patches)
    for (const auto& other : state.loaded())
      for (const auto& [ldr, ranges] : Writes(other))
        if (!Overlap(patch.ranges, *ranges).empty()) return true;
  return false;
}

}  // namespace kex
