/*
 * Hands the engine its Qt and iconv services and takes the resolution from the primary screen,
 * which is why the application object must exist first.
 */
#include "platform/QXQtPlatform.h"

#include "base/QXGraphicInterface.h"
#include "base/QXTextEncoding.h"
#include "base/QXUnits.h"
#include "platform/QXIconvTextEncoding.h"
#include "platform/QXQtGraphicInterface.h"
#include "platform/QXQtPictures.h"

#include <QGuiApplication>
#include <QScreen>

#include <memory>

namespace quire {

void InstallQtPlatform() {
  SetTextEncoding(std::make_shared<TQXIconvTextEncoding>());
  SetPictureService(std::make_shared<TQXQtPictureService>());
  SetDefaultGraphicInterface(std::make_shared<TQXQtGraphicInterface>());
  const QScreen* Screen = QGuiApplication::primaryScreen();
  // A fractional resolution is rounded, 95.6 to 96; without a screen 96 is used.
  ScreenPixelsPerInch = Screen ? qRound(Screen->logicalDotsPerInch()) : 96;
}

} // namespace quire
