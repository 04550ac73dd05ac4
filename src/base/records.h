#pragma once
// The selector's record files: LastKEXDir, FoldersLoaded.txt, LDRsLoaded.txt, kex.ini and the
// contents.txt of each add-on folder.
#include <string>
#include <vector>

#include "base/fsio.h"

namespace kex {

inline constexpr const char* kLastKexDirFile = "LastKEXDir";
inline constexpr const char* kFoldersLoadedFile = "FoldersLoaded.txt";
/// In the KEX directory, beside FoldersLoaded.txt: "PFOLDER<TAB>SLOT" for each plane folder
/// switched into a slot other than its own, which FoldersLoaded.txt cannot say.
inline constexpr const char* kSlotsElsewhereFile = "SlotsSwitched.txt";
inline constexpr const char* kLdrsLoadedFile = "LDRsLoaded.txt";
/// In the KEX directory: the game directories the library has served, one a line.
inline constexpr const char* kGamesServedFile = "GamesServed.txt";
inline constexpr const char* kKexIniFile = "kex.ini";
inline constexpr const char* kContentsFile = "contents.txt";
inline constexpr const char* kLinkscreenFile = "linkscreen";
/// The lock file a session holds in the game directory while it may change it.
inline constexpr const char* kGameLockFile = "kexselector.lock";

/// One folder kind of kex.ini.
struct FolderKind {
  std::string description;  // text before the first ':'
  char code = 0;            // last character of the line
};

/// The kinds of kex.ini lines, in order: at most 256, empty lines skipped. Blanks (spaces,
/// tabs) at the end of a line are not part of it, so a blank after the code letter is harmless.
std::vector<FolderKind> ParseKexIni(const std::vector<std::string>& lines);

/// What FoldersLoaded.txt holds, item by item.
struct LoadedRecord {
  std::vector<std::string> folders;          // names of loaded folder-grid rows, grid order
  std::vector<std::string> skins;            // chosen skin folders
  std::vector<std::string> slots;            // one line per switched slot-grid row
  std::vector<std::string> slots_elsewhere;  // kSlotsElsewhereFile's lines
  std::string world_text;                    // the code box (Text8)
  int world_option = 0;                      // Option7: 0 I, 1 S, 2 W, 3 D
  bool ei = false;                           // Option10 index 1
};

/// The text SaveFoldersLoaded writes for `record` (CR LF line ends). The world line is written
/// only when the code box holds a number above 0 (digits, perhaps ending in a season letter I, S,
/// W or D): the number's digits followed by Option7's letter (a letter the text ends with gives
/// way to it), so that the line always reads back as the world line and nothing else does.
std::string BuildFoldersLoaded(const LoadedRecord& record);

/// The lines of FoldersLoaded.txt as start-up reads them back.
struct RestoredRecord {
  std::vector<std::string> names;  // every non-empty line but "EI", in order
  bool ei = false;
  std::string world_line;                    // the last world line (see ParseFoldersLoaded)
  int world_option = -1;                     // Option7 index from its last letter, -1 when none
  std::vector<std::string> slots_elsewhere;  // kSlotsElsewhereFile's lines
};
/// Reads FoldersLoaded.txt's lines back. A line is the world line (the code box) only when it
/// has the form BuildFoldersLoaded writes (digits with a value above 0, then at most one of I,
/// S, W, D) and names none of `folder_names`, the folders of the grid: a folder such as
/// "1-Tools" or "42" stays a folder.
RestoredRecord ParseFoldersLoaded(const std::vector<std::string>& lines,
                                  const std::vector<std::string>& folder_names);

/// True when `text` has the world line's form: digits with a value above 0, then at most one
/// season letter (I, S, W or D).
bool IsWorldLineForm(const std::string& text);

/// The leading whole number of `text`, as the code box reads it (0 when none).
long LeadingNumber(const std::string& text);

/// Writes kSlotsElsewhereFile in `kex_dir` with `lines`; removes it when there are none.
void SaveSlotsElsewhere(const fs::path& kex_dir, const std::vector<std::string>& lines);

/// Path of a record file in `dir`, found whatever its case.
fs::path RecordPath(const fs::path& dir, const char* name);

/// The lines of `folder`'s contents.txt, found whatever its case; empty when there is none.
std::vector<std::string> ReadContents(const fs::path& folder);
/// The same for a folder already listed.
std::vector<std::string> ReadContents(const FolderListing& folder);

}  // namespace kex
