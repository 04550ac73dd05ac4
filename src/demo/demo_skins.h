#pragma once
// The skins of the demo library: a Skinfolder with skins of several aircraft file codes (two of
// one code), each with a picture and a description, and a second skin set named in Skins.ini.
#include "base/fsio.h"

namespace kex::demo {

/// Writes kex/Skinfolder, kex/Desert Skins and kex/Skins.ini. Throws FileError.
void MakeDemoSkins(const fs::path& kex);

}  // namespace kex::demo
