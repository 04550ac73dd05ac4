#pragma once
// The aircraft picture menus picplnb.mnu (British), picplna.mnu (American) and picplng.mnu
// (German), and the selector's in-memory copy of one of them (Pmnuform).
//
// Layout: a 35-byte header, then the entries one after the other. An entry is L (the stored
// name length, name length + 1), three bytes written as zeros, the name and its zero byte, and
// 15 trailing bytes: 19 + L bytes in all. The header and trailing bytes are carried unchanged.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "base/fsio.h"

namespace kex {

constexpr int kMenuHeaderSize = 35;
constexpr int kMenuTrailerSize = 15;
/// A stored length must fit one byte and counts the zero byte.
constexpr int kMaxMenuNameLength = 254;
constexpr int kMenuCountries = 3;

/// The menu of one CountryBut option.
struct MenuFile {
  const char* caption;  // CountryBut caption
  const char* name;     // file in the EAW directory
  int entries;
};
/// CountryBut 0 "B", 1 "A", 2 "G".
extern const std::array<MenuFile, kMenuCountries> kMenuFiles;

/// Throws Refused when `name` cannot be stored in a menu entry (longer than 254 characters).
void CheckMenuName(std::string_view name);

/// One entry: its name (bmnutb), stored length (mlen) and trailing bytes.
class MenuEntry {
 public:
  const std::string& name() const { return name_; }
  /// The stored length: always the name's length + 1.
  int mlen() const { return static_cast<int>(name_.size()) + 1; }
  /// Changes the name (and so mlen). Throws Refused for a name CheckMenuName refuses; the
  /// entry is unchanged then.
  void SetName(std::string name);

  std::string trailer;  // the 15 trailing bytes (shown by `position`)

 private:
  std::string name_;
};

/// One menu file's content.
struct Menu {
  std::string header;              // the 35 header bytes (shown by hedlab)
  std::vector<MenuEntry> entries;  // in file order
};

/// The menu held in `bytes`, reading `entry_count` entries and nothing after them. A name ends
/// at the first zero byte of its field, or after L - 1 characters.
/// Throws Refused, reading nothing outside `bytes`, when the data ends before the header or an
/// entry is complete, or an entry's stored length is 0.
Menu DecodeMenu(std::string_view bytes, int entry_count);

/// The file image of `menu`: the header and every entry, nothing after the last entry. Bytes
/// 1..3 of each entry are written as zeros. Throws Refused for a header that is not 35 bytes
/// or a trailer that is not 15 bytes.
std::string EncodeMenu(const Menu& menu);

/// Bytes as the hidden labels show them: each byte's decimal value after one space.
std::string ByteNumbers(std::string_view bytes);

/// The menu currently held (Pmnuform): the chosen country and its content.
class PictureMenus {
 public:
  /// Reads the menu of `country` (0 B, 1 A, 2 G) from `eaw_dir`, found whatever its case,
  /// replacing the state. Throws Refused for a country outside 0..2 or a truncated or
  /// damaged file, FileError when it is missing or unreadable; the state is unchanged then.
  void Pmensee(const fs::path& eaw_dir, int country);
  /// Writes the state to the menu of `country` in `eaw_dir` (the existing entry whatever its
  /// case), replacing it atomically. Throws Refused, before writing, when no menu of that
  /// country has been read, FileError when the write fails; the file is unchanged then.
  void pmenwrite(const fs::path& eaw_dir, int country) const;

  /// The country last read, -1 before the first Pmensee.
  int country() const { return country_; }
  const Menu& menu() const { return menu_; }
  /// Renames entry `index` (bmnutb element). Throws Refused for an entry the menu does not
  /// have or a name CheckMenuName refuses.
  void SetName(int index, std::string name);

 private:
  int country_ = -1;
  Menu menu_;
};

}  // namespace kex
