#include "base/change.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>

#include "base/errors.h"
#include "base/listings.h"
#include "base/names.h"
#include "base/platform.h"
#include "base/text_lines.h"

namespace kex {
namespace {

constexpr const char* kHeader = "KEX change";

std::string Hex(std::string_view bytes) {
  static const char digits[] = "0123456789abcdef";
  std::string out;
  out.reserve(bytes.size() * 2);
  for (unsigned char c : bytes) {
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out;
}

bool Unhex(std::string_view text, std::string& out) {
  if (text.size() % 2) return false;
  auto value = [](char c) {
    return c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
  };
  out.clear();
  for (std::size_t i = 0; i < text.size(); i += 2) {
    int hi = value(text[i]), lo = value(text[i + 1]);
    if (hi < 0 || lo < 0) return false;
    out += static_cast<char>(hi * 16 + lo);
  }
  return true;
}

std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  for (;;) {
    auto tab = line.find('\t', start);
    fields.push_back(line.substr(start, tab - start));
    if (tab == std::string::npos) return fields;
    start = tab + 1;
  }
}

// Paths are journalled relative to one of the two directories ("E" or "K"), so that an entry
// can never name a place outside them.
template <typename Char>
bool IsSeparator(Char c) {
  return c == '/' || c == '\\';
}

// True when a relative path's text has no empty, "." or ".." component.
template <typename Text>
bool PlainRest(const Text& rest) {
  std::size_t start = 0;
  for (;;) {
    std::size_t end = start;
    while (end < rest.size() && !IsSeparator(rest[end])) ++end;
    std::size_t n = end - start;
    if (n == 0 || (n == 1 && rest[start] == '.') ||
        (n == 2 && rest[start] == '.' && rest[start + 1] == '.'))
      return false;
    if (end == rest.size()) return true;
    start = end + 1;
  }
}

struct Roots {
  fs::path eaw, kex;
  std::string Encode(const fs::path& path) const {
    // The common case, a path built from the directory as the session holds it, by its text:
    // the path library's lexical operations cost more than the file operation they note.
    const auto& text = path.native();
    for (const auto& [tag, root] :
         {std::pair<const char*, const fs::path&>{"E", eaw}, {"K", kex}}) {
      const auto& base = root.native();
      if (base.empty() || text.size() <= base.size() + 1 ||
          text.compare(0, base.size(), base) != 0 || !IsSeparator(text[base.size()]))
        continue;
      auto rest = text.substr(base.size() + 1);
      if (PlainRest(rest)) return std::string(tag) + "\t" + platform::PathText(fs::path(rest));
    }
    fs::path normal = path.lexically_normal();
    for (const auto& [tag, root] :
         {std::pair<const char*, const fs::path&>{"E", eaw}, {"K", kex}}) {
      if (root.empty()) continue;
      fs::path rel = normal.lexically_relative(root.lexically_normal());
      if (!rel.empty() && *rel.begin() != ".." && rel != ".")
        return std::string(tag) + "\t" + platform::PathText(rel);
    }
    throw FileError("note in the journal", platform::PathText(path),
                    "it lies outside the game and KEX directories");
  }
  // The path a journalled pair of fields names. Throws PassedOver when it names no place inside
  // the two directories, or one reached through a link there.
  fs::path Decode(const std::string& tag, const std::string& text) const;
};

// Why an entry of the journal was not followed, in the player's words.
struct PassedOver {
  std::string why;
};

fs::path Roots::Decode(const std::string& tag, const std::string& text) const {
  const fs::path& root = tag == "E" ? eaw : kex;
  fs::path rel(text);
  bool inside = (tag == "E" || tag == "K") && !text.empty() && !root.empty() &&
                !rel.is_absolute() && !rel.has_root_name() && !rel.has_root_directory();
  for (const auto& part : rel) inside = inside && part != "..";
  if (!inside) throw PassedOver{"it names a place outside the game and KEX directories"};
  // A folder on the way that is a link may lead anywhere: its target is none of the selector's.
  if (auto link = FirstLink(root, rel.parent_path()))
    throw PassedOver{"\"" + platform::PathText(*link) +
                     "\" is a link, which may lead outside the game and KEX directories; the "
                     "undo never follows a link"};
  return root / rel;
}

// The offset of a "bytes" entry.
std::uint64_t Offset(const std::string& text) {
  std::uint64_t offset = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), offset);
  if (ec == std::errc::result_out_of_range) throw PassedOver{"the offset is too large"};
  if (ec != std::errc() || end != text.data() + text.size())
    throw PassedOver{"the offset is not a number"};
  return offset;
}

