#pragma once
// The settings files of the demo game directory: a realistic eaw.ini and a key-control file.
#include <string>

namespace kex::demo {

/// An eaw.ini as the game ships it, CR LF lines: [GRAPHICS] with Width/Height, the sound keys,
/// [NETOPTION] with every key the settings panel owns, [EAW] with ExtraSquads, [DISPLAY] with 30
/// HUD colour lines followed by DisplayInfoSetting, and a [REMAPKEYS] section of key lines.
std::string DemoEawIni();

/// A KC file for DemoEawIni, CR LF lines of TAB-separated cells: a description starting with
/// its two-digit selection number, then codes of every form (remap line numbers, C, D, S0-S9).
std::string DemoKc();

}  // namespace kex::demo
