#include "app/Form1.h"

#include <QApplication>
#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>

namespace {

class Form1Test : public testing::Test {
protected:
  // The application lives only while this suite runs: destroying it at static destruction
  // time, after Qt's own statics, would crash.
  static void SetUpTestSuite() {
    static int argc = 1;
    static char Name[] = "app_tests";
    static char* argv[] = {Name, nullptr};
    App = std::make_unique<QApplication>(argc, argv);
  }
  static void TearDownTestSuite() { App.reset(); }

  void SetUp() override {
    Form = std::make_unique<TForm1>();
    Form->show();
    QApplication::processEvents();
  }

  QWidget* Editor() const { return Form->findChild<QWidget*>(QStringLiteral("pqxe")); }

  static inline std::unique_ptr<QApplication> App;
  std::unique_ptr<TForm1> Form;
};

TEST_F(Form1Test, HasCaptionSizeAndButtons) {
  EXPECT_EQ(Form->windowTitle(), QStringLiteral("Duospread"));
  EXPECT_EQ(Form->size(), QSize(692, 528));
  const struct {
    const char* Name;
    const char* Caption;
    QRect Geometry;
  } Expected[] = {
      {"Button1", "&Load...", QRect(8, 13, 75, 25)},
      {"Button2", "< &Prior Page", QRect(104, 13, 75, 25)},
      {"Button3", "&Next Page >", QRect(192, 13, 75, 25)},
  };
  for (const auto& Button : Expected) {
    SCOPED_TRACE(Button.Name);
    const auto* Widget = Form->findChild<QPushButton*>(QString::fromLatin1(Button.Name));
    ASSERT_NE(Widget, nullptr);
    EXPECT_EQ(Widget->text(), QString::fromLatin1(Button.Caption));
    EXPECT_EQ(Widget->geometry(), Button.Geometry);
  }
}

TEST_F(Form1Test, EditorFillsTheWindowBelowTheButtons) {
  ASSERT_NE(Editor(), nullptr);
  EXPECT_EQ(Editor()->geometry(), QRect(0, 39, 692, 489));
  Form->resize(800, 600);
  QApplication::processEvents();
  EXPECT_EQ(Editor()->geometry(), QRect(0, 39, 800, 561));
}

TEST_F(Form1Test, PageButtonsGiveTheEditorFocus) {
  Form->activateWindow();
  QApplication::processEvents();
  for (const char* Name : {"Button2", "Button3"}) {
    SCOPED_TRACE(Name);
    auto* Button = Form->findChild<QPushButton*>(QString::fromLatin1(Name));
    Button->setFocus();
    Button->click();
    EXPECT_EQ(QApplication::focusWidget(), Editor());
  }
}

} // namespace
