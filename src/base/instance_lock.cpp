#include "base/instance_lock.h"

#include "base/errors.h"
#include "base/platform.h"

namespace kex {

const char* const kDuplicateTitle = "Hang On...........";
const char* const kDuplicateText =
    "We know you would love our software, but you really \n"
    "don't have to run it more than once.\n"
    "\n"
    "You have probably minimised a version already running,\n"
    "and it has been waiting patiently for you \n"
    "at the bottom of your screen!";

fs::path InstanceLock::LockPath() {
  fs::path dir = platform::EnvPath("KEXSEL_LOCK_DIR");
  if (dir.empty()) dir = platform::RuntimeDir();
  return dir / ("kexselector-" + platform::UserName() + ".lock");
}

std::unique_ptr<InstanceLock> InstanceLock::TryAcquire() {
  fs::path path = LockPath();
  std::error_code ec;
  fs::create_directories(path.parent_path(), ec);
  return TryAcquireAt(path);
}

std::unique_ptr<InstanceLock> InstanceLock::TryAcquireAt(const fs::path& path) {
  FaultPoint(FsOp::kLock, path, "lock");
  int handle = platform::TryLockFile(path);
  if (handle == -2)
    throw FileError("create the lock file", platform::PathText(path), "cannot be opened");
  if (handle < 0) return nullptr;
  return std::unique_ptr<InstanceLock>(new InstanceLock(handle));
}

InstanceLock::~InstanceLock() { platform::UnlockFile(handle_); }

}  // namespace kex
