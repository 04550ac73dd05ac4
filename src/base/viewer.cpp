/*
 * Builds the request that starts a program and thins out progress reports. Off Windows, a ".exe"
 * program is turned into the first argument of a launcher. ThrottledProgress::Step calls Due for
 * each step; Due lets through the first call, the last step and, at most every 16th step, one
 * whose interval since the last shown step has passed.
 */
#include "base/viewer.h"

#include <cstdlib>

#include "base/names.h"

namespace kex {

ProcessRequest LaunchRequest(const std::string& program, std::vector<std::string> arguments,
                             const std::string& working_dir) {
#ifdef _WIN32
  return ProcessRequest{program, std::move(arguments), working_dir};
#else
  if (!EndsWithCi(program, ".exe"))
    return ProcessRequest{program, std::move(arguments), working_dir};
  const char* env = std::getenv("KEXSEL_LAUNCHER");
  // An empty KEXSEL_LAUNCHER counts as unset.
  std::string launcher = env && *env ? env : "wine";
  // "setup.exe" with arguments "-x" becomes launcher "wine" with arguments "setup.exe -x".
  arguments.insert(arguments.begin(), program);
  return ProcessRequest{launcher, std::move(arguments), working_dir};
#endif
}

ThrottledProgress::ThrottledProgress(Viewer& viewer, std::size_t total,
                                     std::chrono::milliseconds interval)
    : viewer_(viewer), total_(total), interval_(interval) {}

bool ThrottledProgress::Due(std::size_t done) {
  // Checking the clock only every 16 steps keeps the cost per file negligible.
  if (!first_ && done != total_ && (done & 15u) != 0) return false;
  // With total 1000 and 40 ms: step 1 is shown as the first, steps 2 to 15 return before the clock
  // is read, step 16 is shown only if 40 ms have passed, and step 1000 is always shown.
  auto now = std::chrono::steady_clock::now();
  if (!first_ && done != total_ && now - last_ < interval_) return false;
  first_ = false;
  last_ = now;
  return true;
}

// Not gated by Due, so the end reaches the viewer even right after a shown step.
void ThrottledProgress::Finish() { viewer_.Progress(0, 0); }

}  // namespace kex
