/*
 * Shows the conflicts it is given either as a read-only table with four columns or, when there are
 * none, as a single line, above a Close button. ConflictsTable builds one row per PlanLine from
 * the cells CellsOf gives.
 */
#include "ui/conflicts_dialog.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

#include "ui/plan_text.h"
#include "ui/widgets.h"

namespace kex::ui {
namespace {

QTableWidget* ConflictsTable(const std::vector<PlanLine>& conflicts, QWidget* parent) {
  auto* table =
      Named(new QTableWidget(static_cast<int>(conflicts.size()), 4, parent), "ConflictsTable");
  table->setHorizontalHeaderLabels({QStringLiteral("Kind"), QStringLiteral("Folders"),
                                    QStringLiteral("File or bytes"),
                                    QStringLiteral("In the game")});
  table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table->setSelectionBehavior(QAbstractItemView::SelectRows);
  table->setWordWrap(false);
  table->verticalHeader()->setVisible(false);
  // Rows follow the vector's order. The four texts of each row come from CellsOf, in the same
  // order as the header labels above.
  for (int r = 0; r < table->rowCount(); ++r) {
    const ConflictCells cells = CellsOf(conflicts[static_cast<std::size_t>(r)]);
    const QString texts[] = {cells.kind, cells.folders, cells.what, cells.winner};
    for (int c = 0; c < 4; ++c) {
      auto* item = new QTableWidgetItem(texts[c]);
      item->setToolTip(texts[c]);  // a long list of ranges reads whole there
      table->setItem(r, c, item);
    }
  }
  // The columns are first sized to their contents. Then the last column, the one in the game,
  // takes whatever width is left.
  table->resizeColumnsToContents();
  table->horizontalHeader()->setStretchLastSection(true);
  return table;
}

}  // namespace

ConflictsDialog::ConflictsDialog(const std::vector<PlanLine>& conflicts, QWidget* parent)
    : QDialog(parent) {
  setObjectName(QStringLiteral("ConflictsDialog"));
  setWindowTitle(QStringLiteral("Conflicts among the loaded folders"));
  auto* layout = new QVBoxLayout(this);
  // An empty list gets only the note and the Close button, at the dialog's default size. The 720
  // by 320 size is set only when there is a table.
  if (conflicts.empty()) {
    layout->addWidget(
        NewLabel("NoConflicts", QStringLiteral("No conflicts among the loaded folders."), this));
  } else {
    QLabel* intro = NewLabel(
        "ConflictsIntro",
        QStringLiteral("These loaded folders carry a file of the same name or patch the same "
                       "bytes of eaw.exe. The one loaded later is in the game; unloading it "
                       "puts the other's back."),
        this);
    intro->setWordWrap(true);
    layout->addWidget(intro);
    layout->addWidget(ConflictsTable(conflicts, this), 1);
    resize(720, 320);
  }
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  // Close has the reject role, so the box's rejected signal closes the dialog through reject().
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
}

}  // namespace kex::ui
