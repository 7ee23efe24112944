#pragma once

#include <QByteArray>
#include <QString>

#include "rtf/QXRTFTypes.h"

namespace quire {

// The bytes of a document file for a view to read: false with Reason when it cannot be opened.
bool ReadDocumentFile(const QString& FileName, QByteArray& Bytes, QString& Reason);
// Why a view shows only part of an RTF document: the code its read ended with.
QString RTFEndedEarlyReason(TQXRTFErrorCode Code);

} // namespace quire
