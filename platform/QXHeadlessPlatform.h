#pragma once

namespace quire {

// Installs the platform services that need no window system: code pages on iconv and pictures
// recognised by their headers. Used by the command-line tool, the fuzz targets and the tests.
void InstallHeadlessPlatform();
// Removes the installed services again (tests install them around their cases).
void UninstallPlatformServices();

} // namespace quire
