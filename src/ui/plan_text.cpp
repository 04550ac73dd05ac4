/*
 * Turns the core's plan lines into short English: PlanText picks a refusal, a load summary or an
 * unload summary; WritesOverText lists what a load overwrites; CellsOf fills one row of the
 * conflicts table. Each plan line has a kind and positional fields, read through Field. Findings
 * are gathered into Groups keyed by folder in first-seen order. FewNamed names the first three
 * groups and folds the rest into one "N more folders" part, and Listed joins the parts with commas
 * and a final "and".
 */
#include "ui/plan_text.h"

#include <QStringList>
#include <functional>
#include <utility>

#include "ui/text_codec.h"

namespace kex::ui {
namespace {

constexpr int kNamesShown = 3;   // folders named per kind of finding; the others are counted
constexpr int kRangesShown = 2;  // byte ranges shown per folder
constexpr int kItemsShown = 5;   // lines of the question
// The core's words for whose a file is (change_plan.h).
const QString kTheGame = QStringLiteral("the game");
const QString kGamesOriginal = QStringLiteral("the game's original");

// A missing field gives an empty string, so a short line yields blank text instead of failing.
QString Field(const PlanLine& line, std::size_t i) {
  return i < line.fields.size() ? FsToQt(line.fields[i]) : QString();
}

// Counted(0, "file", "files") gives "no files", Counted(1, …) gives "1 file" and Counted(12, …)
// gives "12 files".
QString Counted(std::size_t n, const char* one, const char* many) {
  if (n == 0) return QStringLiteral("no ") + QLatin1String(many);
  return QStringLiteral("%1 %2").arg(n).arg(QLatin1String(n == 1 ? one : many));
}

/// "A", "A and B", "A, B and C".
QString Listed(const QStringList& parts) {
  // No parts give an empty string and one part gives itself; {A, B, C} becomes "A, B" + " and " +
  // "C".
  if (parts.size() < 2) return parts.join(QString());
  return parts.mid(0, parts.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" and ") +
         parts.back();
}

/// A file as the player finds it in the game directory: "Savedata\raid.msn".
QString PlacedName(const QString& place, const QString& name) {
  // "top" stands for the game directory itself, so no folder prefix is added.
  return place == QStringLiteral("top") ? name : place + QLatin1Char('\\') + name;
}

// Duplicates go first, so a range reported by two lines counts once; {r1, r2, r3, r4} reads "r1,
// r2 and 2 more ranges".
QString ShortRanges(QStringList ranges) {
  ranges.removeDuplicates();
  if (ranges.size() <= kRangesShown) return ranges.join(QStringLiteral(", "));
  return ranges.mid(0, kRangesShown).join(QStringLiteral(", ")) + QStringLiteral(" and ") +
         Counted(static_cast<std::size_t>(ranges.size() - kRangesShown), "more range",
                 "more ranges");
}

/// Findings by the folder they concern, in the order the folders first come.
using Groups = std::vector<std::pair<QString, QStringList>>;

// The linear search keeps folders in first-seen order, and a repeated folder appends its items to
// its existing group.
void AddTo(Groups& groups, const QString& folder, const QStringList& items) {
  for (auto& group : groups)
    if (group.first == folder) {
      group.second << items;
      return;
    }
  groups.emplace_back(folder, items);
}

QString MoreFolders(int folders) {
  return QStringLiteral("%1 more folder%2")
      .arg(folders)
      .arg(QLatin1String(folders == 1 ? "" : "s"));
}

/// The first few groups as `named` says, then the others as `more` sums them up (the number of
/// their items, the words "N more folders").
QStringList FewNamed(const Groups& groups,
                     const std::function<QString(int, const QString&, const QStringList&)>& named,
                     const std::function<QString(int, const QString&)>& more) {
  QStringList parts;
  int others = 0, other_items = 0;
  for (const auto& [folder, items] : groups) {
    // named gets the 0-based position of the part it builds. Five groups of 1 to 5 items give
    // three named parts, then more(9, "2 more folders").
    if (parts.size() < kNamesShown) {
      parts << named(static_cast<int>(parts.size()), folder, items);
    } else {
      ++others;
      other_items += static_cast<int>(items.size());
    }
  }
  if (others > 0) parts << more(other_items, MoreFolders(others));
  return parts;
}

QString WritesOverClause(const Groups& owners) {
  return QStringLiteral("writes over ") +
         Listed(FewNamed(
             owners,
             [](int i, const QString& owner, const QStringList& files) {
               const auto n = static_cast<std::size_t>(files.size());
               // Only the first part carries the word: "3 files of C-Set One, 1 of the game and 4
               // of 2 more folders".
               return (i == 0 ? Counted(n, "file", "files") : QString::number(n)) +
                      QStringLiteral(" of ") + owner;
             },
             [](int n, const QString& folders) {
               return QStringLiteral("%1 of %2").arg(n).arg(folders);
             }));
}

QString SharedBytesClause(const Groups& folders, std::size_t patches) {
  const QString subject = patches > 1 ? QStringLiteral("its patches share bytes ")
                                      : QStringLiteral("its patch shares bytes ");
  // With one folder its ranges come before "of eaw.exe"; with several, each folder carries its own
  // ranges in parentheses.
  if (folders.size() == 1)
    return subject + ShortRanges(folders.front().second) + QStringLiteral(" of eaw.exe with ") +
           folders.front().first;
  return subject + QStringLiteral("of eaw.exe with ") +
         Listed(FewNamed(
             folders,
             [](int, const QString& folder, const QStringList& ranges) {
               return folder + QStringLiteral(" (") + ShortRanges(ranges) + QLatin1Char(')');
             },
             [](int, const QString& folders) { return folders; }));
}

// Each unload line becomes its own clause. Add lines are only counted. Overwrites are grouped by
// owner (field 2) with the file (field 1). Overlaps are grouped by folder (field 2) with
// comma-split ranges (field 1). Other kinds say nothing.
QString LoadText(const std::vector<PlanLine>& plan, std::size_t patches) {
  QStringList clauses;
  std::size_t added = 0;
  Groups owners, shared;
  for (const PlanLine& line : plan) {
    if (line.kind == "unload")
      clauses << QStringLiteral("unloads ") + Field(line, 0) + QStringLiteral(" (") +
                     (line.fields.size() > 1 ? ToQt(line.fields[1]) : QString()) + QLatin1Char(')');
    else if (line.kind == "add")
      ++added;
    else if (line.kind == "overwrite")
      AddTo(owners, Field(line, 2), {Field(line, 1)});
    else if (line.kind == "patch-overlap")
      AddTo(shared, Field(line, 2), Field(line, 1).split(QLatin1Char(',')));
    // The unload a kind rule makes first lists its own deletes and put-backs: its "unloads"
    // clause stands for them here.
  }
  // "adds no files" only where nothing else is said.
  if (added > 0 || (owners.empty() && shared.empty() && patches == 0))
    clauses << QStringLiteral("adds ") + Counted(added, "file", "files");
  // Clauses come in a fixed order: unloads, adds, writes over, then shared bytes. A folder with
  // patches but no overlap gets only "patches eaw.exe"; an empty plan with no patches reads
  // "Loading it: adds no files".
  if (!owners.empty()) clauses << WritesOverClause(owners);
  if (!shared.empty())
    clauses << SharedBytesClause(shared, patches);
  else if (patches > 0)
    clauses << QStringLiteral("patches eaw.exe");
  return QStringLiteral("Loading it: ") + clauses.join(QStringLiteral("; "));
}

QString PutBackClause(const Groups& sources) {
  return QStringLiteral("puts back ") +
         Listed(FewNamed(
             sources,
             [](int, const QString& from, const QStringList& files) {
               return QString::number(files.size()) +
                      (from == kGamesOriginal ? QStringLiteral(" of the game's originals")
                                              : QStringLiteral(" for ") + from);
             },
             [](int n, const QString& folders) {
               return QStringLiteral("%1 for %2").arg(n).arg(folders);
             }));
}

// Put-back lines whose field 1 starts with "eaw.exe " only name the folders that patch again; the
// others are grouped by field 2. A restore is either a range list or a whole rebuild.
QString UnloadText(const std::vector<PlanLine>& plan) {
  std::size_t deleted = 0, kept = 0;
  int ranges = 0;
  bool rebuilt = false;
  Groups put_back, patched_again;
  for (const PlanLine& line : plan) {
    if (line.kind == "delete") {
      ++deleted;
    } else if (line.kind == "keep") {
      ++kept;
    } else if (line.kind == "put-back") {
      // Bytes of eaw.exe come back as "eaw.exe RANGES": the folders that stay patch them again.
      if (Field(line, 1).startsWith(QStringLiteral("eaw.exe ")))
        AddTo(patched_again, Field(line, 2), {});
      else
        AddTo(put_back, Field(line, 2), {Field(line, 1)});
    } else if (line.kind == "restore") {
      // A field of "0x10-0x20,0x30-0x40" adds 2 to ranges; any restore not starting with "0x"
      // means eaw.exe is rebuilt.
      if (Field(line, 1).startsWith(QStringLiteral("0x")))
        ranges += static_cast<int>(Field(line, 1).split(QLatin1Char(',')).size());
      else
        rebuilt = true;
    }
  }
  QStringList clauses;
  // The deletes clause also shows with zero deletes when no keep, put-back, rebuild or range
  // clause would be said.
  if (deleted > 0 || (kept == 0 && put_back.empty() && !rebuilt && ranges == 0))
    clauses << QStringLiteral("deletes ") + Counted(deleted, "file", "files");
  if (kept > 0)
    clauses << QStringLiteral("keeps ") + Counted(kept, "file", "files") +
                   QStringLiteral(" changed since the load aside in the library");
  if (!put_back.empty()) clauses << PutBackClause(put_back);
  if (rebuilt) clauses << QStringLiteral("rebuilds eaw.exe from the reference");
  if (ranges > 0)
    clauses << QStringLiteral("copies back ") +
                   Counted(static_cast<std::size_t>(ranges), "byte range", "byte ranges") +
                   QStringLiteral(" of eaw.exe");
  // Only the first three folder names are listed here, and the others are not counted.
  if (!patched_again.empty()) {
    QStringList folders;
    for (const auto& group : patched_again) folders << group.first;
    clauses << QStringLiteral("patches the bytes it shared with ") +
                   Listed(folders.mid(0, kNamesShown)) + QStringLiteral(" again");
  }
  return QStringLiteral("Unloading it: ") + clauses.join(QStringLiteral("; "));
}

}  // namespace

// A refused line anywhere overrides every other line; its first field is the reason, and the
// reason is empty if the field is absent.
QString PlanText(const std::vector<PlanLine>& plan, bool unloading, std::size_t patches) {
  for (const PlanLine& line : plan)
    if (line.kind == "refused")
      return (unloading ? QStringLiteral("Unloading") : QStringLiteral("Loading")) +
             QStringLiteral(" it would be refused: ") +
             (line.fields.empty() ? QString() : ToQt(line.fields[0]));
  return unloading ? UnloadText(plan) : LoadText(plan, patches);
}

QString WritesOverText(const std::vector<PlanLine>& plan) {
  QStringList lines;
  int more = 0;
  for (const PlanLine& line : plan) {
    QString item;
    // Overwrites of files owned by the game itself are left out; only other folders' files are
    // named.
    if (line.kind == "overwrite" && Field(line, 2) != kTheGame)
      item = PlacedName(Field(line, 0), Field(line, 1)) + QStringLiteral(" from ") + Field(line, 2);
    else if (line.kind == "patch-overlap")
      item = QStringLiteral("bytes ") + ShortRanges(Field(line, 1).split(QLatin1Char(','))) +
             QStringLiteral(" of eaw.exe from ") + Field(line, 2);
    if (item.isEmpty()) continue;
    // At most five items are listed, then a count: seven items give five lines and "and 2 more".
    // With nothing to list, the result is empty.
    if (lines.size() < kItemsShown)
      lines << QStringLiteral("- ") + item;
    else
      ++more;
  }
  if (more > 0) lines << QStringLiteral("and %1 more").arg(more);
  return lines.join(QLatin1Char('\n'));
}

// A file conflict reads place, name and two folders, the winner being field 2. A byte overlap
// reads two folders with their parenthesised fields and ranges in field 4, the winner being field
// 0.
ConflictCells CellsOf(const PlanLine& conflict) {
  if (conflict.kind == "file")
    return {QStringLiteral("Same file"),
            Field(conflict, 2) + QStringLiteral(" and ") + Field(conflict, 3),
            PlacedName(Field(conflict, 0), Field(conflict, 1)), Field(conflict, 2)};
  if (conflict.kind == "patch-overlap")
    return {QStringLiteral("Same bytes"),
            Field(conflict, 0) + QStringLiteral(" (") + Field(conflict, 1) +
                QStringLiteral(") and ") + Field(conflict, 2) + QStringLiteral(" (") +
                Field(conflict, 3) + QLatin1Char(')'),
            QStringLiteral("eaw.exe ") + ShortRanges(Field(conflict, 4).split(QLatin1Char(','))),
            Field(conflict, 0)};
  // Any other kind shows its raw kind and all its fields space-joined, with the last two cells
  // left empty.
  QStringList fields;
  for (std::size_t i = 0; i < conflict.fields.size(); ++i) fields << Field(conflict, i);
  return {FsToQt(conflict.kind), fields.join(QLatin1Char(' ')), QString(), QString()};
}

}  // namespace kex::ui
