#include "online/online_panel.h"

#include "base/change.h"
#include "base/errors.h"
#include "base/fsio.h"
#include "base/text_lines.h"
#include "online/magic_number.h"
#include "online/misn_maker.h"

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
  label38_.clear();
  command23_enabled_ = false;
  std::string text = state_.viewer.ClipboardText();
  if (!LooksLikeMagicNumber(text)) return;
  label38_ = text;
  command23_enabled_ = true;
}

void OnlinePanel::Command10_Click() {
  frame18_visible_ = true;
  fs::path log = ResolveCi(state_.KEXDir(), kMagicLogFile);
  if (!IsFile(log)) WriteFileAtomic(log, "");
  ShowMagicLog();
}

void OnlinePanel::ShowMagicLog() {
  text11_ = JoinLines(ReadLines(ResolveCi(state_.KEXDir(), kMagicLogFile)));
}

void OnlinePanel::MNLogADD_Click(const std::array<std::string, 4>& label28) {
  fs::path log = ResolveCi(state_.KEXDir(), kMagicLogFile);
  std::string text = IsFile(log) ? ReadFile(log) : std::string();
  // An entry always starts on a line of its own, even after a hand edit without a last line end.
  if (!text.empty() && text.back() != '\n' && text.back() != '\r') text += "\r\n";
  text += text8_ + "\r\n";
  text += FromFourth(label28[0]) + ", " + FromFourth(label28[1]) + ", " + FromFourth(label28[2]) +
          ", " + FromFourth(label28[3]) + "\r\n";
  WriteFileAtomic(log, text);
  ShowMagicLog();
}

void OnlinePanel::MNLogSave_Click() {
  WriteFileAtomic(ResolveCi(state_.KEXDir(), kMagicLogFile), text11_ + "\r\n");
}

const char* ProgramOf(LaunchTarget target) {
  switch (target) {
    case LaunchTarget::kFly:
      return "eaw.exe";
    case LaunchTarget::kNebMsn:
      return "VUDURIRU.exe";
    case LaunchTarget::kNeb:
      return "NEB.exe";
  }
  return "eaw.exe";
}

WindowAction OnlinePanel::Launch(LaunchTarget target) {
  const char* name = ProgramOf(target);
  std::optional<fs::path> program = FindCi(state_.EAWDir(), name);
  if (!program || !IsFile(*program))
    throw FileError("start", (state_.EAWDir() / name).string(),
                    "the game directory holds no such program");
  state_.viewer.StartProcess(LaunchRequest(platform::ReachableText(*program), {},
                                           platform::ReachableText(state_.EAWDir())));
  return check14_ ? WindowAction::kEnd : WindowAction::kMinimise;
}

void OnlinePanel::SetConvoyBox(int index, const std::string& text) {
  convoy_.at(static_cast<std::size_t>(index)) = text;
}

namespace {

fs::path ConvoyExe(const fs::path& eaw_dir) {
  fs::path exe = ResolveCi(eaw_dir, "eaw.exe");
  if (!IsFile(exe)) throw FileError("open", exe.string(), "the game directory holds no eaw.exe");
  return exe;
}

/// Refused before anything is read or written when eaw.exe is too short for the convoy bytes.
void CheckConvoyRoom(const InPlaceFile& exe) {
  if (exe.size() <= kConvoyBytes[2].offset)
    throw Refused("\"" + exe.path().string() + "\" is too short (" + std::to_string(exe.size()) +
                  " bytes) to hold the convoy sizes; it was left as it was");
}

}  // namespace

void OnlinePanel::WriteConvoy(int index) {
  const ConvoyByte& convoy = kConvoyBytes.at(static_cast<std::size_t>(index));
  const std::string& text = convoy_[static_cast<std::size_t>(index)];
  bool whole = !text.empty() && text.size() <= 3 &&
               text.find_first_not_of("0123456789") == std::string::npos;
  if (!whole || std::stoi(text) > 255)
    throw Refused(std::string(convoy.label) + ": \"" + text +
                  "\" is not a whole number from 0 to 255; nothing was written");
  AsOneChange(state_.EAWDir(), state_.KEXDir(),
              std::string("the convoy size \"") + convoy.label + "\"", [&] {
                InPlaceFile exe(ConvoyExe(state_.EAWDir()));
                CheckConvoyRoom(exe);
                exe.Write(convoy.offset, std::string(1, static_cast<char>(std::stoi(text))));
                exe.Close();
              });
}

void OnlinePanel::Label56_Click() {
  InPlaceFile exe(ConvoyExe(state_.EAWDir()), false);
  CheckConvoyRoom(exe);
  for (std::size_t i = 0; i < kConvoyBytes.size(); ++i)
    convoy_[i] = std::to_string(static_cast<unsigned char>(exe.Read(kConvoyBytes[i].offset, 1)[0]));
}

void OnlinePanel::Label57_Click() {
  AsOneChange(state_.EAWDir(), state_.KEXDir(), "the standard convoy sizes", [&] {
    InPlaceFile exe(ConvoyExe(state_.EAWDir()));
    CheckConvoyRoom(exe);
    for (const ConvoyByte& convoy : kConvoyBytes)
      exe.Write(convoy.offset, std::string(1, static_cast<char>(convoy.standard)));
    exe.Close();
  });
  for (std::size_t i = 0; i < kConvoyBytes.size(); ++i)
    convoy_[i] = std::to_string(kConvoyBytes[i].standard);
}

}  // namespace kex
