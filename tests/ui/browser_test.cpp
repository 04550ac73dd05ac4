// The links and help browser, opened from the main window as a user would. Its own program: the
// web engine must be set up before the QApplication exists. Nothing here waits for a network.
#include "ui/browser.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <fstream>
#include <string>

#include "demo/demo.h"
#include "ui/form2.h"
#include "ui/kex_form.h"
#include "ui/messages.h"
#include "ui/page_view.h"
#include "ui/text_codec.h"
#include "ui/widgets.h"

namespace kex::ui {
namespace {

// Writes the bytes in binary mode, so the "\r\n" line ends of the links files reach the disk
// unchanged. The temporary stream closes at the end of the statement, so the file is complete
// before the next line reads it. An existing file is replaced, which the second test needs when it
// empties links.txt.
void Put(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// Collects the item texts in list order, so one QCOMPARE checks the whole list of entries, the
// help entry included.
QStringList Entries(QComboBox* box) {
  QStringList titles;
  for (int i = 0; i < box->count(); ++i) titles << box->itemText(i);
  return titles;
}

// Chooses entry `index` in the combo box's drop-down list with the mouse.
void ChooseEntry(QComboBox* box, int index) {
  // The click only lands once the drop-down's window is exposed, hence the wait. The item's
  // rectangle is in viewport coordinates, and that is where its centre is clicked.
  box->showPopup();
  QAbstractItemView* list = box->view();
  QVERIFY(QTest::qWaitForWindowExposed(list->window()));
  QRect item = list->visualRect(list->model()->index(index, 0));
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, item.center());
}

}  // namespace

// QTest::qExec in main runs each private slot below as one test case.
class BrowserTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void Label3OpensOneBrowserOnTheLinkscreenWithTheHelpFileAndTheLinks();
  void OddLinksFileGivesAnEmptyLastTargetAndAnEmptyOneOnlyTheHelpFile();
};

