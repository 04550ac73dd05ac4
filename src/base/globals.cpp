/*
 * Defines the slot-code table and the Globals file tests. Each test stores its result in
 * FolderFound or FileFound and also returns it.
 */
#include "base/globals.h"

namespace kex {

const std::array<const char*, kSlotCount> kSlotCodeTable = {
    "p38h", "p38j", "p47c", "p47d", "p51b", "p51d", "bb17", "b24a", "b26a", "hurr",
    "sp2a", "sp09", "sp14", "typh", "temp", "mosq", "109e", "109g", "109k", "110c",
    "110g", "m410", "190a", "190d", "262a", "j88a", "j88c", "ju87", "h111", "v1v1"};

bool Globals::CheckFolder(const fs::path& path) { return FolderFound = IsFolder(path); }
bool Globals::CheckFile(const fs::path& path) { return FileFound = IsFile(path); }

void FillSlotCodes(std::array<std::string, kSlotCount>& codes) {
  // Copying by index keeps codes[i] equal to slot i of kSlotCodeTable.
  for (int i = 0; i < kSlotCount; ++i) codes[i] = kSlotCodeTable[i];
}

bool DeleteIfPresent(const fs::path& path) { return RemoveIfPresent(path); }

}  // namespace kex
