/*
 * Maps each launch button to a program file name and starts that program from the game directory
 * through the viewer. A failed start becomes one FileError about the program the player asked for.
 */
#include "online/launch.h"

#include "base/errors.h"

namespace kex {

const char* ProgramOf(LaunchTarget target) {
  switch (target) {
    case LaunchTarget::kFly:
      return "eaw.exe";
    case LaunchTarget::kNebMsn:
      return "VUDURIRU.exe";
    case LaunchTarget::kNeb:
      return "NEB.exe";
  }
  // Reached only for a value outside the three enumerators, which falls back to eaw.exe as kFly
  // does.
  return "eaw.exe";
}

void StartProgram(const fs::path& eaw_dir, Viewer& viewer, LaunchTarget target) {
  const char* name = ProgramOf(target);
  std::optional<fs::path> program = FindCi(eaw_dir, name);
  if (!program || !IsFile(*program))
    throw FileError("start", (eaw_dir / name).string(), "the game directory holds no such program");
  const std::string path = platform::ReachableText(*program);
  // The request may name another program than `path`; the catch below compares the two to tell
  // which one failed.
  ProcessRequest request = LaunchRequest(path, {}, platform::ReachableText(eaw_dir));
  try {
    viewer.StartProcess(request);
  } catch (const FileError& e) {
    // Said of the program the player asked for; a launcher in between is named with its reason.
    if (request.program == path) throw FileError("start", path, e.reason());
    throw FileError("start", path,
                    "its launcher \"" + request.program +
                        "\" (KEXSEL_LAUNCHER) could not be started: " + e.reason());
  }
}

}  // namespace kex