// The demo game and KEX folders are made, and LastKEXDir points the locator at KEX, so that Form2
// opens the main window as a user would.
void BrowserTest::Label3OpensOneBrowserOnTheLinkscreenWithTheHelpFileAndTheLinks() {
  QTemporaryDir tmp;
  fs::path root = PathFromQt(tmp.path());
  demo::MakeDemo(root);
  fs::path eaw = root / "EAW", kex = root / "KEX";
  // links.txt holds pairs of lines, a title and then its target. "Forum" goes to a loopback
  // address and "Downloads" to a relative path written with a Windows separator.
  Put(kex / "links.txt", "Forum\r\nhttp://127.0.0.1:9/forum\r\nDownloads\r\nfiles\\list.htm\r\n");
  Put(eaw / "LastKEXDir", kex.string() + "\r\n");
  // Any message the window would show is recorded as a test failure, so a step that warns fails
  // here.
  SetMessageSink([](MessageKind, const QString&, const QString& text) { QFAIL(qPrintable(text)); });
  Form2 locator;
  QVERIFY(locator.Form_Load(PathToQt(eaw)));
  QVERIFY(locator.Command1_Click());
  KEXForm* form = locator.kex_form();
  QVERIFY(form);

  auto* label3 = form->findChild<ClickableLabel*>(QStringLiteral("Label3"));
  QVERIFY(label3);
  QCOMPARE(label3->text(), QStringLiteral("Links, Support and Downloads"));
  QTest::mouseClick(label3, Qt::LeftButton);
  FrmBrowser* browser = form->browser();
  QVERIFY(browser && browser->isVisible());
  QVERIFY(!browser->isModal());
  QCOMPARE(browser->objectName(), QStringLiteral("frmBrowser"));
  auto* address = browser->findChild<QComboBox*>(QStringLiteral("cboAddress"));
  auto* view = browser->findChild<PageView*>(QStringLiteral("brwWebBrowser"));
  QVERIFY(address && view);
  // The help file entry comes first, then the titles of links.txt in file order.
  QCOMPARE(Entries(address), (QStringList{QStringLiteral("Help file for this program!"),
                                          QStringLiteral("Forum"), QStringLiteral("Downloads")}));
  QCOMPARE(address->currentText(), QStringLiteral("Click on the down arrow to display the links"));
  // Navigation does not finish at once, so QTRY_COMPARE retries until the view has reached the
  // link screen.
  QTRY_COMPARE(view->Url(), QUrl::fromLocalFile(PathToQt(kex / "linkscreen")));

  ChooseEntry(address, 0);
  QUrl help = QUrl::fromLocalFile(PathToQt(kex / "helpfile.txt"));
  QTRY_COMPARE(view->Url(), help);
  // The separators are made alike on both sides, since the address box may show the native ones.
  QCOMPARE(QDir::fromNativeSeparators(address->currentText()),
           QDir::fromNativeSeparators(PathToQt(kex / "helpfile.txt")));
  // The title may still read "Working..." while timTimer runs, so the check waits for the timer to
  // stop first.
  QTRY_VERIFY(!browser->findChild<QTimer*>(QStringLiteral("timTimer"))->isActive());
  QVERIFY(browser->windowTitle() != QStringLiteral("Working..."));

  // Enter on a link's title goes to its target: a relative file path is the KEX directory's.
  address->setEditText(QStringLiteral("Downloads"));
  // Enter on the title "Downloads" replaces the edit text with that link's target. TargetUrl
  // resolves a relative name against the KEX directory and leaves an http address as it is.
  QTest::keyClick(address->lineEdit(), Qt::Key_Return);
  QCOMPARE(address->currentText(), QStringLiteral("files\\list.htm"));
  QCOMPARE(browser->TargetUrl(QStringLiteral("helpfile.txt")), help);
  QCOMPARE(browser->TargetUrl(QStringLiteral("http://127.0.0.1:9/forum")),
           QUrl(QStringLiteral("http://127.0.0.1:9/forum")));
  QCOMPARE(address->count(), 3);  // nothing typed is added to the links

  // The about caption opens the same window again.
  browser->close();
  // The window is not made again: the same pointer comes back, and the address box shows its
  // prompt again.
  QTest::mouseClick(form->findChild<QLabel*>(QStringLiteral("AboutLabel")), Qt::LeftButton);
  QCOMPARE(form->browser(), browser);
  QVERIFY(browser->isVisible());
  QCOMPARE(address->currentText(), QStringLiteral("Click on the down arrow to display the links"));
  // Esc closes it from the page as from the address box.
  for (QWidget* in : {static_cast<QWidget*>(view), static_cast<QWidget*>(address->lineEdit())}) {
    browser->show();
    browser->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(browser));
    QWidget* target = in;
    // The key must go to the widget that holds focus inside the page: the page's focus proxy when
    // it has one, else the page itself.
    if (in == view) target = view->Page()->focusProxy() ? view->Page()->focusProxy() : view->Page();
    target->setFocus();
    QTest::keyClick(target, Qt::Key_Escape);
    // The class name in the failure message tells which of the two widgets did not close the
    // window.
    QTRY_VERIFY2(!browser->isVisible(), in->metaObject()->className());
  }
  // Removes the failing sink so that it no longer applies once this test ends.
  SetMessageSink({});
}

// The browser is used on its own here, without the main window. links.txt has three lines, so
// "Two" has no target line and gets an empty target. The help entry's target is the absolute path
// of helpfile.txt in the folder.
void BrowserTest::OddLinksFileGivesAnEmptyLastTargetAndAnEmptyOneOnlyTheHelpFile() {
  QTemporaryDir tmp;
  fs::path kex = PathFromQt(tmp.path());
  Put(kex / "linkscreen", "<html><head><title>Links</title></head><body>Links</body></html>");
  Put(kex / "links.txt", "One\r\nhttp://127.0.0.1:9/one\r\nTwo\r\n");
  FrmBrowser browser;
  browser.Form_Load(kex);
  QCOMPARE(Entries(browser.findChild<QComboBox*>(QStringLiteral("cboAddress"))),
           (QStringList{QStringLiteral("Help file for this program!"), QStringLiteral("One"),
                        QStringLiteral("Two")}));
  QCOMPARE(browser.links().back().target, std::string());
  QCOMPARE(browser.links().front().target, (kex / "helpfile.txt").string());

  Put(kex / "links.txt", "");
  // A second Form_Load rebuilds the list rather than adding to it. With an empty links.txt, only
  // the help entry is left.
  browser.Form_Load(kex);
  QCOMPARE(Entries(browser.findChild<QComboBox*>(QStringLiteral("cboAddress"))),
           QStringList{QStringLiteral("Help file for this program!")});
  browser.close();
}

}  // namespace kex::ui

// qExec runs every test slot with the command-line arguments and returns nonzero when any of them
// failed.
int main(int argc, char** argv) {
  kex::ui::PrepareWebEngine();
  QApplication app(argc, argv);
  kex::ui::BrowserTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "browser_test.moc"
