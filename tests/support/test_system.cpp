/*
 * Gives the tests platform-specific system helpers: environment variables, read-only flags,
 * symbolic links, exact-case name checks, tree copies, and running other programs. RunProgram
 * feeds standard input from a temporary file, reads standard output through a pipe until the child
 * closes it, and reads standard error from a second temporary file once the child has ended.
 * ChildProcess starts a program with its output discarded and holds the process handle or pid in
 * handle_; Kill and Running reap the process and reset handle_ to 0. CrashAt forks so that a file
 * operation can end the process partway through an action.
 */
#include "support/test_system.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <system_error>

#include "base/fsio.h"
#include "base/platform.h"

#ifdef _WIN32
#include <windows.h>
#undef CopyFile
#undef ReplaceFile
#else
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace kex::test {

namespace fs = std::filesystem;

namespace {

#ifdef _WIN32
std::wstring CommandLine(const std::string& program, const std::vector<std::string>& args) {
  std::vector<std::wstring> words{fs::path(program).native()};
  for (const std::string& arg : args) words.push_back(fs::path(arg).native());
  // Quoting of each word is left to platform::WindowsCommandLine.
  return platform::WindowsCommandLine(words);
}

// Starts a program with the given standard handles (which must be inheritable, or null).
HANDLE Spawn(const std::string& program, const std::vector<std::string>& args,
             const fs::path& working_dir, HANDLE in, HANDLE out, HANDLE err) {
  std::wstring line = CommandLine(program, args);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = in;
  startup.hStdOutput = out;
  startup.hStdError = err;
  PROCESS_INFORMATION info{};
  // Handle inheritance is on so the child receives the given standard handles.
  if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr,
                      working_dir.empty() ? nullptr : working_dir.c_str(), &startup, &info))
    return nullptr;
  // The thread handle is not needed; the caller owns the returned process handle.
  CloseHandle(info.hThread);
  return info.hProcess;
}

HANDLE OpenInheritable(const fs::path& path, DWORD access, DWORD disposition) {
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  HANDLE h = CreateFileW(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                         disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
  // Failure gives null rather than INVALID_HANDLE_VALUE, matching what Spawn accepts.
  return h == INVALID_HANDLE_VALUE ? nullptr : h;
}
#else
std::vector<char*> Argv(std::vector<std::string>& words) {
  std::vector<char*> argv;
  // The pointers point into `words`, which must outlive the returned argv and stay unchanged.
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  return argv;
}
#endif

}  // namespace

void SetEnv(const std::string& name, const std::string& value) {
#ifdef _WIN32
  _putenv_s(name.c_str(), value.c_str());
#else
  ::setenv(name.c_str(), value.c_str(), 1);
#endif
}

void SetReadOnly(const fs::path& path, bool read_only) {
#ifdef _WIN32
  DWORD attrs = GetFileAttributesW(path.c_str());
  if (attrs == INVALID_FILE_ATTRIBUTES) throw std::system_error(ENOENT, std::generic_category());
  attrs = read_only ? attrs | FILE_ATTRIBUTE_READONLY : attrs & ~FILE_ATTRIBUTE_READONLY;
  // Clearing the last attribute leaves 0, which is passed as FILE_ATTRIBUTE_NORMAL instead.
  SetFileAttributesW(path.c_str(), attrs ? attrs : FILE_ATTRIBUTE_NORMAL);
#else
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) throw std::system_error(errno, std::generic_category());
  // Read-only clears all three write bits; writable adds back only the owner's.
  mode_t mode = read_only ? st.st_mode & ~mode_t{0222} : st.st_mode | S_IWUSR;
  ::chmod(path.c_str(), mode & 07777);
#endif
}

void UnsetEnv(const std::string& name) {
#ifdef _WIN32
  _putenv_s(name.c_str(), "");  // an empty value removes it there
#else
  ::unsetenv(name.c_str());
#endif
}

bool IsReadOnly(const fs::path& path) {
#ifdef _WIN32
  DWORD attrs = GetFileAttributesW(path.c_str());
  return attrs != INVALID_FILE_ATTRIBUTES && (attrs & FILE_ATTRIBUTE_READONLY);
#else
  struct stat st;
  // Only the owner's write bit is checked; a missing file counts as not read-only.
  return ::stat(path.c_str(), &st) == 0 && !(st.st_mode & S_IWUSR);
#endif
}

