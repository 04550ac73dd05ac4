#pragma once
// The Autoscripts of the demo library: two plain scripts, a GUP set for the codes 0101 and 0202
// (summer and winter skins, terrain files for 0101) and two packages whose first complete set
// gives the preview picture. Every entry names a folder, skin or plane folder of the demo.
#include "base/fsio.h"

namespace kex::demo {

/// Writes kex/Autoscripts (with GUPS) and the packages' default picture kex/newpic. Throws
/// FileError.
void MakeDemoScripts(const fs::path& kex);

}  // namespace kex::demo
