#include "base/fsio.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>

#include "base/errors.h"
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
  if (std::error_code ec = Hook()(op, path)) throw FileError(what, path.string(), ec);
}

[[noreturn]] void Fail(const char* what, const fs::path& path, const std::error_code& ec) {
  throw FileError(what, path.string(), ec);
}

[[noreturn]] void FailErrno(const char* what, const fs::path& path) {
  Fail(what, path, std::error_code(errno, std::generic_category()));
}

std::vector<std::string> ListEntries(const fs::path& dir, bool folders) {
  CheckFault(FsOp::kList, dir, "list");
  std::vector<std::string> names;
  std::error_code ec;
  fs::directory_iterator it(dir, ec), end;
  if (ec) Fail("list", dir, ec);
  for (; it != end; it.increment(ec)) {
    if (ec) Fail("list", dir, ec);
    std::error_code tec;
    bool is_dir = it->is_directory(tec);
    bool is_file = it->is_regular_file(tec);
    if (folders ? is_dir : is_file) names.push_back(it->path().filename().string());
  }
  if (ec) Fail("list", dir, ec);
  // Upper-case keys made once: building them inside the comparison costs more than the listing.
  std::vector<std::pair<std::string, std::string>> keyed;
  keyed.reserve(names.size());
  for (auto& n : names) keyed.emplace_back(Upper(n), std::move(n));
  std::sort(keyed.begin(), keyed.end());
  for (std::size_t i = 0; i < keyed.size(); ++i) names[i] = std::move(keyed[i].second);
  return names;
}

}  // namespace

void SetFaultHook(FaultHook hook) { Hook() = std::move(hook); }

void FaultPoint(FsOp op, const fs::path& path, const char* what) { CheckFault(op, path, what); }

bool IsFolder(const fs::path& path) noexcept {
  std::error_code ec;
  return fs::is_directory(path, ec);
}

bool IsFile(const fs::path& path) noexcept {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

std::string ReadFile(const fs::path& path) {
  CheckFault(FsOp::kOpen, path, "read");
  std::FILE* f = platform::OpenFile(path, "rb");
  if (!f) FailErrno("read", path);
  if (Hook() && Hook()(FsOp::kRead, path)) {
    std::fclose(f);
    CheckFault(FsOp::kRead, path, "read");
  }
  std::string data;
  char buf[65536];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) data.append(buf, n);
  bool bad = std::ferror(f) != 0;
  int err = errno;
  std::fclose(f);
  if (bad) Fail("read", path, std::error_code(err, std::generic_category()));
  return data;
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
    // A read-only target would refuse the rename on Windows; clear it first.
    SetNormalAttributes(target);
    if (int err = platform::ReplaceFile(path_, target))
      Fail("write", target, std::error_code(err, std::generic_category()));
    placed_ = true;
  }

 private:
  fs::path path_;
  bool placed_ = false;
};

}  // namespace

void WriteFileAtomic(const fs::path& path, std::string_view data, Durability durability) {
  CheckFault(FsOp::kOpen, path, "write");
  TempBeside tmp(path);
  std::FILE* f = platform::OpenFile(tmp.path(), "wb");
  if (!f) FailErrno("write", path);
  std::error_code fault = Hook() ? Hook()(FsOp::kWrite, path) : std::error_code();
  bool ok = !fault && std::fwrite(data.data(), 1, data.size(), f) == data.size();
  ok = std::fflush(f) == 0 && ok;
  int err = errno;
  if (durability == Durability::kSynced) {
    if (ok && Hook()) fault = Hook()(FsOp::kSync, path);
    if (ok && !fault) platform::SyncFile(f);
  }
  ok = std::fclose(f) == 0 && ok;
  if (fault) Fail("write", path, fault);
  if (!ok) Fail("write", path, std::error_code(err ? err : EIO, std::generic_category()));
  tmp.PlaceAs(path);
}

