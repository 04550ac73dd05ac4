#pragma once
// The plane folders of the demo's flight-model sets. Each holds a .kex aircraft file and a
// description (contents.txt); most also a flight file, loadout patches (.lox position/value
// pairs, .lo1 and .lo2 byte sequences) and linked skins (skins.txt, naming skins of the
// Skinfolder). "F-Desert FMs" brings its own loadout.dat, in which slot 16 has three loadout
// records and slot 17 eleven (the plain game has seven each), and the "LoadoutOffsets" that
// tells a switch where each slot's records start.
#include <string>

#include "base/fsio.h"
#include "demo/demo_gamedata.h"

namespace kex::demo {

/// The loadout record starts of the desert set's loadout.dat, as its "LoadoutOffsets" lists
/// them: the plain game's, but slot 17's records start three records after slot 16's.
DemoLoadoutStarts DesertLoadoutStarts();

/// Writes the six plane folders of "F-Alternative FMs" (two of them for slot 9) into `fset`.
/// Throws FileError.
void PutAlternativePlaneFolders(const fs::path& fset);

/// Writes loadout.dat, "LoadoutOffsets" and the two plane folders of "F-Desert FMs" into
/// `fset`. Throws FileError.
void PutDesertPlaneFolders(const fs::path& fset);

}  // namespace kex::demo
