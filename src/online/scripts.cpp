/*
 * Lists, saves, shows and runs Autoscripts and GUP halves from the KEX folder, and reads .set
 * packages with their descriptions and preview pictures. The File10 list follows a folder and
 * pattern set by PointFile10, and clicking a file fills List2 with its entries. RunEntries hands
 * each entry to the hooks and gathers what failed or was absent into one thrown report. A
 * four-digit GUP code picks an M half and a P half: PlanGup checks that both exist, and then
 * autofart loads each planned file in turn.
 */
#include "online/scripts.h"

#include <algorithm>

#include "base/errors.h"
#include "base/names.h"
#include "base/records.h"
#include "base/text_lines.h"

namespace kex {
namespace {

bool Digits(const std::string& text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

/// The first `n` characters of `name` equal `key` (exactly as spelt).
bool KeyIs(const std::string& name, std::size_t n, const std::string& key) {
  // The key is compared with the first n characters as a whole, so it matches only when its length
  // is n: "M12" with n 3 matches "M12a.gup". An empty key never matches.
  return !key.empty() && name.size() >= n && name.compare(0, n, key) == 0;
}

/// The comma-separated items of one line; a double-quoted item keeps its commas.
std::vector<std::string> Items(const std::string& line) {
  std::vector<std::string> items;
  std::string item;
  // Quote marks only switch quoting on and off and are left out of the item. Each item is trimmed,
  // and a line without commas is one item.
  bool quoted = false;
  for (char c : line) {
    if (c == '"') {
      quoted = !quoted;
    } else if (c == ',' && !quoted) {
      items.emplace_back(Trim(item));
      item.clear();
    } else {
      item += c;
    }
  }
  items.emplace_back(Trim(item));
  return items;
}

void SortNames(std::vector<std::string>& names) {
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    std::string ua = Upper(a), ub = Upper(b);
    // The order ignores case, and exact order breaks ties, so "ABC" comes before "abc" and the
    // result does not depend on the input order.
    return ua != ub ? ua < ub : a < b;
  });
}

std::vector<std::string> ListMatching(const fs::path& dir, const std::string& pattern) {
  std::vector<std::string> names;
  std::vector<std::string> files;
  try {
    files = ListFiles(dir);
  } catch (const FileError& e) {
    // A missing folder lists nothing (asked by the listing itself: no stat first).
    if (e.code() == std::errc::no_such_file_or_directory || e.code() == std::errc::not_a_directory)
      return names;
    throw;
  }
  PatternList patterns(pattern);
  for (const auto& name : files)
    if (patterns.Matches(name)) names.push_back(name);
  SortNames(names);
  return names;
}

/// Throws one KexError naming every failure, when there were any.
/// A run that Cancel stopped says so as Cancelled, so that a run around it stops as well.
[[noreturn]] void ThrowReport(const std::string& text, bool cancelled) {
  if (cancelled) throw Cancelled(text);
  throw KexError(text);
}

void ThrowAll(const std::string& what, const std::vector<std::string>& failures, bool cancelled) {
  // With no failures nothing is thrown; otherwise the heading is followed by one "- " line per
  // failure.
  if (failures.empty()) return;
  std::string text = what;
  for (const auto& f : failures) text += "\n- " + f;
  ThrowReport(text, cancelled);
}

/// After a run: when an entry was not loaded, one KexError saying what was and what was not.
void ThrowRunReport(const std::vector<std::string>& done, const std::vector<std::string>& absent,
                    const std::vector<std::string>& failures, bool cancelled) {
  // A run that only has loaded entries raises nothing; an absent entry or a failure brings the
  // whole report, which also lists what was loaded.
  if (absent.empty() && failures.empty()) return;
  std::string text = "Not everything was loaded. ";
  text += done.empty() ? "Nothing was loaded."
                       : "Loaded (or loaded already): " + Join(done, ", ") + ".";
  if (!absent.empty()) {
    text +=
        "\nNot loaded: the library has no folder or skin of these names, nor the loaded set "
        "such a plane folder:";
    for (const auto& a : absent) text += "\n- " + a;
  }
  if (!failures.empty()) {
    text += "\nNot loaded: these failed:";
    for (const auto& f : failures) text += "\n- " + f;
  }
  ThrowReport(text, cancelled);
}

bool Letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

}  // namespace

