#pragma once

#include <QString>
#include <QWidget>

#include "pages/QXPageRow.h"
#include "platform/QXQtOpenDialog.h"

class QPushButton;

namespace quire {
class TQXQtPageView;
}

// The main window: the load and page-turning buttons above the page editor, which shows the
// document's pages in a row, two side by side, turned with a short glide (TPQXPageRow). A file
// opens from the load button (Ctrl+O), from the command line, or dropped onto the window.
class TForm1 : public QWidget {
  Q_OBJECT

public:
  // FileName is the document to show; empty for none.
  explicit TForm1(const QString& FileName = {}, QWidget* Parent = nullptr);

  quire::TPQXPageRow& Row() { return FRow; }
  // Shows the document of FileName; a message names the file and the reason when it cannot be
  // read, or was read only in part. A file that cannot be read leaves the window as it was.
  void LoadFile(const QString& FileName);

protected:
  void resizeEvent(QResizeEvent* Event) override;
  void dragEnterEvent(QDragEnterEvent* Event) override;
  void dropEvent(QDropEvent* Event) override;

private slots:
  void Button1Click();
  void Button2Click();
  void Button3Click();

private:
  QPushButton* AddButton(const char* Name, const QString& Caption, int Left);
  void SetUpEditor();
  void PlaceEditor();
  // The window's title names the open file before the program.
  void ShowTitle();

  quire::TQXQtPageView* pqxe;
  quire::TPQXPageRow FRow;
  quire::TQXQtOpenDialog OpenDialog1;
  QString FFileName;
};
