// kexctl's reading of a line: words split as a shell does, then checked against each command's
// usage; whatever the line, a word list comes out or the line is refused as unreadable.
#include "base/errors.h"
#include "cli/commands.h"
#include "fuzz_input.h"

using namespace kex;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string line(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> words;
  try {
    words = cli::SplitWords(line);
  } catch (const cli::UsageError&) {
    return 0;
  }
  if (words.empty()) return 0;
  const auto& commands = cli::Commands();
  const auto& command =
      commands[static_cast<unsigned char>(words[0].empty() ? 0 : words[0][0]) % commands.size()];
  try {
    cli::CheckUsage(command.name, command.usage, {words.begin() + 1, words.end()});
    cli::TypedName(words.back());
  } catch (const KexError&) {
  } catch (const cli::UsageError&) {
  }
  return 0;
}
