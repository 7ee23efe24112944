#pragma once

namespace quire {

// Installs the Qt build's platform services into the engine: the iconv text encoding and the
// primary screen's logical resolution. Call once the QApplication exists.
void InstallQtPlatform();

} // namespace quire
