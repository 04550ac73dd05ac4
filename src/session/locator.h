#pragma once
// The directory locator (Form2): takes the current directory as the game directory, accepts a
// KEX directory only when it holds "linkscreen", and creates the record files on OK.
#include <string>

#include "base/fsio.h"

namespace kex {

class Selector;

inline constexpr const char* kLocatorCaption = "KEX/EAW Directory Locator";
inline constexpr const char* kLocatorHint =
    "Locate the EAW and KEX Folders that you want to use, then click the OK Launch the "
    "selector button.";

class Locator {
 public:
  /// Start: the game directory is `current_dir`; when LastKEXDir exists there its first line
  /// becomes the KEX directory and true is returned: the caller then accepts at once
  /// (Command1_Click) without waiting for the user.
  bool Form_Load(const fs::path& current_dir);
  /// Option1: 0 "KEX Folder", 1 "EAW Folder".
  void Option1_Click(int index) { option_ = index; }
  /// A folder was chosen in Dir1: it goes to the label of the selected option; for the KEX
  /// folder OK is enabled only when the folder holds linkscreen.
  void Dir1_Change(const fs::path& dir);
  /// OK: starts `selector` on the chosen directories (StartSession). Throws what it throws.
  void Command1_Click(Selector& selector);

  const std::string& Label1() const { return label1_; }  // the KEX directory
  const std::string& Label3() const { return label3_; }  // the EAW directory
  int option() const { return option_; }
  bool Command1Enabled() const { return command1_enabled_; }

 private:
  std::string label1_;
  std::string label3_;
  int option_ = 0;
  bool command1_enabled_ = false;
};

}  // namespace kex
