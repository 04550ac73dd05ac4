/*
 * Reads and writes the three country picture menus. DecodeMenu walks a byte image entry by entry
 * into a Menu, EncodeMenu rebuilds the image from it, and PictureMenus holds one decoded menu
 * together with the country it came from. pmenwrite compares the country it is given with
 * country_, so Pmensee must have read that country first. Every name passes CheckMenuName both
 * when it is decoded and when it is set, so any name held fits the one-byte stored length.
 */
#include "gamedata/picture_menu.h"

#include <cstdint>

#include "base/errors.h"

namespace kex {

// Indexed by CountryBut option. The third field is how many entries DecodeMenu reads from each
// file; EncodeMenu writes nothing after the last entry.
const std::array<MenuFile, kMenuCountries> kMenuFiles = {{
    {"B", "picplnb.mnu", 9},
    {"A", "picplna.mnu", 9},
    {"G", "picplng.mnu", 11},
}};

namespace {

constexpr std::size_t kEntryFixedSize = 4;  // L and the three bytes after it

[[noreturn]] void Truncated(const std::string& detail) {
  throw Refused("The picture menu is damaged: " + detail + ".");
}

const MenuFile& CountryFile(int country) {
  if (country < 0 || country >= kMenuCountries)
    throw Refused("There is no picture menu " + std::to_string(country) +
                  " (0 British, 1 American, 2 German).");
  return kMenuFiles[country];
}

// The name in an entry's field of L bytes: up to its first zero byte, at most L - 1 characters.
std::string FieldName(std::string_view field) {
  // Dropping the field's last byte caps the name at L - 1 characters even when the field holds no
  // zero. DecodeMenu refuses L = 0, so size() - 1 never wraps.
  std::string_view name = field.substr(0, field.size() - 1);
  return std::string(name.substr(0, name.find('\0')));
}

}  // namespace

void CheckMenuName(std::string_view name) {
  if (name.size() > static_cast<std::size_t>(kMaxMenuNameLength))
    throw Refused("The name \"" + std::string(name.substr(0, 40)) + "...\" is " +
                  std::to_string(name.size()) + " characters long; a picture menu holds at most " +
                  std::to_string(kMaxMenuNameLength) + ".");
}

void MenuEntry::SetName(std::string name) {
  CheckMenuName(name);
  name_ = std::move(name);
}

Menu DecodeMenu(std::string_view bytes, int entry_count) {
  if (bytes.size() < static_cast<std::size_t>(kMenuHeaderSize))
    Truncated("it ends inside its " + std::to_string(kMenuHeaderSize) + "-byte header");
  Menu menu;
  menu.header = std::string(bytes.substr(0, kMenuHeaderSize));
  std::size_t p = kMenuHeaderSize;
  for (int i = 0; i < entry_count; ++i) {
    std::string entry = "entry " + std::to_string(i + 1);
    if (p >= bytes.size()) Truncated("it ends before " + entry);
    // Example: an eight-character name has L = 9, so the entry is 4 + 9 + 15 = 28 bytes, and the
    // check below needs that many bytes left from p.
    std::size_t stored = static_cast<std::uint8_t>(bytes[p]);
    if (stored == 0) Truncated(entry + " has a stored name length of 0");
    // The check subtracts p rather than adding to it. The check above keeps p below size(), so the
    // subtraction cannot wrap and no read goes past the buffer.
    if (bytes.size() - p < kEntryFixedSize + stored + kMenuTrailerSize)
      Truncated("it ends inside " + entry);
    MenuEntry& out = menu.entries.emplace_back();
    out.SetName(FieldName(bytes.substr(p + kEntryFixedSize, stored)));
    out.trailer = std::string(bytes.substr(p + kEntryFixedSize + stored, kMenuTrailerSize));
    p += kEntryFixedSize + stored + kMenuTrailerSize;
  }
  return menu;
}

std::string EncodeMenu(const Menu& menu) {
  if (menu.header.size() != static_cast<std::size_t>(kMenuHeaderSize))
    throw Refused("A picture menu header must be " + std::to_string(kMenuHeaderSize) + " bytes.");
  std::string image = menu.header;
  for (const auto& entry : menu.entries) {
    if (entry.trailer.size() != static_cast<std::size_t>(kMenuTrailerSize))
      throw Refused("The trailing bytes of a picture menu entry must be " +
                    std::to_string(kMenuTrailerSize) + " bytes.");
    // mlen is at most 255 because SetName keeps names to 254 characters, so it fits the length
    // byte.
    image += static_cast<char>(entry.mlen());
    image.append(3, '\0');
    image += entry.name();
    image += '\0';
    image += entry.trailer;
  }
  return image;
}

std::string ByteNumbers(std::string_view bytes) {
  std::string text;
  for (char c : bytes) text += " " + std::to_string(static_cast<std::uint8_t>(c));
  return text;
}

void PictureMenus::Pmensee(const fs::path& eaw_dir, int country) {
  const MenuFile& file = CountryFile(country);
  fs::path path = ResolveCi(eaw_dir, file.name);
  std::string bytes = ReadFile(path);
  // menu_ and country_ change only after decoding returns, so a damaged file leaves the held menu
  // as it was. The rethrow adds the file's path to the message.
  try {
    menu_ = DecodeMenu(bytes, file.entries);
  } catch (const Refused& e) {
    throw Refused(std::string(e.what()) + " (" + path.string() + ")");
  }
  country_ = country;
}

void PictureMenus::pmenwrite(const fs::path& eaw_dir, int country) const {
  const MenuFile& file = CountryFile(country);
  // country_ records the last successful read, so a write for any other country is refused before
  // anything is encoded.
  if (country != country_)
    throw Refused(std::string("The picture menu ") + file.name +
                  " has not been read, so it cannot be written.");
  std::string image = EncodeMenu(menu_);
  WriteFileAtomic(ResolveCi(eaw_dir, file.name), image);
}

void PictureMenus::SetName(int index, std::string name) {
  if (index < 0 || index >= static_cast<int>(menu_.entries.size()))
    throw Refused("The picture menu has no entry " + std::to_string(index) + ".");
  menu_.entries[index].SetName(std::move(name));
}

}  // namespace kex
