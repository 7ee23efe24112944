// quire: command-line access to the Quire engine. Each subcommand is one row of Subcommands.

#include <QGuiApplication>

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <filesystem>
#include <iostream>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/QXTextEncoding.h"
#include "editing/QXQuire.h"
#include "layout/QXStyleFont.h"
#include "pages/QXNoteHeights.h"
#include "pages/QXPagination.h"
#include "platform/QXHeadlessPlatform.h"
#include "platform/QXQtCanvas.h"
#include "platform/QXQtGraphicInterface.h"
#include "platform/QXQtPaperFormat.h"
#include "platform/QXQtPdfExport.h"
#include "platform/QXQtPlatform.h"
#include "tools/QXDump.h"
#include "tools/QXDumpLines.h"
#include "tools/QXDumpPages.h"
#include "tools/QXDumpText.h"
#include "tools/QXFileBytes.h"
#include "tools/QXRTFEvents.h"
#include "tools/QXRender.h"

namespace {

using TArguments = std::span<const std::string_view>;

struct TSubcommand {
  std::string_view Alias; // a short form, or empty
  std::string_view Name;
  std::string_view Arguments; // shown after the name in the usage
  std::string_view Description;
  int (*Handler)(TArguments Args);
};

int Help(TArguments Args);
int Version(TArguments Args);
int Dump(TArguments Args);
int Pages(TArguments Args);
int RTFEvents(TArguments Args);
int Render(TArguments Args);
int Convert(TArguments Args);

constexpr TSubcommand Subcommands[] = {
    {"-h", "--help", "", "Print this help and exit.", Help},
    {"", "--version", "", "Print the version and exit.", Version},
    {"", "dump", "[--lines [--width PX] | --text [--all] | --pages] FILE",
     "Print a document's styles, parameters, items and warnings; with --lines also its lines "
     "formatted at PX pixels (600); with --text only its text, a paragraph a line, and with "
     "--all then the text of its header, footer and notes, each under a heading; with --pages "
     "also its pages, formatted on its own paper.",
     Dump},
    {"", "pages", "FILE", "Print the number of pages of a document formatted on its own paper.",
     Pages},
    {"", "render", "FILE -o OUT.png [--width PX] [--zoom PERCENT]",
     "Paint a document formatted at PX pixels (600) on white into a PNG, at PERCENT (100) of "
     "96 pixels per inch.",
     Render},
    {"", "render", "FILE --pages -o DIR [--zoom PERCENT] [--first N] [--last M]",
     "Paint the pages N (1) to M (the last) of a document formatted on its own paper, one PNG "
     "each (DIR/page-001.png ...), at PERCENT (100) of 96 pixels per inch.",
     Render},
    {"", "convert", "FILE -o OUT.pdf",
     "Write the pages of a document formatted on its own paper into a PDF, one page each, its "
     "text as text.",
     Convert},
    {"", "rtf-events", "FILE",
     "Print the RTF reader's events for FILE, one line each, then the code the read ended with.",
     RTFEvents},
};

constexpr int UsageExitCode = 2;

// The subcommand's column in the usage: "-h, --help ARGS".
std::string Synopsis(const TSubcommand& Command) {
  std::string Result;
  if (!Command.Alias.empty())
    Result.append(Command.Alias).append(", ");
  Result.append(Command.Name);
  if (!Command.Arguments.empty())
    Result.append(" ").append(Command.Arguments);
  return Result;
}

void PrintUsage(std::ostream& Out) {
  std::size_t Width = 0;
  for (const TSubcommand& Command : Subcommands)
    Width = std::max(Width, Synopsis(Command).size());
  Out << "Usage: quire COMMAND [ARGUMENTS...]\n\nCommands:\n";
  for (const TSubcommand& Command : Subcommands) {
    const std::string Column = Synopsis(Command);
    Out << "  " << Column << std::string(Width - Column.size() + 2, ' ') << Command.Description
        << '\n';
  }
}

int UsageError() {
  PrintUsage(std::cerr);
  return UsageExitCode;
}

int Help(TArguments Args) {
  if (!Args.empty())
    return UsageError();
  PrintUsage(std::cout);
  return 0;
}

int Version(TArguments Args) {
  if (!Args.empty())
    return UsageError();
  std::cout << "quire " << QUIRE_VERSION << '\n';
  return 0;
}

// Qt's messages (such as the runtime folder it falls back to when run headless) are not the
// tool's, whose standard error carries only its own; a fatal one, after which Qt ends the
// program, is still told.
void QtMessage(QtMsgType Type, const QMessageLogContext&, const QString& Message) {
  if (Type == QtFatalMsg)
    std::cerr << "quire: " << Message.toStdString() << '\n';
}

int CannotRead(std::string_view FileName, std::string_view Reason) {
  std::cerr << "quire: cannot read " << FileName << ": " << Reason << '\n';
  return 1;
}

struct TDumpOptions {
  bool Lines = false, Text = false, All = false, Pages = false;
  int Width = 600;
  std::string FileName;
};

// A whole number from First to Last, nothing else.
std::optional<int> ParseNumber(std::string_view Value, int First, int Last) {
  int Number = 0;
  auto [End, Error] = std::from_chars(Value.data(), Value.data() + Value.size(), Number);
  if (Error != std::errc() || End != Value.data() + Value.size() || Number < First || Number > Last)
    return std::nullopt;
  return Number;
}

std::optional<TDumpOptions> ParseDumpArguments(TArguments Args) {
  TDumpOptions Options;
  for (size_t i = 0; i < Args.size(); ++i) {
    if (Args[i] == "--lines") {
      Options.Lines = true;
    } else if (Args[i] == "--text") {
      Options.Text = true;
    } else if (Args[i] == "--all") {
      Options.All = true;
    } else if (Args[i] == "--pages") {
      Options.Pages = true;
    } else if (Args[i] == "--width" && i + 1 < Args.size()) {
      const std::optional<int> Width = ParseNumber(Args[++i], 1, std::numeric_limits<int>::max());
      if (!Width)
        return std::nullopt;
      Options.Width = *Width;
    } else if (Options.FileName.empty() && !Args[i].starts_with("--")) {
      Options.FileName = std::string(Args[i]);
    } else {
      return std::nullopt;
    }
  }
  // The text alone (with --all, of every story), or the listing with its lines or its pages.
  if (Options.FileName.empty() || Options.Text + Options.Lines + Options.Pages > 1 ||
      (Options.All && !Options.Text))
    return std::nullopt;
  return Options;
}

// What a document is formatted with: the Qt graphic interface and a measuring canvas at 96
// pixels per inch.
struct TFormatting {
  std::shared_ptr<quire::TQXQtGraphicInterface> GI =
      std::make_shared<quire::TQXQtGraphicInterface>();
  std::unique_ptr<quire::TQXCanvas> Canvas = quire::CreateMeasuringCanvas(96);
};

// Formats the document with the flags of a view control in an area Width pixels wide.
TFormatting FormatDocument(quire::TQXDumpedDocument& Document, int Width) {
  TFormatting Formatting;
  Document.Sheet().GraphicInterface = Formatting.GI;
  quire::TQXPlainFormattedData& Formatted = Document.Document();
  Formatted.AreaWidth = Width;
  Formatted.FormatCanvas = Formatting.Canvas.get();
  Formatted.Flags = quire::ViewDocFlags; // as a view control shows the document
  Formatted.Format();
  return Formatting;
}

// The document formatted at Width pixels: its lines, then the face each text style's font
// resolves to.
std::string FormattedLines(quire::TQXDumpedDocument& Document, int Width) {
  const TFormatting Formatting = FormatDocument(Document, Width);
  quire::TQXStyle& Sheet = Document.Sheet();
  std::string Out =
      "Lines at " + std::to_string(Width) + " pixels\n" + quire::DumpLines(Document.Document());
  Out += "Fonts\n";
  for (int i = 0; i < Sheet.TextStyles.Count(); ++i) {
    quire::ApplyStyleFont(*Formatting.GI, Formatting.Canvas.get(), Sheet.TextStyles[i], 96, 0);
    Out += "  " + std::to_string(i) + " " + quire::Utf16ToUtf8(Sheet.TextStyles[i].FontName) +
           " -> " + quire::Utf16ToUtf8(quire::RealFaceName(Formatting.Canvas.get())) + "\n";
  }
  return Out;
}

// The document formatted as the page editor's column on the paper of its page settings (its
// text width, after its left margin) and cut into pages: the paper, then the pages.
std::string PaginatedPages(quire::TQXDumpedDocument& Document, int& PageCount) {
  quire::TPQuireEdit& Pages = Document.Pages();
  const quire::TQXQtPaperFormat Formatted(Pages);
  PageCount = Pages.PageCount();
  const quire::TQXPageGeometry& Page = Pages.Page();
  const auto Number = [](int32_t n) { return std::to_string(n); };
  const std::string Listing = "Paper " + Number(Page.PageWidth) + "x" + Number(Page.PageHeight) +
                              " margins " + Number(Page.LeftMargin) + "," + Number(Page.TopMargin) +
                              "," + Number(Page.RightMargin) + "," + Number(Page.BottomMargin) +
                              " text width " + Number(Page.TextWidth()) + "\n" +
                              quire::DumpPages(Pages.Pagination());
  return Listing;
}

// Formatting measures with the platform's fonts: the Qt platform (without a display) then also
// decodes the pictures, and style lengths are pixels at 96 per inch.
std::unique_ptr<QGuiApplication> StartQt() {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  static int Argc = 1;
  static char Name[] = "quire";
  static char* Argv[] = {Name, nullptr};
  auto Application = std::make_unique<QGuiApplication>(Argc, Argv);
  quire::InstallQtPlatform();
  quire::StylePixelsPerInch = 96;
  return Application;
}

struct TRenderOptions {
  std::optional<int> Width; // 600 when not given
  int Zoom = 100;
  bool Pages = false;
  std::optional<int> First, Last; // of the pages: 1 and the last when not given
  std::string FileName, Output;
};

std::optional<TRenderOptions> ParseRenderArguments(TArguments Args) {
  TRenderOptions Options;
  for (size_t i = 0; i < Args.size(); ++i) {
    const bool HasValue = i + 1 < Args.size();
    const std::string_view Name = Args[i];
    if ((Name == "--width" || Name == "--zoom") && HasValue) {
      const bool Width = Name == "--width";
      const std::optional<int> Number =
          ParseNumber(Args[++i], Width ? 1 : 10, Width ? quire::MaxRenderPixels : 1000);
      if (!Number)
        return std::nullopt;
      if (Width)
        Options.Width = *Number;
      else
        Options.Zoom = *Number;
    } else if ((Name == "--first" || Name == "--last") && HasValue) {
      const std::optional<int> Number = ParseNumber(Args[++i], 1, std::numeric_limits<int>::max());
      if (!Number)
        return std::nullopt;
      (Name == "--first" ? Options.First : Options.Last) = *Number;
    } else if (Name == "--pages") {
      Options.Pages = true;
    } else if (Name == "-o" && HasValue && Options.Output.empty()) {
      Options.Output = std::string(Args[++i]);
    } else if (Options.FileName.empty() && !Name.starts_with("-")) {
      Options.FileName = std::string(Name);
    } else {
      return std::nullopt;
    }
  }
  // Pages have their paper's width, and only pages a range.
  const bool Range = Options.First || Options.Last;
  if (Options.FileName.empty() || Options.Output.empty() ||
      (Options.Pages ? Options.Width.has_value() : Range))
    return std::nullopt;
  return Options;
}

// Reads FILE as the program does into Document, with Qt started first when WithQt (formatting
// and pictures need its fonts and decoders): 0, or the exit code of the message printed. An RTF
// read that ends early keeps what it read, and EndedEarly tells why.
int LoadDocument(const std::string& FileName, bool WithQt,
                 std::unique_ptr<QGuiApplication>& Application, quire::TQXDumpedDocument& Document,
                 std::string& EndedEarly) {
  const std::optional<std::string> Bytes = quire::ReadFileBytes(FileName);
  if (!Bytes)
    return CannotRead(FileName, "the file cannot be opened");
  if (WithQt)
    Application = StartQt();
  // The format is told by the content, not by the extension.
  if (quire::LooksLikeRTF(*Bytes)) {
    // Linked pictures are looked up beside the document.
    const std::string BasePath = std::filesystem::path(FileName).parent_path().string();
    if (const quire::TQXRTFErrorCode Code = Document.LoadRTF(*Bytes, BasePath);
        Code != quire::rtf_ec_OK)
      EndedEarly = "the RTF read ended with " + std::string(quire::RTFErrorCodeName(Code));
    return 0;
  }
  if (!Document.Load(*Bytes))
    return CannotRead(FileName, "it is not a valid QXF document");
  return 0;
}

// After the output of what was read: the reason a read ended early, exit 1; else 0.
int Completed(const std::string& FileName, const std::string& EndedEarly) {
  if (EndedEarly.empty())
    return 0;
  std::cerr << "quire: " << FileName << ": " << EndedEarly << '\n';
  return 1;
}

int Render(TArguments Args) {
  const std::optional<TRenderOptions> Options = ParseRenderArguments(Args);
  if (!Options)
    return UsageError();
  std::unique_ptr<QGuiApplication> Application;
  quire::TQXDumpedDocument Document;
  std::string EndedEarly;
  if (const int Failed = LoadDocument(Options->FileName, true, Application, Document, EndedEarly))
    return Failed;
  std::string Notice;
  const std::string Error =
      Options->Pages
          ? quire::RenderPagesToPng(Document, Options->Zoom, Options->Output,
                                    Options->First.value_or(1), Options->Last.value_or(0))
          : quire::RenderToPng(Document, Options->Width.value_or(600), Options->Zoom,
                               Options->Output, Notice);
  if (!Notice.empty())
    std::cerr << "quire: " << Notice << '\n';
  if (!Error.empty()) {
    std::cerr << "quire: cannot write " << Options->Output << ": " << Error << '\n';
    return 1;
  }
  return Completed(Options->FileName, EndedEarly);
}

int RTFEvents(TArguments Args) {
  if (Args.size() != 1)
    return UsageError();
  const std::string FileName(Args[0]);
  const std::optional<std::string> Bytes = quire::ReadFileBytes(FileName);
  if (!Bytes)
    return CannotRead(FileName, "the file cannot be opened");
  // Linked pictures are looked up beside the document.
  const std::string BasePath = std::filesystem::path(FileName).parent_path().string();
  std::cout << quire::DumpRTFEvents(*Bytes, BasePath);
  return 0;
}

int Dump(TArguments Args) {
  const std::optional<TDumpOptions> Options = ParseDumpArguments(Args);
  if (!Options)
    return UsageError();
  std::unique_ptr<QGuiApplication> Application;
  quire::TQXDumpedDocument Document;
  std::string EndedEarly;
  const bool Formats = Options->Lines || Options->Pages;
  if (const int Failed =
          LoadDocument(Options->FileName, Formats, Application, Document, EndedEarly))
    return Failed;
  if (!Options->Text)
    std::cout << Document.Dump();
  else if (Options->All)
    std::cout << quire::AllDocumentText(Document.Document());
  else
    std::cout << quire::DocumentText(Document.Document());
  if (Options->Lines)
    std::cout << FormattedLines(Document, Options->Width);
  int PageCount = 0;
  if (Options->Pages)
    std::cout << PaginatedPages(Document, PageCount);
  return Completed(Options->FileName, EndedEarly);
}

int Convert(TArguments Args) {
  if (Args.size() != 3 || Args[1] != "-o" || Args[0].starts_with("-"))
    return UsageError();
  const std::string FileName(Args[0]), Output(Args[2]);
  std::unique_ptr<QGuiApplication> Application;
  quire::TQXDumpedDocument Document;
  std::string EndedEarly;
  if (const int Failed = LoadDocument(FileName, true, Application, Document, EndedEarly))
    return Failed;
  const quire::TQXQtPaperFormat Formatted(Document.Pages());
  if (const std::string Error = quire::ExportPdf(Document.Pages(), Output); !Error.empty()) {
    std::cerr << "quire: cannot write " << Output << ": " << Error << '\n';
    return 1;
  }
  return Completed(FileName, EndedEarly);
}

int Pages(TArguments Args) {
  if (Args.size() != 1 || Args[0].starts_with("-"))
    return UsageError();
  const std::string FileName(Args[0]);
  std::unique_ptr<QGuiApplication> Application;
  quire::TQXDumpedDocument Document;
  std::string EndedEarly;
  if (const int Failed = LoadDocument(FileName, true, Application, Document, EndedEarly))
    return Failed;
  int PageCount = 0;
  PaginatedPages(Document, PageCount);
  std::cout << PageCount << '\n';
  return Completed(FileName, EndedEarly);
}

const TSubcommand* FindSubcommand(std::string_view Word) {
  const auto Found = std::ranges::find_if(Subcommands, [Word](const TSubcommand& Command) {
    return Word == Command.Name || (!Command.Alias.empty() && Word == Command.Alias);
  });
  return Found == std::end(Subcommands) ? nullptr : Found;
}

} // namespace

int main(int argc, char* argv[]) {
  qInstallMessageHandler(QtMessage);
  quire::InstallHeadlessPlatform();
  const std::vector<std::string_view> Words(argv + 1, argv + argc);
  if (Words.empty())
    return UsageError();
  const TSubcommand* Command = FindSubcommand(Words.front());
  if (!Command) {
    std::cerr << "quire: unknown command '" << Words.front() << "'\n";
    return UsageError();
  }
  return Command->Handler(TArguments(Words).subspan(1));
}
