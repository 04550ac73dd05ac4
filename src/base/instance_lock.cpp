/*
 * Takes three kinds of lock through the platform layer and turns the platform's handle results
 * into exceptions or an owned InstanceLock. Each acquirer calls FaultPoint with FsOp::kLock, then
 * passes the platform's handle to Taken. Taken throws for the unopenable and not-ours results,
 * returns null for any other negative handle, and wraps a non-negative one. The destructor unlocks
 * that handle, so the lock lasts as long as its unique_ptr.
 */
#include "base/instance_lock.h"

#include "base/errors.h"
#include "base/platform.h"
#include "base/records.h"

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
  // When the variable yields an empty path, the runtime folder is used instead.
  if (dir.empty()) dir = platform::RuntimeDir();
  // The user name in the file name keeps different users' locks apart within one folder.
  return dir / ("kexselector-" + platform::UserName() + ".lock");
}

std::unique_ptr<InstanceLock> InstanceLock::Taken(int handle, const fs::path& path,
                                                  const char* what) {
  if (handle == platform::kLockUnopenable)
    throw FileError(what, platform::PathText(path), "cannot be opened");
  if (handle == platform::kLockNotOurs)
    throw Refused("The lock file \"" + platform::PathText(path) +
                  "\" belongs to another user or is a link, so the selector cannot tell whether "
                  "another copy of yours runs; nothing was changed. Delete it, or set "
                  "KEXSEL_LOCK_DIR to a folder of your own.");
  return handle < 0 ? nullptr : std::unique_ptr<InstanceLock>(new InstanceLock(handle));
}

std::unique_ptr<InstanceLock> InstanceLock::TryAcquire() {
  fs::path path = LockPath();
  // A folder the user chose is created if needed. The default folder must instead pass
  // PrivateFolder, and any reason it returns refuses the start.
  bool chosen = !platform::EnvPath("KEXSEL_LOCK_DIR").empty();
  std::error_code ec;
  if (chosen) {
    // The error from making the folder stays in ec unchecked; the lock attempt that follows
    // reports the outcome.
    fs::create_directories(path.parent_path(), ec);
  } else if (std::string why = platform::PrivateFolder(path.parent_path()); !why.empty()) {
    // Anyone may make a folder of that name in the shared temporary folder before us.
    throw Refused("The selector keeps its lock in \"" + platform::PathText(path.parent_path()) +
                  "\", but " + why +
                  "; nothing was changed. Delete it, or set KEXSEL_LOCK_DIR "
                  "to a folder of your own.");
  }
  FaultPoint(FsOp::kLock, path, "lock");
  return Taken(platform::TryLockFile(path, true), path, "create the lock file");
}

std::unique_ptr<InstanceLock> InstanceLock::TryAcquireAt(const fs::path& path) {
  FaultPoint(FsOp::kLock, path, "lock");
  return Taken(platform::TryLockFile(path), path, "create the lock file");
}

std::unique_ptr<InstanceLock> InstanceLock::TryAcquireGame(const fs::path& dir) {
  // The fault point gets the lock file's path, but errors from Taken name the folder.
  FaultPoint(FsOp::kLock, dir / kGameLockFile, "lock");
  return Taken(platform::TryLockFolder(dir, kGameLockFile), dir, "lock the game directory");
}

InstanceLock::~InstanceLock() { platform::UnlockFile(handle_); }

}  // namespace kex
