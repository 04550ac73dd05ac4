// The single-instance lock and the game directory's lock.
#include "base/instance_lock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "base/errors.h"
#include "support/test_support.h"

namespace kex {
namespace {

TEST(InstanceLockTest, ASecondCopyIsRefusedUntilTheFirstEnds) {
  test::TempDir dir;
  test::SetEnv("KEXSEL_LOCK_DIR", dir.path().string());
  auto first = InstanceLock::TryAcquire();
  ASSERT_TRUE(first);
  EXPECT_FALSE(InstanceLock::TryAcquire());
  first.reset();
  EXPECT_TRUE(InstanceLock::TryAcquire());
}

TEST(InstanceLockTest, NothingLeftInTheGameDirectoryBlocksALaterStart) {
  test::TempDir dir;
  auto first = InstanceLock::TryAcquireGame(dir.path());
  ASSERT_TRUE(first);
  EXPECT_FALSE(InstanceLock::TryAcquireGame(dir.path()));
  first.reset();
  // Left by a copy that was killed, by another user, or by an older selector.
  test::WriteBytes(dir.path() / "kexselector.lock", "");
  EXPECT_TRUE(InstanceLock::TryAcquireGame(dir.path()));
  if (test::kWindows) return;  // a folder cannot stand in the way of a file deleted on close
  fs::remove(dir.path() / "kexselector.lock");
  fs::create_directory(dir.path() / "kexselector.lock");  // a lock no one can open
  EXPECT_TRUE(InstanceLock::TryAcquireGame(dir.path()));
}

#ifndef _WIN32
// Without a runtime folder the lock goes into the temporary folder every user may write into:
// only a folder of the user's own there is used.
TEST(InstanceLockTest, ALockFolderAnotherUserCouldHaveMadeIsRefused) {
  test::TempDir tmp;
  std::vector<std::pair<std::string, const char*>> saved;
  for (const char* name : {"KEXSEL_LOCK_DIR", "XDG_RUNTIME_DIR", "TMPDIR"}) {
    const char* value = std::getenv(name);
    saved.emplace_back(value ? value : "", name);
    test::UnsetEnv(name);
  }
  test::SetEnv("TMPDIR", tmp.path().string());
  fs::path own = InstanceLock::LockPath().parent_path();
  ASSERT_EQ(own.parent_path(), tmp.path());
  {
    auto lock = InstanceLock::TryAcquire();
    ASSERT_TRUE(lock);
    struct stat st {};
    ASSERT_EQ(::lstat(own.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
  }
  fs::remove_all(own);
  const std::vector<std::pair<const char*, std::function<bool()>>> cases = {
      {"it belongs to another user",
       [&] { return fs::create_directory(own) && ::chown(own.c_str(), ::getuid() + 1, -1) == 0; }},
      {"other users may write into it",
       [&] { return fs::create_directory(own) && ::chmod(own.c_str(), 0777) == 0; }},
      {"a link", [&] {
         fs::create_directory(tmp.path() / "elsewhere");
         fs::create_directory_symlink(tmp.path() / "elsewhere", own);
         return true;
       }}};
  for (const auto& [why, make] : cases) {
    SCOPED_TRACE(why);
    fs::remove_all(own);
    if (!make()) continue;  // chown needs root
    try {
      InstanceLock::TryAcquire();
      ADD_FAILURE() << "taken";
    } catch (const Refused& e) {
      EXPECT_NE(std::string(e.what()).find(own.string()), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(why), std::string::npos) << e.what();
    }
    EXPECT_FALSE(fs::exists(tmp.path() / "elsewhere" / InstanceLock::LockPath().filename()));
  }
  for (const auto& [value, name] : saved) {
    if (value.empty())
      test::UnsetEnv(name);
    else
      test::SetEnv(name, value);
  }
}
#endif

}  // namespace
}  // namespace kex
