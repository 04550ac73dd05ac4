#pragma once
// The MISN file maker: the aircraft the computer flies in four roles of an online game, kept in
// a 3 x 20 grid of bytes that is written into the first 60 bytes of the game's four mission-data
// files, and condensed into the eight-digit MISN code the Magic Number carries.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "base/session_part.h"

namespace kex {

inline constexpr std::array<const char*, 4> kMisnFiles = {"misn40.dat", "misn43.dat", "misn44.dat",
                                                          "misn45.dat"};
inline constexpr std::array<const char*, 4> kMisnRoles = {"Allied Fighter", "Allied Bomber",
                                                          "Axis Fighter", "Axis Bomber"};
inline constexpr const char* kPlaneNameCaption = "PlaneName";
inline constexpr int kMisnRows = 3;
inline constexpr int kMisnColumns = 20;
inline constexpr const char* kDelMsnTip = "Deletes \"DefaultXXX.msn\"";

using MisnGrid = std::array<std::array<std::uint8_t, kMisnColumns>, kMisnRows>;

/// The grid as start-up leaves it: zeros with 2 in (0,0) and (2,0), 255 in (0,12), (0,13),
/// (2,12) and (2,13).
MisnGrid MisnTemplate();
/// The grid cell of an Option3 role (0 Allied Fighter ... 3 Axis Bomber).
struct MisnCell {
  int row, column;
};
MisnCell CellOfRole(int role);
/// The eight-digit code of the grid's four choices (Axis Bomber, Allied Bomber, Axis Fighter,
/// Allied Fighter, two digits each).
std::string MisnCodeOf(const MisnGrid& grid);
/// The choice of `role` that an eight-digit code holds; a pair that is not a number counts 0.
int RoleChoiceOfCode(const std::string& code, int role);
/// The one check of an aircraft index: Refused unless `index` is an entry of the name list
/// `list6` (List6) that the two digits of a MISN code can carry.
void CheckAircraft(int index, const std::vector<std::string>& list6);
/// Refused, naming each role, unless every aircraft of the MISN `code` passes CheckAircraft.
void CheckMisnCode(const std::string& code, const std::vector<std::string>& list6);
/// Refused, saying what a MISN code is, unless `code` has the form of one (eight digits, as
/// Text4 and Text7 hold it). Its aircraft are not looked at (CheckMisnCode does that).
void CheckMisnCodeDigits(const std::string& code);

class MisnMaker : public SessionPart {
 public:
  explicit MisnMaker(SessionState& state) : SessionPart(state) {}

  /// Start-up: the template, Text4 "00000000", the four labels "PlaneName".
  void Fill() override;
  /// "Reset All": Text4 "00000000", the labels "PlaneName"; the grid keeps its choices.
  void Clear() override;

  /// Option3: the role the next List6 click chooses for.
  void Option3_Click(int role);
  /// Chooses entry `index` of `list6` for the selected role: its cell, its label, the code.
  /// Throws Refused (CheckAircraft), with nothing changed.
  void List6_Click(int index, const std::vector<std::string>& list6);
  /// "Make MISN files (Host)": the grid into bytes 0..59 of each of the four files of the game
  /// directory, each written whole (created when missing, the rest of a longer file kept).
  /// Throws FileError naming the file; the files before it are written.
  void Command17_Click();
  /// "Make MISN files (Guest)": the grid from the code in Text4, then the files. Refused, with
  /// nothing changed, when an aircraft of the code is not in `list6` (CheckMisnCode).
  void Command18_Click(const std::vector<std::string>& list6);
  /// The same against the name list the game's pnames.str gives now (as List6 shows it).
  void Command18_Click();
  /// "Do the AIs": Text4 from Text7, the guest files, the labels from `list6`. Refused, with
  /// nothing changed, as Command18_Click.
  void Command20_Click(const std::vector<std::string>& list6);
  /// "Del MSN": deletes every "Default*.msn" of the game's savedata folder; returns how many.
  int delmsn_Click();

  const MisnGrid& grid() const { return grid_; }
  int Option3() const { return option3_; }
  const std::string& Text4() const { return text4_; }
  void SetText4(const std::string& code) { text4_ = code; }
  const std::string& Text6() const { return text6_; }
  void SetText6(const std::string& code) { text6_ = code; }
  const std::string& Text7() const { return text7_; }
  void SetText7(const std::string& code) { text7_ = code; }
  bool Command20Enabled() const { return text7_.size() == 8; }
  bool Command21Enabled() const { return text6_.size() == 4; }
  /// Label28: the chosen aircraft of each role.
  const std::array<std::string, 4>& Label28() const { return label28_; }

 private:
  MisnGrid grid_ = MisnTemplate();
  int option3_ = 0;
  std::string text4_ = "00000000";
  std::string text6_, text7_;
  std::array<std::string, 4> label28_ = {kPlaneNameCaption, kPlaneNameCaption, kPlaneNameCaption,
                                         kPlaneNameCaption};
};

}  // namespace kex
