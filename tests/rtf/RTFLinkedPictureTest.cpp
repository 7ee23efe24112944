/*
 * Checks how a picture that a document only names becomes a loaded picture. LinkedPicturePath
 * joins the name to a base folder or refuses it, LoadLinkedPicture reads the file if its kind,
 * size and content allow it, and PictureClassOfContent chooses the class from the bytes. One test
 * runs the whole way from an INCLUDEPICTURE field to the dumped events, the others call a single
 * step. Fixture paths are relative, so the tests need the directory that holds tests/fixtures as
 * their working directory.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "base/QXTextEncoding.h"
#include "rtf/QXRTFLinkedPicture.h"
#include "tools/QXRTFEvents.h"

using namespace quire;

namespace {

TEST(RTFLinkedPictureTest, NamesAreAppendedToTheBasePathAndOnlyLocalNamesArePaths) {
  // Backslashes become slashes and one leading separator is dropped, so "\tmp\x.png" gives
  // "/base/tmp/x.png" below "/base" and "tmp/x.png" below an empty base. A ".." stays in the path
  // unresolved. Drive letters, URL schemes, two leading separators and an empty name give no path.
  const struct {
    const char* BasePath;
    const char16_t* Name;
    const char* Expected; // nullptr: no local file
  } Cases[] = {
      {"/base", u"pic.png", "/base/pic.png"},
      {"/base", u"sub\\pic.png", "/base/sub/pic.png"},
      {"/base", u"../up.png", "/base/../up.png"},
      {"/base", u"/abs/pic.png", "/base/abs/pic.png"},
      {"/base", u"\\tmp\\x.png", "/base/tmp/x.png"},
      {"/base/", u"\\tmp\\x.png", "/base/tmp/x.png"},
      {"/base/", u"pic.png", "/base/pic.png"},
      {"base", u"pic.png", "base/pic.png"},
      {"", u"pic.png", "pic.png"},
      {"", u"\\tmp\\x.png", "tmp/x.png"},
      {"/base", u"C:\\pic.png", nullptr},
      {"/base", u"c:pic.png", nullptr},
      {"/base", u"http://host/pic.png", nullptr},
      {"/base", u"file:///etc/passwd", nullptr},
      {"/base", u"mailto:x@y", nullptr},
      {"/base", u"\\\\server\\share\\pic.png", nullptr},
      {"/base", u"//server/share/pic.png", nullptr},
      {"/base", u"", nullptr},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(std::string(Case.BasePath) + " + " + Utf16ToUtf8(Case.Name));
    const auto Path = LinkedPicturePath(Case.Name, Case.BasePath);
    if (Case.Expected)
      EXPECT_EQ(Path, std::filesystem::path(Case.Expected));
    else
      EXPECT_FALSE(Path);
  }
}

// A document's linked pictures are read from below its folder, or beside it through "..", but
// a name starting with a separator or a drive letter does not reach a file from the root.
TEST(RTFLinkedPictureTest, LinkedPicturesAreReadFromTheDocumentsFolder) {
  // The process id keeps test processes that run at the same time out of each other's files.
  const std::filesystem::path Folder =
      std::filesystem::path(testing::TempDir()) / ("quire-linked-" + std::to_string(getpid()));
  const std::filesystem::path Document = Folder / "document";
  std::filesystem::create_directories(Document);
  std::filesystem::copy_file("tests/fixtures/rtf/images/dot.png", Document / "inside.png");
  std::filesystem::copy_file("tests/fixtures/rtf/images/dot.png", Folder / "outside.png");
  // The outside picture's absolute name, written with Windows separators.
  std::string Absolute = (Folder / "outside.png").string();
  std::replace(Absolute.begin(), Absolute.end(), '/', '\\');
  // "\outside.png" is looked for inside Document and is not there, while "..\outside.png" climbs
  // to Folder, where the file lies. Absolute names an existing file, yet is joined below Document,
  // where nothing has that path.
  const std::pair<std::string, bool> Cases[] = {
      {"inside.png", true}, {"\\inside.png", true},   {"..\\outside.png", true},
      {Absolute, false},    {"C:" + Absolute, false}, {"\\outside.png", false},
  };
  for (const auto& [Name, Loaded] : Cases) {
    SCOPED_TRACE(Name);
    // In RTF each backslash of the name is doubled for the field and again for RTF itself.
    std::string Escaped;
    for (char c : Name)
      Escaped += c == '\\' ? std::string(4, '\\') : std::string(1, c);
    const std::string Events = DumpRTFEvents("{\\rtf1 {\\field{\\*\\fldinst INCLUDEPICTURE \"" +
                                                 Escaped + "\"}{\\fldrslt none}}}",
                                             Document.string());
    EXPECT_EQ(Events.find("picture para class=TPngImage") != std::string::npos, Loaded) << Events;
  }
  // The loop above uses EXPECT, which does not return, so a failed case still reaches this
  // cleanup.
  std::filesystem::remove_all(Folder);
}

TEST(RTFLinkedPictureTest, PicturesAreToldByTheirContent) {
  // Explicit lengths keep the bytes behind embedded zeros. An EMF needs both a first record of
  // type 1 and " EMF" at offset 40 (4 + 36 bytes); the row after it has the signature but type 0
  // and is not recognised.
  const std::pair<std::string, std::string_view> Cases[] = {
      {std::string("\x89PNG\r\n\x1a\nrest", 12), "TPngImage"},
      {"\xFF\xD8\xFF\xE0", "TJPEGImage"},
      {"BM....", "TBitmap"},
      {"\xD7\xCD\xC6\x9A....", "TMetafile"},
      {std::string("\1\0\0\0", 4) + std::string(36, '\0') + " EMF", "TMetafile"},
      {std::string(40, '\0') + " EMF", ""},
      {"GIF89a", "TWICImage"},
      {"plain text", ""},
      {"", ""},
  };
  for (const auto& [Bytes, ClassName] : Cases)
    EXPECT_EQ(PictureClassOfContent(Bytes), ClassName) << Bytes;
}

TEST(RTFLinkedPictureTest, OnlyRegularFilesOfBoundedSizeAreLoaded) {
  EXPECT_TRUE(LoadLinkedPicture("tests/fixtures/rtf/images/dot.png"));
  EXPECT_FALSE(LoadLinkedPicture("tests/fixtures/rtf/images"));
  EXPECT_FALSE(LoadLinkedPicture("tests/fixtures/rtf/images/none.png"));
  // This device never reports an end, so it has to be refused for not being a regular file;
  // reading it to the end would never finish.
  EXPECT_FALSE(LoadLinkedPicture("/dev/zero"));
  // A regular file whose content is not a picture.
  EXPECT_FALSE(LoadLinkedPicture("tests/fixtures/rtf/group-restore.rtf"));
  const std::filesystem::path Large = testing::TempDir() + "quire-large-picture.png";
  std::filesystem::copy_file("tests/fixtures/rtf/images/dot.png", Large,
                             std::filesystem::copy_options::overwrite_existing);
  // The copy still begins like the picture that loads above and is one byte over the limit, so its
  // size is what gets it refused.
  std::filesystem::resize_file(Large, MaxLinkedPictureSize + 1);
  EXPECT_FALSE(LoadLinkedPicture(Large));
  std::filesystem::remove(Large);
}

TEST(RTFLinkedPictureTest, PercentEscapesAreDecodedAsUtf8) {
  // %C3%A9 are the two UTF-8 bytes of one letter, so bytes have to be gathered before they are
  // converted. "%zz" has no hex digits and "%4" ends too early; both stay as written.
  EXPECT_EQ(PercentDecode(u"a%20b%C3%A9%zz%4"), u"a bé%zz%4");
}

} // namespace
