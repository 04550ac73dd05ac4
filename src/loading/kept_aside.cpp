#include "loading/kept_aside.h"

#include <cstdio>
#include <ctime>

#include "base/errors.h"
#include "base/listings.h"
#include "base/names.h"
#include "base/text_lines.h"

namespace kex {
namespace {

const char* const kPlaceFolders[] = {"Top", "Savedata", "Music"};
constexpr const char* kCheatByteNote = "flt.cdf byte";

std::string Stamp() {
  std::time_t now = std::time(nullptr);
  char text[32] = "";
  if (const std::tm* local = std::localtime(&now))
    std::strftime(text, sizeof text, "%Y-%m-%d %H-%M-%S", local);
  return text;
}

// A new folder of that name, or of that name with " (2)", " (3)" ... when it exists.
fs::path NewFolder(const fs::path& parent, const std::string& name) {
  fs::path folder = parent / name;
  for (int n = 2; FindCi(parent, NameOf(folder)); ++n)
    folder = parent / (name + " (" + std::to_string(n) + ")");
  MakeFolder(folder);
  return folder;
}

// Refused when a folder from the library down to `folder` (a folder of it) is a link.
void RefuseLinkOnTheWay(const fs::path& kex_dir, const fs::path& folder) {
  auto link = FirstLink(kex_dir, folder.lexically_relative(kex_dir));
  if (!link) return;
  std::error_code ec;
  fs::path target = fs::read_symlink(*link, ec);
  fs::path library = fs::weakly_canonical(kex_dir, ec);
  fs::path reached = ec ? fs::path() : fs::weakly_canonical(*link, ec);
  fs::path inside = reached.lexically_relative(library);
  bool outside = ec || inside.empty() || *inside.begin() == "..";
  throw Refused("The folder \"" + platform::PathText(*link) + "\" of the library is a link" +
                (target.empty() ? "" : " to \"" + platform::PathText(target) + "\"") +
                (outside ? ", outside the library" : "") +
                ": what the selector keeps aside belongs in a folder of the library itself, and "
                "nothing is written through a link. Put a plain folder in its place. Nothing "
                "was changed.");
}

}  // namespace

fs::path NewKeptAsideFolder(const fs::path& kex_dir, const std::string& what) {
  fs::path kept = ResolveCi(kex_dir, kKeptAsideFolder);
  RefuseLinkOnTheWay(kex_dir, kept);
  return NewFolder(kept, what + " " + Stamp());
}

void RefuseLinkedKeptAside(const fs::path& kex_dir) {
  // Each folder looked up once: every start passes here.
  fs::path kept = ResolveCi(kex_dir, kKeptAsideFolder);
  RefuseLinkOnTheWay(kex_dir, kept);
  if (!IsFolder(kept)) return;
  fs::path originals = ResolveCi(kept, kOriginalsFolder);
  RefuseLinkOnTheWay(kex_dir, originals);
  if (!IsFolder(originals)) return;
  for (const char* place : kPlaceFolders) RefuseLinkOnTheWay(kex_dir, ResolveCi(originals, place));
}

fs::path PlaceDir(const fs::path& eaw_dir, Place place) {
  if (place == Place::kTop) return eaw_dir;
  return ResolveCi(eaw_dir, place == Place::kSavedata ? "Savedata" : "Music");
}

fs::path OriginalsDir(const fs::path& kex_dir, Place place) {
  return ResolveCi(ResolveCi(ResolveCi(kex_dir, kKeptAsideFolder), kOriginalsFolder),
                   kPlaceFolders[static_cast<int>(place)]);
}

Originals::Originals(const fs::path& eaw_dir, const fs::path& kex_dir)
    : eaw_dir_(eaw_dir), kex_dir_(kex_dir) {}

fs::path Originals::StoreDir(Place place) const { return OriginalsDir(kex_dir_, place); }

DirIndex& Originals::Index(Place place) {
  auto& index = index_[static_cast<int>(place)];
  if (!index) index.emplace(StoreDir(place), true);
  return *index;
}

bool Originals::Has(Place place, const std::string& name) {
  return Index(place).Find(name).has_value();
}

void Originals::Keep(Place place, const fs::path& target) {
  DirIndex& index = Index(place);
  RefuseLinkOnTheWay(kex_dir_, index.dir());
  if (!IsFolder(index.dir())) MakeFolder(index.dir());
  std::string name = NameOf(target);
  MoveFileTo(target, index.dir() / name);
}

bool Originals::KeepBeforeCopy(Place place, const fs::path& target, const fs::path& source,
                               const BroughtTest& brought) {
  std::string name = NameOf(target);
  if (Has(place, name) || (brought && brought(place, name))) return false;
  // A file an unload left behind (a skin's flight file) is met again when its owner comes back.
  if (SameBytes(target, source)) return false;
  Keep(place, target);
  return true;
}

bool Originals::Restore(Place place, const std::string& name) {
  DirIndex& index = Index(place);
  auto kept = index.Find(name);
  if (!kept) return false;
  RefuseLinkOnTheWay(kex_dir_, index.dir());
  fs::path game_dir = PlaceDir(eaw_dir_, place);
  if (FindCi(game_dir, *kept)) return false;  // the game's name is taken: the original waits
  if (!IsFolder(game_dir)) MakeFolder(game_dir);
  MoveFileTo(index.dir() / *kept, game_dir / *kept);
  return true;
}

std::vector<std::string> Originals::RestoreAll() {
  std::vector<std::string> failures;
  for (Place place : {Place::kTop, Place::kSavedata, Place::kMusic}) {
    fs::path dir = StoreDir(place);
    if (!IsFolder(dir)) continue;
    for (const auto& name : ListFiles(dir)) {
      try {
        if (!Restore(place, name))
          failures.push_back("\"" + name +
                             "\" stays kept aside: the game holds a file of that name (" +
                             (dir / name).string() + ")");
      } catch (const FileError& e) {
        failures.push_back(e.what());
      }
    }
  }
  return failures;
}

std::size_t Originals::Count() {
  std::size_t count = 0;
  for (Place place : {Place::kTop, Place::kSavedata, Place::kMusic})
    if (IsFolder(StoreDir(place))) count += ListFiles(StoreDir(place)).size();
  return count;
}

MovedAside MoveAside(const fs::path& kex_dir, const fs::path& dir,
                     const std::vector<std::string>& names) {
  MovedAside result;
  if (names.empty()) return result;
  result.folder = NewKeptAsideFolder(kex_dir, "Moved");
  for (const auto& name : names) {
    try {
      MoveFileTo(dir / name, result.folder / name);
      ++result.moved;
    } catch (const FileError& e) {
      // One locked file must not keep the others in the game: go on, and tell which stayed.
      result.stayed.push_back(name);
      result.failures.push_back(e.what());
    }
  }
  if (result.moved == 0) {
    // Nothing could be moved: no empty dated folder stays behind.
    std::error_code ec;
    if (fs::remove(result.folder, ec)) listings::Removed(result.folder);
    result.folder.clear();
  }
  return result;
}

std::string MovedAsideText(const MovedAside& moved) {
  if (moved.moved == 0) return "";
  return std::to_string(moved.moved) + (moved.moved == 1 ? " loose file" : " loose files") +
         " of the game directory moved to \"" + moved.folder.string() + "\"";
}

void NoteCheatByte(const fs::path& eaw_dir, const fs::path& kex_dir, std::uintmax_t offset) {
  fs::path kept = ResolveCi(kex_dir, kKeptAsideFolder);
  RefuseLinkOnTheWay(kex_dir, kept);
  if (FindFileCi(kept, kCheatByteNote)) return;
  auto flt = FindFileCi(eaw_dir, "flt.cdf");
  if (!flt || FileSize(*flt) <= offset) return;
  InPlaceFile file(*flt, /*writable=*/false);
  unsigned byte = static_cast<unsigned char>(file.Read(offset, 1)[0]);
  if (!IsFolder(kept)) MakeFolder(kept);
  WriteLines(kept / kCheatByteNote, {std::to_string(byte)});
}

std::optional<std::uint8_t> NotedCheatByte(const fs::path& kex_dir) {
  auto note = FindFileCi(ResolveCi(kex_dir, kKeptAsideFolder), kCheatByteNote);
  if (!note) return std::nullopt;
  std::string line(Trim(ReadFirstLine(*note)));
  if (line.empty() || line.size() > 3 || line.find_first_not_of("0123456789") != std::string::npos)
    return std::nullopt;
  int value = std::stoi(line);
  if (value > 255) return std::nullopt;
  return static_cast<std::uint8_t>(value);
}

}  // namespace kex
