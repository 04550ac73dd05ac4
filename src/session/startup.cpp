#include "session/startup.h"

#include "base/errors.h"
#include "base/instance_lock.h"
#include "base/listings.h"
#include "base/names.h"
#include "base/records.h"
#include "base/text_lines.h"
#include "loading/kept_aside.h"
#include "session/selector.h"

namespace kex {

bool HoldsLinkscreen(const fs::path& dir) { return FindFileCi(dir, kLinkscreenFile).has_value(); }

fs::path LastLibrary(const fs::path& eaw_dir, const std::string& line) {
  fs::path last(line);
  if (last.is_relative() && !line.empty()) last = eaw_dir / last;
  return fs::path(DirText(last));
}

namespace {

// True when the game's record of patching folders is not empty: its eaw.exe is not plain.
bool GameShowsPatched(const fs::path& eaw_dir) {
  auto record = FindCi(eaw_dir, kLdrsLoadedFile);
  if (!record || !IsFile(*record)) return false;
  for (const auto& line : ReadLines(*record))
    if (!line.empty()) return true;
  return false;
}

// True when `library` once served the game `eaw_dir`: its list of games names it. A library
// of an older selector has no list; it counts when it took a reference and keeps a record.
bool ServedGame(const fs::path& library, const fs::path& eaw_dir) {
  if (auto list = FindFileCi(library, kGamesServedFile)) {
    for (const auto& line : ReadLines(*list))
      if (!line.empty() && SameDirectory(line, eaw_dir)) return true;
    return false;
  }
  return FindFileCi(library, "eaw.exe.sum") && FindFileCi(library, kFoldersLoadedFile);
}

// The folders and skins the record of `library` lists as loaded.
std::vector<std::string> LoadedIn(const fs::path& library) {
  std::vector<std::string> loaded;
  auto record = FindFileCi(library, kFoldersLoadedFile);
  if (!record) return loaded;
  fs::path skins = ResolveCi(library, "Skinfolder");
  for (const auto& line : ReadLines(*record))
    if (!line.empty() && line != "EI" && IsPlainComponent(line) &&
        (FindFolderCi(library, line) || FindFolderCi(skins, line)))
      loaded.push_back(line);
  return loaded;
}

// A game started on another library than the last one: while folders of the last are loaded the
// start is refused (New KEX Directory takes them out first), and a game whose program is patched
// by a library that is gone, or never served it, gives no reference to the new one. Nothing is
// written into the last library: it may not be one of this game's at all.
void LeaveLastLibrary(Selector& selector, const fs::path& eaw_dir, const fs::path& kex_dir,
                      const std::string& last_line) {
  if (last_line.empty() || last_line == "None") return;
  fs::path last = LastLibrary(eaw_dir, last_line);
  if (SameDirectory(last, kex_dir)) return;
  bool served = HoldsLinkscreen(last) && ServedGame(last, eaw_dir);
  if (served) {
    std::vector<std::string> loaded = LoadedIn(last);
    if (!loaded.empty() || GameShowsPatched(eaw_dir))
      throw Refused("The game has folders of the KEX directory \"" + DirText(last) + "\" loaded" +
                    (loaded.empty() ? "" : " (" + Join(loaded, ", ") + ")") +
                    ", so it cannot start on \"" + DirText(kex_dir) +
                    "\"; nothing was changed. New KEX Directory (kexctl newkex DIR) unloads "
                    "them first.");
    return;
  }
  if (!GameShowsPatched(eaw_dir)) return;
  selector.RefuseReferenceFromGame();
  auto reference = FindCi(kex_dir, "eaw.exe");
  if (!reference || !IsFile(*reference))
    selector.viewer().Message(
        MessageKind::kWarning, kMainCaption,
        "The last KEX directory \"" + DirText(last) +
            "\" is gone or never served this game, and the game's eaw.exe still carries "
            "patches (" +
            std::string(kLdrsLoadedFile) +
            "), so no reference copy was taken from it. Put the game's plain eaw.exe into \"" +
            DirText(kex_dir) + "\" before you load or unload patches.");
}

}  // namespace

void StartSession(Selector& selector, const fs::path& eaw_dir, const fs::path& kex_dir,
                  StartMode mode) {
  // A remembered folder that no longer is a KEX directory is not taken: the user chooses again.
  if (kex_dir.empty() || !HoldsLinkscreen(kex_dir))
    throw Refused("The KEX directory \"" + DirText(kex_dir) +
                  "\" holds no linkscreen file; choose the folder of your add-on library");
  if (!IsFolder(eaw_dir))
    throw Refused("The EAW directory \"" + DirText(eaw_dir) + "\" does not exist");
  // Start-up cleans the game directory of loose add-on files: anything else must stay untouched.
  if (!FindFileCi(eaw_dir, "eaw.exe"))
    throw Refused("The EAW directory \"" + DirText(eaw_dir) +
                  "\" holds no eaw.exe; start the selector from the game's folder or choose it");
  // Two copies (other users, other environments) never change one game at the same time. A
  // session that only reads takes no lock: its file would be a write, and a listing taken while
  // another copy changes the game may show it half-way, which a listing can bear.
  if (mode == StartMode::kChanging) {
    auto lock = InstanceLock::TryAcquireGame(eaw_dir);
    if (!lock)
      throw GameInUse("Another copy of the selector is changing the game directory \"" +
                      DirText(eaw_dir) + "\"; nothing was changed. Close it first.");
    selector.HoldGameLock(std::move(lock));
  }
  // The start reads the two directories many times over: each folder is listed once for it.
  ListingsKept kept;
  fs::file_type type;
  fs::path last = ResolveCi(eaw_dir, kLastKexDirFile, type);
  bool has_last = type == fs::file_type::regular;
  std::string last_line = has_last ? ReadFirstLine(last) : "None";
  if (mode == StartMode::kReadingOnly) {
    selector.StartReadingOnly();
    selector.Form_Load(eaw_dir, kex_dir, last_line);
    return;
  }
  // A refusal here leaves both directories as they were.
  RefuseLinkedKeptAside(kex_dir);
  LeaveLastLibrary(selector, eaw_dir, kex_dir, last_line);
  fs::path record = ResolveCi(kex_dir, kFoldersLoadedFile, type);
  if (type != fs::file_type::regular) WriteFileAtomic(record, "");
  if (!has_last) WriteLines(last, {"None"});
  fs::path ldrs = ResolveCi(eaw_dir, kLdrsLoadedFile, type);
  if (type != fs::file_type::regular) WriteFileAtomic(ldrs, "");
  selector.Form_Load(eaw_dir, kex_dir, last_line);
}

std::unique_ptr<Selector> StartSession(const fs::path& eaw_dir, const fs::path& kex_dir,
                                       Viewer& viewer, StartMode mode) {
  auto selector = std::make_unique<Selector>(viewer);
  StartSession(*selector, eaw_dir, kex_dir, mode);
  return selector;
}

}  // namespace kex
