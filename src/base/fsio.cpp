#include "base/fsio.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>

#include "base/errors.h"
#include "base/listings.h"
#include "base/names.h"
#include "base/platform.h"

namespace kex {
namespace {

FaultHook& Hook() {
  static FaultHook hook;
  return hook;
}

// Raises the fault a test asked for, before the operation touches anything.
void CheckFault(FsOp op, const fs::path& path, const char* what) {
  if (!Hook()) return;
  if (std::error_code ec = Hook()(op, path)) throw FileError(what, platform::PathText(path), ec);
}

[[noreturn]] void Fail(const char* what, const fs::path& path, const std::error_code& ec) {
  throw FileError(what, platform::PathText(path), ec);
}

[[noreturn]] void FailErrno(const char* what, const fs::path& path) {
  Fail(what, path, std::error_code(errno, std::generic_category()));
}

// Sorts names case-insensitively, as every list of the selector shows them.
void SortCi(std::vector<std::string>& names) {
  // Compared in upper case character by character: no key strings are built, and a library of
  // thousands of folders is sorted at every start.
  std::sort(names.begin(), names.end(),
            [](const std::string& a, const std::string& b) { return LessCi(a, b); });
}

std::vector<platform::FolderEntry> ListTyped(const fs::path& dir) {
  CheckFault(FsOp::kList, dir, "list");
  std::vector<platform::FolderEntry> entries;
  if (std::error_code ec = listings::Entries(dir, entries)) Fail("list", dir, ec);
  return entries;
}

std::vector<std::string> NamesOfType(const std::vector<platform::FolderEntry>& entries,
                                     fs::file_type type) {
  std::vector<std::string> names;
  for (const auto& e : entries)
    if (e.type == type) names.push_back(e.name);
  SortCi(names);
  return names;
}

// FindCi over entries listed in the system's order: the name as spelt when it exists, else the
// first entry equal in upper case.
const platform::FolderEntry* FindEntryCi(const std::vector<platform::FolderEntry>& entries,
                                         std::string_view name) {
  for (const auto& e : entries)
    if (e.name == name && e.type != fs::file_type::not_found) return &e;
  for (const auto& e : entries)
    if (EqualsCi(e.name, name)) return &e;
  return nullptr;
}

// FindCi and the type of what it found (not_found for nothing): one stat where the name is
// there as spelt, else a look-up in the session's index of the folder, never a listing.
std::optional<fs::path> FindTypedCi(const fs::path& dir, std::string_view name,
                                    fs::file_type& type) {
  fs::path exact = dir / std::string(name);
  std::error_code ec;
  fs::file_status st = fs::status(exact, ec);
  if (fs::exists(st)) {
    type = st.type();
    return platform::StoredName(exact);
  }
  auto found = listings::Find(dir, name, false);
  type = found ? found->type : fs::file_type::not_found;
  if (type == fs::file_type::none) type = fs::file_type::not_found;
  if (!found) return std::nullopt;
  return dir / found->name;
}

std::optional<fs::path> FindTypeCi(const fs::path& dir, std::string_view name, fs::file_type type) {
  fs::file_type found_type;
  auto found = FindTypedCi(dir, name, found_type);
  return found && found_type == type ? found : std::nullopt;
}

}  // namespace

void SetFaultHook(FaultHook hook) { Hook() = std::move(hook); }

ChangeNotes*& ActiveNotes() {
  static ChangeNotes* notes = nullptr;
  return notes;
}

void FaultPoint(FsOp op, const fs::path& path, const char* what) { CheckFault(op, path, what); }

bool IsFolder(const fs::path& path) noexcept {
  std::error_code ec;
  return fs::is_directory(path, ec);
}

bool IsFile(const fs::path& path) noexcept {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

namespace {

[[noreturn]] void TooLarge(const fs::path& path, std::uintmax_t limit, const std::string& size) {
  std::string most = limit % (1u << 20) == 0 ? std::to_string(limit >> 20) + " MB"
                                             : std::to_string(limit) + " bytes";
  throw FileError("read", platform::PathText(path),
                  "it is larger than " + most + ", the most the selector reads of such a file (" +
                      size + " bytes)");
}

// A file read whole is a regular file: a pipe would wait for a writer at the open, and a device
// may never end. Told before the open; a path that cannot be looked at fails at the open.
void RefuseIrregular(const fs::path& path) {
  std::error_code ec;
  fs::file_status st = fs::status(path, ec);
  if (!ec && fs::exists(st) && !fs::is_regular_file(st))
    throw FileError("read", platform::PathText(path), "it is not a regular file");
}

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using OpenedFile = std::unique_ptr<std::FILE, FileCloser>;

}  // namespace

std::string ReadFile(const fs::path& path, std::uintmax_t limit) {
  CheckFault(FsOp::kOpen, path, "read");
  RefuseIrregular(path);
  OpenedFile f(platform::OpenFile(path, "rb"));
  if (!f) FailErrno("read", path);
  // The hook is asked once: a fault on the Nth call must not pass on a second question.
  if (std::error_code fault = Hook() ? Hook()(FsOp::kRead, path) : std::error_code())
    Fail("read", path, fault);
  // Unbuffered, and a short read ends it: the stream's own buffer would cost a stat and a
  // copy, and one more read after the end.
  std::setvbuf(f.get(), nullptr, _IONBF, 0);
  // Straight into the string, one page first: most files are small, and every page first
  // touched costs a page fault, dearer than a system call. A larger file is asked its size, so
  // the string grows once (one more byte, to meet the end in the same read). No more than one
  // byte past the limit is ever read, should the file grow meanwhile.
  std::string data;
  std::size_t size = 0, chunk = 4096, n;
  do {
    data.resize(size + chunk);
    n = std::fread(&data[size], 1, chunk, f.get());
    size += n;
    if (size > limit) TooLarge(path, limit, "more than " + std::to_string(limit));
    std::error_code ec;
    std::uintmax_t total = size == data.size() ? fs::file_size(path, ec) : 0;
    if (!ec && total > limit) TooLarge(path, limit, std::to_string(total));
    chunk = !ec && total >= size ? static_cast<std::size_t>(total - size) + 1 : size;
    chunk = std::min(chunk, static_cast<std::size_t>(limit - size) + 1);
  } while (size == data.size());
  data.resize(size);
  if (std::ferror(f.get())) Fail("read", path, std::error_code(errno, std::generic_category()));
  return data;
}

std::string ReadTextFile(const fs::path& path) { return ReadFile(path, kTextFileLimit); }

bool SameBytes(const fs::path& a, const fs::path& b) {
  if (FileSize(a) != FileSize(b)) return false;
  auto open = [](const fs::path& path) {
    CheckFault(FsOp::kOpen, path, "read");
    OpenedFile f(platform::OpenFile(path, "rb"));
    if (!f) FailErrno("read", path);
    CheckFault(FsOp::kRead, path, "read");
    return f;
  };
  OpenedFile fa = open(a), fb = open(b);
  std::vector<char> ba(1 << 16), bb(1 << 16);
  for (;;) {
    std::size_t na = std::fread(ba.data(), 1, ba.size(), fa.get());
    std::size_t nb = std::fread(bb.data(), 1, bb.size(), fb.get());
    if (std::ferror(fa.get())) FailErrno("read", a);
    if (std::ferror(fb.get())) FailErrno("read", b);
    if (na != nb || std::memcmp(ba.data(), bb.data(), na) != 0) return false;
    if (na < ba.size()) return true;
  }
}

namespace {

// A temporary file beside its target: removed on every path unless it was renamed into place.
class TempBeside {
 public:
  explicit TempBeside(const fs::path& target) : path_(target) {
    static std::atomic<unsigned> counter{0};
    auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    path_ += kTempMarker + std::to_string(stamp % 1000000) + "-" + std::to_string(counter++);
  }
  ~TempBeside() {
    if (placed_) return;
    std::error_code ignored;
    fs::remove(path_, ignored);
  }
  TempBeside(const TempBeside&) = delete;
  TempBeside& operator=(const TempBeside&) = delete;
  const fs::path& path() const { return path_; }
  /// Renames the temporary over `target`. Throws FileError naming the target.
  void PlaceAs(const fs::path& target) {
    CheckFault(FsOp::kRename, target, "write");
    // A read-only target is replaced too: ReplaceFile clears it on Windows where it must.
    if (int err = platform::ReplaceFile(path_, target))
      Fail("write", target, std::error_code(err, std::generic_category()));
    placed_ = true;
    listings::Added(target, fs::file_type::regular);
  }

 private:
  fs::path path_;
  bool placed_ = false;
};

}  // namespace

void WriteFileAtomic(const fs::path& path, std::string_view data, Durability durability) {
  CheckFault(FsOp::kOpen, path, "write");
  if (ChangeNotes* notes = ActiveNotes()) notes->BeforeReplace(path);
  TempBeside tmp(path);
  std::FILE* f = platform::OpenFile(tmp.path(), "wb");
  if (!f) FailErrno("write", path);
  std::setvbuf(f, nullptr, _IONBF, 0);  // the data goes in one write, without a stat for a buffer
  std::error_code fault = Hook() ? Hook()(FsOp::kWrite, path) : std::error_code();
  // errno is taken where a call fails: after a success it may hold any earlier reason.
  int err = 0;
  if (!fault && std::fwrite(data.data(), 1, data.size(), f) != data.size())
    err = errno ? errno : EIO;
  if (std::fflush(f) != 0 && !err) err = errno ? errno : EIO;
  if (durability == Durability::kSynced) {
    if (!err && !fault && Hook()) fault = Hook()(FsOp::kSync, path);
    if (!err && !fault) platform::SyncFile(f);
  }
  if (std::fclose(f) != 0 && !err) err = errno ? errno : EIO;
  if (fault) Fail("write", path, fault);
  if (err) Fail("write", path, std::error_code(err, std::generic_category()));
  tmp.PlaceAs(path);
}

bool WriteFileIfChanged(const fs::path& path, std::string_view data) {
  // Read at once, no further than the size of `data`: a larger file differs.
  try {
    if (ReadFile(path, data.size()) == data) return false;
  } catch (const FileError& e) {
    // Missing, larger than `data` or no regular file: replaced all the same.
    if (e.code() && e.code() != std::errc::no_such_file_or_directory) throw;
  }
  WriteFileAtomic(path, data);
  return true;
}

namespace {

// Copies `from` into `into`; faults and errors name `to`, the file the caller means.
void CopyInto(const fs::path& from, const fs::path& into, const fs::path& to) {
  CheckFault(FsOp::kCopy, to, "copy to");
  bool source_failed = false;
  if (int err = platform::CopyFile(from, into, source_failed)) {
    // Say which side failed: a missing source reads differently from a full disk.
    std::error_code ec(err, std::generic_category());
    if (source_failed) Fail("copy", from, ec);
    Fail("copy to", to, ec);
  }
  if (std::error_code fault = Hook() ? Hook()(FsOp::kCopyMidway, to) : std::error_code()) {
    // What a disk that fills up half-way leaves: the first half of the file.
    std::error_code ignored;
    fs::resize_file(into, fs::file_size(into, ignored) / 2, ignored);
    Fail("copy to", to, fault);
  }
}

}  // namespace

void CopyFileOver(const fs::path& from, const fs::path& to) {
  if (ChangeNotes* notes = ActiveNotes()) notes->BeforeReplace(to);
  try {
    CopyInto(from, to, to);
  } catch (const FileError&) {
    // A copy cut short may leave its target, or may have replaced a link there.
    listings::Forget(to.parent_path());
    throw;
  }
  listings::Added(to, fs::file_type::regular);
}

void CopyFileReplacing(const fs::path& from, const fs::path& to) {
  if (ChangeNotes* notes = ActiveNotes()) notes->BeforeReplace(to);
  TempBeside tmp(to);
  CopyInto(from, tmp.path(), to);
  if (std::FILE* f = platform::OpenFile(tmp.path(), "r+b")) {
    std::error_code fault = Hook() ? Hook()(FsOp::kSync, to) : std::error_code();
    if (!fault) platform::SyncFile(f);
    std::fclose(f);
    if (fault) Fail("copy to", to, fault);
  }
  tmp.PlaceAs(to);
}

void RemoveFile(const fs::path& path) {
  CheckFault(FsOp::kRemove, path, "delete");
  if (ChangeNotes* notes = ActiveNotes(); notes && notes->BeforeRemove(path)) return;
  // Not fs::remove: Windows refuses a read-only file there, and a folder must never go.
  int err = platform::UnlinkFile(path);
  if (err == 0 || err == ENOENT) listings::Removed(path);
  if (err) Fail("delete", path, std::error_code(err, std::generic_category()));
}

bool RemoveIfPresent(const fs::path& path) {
  if (!IsFile(path)) return false;
  RemoveFile(path);
  return true;
}

bool RemoveFileCi(const fs::path& dir, const std::string& name, std::optional<DirIndex>& index) {
  fs::path path = dir / name;
  CheckFault(FsOp::kRemove, path, "delete");
  ChangeNotes* notes = ActiveNotes();
  // A file the change moved aside is out of the index already.
  if (notes && notes->BeforeRemove(path)) return true;
  // The name as spelt is the common case: one system call, no look-up at all.
  int err = platform::UnlinkFile(path);
  if (err == ENOENT) {
    if (!index) index.emplace(dir, true);
    auto found = index->Find(name);
    if (!found || *found == name) return false;
    path = dir / *found;
    if (notes && notes->BeforeRemove(path)) return true;
    err = platform::UnlinkFile(path);
  }
  if (err == 0 || err == ENOENT) listings::Removed(path);
  if (err == ENOENT) return false;
  if (err) Fail("delete", path, std::error_code(err, std::generic_category()));
  return true;
}

void MoveFileTo(const fs::path& from, const fs::path& to) {
  try {
    RenamePath(from, to);
    return;
  } catch (const FileError& e) {
    if (e.code() != std::errc::cross_device_link) throw;
  }
  CopyFileReplacing(from, to);
  RemoveFile(from);
}

void MakeFolder(const fs::path& path) {
  CheckFault(FsOp::kCreateDir, path, "create folder");
  std::error_code ec;
  // One mkdir where the parent is there (nearly always); the whole chain only when it is not.
  if (fs::create_directory(path, ec) || !ec) {
    listings::Added(path, fs::file_type::directory);
    listings::Forget(path);  // known as missing until now
    return;
  }
  ec.clear();
  fs::create_directories(path, ec);
  listings::ForgetAll();  // which of the folders on the way were made is not told
  if (ec) Fail("create folder", path, ec);
}

void RenamePath(const fs::path& from, const fs::path& to) {
  CheckFault(FsOp::kRename, from, "rename");
  if (ChangeNotes* notes = ActiveNotes()) notes->BeforeRename(from, to);
  std::error_code ec;
  fs::rename(from, to, ec);
  if (ec) Fail("rename", from, ec);
  fs::file_type type = fs::status(to, ec).type();
  listings::Removed(from);
  listings::Added(to, type);
  if (type == fs::file_type::directory) {
    listings::Forget(from);
    listings::Forget(to);
  }
}

namespace {

// SetNormalAttributes on a status already taken with symlink_status.
void SetNormalAttributes(const fs::path& path, const fs::file_status& st) {
  std::error_code ec;
  if (!fs::exists(st) || fs::is_symlink(st)) return;
  if ((st.permissions() & fs::perms::owner_write) != fs::perms::none) return;
  // The mode of a file with other names is theirs too; such a file is replaced, not written.
  if (platform::LinkCount(path) > 1) return;
  CheckFault(FsOp::kAttributes, path, "change attributes of");
  fs::permissions(path, fs::perms::owner_write, fs::perm_options::add, ec);
  if (ec) Fail("change attributes of", path, ec);
}

}  // namespace

void SetNormalAttributes(const fs::path& path) {
  std::error_code ec;
  // A link is never followed: the file it points at may lie outside the two directories.
  auto st = fs::symlink_status(path, ec);
  if (ec) return;
  SetNormalAttributes(path, st);
}

std::vector<std::string> ListFiles(const fs::path& dir) {
  return NamesOfType(ListTyped(dir), fs::file_type::regular);
}

std::vector<std::string> ListFilesAnyOrder(const fs::path& dir) {
  std::vector<std::string> names;
  for (auto& e : ListTyped(dir))
    if (e.type == fs::file_type::regular) names.push_back(std::move(e.name));
  return names;
}

std::vector<std::string> ListFolders(const fs::path& dir) {
  return NamesOfType(ListTyped(dir), fs::file_type::directory);
}

std::uintmax_t FileSize(const fs::path& path) {
  std::error_code ec;
  auto size = fs::file_size(path, ec);
  if (ec) Fail("read", path, ec);
  return size;
}

std::optional<fs::path> FirstLink(const fs::path& root, const fs::path& relative) {
  fs::path at = root;
  for (const auto& part : relative) {
    at /= part;
    if (platform::IsLink(at)) return at;
  }
  return std::nullopt;
}

InPlaceFile::InPlaceFile(const fs::path& path, bool writable) : path_(path) {
  CheckFault(FsOp::kOpen, path, writable ? "open for writing" : "read");
  if (writable) {
    // A link, and a file with other names (hard links), are replaced by a copy of the content,
    // so the write never reaches a file outside the directory; a read-only file is written as a
    // copy would overwrite it.
    std::error_code ec;
    platform::EntryStatus entry = platform::StatusOfEntry(path, ec);
    if (!ec && (fs::is_symlink(entry.status) || entry.links > 1)) {
      // The same bytes under a file of its own: no step of a change (its writes are noted).
      NotesHeld held;
      CopyFileReplacing(path, path);
      SetNormalAttributes(path);
    } else if (!ec) {
      SetNormalAttributes(path, entry.status);
    }
  }
  std::FILE* f = platform::OpenFile(path, writable ? "r+b" : "rb");
  if (!f) FailErrno(writable ? "open for writing" : "read", path);
  // Unbuffered: a buffered seek reads a block it never needs, and each read or write here is
  // one small run at its own place.
  std::setvbuf(f, nullptr, _IONBF, 0);
  file_ = f;
  // 64-bit offsets: `long` has 32 bits on Windows, and a file may pass 2 GB.
  if (platform::SeekFile(f, 0, SEEK_END) != 0) FailErrno("read", path);
  std::int64_t end = platform::TellFile(f);
  if (end < 0) FailErrno("read", path);
  size_ = static_cast<std::uintmax_t>(end);
}

InPlaceFile::~InPlaceFile() {
  if (file_) std::fclose(static_cast<std::FILE*>(file_));
}

std::string InPlaceFile::Read(std::uintmax_t offset, std::size_t count) {
  CheckFault(FsOp::kRead, path_, "read");
  if (offset > size_ || count > size_ - offset)
    Fail("read", path_, std::make_error_code(std::errc::result_out_of_range));
  auto* f = static_cast<std::FILE*>(file_);
  std::string data(count, '\0');
  if (platform::SeekFile(f, static_cast<std::int64_t>(offset), SEEK_SET) != 0)
    FailErrno("read", path_);
  if (std::fread(data.data(), 1, count, f) != count) {
    if (std::ferror(f)) FailErrno("read", path_);
    // No system error: the file was cut short since it was opened.
    throw FileError("read", platform::PathText(path_),
                    "the file ended before byte " + std::to_string(offset + count));
  }
  return data;
}

void InPlaceFile::Write(std::uintmax_t offset, std::string_view data) {
  CheckFault(FsOp::kWrite, path_, "write");
  if (offset > size_ || data.size() > size_ - offset)
    throw FileError("write", platform::PathText(path_), "the write would lengthen the file");
  if (ChangeNotes* notes = ActiveNotes())
    notes->BeforeWrite(path_, offset, Read(offset, data.size()));
  auto* f = static_cast<std::FILE*>(file_);
  if (platform::SeekFile(f, static_cast<std::int64_t>(offset), SEEK_SET) != 0 ||
      std::fwrite(data.data(), 1, data.size(), f) != data.size())
    FailErrno("write", path_);
}

void InPlaceFile::Close() {
  if (!file_) return;
  auto* f = static_cast<std::FILE*>(file_);
  file_ = nullptr;
  int err = std::fflush(f) != 0 ? (errno ? errno : EIO) : 0;
  if (std::fclose(f) != 0 && !err) err = errno ? errno : EIO;
  if (err) Fail("write", path_, std::error_code(err, std::generic_category()));
}

std::string DirText(const fs::path& dir) {
  fs::path normal = dir.lexically_normal();
  // Read back from records: the one text that finds this folder again.
  std::string text = platform::ReachableText(normal);
  // A root keeps its separator: on Windows "D:" alone names the current folder of drive D.
  if (normal.has_root_directory() && normal.relative_path().empty()) return text;
  while (text.size() > 1 && (text.back() == '/' || text.back() == '\\')) text.pop_back();
  return text;
}

bool SameDirectory(const fs::path& a, const fs::path& b) {
  if (DirText(a) == DirText(b)) return true;
  std::error_code ec;
  return fs::equivalent(a, b, ec);
}

std::string NameOf(const fs::path& path) { return platform::PathText(path.filename()); }

std::optional<fs::path> FindCi(const fs::path& dir, std::string_view name) {
  fs::path exact = dir / std::string(name);
  std::error_code ec;
  // On Windows the name as asked matches any case: take the entry's own spelling.
  if (fs::exists(exact, ec)) return platform::StoredName(exact);
  if (auto found = listings::Find(dir, name, false)) return dir / found->name;
  return std::nullopt;
}

std::optional<fs::path> FindFileCi(const fs::path& dir, std::string_view name) {
  return FindTypeCi(dir, name, fs::file_type::regular);
}

std::optional<fs::path> FindFolderCi(const fs::path& dir, std::string_view name) {
  return FindTypeCi(dir, name, fs::file_type::directory);
}

fs::path ResolveCi(const fs::path& dir, std::string_view name) {
  if (auto found = FindCi(dir, name)) return *found;
  return dir / std::string(name);
}

fs::path ResolveCi(const fs::path& dir, std::string_view name, fs::file_type& type) {
  if (auto found = FindTypedCi(dir, name, type)) return *found;
  return dir / std::string(name);
}

FolderListing::FolderListing(fs::path dir) : dir_(std::move(dir)), entries_(ListTyped(dir_)) {}

std::vector<std::string> FolderListing::Files() const {
  return NamesOfType(entries_, fs::file_type::regular);
}

std::vector<std::string> FolderListing::Folders() const {
  return NamesOfType(entries_, fs::file_type::directory);
}

std::optional<fs::path> FolderListing::FindFile(std::string_view name) const {
  const platform::FolderEntry* found = FindEntryCi(entries_, name);
  if (!found || found->type != fs::file_type::regular) return std::nullopt;
  return dir_ / found->name;  // the listing holds the stored spelling
}

DirIndex::DirIndex(fs::path dir, bool files_only) : dir_(std::move(dir)), files_only_(files_only) {}

std::optional<std::string> DirIndex::Find(std::string_view name) const {
  // A folder that cannot be listed holds nothing.
  auto found = listings::Find(dir_, name, files_only_);
  if (!found) return std::nullopt;
  return std::move(found->name);
}

fs::path DirIndex::Resolve(std::string_view name) const {
  auto found = Find(name);
  return dir_ / (found ? *found : std::string(name));
}

}  // namespace kex
