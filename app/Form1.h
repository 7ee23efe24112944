#pragma once

#include <QString>
#include <QWidget>

class QPushButton;

namespace quire {
class TQXQtPageView;
}

// The main window: page-turning buttons above the page editor's area, which shows the
// document's pages in a single column.
class TForm1 : public QWidget {
  Q_OBJECT

public:
  // FileName is the document to show; empty for none.
  explicit TForm1(const QString& FileName = {}, QWidget* Parent = nullptr);

protected:
  void resizeEvent(QResizeEvent* Event) override;

private slots:
  void Button1Click();
  void Button2Click();
  void Button3Click();

private:
  QPushButton* AddButton(const char* Name, const QString& Caption, int Left);
  void SetUpEditor();
  void PlaceEditor();
  // Shows the document of FileName; a message names the file and the reason when it cannot be
  // read, or was read only in part.
  void LoadFile(const QString& FileName);

  quire::TQXQtPageView* pqxe;
  QString FFileName;
  int FFilterIndex = 1;
};
