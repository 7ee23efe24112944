/*
 * Runs Qt's file dialog with a filter string turned into Qt's name filters and keeps the answer in
 * the dialog object's fields. A cancelled run returns before any field is written, so the earlier
 * file, folder and index stay.
 */
#include "platform/QXQtOpenDialog.h"

#include <QFileDialog>
#include <QFileInfo>

namespace quire {

QStringList QtNameFilters(const QString& Filter) {
  const QStringList Parts = Filter.split(u'|');
  QStringList Result;
  for (qsizetype i = 0; i + 1 < Parts.size(); i += 2) {
    QString Patterns = Parts[i + 1];
    Patterns.replace(u';', u' ');
    Result.append(QStringLiteral("%1 (%2)").arg(Parts[i], Patterns));
  }
  return Result;
}

bool TQXQtOpenDialog::Execute(QWidget* Parent) {
  QFileDialog Dialog(Parent);
  Dialog.setAcceptMode(QFileDialog::AcceptOpen);
  Dialog.setFileMode(QFileDialog::ExistingFile);
  const QStringList NameFilters = QtNameFilters(Filter);
  Dialog.setNameFilters(NameFilters);
  Dialog.setDefaultSuffix(DefaultExt);
  if (!InitialDir.isEmpty())
    Dialog.setDirectory(InitialDir);
  if (Dialog.exec() != QDialog::Accepted || Dialog.selectedFiles().isEmpty())
    return false;
  FileName = Dialog.selectedFiles().constFirst();
  InitialDir = QFileInfo(FileName).absolutePath();
  // indexOf counts from 0 and gives -1 for a filter not in the list, so the first entry becomes 1
  // and no match 0.
  FilterIndex = int(NameFilters.indexOf(Dialog.selectedNameFilter())) + 1;
  return true;
}

} // namespace quire
