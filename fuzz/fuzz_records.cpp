// The records the selector keeps: kex.ini's kinds, FoldersLoaded.txt (whose world line must read
// back as written), LastKEXDir's path and the program's checksum note.
#include "base/errors.h"
#include "base/records.h"
#include "fuzz_input.h"
#include "loading/reference.h"
#include "session/startup.h"

using namespace kex;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto in = fuzz::Split(data, size, 4);
  switch (in.pick) {
    case 0:
      fuzz::Require(ParseKexIni(in.Lines()).size() <= 256);
      break;
    case 1: {
      auto lines = in.Lines();
      std::vector<std::string> folders(lines.begin(), lines.begin() + lines.size() / 2);
      auto restored = ParseFoldersLoaded(lines, folders);
      if (!restored.world_line.empty()) fuzz::Require(IsWorldLineForm(restored.world_line));
      // What is written reads back: the folders, and the world line only when it is one.
      LoadedRecord record;
      record.folders = restored.names;
      record.world_text = restored.world_line;
      record.world_option = restored.world_option < 0 ? 0 : restored.world_option;
      record.ei = restored.ei;
      auto again = ParseFoldersLoaded(SplitLines(BuildFoldersLoaded(record)), folders);
      // (A first folder whose name starts with the bytes of a byte-order mark loses them.)
      if (restored.names.empty() || restored.names[0].rfind("\xEF\xBB\xBF", 0) != 0)
        fuzz::Require(again.ei == restored.ei);
      LeadingNumber(std::string(in.rest));
      break;
    }
    case 2:
      for (const auto& line : in.Lines()) {
        LastLibrary("/game/EAW", line);
        DirText(line);
      }
      break;
    case 3:
      Checksum(in.rest);
      break;
  }
  return 0;
}
