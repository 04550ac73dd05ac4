#include "base/platform.h"

#include <cerrno>
#include <cstdlib>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>
// <windows.h> renames these to their A/W forms, which would rename ours too.
#undef CopyFile
#undef ReplaceFile
#else
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#ifdef __linux__
#include <sys/sendfile.h>
#endif
#endif

namespace kex::platform {

#ifdef _WIN32
namespace {

// The core reports errno values (generic_category) on every system, so messages read the same.
int ErrnoOf(DWORD error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
      return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_CANNOT_MAKE:
      return EACCES;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_USER_MAPPED_FILE:
      return EBUSY;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return ENOSPC;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
      return EEXIST;
    case ERROR_DIRECTORY:
      return ENOTDIR;
    case ERROR_DIR_NOT_EMPTY:
      return ENOTEMPTY;
    case ERROR_WRITE_PROTECT:
      return EROFS;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
      return ENOMEM;
    case ERROR_FILENAME_EXCED_RANGE:
      return ENAMETOOLONG;
    case ERROR_NOT_SAME_DEVICE:
      return EXDEV;
    case ERROR_BAD_EXE_FORMAT:
      return ENOEXEC;
    default:
      return EIO;
  }
}

constexpr DWORD kBlockingAttributes =
    FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;

// Clears `clear` from the attributes `attrs` of `path`; FILE_ATTRIBUTE_NORMAL when none is left,
// as the system wants it.
bool ClearAttributes(const std::filesystem::path& path, DWORD attrs, DWORD clear) {
  DWORD left = attrs & ~clear;
  return SetFileAttributesW(path.c_str(), left ? left : FILE_ATTRIBUTE_NORMAL) != 0;
}

// Whether another program holds `path` open so that it cannot be deleted or replaced.
bool InUse(const std::filesystem::path& path) {
  HANDLE h =
      CreateFileW(path.c_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                  nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
  return h == INVALID_HANDLE_VALUE && GetLastError() == ERROR_SHARING_VIOLATION;
}

bool CanRead(const std::filesystem::path& path) {
  HANDLE h = CreateFileW(path.c_str(), GENERIC_READ,
                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                         OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  CloseHandle(h);
  return true;
}

// The same conversion the core's paths use, so a name reaches a started program as it reaches
// the file system.
std::wstring Widen(const std::string& text) { return std::filesystem::path(text).native(); }

}  // namespace
#else
namespace {

// Opens the copy's target for writing. O_NOFOLLOW: a symbolic link there is replaced, never
// written through; a read-only file is overwritten as the copy would overwrite a normal one.
int OpenCopyTarget(const std::filesystem::path& to, mode_t mode) {
  const int flags = O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW;
  int out = ::open(to.c_str(), flags, mode);
  if (out < 0 && errno == ELOOP && (::unlink(to.c_str()) == 0 || errno == ENOENT))
    out = ::open(to.c_str(), flags, mode);
  struct stat st;
  if (out < 0 && errno == EACCES && ::lstat(to.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
    ::chmod(to.c_str(), (st.st_mode & 07777) | S_IWUSR);
    out = ::open(to.c_str(), flags, mode);
  }
  return out;
}

// Copies `size` bytes from `in` to `out`; returns 0 or the error number.
int CopyContent(int in, int out, off_t size) {
  int err = 0;
  off_t left = size;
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
  return err;
}

}  // namespace
#endif

int CopyFile(const std::filesystem::path& from, const std::filesystem::path& to,
             bool& source_failed) {
#ifdef _WIN32
  source_failed = false;
  const wchar_t* target = to.c_str();
  DWORD attrs = GetFileAttributesW(target);
  if (attrs != INVALID_FILE_ATTRIBUTES) {
    if (attrs & FILE_ATTRIBUTE_REPARSE_POINT) {
      // A link at the target is replaced by the copy, never written through.
      BOOL removed =
          (attrs & FILE_ATTRIBUTE_DIRECTORY) ? RemoveDirectoryW(target) : DeleteFileW(target);
      if (!removed) return ErrnoOf(GetLastError());
    } else if (attrs & kBlockingAttributes) {
      // CopyFileW refuses a read-only or hidden target: clear that before, not after.
      ClearAttributes(to, attrs, kBlockingAttributes);
    }
  }
  if (!CopyFileW(from.c_str(), target, FALSE)) {
    DWORD error = GetLastError();
    source_failed = !CanRead(from);
    return ErrnoOf(error);
  }
  // The copy takes the source's attributes: a read-only source gives a read-only copy.
  DWORD copied = GetFileAttributesW(target);
  if (copied != INVALID_FILE_ATTRIBUTES && (copied & FILE_ATTRIBUTE_READONLY))
    ClearAttributes(to, copied, FILE_ATTRIBUTE_READONLY);
  return 0;
#else
  // One open, stat and copy per side, as cp does: copying thousands of small files is
  // dominated by system calls. The source is only read: a library file never changes.
  source_failed = true;
  int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return errno;
  struct stat st;
  if (::fstat(in, &st) != 0) {
    int err = errno;
    ::close(in);
    return err;
  }
  source_failed = false;
  int out = OpenCopyTarget(to, (st.st_mode & 0777) | S_IWUSR);
  if (out < 0) {
    int err = errno;
    ::close(in);
    return err;
  }
  int err = CopyContent(in, out, st.st_size);
  ::close(in);
  // An existing target keeps its own mode bits: make sure it is writable.
  struct stat ost;
  if (!err && ::fstat(out, &ost) == 0 && !(ost.st_mode & S_IWUSR))
    ::fchmod(out, ost.st_mode | S_IWUSR);
  if (::close(out) != 0 && !err) err = errno;
  return err;
#endif
}

int ReplaceFile(const std::filesystem::path& from, const std::filesystem::path& to) {
#ifdef _WIN32
  const DWORD flags = MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH;
  if (MoveFileExW(from.c_str(), to.c_str(), flags)) return 0;
  DWORD error = GetLastError();
  DWORD attrs = GetFileAttributesW(to.c_str());
  // Windows will not replace a read-only file; POSIX does.
  if (error == ERROR_ACCESS_DENIED && attrs != INVALID_FILE_ATTRIBUTES &&
      (attrs & FILE_ATTRIBUTE_READONLY) && ClearAttributes(to, attrs, FILE_ATTRIBUTE_READONLY)) {
    if (MoveFileExW(from.c_str(), to.c_str(), flags)) return 0;
    error = GetLastError();
  }
  // Windows says "access denied" for a target in use: tell the user it is busy instead.
  if (error == ERROR_ACCESS_DENIED && InUse(to)) return EBUSY;
  return ErrnoOf(error);
#else
  return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
#endif
}

int UnlinkFile(const std::filesystem::path& path) {
#ifdef _WIN32
  if (DeleteFileW(path.c_str())) return 0;
  DWORD error = GetLastError();
  DWORD attrs = GetFileAttributesW(path.c_str());
  if (error == ERROR_ACCESS_DENIED && attrs != INVALID_FILE_ATTRIBUTES) {
    if ((attrs & FILE_ATTRIBUTE_DIRECTORY) && (attrs & FILE_ATTRIBUTE_REPARSE_POINT))
      return RemoveDirectoryW(path.c_str()) ? 0 : ErrnoOf(GetLastError());  // the link only
    if (attrs & FILE_ATTRIBUTE_DIRECTORY) return EPERM;
    // Windows will not delete a read-only file; POSIX does.
    if ((attrs & FILE_ATTRIBUTE_READONLY) &&
        ClearAttributes(path, attrs, FILE_ATTRIBUTE_READONLY)) {
      if (DeleteFileW(path.c_str())) return 0;
      error = GetLastError();
      SetFileAttributesW(path.c_str(), attrs);  // left as it was found
    }
  }
  return ErrnoOf(error);
#else
  if (::unlink(path.c_str()) == 0) return 0;
  return errno == EISDIR ? EPERM : errno;
#endif
}

std::FILE* OpenFile(const std::filesystem::path& path, const char* mode) {
#ifdef _WIN32
  std::wstring wide_mode(mode, mode + std::char_traits<char>::length(mode));
  return _wfopen(path.c_str(), wide_mode.c_str());
#else
  return std::fopen(path.c_str(), mode);
#endif
}

std::filesystem::path StoredName(const std::filesystem::path& path) {
#ifdef _WIN32
  std::wstring name = path.filename().native();
  // FindFirstFileW takes wildcards; such a name cannot exist on Windows anyway.
  if (name.empty() || name.find_first_of(L"*?") != std::wstring::npos) return path;
  WIN32_FIND_DATAW found;
  HANDLE h = FindFirstFileW(path.c_str(), &found);
  if (h == INVALID_HANDLE_VALUE) return path;
  FindClose(h);
  return path.parent_path() / found.cFileName;
#else
  return path;
#endif
}

void UseBinaryStdio() {
#ifdef _WIN32
  _setmode(_fileno(stdin), _O_BINARY);
  _setmode(_fileno(stdout), _O_BINARY);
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
  // No sharing: a second open fails while the handle lives, and the system closes it when
  // the process dies.
  HANDLE h = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                         FILE_ATTRIBUTE_NORMAL | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  if (h == INVALID_HANDLE_VALUE) return GetLastError() == ERROR_SHARING_VIOLATION ? -1 : -2;
  // Kernel handles fit in 32 bits, also in 64-bit processes.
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

std::wstring WindowsCommandLine(const std::vector<std::wstring>& words) {
  std::wstring line;
  for (const std::wstring& word : words) {
    if (!line.empty()) line += L' ';
    if (!word.empty() && word.find_first_of(L" \t\n\v\"") == std::wstring::npos) {
      line += word;  // backslashes are literal unless a quote follows them
      continue;
    }
    line += L'"';
    std::size_t backslashes = 0;
    for (wchar_t c : word) {
      if (c == L'\\') {
        ++backslashes;
        continue;
      }
      // Backslashes before a quote are doubled, and the quote itself escaped.
      line.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
      line += c;
      backslashes = 0;
    }
    line.append(backslashes * 2, L'\\');  // so they do not escape the closing quote
    line += L'"';
  }
  return line;
}

int StartProcess(const std::string& program, const std::vector<std::string>& args,
                 const std::filesystem::path& working_dir) {
#ifdef _WIN32
  std::vector<std::wstring> words{Widen(program)};
  for (const std::string& arg : args) words.push_back(Widen(arg));
  std::wstring line = WindowsCommandLine(words);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION info{};
  if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE,
                      DETACHED_PROCESS | CREATE_NEW_PROCESS_GROUP, nullptr,
                      working_dir.empty() ? nullptr : working_dir.c_str(), &startup, &info))
    return ErrnoOf(GetLastError());
  CloseHandle(info.hThread);
  CloseHandle(info.hProcess);
  return 0;
#else
  // Everything the child needs is made before fork: after it, only async-signal-safe calls.
  std::vector<std::string> words{program};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  const char* dir = working_dir.empty() ? nullptr : working_dir.c_str();
  // The child reports a failed chdir or exec through this pipe; a successful exec closes it.
  int report[2];
  if (::pipe(report) != 0) return errno;
  ::fcntl(report[0], F_SETFD, FD_CLOEXEC);
  ::fcntl(report[1], F_SETFD, FD_CLOEXEC);
  pid_t child = ::fork();
  if (child < 0) {
    int err = errno;
    ::close(report[0]);
    ::close(report[1]);
    return err;
  }
  if (child == 0) {
    ::close(report[0]);
    // A second fork detaches the program: it is nobody's child to wait for, and outlives us.
    pid_t grandchild = ::fork();
    int err = 0;
    if (grandchild == 0) {
      ::setsid();
      int null_fd = ::open("/dev/null", O_RDWR);
      if (null_fd >= 0) {
        ::dup2(null_fd, 0);
        ::dup2(null_fd, 1);
        ::dup2(null_fd, 2);
        if (null_fd > 2) ::close(null_fd);
      }
      if (dir && ::chdir(dir) != 0) {
        err = errno;
      } else {
        ::execvp(argv[0], argv.data());
        err = errno;
      }
    } else if (grandchild < 0) {
      err = errno;
    }
    if (err) (void)!::write(report[1], &err, sizeof err);
    ::_exit(err ? 127 : 0);
  }
  ::close(report[1]);
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  int err = 0;
  ssize_t n;
  while ((n = ::read(report[0], &err, sizeof err)) < 0 && errno == EINTR) {
  }
  ::close(report[0]);
  return n == static_cast<ssize_t>(sizeof err) ? err : 0;
#endif
}

std::filesystem::path RuntimeDir() {
#ifndef _WIN32
  if (const char* dir = std::getenv("XDG_RUNTIME_DIR"); dir && *dir) return dir;
#endif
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
