#pragma once
// The only place with calls outside the standard library (POSIX here, Win32 on Windows). On
// Windows every path reaches the system as UTF-16 (path::c_str()); the core's text of a name is
// what PathText gives.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace kex::platform {

/// Copies `from` over `to` as cp does. The copy is left writable by the owner (the "normal"
/// attributes) even over a read-only target; the source is only read, its mode and attributes
/// never change. A symbolic link at `to`, and a file there that has other names (hard links),
/// are replaced by a new file, never written through: the other names keep their content and
/// attributes.
/// Returns 0, or the system's error number; `source_failed` tells which side.
int CopyFile(const std::filesystem::path& from, const std::filesystem::path& to,
             bool& source_failed);
/// Renames the file `from` over `to`, replacing it in one step (also a read-only `to` on
/// Windows, whose other names, if any, keep the attribute). Returns 0 or the system's error
/// number (EBUSY on Windows while another program holds `to` open; POSIX replaces it all the
/// same).
int ReplaceFile(const std::filesystem::path& from, const std::filesystem::path& to);
/// Deletes a file (never a folder), also a read-only one (its other names, if any, stay
/// read-only). Returns 0 or the system's error
/// number (ENOENT when missing, EPERM for a folder, EBUSY on Windows while it is held open).
int UnlinkFile(const std::filesystem::path& path);
/// The number of names (hard links) of the entry `path` itself, a symbolic link not followed;
/// 0 when it cannot be told.
std::uintmax_t LinkCount(const std::filesystem::path& path);
/// The status of the entry `path` itself (a symbolic link not followed) and its number of names
/// (0 when it cannot be told), in one call where the system gives both.
struct EntryStatus {
  std::filesystem::file_status status;
  std::uintmax_t links = 0;
};
EntryStatus StatusOfEntry(const std::filesystem::path& path, std::error_code& ec);
/// A regular file's size and time of last change (in the system's units), links followed, in one
/// call. False when `path` is no regular file or cannot be read.
struct FileStamp {
  std::uintmax_t size = 0;
  std::int64_t modified = 0;
};
bool StampOf(const std::filesystem::path& path, FileStamp& stamp);
/// True when the entry `path` itself is a symbolic link, or on Windows a junction (a mount
/// point): what stands there leads elsewhere. False when it cannot be told (a missing entry).
bool IsLink(const std::filesystem::path& path);
/// Opens a file as std::fopen does with `mode` ("rb", "wb", "r+b" ...); nullptr with errno set
/// when it fails.
std::FILE* OpenFile(const std::filesystem::path& path, const char* mode);
/// The entry `path` with its last component spelt as the file system stores it: on Windows a
/// name matches whatever its case, so the name asked for may not be the name there. `path`
/// itself where names are case-sensitive, or when it does not exist.
std::filesystem::path StoredName(const std::filesystem::path& path);
/// One entry of a folder: its name and its type with links followed (not_found for a link to
/// nothing); file_type::none when the types were not asked for.
struct FolderEntry {
  std::string name;
  std::filesystem::file_type type = std::filesystem::file_type::none;
  /// The type was not given by the listing itself (a link followed, or a system that does not
  /// say): it may change without the folder changing.
  bool followed = false;
};
/// The time of the last change of the folder `dir` itself (an entry added, removed or renamed)
/// in nanoseconds since 1970; false when it cannot be told. A change of a file's content does
/// not count.
bool FolderChangeTime(const std::filesystem::path& dir, std::int64_t& stamp);
/// The clock's time now, in the units of FolderChangeTime.
std::int64_t ClockNow();
/// The text by which the folder `dir` is told from others as the system tells names: its
/// path's text without trailing separators, in upper case where names ignore case (Windows).
std::string FolderKey(const std::filesystem::path& dir);
/// True where the file system takes two names that differ only in case for one (Windows).
#ifdef _WIN32
inline constexpr bool kNamesIgnoreCase = true;
#else
inline constexpr bool kNamesIgnoreCase = false;
#endif
/// The entries of `dir` but "." and "..", in the order the system gives them; with `types` false
/// no type is looked up. Returns the error the listing met, if any (the entries read before it
/// stay in `entries`).
std::error_code ListFolder(const std::filesystem::path& dir, bool types,
                           std::vector<FolderEntry>& entries);