// Undoes one journal entry; throws PassedOver when it is not followed, KexError when it fails.
void UndoEntry(const Roots& roots, const std::vector<std::string>& f) {
  if (f[0] == "created" && f.size() == 3) {
    RemoveIfPresent(roots.Decode(f[1], f[2]));
  } else if (f[0] == "copy" && f.size() == 5) {
    fs::path a = roots.Decode(f[1], f[2]), b = roots.Decode(f[3], f[4]);
    // A later step may have put a file there that an undo of its own already took back.
    if (!IsFile(a)) CopyFileOver(b, a);
  } else if (f[0] == "bytes" && f.size() == 5) {
    fs::path a = roots.Decode(f[1], f[2]);
    std::uint64_t offset = Offset(f[3]);
    std::string old;
    if (!Unhex(f[4], old)) throw PassedOver{"the old bytes are damaged"};
    InPlaceFile file(a);
    file.Write(offset, old);
    file.Close();
  } else if (f[0] == "copies" && f.size() >= 5) {
    // The folders come as "<folder>/x": the names follow them.
    fs::path dir = roots.Decode(f[1], f[2]).parent_path();
    fs::path source = roots.Decode(f[3], f[4]).parent_path();
    for (std::size_t i = 5; i < f.size(); ++i)
      if (!PlainRest(f[i]) || f[i].find_first_of("/\\") != std::string::npos)
        throw PassedOver{"\"" + ShownName(f[i]) + "\" is not a plain file name"};
    for (std::size_t i = 5; i < f.size(); ++i)
      if (!IsFile(dir / f[i])) CopyFileOver(source / f[i], dir / f[i]);
  } else if (f[0] == "saved" && f.size() == 5) {
    fs::path a = roots.Decode(f[1], f[2]), b = roots.Decode(f[3], f[4]);
    // The file's old content back in its place; done already when the saved copy is gone.
    if (IsFile(b)) {
      RemoveIfPresent(a);
      MoveFileTo(b, a);
    }
  } else if (f[0] == "renamed" && f.size() == 5) {
    fs::path a = roots.Decode(f[1], f[2]), b = roots.Decode(f[3], f[4]);
    // A file or a folder (a music or skin set); done already when `b` is gone.
    std::error_code ec;
    if (fs::exists(fs::symlink_status(b, ec)) && !fs::exists(fs::symlink_status(a, ec)))
      MoveFileTo(b, a);
  } else {
    throw PassedOver{"it is not an entry the selector writes"};
  }
}

// What the player reads of line `number` of the journal: on one line, tabs as blanks, a long
// line (an unload's thousands of names) cut.
std::string LineOfJournal(std::size_t number, std::string line) {
  std::replace(line.begin(), line.end(), '\t', ' ');
  constexpr std::size_t kShown = 100;
  if (line.size() > kShown) line = line.substr(0, kShown) + "...";
  return "line " + std::to_string(number) + " of the journal, \"" + ShownName(line) + "\": ";
}

// The whole lines of a journal, and where each begins: a last line without its ending was cut
// short while being written, so the step it names never began.
std::vector<std::string> WholeLines(const std::string& text,
                                    std::vector<std::size_t>* starts = nullptr) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (;;) {
    auto end = text.find("\r\n", start);
    if (end == std::string::npos) return lines;
    lines.push_back(text.substr(start, end - start));
    if (starts) starts->push_back(start);
    start = end + 2;
  }
}

}  // namespace

Change::Change(const fs::path& eaw_dir, const fs::path& kex_dir, std::string what)
    : eaw_dir_(eaw_dir),
      kex_dir_(kex_dir),
      journal_(kex_dir / kJournalFile),
      what_(std::move(what)) {
  if (ActiveNotes()) {
    // A step of a larger change (a load within Reset All): it is undone with that change.
    outer_ = dynamic_cast<Change*>(ActiveNotes());
    if (outer_) {
      mark_ = outer_->written_;
      return;
    }
  }
  if (IsFile(journal_))
    throw Refused("A change was cut short (" + FindPendingChange(kex_dir).what +
                  "); recover it first. Nothing was changed.");
  alive_ = true;
  ActiveNotes() = this;
  kept_.emplace();
}

