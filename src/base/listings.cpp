#include "base/listings.h"

#include <mutex>
#include <string>
#include <unordered_map>

#include "base/names.h"

namespace kex {
namespace {

// A folder listed this long after its last change is surely listed whole: a change within the
// same tick of a coarse clock (two seconds on FAT) would leave its time as it was.
std::int64_t settled_after = 2'000'000'000;

struct Listing {
  std::vector<platform::FolderEntry> entries;  // in the system's order; gone ones marked
  std::vector<bool> gone;
  // Made at the first look-up: most folders are only listed (a loaded folder's files).
  std::unordered_multimap<std::string, std::size_t> by_upper;
  bool indexed = false;
  std::int64_t stamp = 0;   // the folder's change time, read before it was listed
  bool settled = false;     // listed well after that change: a later one moves the time
  bool changed = false;     // the seam changed it since: the time no longer tells
  bool followed = false;    // an entry's type came through a link, which may change alone
  unsigned kept_in = 0;     // the round of ListingsKept it was last taken as known in
  std::error_code missing;  // the folder is not there (kept only within a round)
};

struct Cache {
  std::mutex mutex;
  std::unordered_map<std::string, Listing> folders;
  int depth = 0;
  unsigned round = 0;
};

Cache& TheCache() {
  static Cache cache;
  return cache;
}

std::error_code Fill(const fs::path& dir, Listing& listing) {
  listing = Listing();
  // The time first: a change during the listing then shows at the next check.
  bool stamped = platform::FolderChangeTime(dir, listing.stamp);
  std::error_code ec = platform::ListFolder(dir, true, listing.entries);
  listing.gone.assign(listing.entries.size(), false);
  for (const auto& entry : listing.entries) listing.followed = listing.followed || entry.followed;
  listing.settled = stamped && platform::ClockNow() - listing.stamp >= settled_after;
  return ec;
}

// The listing of `dir` as it is now: the one known when it can be trusted, else a new one
// (kept unless it failed: then `scratch` holds it and `ec` why).
Listing* Current(Cache& cache, const fs::path& dir, Listing& scratch, std::error_code& ec) {
  std::string key = platform::FolderKey(dir);
  auto it = cache.folders.find(key);
  if (it != cache.folders.end()) {
    Listing& known = it->second;
    if (cache.depth > 0 && known.kept_in == cache.round) {
      ec = known.missing;
      return &known;
    }
    std::int64_t stamp = 0;
    if (known.settled && !known.changed && !known.followed &&
        platform::FolderChangeTime(dir, stamp) && stamp == known.stamp) {
      known.kept_in = cache.round;
      return &known;
    }
  }
  ec = Fill(dir, scratch);
  // A folder that is not there, asked about again and again within a start or a change (the
  // originals' store before anything was kept in it), is not looked for again until the round
  // ends or the seam makes it; any other failure is not kept.
  if (ec && cache.depth > 0 && ec == std::errc::no_such_file_or_directory) {
    Listing& kept = cache.folders[key];
    kept = Listing();
    kept.missing = ec;
    kept.changed = true;
    kept.kept_in = cache.round;
    return &kept;
  }
  if (ec) {
    if (it != cache.folders.end()) cache.folders.erase(it);
    return &scratch;
  }
  Listing& kept = cache.folders[key];
  kept = std::move(scratch);
  kept.kept_in = cache.depth > 0 ? cache.round : 0;
  return &kept;
}

// The names of `listing` by upper case, made when first needed.
void Index(Listing& listing) {
  if (listing.indexed) return;
  listing.by_upper.reserve(listing.entries.size());
  for (std::size_t i = 0; i < listing.entries.size(); ++i)
    listing.by_upper.emplace(Upper(listing.entries[i].name), i);
  listing.indexed = true;
}

// The live entry of `listing` that `name` finds (see listings::Find), or none.
const std::size_t kNone = static_cast<std::size_t>(-1);
std::size_t FindIn(Listing& listing, std::string_view name, bool files_only) {
  Index(listing);
  std::size_t first = kNone;
  auto range = listing.by_upper.equal_range(Upper(name));
  for (auto it = range.first; it != range.second; ++it) {
    std::size_t i = it->second;
    const platform::FolderEntry& e = listing.entries[i];
    if (listing.gone[i] || (files_only && e.type != fs::file_type::regular)) continue;
    if (e.name == name && e.type != fs::file_type::not_found) return i;
    if (i < first) first = i;
  }
  return first;
}

// The known listing of the folder that holds `path`, or nullptr; the name in `name`.
Listing* Holder(Cache& cache, const fs::path& path, std::string& name) {
  auto it = cache.folders.find(platform::FolderKey(path.parent_path()));
  if (it == cache.folders.end()) return nullptr;
  name = platform::PathText(path.filename());
  it->second.changed = true;
  return &it->second;
}

// The entry that stands for `name` in the folder: the same name, or where names ignore case
// the same in upper case.
std::size_t SameEntry(Listing& listing, const std::string& name) {
  Index(listing);
  auto range = listing.by_upper.equal_range(Upper(name));
  for (auto it = range.first; it != range.second; ++it)
    if (!listing.gone[it->second] &&
        (platform::kNamesIgnoreCase || listing.entries[it->second].name == name))
      return it->second;
  return kNone;
}

// Runs `note` on the known listing of the folder that holds `path`, with the entry that stands
// for its name (kNone for none), under the cache's lock; nothing when the folder is not known.
template <typename Note>
void NoteIn(const fs::path& path, Note note) {
  Cache& cache = TheCache();
  std::lock_guard<std::mutex> lock(cache.mutex);
  std::string name;
  if (Listing* listing = Holder(cache, path, name)) note(*listing, name, SameEntry(*listing, name));
}

}  // namespace

ListingsKept::ListingsKept() {
  Cache& cache = TheCache();
  std::lock_guard<std::mutex> lock(cache.mutex);
  if (cache.depth++ == 0) ++cache.round;
}

ListingsKept::~ListingsKept() {
  Cache& cache = TheCache();
  std::lock_guard<std::mutex> lock(cache.mutex);
  if (--cache.depth == 0) ++cache.round;  // nothing is taken as known from the round that ended
}

namespace listings {

std::error_code Entries(const fs::path& dir, std::vector<platform::FolderEntry>& entries) {
  Cache& cache = TheCache();
  std::lock_guard<std::mutex> lock(cache.mutex);
  Listing scratch;
  std::error_code ec;
  Listing* listing = Current(cache, dir, scratch, ec);
  entries.reserve(entries.size() + listing->entries.size());
  for (std::size_t i = 0; i < listing->entries.size(); ++i)
    if (!listing->gone[i]) entries.push_back(listing->entries[i]);
  return ec;
}

std::optional<platform::FolderEntry> Find(const fs::path& dir, std::string_view name,
                                          bool files_only) {
  Cache& cache = TheCache();
  std::lock_guard<std::mutex> lock(cache.mutex);
  Listing scratch;
  std::error_code ec;
  Listing* listing = Current(cache, dir, scratch, ec);
  std::size_t i = FindIn(*listing, name, files_only);
  if (i == kNone) return std::nullopt;
  return listing->entries[i];
}

void Added(const fs::path& path, fs::file_type type) {
  NoteIn(path, [&](Listing& listing, const std::string& name, std::size_t i) {
    if (i != kNone) {
      listing.entries[i].type = type;
      listing.entries[i].followed = false;
      return;
    }
    listing.by_upper.emplace(Upper(name), listing.entries.size());
    listing.entries.push_back({name, type, false});
    listing.gone.push_back(false);
  });
}

void Removed(const fs::path& path) {
  NoteIn(path, [](Listing& listing, const std::string&, std::size_t i) {
    if (i != kNone) listing.gone[i] = true;
  });
}

void Forget(const fs::path& dir) {
  Cache& cache = TheCache();
  std::lock_guard<std::mutex> lock(cache.mutex);
  std::string key = platform::FolderKey(dir);
  for (auto it = cache.folders.begin(); it != cache.folders.end();) {
    const std::string& k = it->first;
    bool under = k.size() > key.size() && k.compare(0, key.size(), key) == 0 &&
                 (k[key.size()] == '/' || k[key.size()] == '\\');
    it = k == key || under ? cache.folders.erase(it) : std::next(it);
  }
}

void SetSettledAfter(std::int64_t nanoseconds) {
  std::lock_guard<std::mutex> lock(TheCache().mutex);
  settled_after = nanoseconds;
}

void ForgetAll() {
  Cache& cache = TheCache();
  std::lock_guard<std::mutex> lock(cache.mutex);
  cache.folders.clear();
}

}  // namespace listings
}  // namespace kex