std::string ScriptKey(const std::string& name) {
  if (name.empty()) return name;
  // The first character keeps its case and the rest is upper-cased, so "p-spit" becomes "p-SPIT".
  return name.substr(0, 1) + Upper(std::string_view(name).substr(1));
}

std::vector<std::string> ScriptEntries(const std::vector<std::string>& lines) {
  std::vector<std::string> entries;
  for (const auto& line : lines) {
    std::string entry = LastPart(line);
    if (!entry.empty()) entries.push_back(entry);
  }
  return entries;
}

bool LooksLikeFolderName(const std::string& entry) {
  // "P-Spit" looks like a folder name; "P-" is too short, and "1-Spit" does not start with a
  // letter.
  return entry.size() > 2 && Letter(entry[0]) && entry[1] == '-';
}

Package ParsePackage(const std::vector<std::string>& lines) {
  Package package;
  bool describing = true;
  for (const auto& line : lines) {
    if (line.empty()) continue;
    for (const auto& item : Items(line)) {
      // The first item starting with "*****" ends the description and is itself left out of it;
      // every item still becomes an entry.
      if (item.rfind("*****", 0) == 0) describing = false;
      if (describing) package.description += item + "\r\n";
      std::string entry = LastPart(item);
      package.entries.push_back(entry);
      static const char* const kPreviewKinds[] = {"B-", "B ", "W-", "W ", "Q-", "Q ", "C-", "C "};
      // Only the first plain entry that starts with one of these kinds becomes the preview folder.
      if (!package.preview_folder && IsPlainComponent(entry))
        for (const char* kind : kPreviewKinds)
          if (entry.rfind(kind, 0) == 0) package.preview_folder = entry;
    }
  }
  return package;
}

std::vector<GupStep> PlanGupCombination(const std::vector<std::string>& names,
                                        const std::string& code, const std::string& season,
                                        bool& check11, bool check9) {
  // Example: code "1234" and season "W" give the keys M12, P34, S34W and, with check11, T34W.
  std::string first = code.substr(0, 2), last = code.size() >= 4 ? code.substr(2, 2) : "";
  std::string m_key = "M" + first, p_key = "P" + last, s_key = "S" + last + season;
  std::string t_key = check11 ? "T" + last + season : "";
  auto any = [&](const std::string& key) {
    return std::any_of(names.begin(), names.end(),
                       [&](const std::string& n) { return KeyIs(n, 4, key); });
  };
  // A season without its own file falls back to summer's; "Ignore" (a three-letter key) too.
  if (!any(s_key)) s_key = "S" + last + "S";
  // A three-letter S key never equals a four-character prefix, so an empty season always falls
  // back to the summer key. The T key falls back the same way.
  if (!t_key.empty() && !any(t_key)) t_key = "T" + last + "S";
  std::vector<GupStep> steps;
  for (const auto& name : names) {
    if (name.size() < 3) continue;
    if (KeyIs(name, 3, m_key)) {
      // An M half whose fourth character is 's' clears check11 for the caller too. In the sorted
      // list PlanGup passes, T names come after M names, so no T step is then planned.
      if (name.size() > 3 && name[3] == 's') check11 = false;
      steps.push_back({name, false});
    }
    if (KeyIs(name, 3, p_key)) steps.push_back({name, false});
    // The four keys start with different letters, so a name joins at most one kind; only the S
    // step carries check9 as its skinkill flag.
    if (KeyIs(name, 4, s_key)) steps.push_back({name, check9});
    if (check11 && KeyIs(name, 4, t_key)) steps.push_back({name, false});
  }
  return steps;
}

fs::path ScriptPanel::Autoscripts() const { return ResolveCi(state_.KEXDir(), kAutoscriptsFolder); }

fs::path ScriptPanel::Gups() const { return ResolveCi(Autoscripts(), kGupsFolder); }

