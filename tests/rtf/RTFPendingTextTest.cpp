#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "rtf/QXRTFPendingText.h"

using namespace quire;

namespace {

// Adjacent pieces of the input stay a view of it; anything else is joined in the buffer, and
// the text is whole in every order of appends.
TEST(RTFPendingTextTest, PiecesAreJoinedInPlaceOrInTheBuffer) {
  const std::string Input = "abcdef";
  const std::string_view Bytes(Input);
  TQXRTFPendingText Text;
  Text.AppendLasting(Bytes.substr(0, 2));
  Text.AppendLasting(Bytes.substr(2, 2));
  EXPECT_EQ(Text.View().data(), Input.data());
  EXPECT_EQ(Text.View(), "abcd");
  Text.Append('x');
  Text.AppendLasting(Bytes.substr(4, 2));
  EXPECT_EQ(Text.View(), "abcdxef");
  Text.clear();
  EXPECT_TRUE(Text.empty());
  Text.AppendLasting(Bytes.substr(4, 1));
  Text.AppendLasting(Bytes.substr(0, 1));
  EXPECT_EQ(Text.View(), "ea");
  Text.clear();
  Text.Append(std::string_view());
  Text.AppendLasting(Bytes.substr(1, 1));
  Text.AppendLasting(Bytes.substr(2, 1));
  Text.Append('!');
  EXPECT_EQ(Text.View(), "bc!");
}

} // namespace
