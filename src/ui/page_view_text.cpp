// The page area as a text browser, where no web engine is built: local pages and text files show
// here; a web address opens in the player's own browser.
#include <QDesktopServices>
#include <QFileInfo>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "ui/page_view.h"

namespace kex::ui {
namespace {

QTextBrowser* View(QWidget* page) { return static_cast<QTextBrowser*>(page); }

bool ShownHere(const QUrl& url) {
  return url.isLocalFile() || url.scheme() == QLatin1String("qrc") || url.isRelative();
}

}  // namespace

PageView::PageView(QWidget* parent) : QWidget(parent), page_(new QTextBrowser(this)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(page_);
  setFocusProxy(page_);
  auto* view = View(page_);
  // Links are followed here only when they are local; the rest go to the player's browser.
  view->setOpenLinks(false);
  connect(view, &QTextBrowser::anchorClicked, this,
          [this](const QUrl& link) { Load(View(page_)->source().resolved(link)); });
  connect(view, &QTextBrowser::sourceChanged, this, [this] {
    Q_EMIT loadFinished();
    Q_EMIT titleChanged();
  });
}

void PageView::Load(const QUrl& url) {
  if (!ShownHere(url)) {
    QDesktopServices::openUrl(url);
    return;
  }
  Q_EMIT loadStarted();
  // A page by its name; any other file is read as text unless it looks like a page.
  const QString suffix = QFileInfo(url.toLocalFile()).suffix().toLower();
  const bool page = suffix == QLatin1String("htm") || suffix == QLatin1String("html");
  shown_ = url;
  View(page_)->setSource(url, page ? QTextDocument::HtmlResource : QTextDocument::UnknownResource);
  Q_EMIT loadFinished();
}

void PageView::LoadHtml(const QByteArray& html, const QUrl& url) {
  Q_EMIT loadStarted();
  View(page_)->setSource(QUrl());
  View(page_)->document()->setBaseUrl(url);
  View(page_)->setHtml(QString::fromUtf8(html));
  shown_ = url;
  Q_EMIT loadFinished();
  Q_EMIT titleChanged();
}

void PageView::Back() { View(page_)->backward(); }
void PageView::Forward() { View(page_)->forward(); }
void PageView::Reload() { View(page_)->reload(); }
void PageView::Stop() {}  // a local page is shown at once: nothing is ever still loading
QString PageView::Title() const { return View(page_)->documentTitle(); }
QUrl PageView::Url() const {
  const QUrl source = View(page_)->source();
  return source.isEmpty() ? shown_ : source;
}

}  // namespace kex::ui
