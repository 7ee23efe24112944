/*
 * Checks the chain of named checkpoints that a document keeps beside its items: how they attach,
 * their order, lookup, removal and transfer to another document. A checkpoint added by name has no
 * item yet and stays pending until the next item is added, while SetCheckpointInfo puts one on an
 * item that exists. Most tests walk the chain along its next links and compare names and item
 * numbers with one string, in which -1 marks the pending checkpoint.
 */
#include <gtest/gtest.h>

#include "base/QuireError.h"
#include "core/QXData.h"
#include "core/QXTextItemInfo.h"
#include "styles/QXStyle.h"

using namespace quire;

namespace {

class QXDataCheckpointsTest : public ::testing::Test {
protected:
  // The checkpoint names in chain order, each with its item number.
  std::string Chain(const TCustomQXData& d) const {
    std::string Out;
    for (TQXCPInfo* p = d.GetFirstCheckpoint(); p; p = d.GetNextCheckpoint(p))
      Out += std::string(p->Name.begin(), p->Name.end()) + "@" +
             std::to_string(d.GetCheckpointItemNo(p)) + " ";
    return Out;
  }

  // Fails both when Action returns and when the message differs. An exception of another type is
  // not caught here.
  void ExpectError(const std::function<void()>& Action, const std::string& Message) {
    try {
      Action();
      ADD_FAILURE() << "no error, expected " << Message;
    } catch (const EQuireError& e) {
      EXPECT_EQ(e.what(), Message);
    }
  }

