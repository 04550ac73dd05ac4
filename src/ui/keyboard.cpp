#include "ui/keyboard.h"

#include <QAbstractItemView>
#include <QKeySequence>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTabBar>
#include <QTabWidget>
#include <algorithm>
#include <vector>

namespace kex::ui {
namespace {

/// The positions of the letters `caption` may be marked at, best first: a word's first letter
/// before the others, and among the others those `spare` holds least; each letter once, none of
/// `taken`.
std::vector<int> Candidates(const QString& caption, const QString& taken, const QString& spare) {
  std::vector<int> at;
  QString seen = taken;
  auto add = [&](int i) {
    if (!caption[i].isLetterOrNumber() || seen.contains(caption[i].toLower())) return;
    seen += caption[i].toLower();
    at.push_back(i);
  };
  for (int i = 0; i < caption.size(); ++i)
    if (i == 0 || caption[i - 1].isSpace()) add(i);
  const std::size_t firsts = at.size();
  for (int i = 0; i < caption.size(); ++i) add(i);
  std::stable_sort(at.begin() + static_cast<std::ptrdiff_t>(firsts), at.end(), [&](int l, int r) {
    return spare.count(caption[l], Qt::CaseInsensitive) <
           spare.count(caption[r], Qt::CaseInsensitive);
  });
  return at;
}

/// Gives caption `c` a letter, moving others to their next choices where that frees one
/// (a matching by augmenting paths, so that as many captions as possible get a letter).
bool Place(std::size_t c, const std::vector<QString>& captions,
           const std::vector<std::vector<int>>& choices, std::vector<int>& chosen,
           std::vector<bool>& visited) {
  auto held = [&](QChar letter) {
    for (std::size_t o = 0; o < captions.size(); ++o)
      if (chosen[o] >= 0 && captions[o][chosen[o]].toLower() == letter) return true;
    return false;
  };
  // A free letter first: a caption keeps its best choice unless a later one has no other.
  for (int at : choices[c]) {
    if (held(captions[c][at].toLower())) continue;
    chosen[c] = at;
    return true;
  }
  for (int at : choices[c]) {
    const QChar letter = captions[c][at].toLower();
    std::size_t holder = captions.size();
    for (std::size_t o = 0; o < captions.size(); ++o)
      if (chosen[o] >= 0 && captions[o][chosen[o]].toLower() == letter) holder = o;
    if (holder == c) continue;
    if (holder < captions.size()) {
      if (visited[holder]) continue;
      visited[holder] = true;
      if (!Place(holder, captions, choices, chosen, visited)) continue;
    }
    chosen[c] = at;
    return true;
  }
  return false;
}

/// Turns to the next enabled tab after the current one, `step` 1 forward or -1 back.
void TurnTab(QTabWidget* tabs, int step) {
  const int count = tabs->count();
  for (int i = 1; i < count; ++i) {
    const int tab = ((tabs->currentIndex() + step * i) % count + count) % count;
    if (tabs->isTabEnabled(tab) && tabs->isTabVisible(tab)) {
      tabs->setCurrentIndex(tab);
      return;
    }
  }
}

/// Whether `w` lies on one of the pages of `tabs`.
bool OnAPage(const QWidget* w, const QTabWidget* tabs) {
  for (int t = 0; t < tabs->count(); ++t)
    if (tabs->widget(t)->isAncestorOf(w)) return true;
  return false;
}

void MarkButtons(const std::vector<QPushButton*>& buttons, QString& taken,
                 const QString& spare = {}) {
  QStringList captions;
  for (QPushButton* b : buttons) captions << b->text();
  captions = WithMnemonics(captions, taken, spare);
  for (std::size_t i = 0; i < buttons.size(); ++i)
    buttons[i]->setText(captions[static_cast<int>(i)]);
}

}  // namespace

QStringList WithMnemonics(const QStringList& captions, QString& taken, const QString& spare) {
  // Marks made by hand stay, and their letters are not given again.
  for (const QString& caption : captions) {
    const int amp = caption.indexOf(QLatin1Char('&'));
    if (amp >= 0 && amp + 1 < caption.size()) taken += caption[amp + 1].toLower();
  }
  std::vector<QString> open(static_cast<std::size_t>(captions.size()));
  std::vector<std::vector<int>> choices(open.size());
  for (std::size_t c = 0; c < open.size(); ++c) {
    const QString& caption = captions[static_cast<int>(c)];
    if (caption.contains(QLatin1Char('&'))) continue;
    open[c] = caption;
    choices[c] = Candidates(caption, taken, spare);
  }
  std::vector<int> chosen(open.size(), -1);
  for (std::size_t c = 0; c < open.size(); ++c) {
    std::vector<bool> visited(open.size(), false);
    visited[c] = true;
    Place(c, open, choices, chosen, visited);
  }
  QStringList marked;
  for (std::size_t c = 0; c < open.size(); ++c) {
    const QString& caption = captions[static_cast<int>(c)];
    if (chosen[c] < 0) {
      marked << caption;
      continue;
    }
    taken += caption[chosen[c]].toLower();
    marked << caption.left(chosen[c]) + QLatin1Char('&') + caption.mid(chosen[c]);
  }
  return marked;
}

void SetUpKeyboard(QWidget* window, QTabWidget* tabs) {
  // A grid is one stop: the arrows move inside it, Tab leaves it.
  for (auto* view : window->findChildren<QAbstractItemView*>()) view->setTabKeyNavigation(false);
  // Nothing the player types here needs a tab character.
  for (auto* edit : window->findChildren<QPlainTextEdit*>()) edit->setTabChangesFocus(true);

  // The tabs turn from anywhere in the window, also from the folder grid beside them.
  const std::pair<QKeySequence, int> turns[] = {
      {QKeySequence(Qt::CTRL | Qt::Key_Tab), 1},
      {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), -1},
      {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), -1},
      {QKeySequence(Qt::CTRL | Qt::Key_PageDown), 1},
      {QKeySequence(Qt::CTRL | Qt::Key_PageUp), -1}};
  for (const auto& [keys, step] : turns) {
    auto* shortcut = new QShortcut(keys, window);
    QObject::connect(shortcut, &QShortcut::activated, tabs,
                     [tabs, step = step] { TurnTab(tabs, step); });
  }

  // The tabs and the buttons around them share the letters; each page's buttons take from
  // what is left, and may repeat another page's, which is hidden while this one shows.
  QStringList captions;
  for (int t = 0; t < tabs->count(); ++t) captions << tabs->tabText(t);
  QString taken;
  captions = WithMnemonics(captions, taken);
  for (int t = 0; t < tabs->count(); ++t) tabs->setTabText(t, captions[t]);
  std::vector<QPushButton*> outside;
  std::vector<std::vector<QPushButton*>> pages(static_cast<std::size_t>(tabs->count()));
  for (auto* button : window->findChildren<QPushButton*>()) {
    if (!OnAPage(button, tabs)) {
      outside.push_back(button);
      continue;
    }
    for (int t = 0; t < tabs->count(); ++t)
      if (tabs->widget(t)->isAncestorOf(button))
        pages[static_cast<std::size_t>(t)].push_back(button);
  }
  // The buttons around the tabs hold their letters on every page: they leave the letters the
  // pages' buttons need most.
  QString on_pages;
  for (const auto& page : pages)
    for (QPushButton* b : page) on_pages += b->text();
  MarkButtons(outside, taken, on_pages);
  for (const auto& page : pages) {
    QString on_page = taken;
    MarkButtons(page, on_page);
  }
}

}  // namespace kex::ui
