#pragma once
// The only place with calls outside the standard library (POSIX here, Win32 on Windows).
#include <cstdio>
#include <filesystem>
#include <string>

namespace kex::platform {

/// Copies `from` over `to` as cp does, leaving both writable by the owner (the "normal"
/// attributes). Returns 0, or the system's error number; `source_failed` tells which side.
int CopyFile(const std::filesystem::path& from, const std::filesystem::path& to,
             bool& source_failed);
/// Deletes a file (never a folder). Returns 0 or the system's error number (ENOENT when missing).
int UnlinkFile(const std::filesystem::path& path);
/// Pushes a written file to the disk before it is renamed into place.
void SyncFile(std::FILE* file);
/// Takes an exclusive lock on `path` for the life of the process; returns a handle, -1 when
/// another process holds it, -2 when the lock file cannot be opened. A lock of a process that died
/// is free again.
int TryLockFile(const std::filesystem::path& path);
void UnlockFile(int handle);
/// The per-user folder for runtime files (XDG_RUNTIME_DIR, else the temporary folder).
std::filesystem::path RuntimeDir();
/// The user's name, for the per-user lock.
std::string UserName();

}  // namespace kex::platform
