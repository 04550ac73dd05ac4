// The single-instance lock.
#include "base/instance_lock.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace kex
