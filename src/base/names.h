#pragma once
// Name handling shared by every area: upper-case comparison in the single-byte code page,
// plain path components, and pattern lists such as "*.msn;mypic".
#include <string>
#include <string_view>
#include <vector>

namespace kex {

/// Upper case of a cp1252 byte string (ASCII and the accented Latin letters).
std::string Upper(std::string_view text);
/// Case-insensitive equality in the sense of Upper.
bool EqualsCi(std::string_view a, std::string_view b);
/// The order of names compared in upper case, then as spelt (so the order is total).
bool LessCi(std::string_view a, std::string_view b);
/// True when `text` ends with `suffix`, compared in upper case.
bool EndsWithCi(std::string_view text, std::string_view suffix);
/// True when `text` begins with `prefix`, compared in upper case.
bool StartsWithCi(std::string_view text, std::string_view prefix);

/// True when `name` can be used as one path component and one record line: not empty, not "."
/// or "..", and free of '/', '\\' and control characters (bytes below 0x20, among them NUL and
/// the line breaks, and 0x7F); on Windows also free of ':' (a drive).
bool IsPlainComponent(std::string_view name);
/// `name` as a message shows it: on one line, each control character spelt as an escape
/// ("\\n", "\\t", "\\x01").
std::string ShownName(std::string_view name);
/// `name` itself when it IsPlainComponent. Throws Refused naming `what` and the name (as
/// ShownName) and saying why otherwise. For names taken whole, such as those a folder listing
/// gives.
std::string CheckPlainComponent(std::string_view name, std::string_view what);
/// CheckPlainComponent, and Refused too, naming `what` and the name and saying why, unless
/// Windows keeps `name` as spelt: at most 255 characters, none of < > : " | ? *, no blank or dot
/// at its end and no device name (CON, PRN, AUX, NUL, COM1 to COM9, LPT1 to LPT9, also with an
/// extension: "aux.txt"). For a name the selector gives a new file or folder, which it must find
/// again under that name on every system (on Windows "CON" opens a device, "name." makes "name").
std::string CheckNewName(std::string_view name, std::string_view what);
/// `text` without the blanks (spaces, tabs) at its ends.
std::string_view Trim(std::string_view text);
/// The part of `name` after its last '\\' or '/'.
std::string LastPart(std::string_view name);
/// LastPart of `name`, checked with CheckPlainComponent (Refused names the whole `name`).
std::string PlainComponent(std::string_view name, std::string_view what);

/// True when `name` (in any case) is one of the folders of the game and the selector that hold
/// their own files: Savedata, Music, Skinfolder, Autoscripts, GUPS. Never renamed as a set.
bool IsOwnFolderName(std::string_view name);

/// A ';'-separated list of wildcard patterns ('*' and '?'), matched case-insensitively
/// against whole names. "*.*" matches every name, as on Windows.
class PatternList {
 public:
  explicit PatternList(std::string_view patterns);
  bool Matches(std::string_view name) const;

 private:
  std::vector<std::string> patterns_;  // upper case
};

/// Names for a message: "a, b, c", the first 20 and how many more.
std::string ListForUser(const std::vector<std::string>& names);

}  // namespace kex
