/*
 * Keeps a "Q" folder's or complete set's saved games apart from the player's own. Before the
 * folder is loaded, NoteSavedGamesBefore lists the .sve files in the game's Savedata in a note
 * named after the folder. At unload, CarrySavedGames moves every other .sve into the folder,
 * removes the note and reports the outcome, which CarriedGames::Text puts into words for the
 * player.
 */
#include "loading/saved_games.h"

#include <unordered_set>

#include "base/names.h"
#include "base/text_lines.h"
#include "loading/kept_aside.h"

namespace kex {
namespace {

constexpr const char* kNotesFolder = "Saved games before";

fs::path NoteOf(const fs::path& kex_dir, const std::string& folder_name) {
  return ResolveCi(ResolveCi(ResolveCi(kex_dir, kKeptAsideFolder), kNotesFolder),
                   folder_name + ".txt");
}

std::vector<std::string> SavedGames(const fs::path& savedata) {
  static const PatternList sve("*.sve");
  std::vector<std::string> names;
  // A game with no Savedata folder simply has no saved games.
  if (!IsFolder(savedata)) return names;
  for (const auto& name : ListFiles(savedata))
    if (sve.Matches(name)) names.push_back(name);
  return names;
}

}  // namespace

bool CarriesSavedGames(const std::string& name) {
  // The prefixes are compared case-sensitively: "q-name" does not match.
  return name.rfind("Q ", 0) == 0 || name.rfind("Q-", 0) == 0 || name.rfind("C ", 0) == 0 ||
         name.rfind("C-", 0) == 0;
}

void NoteSavedGamesBefore(const SessionState& ctx, const fs::path& folder) {
  std::string name = NameOf(folder);
  if (!CarriesSavedGames(name)) return;
  fs::path note = NoteOf(ctx.KEXDir(), name);
  if (!IsFolder(note.parent_path())) MakeFolder(note.parent_path());
  WriteLines(note, SavedGames(ResolveCi(ctx.EAWDir(), "Savedata")));
}

std::string CarriedGames::Text(const fs::path& folder) const {
  std::string quoted = "\"" + NameOf(folder) + "\"";
  if (linked)
    return "The folder " + quoted +
           " is a link to another place, so the saved games were not carried into it; they "
           "stay in Savedata.";
  std::string text;
  if (!moved.empty())
    text = "Saved games carried back into " + quoted + ": " + ListForUser(moved) + ".";
  // The space is added only when the first sentence came before it.
  if (!stayed.empty())
    text += std::string(text.empty() ? "" : " ") + "Left in Savedata, as they were there before " +
            quoted + " was loaded: " + ListForUser(stayed) + ".";
  return text;
}

CarriedGames CarrySavedGames(const SessionState& ctx, const fs::path& folder) {
  CarriedGames out;
  std::error_code ec;
  // With the error_code overload, a failed check counts as "not a link".
  if (fs::is_symlink(folder, ec)) {
    out.linked = true;
    return out;
  }
  std::unordered_set<std::string> before;  // upper case
  fs::path note = NoteOf(ctx.KEXDir(), NameOf(folder));
  bool noted = IsFile(note);
  if (noted) {
    // A noted name the folder holds itself still goes back to it. For example, if the note lists
    // A.SVE and B.SVE and the folder holds B.SVE, only A.SVE stays in Savedata.
    DirIndex own(folder, true);  // a name the folder carries itself is its own saved game
    for (const auto& line : ReadLines(note))
      if (!line.empty() && !own.Find(line)) before.insert(Upper(line));
  }
  fs::path savedata = ResolveCi(ctx.EAWDir(), "Savedata");
  for (const auto& name : SavedGames(savedata)) {
    if (before.count(Upper(name))) {
      out.stayed.push_back(name);
      continue;
    }
    // ResolveCi keeps the spelling of a same-named file already in the folder.
    MoveFileTo(savedata / name, ResolveCi(folder, name));
    out.moved.push_back(name);
  }
  // The note goes only after every move succeeded, so a move that throws leaves it for a later
  // try.
  if (noted) RemoveFile(note);
  return out;
}

}  // namespace kex
