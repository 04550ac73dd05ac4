#pragma once
// The reference eaw.exe: the plain game program the library keeps, with a note of its size and
// checksum so that a copy cut short is never taken for the game's program.
#include <cstdint>
#include <string>
#include <string_view>

#include "base/fsio.h"

namespace kex {

/// The note beside the reference in the KEX directory: "<size> <checksum in hex>".
inline constexpr const char* kReferenceNoteFile = "eaw.exe.sum";

/// A 64-bit FNV-1a checksum of `bytes`.
std::uint64_t Checksum(std::string_view bytes);

/// Start-up: when the KEX directory holds no eaw.exe, copies the game's (through a temporary
/// file, so a copy cut short never takes its place) and notes its size and checksum; a
/// reference without a note gets one. Throws FileError.
void TakeReference(const fs::path& eaw_dir, const fs::path& kex_dir);

/// The reference program's bytes, checked against its note. Throws FileError naming the file when
/// it is missing, and Refused when it no longer matches the note (cut short or changed).
std::string ReadReference(const fs::path& kex_dir);

}  // namespace kex
