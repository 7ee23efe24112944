#include "platform/QXQtDocumentFile.h"

#include <QCoreApplication>
#include <QFile>

namespace quire {

bool ReadDocumentFile(const QString& FileName, QByteArray& Bytes, QString& Reason) {
  QFile File(FileName);
  if (!File.open(QIODevice::ReadOnly)) {
    Reason = QCoreApplication::translate("quire", "the file cannot be opened");
    return false;
  }
  Bytes = File.readAll();
  return true;
}

QString RTFEndedEarlyReason(TQXRTFErrorCode Code) {
  return QCoreApplication::translate("quire", "the RTF read ended with %1")
      .arg(QString::fromUtf8(RTFErrorCodeName(Code).data()));
}

} // namespace quire
