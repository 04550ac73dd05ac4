// Times filling the main window's folder grid with 3000 folders (goal: well under 0.1 s).
// Built with -DKEX_BUILD_BENCH=ON and the GUI; run by hand or by bench/run: DIR/bench/ui_grid_bench
#include <QApplication>
#include <QTableView>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "ui/kex_form.h"
#include "ui/widgets.h"

namespace {

// The row count is fixed, so each round fills the same amount.
constexpr int kRows = 3000;
constexpr int kRounds = 20;

double Seconds(std::chrono::steady_clock::duration d) {
  return std::chrono::duration<double>(d).count();
}

}  // namespace

int main(int argc, char** argv) {
  // Uses the offscreen platform when none is set, so the benchmark runs without a display. A value
  // the user already set is kept.
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  kex::ui::KEXForm form;
  form.show();
  // Lets the shown window finish its first layout before anything is timed.
  QApplication::processEvents();
  QTableView* grid = form.findChild<QTableView*>("Unigrid");
  if (!grid) {
    std::fprintf(stderr, "ui_grid_bench: the window has no Unigrid\n");
    return 1;
  }
  // The grid's rows are replaced in place, and Redraw then shows them.
  auto& rows = form.selector().Unigrid().rows();
  const kex::fs::path kex_dir = "/kex";
  double worst = 0, total = 0;
  for (int round = 0; round < kRounds; ++round) {
    rows.clear();
    for (int i = 0; i < kRows; ++i) {
      kex::FolderRow row;
      // Adding the round number makes every round's names differ from the last round's.
      row.name = (i % 2 ? "G-Texture pack " : "A-Aircraft pack ") + std::to_string(i + round);
      row.dir = &kex_dir;
      // Every seventh row, such as rows 0, 7 and 14, is marked loaded and drawn light green.
      row.loaded = i % 7 == 0;
      row.colour = row.loaded ? kex::kLightGreen : kex::kWhite;
      row.visible = round % 2 == 0 || i % 3 == 0;  // every other round changes the visible rows
      rows.push_back(row);
    }
    // Only Redraw and a forced synchronous repaint are timed; building the rows is not.
    auto start = std::chrono::steady_clock::now();
    form.Redraw();
    grid->repaint();
    double s = Seconds(std::chrono::steady_clock::now() - start);
    worst = std::max(worst, s);
    total += s;
  }
  std::printf("folder grid, %d rows: mean %.4f s, worst %.4f s per fill and paint (%d rounds)\n",
              kRows, total / kRounds, worst, kRounds);
  return 0;
}
