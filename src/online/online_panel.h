#pragma once
// The online panel: the Magic Number's code box and clipboard label, the Magic Number log
// (MN.log), the launch buttons' "Exit KEX" and the convoy sizes, kept as plain data with their
// handlers.
#include <array>
#include <string>

#include "base/session_part.h"
#include "online/convoys.h"
#include "online/launch.h"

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
  void SetLabel38(const std::string& text) {
    label38_ = text;
    label38_typed_ = false;
  }
  bool Command23Enabled() const { return command23_enabled_; }
  /// The clipboard watch: Label38 shows the clipboard's text and "Auto Set-up" is enabled when
  /// it looks like a Magic Number; otherwise both are cleared. A number typed into the box stays.
  void Label38_MouseMove();
  /// A number typed or pasted into Label38 (spaces around it dropped): "Auto Set-up" is enabled
  /// when it is a Magic Number, else Label38Why says what is wrong with it.
  void Label38_Change(const std::string& text);
  const std::string& Label38Why() const { return label38_why_; }
  /// Auto Set-up reads the clipboard: a number typed into Label38 is put there first.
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
  /// "Save": the view's text replaces MN.log as SaveEditorText saves it; an unchanged view
  /// writes nothing.
  void MNLogSave_Click();
  void MNLogHide_Click() { frame18_visible_ = false; }
  /// "Clear Clipboard".
  void ClipClear_Click() { state_.viewer.ClearClipboard(); }
  bool Frame18Visible() const { return frame18_visible_; }
  /// The view: MN.log's lines with CR LF between them (TextForEditor).
  const std::string& Text11() const { return text11_; }
  void SetText11(const std::string& text) { text11_ = text; }

  // --- Launching -----------------------------------------------------------------------------
  /// Starts the program of `target` from the game directory (StartProgram). Returns kEnd with
  /// "Exit KEX", else kMinimise.
  WindowAction Launch(LaunchTarget target);

  // --- Convoy sizes --------------------------------------------------------------------------
  ConvoySizes& convoys() { return convoys_; }
  const ConvoySizes& convoys() const { return convoys_; }

 private:
  void ShowMagicLog();

  std::string text8_;
  std::string label38_;
  std::string label38_why_;
  bool label38_typed_ = false;
  bool command23_enabled_ = false;
  bool check7_ = false, check14_ = false;
  bool frame18_visible_ = false;
  std::string text11_;
  ConvoySizes convoys_{state_};
};

}  // namespace kex
