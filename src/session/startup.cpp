#include "session/startup.h"

#include "base/errors.h"
#include "base/records.h"
#include "base/text_lines.h"
#include "session/locator.h"
#include "session/selector.h"

namespace kex {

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
  fs::path record = ResolveCi(kex_dir, kFoldersLoadedFile);
  if (!IsFile(record)) WriteFileAtomic(record, "");
  fs::path last = ResolveCi(eaw_dir, kLastKexDirFile);
  if (!IsFile(last)) WriteLines(last, {"None"});
  std::string last_line = ReadFirstLine(last);
  fs::path ldrs = ResolveCi(eaw_dir, kLdrsLoadedFile);
  if (!IsFile(ldrs)) WriteFileAtomic(ldrs, "");
  selector.Form_Load(eaw_dir, kex_dir, last_line);
}

std::unique_ptr<Selector> StartSession(const fs::path& eaw_dir, const fs::path& kex_dir,
                                       Viewer& viewer) {
  auto selector = std::make_unique<Selector>(viewer);
  StartSession(*selector, eaw_dir, kex_dir);
  return selector;
}

}  // namespace kex
