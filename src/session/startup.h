#pragma once
// The one start-up of a session: what the locator's OK and the main window's start-up do, for
// the windowed program, kexctl and the tests alike.
#include <memory>
#include <string>

#include "base/fsio.h"
#include "base/viewer.h"

namespace kex {

class Selector;

/// Checks the two directories (the KEX directory must hold linkscreen, the EAW directory must
/// exist and hold eaw.exe), creates the record files that are missing (FoldersLoaded.txt,
/// LastKEXDir with "None", LDRsLoaded.txt), reads LastKEXDir, then runs the main window's
/// start-up of `selector` (Selector::Form_Load). Throws Refused before anything is created when
/// a directory is not what it must be; FileError as the start-up does.
/// StartMode::kReadingOnly checks the same, then neither locks the game nor writes anything:
/// the session lists and shows what is there (Selector::StartReadingOnly).
enum class StartMode { kChanging, kReadingOnly };
void StartSession(Selector& selector, const fs::path& eaw_dir, const fs::path& kex_dir,
                  StartMode mode = StartMode::kChanging);

/// The same on a new session shown through `viewer`.
std::unique_ptr<Selector> StartSession(const fs::path& eaw_dir, const fs::path& kex_dir,
                                       Viewer& viewer, StartMode mode = StartMode::kChanging);

/// The library a LastKEXDir line names; a relative line is taken from the game directory.
fs::path LastLibrary(const fs::path& eaw_dir, const std::string& line);

/// True when `dir` holds the marker file linkscreen (whatever its case).
bool HoldsLinkscreen(const fs::path& dir);

}  // namespace kex
