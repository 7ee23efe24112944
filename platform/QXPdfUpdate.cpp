#include "platform/QXPdfUpdate.h"

#include <QString>
#include <QUrl>

#include <charconv>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>
#include <regex>
#include <string_view>
#include <system_error>
#include <utility>

namespace quire {

namespace {

// Page pixels are at 96 per inch, PDF points at 72.
constexpr double PointsPerPixel = 72.0 / 96.0;

// What the update needs of the file: its objects' offsets, its trailer's entries and, for each
// page, its annotation array's object and its height in points.
struct TPdfLayout {
  std::vector<uint64_t> Offsets;
  long Size = 0, Root = 0, Info = 0;
  uint64_t XrefAt = 0;
  struct TPage {
    long Annots = 0;
    double Height = 0;
  };
  std::vector<TPage> Pages;
};

// The text of object Number, up to its "endobj"; none when it is not where the table says.
std::optional<std::string> ObjectText(const std::string& Pdf, const TPdfLayout& Layout,
                                      long Number) {
  if (Number <= 0 || static_cast<size_t>(Number) >= Layout.Offsets.size())
    return std::nullopt;
  const size_t At = Layout.Offsets[static_cast<size_t>(Number)];
  const std::string Head = std::to_string(Number) + " 0 obj";
  if (Pdf.compare(At, Head.size(), Head) != 0)
    return std::nullopt;
  const size_t End = Pdf.find("endobj", At);
  if (End == std::string::npos)
    return std::nullopt;
  return Pdf.substr(At, End - At);
}

// Text as a whole number, or as a number with a fraction; none for anything else.
template <typename TNumber>
std::optional<TNumber> Parse(std::string_view Text) {
  TNumber Value{};
  const auto [End, Error] = std::from_chars(Text.data(), Text.data() + Text.size(), Value);
  if (Error != std::errc() || End != Text.data() + Text.size())
    return std::nullopt;
  return Value;
}

// The number Pattern's first group matches in Text; none when it does not match.
template <typename TNumber = long>
std::optional<TNumber> Match(const std::string& Text, const std::regex& Pattern) {
  std::smatch Found;
  if (!std::regex_search(Text, Found, Pattern))
    return std::nullopt;
  return Parse<TNumber>(Found[1].str());
}

std::optional<TPdfLayout> ReadLayout(const std::string& Pdf) {
  TPdfLayout Layout;
  const size_t Start = Pdf.rfind("startxref");
  if (Start == std::string::npos)
    return std::nullopt;
  const std::string Tail = Pdf.substr(Start);
  const auto XrefAt = Match(Tail, std::regex(R"(startxref\s+(\d+))"));
  if (!XrefAt || static_cast<size_t>(*XrefAt) >= Pdf.size())
    return std::nullopt;
  Layout.XrefAt = static_cast<uint64_t>(*XrefAt);
  // One table of every object: "xref", "0 Size", then 20 bytes an object.
  const std::string Table = Pdf.substr(Layout.XrefAt, Start - Layout.XrefAt);
  const auto Size = Match(Table, std::regex(R"(^xref\s+0\s+(\d+)\s)"));
  const auto Root = Match(Table, std::regex(R"(/Root\s+(\d+)\s+0\s+R)"));
  const auto Info = Match(Table, std::regex(R"(/Info\s+(\d+)\s+0\s+R)"));
  if (!Size || !Root || !Info || *Size <= 0)
    return std::nullopt;
  Layout.Size = *Size;
  Layout.Root = *Root;
  Layout.Info = *Info;
  const size_t Entries = Table.find('\n', Table.find('\n') + 1) + 1;
  if (Entries + 20 * static_cast<size_t>(*Size) > Table.size())
    return std::nullopt;
  for (long i = 0; i < *Size; ++i) {
    const auto Offset = Parse<uint64_t>(Table.substr(Entries + 20 * static_cast<size_t>(i), 10));
    if (!Offset)
      return std::nullopt;
    Layout.Offsets.push_back(*Offset);
  }
  const auto Catalog = ObjectText(Pdf, Layout, Layout.Root);
  const auto PagesNo =
      Catalog ? Match(*Catalog, std::regex(R"(/Pages\s+(\d+)\s+0\s+R)")) : std::nullopt;
  const auto Tree = PagesNo ? ObjectText(Pdf, Layout, *PagesNo) : std::nullopt;
  if (!Tree)
    return std::nullopt;
  const size_t Kids = Tree->find("/Kids");
  const size_t KidsEnd = Tree->find(']', Kids);
  if (Kids == std::string::npos || KidsEnd == std::string::npos)
    return std::nullopt;
  const std::string List = Tree->substr(Kids, KidsEnd - Kids);
  // Each page's annotation array and paper height: patterns made once for all pages.
  const std::regex Reference(R"((\d+)\s+0\s+R)");
  const std::regex AnnotsPattern(R"(/Annots\s+(\d+)\s+0\s+R)");
  const std::regex HeightPattern(
      R"(/MediaBox\s*\[\s*[-\d.]+\s+[-\d.]+\s+[-\d.]+\s+([-\d.]+)\s*\])");
  for (auto It = std::sregex_iterator(List.begin(), List.end(), Reference);
       It != std::sregex_iterator(); ++It) {
    const auto PageNo = Parse<long>((*It)[1].str());
    const auto Page = PageNo ? ObjectText(Pdf, Layout, *PageNo) : std::nullopt;
    const auto Annots = Page ? Match(*Page, AnnotsPattern) : std::nullopt;
    const auto Height = Page ? Match<double>(*Page, HeightPattern) : std::nullopt;
    if (!Annots || !Height)
      return std::nullopt;
    Layout.Pages.push_back({*Annots, *Height});
  }
  return Layout;
}

std::string Number(double Value) {
  char Text[32];
  const auto End = std::to_chars(Text, Text + sizeof Text, Value, std::chars_format::fixed, 2).ptr;
  return std::string(Text, End);
}

// The target as an address a PDF viewer may open; none for other targets.
std::optional<std::string> LinkUri(const std::u16string& Target) {
  const QUrl Url(QString::fromStdU16String(Target).trimmed());
  const QString Scheme = Url.scheme().toLower();
  if (!Url.isValid() || (Scheme != QLatin1String("http") && Scheme != QLatin1String("https") &&
                         Scheme != QLatin1String("ftp") && Scheme != QLatin1String("mailto")))
    return std::nullopt;
  std::string Uri;
  for (const char c : Url.toEncoded().toStdString()) {
    if (c == '(' || c == ')' || c == '\\')
      Uri += '\\';
    Uri += c;
  }
  return Uri;
}

std::string XrefEntry(uint64_t Offset) {
  std::string Entry = std::to_string(Offset);
  return std::string(10 - std::min<size_t>(Entry.size(), 10), '0') + Entry + " 00000 n \n";
}

// The objects an incremental update adds and replaces, written after the file's Base bytes,
// and the cross-reference table and trailer that end it.
class TPdfUpdate {
public:
  TPdfUpdate(const TPdfLayout& Layout, uint64_t Base)
      : FLayout(Layout), FBase(Base), FNext(Layout.Size) {}

