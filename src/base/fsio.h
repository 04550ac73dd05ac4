#pragma once
// The thin seam over the file system. Every file access of the core goes through these
// functions, so that tests can force failures ("access denied", "disk full", "file in use")
// and see the error paths work. All failures raise FileError with path, operation and reason.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <unordered_map>
#include <vector>

#include "base/platform.h"

namespace kex {

namespace fs = std::filesystem;

/// The operations a test can make fail. kCopyMidway fails a copy after part of the file was
/// written, as a disk that fills up during the copy does.
enum class FsOp {
  kOpen,
  kRead,
  kWrite,
  kCopy,
  kCopyMidway,
  kRemove,  // unlink
  kRename,
  kSync,
  kLock,
  kCreateDir,
  kList,
  kAttributes
};

/// A hook consulted at every operation; a non-zero error code makes the operation fail with
/// that reason (before anything is touched, but for kCopyMidway). Tests only; an empty hook
/// means none.
using FaultHook = std::function<std::error_code(FsOp, const fs::path&)>;
void SetFaultHook(FaultHook hook);
/// Consults the hook for `op` on `path`; throws FileError("`what`", path, reason) when it says
/// so. For the few callers outside this file (the locks).
void FaultPoint(FsOp op, const fs::path& path, const char* what);

/// What the change in progress notes before a file operation of this seam changes a file, so
/// that the step can be undone (the Change of base/change.h implements it).
class ChangeNotes {
 public:
  virtual ~ChangeNotes() = default;
  /// `path` is about to be created, or replaced whole.
  virtual void BeforeReplace(const fs::path& path) = 0;
  /// `path` is about to be deleted; returns true when the note took it away itself.
  virtual bool BeforeRemove(const fs::path& path) = 0;
  /// `from` is about to be renamed to `to`.
  virtual void BeforeRename(const fs::path& from, const fs::path& to) = 0;
  /// Bytes of `path` at `offset` are about to be overwritten; `old` holds them.
  virtual void BeforeWrite(const fs::path& path, std::uintmax_t offset, std::string_view old) = 0;
};
/// The notes of the change in progress in this process; nullptr when none.
ChangeNotes*& ActiveNotes();
/// While alive the seam notes nothing: for steps the caller noted itself, or that are no steps
/// of a change (the journal's own moves, a file replaced by a copy of itself).
class NotesHeld {
 public:
  NotesHeld() : notes_(ActiveNotes()) { ActiveNotes() = nullptr; }
  ~NotesHeld() { ActiveNotes() = notes_; }
  NotesHeld(const NotesHeld&) = delete;
  NotesHeld& operator=(const NotesHeld&) = delete;

 private:
  ChangeNotes* notes_;
};

/// True when a folder (a file) exists at `path`; anything unreachable counts as absent.
bool IsFolder(const fs::path& path) noexcept;
bool IsFile(const fs::path& path) noexcept;

/// The most the selector reads whole into memory, by kind of file: a file over its limit is
/// refused before it is read. Files that are only copied (an add-on's files) have no limit.
/// Text: eaw.ini, the record files, kex.ini, contents.txt, scripts, lists, KC, the logs.
inline constexpr std::uintmax_t kTextFileLimit = std::uintmax_t{8} << 20;
/// Binary files read whole: eaw.exe (some 2 MB), planes.dat, .LDR patches, menus, pnames.str.
inline constexpr std::uintmax_t kBinaryFileLimit = std::uintmax_t{64} << 20;
/// The journal of a change: a line per step, and a change may touch every file of the library.
inline constexpr std::uintmax_t kJournalFileLimit = std::uintmax_t{64} << 20;

/// The whole content of a file of at most `limit` bytes. Throws FileError: also, naming the
/// file, when it is larger, or is no regular file (a folder, a device, a pipe), before reading.
std::string ReadFile(const fs::path& path, std::uintmax_t limit = kBinaryFileLimit);
/// ReadFile of a text file (kTextFileLimit).
std::string ReadTextFile(const fs::path& path);
/// True when the two files hold the same bytes, read piece by piece: for files of any size.
/// Throws FileError.
bool SameBytes(const fs::path& a, const fs::path& b);
/// Part of the name of every temporary file WriteFileAtomic makes.
inline constexpr const char* kTempMarker = ".kextmp";
/// How far a whole-file write goes before it returns (docs/durability.md).
enum class Durability {
  kRenameOnly,  // whole, old or new, after a crash of the selector; not synced to disk
  kSynced,      // also synced to disk before the rename: old or new after a power cut
};
/// Writes `data` to a temporary file beside `path` and renames it over `path`, so that the
/// target is always whole, old or new. Throws FileError; the target is then unchanged.
void WriteFileAtomic(const fs::path& path, std::string_view data,
                     Durability durability = Durability::kRenameOnly);
/// WriteFileAtomic, unless `path` already holds exactly `data`: a record saved again unchanged
/// costs a read, not a write. Returns whether it wrote. Throws FileError.
bool WriteFileIfChanged(const fs::path& path, std::string_view data);
/// Copies `from` over `to` (overwriting) and leaves `to` with the normal attributes (writable);
/// a link or a file with other names at `to` is replaced, never written through. Throws
/// FileError.
void CopyFileOver(const fs::path& from, const fs::path& to);
/// The same for a file the player cannot rebuild (the reference eaw.exe, the master eaw.ini, the
/// game's eaw.exe and eaw.ini): the copy goes to a temporary file beside `to`, is synced to disk
/// and only then renamed over `to`, so `to` is always whole, old or new. Throws FileError.
void CopyFileReplacing(const fs::path& from, const fs::path& to);
/// Deletes a file. Throws FileError (also when it is missing).
void RemoveFile(const fs::path& path);
/// Deletes a file when it exists; returns whether it existed. Throws FileError when it exists
/// but cannot be deleted.
bool RemoveIfPresent(const fs::path& path);
/// Creates a folder (and its parents). Throws FileError.
void MakeFolder(const fs::path& path);
/// Renames a file or folder. Throws FileError.
void RenamePath(const fs::path& from, const fs::path& to);
/// Moves a file: a rename, or a copy then a delete when the two lie on different file systems.
/// Throws FileError; when the copy fails the source stays.
void MoveFileTo(const fs::path& from, const fs::path& to);
/// Clears the read-only state of a file (the "normal" attributes). Missing files, symbolic
/// links (whose target may lie elsewhere) and files with other names (hard links, whose mode
/// is theirs too) are left alone: the writes of this seam replace those.
void SetNormalAttributes(const fs::path& path);
/// Names of the files (folders) in `dir`, sorted case-insensitively. Throws FileError.
std::vector<std::string> ListFiles(const fs::path& dir);
std::vector<std::string> ListFolders(const fs::path& dir);
/// The names of the files in `dir` in the order the system gives them: for look-ups that need
/// no order (sorting thousands of names costs more than listing them). Throws FileError.
std::vector<std::string> ListFilesAnyOrder(const fs::path& dir);
/// Size of a file in bytes. Throws FileError.
std::uintmax_t FileSize(const fs::path& path);

/// The first entry on the way from `root` down to `root / relative` (that one included) that is
/// a symbolic link or a junction (platform::IsLink), or nothing. `root` itself is not looked at:
/// the player chose it, whatever it is.
std::optional<fs::path> FirstLink(const fs::path& root, const fs::path& relative);

/// A file opened for reading and writing in place. It never grows: a write past the end is
/// refused with FileError before anything is written. Opened for writing, a read-only file is
/// made writable, and a symbolic link or a file with other names (hard links) is first replaced
/// by a regular copy of its content, so the other names never see the writes.
class InPlaceFile {
 public:
  explicit InPlaceFile(const fs::path& path, bool writable = true);
  ~InPlaceFile();
  InPlaceFile(const InPlaceFile&) = delete;
  InPlaceFile& operator=(const InPlaceFile&) = delete;
  std::uintmax_t size() const { return size_; }
  const fs::path& path() const { return path_; }
  /// Reads `count` bytes at `offset`; throws FileError when they are not all there.
  std::string Read(std::uintmax_t offset, std::size_t count);
  void Write(std::uintmax_t offset, std::string_view data);
  /// Flushes and closes; throws FileError when the data could not be written.
  void Close();

