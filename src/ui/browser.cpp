#include "ui/browser.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QShortcut>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#if defined(Q_OS_UNIX)
#include <unistd.h>
#endif

#include "ui/page_view.h"
#include "ui/text_codec.h"
#include "ui/widgets.h"

namespace kex::ui {
namespace {

constexpr int kTimerInterval = 250;  // ms between two looks at the view's busy state
constexpr const char* kLinkscreen = "linkscreen";
constexpr const char* kWorking = "Working...";
constexpr qint64 kLargestSniffedPage = 2 * 1024 * 1024;  // the view's limit for given content

// Whether a file's first bytes look like a web page.
bool LooksLikeHtml(const QByteArray& data) {
  QByteArray start = data.left(1024).trimmed().toLower();
  return start.startsWith("<!doctype html") || start.startsWith("<html") ||
         start.contains("<body") || start.contains("<head");
}

struct ToolButton {
  const char* key;
  QStyle::StandardPixmap icon;
};

constexpr ToolButton kToolButtons[] = {
    {"Back", QStyle::SP_ArrowBack},   {"Forward", QStyle::SP_ArrowForward},
    {"Stop", QStyle::SP_BrowserStop}, {"Refresh", QStyle::SP_BrowserReload},
    {"Home", QStyle::SP_DirHomeIcon}, {"Search", QStyle::SP_FileDialogContentsView},
};

}  // namespace

void PrepareWebEngine() {
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
#if defined(Q_OS_UNIX)
  // Chromium will not start as root with its sandbox (containers, CI): only then is it off.
  if (::geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
#endif
}

FrmBrowser::FrmBrowser(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName(QStringLiteral("frmBrowser"));
  setAttribute(Qt::WA_DeleteOnClose, false);  // closing hides it; the next open reuses it
  // Esc closes it from anywhere in it, the page included, as it closes a dialog box.
  auto* close_it = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  connect(close_it, &QShortcut::activated, this, &QWidget::close);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  tbToolBar = Named(new QToolBar(this), "tbToolBar");
  tbToolBar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  for (const ToolButton& button : kToolButtons) {
    QString key = QString::fromUtf8(button.key);
    QAction* action = tbToolBar->addAction(style()->standardIcon(button.icon), key);
    action->setObjectName(key);
    connect(action, &QAction::triggered, this, [this, key] { tbToolBar_ButtonClick(key); });
  }
  layout->addWidget(tbToolBar);

  picAddress = Named(new QWidget(this), "picAddress");
  auto* address = new QHBoxLayout(picAddress);
  address->setContentsMargins(6, 2, 6, 4);
  auto* label = new QLabel(QStringLiteral("&Address:"), picAddress);
  cboAddress = Named(new QComboBox(picAddress), "cboAddress");
  cboAddress->setEditable(true);
  cboAddress->setInsertPolicy(QComboBox::NoInsert);
  cboAddress->setMaxVisibleItems(20);
  cboAddress->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  label->setBuddy(cboAddress);
  connect(cboAddress, QOverload<int>::of(&QComboBox::activated), this,
          &FrmBrowser::cboAddress_Click);
  // Enter is taken before the combo box sees it: it would otherwise choose an entry by its text
  // as well, and navigate twice.
  cboAddress->lineEdit()->installEventFilter(this);
  address->addWidget(label);
  address->addWidget(cboAddress, 1);
  layout->addWidget(picAddress);

  // The view fills the window under the address panel.
  brwWebBrowser = Named(new PageView(this), "brwWebBrowser");
  layout->addWidget(brwWebBrowser, 1);
  brwWebBrowser->Page()->installEventFilter(this);
  connect(brwWebBrowser, &PageView::loadStarted, this, [this] { busy_ = true; });
  connect(brwWebBrowser, &PageView::loadFinished, this, [this] {
    busy_ = false;
    setWindowTitle(LocationName());
  });
  connect(brwWebBrowser, &PageView::titleChanged, this, [this] {
    if (!busy_) setWindowTitle(LocationName());
  });

  timTimer = Named(new QTimer(this), "timTimer");
  timTimer->setInterval(kTimerInterval);
  connect(timTimer, &QTimer::timeout, this, &FrmBrowser::timTimer_Timer);
}

void FrmBrowser::Form_Load(const fs::path& kex_dir) {
  kex_dir_ = kex_dir;
  QRect free = screen()->availableGeometry();
  move(free.topLeft());
  resize(free.size());

  links_ = ReadLinks(kex_dir);
  cboAddress->clear();
  for (const Link& link : links_) cboAddress->addItem(ToQt(link.title));

  // Maximised as well: with a window manager the frame then stays on the screen too.
  showMaximized();
  timTimer->start();
  Open(HomeUrl());
  cboAddress->setEditText(ToQt(kLinksHint));
}

QUrl FrmBrowser::HomeUrl() const {
  fs::path page = ResolveCi(kex_dir_, kLinkscreen);
  return QUrl::fromLocalFile(PathToQt(page));
}

QUrl FrmBrowser::TargetUrl(const QString& target) const {
  QString text = target.trimmed();
  if (text.isEmpty()) return QUrl(QStringLiteral("about:blank"));
  return QUrl::fromUserInput(text, PathToQt(kex_dir_), QUrl::AssumeLocalFile);
}

void FrmBrowser::Navigate(const QString& text) { Open(TargetUrl(text)); }

void FrmBrowser::Open(const QUrl& url) {
  // The engine shows a file without an extension as text; the linkscreen page is HTML.
  QFileInfo file(url.toLocalFile());
  if (url.isLocalFile() && file.suffix().isEmpty() && file.isFile() &&
      file.size() <= kLargestSniffedPage) {
    QFile in(file.filePath());
    if (in.open(QIODevice::ReadOnly)) {
      QByteArray data = in.readAll();
      if (LooksLikeHtml(data)) return brwWebBrowser->LoadHtml(data, url);
    }
  }
  brwWebBrowser->Load(url);
}

void FrmBrowser::cboAddress_Click(int index) {
  if (index < 0 || index >= static_cast<int>(links_.size())) return;
  timTimer->start();
  // The target is text of links.txt (cp1252); the help file's is a path of the file system.
  const Link& link = links_[static_cast<std::size_t>(index)];
  QString target = index == 0 ? FsToQt(link.target) : ToQt(link.target);
  cboAddress->setEditText(target);
  Navigate(target);
}

void FrmBrowser::cboAddress_KeyPress() {
  QString text = cboAddress->currentText();
  int index = cboAddress->findText(text, Qt::MatchExactly);
  if (index >= 0) {
    cboAddress_Click(index);
  } else if (!text.trimmed().isEmpty() && text != ToQt(kLinksHint)) {
    // An address typed in goes where it says.
    timTimer->start();
    Navigate(text);
  }
}

void FrmBrowser::tbToolBar_ButtonClick(const QString& key) {
  timTimer->start();
  if (key == QLatin1String("Back")) {
    brwWebBrowser->Back();
  } else if (key == QLatin1String("Forward")) {
    brwWebBrowser->Forward();
  } else if (key == QLatin1String("Refresh")) {
    brwWebBrowser->Reload();
  } else if (key == QLatin1String("Home")) {
    Open(HomeUrl());
  } else if (key == QLatin1String("Search")) {
    brwWebBrowser->Load(QUrl(QString::fromUtf8(kSearchPage)));
  } else if (key == QLatin1String("Stop")) {
    timTimer->stop();
    brwWebBrowser->Stop();
    setWindowTitle(LocationName());
  }
}

void FrmBrowser::timTimer_Timer() {
  if (busy_) {
    setWindowTitle(QString::fromUtf8(kWorking));
  } else {
    timTimer->stop();
    setWindowTitle(LocationName());
  }
}

QString FrmBrowser::LocationName() const {
  QString title = brwWebBrowser->Title();
  if (!title.isEmpty()) return title;
  return brwWebBrowser->Url().toDisplayString(QUrl::PreferLocalFile);
}

bool FrmBrowser::eventFilter(QObject* watched, QEvent* event) {
  // A page that keeps Esc to itself: the window closes all the same.
  if (watched == brwWebBrowser->Page() && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
    close();
    return true;
  }
  if (watched == cboAddress->lineEdit() && event->type() == QEvent::KeyPress) {
    int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      cboAddress_KeyPress();
      return true;
    }
    // The address box keeps Esc to itself: the window closes as from anywhere else in it.
    if (key == Qt::Key_Escape && !cboAddress->view()->isVisible()) {
      close();
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace kex::ui
