#include "platform/QXQtPlatform.h"

#include "core/QXTextEncoding.h"
#include "platform/QXIconvTextEncoding.h"
#include "styles/QXUnits.h"

#include <QGuiApplication>
#include <QScreen>

#include <memory>

namespace quire {

void InstallQtPlatform() {
  SetTextEncoding(std::make_shared<TQXIconvTextEncoding>());
  const QScreen* Screen = QGuiApplication::primaryScreen();
  ScreenPixelsPerInch = Screen ? qRound(Screen->logicalDotsPerInch()) : 96;
}

} // namespace quire
