#include "base/viewer.h"

namespace kex {

ThrottledProgress::ThrottledProgress(Viewer& viewer, std::size_t total,
                                     std::chrono::milliseconds interval)
    : viewer_(viewer), total_(total), interval_(interval) {}

bool ThrottledProgress::Due(std::size_t done) {
  // Checking the clock only every 16 steps keeps the cost per file negligible.
  if (!first_ && done != total_ && (done & 15u) != 0) return false;
  auto now = std::chrono::steady_clock::now();
  if (!first_ && done != total_ && now - last_ < interval_) return false;
  first_ = false;
  last_ = now;
  return true;
}

void ThrottledProgress::Finish() { viewer_.Progress(0, 0); }

}  // namespace kex
