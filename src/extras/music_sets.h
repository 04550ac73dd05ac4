#pragma once
// The music sets of the game directory: the active one is the folder "Music", every other set
// keeps its own folder name; Music.ini names them all.
#include <string>
#include <vector>

#include "base/session_part.h"

namespace kex {

inline constexpr const char* kMusicIni = "Music.ini";
inline constexpr const char* kMusicFolder = "Music";

class MusicSets : public SessionPart {
 public:
  explicit MusicSets(SessionState& state) : SessionPart(state) {}

  /// Start-up: ListMusicSets.
  void Fill() override { ListMusicSets(); }

  /// List4 gets the sets of Music.ini whose folder exists (every line, also beyond the 11th);
  /// Label11 the one whose folder does not: the set now called "Music". Names that are not one
  /// plain folder name are left out. A missing Music.ini lists nothing.
  void ListMusicSets();
  /// Makes set `name` of List4 the active one: "Music" gets the active set's name back, then
  /// `name` becomes "Music". Refused, with nothing renamed, when no set is active, `name` or
  /// the active set's name is one of the game's own folders (IsOwnFolderName), `name` is not
  /// listed, its folder is missing or holds an eaw.exe, or the active set's name is taken. A failed
  /// second rename puts the first back and throws FileError.
  void List4_Click(const std::string& name);

  const std::vector<std::string>& List4() const { return list4_; }
  const std::string& Label11() const { return label11_; }

 private:
  std::vector<std::string> list4_;
  std::string label11_;
};

}  // namespace kex
