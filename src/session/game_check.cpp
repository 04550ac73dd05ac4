// What the game directory holds, changing nothing: "Check game directory" (the game compared
// with the record), the background picture, and whether planes.dat is there to edit.
#include "base/names.h"
#include "loading/check_game.h"
#include "loading/move_files.h"
#include "session/selector.h"

namespace kex {

std::vector<Finding> Selector::CheckGameDirectory(bool deep) const {
  BroughtFiles others;
  skin_grid_.AddLoadedFiles(others);
  // A switched plane's flight file is named after the file code it was written with: the
  // .kex's, or the slot's own when the switch kept it.
  for (const SlotRow& row : slot_grid_.rows())
    if (row.mark)
      for (const std::string& code : {row.file_code, row.slot_code})
        if (!code.empty()) others.Add(Place::kTop, code + ".flt");
  CheckOptions options;
  options.deep = deep;
  options.others = &others;
  std::vector<Finding> findings = CheckGame(state_, unigrid_.LoadedInOrder(), options);
  for (const auto& line : unknown_record_lines_)
    findings.push_back({"record", "FoldersLoaded.txt names \"" + line +
                                      "\", which is no folder of the KEX directory any more"});
  return findings;
}

std::optional<fs::path> Selector::BackgroundPicture() const {
  static const PatternList kBackground("background;background.*");
  for (const auto& name : ListFiles(state_.EAWDir()))
    if (kBackground.Matches(name)) return state_.EAWDir() / name;
  return std::nullopt;
}

bool Selector::Command13_Click() const {
  auto planes = FindCi(state_.EAWDir(), "planes.dat");
  return planes && IsFile(*planes);
}

}  // namespace kex
