/*
 * Runs the command-line tool as a separate process and checks its exit code, standard output and
 * standard error. Each test goes through one helper, which starts the program, waits for it to end
 * and hands back all three results.
 */
#include <QProcess>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

struct TRun {
  int ExitCode;
  QString Out;
  QString Err;
};

TRun RunQuire(const QStringList& Arguments) {
  QProcess Process;
  Process.start(QStringLiteral(QUIRE_TOOL), Arguments);
  // -1 waits without a time limit, so a tool that hangs also hangs the test. The exit code means
  // something only after a normal exit, hence the next check.
  EXPECT_TRUE(Process.waitForFinished(-1));
  EXPECT_EQ(Process.exitStatus(), QProcess::NormalExit);
  return {Process.exitCode(), QString::fromUtf8(Process.readAllStandardOutput()),
          QString::fromUtf8(Process.readAllStandardError())};
}

TEST(QuireToolTest, HelpListsTheSubcommands) {
  for (const char* Option : {"--help", "-h"}) {
    SCOPED_TRACE(Option);
    const TRun Run = RunQuire({QString::fromLatin1(Option)});
    EXPECT_EQ(Run.ExitCode, 0);
    EXPECT_TRUE(Run.Out.contains(QStringLiteral("--help")));
    EXPECT_TRUE(Run.Out.contains(QStringLiteral("--version")));
    EXPECT_TRUE(Run.Err.isEmpty());
  }
}

TEST(QuireToolTest, VersionPrintsTheProjectVersion) {
  const TRun Run = RunQuire({QStringLiteral("--version")});
  EXPECT_EQ(Run.ExitCode, 0);
  EXPECT_EQ(Run.Out, QStringLiteral("quire " QUIRE_VERSION "\n"));
}

TEST(QuireToolTest, MisuseExitsWithUsageOnStandardError) {
  // An empty command line counts as misuse too, and so does an argument after --version.
  const QStringList Misuses[] = {
      {}, {QStringLiteral("--bogus")}, {QStringLiteral("--version"), QStringLiteral("extra")}};
  for (const QStringList& Arguments : Misuses) {
    SCOPED_TRACE(Arguments.join(u' ').toStdString());
    const TRun Run = RunQuire(Arguments);
    EXPECT_EQ(Run.ExitCode, 2);
    EXPECT_TRUE(Run.Out.isEmpty());
    EXPECT_TRUE(Run.Err.contains(QStringLiteral("Usage:")));
  }
}

} // namespace
