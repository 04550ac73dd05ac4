#pragma once
// The tests' own calls to the system (environment, attributes, links, processes), with a POSIX
// and a Windows branch, so that every test builds and runs on both. Included by test_support.h.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace kex::test {

/// True in a Windows build (also when it runs under Wine).
#ifdef _WIN32
inline constexpr bool kWindows = true;
#else
inline constexpr bool kWindows = false;
#endif

/// Sets an environment variable of this process and of the programs it starts.
void SetEnv(const std::string& name, const std::string& value);
/// Removes an environment variable.
void UnsetEnv(const std::string& name);

/// Makes a file read-only (the Windows attribute, the write bits on POSIX) or writable again.
void SetReadOnly(const std::filesystem::path& path, bool read_only);
/// Whether the file is read-only as SetReadOnly makes it.
bool IsReadOnly(const std::filesystem::path& path);

/// Makes `link` a symbolic link to `target`. False when the system makes none (Windows without
/// the right to make links, Wine); a test then skips and says so.
bool MakeSymlink(const std::filesystem::path& target, const std::filesystem::path& link);

/// True when `dir` holds an entry spelt exactly `name`, case included. fs::exists cannot tell:
/// on Windows it finds "PLANES.DAT" when asked for "planes.dat".
bool HasExactName(const std::filesystem::path& dir, const std::string& name);

/// Renames `from` to `to`, also when only the case differs: Wine keeps the old spelling on such
/// a rename, so it goes through a temporary name.
void RenameCase(const std::filesystem::path& from, const std::filesystem::path& to);

/// Copies the folder `from` with all it holds into `to`, which may exist already
/// (std::filesystem::copy refuses an existing folder with MinGW).
void CopyTree(const std::filesystem::path& from, const std::filesystem::path& to);

/// What a finished program gave: its exit status (-1 when it was killed), standard output and
/// standard error.
struct ProgramResult {
  int status = -1;
  std::string out;
  std::string err;
};
/// Runs `program` with `args` in `working_dir` and waits for it, with no shell between: `input`
/// is its standard input.
ProgramResult RunProgram(const std::string& program, const std::vector<std::string>& args,
                         const std::filesystem::path& working_dir, const std::string& input = "");

/// Splits a command line into words at blanks; 'single' or "double" quotes keep blanks inside
/// one word. No escapes, so Windows paths pass as they are.
std::vector<std::string> SplitWords(const std::string& line);

/// Every how many file operations the kill and failure sweeps stop a change: each one where a
/// step is cheap; under Wine and under the sanitizers, where each costs many times more, every few
/// (the plain build on Linux sweeps them all).
#ifdef KEX_SANITIZED
inline constexpr int kSweepStride = 5;
#else
inline constexpr int kSweepStride = kWindows ? 4 : 1;
#endif

/// True where CrashAt can run (it needs fork).
inline constexpr bool kCanCrash = !kWindows;
/// Runs `action` in a child process that ends at once, as a kill would, at its `nth` file
/// operation (the seam's count, from 1). Returns true when the child was ended there, false
/// when the action finished first. Where fork does not exist it does nothing and returns false.
bool CrashAt(int nth, const std::function<void()>& action);

/// This test program's own file, for starting it again as a helper process.
std::filesystem::path ThisProgram();

/// A program running in the background, its output discarded; killed at the end if still alive.
class ChildProcess {
 public:
  ChildProcess(const std::string& program, const std::vector<std::string>& args);
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;
  bool started() const { return handle_ != 0; }
  /// Kills it at once; true when it was still running, false when it had ended by itself.
  bool Kill();
  /// True while it runs; once it has ended (and is reaped) false, and Kill returns false.
  bool Running();

 private:
  std::intptr_t handle_ = 0;  // POSIX: the process id; Windows: the process handle
};

}  // namespace kex::test