/// The core's text of a name or path: the bytes that path(text) reads back as `path`, so a
/// listed name joined to its folder finds the entry again. POSIX: the file system's bytes.
/// Windows: the narrow text MinGW's library reads (the C runtime's locale: Latin-1 by default,
/// whatever the code page); a character it cannot hold becomes '?', so that entry cannot be used
/// by name (and is never mistaken for another).
std::string PathText(const std::filesystem::path& path);
/// PathText of an existing path, given on Windows by its short (8.3) form where the long one
/// holds a character the text cannot hold and the volume has short names: for paths kept as
/// text and read back (records, arguments).
std::string ReachableText(const std::filesystem::path& path);
/// The program's arguments after its name, as ReachableText: on Windows taken from the UTF-16
/// command line, not from the code page's `argv`.
std::vector<std::string> Arguments(int argc, char** argv);
/// The path in the environment variable `name` (ASCII); empty when unset or empty. Read as
/// UTF-16 on Windows, so no character is lost.
std::filesystem::path EnvPath(const char* name);
/// Moves to byte `offset` of `file` (SEEK_SET, SEEK_END ...) with 64-bit offsets, also where
/// `long` has 32 bits (Windows). Returns 0, or -1 with errno set.
int SeekFile(std::FILE* file, std::int64_t offset, int origin);
/// The position in `file`, or -1 with errno set.
std::int64_t TellFile(std::FILE* file);
/// Makes standard input and output pass bytes unchanged, as they do on POSIX (Windows turns LF
/// into CR LF on output otherwise).
void UseBinaryStdio();
/// True when `file` (standard error, say) is a terminal, not a pipe or a file.
bool IsTerminal(std::FILE* file);
/// Pushes a written file to the disk before it is renamed into place.
void SyncFile(std::FILE* file);
/// What TryLockFile and TryLockFolder return besides a handle.
inline constexpr int kLockHeld = -1;        // another process holds the lock
inline constexpr int kLockUnopenable = -2;  // the lock file cannot be opened or created
inline constexpr int kLockNotOurs = -3;     // the lock file belongs to another user
/// Takes an exclusive lock on `path` for the life of the process; returns a handle or one of the
/// values above. A lock of a process that died is free again. With `own_only` a file of another
/// user (or a link) is not used: such a file could be made by anyone where all may write.
int TryLockFile(const std::filesystem::path& path, bool own_only = false);
/// The same lock held on the folder `dir` itself, so that no file is left behind to stand in
/// anyone's way (on Windows, where a folder cannot be locked so, a file in it that the system
/// deletes when the process ends).
int TryLockFolder(const std::filesystem::path& dir, const char* windows_file);
void UnlockFile(int handle);
/// Creates `dir` for this user alone when missing. Returns "" when it is a folder (not a link)
/// of this user that no one else may write into, else why it is not; always "" on Windows,
/// where the folders used are the user's own.
std::string PrivateFolder(const std::filesystem::path& dir);
/// Starts `program` with `args` in `working_dir` (empty: the current one) and does not wait for
/// it. No shell is involved: each argument reaches the program as one word. A program name
/// without a folder is looked up in the PATH. The program gets no standard input or output of
/// ours. Returns 0, or the system's error number (ENOENT when the program is missing).
int StartProcess(const std::string& program, const std::vector<std::string>& args,
                 const std::filesystem::path& working_dir);
/// The Windows command line that hands `words` to a program unchanged under the parsing rules
/// of the C runtime (CommandLineToArgvW): quotes only where needed, backslashes doubled before
/// a quote.
std::wstring WindowsCommandLine(const std::vector<std::wstring>& words);
/// The per-user folder for runtime files: XDG_RUNTIME_DIR, else a folder of this user's own in the
/// temporary folder (see PrivateFolder); the user's temporary folder on Windows.
std::filesystem::path RuntimeDir();
/// The user's name, for the per-user lock: a plain file name part (a character PathText cannot
/// hold becomes '_').
std::string UserName();

}  // namespace kex::platform
