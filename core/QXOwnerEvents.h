#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "base/QXGraphic.h"
#include "base/QXHostControl.h"

namespace quire {

class TCustomQXData;
class TCustomQXItemInfo;

// What happens to a control item's control that its owner hears of: around the writing of its
// body, and once a read has put it in the document.
enum TQXControlAction : uint8_t { qxcaBeforeQXFSave, qxcaAfterQXFSave, qxcaAfterQXFLoad };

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
  // A control item's control, item ItemNo of Sender.
  std::function<void(TCustomQXData& Sender, TQXControlAction Action, int ItemNo,
                     TQXHostControl* Control)>
      OnControlAction;
};

} // namespace quire
