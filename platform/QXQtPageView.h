#pragma once

#include <QAbstractScrollArea>
#include <QString>

#include <memory>

#include "pages/QXPQuireEdit.h"

namespace quire {

// The Qt widget that shows a document's pages through the page editor: its viewport paints the
// pages in the page editor's arrangement through the Qt graphic interface, its scroll bars take
// the page editor's ranges, and the wheel, the page keys and resizing move and place the
// pages.
class TQXQtPageView : public QAbstractScrollArea {
public:
  explicit TQXQtPageView(QWidget* Parent = nullptr);
  ~TQXQtPageView() override;

  TPQuireEdit& Pages() { return *FPages; }

  // Reads a QXF or RTF file (told by its content) into a new page editor, formats it on its
  // own paper and shows its first page: true, or false with Reason (a read that ended early
  // shows what it read). A file that cannot be read at all leaves the shown document.
  bool Load(const QString& FileName, QString& Reason);
  // The page before or after the current one comes to the view's top.
  void PriorPage();
  void NextPage();

protected:
  void paintEvent(QPaintEvent* Event) override;
  void resizeEvent(QResizeEvent* Event) override;
  void scrollContentsBy(int Dx, int Dy) override;
  void wheelEvent(QWheelEvent* Event) override;
  void keyPressEvent(QKeyEvent* Event) override;

private:
  // A new page editor in a single column at the view's size, measuring on the widget's canvas.
  std::unique_ptr<TPQuireEdit> MakePages() const;
  // The bars take the page editor's ranges and positions, and the viewport repaints.
  void Refresh();

  std::shared_ptr<TQXGraphicInterface> FGraphicInterface;
  std::unique_ptr<TQXCanvas> FMeasure;
  std::unique_ptr<TPQuireEdit> FPages;
  bool FRefreshing = false;
};

} // namespace quire
