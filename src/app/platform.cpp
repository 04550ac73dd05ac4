/*
 * Wraps the calls that differ between Windows and POSIX: forcing a stdio file's data to disk,
 * holding an exclusive lock on a file, and finding a runtime directory and a user name. The int
 * that TryLockFile returns is a descriptor or a handle cast down, and only UnlockFile releases it.
 */
#include "app/platform.h"

#include <cstdlib>

#ifdef _WIN32
#include <io.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

namespace kex::platform {

void SyncFile(std::FILE* file) {
#ifdef _WIN32
  _commit(_fileno(file));
#else
  ::fsync(::fileno(file));
#endif
}

int TryLockFile(const std::filesystem::path& path) {
#ifdef _WIN32
  // Share mode 0 makes any other opener fail with a sharing violation.
  HANDLE h = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                         FILE_ATTRIBUTE_NORMAL | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  // -1 means another holder has the lock; -2 means any other failure.
  if (h == INVALID_HANDLE_VALUE) return GetLastError() == ERROR_SHARING_VIOLATION ? -1 : -2;
  return static_cast<int>(reinterpret_cast<intptr_t>(h));
#else
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return -2;
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
#endif
}

void UnlockFile(int handle) {
  if (handle < 0) return;
#ifdef _WIN32
  CloseHandle(reinterpret_cast<HANDLE>(static_cast<intptr_t>(handle)));
#else
  ::flock(handle, LOCK_UN);
  ::close(handle);
#endif
}

std::filesystem::path RuntimeDir() {
  if (const char* dir = std::getenv("XDG_RUNTIME_DIR"); dir && *dir) return dir;
  std::error_code ec;
  auto tmp = std::filesystem::temp_directory_path(ec);
  return ec ? std::filesystem::path(".") : tmp;
}

std::string UserName() {
#ifdef _WIN32
  const char* user = std::getenv("USERNAME");
  return user ? user : "user";
#else
  return std::to_string(::getuid());
#endif
}

}  // namespace kex::platform
