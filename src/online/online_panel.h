#pragma once
// The online panel: the Magic Number's code box and clipboard label, the Magic Number log
// (MN.log), the launch buttons and the convoy sizes, kept as plain data with their handlers.
#include <array>
#include <cstdint>
#include <string>

#include "base/session_part.h"

namespace kex {

inline constexpr const char* kMagicLogFile = "MN.log";
inline constexpr const char* kCheatCheckTip =
    "If this box is checked then all players in an online game must have the same settings or "
    "the game will not launch.";
inline constexpr const char* kLabel36 =
    "In online games it is possible for the host to generate and publish a \"Magic Number\". This "
    "number can be copied and pasted here, and activated by clicking the \"Auto Set-up\" button.";
inline constexpr const char* kExitQuestionTitle =
    "To continue with the current setting just minimise the KEX form!";
inline constexpr const char* kExitQuestion =
    "This action will cancel the cheatcheck \nwhich is currently set to on.\nProceed?";
inline constexpr const char* kLabel58 =
    "Note: Values bigger than 64 do not yet give sizes bigger than 64. This works only with the "
    "US/UK version 1.2 of the game and its variants.";

/// The programs the three launch buttons start from the game directory.
enum class LaunchTarget { kFly, kNebMsn, kNeb };
const char* ProgramOf(LaunchTarget target);
/// What the main window does after a launch or an exit.
enum class WindowAction { kNone, kMinimise, kEnd };

/// One convoy size: a byte of the game's eaw.exe.
struct ConvoyByte {
  const char* box;    // Text12, Text13, Text15
  const char* label;  // the caption that writes it
  std::uintmax_t offset;
  std::uint8_t standard;
};
inline constexpr std::array<ConvoyByte, 3> kConvoyBytes = {{{"Text12", "Ships", 0x942F2, 4},
                                                            {"Text13", "Train wagons", 0x9433A, 6},
                                                            {"Text15", "Trucks", 0x94391, 8}}};

class OnlinePanel : public SessionPart {
 public:
  explicit OnlinePanel(SessionState& state) : SessionPart(state) {}

  /// The record's world line is the code box.
  void SaveTo(LoadedRecord& record) override { record.world_text = text8_; }
  void RestoreFrom(const RestoredRecord& record) override {
    if (!record.world_line.empty()) text8_ = record.world_line;
  }
  /// "Reset All": the code box empty, "Auto Set-up" off.
  void Clear() override;

  // --- The Magic Number's controls ----------------------------------------------------------
  const std::string& Text8() const { return text8_; }
  void SetText8(const std::string& text) { text8_ = text; }
  const std::string& Label38() const { return label38_; }
  void SetLabel38(const std::string& text) { label38_ = text; }
  bool Command23Enabled() const { return command23_enabled_; }
  /// The clipboard watch: Label38 shows the clipboard's text and "Auto Set-up" is enabled when
  /// it looks like a Magic Number; otherwise both are cleared.
  void Label38_MouseMove();
  bool Check7() const { return check7_; }  // "Exit quickly"
  void Check7_Click(bool checked) { check7_ = checked; }
  bool Check14() const { return check14_; }  // "Exit KEX" after a launch
  void Check14_Click(bool checked) { check14_ = checked; }

  // --- MN.log ---------------------------------------------------------------------------------
  /// "Show Magic Log": shows the view, creating an empty MN.log when there is none.
  void Command10_Click();
  /// "Add current": the code box and the four AI names (`label28`, each from its fourth
  /// character, joined by ", ") appended as two lines; the view is read again.
  void MNLogADD_Click(const std::array<std::string, 4>& label28);
  /// "Save": the view's text and CR LF replace MN.log.
  void MNLogSave_Click();
  void MNLogHide_Click() { frame18_visible_ = false; }
  /// "Clear Clipboard".
  void ClipClear_Click() { state_.viewer.ClearClipboard(); }
  bool Frame18Visible() const { return frame18_visible_; }
  const std::string& Text11() const { return text11_; }
  void SetText11(const std::string& text) { text11_ = text; }

  // --- Launching -----------------------------------------------------------------------------
  /// Starts the program of `target` from the game directory, without waiting for it. Throws
  /// FileError when it is missing or cannot be started. Returns kEnd with "Exit KEX", else
  /// kMinimise.
  WindowAction Launch(LaunchTarget target);

  // --- Convoy sizes --------------------------------------------------------------------------
  const std::array<std::string, 3>& ConvoyBoxes() const { return convoy_; }
  void SetConvoyBox(int index, const std::string& text);
  /// Writes box `index` as one byte of eaw.exe. Refused (nothing written) unless a whole number
  /// from 0 to 255; FileError when eaw.exe is missing or too short.
  void WriteConvoy(int index);
  /// "Read": the three bytes into the boxes.
  void Label56_Click();
  /// "Default": 4, 6 and 8 written and shown.
  void Label57_Click();

 private:
  void ShowMagicLog();

  std::string text8_;
  std::string label38_;
  bool command23_enabled_ = false;
  bool check7_ = false, check14_ = false;
  bool frame18_visible_ = false;
  std::string text11_;
  std::array<std::string, 3> convoy_;
};

}  // namespace kex
