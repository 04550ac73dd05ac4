#pragma once
// A complete synthetic game directory and KEX directory that behave like the real ones: the
// demo of ./run and the fixtures of the tests.
#include "base/fsio.h"

namespace kex::demo {

/// Writes root/EAW (a plain game directory) and root/KEX (an add-on library). Throws Refused,
/// writing nothing, when root already holds an EAW or KEX folder (any case); FileError.
void MakeDemo(const fs::path& root);

}  // namespace kex::demo