Change::~Change() {
  if (alive_) Undo();
}

void Change::End() {
  if (ActiveNotes() == this) ActiveNotes() = nullptr;
  if (open_) std::fclose(static_cast<std::FILE*>(file_));
  open_ = alive_ = false;
  kept_.reset();
}

void Change::Open() {
  // The journal is begun at the first step: a change that finds nothing to do writes nothing.
  FaultPoint(FsOp::kOpen, journal_, "write");
  std::FILE* f = platform::OpenFile(journal_, "wb");
  if (!f)
    throw FileError("write", platform::PathText(journal_),
                    std::error_code(errno, std::generic_category()));
  std::setvbuf(f, nullptr, _IONBF, 0);
  listings::Added(journal_, fs::file_type::regular);
  file_ = f;
  open_ = begun_ = true;
  try {
    Append(std::string(kHeader) + "\t" + what_);
  } catch (...) {
    // A journal without its first line would be read wrongly: none is better.
    std::fclose(f);
    open_ = begun_ = false;
    std::error_code ignored;
    if (fs::remove(journal_, ignored)) listings::Removed(journal_);
    throw;
  }
}

void Change::Append(const std::string& line) {
  ThrowIfBroken();
  try {
    if (!open_) Open();
    FaultPoint(FsOp::kWrite, journal_, "write");
    std::string text = line + "\r\n";
    auto* f = static_cast<std::FILE*>(file_);
    // Unbuffered: the entry reaches the system before its step begins, so a kill finds it.
    if (std::fwrite(text.data(), 1, text.size(), f) != text.size())
      throw FileError("write", platform::PathText(journal_),
                      std::error_code(errno ? errno : EIO, std::generic_category()));
    written_ += text.size();
  } catch (const FileError& e) {
    // Part of the line may be written: an entry after it would be read as a damaged one.
    broken_ = e;
    throw;
  }
}

void Change::ThrowIfBroken() const {
  if (outer_) return outer_->ThrowIfBroken();
  if (broken_) throw *broken_;
}

void Change::Created(const fs::path& path) {
  if (outer_) return outer_->Created(path);
  std::uint64_t at = written_;
  Append("created\t" + Roots{eaw_dir_, kex_dir_}.Encode(path));
  noted_.emplace(path.string(), at);
}

void Change::CopyOf(const fs::path& path, const fs::path& source) {
  if (outer_) return outer_->CopyOf(path, source);
  Roots roots{eaw_dir_, kex_dir_};
  std::uint64_t at = written_;
  Append("copy\t" + roots.Encode(path) + "\t" + roots.Encode(source));
  noted_.emplace(path.string(), at);
}

std::vector<bool> Change::CopiesIn(const fs::path& dir, const fs::path& source,
                                   const std::vector<std::string>& names) {
  if (outer_) return outer_->CopiesIn(dir, source, names);
  // One line for a whole folder: an unload notes thousands of files; the caller deletes them
  // with the notes held (NotesHeld). Within Reset All a later folder's unload may name a file an
  // earlier one already took: the first note stands.
  std::vector<bool> noted(names.size(), false);
  Roots roots{eaw_dir_, kex_dir_};
  std::string line = "copies\t" + roots.Encode(dir / "x") + "\t" + roots.Encode(source / "x");
  std::string base = (dir / "x").string();
  base.pop_back();
  bool any = false;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (!copies_.emplace(base + names[i], written_).second) continue;
    line += "\t" + names[i];
    noted[i] = any = true;
  }
  if (any) Append(line);
  return noted;
}

