// Nothing of the window is cut at the smallest size it is made for: every visible control's text
// fits its rectangle, on every tab. Run on a virtual X display, with the fonts a desktop has.
#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStringList>
#include <QTabBar>
#include <QTextDocument>

#include "window_test_support.h"

namespace kex::ui {

namespace {

/// The text as it shows: no mnemonic marker, no markup.
QString Plain(QString text) {
  // The mnemonic marker is dropped first. If what is left may be rich text, it is rendered through
  // QTextDocument so that only the visible characters are measured.
  text = Unmarked(text);
  if (Qt::mightBeRichText(text)) {
    QTextDocument doc;
    doc.setHtml(text);
    text = doc.toPlainText();
  }
  return text;
}

// One line of the failure report: the class, the object name, the text, the width it needs and the
// width it has.
QString Describe(const QWidget* w, const QString& text, int needs, int has) {
  return QStringLiteral("%1 %2 \"%3\": needs %4 px, has %5")
      .arg(QString::fromLatin1(w->metaObject()->className()), w->objectName(), text)
      .arg(needs)
      .arg(has);
}

/// Whether a frame around `w` cuts it off; what scrolls inside a list or scroll area is not cut.
bool CutByFrame(const QWidget* w, const QWidget* root) {
  // Walks from the widget up to the root, mapping its rectangle into each parent's coordinates. It
  // answers true at the first parent whose rectangle does not contain it.
  QRect rect = w->rect();
  for (const QWidget* child = w; child != root; child = child->parentWidget()) {
    const QWidget* parent = child->parentWidget();
    // A parent that sits directly inside a scroll area, such as its viewport, holds content that
    // scrolls, so the walk stops there and reports no cut.
    if (!parent || qobject_cast<const QAbstractScrollArea*>(parent->parentWidget())) return false;
    // Only the corner is mapped: moving to the parent changes the position, never the size.
    rect = QRect(child->mapToParent(rect.topLeft()), rect.size());
    if (!parent->rect().contains(rect)) return true;
  }
  return false;
}

/// Every visible control under `root` whose text does not fit it.
QStringList Clipped(QWidget* root) {
  QStringList found;
  for (QWidget* w : root->findChildren<QWidget*>()) {
    // Hidden or zero-width widgets show nothing, so they are skipped.
    if (!w->isVisibleTo(root) || w->width() <= 0) continue;
    if (CutByFrame(w, root)) {
      found << QStringLiteral("%1 %2 in %3 %4 is cut by its frame")
                   .arg(QString::fromLatin1(w->metaObject()->className()), w->objectName(),
                        QString::fromLatin1(w->parentWidget()->metaObject()->className()),
                        w->parentWidget()->objectName());
      // A widget cut by its frame is reported once, and its text is not measured as well.
      continue;
    }
    const QFontMetrics fm = w->fontMetrics();
    if (auto* label = qobject_cast<QLabel*>(w)) {
      const QString text = Plain(label->text());
      if (text.isEmpty()) continue;
      const QSize hint = label->sizeHint();
      const int has = label->contentsRect().width();
      // A word-wrapped label can grow downward, so its height for its current width is checked
      // against its height. Other labels are checked by the width of their first line against the
      // contents rectangle.
      if (label->wordWrap()) {
        const int needs = label->heightForWidth(label->width());
        if (needs > label->height()) found << Describe(w, text, needs, label->height()) + " high";
      } else if (fm.horizontalAdvance(text.split('\n').first()) > has) {
        found << Describe(w, text, hint.width(), has);
      }
    } else if (auto* check = qobject_cast<QCheckBox*>(w)) {
      if (check->sizeHint().width() > check->width())
        found << Describe(w, check->text(), check->sizeHint().width(), check->width());
    } else if (auto* radio = qobject_cast<QRadioButton*>(w)) {
      if (radio->sizeHint().width() > radio->width())
        found << Describe(w, radio->text(), radio->sizeHint().width(), radio->width());
    } else if (auto* button = qobject_cast<QPushButton*>(w)) {
      const QString text = Plain(button->text());
      // The padding added to the text width (8 here, 6 for a line edit, 24 for a combo box) stands
      // for the frame and, in a combo box, the arrow. It is a fixed margin, not a measurement.
      const int needs = fm.horizontalAdvance(text) + 8;  // the frame and a little air
      if (!text.isEmpty() && needs > button->width())
        found << Describe(w, text, needs, button->width());
    } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
      // An empty edit shows its placeholder text, so the placeholder is what must fit.
      const QString text = edit->text().isEmpty() ? edit->placeholderText() : edit->text();
      const int needs = fm.horizontalAdvance(text) + 6;
      if (!text.isEmpty() && needs > edit->width())
        found << Describe(w, text, needs, edit->width());
    } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
      const QString text =
          combo->currentText().isEmpty() ? combo->placeholderText() : combo->currentText();
      const int needs = fm.horizontalAdvance(text) + 24;  // and the arrow
      if (!text.isEmpty() && needs > combo->width())
        found << Describe(w, text, needs, combo->width());
    } else if (auto* group = qobject_cast<QGroupBox*>(w)) {
      const int needs = fm.horizontalAdvance(group->title()) + 8;
      if (!group->title().isEmpty() && needs > group->width())
        found << Describe(w, group->title(), needs, group->width());
    } else if (auto* tabs = qobject_cast<QTabBar*>(w)) {
      // A visible tab is reported when its rectangle reaches outside the bar. The right edge of
      // that rectangle is given as the width it needs.
      for (int t = 0; t < tabs->count(); ++t)
        if (tabs->isTabVisible(t) && !tabs->rect().contains(tabs->tabRect(t)))
          found << Describe(w, tabs->tabText(t), tabs->tabRect(t).right(), tabs->width());
    } else if (auto* list = qobject_cast<QListWidget*>(w); list && !list->wordWrap()) {
      const int has = list->viewport()->width();
      for (int i = 0; i < list->count(); ++i) {
        const int needs = fm.horizontalAdvance(list->item(i)->text()) + 4;
        if (needs > has) found << Describe(w, list->item(i)->text(), needs, has);
      }
    }
  }
  return found;
}

}  // namespace

class FitTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void EveryTextFitsAtTheSmallestSize_data();
  void EveryTextFitsAtTheSmallestSize();
};

void FitTest::EveryTextFitsAtTheSmallestSize_data() {
  QTest::addColumn<QSize>("size");
  // A row for the smallest size the window is made for, and one for a larger size.
  QTest::newRow("1024x700") << QSize(1024, 700);
  QTest::newRow("1280x800") << QSize(1280, 800);
}

void FitTest::EveryTextFitsAtTheSmallestSize() {
  QFETCH(QSize, size);
  DemoWindow demo;
  KEXForm* form = demo.Open();
  QVERIFY(form);
  // Every panel filled as a player meets it: a plane set, skins, a Magic Number, a GUP list.
  form->Handle([&] {
    Selector& s = form->selector();
    s.SetOption10EI(true);
    s.scripts().Option5_Click(1);
    s.scripts().SetText5("0101");
    s.Command19_Click();
    s.Command22_Click();
    s.MNLogADD_Click();
    s.scripts().Label53_Click();
    if (!s.scripts().GUPC().empty()) s.scripts().GUPC_Click(0);
    s.scripts().Option5_Click(0);
  });
  form->resize(size);
  // Fails when the window refuses this size, for example because its minimum is larger.
  QCOMPARE(form->size(), size);
  auto* tabs = Find<QTabWidget>(form, "SSTab1");
  QStringList clipped;
  for (int t = 0; t < tabs->count(); ++t) {
    // Controls on tabs that are not current are not visible to the form and would be skipped, so
    // each tab is made current in turn.
    tabs->setCurrentIndex(t);
    // The wait and the event processing let the new tab lay out before it is measured.
    QTest::qWait(50);
    QApplication::processEvents();
    for (const QString& line : Clipped(form)) clipped << tabs->tabText(t) + ": " + line;
  }
  clipped.removeDuplicates();
  // Every cut control is listed in a single failure, so one run shows them all.
  if (!clipped.isEmpty()) QFAIL(qPrintable(clipped.join('\n')));
}

}  // namespace kex::ui

QTEST_MAIN(kex::ui::FitTest)
#include "fit_test.moc"
