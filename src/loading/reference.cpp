/*
 * Keeps the plain game program as a reference copy in the KEX directory, with a note of its size
 * and checksum. TakeReference runs at start-up and creates whichever of the copy and the note is
 * missing. ReadReference compares the bytes with the note before anyone uses them.
 */
#include "loading/reference.h"

#include <cstdio>

#include "base/errors.h"
#include "base/text_lines.h"

namespace kex {
namespace {

std::string Note(std::string_view bytes) {
  char hex[17];
  // Zero-padded to 16 hex digits, so a 1000-byte file gives "1000 " followed by exactly 16 digits.
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(Checksum(bytes)));
  return std::to_string(bytes.size()) + " " + hex;
}

}  // namespace

std::uint64_t Checksum(std::string_view bytes) {
  std::uint64_t h = 1469598103934665603ull;
  for (unsigned char c : bytes) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

void TakeReference(const fs::path& eaw_dir, const fs::path& kex_dir) {
  // Every start passes here: each name found and typed with one stat.
  fs::file_type type;
  fs::path reference = ResolveCi(kex_dir, "eaw.exe", type);
  if (type != fs::file_type::regular) {
    auto game = FindFileCi(eaw_dir, "eaw.exe");
    // With no eaw.exe in the game directory, neither a reference nor a note is made.
    if (!game) return;
    CopyFileReplacing(*game, reference);
  } else if (FindFileCi(kex_dir, kReferenceNoteFile)) {
    return;
  }
  WriteLines(ResolveCi(kex_dir, kReferenceNoteFile), {Note(ReadFile(reference))});
}

std::string ReadReference(const fs::path& kex_dir) {
  fs::path reference = ResolveCi(kex_dir, "eaw.exe");
  if (!IsFile(reference))
    throw FileError("restore eaw.exe from", reference.string(), "the reference copy is missing");
  std::string bytes = ReadFile(reference);
  fs::path note = ResolveCi(kex_dir, kReferenceNoteFile);
  if (IsFile(note)) {
    std::string noted = ReadFirstLine(note);
    // An empty first line leaves the reference unchecked rather than refused.
    if (!noted.empty() && noted != Note(bytes))
      throw Refused("The reference program \"" + reference.string() +
                    "\" no longer matches the copy taken at the first start (" + noted + ", now " +
                    Note(bytes) +
                    "): it was cut short or changed, so the game's eaw.exe was not replaced. "
                    "Put the game's original eaw.exe there and delete \"" +
                    note.string() + "\" to take it anew.");
  }
  return bytes;
}

}  // namespace kex