 private:
  fs::path path_;
  void* file_ = nullptr;  // std::FILE*
  std::uintmax_t size_ = 0;
};

/// A directory as the record files hold it: its full path without a trailing separator, as
/// platform::ReachableText gives it.
std::string DirText(const fs::path& dir);
/// The core's text of the last component of `path` (platform::PathText): what a listing of its
/// folder gives for it.
std::string NameOf(const fs::path& path);
/// True when `a` and `b` name the same directory: the same text once normalised, or the same
/// folder on disk (a link, another spelling).
bool SameDirectory(const fs::path& a, const fs::path& b);

/// Finds an entry of `dir` named `name` whatever its case: the exact name first, then any
/// entry equal in upper case. Returns the full path, or nothing.
std::optional<fs::path> FindCi(const fs::path& dir, std::string_view name);
/// The existing entry of that name whatever its case, else dir / name.
fs::path ResolveCi(const fs::path& dir, std::string_view name);
/// The same, and the type of that entry (links followed; not_found when there is none): the
/// look-up and IsFile in one.
fs::path ResolveCi(const fs::path& dir, std::string_view name, fs::file_type& type);
/// The entry FindCi finds when it is a file (a folder), else nothing: FindCi and IsFile
/// (IsFolder) in one look-up.
std::optional<fs::path> FindFileCi(const fs::path& dir, std::string_view name);
std::optional<fs::path> FindFolderCi(const fs::path& dir, std::string_view name);

/// One folder's entries as they are when it is made, for the several look-ups of one operation.
class FolderListing {
 public:
  /// Lists `dir`. Throws FileError as ListFiles does.
  explicit FolderListing(fs::path dir);
  const fs::path& dir() const { return dir_; }
  /// What ListFiles (ListFolders) of the folder returns.
  std::vector<std::string> Files() const;
  std::vector<std::string> Folders() const;
  /// What FindFileCi on the folder returns.
  std::optional<fs::path> FindFile(std::string_view name) const;

 private:
  fs::path dir_;
  std::vector<platform::FolderEntry> entries_;
};

/// The names of one folder found by their upper case, for many look-ups in a row: a view of the
/// session's index of the folder (base/listings.h), which the seam's changes keep current.
class DirIndex {
 public:
  /// Every entry of `dir`, or only its files.
  explicit DirIndex(fs::path dir, bool files_only = false);
  const fs::path& dir() const { return dir_; }
  /// Actual name of the entry equal to `name` in upper case (the name as spelt first), or
  /// nothing.
  std::optional<std::string> Find(std::string_view name) const;
  /// The existing entry's path whatever its case, else dir / name.
  fs::path Resolve(std::string_view name) const;

 private:
  fs::path dir_;
  bool files_only_;
};

/// Deletes the file `name` of `dir`, found whatever its case; a folder of that name is never
/// touched. Returns whether a file was deleted. Throws FileError when it cannot be deleted.
/// `index` (files of `dir`) is made on the first name that is not there as spelt.
bool RemoveFileCi(const fs::path& dir, const std::string& name, std::optional<DirIndex>& index);

}  // namespace kex
