#pragma once
// After an unload: what the folders that stay loaded provide goes back into the game.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/fsio.h"
#include "base/session_part.h"
#include "loading/move_files.h"

namespace kex {

/// The game's eaw.exe as loading some folders onto the plain program made it, and which patch
/// wrote where.
struct ExpectedExe {
  struct Patch {
    std::size_t folder = 0;  // index in the loaded folders
    std::string name;        // the .LDR file
  };
  struct Span {
    std::uint32_t start = 0, end = 0;  // inclusive
    std::size_t patch = 0;             // index in `patches`
  };
  std::string bytes;
  /// The loaded folder whose own eaw.exe the patches went onto; nothing for the reference.
  std::optional<std::size_t> base;
  std::vector<Patch> patches;  // in the order applied
  std::vector<Span> spans;     // every non-empty record, in the order applied: the last wins
};

/// The program loading `loaded` (in load order) onto the plain program made: the reference
/// (checked against its note), or the own eaw.exe of the last folder that carries one, then the
/// .LDR patches of the folders loaded after that, in order. Reads only those files. Throws
/// Refused or FileError.
ExpectedExe ExpectedProgram(const fs::path& kex_dir, const std::vector<fs::path>& loaded);

/// True when loading `folder` changes eaw.exe: it carries .LDR patches or a program of its own.
/// Throws FileError when it cannot be listed.
bool PatchesExe(const fs::path& folder);

/// Makes the game's eaw.exe anew as ExpectedProgram gives it. Written through a temporary file;
/// a link there is replaced. Throws Refused or FileError; the game's eaw.exe is then unchanged.
void RebuildExe(const SessionState& ctx, const std::vector<fs::path>& loaded);

/// After MoveOut took `removed` out of the game: each deleted file that a folder of
/// `still_loaded` (in load order) also carries is copied back from it, the last loaded provider
/// winning, and a deleted file no folder gives gets the game's own original back when one was
/// kept aside; eaw.exe is rebuilt when the folder carried its own (RebuildExe), else the patches
/// the unload reverted are applied again in load order; when the unload took eaw.ini and no
/// folder gives it back, the game gets the master's.
/// Returns true when eaw.ini was put back (the caller rebuilds it from the settings).
/// Goes on past a file it cannot put back, then throws KexError naming each; FileError or
/// Refused from the program's rebuild.
bool PutBack(const SessionState& ctx, const Removed& removed,
             const std::vector<fs::path>& still_loaded);

}  // namespace kex
