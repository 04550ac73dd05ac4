// Commands of the extras: the help browser's links, the music sets and the interface choice.
#include <ostream>

#include "base/errors.h"
#include "cli/commands.h"
#include "extras/links.h"

namespace kex::cli {
namespace {

void Links(Session& s, const std::vector<std::string>& args) {
  ExpectArgs(args, 0, 0, "links");
  const auto links = ReadLinks(s.selector->globals().KEXDir);
  for (std::size_t i = 0; i < links.size(); ++i)
    *s.out << i << '\t' << links[i].title << '\t' << links[i].target << '\n';
}

void Music(Session& s, const std::vector<std::string>& args) {
  MusicSets& music = s.selector->music();
  if (args.empty()) {
    *s.out << "active\t" << music.Label11() << '\n';
    for (const auto& name : music.List4()) *s.out << "set\t" << name << '\n';
    return;
  }
  ExpectArgs(args, 2, 2, "music [switch NAME]");
  if (args[0] != "switch") throw UsageError("usage: kexctl music [switch NAME]");
  music.List4_Click(args[1]);
}

void Interface(Session& s, const std::vector<std::string>& args) {
  ExpectArgs(args, 1, 1, "interface basic|experts");
  if (args[0] != "basic" && args[0] != "experts")
    throw UsageError("usage: kexctl interface basic|experts");
  s.selector->SetOption10EI(args[0] == "experts");
}

}  // namespace

void AddExtrasCommands(std::vector<Command>& commands) {
  commands.push_back({"links", "",
                      "The links of the help browser, one per line: index, title and target,\n"
                      "separated by TABs. Link 0 is the KEX directory's helpfile.txt; the others\n"
                      "are the title and target line pairs of links.txt.",
                      Links});
  commands.push_back(
      {"music", "[switch NAME]",
       "The music sets of Music.ini: \"active<TAB>NAME\" for the set now in the Music folder,\n"
       "then \"set<TAB>NAME\" for each other set. switch NAME: NAME becomes the Music folder\n"
       "and the active set gets its own folder name back.",
       Music});
  commands.push_back({"interface", "basic|experts",
                      "Basic Interface or Experts' Interface (the \"EI\" line of the record).",
                      Interface});
}

}  // namespace kex::cli
