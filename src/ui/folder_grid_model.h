#pragma once
// Unigrid's rows as a table model over the core's FolderGrid: column 0 the folder's path (kept
// hidden), 1 its name, 2 the "S" mark. Only the rows the core marks visible are listed, so a
// filter with thousands of rows costs one pass.
#include <QAbstractTableModel>
#include <memory>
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
  /// While long work changes the grid on another thread, the view shows the rows as they were
  /// when it began; Thaw() and a Refresh() show the grid again.
  void Freeze();
  void Thaw() { frozen_.reset(); }

 private:
  struct FrozenRow {
    QString path, name;
    bool loaded;
    Colour colour;
  };
  struct Frozen {
    std::vector<FrozenRow> rows;  // the visible rows
    QString header;
  };
  QVariant Data(const QModelIndex& index, int role, const QString& path, const QString& name,
                bool loaded, Colour colour) const;

  std::vector<int> VisibleRows() const;

  const FolderGrid& grid_;
  std::vector<int> visible_;  // 0-based indices into grid_.rows()
  std::unique_ptr<Frozen> frozen_;
};

}  // namespace kex::ui
