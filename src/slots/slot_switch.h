#pragma once
// G1DC's work on the game's files: one plane folder's aircraft into one slot of planes.dat,
// its name into pnames.str and the three picture menus, its loadouts into loadout.dat and its
// flight file beside them. Everything is read and checked first, then written; a write that
// fails puts back what was already written.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "base/fsio.h"
#include "base/globals.h"
#include "slots/loadouts.h"

namespace kex {

/// Option11: where the aircraft goes and which file code it keeps.
enum class SwitchMode { kOff = 0, kOn = 1, kSkin = 2 };
/// Option6 ("Linked skins"): what a switch does with the folder's skins.txt.
enum class LinkedSkinsMode { kInactive = 0, kActive = 1, kAdd = 2 };

inline constexpr const char* kSkinsListFile = "skins.txt";

/// The slots whose names each picture menu (CountryBut 0 B, 1 A, 2 G) shows in its first
/// entries, in entry order.
extern const std::array<std::vector<int>, 3> kMenuSwitchSlots;

struct SwitchRequest {
  fs::path eaw_dir;
  fs::path kex_dir;  // holds the journal of the switch
  fs::path plane_folder;
  int slot = 0;  // SwitchSlot, 0..29
  /// Option11 "Skin": the record keeps this code (the target slot's own) instead of the .kex's.
  std::optional<std::string> file_code;
  LoadoutOffsets offsets = kDefaultLoadoutOffsets;
  /// The folder's skins.txt is used (Option6 not "Inactive"): it is read, and each of its lines
  /// but the blank ones must be one plain folder name.
  bool read_linked_skins = true;
};

struct SwitchOutcome {
  std::string aircraft;   // the name written to pnames.str and the menus
  std::string file_code;  // record bytes 164..167 as written
  unsigned fuel = 0;      // record bytes 36 and 37 as written
  int fuel_position = 0;  // 1-based position of the fuel's low byte
  /// The lines of the folder's only skins.txt but the blank ones; nothing when it has none or
  /// several, or when it was not asked for.
  std::optional<std::vector<std::string>> linked_skins;
  std::vector<fs::path> written;  // the game files written, in order
};

/// Switches the aircraft of `request.plane_folder` into `request.slot`. Throws Refused for a
/// slot outside 0..29, a folder without a .kex, a damaged .kex, .lox, .lo1, .lo2, pnames.str,
/// picture menu or skins.txt, or a loadout position outside loadout.dat; FileError when a file
/// cannot be read or written. Each names the file and says why; nothing is left written then
/// (every input is read and checked before the first write; the writes are one change, undone
/// when one fails, and the message says so and names what could not be undone).
SwitchOutcome SwitchPlaneFolder(const SwitchRequest& request);
/// Reads and checks everything SwitchPlaneFolder would, and writes nothing: for several
/// switches in a row, each checked before the first is made. Returns the game files it would
/// write, in order. Throws as SwitchPlaneFolder does.
std::vector<fs::path> CheckSwitch(const SwitchRequest& request);
/// The skins a plane folder's only skins.txt links, as a switch reads them: its lines but the
/// blank ones; nothing when it has none or several. Throws Refused for a line that is not one
/// plain folder name, FileError when it cannot be read.
std::optional<std::vector<std::string>> ReadLinkedSkins(const fs::path& plane_folder);

}  // namespace kex
