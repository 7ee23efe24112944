#include "tools/QXRender.h"

#include <QFile>
#include <QImage>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>

#include "layout/QXPlainFormattedData.h"
#include "platform/QXQtCanvas.h"
#include "platform/QXQtGraphicInterface.h"
#include "styles/QXStyle.h"
#include "tools/QXDump.h"

namespace quire {

namespace {

int Scaled(int64_t Pixels, int ZoomPercent) {
  return static_cast<int>(std::min<int64_t>(MaxInt, (Pixels * ZoomPercent + 99) / 100));
}

// Writes the image to a file beside Path, then puts it in Path's place.
std::string SavePng(const QImage& Image, const std::string& Path) {
  const std::filesystem::path Target(Path);
  const std::filesystem::path Partial =
      Target.parent_path() / ("." + Target.filename().string() + ".partial");
  QFile File(QString::fromStdString(Partial.string()));
  if (!File.open(QIODevice::WriteOnly))
    return File.errorString().toStdString();
  const bool Written = Image.save(&File, "PNG") && File.flush();
  const std::string Error = Written ? "" : File.errorString().toStdString();
  File.close();
  std::error_code Renamed;
  if (Written)
    std::filesystem::rename(Partial, Target, Renamed);
  if (!Written || Renamed) {
    std::error_code Ignored;
    std::filesystem::remove(Partial, Ignored);
    return Written ? Renamed.message() : Error.empty() ? "the picture cannot be encoded" : Error;
  }
  return "";
}

} // namespace

std::string RenderToPng(TQXDumpedDocument& Document, int Width, int ZoomPercent,
                        const std::string& Path, std::string& Notice) {
  auto GI = std::make_shared<TQXQtGraphicInterface>();
  Document.Sheet().GraphicInterface = GI;
  std::unique_ptr<TQXCanvas> Measuring = CreateMeasuringCanvas(96);
  TQXPlainFormattedData& Doc = Document.Document();
  Doc.AreaWidth = Width;
  Doc.FormatCanvas = Measuring.get();
  Doc.Flags = ViewDocFlags;
  Doc.Color = Document.Color();
  Doc.Background = &Document.Background();
  Doc.Format();
  // The picture is the window: the whole document, from its top.
  Doc.AreaHeight = Doc.DocumentHeight;
  const int64_t DocWidth = std::max<int64_t>(Width, int64_t{Doc.GetLeftMargin()} +
                                                        Doc.DocumentWidth + Doc.GetRightMargin());
  const int PixelWidth = Scaled(DocWidth, ZoomPercent);
  const int FullHeight = std::max(1, Scaled(Doc.DocumentHeight, ZoomPercent));
  if (PixelWidth > MaxRenderPixels)
    return "the picture would be " + std::to_string(PixelWidth) + " pixels wide, more than " +
           std::to_string(MaxRenderPixels);
  const int PixelHeight = std::min(FullHeight, MaxRenderPixels);
  if (PixelHeight < FullHeight)
    Notice = "the document is " + std::to_string(FullHeight) +
             " pixels high; the picture is cut at " + std::to_string(PixelHeight);
  QImage Image(PixelWidth, PixelHeight, QImage::Format_ARGB32_Premultiplied);
  if (Image.isNull())
    return "there is not enough memory for the picture";
  Image.fill(Qt::white);
  {
    const std::unique_ptr<TQXCanvas> Canvas = CreatePaintDeviceCanvas(Image);
    const float Zoom = static_cast<float>(ZoomPercent) / 100;
    GI->SetGraphicsMode(Canvas.get(), true);
    GI->SetWorldTransform(Canvas.get(), {Zoom, 0, 0, Zoom, 0, 0});
    TQXPaintRequest Request;
    // Only what the picture holds is painted.
    Request.ClipRect = {0, 0, Saturated(DocWidth),
                        Saturated(int64_t{PixelHeight} * 100 / ZoomPercent + 1)};
    Doc.DrawBackground(Canvas.get(), Request.ClipRect);
    Doc.PaintTo(Canvas.get(), Request);
  }
  return SavePng(Image, Path);
}

} // namespace quire
