/*
 * Keeps the AI aircraft choices of four roles in a 3 x 20 byte grid, turns them into and out of an
 * eight-digit code with two digits per role, and writes the grid into the head of each MISN file.
 * The role tables below tie each Option3 role to its grid cell and its place in the code. List6
 * clicks and the Text4 or Text7 codes change the grid, and every write of the MISN files goes
 * through Command17_Click.
 */
#include "online/misn_maker.h"

#include "base/change.h"
#include "base/errors.h"
#include "base/names.h"
#include "base/text_lines.h"
#include "gamedata/pnames.h"
#include "online/magic_number.h"

namespace kex {
namespace {

// Option3's roles, in its order: the cell each choice lives in.
constexpr MisnCell kRoleCells[4] = {{0, 4}, {2, 4}, {0, 5}, {2, 5}};
// Where each role's two digits start in the code (Axis Bomber first).
constexpr std::size_t kRoleDigits[4] = {6, 2, 4, 0};

std::string TwoDigits(int value) {
  // Only the last two decimal digits are kept: 7 gives "07" and 123 gives "23".
  return {static_cast<char>('0' + value / 10 % 10), static_cast<char>('0' + value % 10)};
}

}  // namespace

MisnGrid MisnTemplate() {
  MisnGrid grid{};
  grid[0][0] = grid[2][0] = 2;
  grid[0][12] = grid[0][13] = grid[2][12] = grid[2][13] = 255;
  return grid;
}

// The mask brings any int into 0..3, so 5 gives role 1's cell.
MisnCell CellOfRole(int role) { return kRoleCells[role & 3]; }

std::string MisnCodeOf(const MisnGrid& grid) {
  std::string code(8, '0');
  for (int role = 0; role < 4; ++role) {
    MisnCell cell = kRoleCells[role];
    // Example: Allied Fighter 3, Allied Bomber 10, Axis Fighter 25 and Axis Bomber 41 give
    // "41102503".
    code.replace(kRoleDigits[role], 2, TwoDigits(grid[cell.row][cell.column]));
  }
  return code;
}

int RoleChoiceOfCode(const std::string& code, int role) {
  std::size_t at = kRoleDigits[role & 3];
  // A code too short to reach the role's pair reads 0, and a pair such as "4x" reads 4.
  if (at >= code.size()) return 0;
  // A pair is read as a whole number from its leading digits; none counts 0.
  int value = 0;
  for (std::size_t i = at; i < at + 2 && i < code.size(); ++i) {
    char c = code[i];
    if (c < '0' || c > '9') break;
    value = value * 10 + (c - '0');
  }
  return value;
}

void CheckAircraft(int index, const std::vector<std::string>& list6) {
  if (index < 0 || index >= static_cast<int>(list6.size()))
    throw Refused("The aircraft name list has no entry " + std::to_string(index) + " (it has " +
                  std::to_string(list6.size()) + ")");
  // The code gives each role two digits: a larger index would spill into the next role.
  if (index > 99)
    throw Refused("Only the first 100 aircraft of the name list can be chosen for the AI roles");
}

void CheckMisnCodeDigits(const std::string& code) {
  if (code.size() != 8 || code.find_first_not_of("0123456789") != std::string::npos)
    throw Refused("\"" + code + "\" is no MISN code: it must be eight digits");
}

// Every role is checked before the throw, so one message lists all the bad choices and not only
// the first.
void CheckMisnCode(const std::string& code, const std::vector<std::string>& list6) {
  std::vector<std::string> faults;
  for (int role = 0; role < 4; ++role) {
    const int index = RoleChoiceOfCode(code, role);
    try {
      CheckAircraft(index, list6);
    } catch (const Refused&) {
      faults.push_back(std::string(kMisnRoles[static_cast<std::size_t>(role)]) + ": " +
                       TwoDigits(index));
    }
  }
  if (!faults.empty())
    throw Refused("The MISN code " + code +
                  " asks for aircraft that the game's name list does not have (it has " +
                  std::to_string(list6.size()) + "); nothing was changed:\n- " +
                  Join(faults, "\n- "));
}

void MisnMaker::Fill() {
  grid_ = MisnTemplate();
  text4_ = kNoMisnCode;
  label28_.fill(kPlaneNameCaption);
}

void MisnMaker::Clear() {
  text4_ = kNoMisnCode;
  label28_.fill(kPlaneNameCaption);
}

void MisnMaker::Option3_Click(int role) {
  if (role < 0 || role > 3)
    throw Refused("There is no AI role " + std::to_string(role) + " (0 to 3)");
  option3_ = role;
}

void MisnMaker::List6_Click(int index, const std::vector<std::string>& list6) {
  // The check comes before anything is set, so a refused click leaves the cell, the label and the
  // code as they were; Option3_Click holds option3_ to 0..3.
  CheckAircraft(index, list6);
  MisnCell cell = kRoleCells[option3_];
  grid_[cell.row][cell.column] = static_cast<std::uint8_t>(index);
  label28_[option3_] = list6[index];
  text4_ = MisnCodeOf(grid_);
}

void MisnMaker::Command17_Click() {
  // The bytes run row by row: row 0 fills bytes 0..19, row 1 bytes 20..39 and row 2 bytes 40..59.
  std::string bytes;
  for (const auto& row : grid_)
    for (std::uint8_t b : row) bytes += static_cast<char>(b);
  // Each file whole, and all of them or none: the game reads them at every mission.
  AsOneChange(state_.EAWDir(), state_.KEXDir(), "the writing of the MISN files", [&] {
    for (const char* name : kMisnFiles) {
      fs::path path = ResolveCi(state_.EAWDir(), name);
      std::string data = IsFile(path) ? ReadFile(path) : std::string();
      // A missing or short file is padded with zero bytes up to 60, and the bytes past 60 of a
      // longer file stay as they were.
      if (data.size() < bytes.size()) data.resize(bytes.size(), '\0');
      data.replace(0, bytes.size(), bytes);
      WriteFileAtomic(path, data);
    }
  });
}

void MisnMaker::Command18_Click() {
  Command18_Click(ReadPnamesList(state_.EAWDir(), state_.globals.SlotCodes).lines);
}

void MisnMaker::Command18_Click(const std::vector<std::string>& list6) {
  // The code is checked before the grid is touched, so a refused code leaves both the grid and the
  // files unchanged.
  CheckMisnCode(text4_, list6);
  for (int role = 0; role < 4; ++role) {
    MisnCell cell = kRoleCells[role];
    grid_[cell.row][cell.column] = static_cast<std::uint8_t>(RoleChoiceOfCode(text4_, role));
  }
  Command17_Click();
}

void MisnMaker::Command20_Click(const std::vector<std::string>& list6) {
  // Text7 is checked before it replaces Text4, so a refused code leaves Text4 unchanged too;
  // Command18_Click then checks the same code again.
  CheckMisnCode(text7_, list6);
  text4_ = text7_;
  Command18_Click(list6);
  for (int role = 0; role < 4; ++role) {
    std::size_t index = static_cast<std::size_t>(RoleChoiceOfCode(text4_, role));
    label28_[role] = index < list6.size() ? list6[index] : std::string();
  }
}

int MisnMaker::delmsn_Click() {
  fs::path savedata = ResolveCi(state_.EAWDir(), "savedata");
  // Without a savedata folder nothing is deleted, no change is opened, and the count is 0.
  if (!IsFolder(savedata)) return 0;
  static const PatternList kDefaults("Default*.msn");
  int deleted = 0;
  AsOneChange(state_.EAWDir(), state_.KEXDir(), "the deletion of the default missions", [&] {
    for (const auto& name : ListFiles(savedata))
      if (kDefaults.Matches(name)) {
        RemoveFile(savedata / name);
        // The count goes up after each removal, so it holds only files that were actually removed.
        ++deleted;
      }
  });
  return deleted;
}

}  // namespace kex