bool Change::SaveAside(const fs::path& path, bool keep) {
  fs::path folder = kex_dir_ / kJournalFolder;
  fs::path aside = folder / std::to_string(++saved_);
  std::string entry = "saved\t" + Roots{eaw_dir_, kex_dir_}.Encode(path) + "\t" +
                      Roots{eaw_dir_, kex_dir_}.Encode(aside);
  NotesHeld held;  // the journal's own moves are no steps of the change
  if (!aside_folder_made_) {
    MakeFolder(folder);
    aside_folder_made_ = true;
  }
  if (!keep) {
    // Noted first: killed before the rename, the entry finds nothing aside and does nothing.
    Append(entry);
    if (platform::ReplaceFile(path, aside) == 0) {
      listings::Removed(path);
      return true;
    }
  }
  // A file the game must never be without (eaw.exe replaced whole), or another file system: a
  // whole copy first, noted after, so that an entry never names a copy cut short. A copy whose
  // step fails goes at once: nothing else would remove it before the next start.
  auto drop_copy = [&] {
    std::error_code ignored;
    fs::remove(aside, ignored);
  };
  try {
    CopyFileOver(path, aside);
  } catch (const FileError& e) {
    drop_copy();
    throw FileError(
        e, " (a copy of \"" + platform::PathText(path) + "\" kept until the change is whole)");
  }
  try {
    if (keep) Append(entry);
  } catch (const FileError&) {
    drop_copy();
    throw;
  }
  return false;
}

void Change::BeforeReplace(const fs::path& path) {
  // Counted as noted once its note is made: a step whose note failed was not made.
  if (noted_.count(path.string())) return;
  std::uint64_t at = written_;
  std::error_code ec;
  auto st = fs::symlink_status(path, ec);
  if (fs::is_regular_file(st) || fs::is_symlink(st)) {
    // The game's program and the library's records stay in place until their replacement takes
    // them; any other file is moved aside at once, which costs a rename instead of a copy.
    Roots roots{eaw_dir_, kex_dir_};
    bool keep = EqualsCi(path.filename().string(), "eaw.exe") ||
                roots.Encode(path).compare(0, 2, "K\t") == 0;
    SaveAside(path, keep);
  } else
    Append("created\t" + Roots{eaw_dir_, kex_dir_}.Encode(path));
  noted_.emplace(path.string(), at);
}

bool Change::BeforeRemove(const fs::path& path) {
  if (noted_.count(path.string())) return false;
  if (!IsFile(path)) return false;
  std::uint64_t at = written_;
  bool gone = SaveAside(path, /*keep=*/false);
  noted_.emplace(path.string(), at);
  return gone;
}

void Change::BeforeRename(const fs::path& from, const fs::path& to) {
  std::error_code ec;
  if (IsFile(to) && !noted_.count(to.string())) SaveAside(to, /*keep=*/true);
  Roots roots{eaw_dir_, kex_dir_};
  Append("renamed\t" + roots.Encode(from) + "\t" + roots.Encode(to));
  noted_.erase(to.string());  // what lies there now is `from`'s, noted by the rename
}

void Change::BeforeWrite(const fs::path& path, std::uintmax_t offset, std::string_view old) {
  Append("bytes\t" + Roots{eaw_dir_, kex_dir_}.Encode(path) + "\t" + std::to_string(offset) + "\t" +
         Hex(old));
}

void Change::Commit() {
  if (outer_ || !alive_) return;
  End();
  if (!begun_) {
    if (aside_folder_made_) RemoveAside();  // made for a step whose entry failed
    return;
  }
  // The journal goes first: that is the moment the change is whole. The old contents beside it
  // go after; a start finds them, with no journal, as litter.
  RemoveFile(journal_);
  if (saved_) RemoveAside();
}

void Change::RemoveAside() {
  // The folder holds only the numbered files this change put there: each is removed by name,
  // which costs less than listing the folder; anything else there leaves it to remove_all.
  fs::path folder = kex_dir_ / kJournalFolder;
  std::error_code ec;
  for (std::size_t i = 1; i <= saved_; ++i) fs::remove(folder / std::to_string(i), ec);
  if (!fs::remove(folder, ec) && ec) fs::remove_all(folder, ec);
  listings::Removed(folder);
  listings::Forget(folder);
}

std::vector<std::string> Change::Undo() {
  if (outer_)
    return outer_->joined_alone_ && outer_->alive_ ? outer_->UndoSince(mark_)
                                                   : std::vector<std::string>{};
  if (!alive_) return {};
  End();
  if (!begun_) {
    if (aside_folder_made_) RemoveAside();
    return {};
  }
  return Recover(eaw_dir_, kex_dir_);
}

