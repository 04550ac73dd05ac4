/*
 * Rebuilds the game after an unload from the folders that stay loaded. ExpectedProgram computes in
 * memory what eaw.exe should be: the reference, or the own eaw.exe of the last loaded folder that
 * carries one, then the .LDR patches of the folders after it in load order, with a record of which
 * patch wrote which byte range. RebuildExe writes that result over the game's program. PutBack
 * takes MoveOut's Removed, copies each deleted file back from its last loaded provider or restores
 * a kept original, then repairs eaw.exe and eaw.ini.
 */
#include "loading/put_back.h"

#include <map>
#include <unordered_set>
#include <utility>

#include "base/names.h"
#include "loading/kept_aside.h"
#include "loading/ldr_patch.h"
#include "loading/reference.h"

namespace kex {
namespace {

bool IsLdr(const std::string& name) { return EndsWithCi(name, ".LDR"); }

// An "m" folder's files all go to Savedata, as its load put them there.
bool MFlag(const fs::path& folder) {
  // Only a lower-case 'm' at the start counts; an empty name is never an "m" folder.
  std::string name = NameOf(folder);
  return !name.empty() && name[0] == 'm';
}

bool CarriesExe(const fs::path& folder) { return FindFileCi(folder, "eaw.exe").has_value(); }

// The index after the last folder that carries its own eaw.exe (0 when none): the patches of
// the folders from there on are on the game's program.
std::size_t PatchesFrom(const std::vector<fs::path>& loaded) {
  // For example, with loaded = [A, B (carries eaw.exe), C] the loop ends with from = 2, so only
  // C's patches go on top of B's program.
  std::size_t from = 0;
  for (std::size_t i = 0; i < loaded.size(); ++i)
    if (CarriesExe(loaded[i])) from = i + 1;
  return from;
}

std::vector<std::string> Ldrs(const fs::path& folder) {
  std::vector<std::string> ldrs;
  for (const auto& name : ListFiles(folder))
    if (IsLdr(name)) ldrs.push_back(name);
  return ldrs;
}

}  // namespace

bool PatchesExe(const fs::path& folder) {
  for (const auto& file : ListFilesAnyOrder(folder))
    if (IsLdr(file) || EqualsCi(file, "eaw.exe")) return true;
  return false;
}

ExpectedExe ExpectedProgram(const fs::path& kex_dir, const std::vector<fs::path>& loaded) {
  ExpectedExe out;
  std::size_t from = PatchesFrom(loaded);
  // `from` is one past the carrier, so the carrier's index is from - 1 (1 in the example above).
  if (from > 0) out.base = from - 1;
  out.bytes = from == 0 ? ReadReference(kex_dir) : ReadFile(ResolveCi(loaded[from - 1], "eaw.exe"));
  for (std::size_t i = from; i < loaded.size(); ++i)
    for (const auto& name : Ldrs(loaded[i])) {
      std::string ldr = ReadFile(loaded[i] / name);
      ApplyLdrTo(out.bytes, ldr, name);
      out.patches.push_back({i, name});
      // The span points at the patch just pushed; empty records are skipped, so they never claim a
      // range.
      for (const auto& r : ParseLdr(ldr, name))
        if (!r.empty()) out.spans.push_back({r.start, r.end, out.patches.size() - 1});
    }
  return out;
}

void RebuildExe(const SessionState& ctx, const std::vector<fs::path>& loaded) {
  WriteFileAtomic(ResolveCi(ctx.EAWDir(), "eaw.exe"), ExpectedProgram(ctx.KEXDir(), loaded).bytes,
                  Durability::kSynced);
}

bool PutBack(const SessionState& ctx, const Removed& removed,
             const std::vector<fs::path>& still_loaded) {
  // Each deleted file gets an entry with an empty path, meaning no provider yet; `names` lets the
  // folder scan skip unrelated files whatever their place.
  std::map<std::pair<Place, std::string>, fs::path> wanted;  // by place and upper-case name
  std::unordered_set<std::string> names;                     // upper case, any place
  bool ini_deleted = false;
  for (const auto& f : removed.files) {
    ini_deleted = ini_deleted || (f.place == Place::kTop && EqualsCi(f.name, "eaw.ini"));
    wanted[{f.place, Upper(f.name)}];
    names.insert(Upper(f.name));
  }
  for (const fs::path& folder : still_loaded) {
    // Nothing was deleted, so no folder needs to be listed.
    if (wanted.empty()) break;
    bool m_flag = MFlag(folder);
    for (const auto& name : ListFilesAnyOrder(folder)) {
      if (!names.count(Upper(name))) continue;
      // A folder's file only replaces a deleted file at the place its own load would have put it;
      // patches and files that stay behind have no place and are skipped.
      auto place = PlaceOf(RouteFile(name, m_flag));
      if (!place) continue;
      auto it = wanted.find({*place, Upper(name)});
      // `still_loaded` is in load order, so a later folder overwrites an earlier one's entry.
      if (it != wanted.end()) it->second = folder / name;  // the last loaded provider wins
    }
  }
  Originals originals(ctx.EAWDir(), ctx.KEXDir());
  std::vector<std::string> failures;
  // Indexed by the place's numeric value, so the order here is top level, Savedata, Music.
  const fs::path places[] = {ctx.EAWDir(), PlaceDir(ctx.EAWDir(), Place::kSavedata),
                             PlaceDir(ctx.EAWDir(), Place::kMusic)};
  // One failure does not stop the others: each error is collected and reported together below.
  for (const auto& [key, source] : wanted) {
    const fs::path& dir = places[static_cast<int>(key.first)];
    try {
      if (source.empty()) {
        // No folder that stays gives it: the game's own file, if one was kept, goes back.
        originals.Restore(key.first, key.second);
        continue;
      }
      fs::path target = ResolveCi(dir, NameOf(source));
      if (EqualsCi(NameOf(source), "eaw.ini"))
        CopyFileReplacing(source, target);
      else
        CopyFileOver(source, target);
    } catch (const KexError& e) {
      failures.push_back(e.what());
    }
  }
  // A removed eaw.exe of the folder's own leaves the game's program unknown, so it is made anew
  // from scratch; otherwise only the reverted patches of the folders after the last carrier go
  // back on, in load order.
  if (removed.carried_exe) {
    RebuildExe(ctx, still_loaded);
  } else if (removed.reverted_patches) {
    fs::path exe = ResolveCi(ctx.EAWDir(), "eaw.exe");
    for (std::size_t i = PatchesFrom(still_loaded); i < still_loaded.size(); ++i)
      for (const auto& name : Ldrs(still_loaded[i])) ApplyLdr(exe, still_loaded[i] / name);
  }
  // Thrown after eaw.exe was dealt with, so the program is repaired even when some files could not
  // be put back; the eaw.ini step is then skipped.
  if (!failures.empty()) {
    std::string text = "These files could not be put back into the game:";
    for (const auto& f : failures) text += "\n- " + f;
    throw KexError(text);
  }
  // False when the unload did not take eaw.ini, or when a staying folder already put one back.
  if (!ini_deleted || FindFileCi(ctx.EAWDir(), "eaw.ini")) return false;
  fs::path master = ResolveCi(ctx.KEXDir(), "eaw.ini");
  if (IsFile(master)) CopyFileReplacing(master, ResolveCi(ctx.EAWDir(), "eaw.ini"));
  // Returns true even when no master copy exists, so the caller still rebuilds eaw.ini from the
  // settings.
  return true;
}

}  // namespace kex
