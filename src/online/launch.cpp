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
  return "eaw.exe";
}

void StartProgram(const fs::path& eaw_dir, Viewer& viewer, LaunchTarget target) {
  const char* name = ProgramOf(target);
  std::optional<fs::path> program = FindCi(eaw_dir, name);
  if (!program || !IsFile(*program))
    throw FileError("start", (eaw_dir / name).string(), "the game directory holds no such program");
  viewer.StartProcess(
      LaunchRequest(platform::ReachableText(*program), {}, platform::ReachableText(eaw_dir)));
}

}  // namespace kex
