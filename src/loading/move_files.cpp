#include "loading/move_files.h"

#include <algorithm>
#include <optional>

#include "base/change.h"
#include "base/listings.h"
#include "base/names.h"
#include "base/platform.h"
#include "base/records.h"
#include "loading/ldr_patch.h"

namespace kex {
namespace {

bool IsLdr(const std::string& name) { return EndsWithCi(name, ".LDR"); }

// An "m" folder's files all go to Savedata.
bool IsMFolder(const fs::path& folder) {
  std::string name = NameOf(folder);
  return !name.empty() && name[0] == 'm';
}

fs::path GameExe(const fs::path& eaw_dir) { return ResolveCi(eaw_dir, "eaw.exe"); }

// Every patch of the folder is read and checked against eaw.exe (and, to take it out, against
// the reference program) before the first file moves.
void CheckPatches(const fs::path& folder, const std::vector<std::string>& files,
                  const fs::path& exe, const fs::path* reference) {
  for (const auto& name : files) {
    if (!IsLdr(name)) continue;
    if (reference && !IsFile(*reference)) throw MissingReference(name, *reference);
    if (!IsFile(exe))
      throw FileError("apply patches to", exe.string(), "the game program is missing");
    auto records = ParseLdr(ReadFile(folder / name), name);
    if (reference) CheckLdrFits(records, FileSize(*reference), name, "the reference eaw.exe");
    CheckLdrFits(records, FileSize(exe), name, "eaw.exe");
  }
}

}  // namespace

Route RouteFile(const std::string& name, bool m_flag) {
  // Called for every file of every loaded folder: compared on the upper case made once.
  std::string upper = Upper(name);
  auto ends = [&](std::string_view ext) {
    return upper.size() >= ext.size() &&
           upper.compare(upper.size() - ext.size(), ext.size(), ext) == 0;
  };
  if (ends(".LDR")) return Route::kPatch;
  if (upper == "LOADOUTOFFSETS" || upper.compare(0, 3, "ECA") == 0 || upper == "MYPIC" ||
      upper == "CONTENTS.TXT" || ends(".JPG") || ends(".PCX") || ends(".BMP") || ends(".GIF") ||
      ends(".BAT") || ends(".TAB"))
    return Route::kStay;
  Route route = Route::kTop;
  if (ends(".MSN") || ends(".SVE")) route = Route::kSavedata;
  if (m_flag) route = Route::kSavedata;
  if (ends(".BGM")) route = Route::kMusic;
  return route;
}

UnloadIncomplete::UnloadIncomplete(const std::string& what, Removed removed)
    : KexError(what), removed_(std::move(removed)) {}

LoadStopped::LoadStopped(const std::string& what, std::vector<std::string> copied)
    : KexError(copied.empty() ? what
                              : what + "\nThe load stopped. Already copied into the game: " +
                                    ListForUser(copied) +
                                    ".\nUnload the folder or use Reset All to take them out."),
      copied_(std::move(copied)),
      reason_(what) {}

void RethrowUndone(const KexError& e, const std::string& what,
                   const std::vector<std::string>& failures) {
  auto* stopped = dynamic_cast<const LoadStopped*>(&e);
  ThrowUndone(e, stopped ? stopped->reason() : std::string(e.what()), what, failures);
}

bool IsGameDir(const fs::path& folder, const fs::path& eaw_dir) {
  return SameDirectory(folder, eaw_dir);
}

void CheckMoveIn(const SessionState& ctx, const fs::path& folder) {
  if (IsGameDir(folder, ctx.EAWDir())) return;
  CheckPatches(folder, ListFiles(folder), GameExe(ctx.EAWDir()), nullptr);
}

bool IsSelectorFile(const std::string& name) {
  for (const char* own : {kLastKexDirFile, kLdrsLoadedFile, kGameLockFile})
    if (EqualsCi(name, own)) return true;
  return false;
}

std::string StepCaption(const char* verb, const std::string& name, std::size_t done,
                        std::size_t total) {
  return std::string(verb) + " " + name + " (" + std::to_string(done) + " of " +
         std::to_string(total) + ")";
}

std::optional<Place> PlaceOf(Route route) {
  switch (route) {
    case Route::kTop:
      return Place::kTop;
    case Route::kSavedata:
      return Place::kSavedata;
    case Route::kMusic:
      return Place::kMusic;
    default:
      return std::nullopt;
  }
}

void BroughtFiles::AddFolder(const fs::path& folder) {
  bool m_flag = IsMFolder(folder);
  for (const auto& name : ListFilesAnyOrder(folder))
    if (auto place = PlaceOf(RouteFile(name, m_flag))) Add(*place, name);
}

void BroughtFiles::Add(Place place, const std::string& name) {
  keys_.insert(std::to_string(static_cast<int>(place)) + Upper(name));
}

bool BroughtFiles::Has(Place place, const std::string& name) const {
  return keys_.count(std::to_string(static_cast<int>(place)) + Upper(name)) > 0;
}

namespace {

// One load's copying: the game's three places indexed once, the originals kept aside, and what
// was copied so far (which a load stopped part way reports).
class Loader {
 public:
  Loader(const SessionState& ctx, const fs::path& folder, const BroughtTest& brought)
      : folder_(folder),
        exe_(GameExe(ctx.EAWDir())),
        brought_(brought),
        top_(ctx.EAWDir()),
        savedata_(top_.Resolve("Savedata")),
        music_(top_.Resolve("Music")),
        originals_(ctx.EAWDir(), ctx.KEXDir()) {}

