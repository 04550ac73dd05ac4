#pragma once
// The core's plans (loading/change_plan.h) in the player's words: the few lines "About this
// folder" shows under the description, what the question before a load names, and the cells of
// the conflicts table. Counts, and a few names each, so that a plan of thousands of files still
// reads in a glance.
#include <QString>
#include <cstddef>
#include <vector>

#include "loading/change_plan.h"

namespace kex::ui {

/// "Loading it: unloads A-Mustang pack (one A folder at a time); adds 12 files; writes over 3
/// files of C-Set One and 1 of the game", "Unloading it: deletes 12 files; puts back 2 for G-One"
/// or "Loading it would be refused: ...". `unloading` for a loaded row's plan; `patches` the
/// number of .LDR patches the folder carries (a patch that shares no byte has no line of its own).
QString PlanText(const std::vector<PlanLine>& plan, bool unloading, std::size_t patches);

/// One line each, a few at most, for what a load writes over that loaded folders brought:
/// "clouds.tpc of G-Cloud textures", "bytes 0x001002-0x001003 of eaw.exe of E-Widescreen patch".
QString WritesOverText(const std::vector<PlanLine>& plan);

/// A row of the conflicts table, from a line of LoadedConflicts.
struct ConflictCells {
  QString kind;     // "Same file" or "Same bytes"
  QString folders;  // the two folders, the one in the game first
  QString what;     // the file, or the bytes of eaw.exe
  QString winner;   // whose copy or bytes are in the game
};
ConflictCells CellsOf(const PlanLine& conflict);

}  // namespace kex::ui
