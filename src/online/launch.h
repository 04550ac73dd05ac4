#pragma once
// Launching: the programs the three launch buttons start from the game directory, and what the
// main window does after a launch or an exit.
#include "base/fsio.h"
#include "base/viewer.h"

namespace kex {

/// The programs the three launch buttons start from the game directory.
enum class LaunchTarget { kFly, kNebMsn, kNeb };
const char* ProgramOf(LaunchTarget target);
/// What the main window does after a launch or an exit.
enum class WindowAction { kNone, kMinimise, kEnd };

/// Starts the program of `target` from `eaw_dir` through `viewer`, without waiting for it.
/// Throws FileError naming the program when it is missing or cannot be started, with the
/// system's reason and, off Windows, the launcher that could not start it.
void StartProgram(const fs::path& eaw_dir, Viewer& viewer, LaunchTarget target);

}  // namespace kex
