#include "base/platform.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cwchar>

#include "base/platform_detail.h"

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
#include <unistd.h>
#ifdef __linux__
#include <dirent.h>
#include <sys/sendfile.h>
#endif
#endif

namespace kex::platform {

#ifdef _WIN32
// The core reports errno values (generic_category) on every system, so messages read the same.
int ErrnoOf(unsigned long error) {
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

std::wstring Widen(const std::string& text) { return std::filesystem::path(text).native(); }

namespace {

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

// The number of names (hard links) of the entry `path` itself; 0 when it cannot be told.
DWORD NameCount(const std::filesystem::path& path) {
  HANDLE h = CreateFileW(
      path.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (h == INVALID_HANDLE_VALUE) return 0;
  BY_HANDLE_FILE_INFORMATION info;
  DWORD count = GetFileInformationByHandle(h, &info) ? info.nNumberOfLinks : 0;
  CloseHandle(h);
  return count;
}

// Deletes the name `path` of a file that has other names. The read-only attribute belongs to
// the file, not to one name: it is cleared for the deletion and set back through a handle, so
// the other names keep it.
int DeleteOneName(const std::filesystem::path& path, DWORD attrs) {
  if (!(attrs & FILE_ATTRIBUTE_READONLY))
    return DeleteFileW(path.c_str()) ? 0 : ErrnoOf(GetLastError());
  HANDLE h = CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES | FILE_WRITE_ATTRIBUTES,
                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                         OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return ErrnoOf(GetLastError());
  FILE_BASIC_INFO info{};  // times left at zero stay as they are
  DWORD left = attrs & ~FILE_ATTRIBUTE_READONLY;
  info.FileAttributes = left ? left : FILE_ATTRIBUTE_NORMAL;
  int err = 0;
  if (!SetFileInformationByHandle(h, FileBasicInfo, &info, sizeof info) ||
      !DeleteFileW(path.c_str()))
    err = ErrnoOf(GetLastError());
  // The name goes when the handle closes; the file stays under its other names.
  info.FileAttributes = attrs;
  SetFileInformationByHandle(h, FileBasicInfo, &info, sizeof info);
  CloseHandle(h);
  return err;
}

bool CanRead(const std::filesystem::path& path) {
  HANDLE h = CreateFileW(path.c_str(), GENERIC_READ,
                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                         OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  CloseHandle(h);
  return true;
}

// Appends the bytes that path(std::string) reads back as `c` alone; false when there are none.
// The check catches the runtime's best-fit stand-ins ("O" for an omega), which name another file.
bool AppendNarrow(wchar_t c, std::string& text) {
  char buf[MB_LEN_MAX];
  std::mbstate_t state{};
  std::size_t n = std::wcrtomb(buf, c, &state);
  if (n == static_cast<std::size_t>(-1) || n == 0) return false;
  std::string bytes(buf, n);
  if (Widen(bytes) != std::wstring(1, c)) return false;
  text += bytes;
  return true;
}

}  // namespace
#else
namespace {

// Opens `name` as a new file in place of the entry there: a link goes, and so does a name of a
// file that has other names, which keep it whole.
int OpenReplacing(const char* name, int flags, mode_t mode) {
  if (::unlink(name) != 0 && errno != ENOENT) return -1;
  return ::open(name, flags | O_EXCL, mode);
}

// Opens the copy's target for writing, empty and writable by the owner. A symbolic link there
// (O_NOFOLLOW) and a file with other names (hard links) are replaced, never written through; a
// read-only file is overwritten as a normal one. Returns the descriptor, or -1 with the reason
// in `err`.
int OpenCopyTarget(const std::filesystem::path& to, mode_t mode, int& err) {
  const int flags = O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW;
  const char* name = to.c_str();
  // Not O_TRUNC: that would empty the file under its other names too.
  int out = ::open(name, flags, mode);
  struct stat st;
  if (out >= 0) {
    if (::fstat(out, &st) != 0) {
      err = errno;
      ::close(out);
      return -1;
    }
    if (st.st_nlink <= 1) {
      if (st.st_size > 0 && ::ftruncate(out, 0) != 0) {
        err = errno;
        ::close(out);
        return -1;
      }
      // An existing target keeps its mode bits, and the owner (root) may open a read-only one.
      if (!(st.st_mode & S_IWUSR)) ::fchmod(out, (st.st_mode & 07777) | S_IWUSR);
      return out;
    }
    ::close(out);
    out = OpenReplacing(name, flags, mode);
  } else if (errno == ELOOP) {
    out = OpenReplacing(name, flags, mode);
  } else if (errno == EACCES) {
    // Kept: a failing look below must not change the reason (a read-only folder says so).
    err = EACCES;
    if (::lstat(name, &st) != 0 || !S_ISREG(st.st_mode)) return -1;
    if (st.st_nlink > 1)
      out = OpenReplacing(name, flags, mode);
    else if (::chmod(name, (st.st_mode & 07777) | S_IWUSR) == 0)
      out = ::open(name, flags | O_TRUNC, mode);
    else
      return -1;
  }
  if (out < 0) err = errno;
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
    } else if (!(attrs & FILE_ATTRIBUTE_DIRECTORY) && NameCount(to) > 1) {
      // CopyFileW would write into the file behind every name: this name gets a new file.
      if (int err = DeleteOneName(to, attrs)) return err;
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
  int err = 0;
  int out = OpenCopyTarget(to, (st.st_mode & 0777) | S_IWUSR, err);
  if (out < 0) {
    ::close(in);
    return err;
  }
  err = CopyContent(in, out, st.st_size);
  // The copy keeps the source's time of last change, as Windows' copy does: a game file that
  // still has it is the folder's copy, untouched since the load.
  if (!err) {
    const struct timespec times[2] = {st.st_atim, st.st_mtim};
    ::futimens(out, times);
  }
  ::close(in);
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
      (attrs & FILE_ATTRIBUTE_READONLY)) {
    // The attribute of a file with other names is theirs too: that name goes alone, first.
    bool cleared = NameCount(to) > 1 ? DeleteOneName(to, attrs) == 0
                                     : ClearAttributes(to, attrs, FILE_ATTRIBUTE_READONLY);
    if (cleared && MoveFileExW(from.c_str(), to.c_str(), flags)) return 0;
    if (cleared) error = GetLastError();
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
    // Windows will not delete a read-only file; POSIX does. The other names of the file keep
    // the attribute.
    if ((attrs & FILE_ATTRIBUTE_READONLY) && NameCount(path) > 1) return DeleteOneName(path, attrs);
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

std::uintmax_t LinkCount(const std::filesystem::path& path) {
#ifdef _WIN32
  return NameCount(path);
#else
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0 ? static_cast<std::uintmax_t>(st.st_nlink) : 0;
#endif
}

EntryStatus StatusOfEntry(const std::filesystem::path& path, std::error_code& ec) {
  namespace fs = std::filesystem;
  EntryStatus entry;
#ifdef _WIN32
  entry.status = fs::symlink_status(path, ec);
  if (!ec && fs::exists(entry.status)) entry.links = NameCount(path);
#else
  struct stat st;
  if (::lstat(path.c_str(), &st) != 0) {
    int err = errno;
    ec.assign(err, std::generic_category());  // as symlink_status, a missing entry too
    entry.status = fs::file_status(err == ENOENT || err == ENOTDIR ? fs::file_type::not_found
                                                                   : fs::file_type::none);
    return entry;
  }
  ec.clear();
  fs::file_type type = S_ISREG(st.st_mode)    ? fs::file_type::regular
                       : S_ISDIR(st.st_mode)  ? fs::file_type::directory
                       : S_ISLNK(st.st_mode)  ? fs::file_type::symlink
                       : S_ISBLK(st.st_mode)  ? fs::file_type::block
                       : S_ISCHR(st.st_mode)  ? fs::file_type::character
                       : S_ISFIFO(st.st_mode) ? fs::file_type::fifo
                       : S_ISSOCK(st.st_mode) ? fs::file_type::socket
                                              : fs::file_type::unknown;
  entry.status = fs::file_status(type, static_cast<fs::perms>(st.st_mode & 07777));
  entry.links = static_cast<std::uintmax_t>(st.st_nlink);
#endif
  return entry;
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

#ifdef __linux__
namespace {

// The type of one listed entry: from the listing itself where it says, else by a stat that
// follows a link, as status() does.
std::filesystem::file_type TypeOf(int dir_fd, const dirent64& d) {
  namespace fs = std::filesystem;
  if (d.d_type == DT_REG) return fs::file_type::regular;
  if (d.d_type == DT_DIR) return fs::file_type::directory;
  struct stat st;
  if (::fstatat(dir_fd, d.d_name, &st, 0) != 0) return fs::file_type::not_found;
  if (S_ISREG(st.st_mode)) return fs::file_type::regular;
  if (S_ISDIR(st.st_mode)) return fs::file_type::directory;
  return fs::file_type::unknown;
}

// getdents64 itself: four system calls a folder, where directory_iterator takes seven
// (fdopendir adds a stat and two fcntl). The buffer starts at one page and grows with the
// folder: each page first touched costs a page fault, dearer than a system call.
std::error_code ListWithGetdents(const std::filesystem::path& dir, bool types,
                                 std::vector<FolderEntry>& entries) {
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return std::error_code(errno, std::generic_category());
  std::vector<char> storage(4096);
  int err = 0;
  for (;;) {
    char* buf = storage.data();
    ssize_t n = ::getdents64(fd, buf, storage.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      err = n < 0 ? errno : 0;
      break;
    }
    for (ssize_t at = 0; at < n;) {
      const auto* d = reinterpret_cast<const dirent64*>(buf + at);
      at += d->d_reclen;
      const char* name = d->d_name;
      if (name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'))) continue;
      bool followed = d->d_type != DT_REG && d->d_type != DT_DIR;
      entries.push_back(
          {name, types ? TypeOf(fd, *d) : std::filesystem::file_type::none, followed});
    }
    // A folder that filled most of the buffer gets a larger one for the rest.
    if (static_cast<std::size_t>(n) * 2 > storage.size() && storage.size() < 65536)
      storage.resize(storage.size() * 2);
  }
  ::close(fd);
  return err ? std::error_code(err, std::generic_category()) : std::error_code();
}

}  // namespace
#endif

std::error_code ListFolder(const std::filesystem::path& dir, bool types,
                           std::vector<FolderEntry>& entries) {
  namespace fs = std::filesystem;
#ifdef __linux__
  return ListWithGetdents(dir, types, entries);
#else
  std::error_code ec;
  fs::directory_iterator it(dir, ec), end;
  if (ec) return ec;
  for (; it != end; it.increment(ec)) {
    if (ec) return ec;
#ifdef _WIN32
    FolderEntry entry{PathText(it->path().filename()), fs::file_type::none, true};
#else
    FolderEntry entry{it->path().filename().string(), fs::file_type::none, true};
#endif
    if (types) {
      std::error_code tec;
      entry.type = it->status(tec).type();
      if (tec) entry.type = fs::file_type::not_found;
    }
    entries.push_back(std::move(entry));
  }
  return ec;
#endif
}

std::string PathText(const std::filesystem::path& path) {
#ifdef _WIN32
  // path::string() gives UTF-8 with MinGW, but path(std::string) reads the runtime's locale.
  const std::wstring& wide = path.native();
  std::string text;
  text.reserve(wide.size());
  for (std::size_t i = 0; i < wide.size(); ++i) {
    wchar_t c = wide[i];
    if (c < 0x80) {
      text += static_cast<char>(c);
    } else if (!AppendNarrow(c, text)) {
      bool pair = c >= 0xD800 && c < 0xDC00 && i + 1 < wide.size() && wide[i + 1] >= 0xDC00 &&
                  wide[i + 1] < 0xE000;
      if (pair) ++i;  // one character, one '?'
      text += '?';
    }
  }
  return text;
#else
  return path.string();
#endif
}

std::string ReachableText(const std::filesystem::path& path) {
  std::string text = PathText(path);
#ifdef _WIN32
  if (Widen(text) == path.native()) return text;
  DWORD size = GetShortPathNameW(path.c_str(), nullptr, 0);
  if (size == 0) return text;
  std::wstring short_path(size, L'\0');
  size = GetShortPathNameW(path.c_str(), short_path.data(), size);
  short_path.resize(size);
  std::string short_text = PathText(short_path);
  if (size != 0 && Widen(short_text) == short_path) return short_text;
#endif
  return text;
}

int SeekFile(std::FILE* file, std::int64_t offset, int origin) {
#ifdef _WIN32
  return _fseeki64(file, offset, origin);
#else
  return ::fseeko(file, static_cast<off_t>(offset), origin);
#endif
}

std::int64_t TellFile(std::FILE* file) {
#ifdef _WIN32
  return _ftelli64(file);
#else
  return ::ftello(file);
#endif
}

void SyncFile(std::FILE* file) {
#ifdef _WIN32
  _commit(_fileno(file));
#else
  ::fsync(::fileno(file));
#endif
}

}  // namespace kex::platform
