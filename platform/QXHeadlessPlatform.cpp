/*
 * Sets the text encoding and picture services as a pair, or clears both.
 */
#include "platform/QXHeadlessPlatform.h"

#include <memory>

#include "base/QXPictureService.h"
#include "base/QXTextEncoding.h"
#include "platform/QXHeadlessPictures.h"
#include "platform/QXIconvTextEncoding.h"

namespace quire {

void InstallHeadlessPlatform() {
  // The constructor throws without the C.UTF-8 locale, before either service changes.
  SetTextEncoding(std::make_shared<TQXIconvTextEncoding>());
  SetPictureService(std::make_shared<TQXHeadlessPictureService>());
}

void UninstallPlatformServices() {
  SetTextEncoding(nullptr);
  SetPictureService(nullptr);
}

} // namespace quire
