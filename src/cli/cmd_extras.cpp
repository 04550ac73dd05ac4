// Commands of the extras: the help browser's links, the music sets and the interface choice.
#include <ostream>

#include "base/errors.h"
#include "cli/commands.h"
#include "extras/links.h"

namespace kex::cli {
namespace {

void Links(Session& s, const std::vector<std::string>& args) {
  const auto links = ReadLinks(s.selector->globals().KEXDir);
  // Any argument at all selects the JSON form, not only "--json".
  if (!args.empty()) {
    *s.out << "{\"links\": [";
    // Two links give {"links": [{"index": 0, ...}, {"index": 1, ...}]}, with commas only between
    // entries.
    for (std::size_t i = 0; i < links.size(); ++i)
      *s.out << (i ? ", " : "") << "{\"index\": " << i << ", \"title\": " << Json(links[i].title)
             << ", \"target\": " << Json(links[i].target) << "}";
    *s.out << "]}\n";
    return;
  }
  // The plain form is one TAB-separated line per link, indexed from 0.
  for (std::size_t i = 0; i < links.size(); ++i)
    *s.out << i << '\t' << links[i].title << '\t' << links[i].target << '\n';
}

void Music(Session& s, const std::vector<std::string>& args) {
  MusicSets& music = s.selector->music();
  if (args.empty()) {
    *s.out << "active\t" << music.Label11() << '\n';
    for (const auto& name : music.List4()) *s.out << "set\t" << name << '\n';
  } else if (args[0] == "--json") {
    *s.out << "{\"active\": " << Json(music.Label11()) << ", \"sets\": " << Json(music.List4())
           << "}\n";
  } else {
    // Candidates for switch are the other sets plus the active set's name when it is not empty;
    // the name to match is the second argument.
    std::vector<std::string> names = music.List4();
    if (!music.Label11().empty()) names.push_back(music.Label11());
    music.List4_Click(MatchName(names, args[1], "music set", "in Music.ini"));
  }
}

void Interface(Session& s, const std::vector<std::string>& args) {
  // Any word other than "experts" turns the EI interface off.
  s.selector->SetOption10EI(args[0] == "experts");
}

}  // namespace

// Appends links, music and interface in that order; each entry holds the command name, its
// argument form, the help text and the handler.
void AddExtrasCommands(std::vector<Command>& commands) {
  commands.push_back({"links", "[--json]",
                      "The links of the help window, one per line: index, title and target,\n"
                      "separated by TAB. Link 0 is the KEX directory's helpfile.txt; the others\n"
                      "are the title and target line pairs of links.txt. --json: {\"links\":\n"
                      "[{\"index\", \"title\", \"target\"}...]}. Changes nothing.",
                      Links});
  commands.push_back(
      {"music", "[--json] | switch NAME",
       "The music sets of Music.ini: \"active<TAB>NAME\" for the set now in the Music folder,\n"
       "then \"set<TAB>NAME\" for each other set (--json: {\"active\", \"sets\"}); changes\n"
       "nothing. switch NAME: renames folders of the game directory: the active set's Music\n"
       "folder gets its own name back and NAME's folder becomes the Music folder.",
       Music});
  commands.push_back({"interface", "basic|experts",
                      "Which tabs the window shows: the basic set or all of them (the \"EI\" line\n"
                      "of FoldersLoaded.txt).",
                      Interface});
}

}  // namespace kex::cli