void ThrowUndone(const KexError& e, const std::string& reason, const std::string& what,
                 const std::vector<std::string>& failures) {
  if (dynamic_cast<const Refused*>(&e) && failures.empty()) throw;
  std::string text = reason + "\nThe " + what.substr(what.rfind("the ", 0) == 0 ? 4 : 0) +
                     " was undone: the game and the record are as before.";
  for (const auto& f : failures) text += "\n- could not be undone: " + f;
  // A file that failed stays a FileError: callers and the exit code tell it from a refusal.
  if (dynamic_cast<const Cancelled*>(&e)) throw Cancelled(text);  // a run stops at it
  auto* file = dynamic_cast<const FileError*>(&e);
  if (file && reason == e.what()) throw FileError(*file, text.substr(reason.size()));
  throw KexError(text);
}

Change* ActiveChange() { return dynamic_cast<Change*>(ActiveNotes()); }

PendingChange FindPendingChange(const fs::path& kex_dir) {
  PendingChange pending;
  try {
    fs::path journal = kex_dir / kJournalFile;
    if (!IsFile(journal)) return pending;
    std::vector<std::string> lines = WholeLines(ReadFile(journal, kJournalFileLimit));
    pending.what = "a change of the selector";
    if (!lines.empty()) {
      // A journal saved again by an editor may have gained a byte-order mark.
      if (lines[0].rfind("\xEF\xBB\xBF", 0) == 0) lines[0].erase(0, 3);
      auto fields = Fields(lines[0]);
      if (fields.size() == 2 && fields[0] == kHeader && !fields[1].empty())
        pending.what = fields[1];
      pending.steps = lines.size() - 1;
    }
  } catch (const std::exception&) {
    pending.what = "a change of the selector";
  }
  return pending;
}

namespace {

// Undoes the entries of `journal` that begin at byte `mark` or later (never its first line), the
// last first, each cut from the journal once undone.
void UndoEntries(const fs::path& eaw_dir, const fs::path& kex_dir, const fs::path& journal,
                 std::uint64_t mark, std::vector<std::string>& failures) {
  std::vector<std::size_t> starts;
  std::vector<std::string> lines = WholeLines(ReadFile(journal, kJournalFileLimit), &starts);
  Roots roots{eaw_dir, kex_dir};
  for (std::size_t i = lines.size(); i-- > 1 && starts[i] >= mark;) {
    try {
      UndoEntry(roots, Fields(lines[i]));
    } catch (const PassedOver& passed) {
      failures.push_back(LineOfJournal(i + 1, lines[i]) + passed.why);
    } catch (const std::exception& e) {
      failures.push_back(e.what());
    }
    // The entry leaves the journal once undone: a recovery cut short goes on from here, and
    // never undoes a step twice (deleting a file the undo of an earlier step put back).
    std::error_code ec;
    fs::resize_file(journal, starts[i], ec);
    if (ec) throw FileError("write", platform::PathText(journal), ec);
  }
}

}  // namespace

std::vector<std::string> Change::UndoSince(std::uint64_t mark) {
  std::vector<std::string> failures;
  if (!open_ || written_ <= mark) return failures;
  {
    NotesHeld held;  // the undo's own moves are no steps of the change
    UndoEntries(eaw_dir_, kex_dir_, journal_, mark, failures);
  }
  std::error_code ec;
  written_ = fs::file_size(journal_, ec);
  if (ec) throw FileError("write", platform::PathText(journal_), ec);
  platform::SeekFile(static_cast<std::FILE*>(file_), static_cast<std::int64_t>(written_), SEEK_SET);
  // What was noted since is as it was again: a later step notes it anew.
  for (auto* notes : {&noted_, &copies_})
    for (auto it = notes->begin(); it != notes->end();)
      it = it->second >= mark ? notes->erase(it) : std::next(it);
  return failures;
}

std::vector<std::string> Recover(const fs::path& eaw_dir, const fs::path& kex_dir) {
  fs::path journal = kex_dir / kJournalFile;
  if (!IsFile(journal)) return {};
  std::vector<std::string> failures;
  UndoEntries(eaw_dir, kex_dir, journal, 0, failures);
  std::error_code ec;
  fs::remove_all(kex_dir / kJournalFolder, ec);
  listings::Removed(kex_dir / kJournalFolder);
  listings::Forget(kex_dir / kJournalFolder);
  RemoveFile(journal);
  return failures;
}

}  // namespace kex
