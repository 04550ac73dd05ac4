/*
 * Fills the game label from the current directory and the KEX label from LastKEXDir's first line
 * or a Dir1 choice (by option), then starts the session from the two label texts.
 */
#include "session/locator.h"

#include "base/errors.h"
#include "base/records.h"
#include "base/text_lines.h"
#include "session/startup.h"

namespace kex {

bool Locator::Form_Load(const fs::path& current_dir) {
  label3_ = DirText(current_dir);
  option_ = 0;
  auto last = FindFileCi(current_dir, kLastKexDirFile);
  if (!last) return false;
  label1_ = DirText(LastLibrary(current_dir, ReadFirstLine(*last)));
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
  // The label texts go in this order: label3_ (game directory) first, then label1_ (KEX
  // directory).
  StartSession(selector, fs::path(label3_), fs::path(label1_));
}

}  // namespace kex
