#include "slots/skin_sets.h"

#include "base/change.h"
#include "base/errors.h"
#include "base/names.h"
#include "base/text_lines.h"

namespace kex {

SkinSets ReadSkinSets(const fs::path& kex_dir) {
  SkinSets sets;
  auto path = FindFileCi(kex_dir, kSkinsIniFile);
  if (!path) return sets;
  std::vector<std::string> names;
  for (const auto& line : ReadLines(*path))
    if (!line.empty()) names.push_back(line);
  if (names.size() > kMaxSkinSets)
    throw Refused("Skins.ini names " + std::to_string(names.size()) +
                  " skin sets; the selector takes at most " + std::to_string(kMaxSkinSets) +
                  ". Remove some lines from " + path->string());
  for (const auto& name : names)
    if (!IsPlainComponent(name))
      throw Refused("Skins.ini holds the line \"" + ShownName(name) +
                    "\", which is not one plain folder name; correct " + path->string());
  for (const auto& name : names) {
    if (FindFolderCi(kex_dir, name))
      sets.list8.push_back(name);
    else
      sets.label48 = name;
  }
  return sets;
}

void SwitchSkinSet(const fs::path& kex_dir, const std::string& active, const std::string& chosen) {
  if (active.empty())
    throw Refused(
        "Skins.ini names no active skin set (a line without a folder of its name), so the "
        "current Skinfolder would have no name to go back under; add its name to Skins.ini");
  for (const std::string* name : {&active, &chosen})
    if (!IsPlainComponent(*name))
      throw Refused("\"" + ShownName(*name) + "\" is not one plain folder name");
  // The Skinfolder goes back under the active set's name: a folder the switch makes.
  CheckNewName(active, "active skin set of Skins.ini");
  if (EqualsCi(chosen, kSkinfolder) || EqualsCi(active, kSkinfolder))
    throw Refused("\"Skinfolder\" is the active skin folder itself, not a skin set");
  // Skins.ini may come from any add-on: it must not move the scripts or another game.
  for (const std::string* name : {&active, &chosen})
    if (IsOwnFolderName(*name))
      throw Refused("\"" + *name +
                    "\" is one of the game's own folders, never a skin set; nothing was renamed");
  auto chosen_dir = FindFolderCi(kex_dir, chosen);
  if (!chosen_dir) throw Refused("The KEX directory holds no skin set folder \"" + chosen + "\"");
  if (FindFileCi(*chosen_dir, "eaw.exe"))
    throw Refused("The folder \"" + chosen_dir->string() +
                  "\" holds eaw.exe: a game, never a skin set; nothing was renamed");
  if (FindCi(kex_dir, active))
    throw Refused("The KEX directory already holds \"" + active +
                  "\", so the current Skinfolder cannot go back under that name");
  fs::path skinfolder = ResolveCi(kex_dir, kSkinfolder);
  fs::path kept = kex_dir / active;
  // Two renames make one change: both happen, or the first is taken back (at the next start
  // when the process is killed between them).
  Change change(fs::path(), kex_dir, "the switch to the skin set \"" + chosen + "\"");
  RenamePath(skinfolder, kept);
  RenamePath(*chosen_dir, kex_dir / kSkinfolder);
  change.Commit();
}

}  // namespace kex
