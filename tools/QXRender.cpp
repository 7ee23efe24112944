/*
 * Paints a document into PNG files, either as one tall picture or as a file per page. Both ways
 * format first, check the pixel size before allocating an image, paint on white through a canvas
 * over that image and save with SavePng. Errors come back as text, and an empty string means
 * success. The zoom is applied only in painting, so line breaks do not depend on it.
 */
#include "tools/QXRender.h"

#include <QFile>
#include <QImage>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>

#include "layout/QXPlainFormattedData.h"
#include "pages/QXPQuireEdit.h"
#include "platform/QXPartialFile.h"
#include "platform/QXQtCanvas.h"
#include "platform/QXQtGraphicInterface.h"
#include "platform/QXQtPaperFormat.h"
#include "styles/QXStyle.h"
#include "tools/QXDump.h"

namespace quire {

namespace {

// Rounds up so that no part of a pixel is lost: 101 at 150 percent gives (15150 + 99) / 100 = 152.
// The sum is done in 64 bits and then capped at MaxInt.
int Scaled(int64_t Pixels, int ZoomPercent) {
  return static_cast<int>(std::min<int64_t>(MaxInt, (Pixels * ZoomPercent + 99) / 100));
}

// Writes the image to a file beside Path, then puts it in Path's place.
std::string SavePng(const QImage& Image, const std::string& Path) {
  const std::filesystem::path Target(Path);
  QFile File(QString::fromStdString(PartialPath(Target).string()));
  if (!File.open(QIODevice::WriteOnly))
    return File.errorString().toStdString();
  // The flush is part of the test because a full disk may only show when buffered data is written
  // out.
  const bool Written = Image.save(&File, "PNG") && File.flush();
  // Read before closing, so that closing cannot change it.
  const std::string Error = File.errorString().toStdString();
  File.close();
  return FinishPartial(Target, Written, Error.empty() ? "the picture cannot be encoded" : Error);
}

// "page-007.png" for page 7: numbers of at least three digits, so that names sort as pages do.
std::string PageFileName(int PageNo) {
  std::string Number = std::to_string(PageNo);
  return "page-" + std::string(Number.size() < 3 ? 3 - Number.size() : 0, '0') + Number + ".png";
}

// Pages First..Last (0: to the end) of the formatted page editor into Folder.
std::string WritePages(TPQuireEdit& Pages, int ZoomPercent, const std::string& Folder, int First,
                       int Last) {
  const int Count = Pages.PageCount();
  // With five pages, First 3 and Last 0 mean pages 3 to 5.
  Last = Last == 0 ? Count : Last;
  if (First > Count || Last > Count)
    return "the document has " + std::to_string(Count) + (Count == 1 ? " page" : " pages") +
           ", not a page " + std::to_string(std::max(First, Last));
  if (First > Last)
    return "the first page, " + std::to_string(First) + ", comes after the last, " +
           std::to_string(Last);
  // With an error code the call reports failure instead of throwing; a folder that already exists
  // is no error.
  std::error_code Made;
  std::filesystem::create_directories(Folder, Made);
  if (Made)
    return Made.message();
  const TQXPageGeometry& Page = Pages.Page();
  // One size serves the whole run, so a page that is too large is refused before any file is
  // written.
  const int Width = Scaled(Page.PageWidth, ZoomPercent);
  const int Height = Scaled(Page.PageHeight, ZoomPercent);
  if (std::max(Width, Height) > MaxRenderPixels)
    return "a page would be " + std::to_string(Width) + " by " + std::to_string(Height) +
           " pixels, more than " + std::to_string(MaxRenderPixels) + " across or down";
  for (int PageNo = First; PageNo <= Last; ++PageNo) {
    // An image without width or height is null and would be mistaken for a lack of memory, hence
    // at least 1 by 1.
    QImage Image(std::max(Width, 1), std::max(Height, 1), QImage::Format_ARGB32_Premultiplied);
    if (Image.isNull())
      return "there is not enough memory for the picture of a page";
    Image.fill(Qt::white);
    {
      // The inner block destroys the canvas before the image is saved.
      const std::unique_ptr<TQXCanvas> Canvas = CreatePaintDeviceCanvas(Image);
      TPQXPagePaint Paint;
      Paint.PageNo = PageNo;
      Paint.Canvas = Canvas.get();
      Paint.ScaleX = Paint.ScaleY = static_cast<float>(ZoomPercent) / 100;
      Pages.PaintPage(Paint);
    }
    const std::string Path = (std::filesystem::path(Folder) / PageFileName(PageNo)).string();
    if (const std::string Error = SavePng(Image, Path); !Error.empty())
      return Path + ": " + Error;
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
  // At least the requested width, but wider when the content needs it: 600 asked for, margins of
  // 10 and a document width of 700 give 720.
  const int64_t DocWidth = std::max<int64_t>(Width, int64_t{Doc.GetLeftMargin()} +
                                                        Doc.DocumentWidth + Doc.GetRightMargin());
  const int PixelWidth = Scaled(DocWidth, ZoomPercent);
  const int FullHeight = std::max(1, Scaled(Doc.DocumentHeight, ZoomPercent));
  if (PixelWidth > MaxRenderPixels)
    return "the picture would be " + std::to_string(PixelWidth) + " pixels wide, more than " +
           std::to_string(MaxRenderPixels);
  // Too much height is cut and reported in Notice, whereas too much width above is an error.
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
    // The clip is in document units, so the pixel height is divided by the zoom; 1000 pixels at
    // 150 percent give 666 + 1, the 1 making up for the fraction cut off.
    TQXPaintRequest Request;
    // Only what the picture holds is painted.
    Request.ClipRect = {0, 0, Saturated(DocWidth),
                        Saturated(int64_t{PixelHeight} * 100 / ZoomPercent + 1)};
    // The background goes first, or it would cover the text.
    Doc.DrawBackground(Canvas.get(), Request.ClipRect);
    Doc.PaintTo(Canvas.get(), Request);
  }
  return SavePng(Image, Path);
}

std::string RenderPagesToPng(TQXDumpedDocument& Document, int ZoomPercent,
                             const std::string& Folder, int First, int Last) {
  // Needs a name: a temporary would be destroyed before WritePages runs.
  const TQXQtPaperFormat Formatted(Document.Pages());
  return WritePages(Document.Pages(), ZoomPercent, Folder, First, Last);
}

} // namespace quire
