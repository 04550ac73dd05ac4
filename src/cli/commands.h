#pragma once
// kexctl's commands: each runs exactly as the matching control of the windowed program would.
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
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
  bool reading_only = false;  // --read-only: only commands that list and show run
  // Values chosen by earlier commands of this session that later ones use (the window keeps
  // them in its controls); a later command says when it uses one.
  std::optional<int> kc_selection;  // the key-control selection, 1-based
  bool picked_aircraft = false;     // misn pick chose aircraft for the MISN files
};

struct Command {
  std::string name;   // first word
  std::string usage;  // arguments, for the help; also how its words are read (see CheckUsage)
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
void AddPlanCommands(std::vector<Command>& commands);

/// Splits a line into words as a POSIX shell does (quotes and backslashes), without expansion.
/// Throws UsageError on an unclosed quote.
std::vector<std::string> SplitWords(const std::string& line);

/// Throws UsageError, saying why, unless `args` can be read as `usage`: alternatives separated by
/// " | ", literal words in lower case, "a|b" for one of them, upper-case values (a number where
/// the name is N, ROW, SLOT, YEAR, BIT, INDEX or ROLE), "WORD..." for one or more, "[...]" for
/// what may be left out ("[...]..." repeated) and "[--name]" or "[--name VALUE]" for options
/// that may stand anywhere after the first word.
void CheckUsage(const std::string& name, const std::string& usage,
                const std::vector<std::string>& args);

/// `args`, read as `usage` (CheckUsage passed them), with every option and its value moved
/// after the other words in the order given: a command finds its words in their places
/// wherever the options stood.
std::vector<std::string> OptionsLast(const std::string& usage,
                                     const std::vector<std::string>& args);

/// The whole number `word` stands for: UsageError when it is no number, Refused (naming the
/// `what` and the range) when it is outside low..high.
int ParseNumber(const std::string& word, int low, int high, const std::string& what);

/// Removes every `flag` from `args`; true when there was one.
bool TakeFlag(std::vector<std::string>& args, const std::string& flag);

/// `typed` without the slashes a shell's completion leaves after a folder's name.
std::string TypedName(const std::string& typed);
/// Up to three of `names` closest to `typed` (a letter or two apart, or holding it).
std::vector<std::string> ClosestNames(const std::vector<std::string>& names,
                                      const std::string& typed);
/// The one of `names` that `typed` stands for: the same, or the only one that differs in case
/// alone. Throws Refused listing several matches, or saying "No `what` named ... `where`" with
/// the closest names.
std::string MatchName(const std::vector<std::string>& names, const std::string& typed,
                      const std::string& what, const std::string& where);

/// Shows the script `typed` names as a click in the script list would (a name ending in ".gup"
/// in Autoscripts/GUPS); Refused, with the closest names, when there is none.
void ShowScript(ScriptPanel& scripts, const std::string& typed);
/// The package `typed` names (".set" may be left out); Refused as MatchName.
std::string PackageName(ScriptPanel& scripts, const std::string& typed);

/// Makes key-control row `row` (a word of the command line) the selection the cheatcheck and
/// the Magic Number carry, as kc select does; remembered for the rest of the session.
void SelectKeyControls(Session& s, const std::string& row);

/// `text` as a JSON string; bytes that are no UTF-8 count as Latin-1.
std::string Json(const std::string& text);
/// `texts` as a JSON array of strings.
std::string Json(const std::vector<std::string>& texts);
/// "[####......] 40% 4/10 files", the bars `width` characters long.
std::string ProgressBar(std::size_t done, std::size_t total, std::size_t width);

/// The season `word` names as the Season box numbers them: ignore 0, summer 1, winter 2,
/// desert 3; UsageError (naming `usage`) otherwise.
int ParseSeason(const std::string& word, const std::string& usage);

/// Throws UsageError unless `args` has between `min` and `max` words.
void ExpectArgs(const std::vector<std::string>& args, std::size_t min, std::size_t max,
                const std::string& usage);

}  // namespace kex::cli
