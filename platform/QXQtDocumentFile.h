#pragma once

#include <QByteArray>
#include <QString>

#include "rtf/QXRTFTypes.h"

namespace quire {

class TPQuireEdit;

// The bytes of a document file for a view to read: false with Reason when it cannot be opened.
bool ReadDocumentFile(const QString& FileName, QByteArray& Bytes, QString& Reason);
// Why a view shows only part of an RTF document: the code its read ended with.
QString RTFEndedEarlyReason(TQXRTFErrorCode Code);
// Reads a QXF or RTF file (told by its content) into the page editor, linked pictures found
// beside it: false with Reason when the file cannot be opened or is no document. A read that
// ends early keeps what it read and says why in EndedEarly (empty otherwise).
bool ReadIntoPages(TPQuireEdit& Pages, const QString& FileName, QString& Reason,
                   QString& EndedEarly);

} // namespace quire
