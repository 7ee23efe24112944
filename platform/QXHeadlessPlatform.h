#pragma once

namespace quire {

// Installs the platform services that need no window system: code pages on iconv and pictures
// recognised by their headers. Used by the command-line tool and the fuzz targets.
void InstallHeadlessPlatform();

} // namespace quire