void ScriptPanel::Fill() {
  PointFile10(Gups(), kGupHalves);
  Label53_Click();
}

void ScriptPanel::PointFile10(const fs::path& dir, const std::string& pattern) {
  file10_dir_ = dir;
  file10_pattern_ = pattern;
  RefreshFile10();
}

void ScriptPanel::RefreshFile10() {
  file10_ = ListMatching(file10_dir_, file10_pattern_);
  // After the reread the old index could point at another file, so the selection is dropped.
  file10_selected_ = -1;
}

void ScriptPanel::Command7_Click(const std::string& text) {
  const std::string& name = text1_;
  if (!IsPlainComponent(name))
    throw Refused("\"" + ShownName(name) +
                  "\" is not a plain file name; the Autoscript was not saved");
  CheckNewName(name, "Autoscript name");
  // A name ending in .GUP goes to the GUP folder and any other name to the Autoscripts folder,
  // which is created when missing.
  fs::path dir = EndsWithCi(name, ".GUP") ? Gups() : Autoscripts();
  if (!IsFolder(dir)) MakeFolder(dir);
  WriteFileAtomic(ResolveCi(dir, name), text + "\r\n");
  // A run must give the game the player has, or say where it will not.
  std::vector<std::string> left_out = hooks_.LeftOutOfScripts();
  // The file stays saved either way; what scripts cannot carry is only reported, as a warning.
  if (!left_out.empty())
    state_.viewer.Message(
        MessageKind::kWarning, kMainCaption,
        "The Autoscript \"" + name + "\" was saved, but it cannot carry everything in the game: " +
            Join(left_out, "; ") + ". Running it gives a game that differs there.");
  const bool gup = dir == Gups();
  // Switching through Option5_Click also sets check8_ to match the folder the file went to.
  if (file10_dir_ != dir) Option5_Click(gup ? 1 : 0);
  RefreshFile10();
  // Selected as a click would, but a GUP half saved here leaves the GUP code as it is.
  for (std::size_t i = 0; i < file10_.size(); ++i) {
    if (!EqualsCi(file10_[i], name)) continue;
    file10_selected_ = static_cast<int>(i);
    list2_ = ScriptEntries(ReadLines(file10_dir_ / file10_[i]));
  }
}

bool ScriptPanel::Text1Exists() const {
  const std::string& name = text1_;
  // A name that has folder parts in it counts as not existing.
  if (!IsPlainComponent(name) || name != LastPart(name)) return false;
  return IsFile(ResolveCi(EndsWithCi(name, ".GUP") ? Gups() : Autoscripts(), name));
}

void ScriptPanel::Option5_Click(int index) {
  // Index 0 lists every file of the Autoscripts folder with check8_ off; any other index lists the
  // GUP halves with check8_ on.
  if (index == 0) {
    option5_ = 0;
    check8_ = false;
    PointFile10(Autoscripts(), "*.*");
  } else {
    option5_ = 1;
    check8_ = true;
    PointFile10(Gups(), kGupHalves);
  }
}

void ScriptPanel::File10_Click(int index) {
  if (index < 0 || index >= static_cast<int>(file10_.size()))
    throw Refused("The script list has no entry " + std::to_string(index));
  file10_selected_ = index;
  list2_.clear();
  const std::string& name = file10_[static_cast<std::size_t>(index)];
  list2_ = ScriptEntries(ReadLines(file10_dir_ / name));
  // A GUP half names its half of the code.
  if (check8_ && name.size() >= 3 && Digits(name.substr(1, 2))) {
    // With check8_ on, "P34.gup" turns a Text5 of "1200" into "1234", and "M56.gup" turns it into
    // "5634".
    if (name[0] == 'P') text5_.replace(2, 2, name.substr(1, 2));
    if (name[0] == 'M') text5_.replace(0, 2, name.substr(1, 2));
  }
}

void ScriptPanel::ShowFile(const std::string& name) {
  // The first file that equals `name` in any case is shown as a click would show it.
  for (std::size_t i = 0; i < file10_.size(); ++i)
    if (EqualsCi(file10_[i], name)) return File10_Click(static_cast<int>(i));
  throw Refused("No script \"" + ShownName(name) + "\" in " + file10_dir_.string());
}

