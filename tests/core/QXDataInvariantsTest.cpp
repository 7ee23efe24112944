#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "base/QuireError.h"
#include "core/QXBreakItemInfo.h"
#include "core/QXData.h"
#include "core/QXMarkerItemInfo.h"
#include "styles/QXStyle.h"

using namespace quire;

namespace {

// A document that keeps the invariants, and what a case breaks it with. Stray is a checkpoint of
// no item that a case may link in, Stash one that a case takes out of its item; both outlive the
// document, whose destruction walks the chain.
struct TBrokenData {
  TBrokenData() {
    Data.AddNamedCheckpointExTag(u"a", false, u"");
    Data.AddNL(u"ab", 0, 0);
    Data.AddNL(u"cd", 0, -1);
    Data.AddBreak();
    Data.AddNamedCheckpointExTag(u"b", false, u"");
    Data.AddNL(u"ef", 0, 0);
    Data.AddItem(u"", std::make_unique<TQXMarkerItemInfo>(0, 0, 1, false));
    Data.AddNamedCheckpointExTag(u"c", false, u"");
    Data.AddNL(u"gh", 0, -1);
    Data.AddNamedCheckpointExTag(u"pending", false, u"");
  }
  TQXCPInfo& CP(int ItemNo) { return *Data.GetItem(ItemNo).Checkpoint; }

  TQXCPInfo Stray;
  std::unique_ptr<TQXCPInfo> Stash;
  TQXStyle Sheet;
  TCustomQXData Data{&Sheet};
};

// Items: 0 "ab" (checkpoint a), 1 "cd" continuing its line, 2 a break, 3 "ef" (b), 4 a marker,
// 5 "gh" continuing its line (c); the checkpoint "pending" waits for the next item.
TEST(QXDataInvariantsTest, EachBrokenInvariantIsNamed) {
  struct TCase {
    const char* Message;
    std::function<void(TBrokenData&)> Break;
  };
  const TCase Cases[] = {
      {"item 1: more than one of continuing the line, breaking it and breaking the page",
       [](TBrokenData& b) { b.Data.GetItem(1).ItemOptions.Include(qxioBR); }},
      {"item 1: clears floats but continues a line",
       [](TBrokenData& b) { b.Data.GetItem(1).ItemOptions.Include(qxioClearRight); }},
      {"item 3: UTF-16 text of an odd number of bytes",
       [](TBrokenData& b) { b.Data.GetItem(3).ItemText += 'x'; }},
      {"item 0: the first item does not start a paragraph",
       [](TBrokenData& b) { b.Data.GetItem(0).ItemOptions.Include(qxioBR); }},
      {"item 2: a full-width item does not start a paragraph",
       [](TBrokenData& b) { b.Data.GetItem(2).ItemOptions.Include(qxioSameAsPrev); }},
      {"item 3: the item after a full-width item does not start a paragraph",
       [](TBrokenData& b) { b.Data.GetItem(3).SetSameAsPrev(true); }},
      {"item 4: a list marker does not start a paragraph",
       [](TBrokenData& b) { b.Data.GetItem(4).SetBR(true); }},
      {"item 5: paragraph style 1 in a paragraph of style 0",
       [](TBrokenData& b) { b.Data.GetItem(5).ParaNo = 1; }},
      {"item 3: its checkpoint \"b\" belongs to another item",
       [](TBrokenData& b) { b.CP(3).ItemInfo = &b.Data.GetItem(4); }},
      {"checkpoint chain: link 2 is not the checkpoint of the next item that has one",
       [](TBrokenData& b) {
         b.Stray.Prev = &b.CP(3);
         b.Stray.Next = &b.CP(5);
         b.CP(3).Next = b.CP(5).Prev = &b.Stray;
       }},
      {"checkpoint chain: link 2 does not link back to the one before it",
       [](TBrokenData& b) { b.CP(5).Prev = nullptr; }},
      {"checkpoint chain: longer than the items' checkpoints",
       [](TBrokenData& b) {
         b.CP(5).Next = &b.Stray;
         b.Stray.Prev = &b.CP(5);
       }},
      {"checkpoint chain: its last link is not the last item's checkpoint",
       [](TBrokenData& b) {
         b.Stash = std::move(b.Data.GetItem(5).Checkpoint);
         b.CP(3).Next = nullptr;
       }},
      {"checkpoint chain: the pending checkpoint is linked",
       [](TBrokenData& b) { b.Data.GetPendingCheckpoint()->Prev = &b.CP(5); }},
      // The pending checkpoint, taken away, goes to item 1 by hand: linked, but not counted.
      {"checkpoint count 3, but 4 checkpoints",
       [](TBrokenData& b) {
         TCustomQXItemInfo& Item = b.Data.GetItem(1);
         Item.Checkpoint = b.Data.TakePendingCheckpoint();
         TQXCPInfo& CP = *Item.Checkpoint;
         CP.ItemInfo = &Item;
         CP.Prev = &b.CP(0);
         CP.Next = &b.CP(3);
         b.CP(0).Next = b.CP(3).Prev = &CP;
       }},
  };
  {
    TBrokenData Intact;
    EXPECT_NO_THROW(Intact.Data.CheckInvariants());
  }
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Message);
    TBrokenData b;
    Case.Break(b);
    try {
      b.Data.CheckInvariants();
      ADD_FAILURE() << "not found broken";
    } catch (const EQuireError& e) {
      EXPECT_EQ(e.what(), std::string(Case.Message));
    }
  }
}

} // namespace
