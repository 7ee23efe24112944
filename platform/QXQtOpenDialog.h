#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace quire {

// Qt name filters ("QXF File (*.qxf)") from a filter of description|pattern pairs
// ("QXF File|*.qxf|RTF File|*.rtf"). Patterns separated by ';' become space-separated; a trailing
// description without a pattern is dropped.
QStringList QtNameFilters(const QString& Filter);

// A dialog choosing one existing file to open.
class TQXQtOpenDialog {
public:
  QString Filter;      // description|pattern pairs
  QString DefaultExt;  // appended to a typed name without an extension
  QString InitialDir;  // the folder it opens in; Execute sets it to the chosen file's folder
  QString FileName;    // the chosen file, set by Execute
  int FilterIndex = 1; // 1-based entry of Filter the user chose, set by Execute

  // Runs the dialog; true when the user confirmed a file.
  bool Execute(QWidget* Parent);
};

} // namespace quire
