#pragma once

#include <QAbstractScrollArea>
#include <QString>

#include <functional>
#include <memory>

#include "pages/QXPQuireEdit.h"
#include "platform/QXQtHost.h"

namespace quire {

// The Qt widget that shows a document's pages through the page editor: its viewport paints the
// pages in the page editor's arrangement through the Qt graphic interface with the caret on
// them, its scroll bars take the page editor's ranges, and Qt's pointer, wheel, key and resize
// events become the page editor's.
class TQXQtPageView : public QAbstractScrollArea {
public:
  explicit TQXQtPageView(QWidget* Parent = nullptr);
  ~TQXQtPageView() override;

  TPQuireEdit& Pages() { return *FPages; }
  // The host of the page editor, which runs its timers and posted messages; a timer that goes
  // off goes to the page editor, then to OnTimer.
  TQXQtHost& Host() { return FHost; }
  std::function<void(int Id)> OnTimer;
  // Told of each page editor the view shows, before it formats, to set it up; the first one is
  // made with the widget, before a handler can be set: SetOnNewPages tells it at once.
  void SetOnNewPages(std::function<void(TPQuireEdit& Pages)> Handler);

  // Reads a QXF or RTF file (told by its content) into a new page editor, formats it on its
  // own paper and shows its first page: true, with EndedEarly saying why when only a part
  // could be read; or false with Reason, the shown document left as it was.
  bool Load(const QString& FileName, QString& Reason, QString& EndedEarly);
  // The page before or after the current one comes to the view's top.
  void PriorPage();
  void NextPage();

protected:
  void paintEvent(QPaintEvent* Event) override;
  void resizeEvent(QResizeEvent* Event) override;
  void scrollContentsBy(int Dx, int Dy) override;
  void wheelEvent(QWheelEvent* Event) override;
  void mousePressEvent(QMouseEvent* Event) override;
  void mouseMoveEvent(QMouseEvent* Event) override;
  void mouseReleaseEvent(QMouseEvent* Event) override;
  void mouseDoubleClickEvent(QMouseEvent* Event) override;
  void keyPressEvent(QKeyEvent* Event) override;
  void keyReleaseEvent(QKeyEvent* Event) override;
  // The caret shows, and the selection in its focused colours, while the view has the focus.
  void focusInEvent(QFocusEvent* Event) override;
  void focusOutEvent(QFocusEvent* Event) override;

private:
  // A new page editor measuring on the widget's canvas.
  std::unique_ptr<TPQuireEdit> MakePages();
  // The bars take the page editor's ranges and positions; Refresh repaints the viewport too.
  void SyncBars();
  void Refresh();
  // The bars shown as the page editor's settings say, and the page editor at the viewport's
  // size.
  void ResizePages();

  TQXQtHost FHost;
  std::shared_ptr<TQXGraphicInterface> FGraphicInterface;
  std::unique_ptr<TQXCanvas> FMeasure;
  std::function<void(TPQuireEdit& Pages)> FOnNewPages;
  std::unique_ptr<TPQuireEdit> FPages;
  bool FRefreshing = false;
  // What the wheel turned short of a notch.
  static constexpr int WheelNotch = 120;
  int FWheelTurned = 0;
};

} // namespace quire
