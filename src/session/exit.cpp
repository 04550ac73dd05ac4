// Leaving the selector: the cheat-check bytes back to 0 and the master eaw.ini over the game's.
#include "base/change.h"
#include "session/selector.h"
#include "settings/ini_writer.h"

namespace kex {

WindowAction Selector::Command3_Click() {
  if (online_.Check7()) return WindowAction::kEnd;
  return ExitSelector();
}

WindowAction Selector::ExitSelector() {
  if (settings_.check4() && !state_.viewer.Confirm(kExitQuestionTitle, kExitQuestion))
    return WindowAction::kNone;
  // The cheat-check bytes and eaw.ini back from the master: one change.
  AsOneChange(state_.EAWDir(), state_.KEXDir(), "leaving the selector", [&] {
    WriteCheatCheckByte(state_.EAWDir(), 0, CheatFiles::kFltCdfAndV1V1);
    settings_.set_check4(false);
    settings_.Command2_Click();
  });
  return WindowAction::kEnd;
}

}  // namespace kex
