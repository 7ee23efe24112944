/*
 * Checks how a filter string of descriptions and patterns, taking turns between pipes, becomes
 * Qt's list of name filters.
 */
#include "platform/QXQtOpenDialog.h"

#include <gtest/gtest.h>

namespace {

TEST(QXQtOpenDialogTest, ConvertsPipeFilterToQtNameFilters) {
  EXPECT_EQ(quire::QtNameFilters(QStringLiteral("QXF File|*.qxf|RTF File|*.rtf")),
            QStringList({QStringLiteral("QXF File (*.qxf)"), QStringLiteral("RTF File (*.rtf)")}));
  // Semicolons between patterns become spaces, so one description keeps both of its patterns.
  EXPECT_EQ(quire::QtNameFilters(QStringLiteral("Text|*.txt;*.text")),
            QStringList({QStringLiteral("Text (*.txt *.text)")}));
}

TEST(QXQtOpenDialogTest, DropsADescriptionWithoutPattern) {
  // The third field has no partner, so only the first pair comes out.
  EXPECT_EQ(quire::QtNameFilters(QStringLiteral("QXF File|*.qxf|RTF File")),
            QStringList({QStringLiteral("QXF File (*.qxf)")}));
  EXPECT_TRUE(quire::QtNameFilters(QStringLiteral("QXF File")).isEmpty());
  EXPECT_TRUE(quire::QtNameFilters(QString()).isEmpty());
}

} // namespace
