/*
 * Runs either as a window showing at most one document or, with --convert and an output name, as a
 * command that writes the document's pages into a PDF. The raw arguments are scanned once before
 * Qt starts, because the choice of display has to be made by then, and are parsed fully
 * afterwards. The exit status of a conversion is 0 for success and 1 for a failure, and a wrong
 * combination of arguments gives 2.
 */
#include "app/Form1.h"
#include "pages/QXPQuireEdit.h"
#include "platform/QXQtDocumentFile.h"
#include "platform/QXQtPaperFormat.h"
#include "platform/QXQtPdfExport.h"
#include "platform/QXQtPlatform.h"

#include <QApplication>
#include <QCommandLineParser>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Whether the command line asks for a conversion, which needs no display.
bool Converting(int argc, char* argv[]) {
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], "--convert") == 0)
      return true;
  return false;
}

// Writes the document's pages into a PDF: 0, or 1 with the reason on standard error.
int Convert(const QString& FileName, const QString& Output) {
  quire::TPQuireEdit Pages;
  QString Reason, EndedEarly;
  if (!quire::ReadIntoPages(Pages, FileName, Reason, EndedEarly)) {
    std::fprintf(stderr, "duospread: cannot read %s: %s\n", qPrintable(FileName),
                 qPrintable(Reason));
    return 1;
  }
  // A named object, so that it lives until the function returns and the export below runs within
  // its lifetime.
  const quire::TQXQtPaperFormat Formatted(Pages);
  if (const std::string Error = quire::ExportPdf(Pages, Output.toStdString()); !Error.empty()) {
    std::fprintf(stderr, "duospread: cannot write %s: %s\n", qPrintable(Output), Error.c_str());
    return 1;
  }
  // By now the PDF holds the pages that could be read; the status still tells a script that the
  // document was incomplete.
  if (!EndedEarly.isEmpty()) {
    std::fprintf(stderr, "duospread: %s: %s\n", qPrintable(FileName), qPrintable(EndedEarly));
    return 1;
  }
  return 0;
}

} // namespace

int main(int argc, char* argv[]) {
  // QApplication reads this variable while it is constructed, so setting it any later would have
  // no effect.
  if (Converting(argc, argv))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication App(argc, argv);
  QApplication::setApplicationName(QStringLiteral("duospread"));
  QApplication::setApplicationVersion(QStringLiteral(DUOSPREAD_VERSION));
  quire::InstallQtPlatform();

  QCommandLineParser Parser;
  Parser.addHelpOption();
  Parser.addVersionOption();
  const QCommandLineOption Convert(QStringLiteral("convert"),
                                   QStringLiteral("Write FILE's pages into a PDF and exit."));
  const QCommandLineOption Output(QStringList{QStringLiteral("o"), QStringLiteral("output")},
                                  QStringLiteral("The PDF --convert writes."),
                                  QStringLiteral("OUT.pdf"));
  Parser.addOption(Convert);
  Parser.addOption(Output);
  Parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("The document to open."),
                               QStringLiteral("[FILE]"));
  Parser.process(App);
  const QStringList Files = Parser.positionalArguments();
  const bool Converts = Parser.isSet(Convert);
  // --convert and --output are given together or not at all, and a conversion needs exactly one
  // file: "-o a.pdf b.qxf" alone shows the help. showHelp ends the program with status 2 and does
  // not return.
  if (Files.size() > 1 || Converts != Parser.isSet(Output) || (Converts && Files.size() != 1))
    Parser.showHelp(2);
  // The option above hides the function of the same name, hence the "::".
  if (Converts)
    return ::Convert(Files.value(0), Parser.value(Output));

  // Without a file, value(0) is an empty string, which the window takes as no document.
  TForm1 Form1(Files.value(0));
  Form1.show();
  return App.exec();
}
