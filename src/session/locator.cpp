#include "session/locator.h"

#include "base/errors.h"
#include "base/records.h"
#include "base/text_lines.h"
#include "session/selector.h"

namespace kex {

bool HoldsLinkscreen(const fs::path& dir) {
  auto found = FindCi(dir, kLinkscreenFile);
  return found && IsFile(*found);
}

bool Locator::Form_Load(const fs::path& current_dir) {
  label3_ = DirText(current_dir);
  option_ = 0;
  auto last = FindCi(current_dir, kLastKexDirFile);
  if (!last || !IsFile(*last)) return false;
  label1_ = ReadFirstLine(*last);
  command1_enabled_ = HoldsLinkscreen(label1_);
  return true;
}

void Locator::Dir1_Change(const fs::path& dir) {
  if (option_ == 0) {
    command1_enabled_ = false;
    label1_ = DirText(dir);
    command1_enabled_ = HoldsLinkscreen(dir);
  } else {
    label3_ = DirText(dir);
  }
}

void Locator::Command1_Click(Selector& selector) {
  // A remembered folder that no longer is a KEX directory is not taken: the user chooses again.
  if (label1_.empty() || !HoldsLinkscreen(label1_))
    throw Refused("The KEX directory \"" + label1_ +
                  "\" holds no linkscreen file; choose the folder of your add-on library");
  fs::path kex = label1_;
  fs::path eaw = label3_;
  if (!IsFolder(eaw)) throw Refused("The EAW directory \"" + label3_ + "\" does not exist");
  fs::path record = ResolveCi(kex, kFoldersLoadedFile);
  if (!IsFile(record)) WriteFileAtomic(record, "");
  fs::path last = ResolveCi(eaw, kLastKexDirFile);
  if (!IsFile(last)) WriteLines(last, {"None"});
  std::string last_line = ReadFirstLine(last);
  fs::path ldrs = ResolveCi(eaw, kLdrsLoadedFile);
  if (!IsFile(ldrs)) WriteFileAtomic(ldrs, "");
  selector.SetDirectories(eaw, kex, last_line);
}

}  // namespace kex
