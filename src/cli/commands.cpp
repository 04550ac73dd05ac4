/*
 * Builds the full command list once by calling each area's Add function, in the order the help
 * lists the commands.
 */
#include "cli/commands.h"

namespace kex::cli {

const std::vector<Command>& Commands() {
  // A function-local static: the list is built on the first call and the same vector is returned
  // afterwards.
  static const std::vector<Command> commands = [] {
    std::vector<Command> all;
    // The order of these calls is the order in which the commands appear in the help.
    AddLoadingCommands(all);
    AddPlanCommands(all);
    AddSettingsCommands(all);
    AddGamedataCommands(all);
    AddSlotCommands(all);
    AddSkinCommands(all);
    AddOnlineCommands(all);
    AddScriptCommands(all);
    AddExtrasCommands(all);
    return all;
  }();
  return commands;
}

}  // namespace kex::cli
