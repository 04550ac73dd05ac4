#pragma once
// The page area of the links and help window. Where Qt WebEngine is built it is a web view; where
// it is not (the Windows build), local pages and files show in a text browser and web addresses
// open in the player's own browser. The window's toolbar means the same with either.
#include <QByteArray>
#include <QString>
#include <QUrl>
#include <QWidget>

namespace kex::ui {

class PageView : public QWidget {
  Q_OBJECT

 public:
  explicit PageView(QWidget* parent = nullptr);

  /// Shows `url`: a local page or file here, a web address here or in the player's browser.
  void Load(const QUrl& url);
  /// Shows `html` as the page found at `url`.
  void LoadHtml(const QByteArray& html, const QUrl& url);
  void Back();
  void Forward();
  void Reload();
  void Stop();
  /// The page's title, or empty.
  QString Title() const;
  /// What is shown.
  QUrl Url() const;
  /// The widget that shows the page and takes the keyboard.
  QWidget* Page() const { return page_; }

 Q_SIGNALS:
  void loadStarted();
  void loadFinished();
  void titleChanged();

 private:
  QWidget* page_;
  QUrl shown_;  // the text browser's page given as HTML, which has no source of its own
};

}  // namespace kex::ui