  // A new object: its number.
  long Add(const std::string& Body) {
    FAdded.push_back(Write(FNext, Body));
    return FNext++;
  }
  void Replace(long Number, const std::string& Body) {
    FReplaced.emplace_back(Number, Write(Number, Body));
  }
  // The bytes to append.
  std::string Finish() const {
    std::string Xref = "xref\n";
    for (const auto& [Number, Offset] : FReplaced)
      Xref += std::to_string(Number) + " 1\n" + XrefEntry(Offset);
    Xref += std::to_string(FLayout.Size) + " " + std::to_string(FAdded.size()) + "\n";
    for (const uint64_t Offset : FAdded)
      Xref += XrefEntry(Offset);
    return FBytes + Xref + "trailer\n<< /Size " + std::to_string(FNext) + " /Info " +
           std::to_string(FLayout.Info) + " 0 R /Root " + std::to_string(FLayout.Root) +
           " 0 R /Prev " + std::to_string(FLayout.XrefAt) + " >>\nstartxref\n" +
           std::to_string(FBase + FBytes.size()) + "\n%%EOF\n";
  }

private:
  uint64_t Write(long Number, const std::string& Body) {
    const uint64_t Offset = FBase + FBytes.size();
    FBytes += std::to_string(Number) + " 0 obj\n" + Body + "\nendobj\n";
    return Offset;
  }

