#pragma once
// Unigrid's rows as a table model over the core's FolderGrid: column 0 the folder's path (kept
// hidden), 1 its name, 2 the "S" mark of a loaded row, or the "!" of a white row whose load would
// write over a loaded folder's files or bytes. Only the rows the core marks visible are listed,
// so a filter with thousands of rows costs one pass; the "!" is worked out for the rows painted
// and kept until the loaded folders change.
#include <QAbstractTableModel>
#include <QColor>
#include <memory>
#include <utility>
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
  /// Works the "!" marks out again as the rows are painted: the game changed besides the folder
  /// clicks. The plans shown from the grid are then out of date too (PlanGeneration).
  void ForgetMarks();
  /// The "!" mark's colours, for the legend under the grid as well.
  static QColor MarkBackground();
  static QColor MarkText();
  /// Goes up each time the marks are forgotten or the loaded folders change.
  unsigned PlanGeneration() const { return generation_; }

 private:
  struct FrozenRow {
    QString path, name;
    bool loaded;
    Colour colour;
    bool marked;
  };
  struct Frozen {
    std::vector<FrozenRow> rows;  // the visible rows
    QString header;
  };
  QVariant Data(const QModelIndex& index, int role, const QString& path, const QString& name,
                bool loaded, Colour colour, bool marked) const;
  /// Whether the white row at 0-based index `i` of the grid gets the "!" (worked out once).
  bool Marked(std::size_t i) const;
  /// Only the roles that draw column 2 or a tooltip need the mark.
  static bool NeedsMark(const QModelIndex& index, int role);

  std::vector<int> VisibleRows() const;
  /// Each loaded row's index and load order: what the marks were worked out on.
  std::vector<std::pair<int, unsigned>> LoadedRows() const;

  const FolderGrid& grid_;
  std::vector<int> visible_;  // 0-based indices into grid_.rows()
  std::unique_ptr<Frozen> frozen_;
  mutable std::vector<signed char> marks_;  // per grid row: -1 not worked out yet, 0 or 1
  std::vector<std::pair<int, unsigned>> marks_for_;
  unsigned generation_ = 0;
};

}  // namespace kex::ui
