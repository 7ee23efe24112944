/*
 * Pins down the bytes of the tagged property stream in both directions, and the tables that map
 * names to numbers. Written collects what a TQXFPropertyWriter puts out and ReadSingle reads one
 * value back, so the writer tests compare stored bytes first and then the value. Hand-made blocks
 * cover kinds beyond those written here, and each of them is also cut short at every length.
 * Damaged input has to end in EQuireError, and the last stream test walks a collection step by
 * step in the order its bytes demand.
 */
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>

#include "base/QXColor.h"
#include "base/QuireError.h"
#include "qxf/QXFNameTables.h"
#include "qxf/QXFPropertyStream.h"
#include "tests/qxf/QXFTestBytes.h"

using namespace quire;
using qxftest::Bytes;

namespace {

// Out is returned while Writer still exists, so the writer has to have put its bytes there by the
// time Write is done.
std::string Written(const std::function<void(TQXFPropertyWriter&)>& Write) {
  std::string Out;
  TQXFPropertyWriter Writer(Out);
  Write(Writer);
  return Out;
}

// Reads one value, which must fill the block exactly.
TQXFValue ReadSingle(const std::string& Block) {
  TQXFPropertyReader Reader(Block);
  TQXFValue Value = Reader.ReadValue();
  EXPECT_TRUE(Reader.AtEnd());
  return Value;
}

TEST(QXFPropertyStreamTest, IntegersTakeTheFewestBytes) {
  struct TCase {
    int32_t Value;
    std::string Stored;
  };
  // The values sit on both sides of each size limit: 127 fits one signed byte, 128 needs two and
  // is stored low byte first as 80 00. The colour clWindowText has its top bit set, so it is
  // negative as an int32_t and takes four bytes.
  const TCase Cases[] = {
      {0, Bytes({vaInt8, 0})},
      {127, Bytes({vaInt8, 0x7F})},
      {-128, Bytes({vaInt8, 0x80})},
      {128, Bytes({vaInt16, 0x80, 0x00})},
      {-129, Bytes({vaInt16, 0x7F, 0xFF})},
      {-32768, Bytes({vaInt16, 0x00, 0x80})},
      {32768, Bytes({vaInt32, 0x00, 0x80, 0x00, 0x00})},
      {static_cast<int32_t>(clWindowText), Bytes({vaInt32, 0x08, 0x00, 0x00, 0xFF})},
      {INT32_MIN, Bytes({vaInt32, 0x00, 0x00, 0x00, 0x80})},
  };
  for (const TCase& c : Cases) {
    EXPECT_EQ(Written([&](auto& w) { w.WriteInteger(c.Value); }), c.Stored) << c.Value;
    TQXFValue Read = ReadSingle(c.Stored);
    EXPECT_TRUE(Read.IsInteger());
    EXPECT_EQ(Read.Integer, c.Value);
  }
}

TEST(QXFPropertyStreamTest, StringsChooseTheirEncoding) {
  struct TCase {
    std::u16string Text;
    TQXFValueType Type;
    size_t StoredSize; // tag and length included
  };
  // vaString has a one-byte length and the other kinds a four-byte one, so 300 letters no longer
  // fit it. The choice between the Unicode forms goes by size: twelve Cyrillic letters and a space
  // take 25 bytes in UTF-8 against 26 in UTF-16, while the two Japanese characters take 6 against
  // 4.
  const TCase Cases[] = {
      {u"Normal text", vaString, 1 + 1 + 11},
      {std::u16string(300, u'a'), vaLString, 1 + 4 + 300},
      // Two bytes per letter in UTF-8, one per space: less than UTF-16.
      {u"Обычный текст", vaUTF8String, 1 + 4 + 25},
      // Exactly as long in UTF-8 as in UTF-16: UTF-16.
      {u"Привет", vaWString, 1 + 4 + 12},
      {u"標準", vaWString, 1 + 4 + 4},
  };
  for (const TCase& c : Cases) {
    std::string Stored = Written([&](auto& w) { w.WriteString(c.Text); });
    ASSERT_EQ(Stored.size(), c.StoredSize);
    EXPECT_EQ(Stored[0], c.Type);
    EXPECT_EQ(ReadSingle(Stored).Text(), c.Text);
  }
  // The length of a wide string counts UTF-16 units, not bytes: 1 is followed by the two bytes of
  // U+6A19, low byte first.
  EXPECT_EQ(Written([](auto& w) { w.WriteString(u"標"); }),
            Bytes({vaWString, 1, 0, 0, 0, 0x19, 0x6A}));
}

TEST(QXFPropertyStreamTest, IdentifiersAndSets) {
  struct TCase {
    std::string Ident;
    std::string Stored;
  };
  // Four words, matched without regard to case, shrink to a single tag byte. Other identifiers are
  // stored as text behind a one-byte length.
  const TCase Cases[] = {{"False", Bytes({vaFalse})},
                         {"TRUE", Bytes({vaTrue})},
                         {"null", Bytes({vaNull})},
                         {"Nil", Bytes({vaNil})},
                         {"clRed", Bytes({vaIdent, 5}) + "clRed"}};
  for (const TCase& c : Cases)
    EXPECT_EQ(Written([&](auto& w) { w.WriteIdent(c.Ident); }), c.Stored) << c.Ident;
  // Index 4 is the clRed row, the only one stored as text, so new rows belong behind it.
  EXPECT_EQ(ReadSingle(Cases[4].Stored).Bytes, "clRed");

  const std::string_view Members[] = {"fsBold", "fsItalic"};
  std::string Set = Written([&](auto& w) { w.WriteSet(Members); });
  // Each member has its own length, 6 and 8 here, and an empty name, the final 0, closes the set.
  // No count is stored.
  EXPECT_EQ(Set, Bytes({vaSet, 6}) + "fsBold" + Bytes({8}) + "fsItalic" + Bytes({0}));
  EXPECT_EQ(ReadSingle(Set).Members, (std::vector<std::string>{"fsBold", "fsItalic"}));
}

// Every kind a reader meets, written by hand as foreign writers produce them.
const std::string EveryKind[] = {
    Bytes({vaNull}),
    Bytes({vaExtended, 0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F}),
    Bytes({vaString, 2}) + "ab",
    Bytes({vaIdent, 2}) + "cd",
    Bytes({vaBinary, 3, 0, 0, 0, 1, 2, 3}),
    Bytes({vaSet, 1}) + "x" + Bytes({0}),
    Bytes({vaLString, 1, 0, 0, 0}) + "e",
    Bytes({vaNil}),
    Bytes({vaSingle, 0, 0, 0x80, 0x3F}),
    Bytes({vaCurrency, 1, 2, 3, 4, 5, 6, 7, 8}),
    Bytes({vaDate, 0, 0, 0, 0, 0, 0, 0xF0, 0x3F}),
    Bytes({vaWString, 1, 0, 0, 0, 0x41, 0}),
    Bytes({vaInt64, 1, 0, 0, 0, 0, 0, 0, 0x80}),
    Bytes({vaUTF8String, 2, 0, 0, 0, 0xC3, 0xA9}),
    Bytes({vaDouble, 0, 0, 0, 0, 0, 0, 0xF0, 0x3F}),
    Bytes({vaList, vaInt8, 1, vaTrue, vaNull}),
    // An item with an order number and a property, then the end of the collection.
    Bytes({vaCollection, vaInt8, 0, vaList, 1}) + "P" + Bytes({vaFalse, vaNull, vaNull}),
};

TEST(QXFPropertyStreamTest, EveryKindIsReadAndEveryTruncationThrows) {
  for (const std::string& Stored : EveryKind) {
    TQXFPropertyReader Reader(Stored);
    EXPECT_EQ(Reader.ReadValue().Type, Stored[0]);
    EXPECT_TRUE(Reader.AtEnd()) << int(Stored[0]);
    // Runs from the empty block to one byte short of the whole, so a reader that accepts a value
    // before its last byte or closing vaNull is caught.
    for (size_t n = 0; n < Stored.size(); ++n) {
      TQXFPropertyReader Truncated(std::string_view(Stored).substr(0, n));
      EXPECT_THROW(Truncated.ReadValue(), EQuireError) << int(Stored[0]) << " cut at " << n;
    }
  }
  // Entries 12 and 13 of EveryKind are picked by position, so the array's order matters. The eight
  // bytes 01 00 .. 80, low byte first, make 0x8000000000000001, which is INT64_MIN + 1.
  EXPECT_EQ(ReadSingle(EveryKind[12]).Integer, INT64_MIN + 1);
  EXPECT_EQ(ReadSingle(EveryKind[13]).Text(), u"é");
}

TEST(QXFPropertyStreamTest, MalformedValuesThrow) {
  // The wide string claiming 0x7FFFFFFF units would need twice as many bytes, more than a signed
  // 32-bit size can hold. The last case opens one list more than allowed but closes them properly,
  // so only its depth is at fault.
  const std::string Cases[] = {
      Bytes({vaDouble + 1}),
      // Lengths and counts beyond the block are rejected before anything is allocated.
      Bytes({vaLString, 0xF0, 0xFF, 0xFF, 0xFF, 'a'}),
      Bytes({vaWString, 0xFF, 0xFF, 0xFF, 0x7F, 'a', 0}),
      Bytes({vaWString, 1, 0, 0, 0, 'a'}),
      Bytes({vaCollection, vaString, 1, 'a', vaNull}), // an item must start with vaList
      std::string(TQXFPropertyReader::MaxNesting + 1, vaList) +
          std::string(TQXFPropertyReader::MaxNesting + 1, vaNull),
  };
  for (const std::string& Stored : Cases) {
    TQXFPropertyReader Reader(Stored);
    EXPECT_THROW(Reader.ReadValue(), EQuireError) << int(Stored[0]);
  }
  const int Allowed = TQXFPropertyReader::MaxNesting;
  // The counterpart of the last case above: exactly MaxNesting lists, one inside the other, must
  // still be read to the end.
  const std::string Deepest = std::string(Allowed, vaList) + std::string(Allowed, vaNull);
  TQXFPropertyReader Reader(Deepest);
  EXPECT_EQ(Reader.ReadValue().Type, vaList);
  EXPECT_TRUE(Reader.AtEnd());
}

TEST(QXFPropertyStreamTest, CollectionItemsAndProperties) {
  // The first item has the order number 7 and one property, Name = 5. The second has neither. A
  // vaNull ends each item's properties, and one more ends the collection.
  const std::string Block = Bytes({vaCollection, vaInt16, 7, 0, vaList, 4}) + "Name" +
                            Bytes({vaInt8, 5, vaNull, vaList, vaNull, vaNull});
  TQXFPropertyReader Reader(Block);
  // Takes the collection's tag, after which the calls must follow the bytes: NextItem, then
  // NextProperty, then ReadValue for that property before the next one is asked for.
  Reader.ExpectValueType(vaCollection);
  std::string Name;
  ASSERT_TRUE(Reader.NextItem());
  ASSERT_TRUE(Reader.NextProperty(Name));
  EXPECT_EQ(Name, "Name");
  EXPECT_EQ(Reader.ReadValue().Integer, 5);
  // A false answer also steps over the closing vaNull, which is why NextItem can follow directly
  // and AtEnd holds after the last one.
  EXPECT_FALSE(Reader.NextProperty(Name));
  ASSERT_TRUE(Reader.NextItem());
  EXPECT_FALSE(Reader.NextProperty(Name));
  EXPECT_FALSE(Reader.NextItem());
  EXPECT_TRUE(Reader.AtEnd());
}

TEST(QXFNameTablesTest, NamesAndValues) {
  struct TCase {
    const TQXFNameTable& Table;
    int32_t Value;
    std::string_view Name;
  };
  // Each row is checked in both directions. System colours have the top bit set, hence the casts
  // to int32_t.
  const TCase Cases[] = {
      {ColorIdents(), 0x0000FF, "clRed"},
      {ColorIdents(), static_cast<int32_t>(clWindowText), "clWindowText"},
      {ColorIdents(), static_cast<int32_t>(SystemColor(30)), "clMenuBar"},
      {ColorIdents(), 0x1FFFFFFF, "clNone"},
      {CharsetIdents(), 204, "RUSSIAN_CHARSET"},
      {CursorIdents(), -21, "crHandPoint"},
      {CursorIdents(), 0, "crDefault"},
      {FontPitchIdents(), 2, "fpFixed"},
      {FontQualityIdents(), 6, "fqClearTypeNatural"},
  };
  for (const TCase& c : Cases) {
    EXPECT_EQ(c.Table.NameOf(c.Value), c.Name);
    EXPECT_EQ(c.Table.ValueOf(c.Name), c.Value);
  }
  EXPECT_EQ(ColorIdents().ValueOf("CLRED"), 0x0000FF);
  // A number without a name, and a name that belongs to another table, give an empty result and
  // not an error.
  EXPECT_EQ(ColorIdents().NameOf(static_cast<int32_t>(SystemColor(25))), std::nullopt);
  EXPECT_EQ(CursorIdents().NameOf(101), std::nullopt);
  EXPECT_EQ(CharsetIdents().ValueOf("clRed"), std::nullopt);
}

} // namespace