  const fs::path& exe() const { return exe_; }
  std::vector<std::string>& copied() { return copied_; }

  /// Copies (or applies) the file `name` routed `route`. Throws LoadStopped, with what was
  /// copied so far, when it fails.
  void Bring(const std::string& name, Route route) {
    fs::path target;
    Place place = PlaceOf(route).value_or(Place::kTop);
    bool kept = false, copying = false;
    try {
      if (route == Route::kPatch) {
        ApplyLdr(exe_, folder_ / name);
        copied_.push_back(name + " (patch applied to eaw.exe)");
        return;
      }
      DirIndex& dir = route == Route::kSavedata ? savedata_
                      : route == Route::kMusic  ? music_
                                                : top_;
      auto existing = dir.Find(name);
      target = dir.dir() / existing.value_or(name);
      if (route == Route::kTop && EqualsCi(name, "eaw.exe")) {
        // The reference keeps the plain program; the game's is replaced whole.
        CopyFileReplacing(folder_ / name, target);
      } else {
        // eaw.ini is the master's to give back.
        if (existing && IsFile(target) && !(route == Route::kTop && EqualsCi(name, "eaw.ini")))
          kept = originals_.KeepBeforeCopy(place, target, folder_ / name, brought_);
        copying = true;
        CopyFileOver(folder_ / name,
                     target);  // a link in the game is replaced, never written through
      }
      copied_.push_back(name);
    } catch (const KexError& e) {
      Stopped(e, name, place, target, kept, copying);
    }
  }

 private:
  // A copy cut short leaves its target behind: an original kept for it goes back at once (the
  // folder may not count as loaded); else the target belongs to the folder now, so that unload
  // or Reset All takes it out. A failure before the copy began left the game's file as it was.
  [[noreturn]] void Stopped(const KexError& e, const std::string& name, Place place,
                            const fs::path& target, bool kept, bool copying) {
    bool restored = false;
    if (kept) {
      try {
        RemoveIfPresent(target);
        restored = originals_.Restore(place, NameOf(target));
      } catch (const KexError&) {
      }
    }
    if (copying && !restored && IsFile(target)) copied_.push_back(name + " (incomplete)");
    throw LoadStopped(e.what(), std::move(copied_));
  }