  TQXStyle Sheet;
  TCustomQXData Data{&Sheet};
};

TEST_F(QXDataCheckpointsTest, PendingCheckpointAttachesToTheNextItem) {
  EXPECT_EQ(Data.AddNamedCheckpointExTag(u"a", true, u"t"), 0);
  // One checkpoint is already pending, so this call adds nothing: it returns the same 0, and the
  // name and tag given first stay.
  EXPECT_EQ(Data.AddNamedCheckpointExTag(u"ignored", false, u""), 0);
  EXPECT_EQ(Data.CPCount(), 1);
  EXPECT_EQ(Chain(Data), "a@-1 ");
  Data.AddNL(u"x", 0, 0);
  Data.AddNL(u"y", 0, 0);
  EXPECT_EQ(Chain(Data), "a@0 ");
  EXPECT_EQ(Data.GetItemCheckpoint(0)->Tag, u"t");
  EXPECT_EQ(Data.GetItemCheckpoint(1), nullptr);
  // A trailing checkpoint stays pending, last in the order.
  Data.AddNamedCheckpointExTag(u"end", false, u"");
  EXPECT_EQ(Chain(Data), "a@0 end@-1 ");
  EXPECT_EQ(Data.GetCheckpointNo(Data.GetLastCheckpoint()), 1);
}

TEST_F(QXDataCheckpointsTest, ACarriedCheckpointIsPendingOnlyWhenNoneIs) {
  auto Carrying = [](const char16_t* Name) {
    auto Item = std::make_unique<TQXTextItemInfo>();
    Item->Checkpoint = std::make_unique<TQXCPInfo>();
    Item->Checkpoint->Name = Name;
    Item->Checkpoint->RaiseEvent = true;
    Item->Checkpoint->Persistent = true;
    Item->Checkpoint->Tag = u"t";
    return Item;
  };
  Data.AddItem(u"a", Carrying(u"carried"));
  EXPECT_EQ(Chain(Data), "carried@0 ");
  TQXCPInfo* Carried = Data.GetItemCheckpoint(0);
  EXPECT_TRUE(Carried->RaiseEvent);
  EXPECT_TRUE(Carried->Persistent);
  EXPECT_EQ(Carried->Tag, u"t");
  // The pending checkpoint belongs to the next item, whatever that item carries.
  Data.AddNamedCheckpointExTag(u"pending", false, u"");
  Data.AddItem(u"b", Carrying(u"dropped"));
  EXPECT_EQ(Chain(Data), "carried@0 pending@1 ");
  EXPECT_EQ(Data.CPCount(), 2);
  // The checkpoint that lost to the pending one is gone, not kept back for this item.
  Data.AddNL(u"c", 0, 0);
  EXPECT_EQ(Data.GetItemCheckpoint(2), nullptr);
}

TEST_F(QXDataCheckpointsTest, ChainStaysInDocumentOrder) {
  for (const char16_t* s : {u"0", u"1", u"2", u"3"})
    Data.AddNL(s, 0, 0);
  // Set in the order 3, 0, 2, so that each checkpoint has to be linked in by its item's place and
  // not at the end.
  Data.SetCheckpointInfo(3, u"c", false, u"");
  Data.SetCheckpointInfo(0, u"a", false, u"");
  Data.SetCheckpointInfo(2, u"b", false, u"tag");
  EXPECT_EQ(Chain(Data), "a@0 b@2 c@3 ");
  // Checkpoints are numbered along the chain from 0, so number 2 is c, and the one before it is b.
  EXPECT_EQ(Data.GetPrevCheckpoint(Data.GetCheckpointByNo(2))->Name, u"b");
  EXPECT_EQ(Data.FindCheckpointByTag(u"tag")->Name, u"b");
  EXPECT_EQ(Data.FindCheckpointByName(u"none"), nullptr);

  // Deletes two items from item 1 on. Item 2 takes b with it, and item 3 becomes item 1, so c is
  // now found there.
  Data.DeleteItems(1, 2);
  EXPECT_EQ(Chain(Data), "a@0 c@1 ");
  EXPECT_EQ(Data.CPCount(), 2);
  // The argument is an item number, not a place in the chain: the second call returns false
  // although c is by then the first checkpoint.
  EXPECT_TRUE(Data.RemoveCheckpoint(0));
  EXPECT_FALSE(Data.RemoveCheckpoint(0));
  EXPECT_EQ(Chain(Data), "c@1 ");
}

TEST_F(QXDataCheckpointsTest, Failures) {
  Data.AddNL(u"x", 0, 0);
  Data.SetCheckpointInfo(0, u"a", false, u"");
  TCustomQXData Other(&Sheet);
  Other.AddNL(u"y", 0, 0);
  // A real checkpoint of another document, which the search through Data's own chain must not
  // find.
  TQXCPInfo* Foreign = &Other.SetCheckpointInfo(0, u"b", false, u"");

  ExpectError([&] { Data.GetCheckpointByNo(1); }, "Invalid checkpoint index - 1");
  ExpectError([&] { Data.GetCheckpointByNo(-1); }, "Invalid checkpoint index - -1");
  ExpectError([&] { Data.GetNextCheckpoint(nullptr); }, "Parameter can't be NIL");
  ExpectError([&] { Data.GetCheckpointNo(Foreign); }, "Invalid checkpoint data");
  ExpectError([&] { Data.SetCheckpointInfo(0, u"again", false, u""); },
              "Checkpoint already exists");
  ExpectError([&] { Data.GetItem(1); }, "Item index is out of bounds");
  // Item 0 is plain text, which has no vertical alignment to give.
  ExpectError([&] { Data.GetItemVAlign(0); },
              "Can't get or set this kind of information for this item");
}

TEST_F(QXDataCheckpointsTest, ClearFreesEverything) {
  Data.AddNL(u"x", 0, 0);
  Data.SetCheckpointInfo(0, u"a", false, u"");
  Data.AddNamedCheckpointExTag(u"pending", false, u"");
  // Moved off -1 so that the check below shows Clear putting it back.
  Data.FFirstParaListNo = 3;
  Data.Clear();
  EXPECT_EQ(Data.ItemCount(), 0);
  EXPECT_EQ(Data.CPCount(), 0);
  EXPECT_EQ(Data.GetFirstCheckpoint(), nullptr);
  EXPECT_EQ(Data.FFirstParaListNo, -1);
  // A pending checkpoint that outlived Clear would attach itself to this item.
  Data.AddNL(u"y", 0, 0);
  EXPECT_EQ(Data.GetItemCheckpoint(0), nullptr);
}

TEST_F(QXDataCheckpointsTest, AppendFromCopiesAndDrainFromMovesCheckpoints) {
  TCustomQXData Source(&Sheet);
  Source.AddNL(u"s0", 0, 0);
  Source.AddNL(u"s1", 0, -1);
  Source.SetCheckpointInfo(1, u"s", true, u"");
  Data.AddNL(u"d0", 0, 0);
  Data.SetCheckpointInfo(0, u"d", false, u"");

  // The copies go after d0, so s1 becomes item 2 and its checkpoint is s@2 here, while the source
  // still has its own at item 1.
  Data.AppendFrom(Source);
  EXPECT_EQ(Chain(Data), "d@0 s@2 ");
  EXPECT_EQ(Chain(Source), "s@1 ");
  EXPECT_TRUE(Data.GetCheckpointByNo(1)->RaiseEvent);
  EXPECT_NE(Data.GetCheckpointByNo(1), Source.GetCheckpointByNo(0));

  TCustomQXData Target(&Sheet);
  // The target was empty, so the moved items keep their numbers and the checkpoint is still at
  // item 1.
  Target.DrainFrom(Source);
  EXPECT_EQ(Source.ItemCount(), 0);
  EXPECT_EQ(Source.CPCount(), 0);
  EXPECT_EQ(Chain(Target), "s@1 ");
  EXPECT_EQ(Target.GetItemTextW(1), u"s1");
}

} // namespace