  const TPdfLayout& FLayout;
  const uint64_t FBase;
  long FNext;
  std::string FBytes;
  std::vector<uint64_t> FAdded;
  std::vector<std::pair<long, uint64_t>> FReplaced;
};

// A page's links as annotations, and its annotation array listing them.
void AddLinks(TPdfUpdate& Update, const std::vector<TPQXPageLink>& Links,
              const TPdfLayout::TPage& Page) {
  std::string Array = "[";
  for (const TPQXPageLink& Link : Links)
    if (const std::optional<std::string> Uri = LinkUri(Link.Target)) {
      const double H = Page.Height;
      const long Annotation = Update.Add(
          "<< /Type /Annot /Subtype /Link /Rect [" + Number(Link.R.Left * PointsPerPixel) + " " +
          Number(H - Link.R.Bottom * PointsPerPixel) + " " + Number(Link.R.Right * PointsPerPixel) +
          " " + Number(H - Link.R.Top * PointsPerPixel) + "] /Border [0 0 0] /A << /S /URI /URI (" +
          *Uri + ") >> >>");
      Array += " " + std::to_string(Annotation) + " 0 R";
    }
  if (Array != "[")
    Update.Replace(Page.Annots, Array + " ]");
}

// Text as a PDF text string: UTF-16 with its byte order mark, in hexadecimal.
std::string TextString(const std::u16string& Text) {
  static const char Digits[] = "0123456789ABCDEF";
  std::string Hex = "<FEFF";
  for (const char16_t c : Text)
    for (const int Shift : {12, 8, 4, 0})
      Hex += Digits[c >> Shift & 0xF];
  return Hex + ">";
}

} // namespace

bool UpdatePdf(const std::string& FileName, const std::vector<std::vector<TPQXPageLink>>& Links,
               const std::u16string& Author) {
  bool Any = !Author.empty();
  for (const std::vector<TPQXPageLink>& Page : Links)
    for (const TPQXPageLink& Link : Page)
      Any = Any || LinkUri(Link.Target);
  if (!Any)
    return true;
  std::ifstream In(FileName, std::ios::binary);
  const std::string Pdf((std::istreambuf_iterator<char>(In)), std::istreambuf_iterator<char>());
  const std::optional<TPdfLayout> Layout = ReadLayout(Pdf);
  if (!Layout || Layout->Pages.size() < Links.size())
    return true;
  TPdfUpdate Update(*Layout, Pdf.size());
  for (size_t Page = 0; Page < Links.size(); ++Page)
    AddLinks(Update, Links[Page], Layout->Pages[Page]);
  if (!Author.empty())
    if (const std::optional<std::string> Info = ObjectText(Pdf, *Layout, Layout->Info))
      if (const size_t Open = Info->find("<<"), Close = Info->rfind(">>");
          Open != std::string::npos && Close != std::string::npos && Open < Close)
        Update.Replace(Layout->Info,
                       Info->substr(Open, Close - Open) + "/Author " + TextString(Author) + " >>");
  std::ofstream Out(FileName, std::ios::binary | std::ios::app);
  Out << Update.Finish();
  return static_cast<bool>(Out.flush());
}

} // namespace quire
