// Key-control files and the text boxes that edit the game's files: whatever a file holds, a box
// shows it and saving the unchanged box gives back the same bytes.
#include "fuzz_input.h"
#include "settings/settings_panel.h"
#include "settings/text_editor.h"

using namespace kex;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto in = fuzz::Split(data, size, 2);
  if (in.pick == 0) {
    std::string warning;
    auto grid = ParseKcLines(in.Lines(), &warning);
    fuzz::Require(!grid.empty() && grid.size() <= 31);
  } else if (in.pick == 1) {
    std::string shown = TextForEditor(in.rest);
    fuzz::Require(FileFromEditor(shown, in.rest) == in.rest);
  }
  return 0;
}
