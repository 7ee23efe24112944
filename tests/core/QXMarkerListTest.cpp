#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/QXHex.h"
#include "base/QXTextEncoding.h"
#include "base/QuireError.h"
#include "core/QXData.h"
#include "core/QXMarkerItemInfo.h"
#include "core/QXMarkerList.h"
#include "styles/QXStyle.h"

using namespace quire;

namespace {

struct TMarkerSpec {
  int Level = 0;
  bool Reset = false;
  int StartFrom = 1;
  int ListNo = 0;
};

std::string Le32(uint32_t v) {
  std::string s(4, '\0');
  for (int i = 0; i < 4; ++i)
    s[i] = static_cast<char>(v >> (8 * i));
  return s;
}

// One entry of a list counters block.
std::string Entry(int32_t ListNo, int32_t Level, bool Reset, int32_t StartFrom, int32_t Counter) {
  return Le32(ListNo) + Le32(Level) + std::string(1, Reset ? '\1' : '\0') + Le32(StartFrom) +
         Le32(Counter);
}

class QXMarkerListTest : public ::testing::Test {
protected:
  TQXStyle Sheet;
  TCustomQXData Data{&Sheet};

  // A list style of Count levels of one type and format.
  TQXListInfo& AddList(int Count, TQXListType Type, const std::u16string& Format = u"%0:s.") {
    TQXListInfo& List = Sheet.ListStyles.Add();
    for (int i = 0; i < Count; ++i) {
      TQXListLevel& Level = List.Levels.emplace_back();
      Level.ListType = Type;
      Level.FormatString = Format;
    }
    return List;
  }
  // One paragraph per marker: the marker and a letter.
  void AddMarkers(const std::vector<TMarkerSpec>& Specs) {
    for (const TMarkerSpec& s : Specs) {
      Data.AddItem(u"",
                   std::make_unique<TQXMarkerItemInfo>(s.ListNo, s.Level, s.StartFrom, s.Reset));
      Data.AddNL(u"x", 0, -1);
    }
  }
  const TQXMarkerItemInfo& Marker(int i) const {
    return dynamic_cast<const TQXMarkerItemInfo&>(Data.GetItem(i));
  }
  // The counters of the document's markers in order.
  std::vector<int> Counters() const {
    std::vector<int> Out;
    for (int i = 0; i < Data.ItemCount(); ++i)
      if (Data.GetItemStyle(i) == qxsListMarker)
        Out.push_back(Marker(i).Counter);
    return Out;
  }
  std::vector<std::string> DisplayStrings() const {
    std::vector<std::string> Out;
    for (int i = 0; i < Data.ItemCount(); ++i)
      if (Data.GetItemStyle(i) == qxsListMarker)
        Out.push_back(Utf16ToUtf8(Marker(i).DisplayString));
    return Out;
  }
};

TEST_F(QXMarkerListTest, CountersFollowLevelsResetsAndRestarts) {
  struct TCase {
    const char* Name;
    bool LevelReset; // on level 1
    std::vector<TMarkerSpec> Markers;
    std::vector<int> Expected;
  };
  const TCase Cases[] = {
      {"one level counts on", true, {{0}, {0}, {0}}, {1, 2, 3}},
      {"an outer marker restarts a level with level reset",
       true,
       {{0}, {1}, {1}, {0}, {1}},
       {1, 1, 2, 2, 1}},
      {"without level reset the level counts on",
       false,
       {{0}, {1}, {1}, {0}, {1}},
       {1, 1, 2, 2, 3}},
      {"a deeper marker before counts as one step", true, {{1}, {0}}, {1, 2}},
      {"a restart and the markers after it", true, {{0, true, 10}, {0}, {0}}, {10, 11, 12}},
      {"another list in between does not count",
       true,
       {{0}, {0, false, 1, 1}, {0}, {0, false, 1, 1}},
       {1, 1, 2, 2}},
      {"a marker of a list without levels counts 0", true, {{0, false, 1, 2}, {0}}, {0, 1}},
      {"a marker without a list keeps its counter", true, {{0, false, 1, -1}, {0}}, {1, 1}},
      {"a level beyond the last uses the last", true, {{0}, {5}, {1}}, {1, 1, 2}},
      {"an outer marker ends the search after deeper ones",
       true,
       {{0}, {0}, {2}, {1}},
       {1, 2, 1, 2}},
  };
  for (const TCase& c : Cases) {
    SCOPED_TRACE(c.Name);
    Data.Clear();
    Sheet.ListStyles.Clear();
    AddList(2, qxlstDecimal);
    AddList(1, qxlstDecimal);
    AddList(0, qxlstDecimal);
    Sheet.ListStyles[0].Levels[1].Options.Set(qxloLevelReset, c.LevelReset);
    AddMarkers(c.Markers);
    EXPECT_EQ(Counters(), c.Expected);
  }
}

TEST_F(QXMarkerListTest, LevelStartValueAndDisplayStringsInEveryNotation) {
  struct TCase {
    TQXListType Type;
    std::u16string Format;
    int Counter;
    const char* Expected;
  };
  const TCase Cases[] = {
      {qxlstDecimal, u"%0:s.", 3, "3."},
      {qxlstLowerAlpha, u"%0:s)", 28, "ab)"},
      {qxlstUpperAlpha, u"(%0:s)", 27, "(AA)"},
      {qxlstLowerRoman, u"%0:s", 14, "xiv"},
      {qxlstUpperRoman, u"%0:s", 1994, "MCMXCIV"},
      {qxlstUpperRoman, u"%0:s", 0, "?"},
      {qxlstUpperRoman, u"%0:s", 2000000, "2000000"}, // no two thousand M's
      {qxlstDecimal, u"%d", 1, "%d"},                 // a format that does not fit shows as it is
      {qxlstBullet, u"\u00B7", 1, "\u00B7"},
      {qxlstBullet, u"%s-%5:s-", 1, "--"}, // placeholders show nothing
      {qxlstBullet, u"%21:s", 1, "%21:s"},
      {qxlstUnicodeBullet, u"%0:s", 1, ""},
      {qxlstPicture, u"%0:s", 1, ""},
      {qxlstImageListCounter, u"%0:s", 1, ""},
  };
  for (const TCase& c : Cases) {
    SCOPED_TRACE(Utf16ToUtf8(c.Format) + " " + std::to_string(c.Counter));
    Data.Clear();
    Sheet.ListStyles.Clear();
    AddList(1, c.Type, c.Format);
    AddMarkers({{0, true, c.Counter}});
    EXPECT_EQ(DisplayStrings(), std::vector<std::string>{c.Expected});
  }
  // Without a restart a marker starts at its level's start value.
  Data.Clear();
  Sheet.ListStyles[0].Levels[0] = TQXListLevel();
  Sheet.ListStyles[0].Levels[0].ListType = qxlstDecimal;
  Sheet.ListStyles[0].Levels[0].FormatString = u"%0:s.";
  Sheet.ListStyles[0].Levels[0].StartFrom = 5;
  AddMarkers({{0}, {0}});
  EXPECT_EQ(DisplayStrings(), (std::vector<std::string>{"5.", "6."}));
}

TEST_F(QXMarkerListTest, MultiLevelNumbersShowTheirParents) {
  TQXListInfo& List = AddList(3, qxlstDecimal, u"%0:s.%1:s");
  List.Levels[0].ListType = qxlstUpperRoman;
  List.Levels[2].FormatString = u"%0:s.%1:s.%2:s";
  List.Levels[2].ListType = qxlstLowerAlpha;
  List.Levels[1].StartFrom = 3;
  // Level 0 counts to IV; then two level-1 markers; a level-2 marker under the second; a
  // level-2 marker first in the document has no parents: the outer levels' start values.
  AddMarkers({{0, true, 4}, {1}, {1}, {2}});
  EXPECT_EQ(DisplayStrings(), (std::vector<std::string>{"IV.", "IV.3", "IV.4", "IV.4.a"}));
  List.Levels[1].Options.Include(qxloLegalStyleNumbering);
  List.Levels[2].Options.Include(qxloLegalStyleNumbering);
  Data.GetMarkers(false)->RecalcDisplayStrings(&Sheet);
  EXPECT_EQ(DisplayStrings(), (std::vector<std::string>{"IV.", "4.3", "4.4", "4.4.a"}));

  Data.Clear();
  AddMarkers({{2}});
  EXPECT_EQ(DisplayStrings(), std::vector<std::string>{"1.3.a"});
}

TEST_F(QXMarkerListTest, ParentsComeFromThePreviousPartToo) {
  AddList(2, qxlstDecimal, u"%0:s.%1:s");
  TQXMarkerList& Markers = *Data.GetMarkers(true);
  ASSERT_TRUE(
      Markers.LoadBinary(Le32(0) + Le32(2) + Entry(0, 0, false, 1, 7) + Entry(0, 1, false, 1, 3)));
  AddMarkers({{1}});
  // The counter does not continue the earlier part; the parent's number does.
  EXPECT_EQ(DisplayStrings(), std::vector<std::string>{"7.1"});
}

TEST_F(QXMarkerListTest, CountersBlockIsReadOnlyWhereItHoldsWhatItSays) {
  TQXMarkerList List;
  const std::string Two = Le32(0) + Le32(2) + Entry(1, 2, true, 5, 9) + Entry(-1, 0, false, 1, 1);
  ASSERT_TRUE(List.LoadText(BytesToHex(Two)));
  ASSERT_NE(List.PrevMarkerList(), nullptr);
  const TQXMarkerList& Prev = *List.PrevMarkerList();
  ASSERT_EQ(Prev.Count(), 2);
  EXPECT_EQ(Prev[0].ListNo, 1);
  EXPECT_EQ(Prev[0].Level, 2);
  EXPECT_TRUE(Prev[0].Reset);
  EXPECT_EQ(Prev[0].StartFrom, 5);
  EXPECT_EQ(Prev[0].Counter, 9);
  EXPECT_EQ(Prev[1].ListNo, -1);
  EXPECT_EQ(Prev[1].FCachedIndexInList, 1);
  // Truncated, a count larger than the block, a short header, a count of 2^31 - 1 and odd
  // hexadecimal all fail and leave the earlier list.
  const std::string Bad[] = {Two.substr(0, Two.size() - 1), Le32(0) + Le32(3) + Two.substr(8),
                             Le32(0) + "\1\0", Le32(0) + Le32(0x7FFFFFFF) + Entry(0, 0, 0, 1, 1),
                             Le32(0) + Le32(0xFFFFFFFF)};
  for (const std::string& b : Bad) {
    EXPECT_FALSE(List.LoadBinary(b));
    EXPECT_EQ(List.PrevMarkerList(), &Prev);
  }
  EXPECT_FALSE(List.LoadText(BytesToHex(Two) + "0"));
  // An empty block of no entries replaces the earlier list with an empty one.
  EXPECT_TRUE(List.LoadBinary(Le32(0) + Le32(0)));
  EXPECT_EQ(List.PrevMarkerList()->Count(), 0);
}

TEST_F(QXMarkerListTest, SetListMarkerInfo) {
  AddList(2, qxlstDecimal);
  Data.AddNL(u"a", 0, 1);
  Data.AddNL(u"b", 0, -1);
  Data.AddBreak();
  Data.AddNL(u"c", 0, 2);
  Data.SetPageBreaksBeforeItems(3, true);
  // A text paragraph gets a marker before its first item, in its style, with its page break.
  EXPECT_EQ(Data.SetListMarkerInfo(1, 0, 0, 1, 7, false), 0);
  EXPECT_EQ(Data.GetItemStyle(0), qxsListMarker);
  EXPECT_EQ(Data.GetItemPara(0), 1);
  EXPECT_TRUE(Data.GetItemOptions(1).Contains(qxioSameAsPrev));
  EXPECT_EQ(Data.SetListMarkerInfo(4, 0, 0, 1, 7, false), 4);
  EXPECT_TRUE(Data.GetPageBreaksBeforeItems(4));
  EXPECT_FALSE(Data.GetPageBreaksBeforeItems(5));
  EXPECT_EQ(Counters(), (std::vector<int>{1, 2}));
  // A paragraph that begins with a full-width item takes no marker.
  EXPECT_EQ(Data.SetListMarkerInfo(3, 0, 0, 1, 0, false), -1);
  // The paragraph's marker is changed in place; the markers after it count again.
  EXPECT_EQ(Data.SetListMarkerInfo(1, 0, 0, 20, 0, true), 0);
  EXPECT_EQ(Counters(), (std::vector<int>{20, 21}));
  int ListNo = 0, Level = 0, StartFrom = 0;
  bool Reset = false;
  EXPECT_EQ(Data.GetListMarkerInfo(2, ListNo, Level, StartFrom, Reset), 0);
  EXPECT_EQ((std::vector<int>{ListNo, Level, StartFrom, Reset}), (std::vector<int>{0, 0, 20, 1}));
  EXPECT_EQ(Data.GetListMarkerInfo(3, ListNo, Level, StartFrom, Reset), -1);
  // Beyond the items: a new paragraph at the end, in the given style or the last one's.
  EXPECT_EQ(Data.SetListMarkerInfo(99, 0, 1, 1, 3, false), 6);
  EXPECT_EQ(Data.GetItemPara(6), 3);
  EXPECT_TRUE(Data.IsParaStart(6));
  EXPECT_EQ(Data.SetListMarkerInfo(-1, 0, 0, 1, -1, false), 8);
  EXPECT_EQ(Data.GetItemPara(8), 3);
  EXPECT_EQ(Data.GetItemTextW(7), u""); // the earlier marker is not left alone
  EXPECT_EQ(Counters(), (std::vector<int>{20, 21, 1, 22}));
  Data.CheckInvariants();

  TCustomQXData Empty(&Sheet);
  EXPECT_EQ(Empty.SetListMarkerInfo(0, 0, 0, 1, -1, false), 0);
  EXPECT_EQ(Empty.GetItemPara(0), 0);
}

TEST_F(QXMarkerListTest, MovingAMarkerToAnotherListRecountsTheOldOne) {
  AddList(1, qxlstDecimal);
  AddList(1, qxlstDecimal);
  AddMarkers({{0}, {0}, {0}});
  EXPECT_EQ(Data.SetListMarkerInfo(2, 1, 0, 1, 0, false), 2);
  EXPECT_EQ(Counters(), (std::vector<int>{1, 1, 2}));
  EXPECT_EQ(DisplayStrings(), (std::vector<std::string>{"1.", "1.", "2."}));
}

TEST_F(QXMarkerListTest, RemovingMarkersRecountsTheirList) {
  AddList(1, qxlstDecimal);
  AddList(1, qxlstDecimal);
  AddMarkers({{0}, {0}, {0, false, 1, 1}, {0}});
  Data.SetCheckpointInfo(2, u"cp", false, u"");
  // The marker removed is followed in the marker list by one of another list.
  Data.RemoveListMarker(3);
  EXPECT_EQ(Counters(), (std::vector<int>{1, 1, 2}));
  EXPECT_EQ(Data.GetItemTextW(2), u"x");
  EXPECT_TRUE(Data.IsParaStart(2));
  EXPECT_EQ(Data.GetItemCheckpoint(2)->Name, u"cp");
  Data.CheckInvariants();
  // Deleting items recounts too.
  Data.DeleteItems(0, 2);
  EXPECT_EQ(Counters(), (std::vector<int>{1, 1}));
  Data.RemoveListMarker(0); // not a marker's paragraph: nothing happens
  EXPECT_EQ(Data.ItemCount(), 5);
  // The list goes with its last marker.
  Data.RemoveListMarker(1);
  Data.RemoveListMarker(2);
  EXPECT_EQ(Data.GetMarkers(false), nullptr);
  Data.CheckInvariants();
}

TEST_F(QXMarkerListTest, MarkersAreRegisteredInDocumentOrder) {
  AddList(1, qxlstDecimal);
  AddMarkers({{0}, {0}});
  // A paragraph made a list paragraph between the two.
  Data.AddNL(u"y", 0, 0);
  Data.AddItem(u"", std::make_unique<TQXMarkerItemInfo>(0, 0, 1, false));
  Data.AddNL(u"z", 0, -1);
  EXPECT_EQ(Data.SetListMarkerInfo(4, 0, 0, 1, 0, false), 4);
  EXPECT_EQ(Counters(), (std::vector<int>{1, 2, 3, 4}));
  const TQXMarkerList& Markers = *Data.GetMarkers(false);
  for (int i = 0, n = 0; i < Data.ItemCount(); ++i)
    if (Data.GetItemStyle(i) == qxsListMarker) {
      EXPECT_EQ(&Markers[n], &Marker(i));
      EXPECT_EQ(Marker(i).FCachedIndexInList, n++);
    }
  // A copy of the document numbers its own markers; draining moves them.
  TCustomQXData Copy(&Sheet);
  Copy.AppendFrom(Data);
  EXPECT_EQ(Copy.GetMarkers(false)->Count(), 4);
  TCustomQXData Moved(&Sheet);
  Moved.DrainFrom(Copy);
  EXPECT_EQ(Copy.GetMarkers(false), nullptr);
  EXPECT_EQ(Moved.GetMarkers(false)->Count(), 4);
  Data.Clear();
  EXPECT_EQ(Data.GetMarkers(false), nullptr);
}

// Deleting paragraphs of two lists at once recounts what is left of each.
TEST_F(QXMarkerListTest, DeletingARangeRecountsEveryListItLeaves) {
  AddList(1, qxlstDecimal);
  AddList(1, qxlstDecimal);
  AddMarkers({{0, false, 1, 0},
              {0, false, 1, 1},
              {0, false, 1, 0},
              {0, false, 1, 1},
              {0, false, 1, 0},
              {0, false, 1, 1}});
  Data.DeleteItems(0, 6); // the first three paragraphs
  EXPECT_EQ(Counters(), (std::vector<int>{1, 1, 2}));
  Data.CheckInvariants();
}

TEST_F(QXMarkerListTest, InvariantsSeeAMarkerMissingFromTheList) {
  AddList(1, qxlstDecimal);
  AddMarkers({{0}, {0}});
  Data.CheckInvariants();
  TQXMarkerList& Markers = *Data.GetMarkers(false);
  Markers.Delete({&Markers[0]});
  EXPECT_THROW(Data.CheckInvariants(), EQuireError);
}

} // namespace
