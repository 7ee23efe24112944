/*
 * Paints each page of a formatted page editor into a PDF through one painter, collecting the links
 * page by page, since Qt's writer is given only the painting. A second pass, UpdatePdf, then
 * receives those links and the author for the finished file. All of this happens on a partial
 * file, and FinishPartial gets the outcome together with the target path. The editor must be
 * formatted beforehand, because nothing here does it.
 */
#include "platform/QXQtPdfExport.h"

#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <filesystem>
#include <memory>
#include <vector>

#include "pages/QXPQuireEdit.h"
#include "platform/QXPartialFile.h"
#include "platform/QXPdfUpdate.h"
#include "platform/QXQtCanvas.h"

namespace quire {

namespace {

// Page lengths are pixels at 96 per inch; the PDF's at 72.
constexpr int PagePixelsPerInch = 96;

QString ToQt(const std::u16string& Text) {
  return QString::fromStdU16String(Text);
}

// The author as the XMP metadata's creator, the only place Qt's PDF writer takes it.
QByteArray AuthorMetadata(const QString& Author, const QString& Title) {
  // Title and author come from the document and may hold characters such as & or <, which would
  // break the XML unless escaped.
  const auto Escaped = [](const QString& Text) { return Text.toHtmlEscaped().toUtf8(); };
  return "<?xpacket begin='' id='W5M0MpCehiHzreSzNTczkc9d'?>"
         "<x:xmpmeta xmlns:x='adobe:ns:meta/'><rdf:RDF "
         "xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#'>"
         "<rdf:Description rdf:about='' xmlns:dc='http://purl.org/dc/elements/1.1/'>"
         "<dc:title><rdf:Alt><rdf:li xml:lang='x-default'>" +
         Escaped(Title) +
         "</rdf:li></rdf:Alt></dc:title>"
         "<dc:creator><rdf:Seq><rdf:li>" +
         Escaped(Author) +
         "</rdf:li></rdf:Seq></dc:creator>"
         "</rdf:Description></rdf:RDF></x:xmpmeta><?xpacket end='w'?>";
}

// Every page, painted as printed, and the links on each; false when the writer could not start.
bool WritePages(TPQuireEdit& Pages, QPdfWriter& Writer,
                std::vector<std::vector<TPQXPageLink>>& Links) {
  QPainter Painter;
  if (!Painter.begin(&Writer))
    return false;
  for (int PageNo = 1; PageNo <= Pages.PageCount(); ++PageNo) {
    // The writer starts with its first page open, so a new one is asked for only from page 2 on;
    // otherwise the PDF would begin with a blank page.
    if (PageNo > 1)
      Writer.newPage();
    // A canvas per page: the painter's state it keeps ends with the page.
    const std::unique_ptr<TQXCanvas> Canvas = CreateWidgetCanvas(Painter);
    TPQXPagePaint Paint;
    Paint.PageNo = PageNo;
    Paint.Canvas = Canvas.get();
    Paint.Printing = true;
    Pages.PaintPage(Paint);
    Links.push_back(Pages.PageLinks(PageNo));
  }
  return Painter.end();
}

} // namespace

std::string ExportPdf(TPQuireEdit& Pages, const std::string& Path) {
  const std::filesystem::path Target(Path);
  const QString Partial = QString::fromStdString(PartialPath(Target).string());
  bool Written = false;
  std::vector<std::vector<TPQXPageLink>> Links;
  {
    // The writer lives in its own block so that it is destroyed, and its file closed, before
    // UpdatePdf opens the same path.
    QPdfWriter Writer(Partial);
    const TQXPageGeometry& Page = Pages.Page();
    const double ToPoints = 72.0 / PagePixelsPerInch;
    Writer.setResolution(PagePixelsPerInch);
    // Paper of 816 by 1056 pixels becomes 612 by 792 points. The orientation stays Portrait for
    // wide paper too, because Landscape would make Qt swap the width and height given here.
    Writer.setPageLayout(QPageLayout(
        QPageSize(QSizeF(Page.PageWidth * ToPoints, Page.PageHeight * ToPoints), QPageSize::Point),
        QPageLayout::Portrait, QMarginsF()));
    const TQXDocParameters& Doc = Pages.QuireEdit().Document().DocParameters;
    Writer.setTitle(ToQt(Doc.Title));
    Writer.setCreator(QStringLiteral("quire"));
    if (!Doc.Author.empty())
      Writer.setDocumentXmpMetadata(AuthorMetadata(ToQt(Doc.Author), ToQt(Doc.Title)));
    Written = WritePages(Pages, Writer, Links);
  }
  // The order matters: UpdatePdf runs only when all pages were painted and the partial file is
  // really on disk.
  Written =
      Written && QFile::exists(Partial) &&
      UpdatePdf(Partial.toStdString(), Links, Pages.QuireEdit().Document().DocParameters.Author);
  return FinishPartial(Target, Written, "the file cannot be created");
}

} // namespace quire
