/*
 * Checks how layout and item records turn bytes into fields. A table holds one case per row, with
 * a function that makes the record, one that writes its bytes and one that checks the result; two
 * tests run the whole table, once with full records and once with shortened ones. The remaining
 * tests cover what bytes alone cannot show: a block length beyond the data, the lookup of item
 * properties, a clone that outlives its original, and a symbol parameter that takes no part in
 * reading or cloning.
 */
#include <gtest/gtest.h>

#include <memory>

#include "qofDataRec146.h"
#include "qofDataRec147.h"
#include "qofDataRec148.h"
#include "qofDataRec195.h"
#include "qofRecordCases.h"
#include "qofSymbolParamRec.h"

// Layout and item records: pages, units, items, span items and symbol
// parameters.

namespace {

// The bytes in each row must follow the record's serial order exactly, since the stream carries no
// field names. Values are chosen so that swapped or narrowed fields show up.
const qofRecordCase kLayoutCases[] = {
    {"146 page", [] { return new qofDataRec146(); }, [](qoFsMem& s) { qofRecordBytes(s).i32(70000); },
     [](const qoDataRecord& x) {
       // 70000 does not fit in 16 bits, so a narrower read would fail here. The first unit is not
       // in the bytes and keeps its default.
       const auto& r = qofRecordAs<qofDataRec146>(x);
       EXPECT_EQ(r.pageIndex, 70000);
       EXPECT_EQ(r.firstUnit, 0);
     }},
    {"147 unit", [] { return new qofDataRec147(); },
     [](qoFsMem& s) { qofRecordBytes(s).i32(12).i32(384).s8(2).s8(3).s8(4); },
     [](const qoDataRecord& x) {
       const auto& r = qofRecordAs<qofDataRec147>(x);
       EXPECT_EQ(r.unitIndex, 12);
       EXPECT_EQ(r.value, 384);
       EXPECT_EQ(r.mark, 2);
       EXPECT_EQ(r.startBarLine, 3);
       EXPECT_EQ(r.endBarLine, 4);
     }},
    {"147 unknown mark and bar lines read 0", [] { return new qofDataRec147(); },
     [](qoFsMem& s) { qofRecordBytes(s).i32(0).i32(50).s8(3).s8(7).s8(-1); },
     [](const qoDataRecord& x) {
       const auto& r = qofRecordAs<qofDataRec147>(x);
       EXPECT_EQ(r.mark, 0);
       EXPECT_EQ(r.startBarLine, 0);
       EXPECT_EQ(r.endBarLine, 0);
     }},
    {"148 item with three blocks", [] { return new qofDataRec148(); },
     [](qoFsMem& s) {
       qofRecordBytes(s).s16(-1).i32(2).i32(9).block(std::string("\x01\x02\x03", 3)).block("").block(std::string(1500, 'x'));
     },
     [](const qoDataRecord& x) {
       // The empty middle block still has its length in the stream; if that were skipped, the
       // third block would start in the wrong place.
       const auto& r = qofRecordAs<qofDataRec148>(x);
       EXPECT_EQ(r.itemIndex, -1);
       EXPECT_EQ(r.offset, 2);
       EXPECT_EQ(r.unit, 9);
       EXPECT_EQ(qofMemBytes(r.data1), std::string("\x01\x02\x03", 3));
       EXPECT_EQ(qofMemBytes(r.data2), "");
       EXPECT_EQ(qofMemBytes(r.data3), std::string(1500, 'x'));
     }},
    {"195 span item of version 0", [] { return new qofDataRec195(); },
     [](qoFsMem& s) { qofRecordBytes(s).u8(0).s16(7).i32(1).i32(2).i32(3).i32(4).i32(5).s8(-1).s8(2).block("ab").block("c"); },
     [](const qoDataRecord& x) {
       const auto& r = qofRecordAs<qofDataRec195>(x);
       EXPECT_EQ(r.itemType, 67);  // index 7 is the note
       EXPECT_EQ(r.partIndex, 1);
       EXPECT_EQ(r.startBar, 2);
       EXPECT_EQ(r.endBar, 3);
       EXPECT_EQ(r.startPos, 4);
       EXPECT_EQ(r.endPos, 5);
       EXPECT_EQ(r.startRow, -1);
       EXPECT_EQ(r.endRow, 2);
       EXPECT_EQ(qofMemBytes(r.data1), "ab");
       EXPECT_EQ(qofMemBytes(r.data2), "c");
     }},
    {"195 index 34 has no type", [] { return new qofDataRec195(); },
     [](qoFsMem& s) { qofRecordBytes(s).u8(0).s16(34).i32(0).i32(0).i32(0).i32(0).i32(0).s8(0).s8(0).block("").block(""); },
     [](const qoDataRecord& x) { EXPECT_EQ(qofRecordAs<qofDataRec195>(x).itemType, 0); }},
    {"195 version 1 reads nothing more", [] { return new qofDataRec195(); }, [](qoFsMem& s) { qofRecordBytes(s).u8(1); },
     [](const qoDataRecord& x) {
       // Only the version byte is present, so no field after it may be read or changed.
       const auto& r = qofRecordAs<qofDataRec195>(x);
       EXPECT_EQ(r.itemType, 0);
       EXPECT_EQ(qofMemBytes(r.data1), "");
     }},
};

TEST(qofDataRecLayout, ReadsEachKindInItsSerialOrder) {
  for (const auto& c : kLayoutCases) qofRunRecordCase(c);
}

TEST(qofDataRecLayout, ARecordCutShortFailsTheStream) {
  for (const auto& c : kLayoutCases) qofCutRecordCase(c);
}

TEST(qofDataRecLayout, ABlockLongerThanTheBytesLeftFailsWithoutReading) {
  qoFsMem s;
  // The last number stands where the length of the first block belongs. It claims 2^30 bytes and
  // none follow.
  qofRecordBytes(s).s16(1).i32(0).i32(0).i32(1 << 30);
  s.setPosition(0);
  qofDataRec148 r;
  EXPECT_TRUE(r.read(s));
  EXPECT_EQ(s.failure(), 10);
  // The block stays empty, so the length has to be checked against the bytes left before the block
  // is filled.
  EXPECT_EQ(r.data1.size(), 0);
}

// The key "vel" appears twice on purpose, and "gate" has an empty value, so order of search and
// presence can both be tested. The caller owns the item.
qofDataRec148* itemWithProperties() {
  qofDataRec148* r = new qofDataRec148();
  r->properties.append(new qofDataRec148::Property("vel", "80"));
  r->properties.append(new qofDataRec148::Property("gate", ""));
  r->properties.append(new qofDataRec148::Property("vel", "90"));
  return r;
}

TEST(qofDataRecLayout, ItemPropertiesAnswerTheFirstMatch) {
  std::unique_ptr<qofDataRec148> r(itemWithProperties());
  // Keys are compared with case, so "Vel" is missing. An empty value and a missing key both give
  // an empty text; hasKey alone tells "gate" from "pan".
  const struct {
    const char* key;
    bool has;
    const char* value;
  } cases[] = {{"vel", true, "80"}, {"gate", true, ""}, {"Vel", false, ""}, {"", false, ""}, {"pan", false, ""}};
  for (const auto& c : cases) {
    EXPECT_EQ(r->hasKey(c.key), c.has) << c.key;
    EXPECT_STREQ(r->valueOf(c.key).text(), c.value) << c.key;
  }
}

TEST(qofDataRecLayout, ItemCloneCarriesBlocksAndOwnProperties) {
  std::unique_ptr<qofDataRec148> r(itemWithProperties());
  r->itemIndex = 4;
  r->offset = 1;
  r->unit = 2;
  r->keyword = "note";
  // The keyword, the numbers and the properties are not part of the serial bytes of an item, but a
  // clone has to carry them all the same.
  r->numbers[1] = 6;
  r->data2.writeUInt8(9);
  std::unique_ptr<qoDataRecord> c(r->clone());
  const auto& copy = qofRecordAs<qofDataRec148>(*c);
  EXPECT_EQ(copy.itemIndex, 4);
  EXPECT_EQ(copy.offset, 1);
  EXPECT_EQ(copy.unit, 2);
  EXPECT_STREQ(copy.keyword.text(), "note");
  EXPECT_EQ(copy.numbers[1], 6);
  EXPECT_EQ(qofMemBytes(copy.data2), "\x09");
  ASSERT_EQ(copy.properties.count(), 3);
  // The copy owns its own properties: the original going leaves it whole.
  EXPECT_NE(copy.properties.get(0), r->properties.get(0));
  // Destroying the original first makes the lookup below fail if the clone merely shared its
  // properties.
  r.reset();
  EXPECT_STREQ(copy.valueOf("vel").text(), "80");
}

TEST(qofDataRecLayout, SymbolParameterHoldsItsValuesAndNeitherClonesNorReads) {
  qofSymbolParamRec r(3, "size", "12");
  EXPECT_EQ(r.number, 3);
  EXPECT_STREQ(r.name.text(), "size");
  EXPECT_STREQ(r.value.text(), "12");
  // A null answer is expected here, so code that clones records of mixed kinds must allow for it.
  EXPECT_EQ(r.clone(), nullptr);
  qoFsMem s;
  s.writeUInt8(1);
  s.setPosition(0);
  EXPECT_TRUE(r.read(s));
  // Read answers true but takes nothing: the one byte offered is still unread.
  EXPECT_EQ(s.position(), 0);
  qofSymbolParamRec empty;
  EXPECT_EQ(empty.number, 0);
  EXPECT_STREQ(empty.value.text(), "");
}

}  // namespace
