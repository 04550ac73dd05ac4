#include "base/platform.h"

#include <cstdlib>

#ifdef _WIN32
#include <io.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#ifdef __linux__
#include <sys/sendfile.h>
#endif
#endif
#include <cerrno>

namespace kex::platform {

int CopyFile(const std::filesystem::path& from, const std::filesystem::path& to,
             bool& source_failed) {
#ifdef _WIN32
  source_failed = false;
  std::error_code ec;
  std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing, ec);
  if (!ec) SetFileAttributesW(to.c_str(), FILE_ATTRIBUTE_NORMAL);
  if (!ec) SetFileAttributesW(from.c_str(), FILE_ATTRIBUTE_NORMAL);
  return ec.value();
#else
  // One open, stat and copy per side, as cp does: copying thousands of small files is
  // dominated by system calls.
  source_failed = true;
  int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return errno;
  struct stat st;
  if (::fstat(in, &st) != 0) {
    int err = errno;
    ::close(in);
    return err;
  }
  if (!(st.st_mode & S_IWUSR)) ::fchmod(in, (st.st_mode & 07777) | S_IWUSR);
  source_failed = false;
  mode_t mode = (st.st_mode & 0777) | S_IWUSR;
  int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
  if (out < 0 && errno == EACCES) {
    // A read-only target is overwritten as the copy would on a normal file.
    ::chmod(to.c_str(), mode);
    out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
  }
  if (out < 0) {
    int err = errno;
    ::close(in);
    return err;
  }
  int err = 0;
  off_t left = st.st_size;
#ifdef __linux__
  bool use_range = true;  // in-kernel copy, as cp does; sendfile where it is not supported
  while (left > 0) {
    ssize_t n = use_range
                    ? ::copy_file_range(in, nullptr, out, nullptr, static_cast<size_t>(left), 0)
                    : ::sendfile(out, in, nullptr, static_cast<size_t>(left));
    if (n < 0 && use_range &&
        (errno == EXDEV || errno == ENOSYS || errno == EINVAL || errno == EOPNOTSUPP)) {
      use_range = false;
      continue;
    }
    if (n <= 0) {
      if (n < 0 && errno == EINTR) continue;
      err = n < 0 ? errno : EIO;
      break;
    }
    left -= n;
  }
#else
  char buf[65536];
  while (left > 0) {
    ssize_t n = ::read(in, buf, sizeof buf);
    if (n <= 0) {
      err = n < 0 ? errno : EIO;
      break;
    }
    for (ssize_t done = 0; done < n;) {
      ssize_t w = ::write(out, buf + done, static_cast<size_t>(n - done));
      if (w < 0) {
        err = errno;
        break;
      }
      done += w;
    }
    if (err) break;
    left -= n;
  }
#endif
  ::close(in);
  // An existing target keeps its own mode bits: make sure it is writable.
  struct stat ost;
  if (!err && ::fstat(out, &ost) == 0 && !(ost.st_mode & S_IWUSR))
    ::fchmod(out, ost.st_mode | S_IWUSR);
  if (::close(out) != 0 && !err) err = errno;
  return err;
#endif
}

int UnlinkFile(const std::filesystem::path& path) {
#ifdef _WIN32
  if (DeleteFileW(path.c_str())) return 0;
  DWORD e = GetLastError();
  return (e == ERROR_FILE_NOT_FOUND || e == ERROR_PATH_NOT_FOUND) ? ENOENT : EACCES;
#else
  if (::unlink(path.c_str()) == 0) return 0;
  return errno == EISDIR ? EPERM : errno;
#endif
}

void SyncFile(std::FILE* file) {
#ifdef _WIN32
  _commit(_fileno(file));
#else
  ::fsync(::fileno(file));
#endif
}

int TryLockFile(const std::filesystem::path& path) {
#ifdef _WIN32
  HANDLE h = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                         FILE_ATTRIBUTE_NORMAL | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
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
