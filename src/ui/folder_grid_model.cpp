/*
 * Presents the grid's visible rows as a table with three columns. It keeps the visible grid
 * indices, a cache of "!" marks that fills in as cells are drawn and, during long work, a frozen
 * copy of the rows. data() reads the frozen copy or the live grid, and both go through Data, which
 * picks each role's value by column. Refresh clears the marks when the loaded rows change and
 * resets the model when the visible rows change.
 */
#include "ui/folder_grid_model.h"

#include <QColor>
#include <QFont>
#include <algorithm>
#include <exception>

#include "ui/text_codec.h"

namespace kex::ui {
namespace {

const QString kMarkTip = QStringLiteral(
    "Loading it writes over files or eaw.exe bytes of a loaded folder: \"About this folder\" "
    "says which");

}  // namespace

QColor FolderGridModel::MarkBackground() { return QColor(255, 214, 110); }  // amber, not green
QColor FolderGridModel::MarkText() { return QColor(120, 60, 0); }

FolderGridModel::FolderGridModel(const FolderGrid& grid, QObject* parent)
    : QAbstractTableModel(parent), grid_(grid), visible_(VisibleRows()), marks_for_(LoadedRows()) {}

std::vector<int> FolderGridModel::VisibleRows() const {
  std::vector<int> rows;
  const auto& all = grid_.rows();
  rows.reserve(all.size());
  for (std::size_t i = 0; i < all.size(); ++i)
    if (all[i].visible) rows.push_back(static_cast<int>(i));
  return rows;
}

int FolderGridModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(visible_.size());
}

int FolderGridModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : 3;
}

QVariant FolderGridModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= static_cast<int>(visible_.size())) return {};
  auto at = static_cast<std::size_t>(index.row());
  // The frozen copy holds one entry per visible row as of Freeze, so the model row indexes it
  // directly. A shorter copy answers with an empty value.
  if (frozen_) {
    if (at >= frozen_->rows.size()) return {};
    const FrozenRow& row = frozen_->rows[at];
    return Data(index, role, row.path, row.name, row.loaded, row.colour, row.marked);
  }
  const auto& rows = grid_.rows();
  auto i = static_cast<std::size_t>(visible_[at]);
  if (i >= rows.size()) return {};
  // The mark is worked out only for white rows and only for the roles NeedsMark names, so a loaded
  // row never costs a ClickTouchesLoaded call.
  const FolderRow& row = rows[i];
  // The path is made only when asked: a repaint asks for names and colours alone.
  return Data(index, role,
              role == Qt::DisplayRole && index.column() == 0 ? PathToQt(row.path()) : QString(),
              role == Qt::DisplayRole && index.column() == 1 ? FsToQt(row.name) : QString(),
              row.loaded, row.colour, !row.loaded && NeedsMark(index, role) && Marked(i));
}

bool FolderGridModel::NeedsMark(const QModelIndex& index, int role) {
  // Tooltips ask for the mark on columns 1 and 2, so hovering over the name also explains a "!".
  // The drawing roles need it only for column 2.
  if (role == Qt::ToolTipRole) return index.column() != 0;
  return index.column() == 2 && (role == Qt::DisplayRole || role == Qt::BackgroundRole ||
                                 role == Qt::ForegroundRole || role == Qt::FontRole);
}

bool FolderGridModel::Marked(std::size_t i) const {
  const std::size_t count = grid_.rows().size();
  // The cache is refilled with -1 whenever its size differs from the grid's. For example, a grid
  // that grows from 10 to 12 rows loses every worked-out mark.
  if (marks_.size() != count) marks_.assign(count, -1);
  if (i >= count) return false;
  if (marks_[i] < 0) {
    bool touches = false;
    try {
      touches = grid_.ClickTouchesLoaded(static_cast<int>(i) + 1);
    } catch (const std::exception&) {
      // A folder that cannot be read goes unmarked: a click on it says what is wrong.
    }
    marks_[i] = touches ? 1 : 0;
  }
  return marks_[i] == 1;
}

