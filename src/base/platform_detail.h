#pragma once
// What the two halves of the platform layer share on Windows (platform.cpp and
// platform_process.cpp); nothing outside src/base/platform*.cpp includes this.
#ifdef _WIN32
#include <string>

namespace kex::platform {

/// The errno value for a Windows error code, so that messages read the same on every system.
int ErrnoOf(unsigned long error);
/// The same conversion the core's paths use, so a name reaches a started program as it reaches
/// the file system.
std::wstring Widen(const std::string& text);

}  // namespace kex::platform
#endif
