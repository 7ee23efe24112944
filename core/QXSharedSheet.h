#pragma once

#include <span>
#include <vector>

#include "base/QXUnits.h"
#include "styles/QXStylesInUse.h"

namespace quire {

class TCustomQXData;
class TQXStyle;

using TQXDocuments = std::span<TCustomQXData* const>;

// Operations that change a style sheet and with it every document over it (a page's main
// text, header and footer): the sheet changes once, each document follows once. Each takes the
// documents given and, with each, its registered sub-documents over the sheet; a document that
// comes twice counts once. They throw EQuireError, changing nothing, for a document over
// another sheet or inside another document (it goes with the one it is in).

// The documents of such a list, each once, in order.
std::vector<TCustomQXData*> DocumentsOverSheet(const TQXStyle& Sheet, TQXDocuments Documents);

// Marks the styles the documents use.
void MarkStylesInUse(TQXStylesInUse& InUse, TQXDocuments Documents);
// Deletes from Sheet the styles InUse (made for Sheet) leaves unmarked and renumbers the
// documents. Throws EQuireError when the sheet's collections changed since InUse was made, as
// after a deletion with the same record.
void DeleteMarkedStyles(TQXStyle& Sheet, const TQXStylesInUse& InUse, TQXDocuments Documents);
// Marks the styles the documents use, then deletes the unused ones of Kinds.
void DeleteUnusedStyles(TQXStyle& Sheet, TQXDocuments Documents, TQXStyleKinds Kinds);
// Converts Sheet and the documents' items to Units; nothing when Sheet is in Units.
void ConvertToUnits(TQXStyle& Sheet, TQXDocuments Documents, TQXStyleUnits Units);

} // namespace quire
