#include "session/startup.h"

#include "base/errors.h"
#include "base/instance_lock.h"
#include "base/records.h"
#include "base/text_lines.h"
#include "session/locator.h"
#include "session/selector.h"

namespace kex {

namespace {

// True when the game's record of patching folders is not empty: its eaw.exe is not plain.
bool GameShowsPatched(const fs::path& eaw_dir) {
  auto record = FindCi(eaw_dir, kLdrsLoadedFile);
  if (!record || !IsFile(*record)) return false;
  for (const auto& line : ReadLines(*record))
    if (!line.empty()) return true;
  return false;
}

// A game started on a new library is first brought back to plain with the library that loaded
// its folders, as "New KEX Directory" does: the new library must never take a patched program
// as its reference.
void LeaveLastLibrary(Selector& selector, const fs::path& eaw_dir, const fs::path& kex_dir,
                      const std::string& last_line) {
  if (last_line.empty() || last_line == "None") return;
  fs::path last = LastLibrary(eaw_dir, last_line);
  if (SameDirectory(last, kex_dir)) return;
  if (HoldsLinkscreen(last)) {
    Selector previous(selector.viewer());
    previous.Form_Load(eaw_dir, last, last_line);
    previous.Command1_Click();
    return;
  }
  if (!GameShowsPatched(eaw_dir)) return;
  selector.RefuseReferenceFromGame();
  auto reference = FindCi(kex_dir, "eaw.exe");
  if (!reference || !IsFile(*reference))
    selector.viewer().Message(
        MessageKind::kWarning, kMainCaption,
        "The last KEX directory \"" + last.string() +
            "\" is gone, and the game's eaw.exe still carries patches of its folders (" +
            std::string(kLdrsLoadedFile) +
            "), so no reference copy was taken from it. Put the game's plain eaw.exe into \"" +
            DirText(kex_dir) + "\" before you load or unload patches.");
}

}  // namespace

void StartSession(Selector& selector, const fs::path& eaw_dir, const fs::path& kex_dir) {
  // A remembered folder that no longer is a KEX directory is not taken: the user chooses again.
  if (kex_dir.empty() || !HoldsLinkscreen(kex_dir))
    throw Refused("The KEX directory \"" + DirText(kex_dir) +
                  "\" holds no linkscreen file; choose the folder of your add-on library");
  if (!IsFolder(eaw_dir))
    throw Refused("The EAW directory \"" + DirText(eaw_dir) + "\" does not exist");
  // Start-up cleans the game directory of loose add-on files: anything else must stay untouched.
  auto exe = FindCi(eaw_dir, "eaw.exe");
  if (!exe || !IsFile(*exe))
    throw Refused("The EAW directory \"" + DirText(eaw_dir) +
                  "\" holds no eaw.exe; start the selector from the game's folder or choose it");
  // Two copies (other users, other environments) never change one game at the same time.
  auto lock = InstanceLock::TryAcquireAt(eaw_dir / kGameLockFile);
  if (!lock)
    throw GameInUse("Another copy of the selector is changing the game directory \"" +
                    DirText(eaw_dir) + "\"; nothing was changed. Close it first.");
  selector.HoldGameLock(std::move(lock));
  fs::path record = ResolveCi(kex_dir, kFoldersLoadedFile);
  if (!IsFile(record)) WriteFileAtomic(record, "");
  fs::path last = ResolveCi(eaw_dir, kLastKexDirFile);
  if (!IsFile(last)) WriteLines(last, {"None"});
  std::string last_line = ReadFirstLine(last);
  fs::path ldrs = ResolveCi(eaw_dir, kLdrsLoadedFile);
  if (!IsFile(ldrs)) WriteFileAtomic(ldrs, "");
  LeaveLastLibrary(selector, eaw_dir, kex_dir, last_line);
  selector.Form_Load(eaw_dir, kex_dir, last_line);
}

std::unique_ptr<Selector> StartSession(const fs::path& eaw_dir, const fs::path& kex_dir,
                                       Viewer& viewer) {
  auto selector = std::make_unique<Selector>(viewer);
  StartSession(*selector, eaw_dir, kex_dir);
  return selector;
}

}  // namespace kex
