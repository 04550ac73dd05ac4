#pragma once
// Unigrid's rows as a table model over the core's FolderGrid: column 0 the folder's path (kept
// hidden), 1 its name, 2 the "S" mark. Only the rows the core marks visible are listed, so a
// filter with thousands of rows costs one pass.
#include <QAbstractTableModel>
#include <vector>

#include "loading/folder_grid.h"

namespace kex::ui {

class FolderGridModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  explicit FolderGridModel(const FolderGrid& grid, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  /// Redraws from the core: a reset when the visible rows changed, else a repaint of all cells.
  void Refresh();
  /// The core's 1-based grid row of a model row, 0 when none.
  int GridRow(int model_row) const;
  /// The model row of a core grid row, -1 when it is hidden.
  int ModelRow(int grid_row) const;

 private:
  std::vector<int> VisibleRows() const;

  const FolderGrid& grid_;
  std::vector<int> visible_;  // 0-based indices into grid_.rows()
};

}  // namespace kex::ui
