#include "extras/music_sets.h"

#include <algorithm>

#include "base/change.h"
#include "base/errors.h"
#include "base/names.h"
#include "base/text_lines.h"

namespace kex {

void MusicSets::ListMusicSets() {
  list4_.clear();
  label11_.clear();
  auto ini = FindFileCi(state_.EAWDir(), kMusicIni);
  if (!ini) return;
  for (const auto& name : ReadLines(*ini)) {
    if (!IsPlainComponent(name) || EqualsCi(name, kMusicFolder)) continue;
    if (IsFolder(state_.EAWDir() / name))
      list4_.push_back(name);
    else
      label11_ = name;
  }
}

void MusicSets::List4_Click(const std::string& name) {
  const fs::path& eaw = state_.EAWDir();
  // Music.ini may come from any add-on: it must not move the saved missions or another game.
  for (const std::string& own : {name, label11_})
    if (IsOwnFolderName(own))
      throw Refused("\"" + own +
                    "\" is one of the game's own folders, never a music set; nothing was renamed");
  if (label11_.empty())
    throw Refused(
        "Music.ini names no active music set (every set it lists has its own folder); "
        "nothing was renamed");
  // The Music folder goes back under the active set's name: a folder the switch makes.
  CheckNewName(label11_, "active music set of Music.ini");
  if (std::find(list4_.begin(), list4_.end(), name) == list4_.end())
    throw Refused("\"" + ShownName(name) +
                  "\" is not one of the music sets of Music.ini; nothing was renamed");
  if (!IsFolder(eaw / name))
    throw Refused("The music set folder \"" + (eaw / name).string() +
                  "\" is missing; nothing was renamed");
  if (FindFileCi(eaw / name, "eaw.exe"))
    throw Refused("The folder \"" + (eaw / name).string() +
                  "\" holds eaw.exe: a game, never a music set; nothing was renamed");
  auto music = FindCi(eaw, kMusicFolder);
  if (!music || !IsFolder(*music))
    throw Refused("The game directory has no \"Music\" folder; nothing was renamed");
  if (fs::exists(eaw / label11_))
    throw Refused("\"" + (eaw / label11_).string() + "\" already exists, so the active set \"" +
                  label11_ + "\" cannot get its name back; nothing was renamed");
  const fs::path active = eaw / label11_;
  // Two renames, one change: cut short between them, the next start takes the first back.
  Change change(eaw, state_.KEXDir(), "the switch to the music set \"" + name + "\"");
  RenamePath(*music, active);
  RenamePath(eaw / name, *music);
  change.Commit();
  ListMusicSets();
}

}  // namespace kex
