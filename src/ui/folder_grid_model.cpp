#include "ui/folder_grid_model.h"

#include <QColor>
#include <algorithm>

#include "ui/text_codec.h"

namespace kex::ui {

FolderGridModel::FolderGridModel(const FolderGrid& grid, QObject* parent)
    : QAbstractTableModel(parent), grid_(grid), visible_(VisibleRows()) {}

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
  if (frozen_) {
    if (at >= frozen_->rows.size()) return {};
    const FrozenRow& row = frozen_->rows[at];
    return Data(index, role, row.path, row.name, row.loaded, row.colour);
  }
  const auto& rows = grid_.rows();
  auto i = static_cast<std::size_t>(visible_[at]);
  if (i >= rows.size()) return {};
  const FolderRow& row = rows[i];
  // The path is made only when asked: a repaint asks for names and colours alone.
  return Data(index, role,
              role == Qt::DisplayRole && index.column() == 0 ? PathToQt(row.path()) : QString(),
              role == Qt::DisplayRole && index.column() == 1 ? FsToQt(row.name) : QString(),
              row.loaded, row.colour);
}

QVariant FolderGridModel::Data(const QModelIndex& index, int role, const QString& path,
                               const QString& name, bool loaded, Colour colour) const {
  switch (role) {
    case Qt::DisplayRole:
      if (index.column() == 0) return path;
      if (index.column() == 1) return name;
      return loaded ? QStringLiteral("S") : QString();
    case Qt::BackgroundRole:
      if (index.column() == 1) return QColor(colour.r, colour.g, colour.b);
      return {};
    case Qt::ForegroundRole:
      return index.column() == 1 ? QColor(Qt::black) : QVariant();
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
    if (static_cast<std::size_t>(i) >= rows.size()) break;
    const FolderRow& row = rows[static_cast<std::size_t>(i)];
    frozen->rows.push_back({PathToQt(row.path()), FsToQt(row.name), row.loaded, row.colour});
  }
  frozen->header = ToQt(grid_.Header());
  frozen_ = std::move(frozen);
}

QVariant FolderGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  if (section == 1) return frozen_ ? frozen_->header : ToQt(grid_.Header());
  return {};
}

void FolderGridModel::Refresh() {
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
  if (model_row < 0 || model_row >= static_cast<int>(visible_.size())) return 0;
  return visible_[static_cast<std::size_t>(model_row)] + 1;
}

int FolderGridModel::ModelRow(int grid_row) const {
  auto it = std::lower_bound(visible_.begin(), visible_.end(), grid_row - 1);
  if (it == visible_.end() || *it != grid_row - 1) return -1;
  return static_cast<int>(it - visible_.begin());
}

}  // namespace kex::ui
