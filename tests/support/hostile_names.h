#pragma once
// Names a file or a player could hand the selector wherever it takes a name, aimed at a sandbox
// whose EAW and KEX folders stand beside a folder "outside" of sentinel files, and a look at what
// lies around the two folders: a name that reached a path there would change it.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "base/names.h"
#include "support/test_support.h"

namespace kex::test {

struct HostileName {
  std::string name;
  bool makeable;      // a folder of this name can be made here, as spelt
  bool windows_only;  // a plain name elsewhere; only Windows cannot keep it as spelt
};

/// The one table of hostile names, the absolute and climbing ones aimed at `root`/outside.
inline std::vector<HostileName> HostileNames(const fs::path& root) {
  const fs::path x = root / "outside" / "x";
  const bool posix = !kWindows;  // Windows makes no name with a control character, nor these
  return {
      {"..", false, false},
      {".", false, false},
      {"", false, false},
      {x.generic_string(), false, false},                                   // "/x"
      {kWindows ? x.string() : "C:\\x", false, false},                      // "C:\x"
      {kWindows ? "\\\\?\\" + x.string() : "\\\\server\\x", false, false},  // "\\server\x"
      {"F-a/../../outside/victim", false, false},  // "F-": a record line naming the set
      {"../../outside/new", false, false},         // where nothing is yet
      {"..\\..\\outside\\victim", false, false},
      {"C:outside", posix, true},  // on Windows a path relative to drive C:'s current folder
      {std::string("..\0hidden", 9), false, false},  // the system reads up to the NUL
      {"G-x\nC-Set One", posix, false},              // one line that would be two
      {"G-x\rC-Set One", posix, false},
      {"G-x\x01", posix, false},
      {"G-x\ty", posix, false},
      {"G-x\x7F", posix, false},
      {"G-name ", posix, true},
      {"G-name.", posix, true},
      {"CON", posix, true},
      {"NUL", posix, true},
      {"COM1", posix, true},
      {"aux.txt", posix, true},
      {"G-" + std::string(298, 'n'), false, true},
  };
}

/// Writes the sentinels beside `root`/EAW and `root`/KEX: a folder "outside" holding a folder
/// "victim" and a file "x" (but no "new"), and a file in `root` itself.
inline void MakeOutside(const fs::path& root) {
  WriteBytes(root / "outside" / "victim" / "contents.txt", "a folder outside\r\n");
  WriteBytes(root / "outside" / "x", "a file outside");
  WriteBytes(root / "sentinel.txt", "beside EAW and KEX");
}

/// Everything under `root` but EAW, KEX and the lock folder (each file with its bytes, each
/// folder marked), and the entries of root's parent that the climbing names could reach.
inline std::map<std::string, std::string> Around(const fs::path& root) {
  std::map<std::string, std::string> seen;
  for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator();
       ++it) {
    std::string name = it->path().lexically_relative(root).generic_string();
    if (it.depth() == 0 && (name == "EAW" || name == "KEX" || name == "locks")) {
      it.disable_recursion_pending();
      continue;
    }
    seen[name] = it->is_directory() ? "(folder)" : ReadBytes(it->path());
  }
  for (const char* name : {"outside", "victim", "x", "new", "hidden"})
    if (fs::exists(root.parent_path() / name)) seen[std::string("../") + name] = "(there)";
  return seen;
}

/// Whether a refusal names `input` (a line of a file: up to its first line break) as ShownName
/// spells it; a name of one or two characters quoted or at the end of a quoted path; the empty
/// name quoted, or said to be empty, or the `place` named.
inline ::testing::AssertionResult NamesInput(const std::string& message, const std::string& input,
                                             const std::string& place) {
  const std::string shown = ShownName(input);
  bool named = shown.size() > 2 && message.find(shown) != std::string::npos;
  for (char before : {'"', '/', '\\'})
    named = named || message.find(before + shown + '"') != std::string::npos;
  if (input.empty())
    named = named || message.find("empty") != std::string::npos ||
            message.find(place) != std::string::npos;
  if (named) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "the refusal does not name \"" << shown << "\": " << ShownName(message);
}

}  // namespace kex::test
