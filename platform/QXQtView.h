#pragma once

#include <QAbstractScrollArea>
#include <QString>

#include <memory>

#include "editing/QXQuireEdit.h"
#include "platform/QXQtHost.h"
#include "styles/QXStyle.h"

namespace quire {

// The Qt widget that shows a document in a read-only editor (a document view with a caret the
// movement keys move): its viewport paints the document through the Qt graphic interface, its
// scroll bars are the view's, and Qt's mouse, wheel, key and resize events become the view's.
// The widget owns the view's style sheet.
class TQXQtView : public QAbstractScrollArea {
public:
  explicit TQXQtView(QWidget* Parent = nullptr);
  ~TQXQtView() override;

  TCustomQuireEdit& View() { return *FView; }
  TQXStyle& Sheet() { return *FSheet; }

  // Reads a QXF or RTF file (told by its content) into a new document with a new style sheet,
  // and shows it formatted to the window's width: true, or false with Reason (a read that ended
  // early shows what it read). A file that cannot be read at all leaves the shown document.
  bool Load(const QString& FileName, QString& Reason);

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
  void leaveEvent(QEvent* Event) override;
  // The selection shows in its focused or unfocused colours.
  bool focusNextPrevChild(bool Next) override;
  void focusInEvent(QFocusEvent* Event) override;
  void focusOutEvent(QFocusEvent* Event) override;

private:
  // A new view over a new style sheet, measuring on the widget's canvas.
  void MakeView(std::unique_ptr<TQXStyle>& Sheet, std::unique_ptr<TCustomQuireEdit>& View);
  // The vertical bar stands on the left of a right-to-left document.
  void FollowDirection(const TCustomQuire& View);

  TQXQtHost FHost;
  std::shared_ptr<TQXGraphicInterface> FGraphicInterface;
  std::unique_ptr<TQXCanvas> FMeasure;
  std::unique_ptr<TQXStyle> FSheet;
  std::unique_ptr<TCustomQuireEdit> FView;
};

} // namespace quire
