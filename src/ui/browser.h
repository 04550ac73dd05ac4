#pragma once
// frmBrowser: the links and help browser. It shows the KEX directory's linkscreen page, the
// help file and the links of links.txt in its page area (PageView).
#include <QString>
#include <QUrl>
#include <QWidget>
#include <vector>

#include "base/fsio.h"
#include "extras/links.h"

class QAction;
class QComboBox;
class QTimer;
class QToolBar;

namespace kex::ui {

class PageView;

/// The page of the toolbar's "Search".
inline constexpr const char* kSearchPage = "https://duckduckgo.com/";

/// Sets up what the web engine needs before the QApplication is created: shared OpenGL
/// contexts, and no Chromium sandbox when running as root (Chromium refuses to start there).
void PrepareWebEngine();

class FrmBrowser : public QWidget {
  Q_OBJECT

 public:
  explicit FrmBrowser(QWidget* parent = nullptr);

  /// The window's load: the link table of `kex_dir` in cboAddress, the linkscreen page in the
  /// view and the hint in cboAddress's text. Shows the window over the screen's free area.
  void Form_Load(const fs::path& kex_dir);
  /// A choice in cboAddress (a click on an entry): navigates to that link's target.
  void cboAddress_Click(int index);
  /// Enter typed in cboAddress: the link whose title it holds, else the address typed.
  void cboAddress_KeyPress();
  /// A toolbar button by its key: "Back", "Forward", "Stop", "Refresh", "Home", "Search".
  void tbToolBar_ButtonClick(const QString& key);

  const std::vector<Link>& links() const { return links_; }
  /// What a target of a link or a typed address opens: a file path becomes a file URL
  /// (relative to the KEX directory), anything else an address.
  QUrl TargetUrl(const QString& target) const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Navigate(const QString& text);
  void Open(const QUrl& url);
  void timTimer_Timer();
  QString LocationName() const;
  QUrl HomeUrl() const;

  fs::path kex_dir_;
  std::vector<Link> links_;
  bool busy_ = false;  // between the view's load start and its load end
  QToolBar* tbToolBar;
  QWidget* picAddress;
  QComboBox* cboAddress;
  PageView* brwWebBrowser;
  QTimer* timTimer;
};

}  // namespace kex::ui
