#include "online/online_panel.h"

#include "base/fsio.h"
#include "base/names.h"
#include "base/text_lines.h"
#include "online/magic_number.h"
#include "online/misn_maker.h"
#include "settings/text_editor.h"

namespace kex {
namespace {

/// A label's caption from its fourth character on (after the list's "NN:"), as the log keeps
/// the AI names; a role with no aircraft chosen has none.
std::string FromFourth(const std::string& caption) {
  if (caption == kPlaneNameCaption) return "";
  return caption.size() > 3 ? caption.substr(3) : std::string();
}

}  // namespace

void OnlinePanel::Clear() {
  text8_.clear();
  command23_enabled_ = false;
}

void OnlinePanel::Label38_MouseMove() {
  if (label38_typed_) return;
  label38_.clear();
  label38_why_.clear();
  command23_enabled_ = false;
  std::string text = state_.viewer.ClipboardText();
  if (!LooksLikeMagicNumber(text)) return;
  label38_ = text;
  command23_enabled_ = true;
}

void OnlinePanel::Label38_Change(const std::string& text) {
  label38_ = std::string(Trim(text));
  label38_typed_ = !label38_.empty();
  label38_why_ = WhyNotMagicNumber(label38_);
  command23_enabled_ = IsMagicNumber(label38_);
}

void OnlinePanel::Command10_Click() {
  frame18_visible_ = true;
  fs::path log = ResolveCi(state_.KEXDir(), kMagicLogFile);
  if (!IsFile(log)) WriteFileAtomic(log, "");
  ShowMagicLog();
}

void OnlinePanel::ShowMagicLog() {
  text11_ = TextForEditor(ReadTextFile(ResolveCi(state_.KEXDir(), kMagicLogFile)));
}

void OnlinePanel::MNLogADD_Click(const std::array<std::string, 4>& label28) {
  fs::path log = ResolveCi(state_.KEXDir(), kMagicLogFile);
  std::string text = IsFile(log) ? ReadTextFile(log) : std::string();
  // An entry always starts on a line of its own, even after a hand edit without a last line end.
  if (!text.empty() && text.back() != '\n' && text.back() != '\r') text += "\r\n";
  text += text8_ + "\r\n";
  text += FromFourth(label28[0]) + ", " + FromFourth(label28[1]) + ", " + FromFourth(label28[2]) +
          ", " + FromFourth(label28[3]) + "\r\n";
  WriteFileAtomic(log, text);
  ShowMagicLog();
}

void OnlinePanel::MNLogSave_Click() {
  SaveEditorText(ResolveCi(state_.KEXDir(), kMagicLogFile), text11_);
}

WindowAction OnlinePanel::Launch(LaunchTarget target) {
  StartProgram(state_.EAWDir(), state_.viewer, target);
  return check14_ ? WindowAction::kEnd : WindowAction::kMinimise;
}

}  // namespace kex
