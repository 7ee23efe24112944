/*
 * Loads a document file into the page editor: the whole file is read into memory, its content
 * decides between RTF and QXF, and a failure comes back as a translated reason.
 */
#include "platform/QXQtDocumentFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <string_view>

#include "editing/QXQuire.h"
#include "pages/QXPQuireEdit.h"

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

bool ReadIntoPages(TPQuireEdit& Pages, const QString& FileName, QString& Reason,
                   QString& EndedEarly) {
  QByteArray Read;
  if (!ReadDocumentFile(FileName, Read, Reason))
    return false;
  // Only a view of Read's bytes, which must therefore live until loading is done.
  const std::string_view Bytes(Read.constData(), static_cast<size_t>(Read.size()));
  EndedEarly.clear();
  if (LooksLikeRTF(Bytes)) {
    const TQXRTFErrorCode Code =
        Pages.LoadRTF(Bytes, QFileInfo(FileName).absolutePath().toStdString());
    // An RTF read that ends early still counts as success, with the cause in EndedEarly; Reason is
    // set only when the result is false.
    if (Code != rtf_ec_OK)
      EndedEarly = RTFEndedEarlyReason(Code);
    return true;
  }
  if (Pages.LoadQXF(Bytes))
    return true;
  Reason = QCoreApplication::translate("quire", "it is not a valid QXF document");
  return false;
}

} // namespace quire
