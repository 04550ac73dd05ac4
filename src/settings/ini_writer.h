#pragma once
// The eaw.ini writer: the game's eaw.ini is always rebuilt whole from the master copy in the KEX
// directory and the settings panel's values, never edited in place. RebuildIni is the pure
// rebuild; WriteGameIni and WriteCheatCheckByte are its file step.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/fsio.h"

namespace kex {

inline constexpr const char* kEawIniFile = "eaw.ini";
inline constexpr const char* kKcFile = "KC";
inline constexpr const char* kV1V1FltFile = "V1V1.FLT";
inline constexpr const char* kFltCdfFile = "flt.cdf";
inline constexpr std::uintmax_t kV1V1CheatOffset = 1;
inline constexpr std::uintmax_t kFltCdfCheatOffset = 38257;

/// Lines of the master that start with one of these (case-sensitive) are owned by the panel and
/// dropped from the rebuild; "TimeofDay=" is not one of them and is kept. The lines of a group
/// of option buttons with no button chosen (resolution, sync rate, extra squads) are kept.
inline constexpr std::array<const char*, 10> kManagedIniKeys = {"Width=",
                                                                "Height=",
                                                                "AllowRespawn=",
                                                                "StartOnGround=",
                                                                "NoAI=",
                                                                "ExtraSquads=",
                                                                "TimeOfDay=",
                                                                "AI_PlaneUpdateRate=",
                                                                "PlayerPlaneUpdateRate=",
                                                                "ClockSyncRate="};

/// The panel values the rebuild writes back behind the section headers.
struct IniSettings {
  std::optional<int> resolution;    // Option2, 0..6
  bool start_on_ground = false;     // Check1
  bool no_ai = false;               // Check2
  bool allow_respawn = false;       // Check3
  bool night = false;               // Check12
  std::optional<int> sync_rate;     // Option8, 0..2
  std::optional<int> extra_squads;  // Option4, 0..5 (5 writes no line)
};

/// The key-control selection and the captions the rebuild reads.
struct IniKeyControls {
  bool apply = false;              // ApplyKCSelection
  std::string selection_caption;   // Label21; empty when no selection was made
  std::vector<std::string> row;    // cells of G7's current row (the header row when none)
  std::string hud_caption;         // HUDLab
  std::string disp_caption;        // DispLab
  std::string display_info_value;  // DisplayInfoValue of the last rebuild
};

/// What a rebuild yields: the target's lines and the captions as they are afterwards.
/// ApplyKCSelection is always false after a rebuild.
struct IniRebuild {
  std::vector<std::string> lines;
  std::string hud_caption;         // HUDLab
  std::string disp_caption;        // DispLab
  std::string display_info_value;  // DisplayInfoValue
};

/// The "Width=" and "Height=" lines of Option2 button `index` (none for an unknown index).
std::vector<std::string> ResolutionLines(int index);

/// Rebuilds eaw.ini from the `master` lines: drops the managed keys the panel writes again,
/// applies the key-control row when asked (or when a selection exists and the master has a
/// DisplayInfoSetting line), sets the DisplayInfoSetting value and the HUD value of the (at most
/// 30) lines of the [DISPLAY] section, and writes the panel's lines after "[GRAPHICS]" (any
/// case), "[NETOPTION]" and "[EAW]" (exact). Lines without "=" are never changed by a code;
/// unknown codes and numbers beyond the table are ignored. Never throws.
IniRebuild RebuildIni(const std::vector<std::string>& master, const IniSettings& settings,
                      const IniKeyControls& kc);

/// Which flight-model files get the cheat-check byte.
enum class CheatFiles {
  kFltCdfOnly,    // start-up and "Reset All"
  kFltCdfAndV1V1  // every eaw.ini rebuild and leaving the selector
};

/// Files that received the byte.
struct CheatCheckWrites {
  bool flt_cdf = false;
  bool v1v1 = false;
};

/// Writes `value` at offset 38257 of flt.cdf (and at offset 1 of V1V1.FLT when asked), each
/// found whatever its case in `eaw_dir`. A file is written only when it exists and already
/// holds that offset: these game files are never created or lengthened. Both files are opened
/// and checked before either is written. Throws FileError naming the file that failed.
CheatCheckWrites WriteCheatCheckByte(const fs::path& eaw_dir, std::uint8_t value,
                                     CheatFiles files = CheatFiles::kFltCdfOnly);

/// The first half of inisave's file step: reads the KEX directory's eaw.ini (the master),
/// rebuilds it and replaces the EAW directory's eaw.ini atomically (a crash leaves it whole,
/// old or new; a read-only target is made writable first). Both files are found whatever their
/// case. Throws FileError naming the file: a missing master or a target that cannot be written
/// leaves both eaw.ini files as they were.
IniRebuild WriteGameIni(const fs::path& eaw_dir, const fs::path& kex_dir,
                        const IniSettings& settings, const IniKeyControls& kc);

}  // namespace kex
