#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "base/QXGraphic.h"
#include "base/QXHostControl.h"

namespace quire {

class TCustomQXData;
class TCustomQXInfo;
class TCustomQXItemInfo;

// What happens to a control item's control that its owner hears of: around the writing of its
// body, and once a read has put it in the document.
enum TQXControlAction : uint8_t { qxcaBeforeQXFSave, qxcaAfterQXFSave, qxcaAfterQXFLoad };

// The format a hyperlink is read from.
enum TQXLinkFormat : uint8_t { qxlfRTF };

// What a read asks its document's owner for: the pictures and controls a file names without
// storing them, and the image lists of bullets by tag. An unassigned event, or one answering
// null, leaves the item without its object, and the read drops it.
struct TQXFOwnerEvents {
  // The picture of the item called Name.
  std::function<std::unique_ptr<TQXGraphic>(TCustomQXData& Sender, const std::u16string& Name,
                                            TCustomQXItemInfo& Item)>
      OnQXFPictureNeeded;
  // The control of the item called Name, of ClassName (empty when the file does not say).
  std::function<std::unique_ptr<TQXHostControl>(TCustomQXData& Sender, const std::u16string& Name,
                                                const std::string& ClassName,
                                                TCustomQXItemInfo& Item)>
      OnQXFControlNeeded;
  // The host's image list with that tag; it stays the host's.
  std::function<TQXImageList*(TCustomQXData& Sender, int32_t Tag)> OnQXFImageListNeeded;
  // A hyperlink read from a file: its target and the rest of its field; the owner may give the
  // items the link's text and pictures become another style (a text style, or an object kind
  // for pictures), their tag (the target by default) and name.
  std::function<void(TCustomQXData& Sender, const std::u16string& Target,
                     const std::u16string& Extras, TQXLinkFormat Format, int& StyleNo,
                     std::u16string& ItemTag, std::u16string& ItemName)>
      OnReadHyperlink;
  // A read added Style (a text, paragraph or list style) to Sender's style sheet.
  std::function<void(TCustomQXData& Sender, const TCustomQXInfo& Style)> OnAddStyle;
  // A control item's control, item ItemNo of Sender.
  std::function<void(TCustomQXData& Sender, TQXControlAction Action, int ItemNo,
                     TQXHostControl* Control)>
      OnControlAction;
};

} // namespace quire
