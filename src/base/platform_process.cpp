#include "base/platform.h"

// The processes' half of the platform layer: arguments, environment, locks, starting programs.
#include <algorithm>
#include <cstdlib>

#include "base/platform_detail.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>
// After <windows.h>, which it needs.
#include <shellapi.h>
#undef CopyFile
#undef ReplaceFile
#else
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#endif

namespace kex::platform {

std::vector<std::string> Arguments(int argc, char** argv) {
#ifdef _WIN32
  int count = 0;
  LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
  if (wide && count == argc) {
    std::vector<std::string> args;
    for (int i = 1; i < count; ++i) args.push_back(ReachableText(wide[i]));
    LocalFree(wide);
    return args;
  }
  if (wide) LocalFree(wide);
#endif
  return std::vector<std::string>(argv + 1, argv + argc);
}

std::filesystem::path EnvPath(const char* name) {
#ifdef _WIN32
  std::wstring wide_name(name, name + std::char_traits<char>::length(name));
  const wchar_t* value = _wgetenv(wide_name.c_str());
#else
  const char* value = std::getenv(name);
#endif
  return value ? std::filesystem::path(value) : std::filesystem::path();
}

void UseBinaryStdio() {
#ifdef _WIN32
  _setmode(_fileno(stdin), _O_BINARY);
  _setmode(_fileno(stdout), _O_BINARY);
#endif
}

bool IsTerminal(std::FILE* file) {
#ifdef _WIN32
  return _isatty(_fileno(file)) != 0;
#else
  return isatty(fileno(file)) != 0;
#endif
}

#ifdef _WIN32
namespace {

// No sharing: a second open fails while the handle lives, and the system closes it when the
// process dies and then deletes the file.
int OpenLockHandle(const std::filesystem::path& path) {
  HANDLE h = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                         FILE_ATTRIBUTE_NORMAL | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  if (h == INVALID_HANDLE_VALUE)
    return GetLastError() == ERROR_SHARING_VIOLATION ? kLockHeld : kLockUnopenable;
  // Kernel handles fit in 32 bits, also in 64-bit processes.
  return static_cast<int>(reinterpret_cast<intptr_t>(h));
}

}  // namespace
#endif

int TryLockFile(const std::filesystem::path& path, bool own_only) {
#ifdef _WIN32
  (void)own_only;  // the folders used are the user's own
  return OpenLockHandle(path);
#else
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | (own_only ? O_NOFOLLOW : 0), 0600);
  if (fd < 0) return own_only && errno == ELOOP ? kLockNotOurs : kLockUnopenable;
  struct stat st {};
  if (own_only && (::fstat(fd, &st) != 0 || st.st_uid != ::getuid())) {
    ::close(fd);
    return kLockNotOurs;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd);
    return kLockHeld;
  }
  return fd;
#endif
}

int TryLockFolder(const std::filesystem::path& dir, const char* windows_file) {
#ifdef _WIN32
  std::filesystem::path path = dir / windows_file;
  int handle = OpenLockHandle(path);
  // A file no process holds, left by a copy of another user or an older one, is in no one's way:
  // a held one cannot be deleted.
  if (handle == kLockUnopenable && DeleteFileW(path.c_str())) handle = OpenLockHandle(path);
  return handle;
#else
  (void)windows_file;
  // Reading the folder is all a lock on it needs, so any user who may use the game may lock it.
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return kLockUnopenable;
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd);
    return kLockHeld;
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

std::string PrivateFolder(const std::filesystem::path& dir) {
#ifdef _WIN32
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  return "";
#else
  if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) return std::strerror(errno);
  struct stat st {};
  if (::lstat(dir.c_str(), &st) != 0) return std::strerror(errno);
  if (!S_ISDIR(st.st_mode)) return "it is not a folder of its own (a link or a file)";
  if (st.st_uid != ::getuid()) return "it belongs to another user";
  if (st.st_mode & 022) return "other users may write into it";
  return "";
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

#ifdef _WIN32
namespace {

int StartWindowsProcess(const std::string& program, const std::vector<std::string>& args,
                        const std::filesystem::path& working_dir) {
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
}

}  // namespace
#else
namespace {

// The child's part after fork: only async-signal-safe calls. A second fork detaches the
// program: it is nobody's child to wait for, and outlives us. A failed chdir or exec is
// written to `report`; a successful exec closes it.
[[noreturn]] void RunDetached(char* const* argv, const char* dir, int report) {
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
      ::execvp(argv[0], argv);
      err = errno;
    }
  } else if (grandchild < 0) {
    err = errno;
  }
  if (err) (void)!::write(report, &err, sizeof err);
  ::_exit(err ? 127 : 0);
}

int StartPosixProcess(const std::string& program, const std::vector<std::string>& args,
                      const std::filesystem::path& working_dir) {
  // Everything the child needs is made before fork: after it, only async-signal-safe calls.
  std::vector<std::string> words{program};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  const char* dir = working_dir.empty() ? nullptr : working_dir.c_str();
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
    RunDetached(argv.data(), dir, report[1]);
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
}

}  // namespace
#endif

int StartProcess(const std::string& program, const std::vector<std::string>& args,
                 const std::filesystem::path& working_dir) {
#ifdef _WIN32
  return StartWindowsProcess(program, args, working_dir);
#else
  return StartPosixProcess(program, args, working_dir);
#endif
}

std::filesystem::path RuntimeDir() {
#ifndef _WIN32
  if (const char* dir = std::getenv("XDG_RUNTIME_DIR"); dir && *dir) return dir;
#endif
  std::error_code ec;
  auto tmp = std::filesystem::temp_directory_path(ec);
  if (ec) tmp = ".";
#ifdef _WIN32
  return tmp;
#else
  // The temporary folder is shared by every user: a folder of this user's own inside it.
  return tmp / ("kexselector-" + UserName());
#endif
}

std::string UserName() {
#ifdef _WIN32
  std::string user = PathText(EnvPath("USERNAME"));
  std::replace(user.begin(), user.end(), '?', '_');
  return user.empty() ? "user" : user;
#else
  return std::to_string(::getuid());
#endif
}

}  // namespace kex::platform
