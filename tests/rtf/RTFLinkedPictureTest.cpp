#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/QXTextEncoding.h"
#include "rtf/QXRTFLinkedPicture.h"

using namespace quire;

namespace {

TEST(RTFLinkedPictureTest, OnlyLocalNamesArePaths) {
  const std::pair<const char16_t*, const char*> Cases[] = {
      {u"pic.png", "/base/pic.png"},
      {u"sub\\pic.png", "/base/sub/pic.png"},
      {u"../up.png", "/base/../up.png"},
      {u"/abs/pic.png", "/abs/pic.png"},
      {u"C:\\pic.png", "/base/C:/pic.png"},
      {u"http://host/pic.png", nullptr},
      {u"file:///etc/passwd", nullptr},
      {u"mailto:x@y", nullptr},
      {u"\\\\server\\share\\pic.png", nullptr},
      {u"//server/share/pic.png", nullptr},
      {u"", nullptr},
  };
  for (const auto& [Name, Expected] : Cases) {
    SCOPED_TRACE(Utf16ToUtf8(Name));
    const auto Path = LinkedPicturePath(Name, "/base");
    if (Expected)
      EXPECT_EQ(Path, std::filesystem::path(Expected));
    else
      EXPECT_FALSE(Path);
  }
  EXPECT_EQ(LinkedPicturePath(u"pic.png", ""), std::filesystem::path("pic.png"));
}

TEST(RTFLinkedPictureTest, PicturesAreToldByTheirContent) {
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
  EXPECT_FALSE(LoadLinkedPicture("/dev/zero"));
  EXPECT_FALSE(LoadLinkedPicture("tests/fixtures/rtf/group-restore.rtf"));
  const std::filesystem::path Large = testing::TempDir() + "quire-large-picture.png";
  std::filesystem::copy_file("tests/fixtures/rtf/images/dot.png", Large,
                             std::filesystem::copy_options::overwrite_existing);
  std::filesystem::resize_file(Large, MaxLinkedPictureSize + 1);
  EXPECT_FALSE(LoadLinkedPicture(Large));
  std::filesystem::remove(Large);
}

TEST(RTFLinkedPictureTest, PercentEscapesAreDecodedAsUtf8) {
  EXPECT_EQ(PercentDecode(u"a%20b%C3%A9%zz%4"), u"a bé%zz%4");
}

} // namespace
