#include "app/Form1.h"
#include "platform/QXQtPlatform.h"

#include <QApplication>
#include <QCommandLineParser>

int main(int argc, char* argv[]) {
  QApplication App(argc, argv);
  QApplication::setApplicationName(QStringLiteral("duospread"));
  QApplication::setApplicationVersion(QStringLiteral(DUOSPREAD_VERSION));
  quire::InstallQtPlatform();

  QCommandLineParser Parser;
  Parser.addHelpOption();
  Parser.addVersionOption();
  Parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("The document to open."),
                               QStringLiteral("[FILE]"));
  Parser.process(App);
  const QStringList Files = Parser.positionalArguments();
  if (Files.size() > 1)
    Parser.showHelp(2);

  TForm1 Form1(Files.value(0));
  Form1.show();
  return App.exec();
}
