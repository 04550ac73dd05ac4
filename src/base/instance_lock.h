#pragma once
// One running selector per user: both programs take this lock before anything else.
#include <memory>
#include <string>

#include "base/errors.h"
#include "base/fsio.h"

namespace kex {

/// Another session is changing the same game directory: nothing was changed.
class GameInUse : public Refused {
 public:
  using Refused::Refused;
};

/// The title and lines of the duplicate-instance message.
extern const char* const kDuplicateTitle;
extern const char* const kDuplicateText;

class InstanceLock {
 public:
  /// Takes the per-user lock in $KEXSEL_LOCK_DIR, else in the user's runtime folder (a folder of
  /// the user's own). Returns nothing when another copy holds it. A lock left by a crashed copy
  /// is taken over. Throws Refused when the folder or the file is not the user's alone.
  static std::unique_ptr<InstanceLock> TryAcquire();
  /// Takes the lock held in the lock file `path` (created when missing). Returns nothing when
  /// another process holds it; throws FileError when the file cannot be opened.
  static std::unique_ptr<InstanceLock> TryAcquireAt(const fs::path& path);
  /// Takes the lock of the game directory `dir`, held on the folder itself (on Windows on a
  /// kexselector.lock the system deletes), so that nothing left behind blocks a later start of
  /// any user. Returns nothing when another process holds it; throws FileError when the folder
  /// cannot be opened.
  static std::unique_ptr<InstanceLock> TryAcquireGame(const fs::path& dir);
  ~InstanceLock();
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;
  /// Where the lock file lies.
  static fs::path LockPath();

 private:
  explicit InstanceLock(int handle) : handle_(handle) {}
  // The lock of `handle` (nothing when held elsewhere); throws for the other results.
  static std::unique_ptr<InstanceLock> Taken(int handle, const fs::path& path, const char* what);
  int handle_;
};

}  // namespace kex