  fs::path folder_, exe_;
  const BroughtTest& brought_;
  DirIndex top_, savedata_, music_;
  Originals originals_;
  std::vector<std::string> copied_;
};

}  // namespace

std::vector<std::string> MoveIn(const SessionState& ctx, const fs::path& folder, bool m_flag,
                                const BroughtTest& brought) {
  if (IsGameDir(folder, ctx.EAWDir())) return {};
  auto files = ListFiles(folder);
  Loader loader(ctx, folder, brought);
  CheckPatches(folder, files, loader.exe(), nullptr);
  NoteSavedGamesBefore(ctx, folder);
  ThrottledProgress progress(ctx.viewer, files.size());
  std::vector<std::string> left_alone;
  for (std::size_t i = 0; i < files.size(); ++i) {
    const std::string& name = files[i];
    Route route = RouteFile(name, m_flag);
    if (route == Route::kStay) continue;
    if (route == Route::kTop && IsSelectorFile(name)) {
      left_alone.push_back(name);
      continue;
    }
    try {
      loader.Bring(name, route);
      progress.Step(i + 1, [&] { return StepCaption("Copying", name, i + 1, files.size()); });
    } catch (const KexError&) {  // stopped, or cancelled
      ctx.viewer.SetCaption(ctx.caption);
      throw;
    }
  }
  progress.Finish();
  ctx.viewer.SetCaption(ctx.caption);
  if (!left_alone.empty())
    ctx.viewer.Message(MessageKind::kWarning, kMainCaption,
                       "The folder \"" + NameOf(folder) + "\" carries " + ListForUser(left_alone) +
                           ", which the selector keeps as its own record in the game directory; "
                           "the game's copy was left alone.");
  return std::move(loader.copied());
}

const char* const kRewrittenInGame =
    "eaw.ini;planes.dat;pnames.str;loadout.dat;picpln?.mnu;*.flt;flt.cdf;misn4?.dat;*.sve";

namespace {

bool RewrittenAfterLoad(const std::string& name) {
  static const PatternList kRewritten(kRewrittenInGame);
  return kRewritten.Matches(name);
}

}  // namespace

bool RewrittenBySelector(const std::string& name) {
  return RewrittenAfterLoad(name) && !EndsWithCi(name, ".sve");
}

namespace {

// The game's copy of each of the folder's files that the game or the player changed since the
// load (empty paths for the rest): the folder's own copy, not one a folder or skin loaded later
// brought, and not a file the selector itself writes again.
std::vector<fs::path> FindChanged(const fs::path& folder, const std::vector<std::string>& files,
                                  bool m_flag, const fs::path (&places)[3],
                                  std::optional<DirIndex> (&indexes)[3],
                                  const BroughtTest& others) {
  std::vector<fs::path> changed(files.size());
  for (std::size_t i = 0; i < files.size(); ++i) {
    const std::string& name = files[i];
    auto place = PlaceOf(RouteFile(name, m_flag));
    if (!place || RewrittenBySelector(name) || (others && others(*place, name))) continue;
    if (*place == Place::kTop && (IsSelectorFile(name) || EqualsCi(name, "eaw.exe"))) continue;
    int p = static_cast<int>(*place);
    fs::path game = places[p] / name;
    platform::FileStamp stamp;
    if (!platform::StampOf(game, stamp)) {  // the game may spell it otherwise
      if (!indexes[p]) indexes[p].emplace(places[p], true);
      auto found = indexes[p]->Find(name);
      if (!found || !platform::StampOf(places[p] / *found, stamp)) continue;
      game = places[p] / *found;
    }
    if (ChangedSinceLoad(game, stamp, folder / name)) changed[i] = std::move(game);
  }
  return changed;
}

// The files an unload deletes that are copies of the folder's own: the change notes them once as
// copies (what an undo needs is in the library already). True for each file so noted.
std::vector<bool> NoteCopies(const fs::path& folder, const std::vector<std::string>& files,
                             bool m_flag, const fs::path (&places)[3], const BroughtTest& others,
                             const std::vector<fs::path>& changed) {
  std::vector<bool> noted(files.size(), false);
  Change* change = ActiveChange();
  if (!change) return noted;
  std::vector<std::string> copies[3];
  std::vector<std::size_t> index[3];
  for (std::size_t i = 0; i < files.size(); ++i) {
    const std::string& name = files[i];
    auto place = PlaceOf(RouteFile(name, m_flag));
    if (!place || (*place == Place::kTop && (IsSelectorFile(name) || EqualsCi(name, "eaw.exe"))))
      continue;
    // Those the change keeps aside itself as it deletes or moves them.
    if (!changed[i].empty() || RewrittenAfterLoad(name) || (others && others(*place, name)))
      continue;
    copies[static_cast<int>(*place)].push_back(name);
    index[static_cast<int>(*place)].push_back(i);
  }
  for (int p = 0; p < 3; ++p) {
    std::vector<bool> here = change->CopiesIn(places[p], folder, copies[p]);
    for (std::size_t j = 0; j < here.size(); ++j) noted[index[p][j]] = here[j];
  }
  return noted;
}

// Deletes the game's copy of `name` from `dir`; a folder of that name stays and is listed in
// `removed`, any other failure is added to `failures`. True when a file was deleted.
bool TakeOut(const fs::path& dir, const std::string& name, Place place, bool noted,
             std::optional<DirIndex>& index, Removed& removed, std::vector<std::string>& failures) {
  try {
    std::optional<NotesHeld> held;  // the folder's line of the change says how to undo it
    if (noted) held.emplace();
    if (!RemoveFileCi(dir, name, index)) return false;
    removed.files.push_back({place, name});
    return true;
  } catch (const FileError& e) {
    // Only files are deleted: a folder of that name stays, and is reported.
    auto found = FindCi(dir, name);
    if (found && IsFolder(*found))
      removed.passed_over.push_back(found->string());
    else
      failures.push_back(e.what());
    return false;
  }
}

// The player's or the game's now: kept aside, and what the folders that stay give goes back.
void KeepChanged(ChangedAside& aside, Place place, const std::string& name, const fs::path& game,
                 Removed& removed, std::vector<std::string>& failures) {
  try {
    aside.Keep(place, game);
    removed.files.push_back({place, name});
  } catch (const FileError& e) {
    failures.push_back(e.what());
  }
}

// The end of an unload: folders named like files are told; failures throw UnloadIncomplete.
Removed Unloaded(const SessionState& ctx, const std::string& folder_name, Removed removed,
                 const std::vector<std::string>& failures) {
  if (!removed.passed_over.empty())
    ctx.viewer.Message(MessageKind::kWarning, kMainCaption,
                       "These are folders, not files, so the unload of \"" + folder_name +
                           "\" left them alone: " + ListForUser(removed.passed_over));
  if (!failures.empty()) {
    std::string text = "The unload of \"" + folder_name + "\" could not take out everything:";
    for (const auto& f : failures) text += "\n- " + f;
    throw UnloadIncomplete(text, std::move(removed));
  }
  return removed;
}

}  // namespace

Removed MoveOut(const SessionState& ctx, const fs::path& folder, Unload how,
                const BroughtTest& others, ChangedAside* changed_aside) {
  Removed removed;
  if (IsGameDir(folder, ctx.EAWDir())) return removed;
  auto files = ListFilesAnyOrder(folder);  // deleted in any order: sorting costs more
  fs::path reference = ResolveCi(ctx.KEXDir(), "eaw.exe");
  fs::path exe = GameExe(ctx.EAWDir());
  // Nothing may change when a patch cannot be taken out.
  if (how == Unload::kOne) CheckPatches(folder, files, exe, &reference);
  std::string folder_name = NameOf(folder);
  std::string carried;
  if (folder_name.rfind("Q ", 0) == 0 || folder_name.rfind("Q-", 0) == 0)
    carried = CarrySavedGames(ctx, folder).Text(folder);
  const fs::path places[] = {ctx.EAWDir(), PlaceDir(ctx.EAWDir(), Place::kSavedata),
                             PlaceDir(ctx.EAWDir(), Place::kMusic)};
  std::optional<DirIndex> indexes[3];
  bool m_flag = IsMFolder(folder);
  std::vector<fs::path> changed = FindChanged(folder, files, m_flag, places, indexes, others);
  std::vector<bool> noted = NoteCopies(folder, files, m_flag, places, others, changed);
  ChangedAside own_aside(ctx.KEXDir());
  ChangedAside& aside = changed_aside ? *changed_aside : own_aside;
  ThrottledProgress progress(ctx.viewer, files.size());
  std::vector<std::string> failures;
  std::size_t done = 0;
  for (std::size_t i = 0; i < files.size(); ++i) {
    const std::string& name = files[i];
    ++done;
    Route route = RouteFile(name, m_flag);
    if (route == Route::kPatch) {
      if (how == Unload::kAllGoing) continue;
      try {
        RevertLdr(exe, reference, folder / name);
        removed.reverted_patches = true;
      } catch (const KexError& e) {
        failures.push_back(e.what());
      }
      continue;
    }
    auto place = PlaceOf(route);
    if (!place) continue;                                         // it stayed behind at the load
    if (*place == Place::kTop && IsSelectorFile(name)) continue;  // never the selector's record
    if (*place == Place::kTop && EqualsCi(name, "eaw.exe")) {
      // Never deleted: the game is never without its program, even for a moment.
      removed.carried_exe = true;
      continue;
    }
    int p = static_cast<int>(*place);
    if (!changed[i].empty()) {
      KeepChanged(aside, *place, name, changed[i], removed, failures);
      continue;
    }
    if (TakeOut(places[p], name, *place, noted[i], indexes[p], removed, failures))
      progress.Step(done, [&] { return StepCaption("Removing", name, done, files.size()); });
  }
  progress.Finish();
  ctx.viewer.SetCaption(ctx.caption);
  removed.notes = carried;
  if (!changed_aside && !own_aside.kept().empty())
    removed.notes += (carried.empty() ? "" : "\n") + own_aside.Text();
  return Unloaded(ctx, folder_name, std::move(removed), failures);
}

const char* const kCleanUpPatterns =
    "*.bat;*.bgm;*.smk;*.fnt;*.wsd;*.fsp;*.pal;*.bak;*.tco;*.pco;*.bco;*.hm;*.jpg;*.pcx;*.txt;"
    "mypic;planepic;skinpic;*.mnu;*.dat;*.mpc;*.wsp;*.pic;*.spt;*.str;*.ter;*.tm;*.tpc;*.flt;"
    "*.3dz;*.snd;*.bil;*.bin;*.cpt";

std::vector<std::string> LooseFiles(const fs::path& eaw_dir) {
  static const PatternList patterns(kCleanUpPatterns);
  std::vector<std::string> loose;
  for (const auto& name : ListFilesAnyOrder(eaw_dir)) {
    if (!patterns.Matches(name) || IsSelectorFile(name)) continue;
    std::string upper = Upper(name);
    if (upper == "DSG.ICO" || upper == "EXTRA.SPT" || upper == "CHATLINE.TXT" || upper == "HOF.DAT")
      continue;
    loose.push_back(name);
  }
  return loose;
}

MovedAside CleanUp(const SessionState& ctx, const BroughtFiles* loaded) {
  std::vector<std::string> loose = LooseFiles(ctx.EAWDir());
  if (loaded)
    loose.erase(std::remove_if(loose.begin(), loose.end(),
                               [&](const std::string& n) { return loaded->Has(Place::kTop, n); }),
                loose.end());
  return MoveAside(ctx.KEXDir(), ctx.EAWDir(), loose);
}

}  // namespace kex
