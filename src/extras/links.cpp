/*
 * Builds the help browser's link list: the help file first, then title/target pairs from
 * links.txt.
 */
#include "extras/links.h"

#include "base/errors.h"
#include "base/text_lines.h"

namespace kex {

std::vector<Link> ReadLinks(const fs::path& kex_dir) {
  std::vector<Link> links = {{kHelpTitle, (ResolveCi(kex_dir, kHelpFile)).string()}};
  auto path = FindCi(kex_dir, kLinksFile);
  if (!path || !IsFile(*path)) return links;
  std::vector<std::string> lines;
  try {
    lines = ReadLines(*path);
  } catch (const FileError&) {
    return links;  // the browser opens all the same, with the help file
  }
  // Lines pair from index 0: with five lines, i is 0, 2 and 4, and the fifth title gets an empty
  // target.
  for (std::size_t i = 0; i < lines.size(); i += 2)
    links.push_back({lines[i], i + 1 < lines.size() ? lines[i + 1] : std::string()});
  return links;
}

}  // namespace kex