bool MakeSymlink(const fs::path& target, const fs::path& link) {
#ifdef _WIN32
  // libstdc++ has no links on Windows; Wine answers success and makes none, hence the check.
  DWORD flags = SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE;
  if (fs::is_directory(target)) flags |= SYMBOLIC_LINK_FLAG_DIRECTORY;
  if (!CreateSymbolicLinkW(link.c_str(), target.c_str(), flags)) return false;
  DWORD attrs = GetFileAttributesW(link.c_str());
  return attrs != INVALID_FILE_ATTRIBUTES && (attrs & FILE_ATTRIBUTE_REPARSE_POINT);
#else
  std::error_code ec;
  if (fs::is_directory(target, ec))
    fs::create_directory_symlink(target, link, ec);
  else
    fs::create_symlink(target, link, ec);
  // Failure is reported as false rather than thrown.
  return !ec;
#endif
}

bool HasExactName(const fs::path& dir, const std::string& name) {
  std::error_code ec;
  // The name is compared as spelt, so on a case-insensitive file system this tells which case is
  // stored; a folder that cannot be read gives false.
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
    if (it->path().filename().string() == name) return true;
  return false;
}

void RenameCase(const fs::path& from, const fs::path& to) {
  fs::path step = to;
  step += ".renaming";
  // Going through a temporary name makes a rename that changes only case take effect on file
  // systems that treat the two names as the same.
  fs::rename(from, step);
  fs::rename(step, to);
}

void CopyTree(const fs::path& from, const fs::path& to) {
  fs::create_directories(to);
  for (const auto& entry : fs::recursive_directory_iterator(from)) {
    fs::path target = to / fs::relative(entry.path(), from);
    if (entry.is_directory()) {
      fs::create_directories(target);
    } else {
      bool source_failed = false;
      // A failed copy throws a system_error naming the target, and the copy stops there.
      if (int err = platform::CopyFile(entry.path(), target, source_failed))
        throw std::system_error(err, std::generic_category(), target.string());
    }
  }
}

ProgramResult RunProgram(const std::string& program, const std::vector<std::string>& args,
                         const fs::path& working_dir, const std::string& input) {
  ProgramResult result;
  // Standard input comes from a file, as `program < file` would give it.
  std::random_device random;
  fs::path in_path = fs::temp_directory_path() / ("kextest-input-" + std::to_string(random()));
  std::ofstream(in_path, std::ios::binary) << input;
  // Standard error goes to a file too, read when the program has ended.
  fs::path err_path = fs::temp_directory_path() / ("kextest-error-" + std::to_string(random()));
#ifdef _WIN32
  HANDLE in = OpenInheritable(in_path, GENERIC_READ, OPEN_EXISTING);
  HANDLE err = OpenInheritable(err_path, GENERIC_WRITE, CREATE_ALWAYS);
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  HANDLE out_read = nullptr, out_write = nullptr;
  CreatePipe(&out_read, &out_write, &inherit, 0);
  // The parent's read end is kept out of the child.
  SetHandleInformation(out_read, HANDLE_FLAG_INHERIT, 0);
  HANDLE process = Spawn(program, args, working_dir, in, out_write, err);
  // The parent closes its write end so that ReadFile sees the end once the child exits.
  CloseHandle(out_write);
  CloseHandle(in);
  CloseHandle(err);
  if (process) {
    char buf[4096];
    DWORD n = 0;
    while (::ReadFile(out_read, buf, sizeof buf, &n, nullptr) && n > 0) result.out.append(buf, n);
    WaitForSingleObject(process, INFINITE);
    DWORD code = 0;
    GetExitCodeProcess(process, &code);
    result.status = static_cast<int>(code);
    CloseHandle(process);
  }
  CloseHandle(out_read);
#else
  std::vector<std::string> words{program};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv = Argv(words);
  int out[2];
  if (::pipe(out) != 0) throw std::system_error(errno, std::generic_category());
  pid_t child = ::fork();
  if (child == 0) {
    int in = ::open(in_path.c_str(), O_RDONLY);
    int err_fd = ::open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ::dup2(in, 0);
    ::dup2(out[1], 1);
    ::dup2(err_fd, 2);
    ::close(out[0]);
    ::close(out[1]);
    // A failed chdir or exec ends the child with status 127.
    if (::chdir(working_dir.c_str()) == 0) ::execvp(argv[0], argv.data());
    ::_exit(127);
  }
  ::close(out[1]);
  char buf[4096];
  ssize_t n;
  // A read interrupted by a signal is retried; the loop ends at end of file or on any other error.
  while ((n = ::read(out[0], buf, sizeof buf)) > 0 || (n < 0 && errno == EINTR))
    if (n > 0) result.out.append(buf, static_cast<std::size_t>(n));
  ::close(out[0]);
  int raw = 0;
  // A child ended by a signal reports -1; if fork failed the status is left as it was.
  if (child > 0 && ::waitpid(child, &raw, 0) == child)
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
#endif
  {
    // Standard error is read only after the child has ended, so the file is complete.
    std::ifstream err_in(err_path, std::ios::binary);
    result.err.assign(std::istreambuf_iterator<char>(err_in), {});
  }
  std::error_code ignored;
  fs::remove(in_path, ignored);
  fs::remove(err_path, ignored);
  return result;
}

