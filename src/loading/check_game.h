#pragma once
// A check of the game directory against the record: eaw.exe against the program the loaded
// folders make of the reference, the files they brought, loose add-on files, and a change cut
// short. It changes nothing.
#include <string>
#include <vector>

#include "base/fsio.h"
#include "base/session_part.h"
#include "loading/move_files.h"

namespace kex {

/// One way the game directory differs from what the record says.
struct Finding {
  /// "journal" (a change cut short), "program" (bytes of eaw.exe), "missing", "size", "bytes"
  /// (a brought file), "loose" (a file Reset All would move aside), "unchecked" (a part that
  /// could not be read; the text says why).
  std::string kind;
  std::string text;  // one line, in the player's words
};

struct CheckOptions {
  /// Also compare the bytes of every brought file of the size of its library copy.
  bool deep = false;
  /// What other loaded add-ons (skins) brought into the game's top level: not loose, and they
  /// may have written over a folder's file of the same name.
  const BroughtFiles* others = nullptr;
};

/// Compares the game directory with the folders `loaded` (in load order):
/// - a journal of a change cut short in the KEX directory;
/// - eaw.exe against ExpectedProgram: every differing byte range, contiguous bytes merged, split
///   where the patch that wrote them changes, each with that patch and its folder (or none);
/// - every file the folders brought by the routing rules (the last loaded provider's copy):
///   missing, or of another size than its library copy, and with `deep` other bytes;
/// - the game's LooseFiles that no loaded folder (nor `others`) brought.
/// Reads eaw.exe, the program it is compared with and the loaded folders' .LDR files, and lists
/// the loaded folders and the game's folders; file contents beyond those only with `deep`.
/// Writes nothing and never throws for what it cannot read: that is a finding ("unchecked").
/// Findings come in the order of that list, brought files by folder in load order.
std::vector<Finding> CheckGame(const SessionState& ctx, const std::vector<fs::path>& loaded,
                               const CheckOptions& options = {});

}  // namespace kex