QVariant FolderGridModel::Data(const QModelIndex& index, int role, const QString& path,
                               const QString& name, bool loaded, Colour colour, bool marked) const {
  const bool mark = marked && index.column() == 2;
  switch (role) {
    case Qt::DisplayRole:
      if (index.column() == 0) return path;
      if (index.column() == 1) return name;
      // Column 2 shows "S" for a loaded row, "!" for a marked white row, and nothing otherwise.
      // Both callers pass marked as false for a loaded row.
      return loaded ? QStringLiteral("S") : mark ? QStringLiteral("!") : QString();
    case Qt::BackgroundRole:
      if (index.column() == 1) return QColor(colour.r, colour.g, colour.b);
      return mark ? MarkBackground() : QVariant();
    case Qt::ForegroundRole:
      if (index.column() == 1) return QColor(Qt::black);
      return mark ? MarkText() : QVariant();
    case Qt::FontRole: {
      if (!mark) return {};
      QFont bold;
      bold.setBold(true);
      return bold;
    }
    case Qt::ToolTipRole:
      return marked ? kMarkTip : QVariant();
    case Qt::TextAlignmentRole:
      return index.column() == 2 ? QVariant(Qt::AlignCenter) : QVariant();
    default:
      return {};
  }
}

void FolderGridModel::Freeze() {
  auto frozen = std::make_unique<Frozen>();
  const auto& rows = grid_.rows();
  frozen->rows.reserve(visible_.size());
  for (int i : visible_) {
    // Stops at the first visible index past the grid's end. A visible_ list older than the grid
    // then yields fewer frozen rows, and data() answers those rows with empty values.
    if (static_cast<std::size_t>(i) >= rows.size()) break;
    const FolderRow& row = rows[static_cast<std::size_t>(i)];
    // A mark not worked out yet stays off until the work is over.
    const bool marked = !row.loaded && static_cast<std::size_t>(i) < marks_.size() &&
                        marks_[static_cast<std::size_t>(i)] == 1;
    frozen->rows.push_back(
        {PathToQt(row.path()), FsToQt(row.name), row.loaded, row.colour, marked});
  }
  frozen->header = ToQt(grid_.Header());
  frozen_ = std::move(frozen);
}

QVariant FolderGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  if (section == 1) return frozen_ ? frozen_->header : ToQt(grid_.Header());
  return {};
}

std::vector<std::pair<int, unsigned>> FolderGridModel::LoadedRows() const {
  std::vector<std::pair<int, unsigned>> loaded;
  const auto& rows = grid_.rows();
  for (std::size_t i = 0; i < rows.size(); ++i)
    if (rows[i].loaded) loaded.emplace_back(static_cast<int>(i), rows[i].load_seq);
  return loaded;
}

void FolderGridModel::ForgetMarks() {
  marks_.clear();
  ++generation_;
  if (!visible_.empty()) Q_EMIT dataChanged(index(0, 2), index(rowCount() - 1, 2));
}

void FolderGridModel::Refresh() {
  std::vector<std::pair<int, unsigned>> loaded = LoadedRows();
  // Comparing index and load_seq pairs catches a folder that was unloaded and loaded again, which
  // changes the load order even when the same rows are loaded.
  if (loaded != marks_for_) {
    marks_for_ = std::move(loaded);
    marks_.clear();
    ++generation_;
  }
  std::vector<int> now = VisibleRows();
  if (now != visible_) {
    beginResetModel();
    visible_ = std::move(now);
    endResetModel();
  } else if (!visible_.empty()) {
    Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, 2));
  }
  Q_EMIT headerDataChanged(Qt::Horizontal, 0, 2);
}

int FolderGridModel::GridRow(int model_row) const {
  // A model row out of range gives 0, meaning no row. Otherwise it gives the 0-based grid index
  // plus one: with visible_ {2,5,9}, model row 2 gives grid row 10.
  if (model_row < 0 || model_row >= static_cast<int>(visible_.size())) return 0;
  return visible_[static_cast<std::size_t>(model_row)] + 1;
}

int FolderGridModel::ModelRow(int grid_row) const {
  // visible_ is built in ascending order, so a binary search works here. With visible_ {2,5,9},
  // grid row 6 looks for 5 and gives model row 1, while grid row 4 looks for 3, which is absent,
  // and gives -1.
  auto it = std::lower_bound(visible_.begin(), visible_.end(), grid_row - 1);
  if (it == visible_.end() || *it != grid_row - 1) return -1;
  return static_cast<int>(it - visible_.begin());
}

}  // namespace kex::ui