std::vector<std::string> SplitWords(const std::string& line) {
  std::vector<std::string> words;
  std::string word;
  bool in_word = false;
  char quote = 0;
  for (char c : line) {
    if (quote) {
      // Single and double quotes group text without escapes, e.g. ab'c d' gives the single word
      // "abc d", and "" alone gives an empty word.
      if (c == quote)
        quote = 0;
      else
        word += c;
    } else if (c == '\'' || c == '"') {
      quote = c;
      in_word = true;
    } else if (c == ' ' || c == '\t') {
      if (in_word) words.push_back(word);
      word.clear();
      in_word = false;
    } else {
      word += c;
      in_word = true;
    }
  }
  if (in_word) words.push_back(word);
  return words;
}

fs::path ThisProgram() {
#ifdef _WIN32
  std::wstring buf(32768, L'\0');
  DWORD n = GetModuleFileNameW(nullptr, buf.data(), static_cast<DWORD>(buf.size()));
  buf.resize(n);
  return buf;
#else
  // Linux-only: the link names the running executable.
  return fs::read_symlink("/proc/self/exe");
#endif
}

ChildProcess::ChildProcess(const std::string& program, const std::vector<std::string>& args) {
#ifdef _WIN32
  HANDLE null_in = OpenInheritable(L"NUL", GENERIC_READ, OPEN_EXISTING);
  HANDLE null_out = OpenInheritable(L"NUL", GENERIC_WRITE, OPEN_EXISTING);
  HANDLE process = Spawn(program, args, {}, null_in, null_out, null_out);
  CloseHandle(null_in);
  CloseHandle(null_out);
  handle_ = reinterpret_cast<std::intptr_t>(process);
#else
  std::vector<std::string> words{program};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv = Argv(words);
  pid_t child = ::fork();
  if (child == 0) {
    int null_fd = ::open("/dev/null", O_RDWR);
    ::dup2(null_fd, 0);
    ::dup2(null_fd, 1);
    ::dup2(null_fd, 2);
    ::execvp(argv[0], argv.data());
    ::_exit(127);
  }
  // A failed fork leaves handle_ at 0, so Kill and Running report false.
  handle_ = child > 0 ? child : 0;
#endif
}

ChildProcess::~ChildProcess() { Kill(); }

bool ChildProcess::Kill() {
  // Returns true only when this call ended a process that was still running; an already-ended
  // process is reaped and gives false.
  if (!handle_) return false;
  bool was_running = false;
#ifdef _WIN32
  HANDLE process = reinterpret_cast<HANDLE>(handle_);
  if (WaitForSingleObject(process, 0) == WAIT_TIMEOUT) {
    was_running = TerminateProcess(process, 255) != 0;
    WaitForSingleObject(process, INFINITE);
  }
  CloseHandle(process);
#else
  pid_t pid = static_cast<pid_t>(handle_);
  int status = 0;
  if (::waitpid(pid, &status, WNOHANG) == 0) {
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
    // True only if the kill signal ended it, not if it exited on its own in the meantime.
    was_running = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
  }
#endif
  handle_ = 0;
  return was_running;
}

bool ChildProcess::Running() {
  if (!handle_) return false;
#ifdef _WIN32
  HANDLE process = reinterpret_cast<HANDLE>(handle_);
  if (WaitForSingleObject(process, 0) == WAIT_TIMEOUT) return true;
  CloseHandle(process);
#else
  int status = 0;
  // A process that has ended is reaped here and handle_ is cleared, so later calls return false.
  if (::waitpid(static_cast<pid_t>(handle_), &status, WNOHANG) == 0) return true;
#endif
  handle_ = 0;
  return false;
}

bool CrashAt(int nth, const std::function<void()>& action) {
#ifdef _WIN32
  (void)nth;
  (void)action;
  // No fork on Windows, so the crash is never reached.
  return false;
#else
  pid_t child = ::fork();
  if (child == 0) {
    int seen = 0;
    SetFaultHook([&](FsOp, const fs::path&) {
      // _exit skips destructors and buffered output, so the state left on disk is exactly what the
      // first nth - 1 operations wrote.
      if (++seen == nth) ::_exit(42);  // ended here: nothing after this call happens
      return std::error_code();
    });
    try {
      // Exceptions are swallowed so the child exits with 0, which means the nth operation never
      // came.
      action();
    } catch (...) {
    }
    ::_exit(0);
  }
  int raw = 0;
  if (child < 0 || ::waitpid(child, &raw, 0) != child) return false;
  // True only when the child died at exit code 42, the nth file operation.
  return WIFEXITED(raw) && WEXITSTATUS(raw) == 42;
#endif
}

}  // namespace kex::test
