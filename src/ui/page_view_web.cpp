// The page area as a web view (Qt WebEngine).
#include <QVBoxLayout>
#include <QWebEngineView>

#include "ui/page_view.h"

namespace kex::ui {
namespace {

// The cast holds because the constructor below makes page_ a QWebEngineView and nothing in this
// file replaces it.
QWebEngineView* View(QWidget* page) { return static_cast<QWebEngineView*>(page); }

}  // namespace

PageView::PageView(QWidget* parent) : QWidget(parent), page_(new QWebEngineView(this)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(page_);
  setFocusProxy(page_);
  auto* view = View(page_);
  connect(view, &QWebEngineView::loadStarted, this, &PageView::loadStarted);
  // The web view's loadFinished carries a success flag that PageView's signal has no room for, so
  // it is dropped and a failed load is reported as finished too.
  connect(view, &QWebEngineView::loadFinished, this, [this](bool) { Q_EMIT loadFinished(); });
  // The new title is dropped as well; listeners read it back through Title().
  connect(view, &QWebEngineView::titleChanged, this, [this] { Q_EMIT titleChanged(); });
}

void PageView::Load(const QUrl& url) { View(page_)->setUrl(url); }

void PageView::LoadHtml(const QByteArray& html, const QUrl& url) {
  // The url becomes the base against which the page's relative links resolve.
  View(page_)->setContent(html, QStringLiteral("text/html"), url);
}

void PageView::Back() { View(page_)->back(); }
void PageView::Forward() { View(page_)->forward(); }
void PageView::Reload() { View(page_)->reload(); }
void PageView::Stop() { View(page_)->stop(); }
QString PageView::Title() const { return View(page_)->title(); }
QUrl PageView::Url() const { return View(page_)->url(); }

}  // namespace kex::ui
