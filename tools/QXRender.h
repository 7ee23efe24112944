#pragma once

#include <string>

namespace quire {

class TQXDumpedDocument;

// The document formatted Width pixels wide on the Qt graphic interface at 96 pixels per inch,
// as a view control shows it, and painted on white (under its own background) at ZoomPercent
// through the canvas's transform (text drawn at that size, not a scaled picture) into a PNG file at
// Path: written beside it first and renamed, so that no partial file is left. A picture taller than
// MaxRenderPixels is cut there and Notice says so. Returns why the file could not be written,
// empty when it was.
inline constexpr int MaxRenderPixels = 16384;
std::string RenderToPng(TQXDumpedDocument& Document, int Width, int ZoomPercent,
                        const std::string& Path, std::string& Notice);

// The document formatted on its own paper by the page editor, its pages First..Last (from 1;
// Last 0: to the end) painted at ZoomPercent each into Folder/page-001.png and so on, the folder
// made when missing. Returns why the pages could not be written, empty when they were.
std::string RenderPagesToPng(TQXDumpedDocument& Document, int ZoomPercent,
                             const std::string& Folder, int First, int Last);

} // namespace quire
