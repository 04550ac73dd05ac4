#pragma once
// The link table of the help browser: the help file, then the pairs of links.txt.
#include <string>
#include <vector>

#include "base/fsio.h"

namespace kex {

inline constexpr const char* kLinksFile = "links.txt";
inline constexpr const char* kHelpFile = "helpfile.txt";
inline constexpr const char* kHelpTitle = "Help file for this program!";
inline constexpr const char* kLinksHint = "Click on the down arrow to display the links";

struct Link {
  std::string title;
  std::string target;  // an address, or a file path the browser opens
};

/// Entry 0 is the KEX directory's help file; then one entry per pair of links.txt lines (title,
/// target), every pair of the file; a last title without its target gets an empty one. A
/// missing or unreadable links.txt leaves the help entry alone.
std::vector<Link> ReadLinks(const fs::path& kex_dir);

}  // namespace kex
