#pragma once
// kexctl's commands: each runs exactly as the matching control of the windowed program would.
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "session/selector.h"

namespace kex::cli {

/// Wrong usage: exit status 2.
struct UsageError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

/// What a command works on. `selector` may be replaced (a new KEX directory loads the main
/// window anew).
struct Session {
  Viewer* viewer = nullptr;
  std::unique_ptr<Selector> selector;
  std::ostream* out = nullptr;  // output meant for scripts
  std::ostream* err = nullptr;
  bool ended = false;  // the selector ended (exit, a launch with "Exit KEX"): no more commands
};

struct Command {
  std::string name;   // first word
  std::string usage;  // arguments, for the help
  std::string help;   // one or more lines
  /// Runs with the words after the name; throws KexError (status 1) or UsageError (2).
  std::function<void(Session&, const std::vector<std::string>&)> run;
};

/// Every command, in the order the help lists them.
const std::vector<Command>& Commands();
/// Commands of each area, collected by Commands().
void AddLoadingCommands(std::vector<Command>& commands);
void AddSettingsCommands(std::vector<Command>& commands);
void AddGamedataCommands(std::vector<Command>& commands);
void AddSkinCommands(std::vector<Command>& commands);
void AddSlotCommands(std::vector<Command>& commands);
void AddOnlineCommands(std::vector<Command>& commands);
void AddScriptCommands(std::vector<Command>& commands);
void AddExtrasCommands(std::vector<Command>& commands);

/// Splits a line into words as a POSIX shell does (quotes and backslashes), without expansion.
/// Throws UsageError on an unclosed quote.
std::vector<std::string> SplitWords(const std::string& line);

/// The whole number `word` stands for, within low..high; UsageError (naming `usage`) otherwise.
int ParseNumber(const std::string& word, int low, int high, const std::string& usage);

/// The season `word` names as the Season box numbers them: ignore 0, summer 1, winter 2,
/// desert 3; UsageError (naming `usage`) otherwise.
int ParseSeason(const std::string& word, const std::string& usage);

/// Throws UsageError unless `args` has between `min` and `max` words.
void ExpectArgs(const std::vector<std::string>& args, std::size_t min, std::size_t max,
                const std::string& usage);

}  // namespace kex::cli