void ScriptPanel::Command6_Click() { RunEntries(list2_, true); }

void ScriptPanel::RunEntries(const std::vector<std::string>& entries, bool switch_planes) {
  absent_.clear();
  // absent_ is emptied first, so it only ever describes the latest run, even an empty one.
  if (entries.empty()) return;
  std::vector<std::string> done, failures;
  bool cancelled = false;
  for (const auto& entry : entries) {
    // A path that does not end in a folder name matches nothing.
    if (!IsPlainComponent(entry)) continue;
    try {
      // The plane flag is set only for entries starting with 'P', and only when the caller asks
      // for plane switching.
      hooks_.RunScriptEntry(ScriptKey(entry), switch_planes && entry[0] == 'P');
      done.push_back(entry);
    } catch (const NotInLibrary&) {
      if (LooksLikeFolderName(entry)) absent_.push_back(entry);  // else a comment line
    } catch (const Cancelled& e) {
      // A cancel ends the loop at once: the entries after it are not tried, and the report is
      // thrown as Cancelled.
      failures.push_back(StoppedHere(e));
      cancelled = true;
      break;
    } catch (const KexError& e) {
      failures.push_back(e.what());
    }
  }
  // AfterRun comes once after the loop and before the report is thrown.
  hooks_.AfterRun();
  ThrowRunReport(done, absent_, failures, cancelled);
}

void ScriptPanel::Command4_Click() {
  // With nothing selected, or with an index past the list, the click does nothing.
  if (file10_selected_ < 0 || file10_selected_ >= static_cast<int>(file10_.size())) return;
  RemoveFile(file10_dir_ / file10_[static_cast<std::size_t>(file10_selected_)]);
  RefreshFile10();
  list2_.clear();
}

void ScriptPanel::SetText5(const std::string& code) {
  if (code.size() != 4 || !Digits(code))
    throw Refused("\"" + ShownName(code) + "\" is not a GUP code of four digits");
  text5_ = code;
}

void ScriptPanel::LoadGupFile(const std::string& name) {
  // The name must match exactly, case included; a name that is not listed loads nothing and raises
  // nothing.
  auto it = std::find(file10_.begin(), file10_.end(), name);
  if (it == file10_.end()) return;
  File10_Click(static_cast<int>(it - file10_.begin()));
  RunEntries(list2_, true);
}

std::vector<GupStep> ScriptPanel::PlanGup(const std::string& code, const std::string& season,
                                          bool& check11) const {
  if (code.size() != 4 || !Digits(code))
    throw Refused("\"" + ShownName(code) +
                  "\" is not a GUP code of four digits; nothing was changed");
  const std::vector<std::string> names = ListMatching(Gups(), "*.gup");
  std::vector<std::string> missing;
  const std::pair<std::string, const char*> halves[] = {{"M" + code.substr(0, 2), "first"},
                                                        {"P" + code.substr(2, 2), "second"}};
  for (const auto& half : halves)
    if (std::none_of(names.begin(), names.end(),
                     [&](const std::string& n) { return KeyIs(n, 3, half.first); }))
      missing.push_back(half.first + "*.gup (its " + half.second + " half)");
  if (!missing.empty())
    throw Refused("The GUP combination " + code + " needs files that " + kAutoscriptsFolder + "\\" +
                  kGupsFolder + " of the library lacks; nothing was changed:\n- " +
                  Join(missing, "\n- "));
  std::vector<GupStep> steps;
  for (const auto& name : names)
    if (name.rfind("PXX", 0) == 0) steps.push_back({name, false});
  for (GupStep& step : PlanGupCombination(names, code, season, check11, check9_))
    steps.push_back(std::move(step));
  return steps;
}

std::vector<GupStep> ScriptPanel::GupFiles(const std::string& code,
                                           const std::string& season) const {
  // Planning works on a copy, so this call leaves check11_ as it is.
  bool check11 = check11_;
  return PlanGup(code, season, check11);
}