bool WriteFileIfChanged(const fs::path& path, std::string_view data) {
  if (IsFile(path) && ReadFile(path) == data) return false;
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

void CopyFileOver(const fs::path& from, const fs::path& to) { CopyInto(from, to, to); }

void CopyFileReplacing(const fs::path& from, const fs::path& to) {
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
  // Not fs::remove: Windows refuses a read-only file there, and a folder must never go.
  if (int err = platform::UnlinkFile(path))
    Fail("delete", path, std::error_code(err, std::generic_category()));
}

bool RemoveIfPresent(const fs::path& path) {
  if (!IsFile(path)) return false;
  RemoveFile(path);
  return true;
}

bool RemoveFileCi(const fs::path& dir, const std::string& name, std::optional<DirIndex>& index) {
  fs::path path = dir / name;
  CheckFault(FsOp::kRemove, path, "delete");
  // The name as spelt is the common case: one system call, no listing of a large folder.
  int err = platform::UnlinkFile(path);
  if (err == ENOENT) {
    if (!index) index.emplace(dir, true);
    auto found = index->Find(name);
    if (!found || *found == name) return false;
    path = dir / *found;
    err = platform::UnlinkFile(path);
    if (err == 0) index->Erase(name);
  }
  if (err == ENOENT) return false;
  if (err) Fail("delete", path, std::error_code(err, std::generic_category()));
  return true;
}

void MakeFolder(const fs::path& path) {
  CheckFault(FsOp::kCreateDir, path, "create folder");
  std::error_code ec;
  fs::create_directories(path, ec);
  if (ec) Fail("create folder", path, ec);
}

void RenamePath(const fs::path& from, const fs::path& to) {
  CheckFault(FsOp::kRename, from, "rename");
  std::error_code ec;
  fs::rename(from, to, ec);
  if (ec) Fail("rename", from, ec);
}

void SetNormalAttributes(const fs::path& path) {
  std::error_code ec;
  // A link is never followed: the file it points at may lie outside the two directories.
  auto st = fs::symlink_status(path, ec);
  if (ec || !fs::exists(st) || fs::is_symlink(st)) return;
  if ((st.permissions() & fs::perms::owner_write) != fs::perms::none) return;
  CheckFault(FsOp::kAttributes, path, "change attributes of");
  fs::permissions(path, fs::perms::owner_write, fs::perm_options::add, ec);
  if (ec) Fail("change attributes of", path, ec);
}

std::vector<std::string> ListFiles(const fs::path& dir) { return ListEntries(dir, false); }
std::vector<std::string> ListFolders(const fs::path& dir) { return ListEntries(dir, true); }

std::uintmax_t FileSize(const fs::path& path) {
  std::error_code ec;
  auto size = fs::file_size(path, ec);
  if (ec) Fail("read", path, ec);
  return size;
}

InPlaceFile::InPlaceFile(const fs::path& path, bool writable) : path_(path) {
  CheckFault(FsOp::kOpen, path, writable ? "open for writing" : "read");
  if (writable) {
    // A link is replaced by a copy of what it points at, so the write never reaches a file
    // outside the directory; a read-only file is written as a copy would overwrite it.
    std::error_code ec;
    if (fs::is_symlink(path, ec)) CopyFileReplacing(path, path);
    SetNormalAttributes(path);
  }
  std::FILE* f = platform::OpenFile(path, writable ? "r+b" : "rb");
  if (!f) FailErrno(writable ? "open for writing" : "read", path);
  file_ = f;
  if (std::fseek(f, 0, SEEK_END) != 0) FailErrno("read", path);
  long end = std::ftell(f);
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
  if (std::fseek(f, static_cast<long>(offset), SEEK_SET) != 0 ||
      std::fread(data.data(), 1, count, f) != count)
    FailErrno("read", path_);
  return data;
}

void InPlaceFile::Write(std::uintmax_t offset, std::string_view data) {
  CheckFault(FsOp::kWrite, path_, "write");
  if (offset > size_ || data.size() > size_ - offset)
    throw FileError("write", path_.string(), "the write would lengthen the file");
  auto* f = static_cast<std::FILE*>(file_);
  if (std::fseek(f, static_cast<long>(offset), SEEK_SET) != 0 ||
      std::fwrite(data.data(), 1, data.size(), f) != data.size())
    FailErrno("write", path_);
}

void InPlaceFile::Close() {
  if (!file_) return;
  auto* f = static_cast<std::FILE*>(file_);
  file_ = nullptr;
  bool ok = std::fflush(f) == 0;
  int err = errno;
  ok = std::fclose(f) == 0 && ok;
  if (!ok) Fail("write", path_, std::error_code(err ? err : EIO, std::generic_category()));
}

std::string DirText(const fs::path& dir) {
  fs::path normal = dir.lexically_normal();
  std::string text = normal.string();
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

std::optional<fs::path> FindCi(const fs::path& dir, std::string_view name) {
  fs::path exact = dir / std::string(name);
  std::error_code ec;
  // On Windows the name as asked matches any case: take the entry's own spelling.
  if (fs::exists(exact, ec)) return platform::StoredName(exact);
  fs::directory_iterator it(dir, ec), end;
  if (ec) return std::nullopt;
  for (; it != end; it.increment(ec)) {
    if (ec) return std::nullopt;
    if (EqualsCi(it->path().filename().string(), name)) return it->path();
  }
  return std::nullopt;
}

fs::path ResolveCi(const fs::path& dir, std::string_view name) {
  if (auto found = FindCi(dir, name)) return *found;
  return dir / std::string(name);
}

DirIndex::DirIndex(fs::path dir, bool files_only) : dir_(std::move(dir)) {
  std::error_code ec;
  fs::directory_iterator it(dir_, ec), end;
  if (ec) return;
  for (; it != end; it.increment(ec)) {
    if (ec) break;
    std::error_code tec;
    if (files_only && !it->is_regular_file(tec)) continue;
    Add(it->path().filename().string());
  }
}

std::optional<std::string> DirIndex::Find(std::string_view name) const {
  auto it = by_upper_.find(Upper(name));
  if (it == by_upper_.end()) return std::nullopt;
  return it->second;
}

fs::path DirIndex::Resolve(std::string_view name) const {
  auto found = Find(name);
  return dir_ / (found ? *found : std::string(name));
}

void DirIndex::Add(const std::string& name) { by_upper_.emplace(Upper(name), name); }

void DirIndex::Erase(std::string_view name) { by_upper_.erase(Upper(name)); }

}  // namespace kex