std::vector<std::string> ScriptPanel::GupEntries(const std::string& name) const {
  return ScriptEntries(ReadLines(Gups() / name));
}

void ScriptPanel::autofart(const std::string& season) {
  const std::string code = text5_;
  // Every file is checked before the first one runs: a half missing changes nothing.
  const std::vector<GupStep> steps = PlanGup(code, season, check11_);
  // The list is pointed at every .gup file, the same set the plan came from, so LoadGupFile finds
  // each step.
  PointFile10(Gups(), "*.gup");
  std::vector<std::string> failures;
  bool cancelled = false;
  for (const GupStep& step : steps) {
    try {
      try {
        // A failed skinkill is recorded and the file still loads; only a cancel goes on to the
        // outer catch.
        if (step.skinkill_first) hooks_.Skinkill();
      } catch (const Cancelled&) {
        throw;
      } catch (const KexError& e) {
        failures.push_back(e.what());
      }
      try {
        LoadGupFile(step.file);
      } catch (const Cancelled&) {
        throw;
      } catch (const KexError& e) {
        failures.push_back(step.file + ": " + e.what());
      }
    } catch (const Cancelled& e) {
      failures.push_back(StoppedHere(e));
      cancelled = true;
      break;
    }
  }
  text5_ = code;  // showing a file may have changed it
  hooks_.AfterRun();
  ThrowAll("The GUP combination " + code + " could not be loaded whole:", failures, cancelled);
}

void ScriptPanel::Label53_Click() {
  // The packages are the .set files of the Autoscripts folder, and a new list drops the selection.
  gupc_ = ListMatching(Autoscripts(), "*.set");
  gupc_selected_ = -1;
}

void ScriptPanel::GUPC_Click(int index) {
  if (index < 0 || index >= static_cast<int>(gupc_.size()))
    throw Refused("The package list has no entry " + std::to_string(index));
  gupc_selected_ = index;
  list9_.clear();
  label51_.clear();
  image4_.reset();
  // The KEX folder's newpic is the picture shown unless the package names a preview folder that
  // holds a picture.
  if (auto newpic = FindCi(state_.KEXDir(), "newpic"); newpic && IsFile(*newpic)) image4_ = newpic;
  Package package = ParsePackage(ReadLines(Autoscripts() / gupc_[static_cast<std::size_t>(index)]));
  label51_ = package.description;
  list9_ = package.entries;
  if (package.preview_folder) {
    fs::path folder = ResolveCi(state_.KEXDir(), *package.preview_folder);
    if (IsFolder(folder)) {
      std::vector<std::string> pictures = ListMatching(folder, ".pic;*.jpg;*.bmp;mypic");
      if (!pictures.empty()) image4_ = folder / pictures.front();
    }
  }
}

void ScriptPanel::List9_Click(int index) {
  if (index < 0 || index >= static_cast<int>(list9_.size()))
    throw Refused("The package has no entry " + std::to_string(index));
  label51_.clear();
  image4_.reset();
  const std::string& name = list9_[static_cast<std::size_t>(index)];
  // An entry with folder parts, or one that names no folder, shows nothing once the text and
  // picture are cleared.
  if (!IsPlainComponent(name)) return;
  fs::path folder = ResolveCi(state_.KEXDir(), name);
  if (!IsFolder(folder)) return;
  std::vector<std::string> pictures = ListMatching(folder, "*.jpg;*.bmp;mypic");
  if (!pictures.empty()) image4_ = folder / pictures.front();
  for (const auto& line : ReadContents(folder)) label51_ += line + "\r\n";
}

void ScriptPanel::ShowPackage(const std::string& name) {
  // The package matches with or without its .set ending, in any case.
  for (std::size_t i = 0; i < gupc_.size(); ++i)
    if (EqualsCi(gupc_[i], name) || EqualsCi(gupc_[i], name + ".set"))
      return GUPC_Click(static_cast<int>(i));
  throw Refused("No package \"" + ShownName(name) + "\" in " + Autoscripts().string());
}

}  // namespace kex
