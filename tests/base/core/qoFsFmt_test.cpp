/*
 * Checks the binary stream format, from single values up to a whole container, mostly in memory
 * and at the end through files. A typed write splits into raw writes that an observer can watch.
 * Sections are entered in a link list with key, start, length and checksum and found again by key;
 * field maps hold the offsets that findRecords uses to compare fields. One position serves writing
 * and reading, so tests set it back before they read. Failed calls answer an error number, and
 * failure() keeps the first one. Test records count their live instances, which shows who deletes
 * them.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "qoDecimal.h"
#include "qoFsFieldMap.h"
#include "qoFsFileR.h"
#include "qoFsFileW.h"
#include "qoFsFmt.h"
#include "qoFsLinkList.h"
#include "qoFsMem.h"
#include "qoFsTestUtil.h"
#include "qoStr.h"

typedef FsBytes Bytes;

// data() points at the current position, so it is moved to 0 for the copy and put back afterwards.
// Tests can look at the bytes in mid-stream without changing what comes next.
static Bytes content(qoFsMem& s) {
  int kept = s.position();
  s.setPosition(0);
  Bytes bytes;
  if (s.size() > 0) bytes.assign(s.data(), s.data() + s.size());
  s.setPosition(kept);
  return bytes;
}

static void load(qoFsMem& s, const Bytes& bytes) {
  s.reset();
  s.writeRaw(bytes.data(), (int)bytes.size());
  s.setPosition(0);
}

static std::string strFsFmt(const qoStr& s) {
  return std::string(s.text(), s.length());
}

// --- layout of every typed write ----------------------------------------

TEST(qoFsFmt, TypedWritesStoreLittleEndianBytes) {
  // Values go low byte first and are cut to their width: 0x12345 as 16 bits leaves 0x45, 0x23. The
  // decimal 120.50 is the count 2 and the mantissa 12050 = 0x2F12 in four bytes. A text field has
  // its given width, zero-filled or cut, and no closing NUL when it is full.
  struct Case {
    const char* what;
    std::function<int(qoFsFmt&)> write;
    Bytes expected;
  } cases[] = {
      {"int8 keeps the low byte", [](qoFsFmt& s) { return s.writeInt8(0x1FF); }, {0xFF}},
      {"uint8 of -1", [](qoFsFmt& s) { return s.writeUInt8(-1); }, {0xFF}},
      {"int16 of -2", [](qoFsFmt& s) { return s.writeInt16(-2); }, {0xFE, 0xFF}},
      {"uint16 keeps 16 bits", [](qoFsFmt& s) { return s.writeUInt16(0x12345); }, {0x45, 0x23}},
      {"int32", [](qoFsFmt& s) { return s.writeInt32(0x12345678); }, {0x78, 0x56, 0x34, 0x12}},
      {"uint32 of -1", [](qoFsFmt& s) { return s.writeUInt32(-1); }, {0xFF, 0xFF, 0xFF, 0xFF}},
      {"float 1", [](qoFsFmt& s) { return s.writeFloat(1.0f); }, {0, 0, 0x80, 0x3F}},
      {"double 1", [](qoFsFmt& s) { return s.writeDouble(1.0); }, {0, 0, 0, 0, 0, 0, 0xF0, 0x3F}},
      {"block", [](qoFsFmt& s) { return s.writeBlock("ab", 2); }, {2, 0, 0, 0, 'a', 'b'}},
      {"empty block", [](qoFsFmt& s) { return s.writeBlock(nullptr, 0); }, {0, 0, 0, 0}},
      {"decimal 120.50", [](qoFsFmt& s) { return s.writeDecimal(qoDecimal(qoStr("120.50"))); },
       {2, 0x12, 0x2F, 0, 0}},
      {"C string", [](qoFsFmt& s) { return s.writeCString("ab"); }, {'a', 'b', 0}},
      {"Shift-JIS C string", [](qoFsFmt& s) { return s.writeCString("表"); }, {0x95, 0x5C, 0}},
      {"empty string", [](qoFsFmt& s) { return s.writeString(""); }, {0, 0, 0, 0}},
      {"string", [](qoFsFmt& s) { return s.writeString("ab"); }, {2, 0, 0, 0, 'a', 'b'}},
      {"text padded", [](qoFsFmt& s) { return s.writeText(16, "ABC"); },
       {'A', 'B', 'C', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"text cut", [](qoFsFmt& s) { return s.writeText(2, "ABC"); }, {'A', 'B'}},
      {"text that fills its field", [](qoFsFmt& s) { return s.writeText(3, "ABC"); }, {'A', 'B', 'C'}},
      {"version", [](qoFsFmt& s) { return s.writeVersion(9, 62); }, {0x09, 0x3E}},
  };
  for (const Case& c : cases) {
    qoFsMem s;
    EXPECT_EQ(c.write(s), 0) << c.what;
    EXPECT_EQ(content(s), c.expected) << c.what;
  }
}

// A record's field is one raw write: the observer sees how each typed write
// splits into them.
TEST(qoFsFmt, TypedWritesMakeAFixedNumberOfRawWrites) {
  // An empty string still makes two raw writes, of 4 and 0 bytes, so a record has the same number
  // of pieces whatever its texts hold. Field maps count on that, as a section stores one offset
  // count for all its maps.
  struct Case {
    const char* what;
    std::function<int(qoFsFmt&)> write;
    std::vector<int> reports;
  } cases[] = {
      {"int32", [](qoFsFmt& s) { return s.writeInt32(1); }, {4}},
      {"double", [](qoFsFmt& s) { return s.writeDouble(1); }, {8}},
      {"string", [](qoFsFmt& s) { return s.writeString("ab"); }, {4, 2}},
      {"empty string", [](qoFsFmt& s) { return s.writeString(""); }, {4, 0}},
      {"C string", [](qoFsFmt& s) { return s.writeCString("ab"); }, {3}},
      {"decimal", [](qoFsFmt& s) { return s.writeDecimal(qoDecimal()); }, {1, 4}},
      {"text", [](qoFsFmt& s) { return s.writeText(16, "x"); }, {16}},
      {"version", [](qoFsFmt& s) { return s.writeVersion(1, 2); }, {1, 1}},
  };
  for (const Case& c : cases) {
    qoFsMem s;
    qoFsCountingObserver seen;
    s.setObserver(&seen);
    EXPECT_EQ(c.write(s), 0) << c.what;
    EXPECT_EQ(seen.reports, c.reports) << c.what;
  }
}

TEST(qoFsFmt, SignedAndUnsignedReadsOfTheSameBytes) {
  qoFsMem s;
  // Fourteen bytes for six reads: 1 + 1 + 2 + 2 + 4 + 4. The unsigned 32-bit read answers an int,
  // so a value with all bits set comes back as -1. One read more gives 0 and failure 10.
  load(s, Bytes{0xFF, 0xFF, 0xFE, 0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF});
  EXPECT_EQ(s.readInt8(), -1);
  EXPECT_EQ(s.readUInt8(), 255);
  EXPECT_EQ(s.readInt16(), -2);
  EXPECT_EQ(s.readUInt16(), 65534);
  EXPECT_EQ(s.readInt32(), -1);
  EXPECT_EQ(s.readUInt32(), -1);
  EXPECT_EQ(s.failure(), 0);
  EXPECT_EQ(s.readInt32(), 0);
  EXPECT_EQ(s.failure(), 10);
}

TEST(qoFsFmt, TextAndVersionReadsGiveTheirValues) {
  qoFsMem s;
  s.writeText(16, "ABC");
  s.writeText(3, "XYZ");
  s.writeVersion(9, 62);
  s.writeVersion(1, 255);
  s.writeString("");
  s.setPosition(0);
  EXPECT_EQ(strFsFmt(s.readText(16)), "ABC");
  EXPECT_EQ(strFsFmt(s.readText(3)), "XYZ");
  // The number is major * 100 + minor, here 9 * 100 + 62. With minor 255 it would be 355, the same
  // as for 3 and 55, so that pair is read in its two parts.
  EXPECT_EQ(s.readVersionNumber(), 962);
  int major = -1, minor = -1;
  EXPECT_EQ(s.readVersion(&major, &minor), 0);
  EXPECT_EQ(major, 1);
  EXPECT_EQ(minor, 255);
  qoStr empty = s.readString();
  EXPECT_EQ(empty.length(), 0);
  EXPECT_FALSE(empty.isNull());
  EXPECT_EQ(s.position(), s.size());
}

TEST(qoFsFmt, DecimalReadSetsDecimalsAndScale) {
  qoFsMem s;
  qoDecimal three;
  // The stream holds the count of decimals and the mantissa, so the reader has to work out the
  // scale again: three decimals give 1000.
  three.setDecimals(3);
  three.mantissa = -1500;
  s.writeDecimal(three);
  s.setPosition(0);
  qoDecimal back = s.readDecimal();
  EXPECT_EQ(back.decimals, 3);
  EXPECT_EQ(back.scale, 1000);
  EXPECT_EQ(back.mantissa, -1500);
}

TEST(qoFsFmt, CStringReadStopsAtNulOrAtTheEnd) {
  qoFsMem s;
  load(s, Bytes{0x95, 0x5C, 'a', 0, 'b', 'c'});
  EXPECT_EQ(strFsFmt(s.readCString()), "表a");
  // The position stands behind the NUL, at 4. The last text has no NUL and ends with the data
  // instead.
  EXPECT_EQ(s.position(), 4);
  EXPECT_EQ(strFsFmt(s.readCString()), "bc");
}

TEST(qoFsFmt, BlockIntoBufferOfEverySize) {
  struct Case {
    int cap;
    int answer;
    Bytes buffer;
    int position;
  } cases[] = {
      {5, 1, {'a', 'b', 'c', 0, 0}, 7},         // shorter: the rest zero-filled
      {3, 1, {'a', 'b', 'c'}, 7},               // exact
      {2, 1, {'a', 'b', '*'}, 7},               // longer: cut, the rest consumed
  };
  for (const Case& c : cases) {
    qoFsMem s;
    s.writeBlock("abc", 3);
    s.setPosition(0);
    // With capacity 2 the buffer gets a third byte, and its '*' must survive: that would show a
    // write past the capacity.
    Bytes buffer(c.buffer.size() > (size_t)c.cap ? c.buffer.size() : c.cap, '*');
    // The whole block is consumed in each case, 4 length bytes and 3 data bytes, so the next value
    // can be read whatever the capacity.
    EXPECT_EQ(s.readBlockInto(buffer.data(), c.cap), c.answer) << c.cap;
    EXPECT_EQ(buffer, c.buffer) << c.cap;
    EXPECT_EQ(s.position(), c.position) << c.cap;
  }
  qoFsMem empty;
  empty.writeBlock(nullptr, 0);
  empty.setPosition(0);
  Bytes untouched(4, '*');
  EXPECT_EQ(empty.readBlockInto(untouched.data(), 4), 11);
  EXPECT_EQ(untouched, Bytes(4, '*'));
}

TEST(qoFsFmt, AllocatedBlockHoldsTheBytes) {
  qoFsMem s;
  s.writeBlock("hello", 5);
  s.writeBlock(nullptr, 0);
  s.setPosition(0);
  int n = -1;
  // The block belongs to the caller, who frees it with delete[]. An empty block gives nullptr with
  // n = 0.
  unsigned char* block = s.readAllocated(&n);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(n, 5);
  EXPECT_EQ(memcmp(block, "hello", 5), 0);
  delete[] block;
  EXPECT_EQ(s.readAllocated(&n), nullptr);
  EXPECT_EQ(n, 0);
}

// --- link lists and whole streams -------------------------------------------

TEST(qoFsFmt, LinkListLayoutAndRoundTrip) {
  qoFsLinkList links;
  links.add(1, 0x10, 0x20, 0x7FFF);
  links.add(0xFFFF, 2, 3, 0xFFFF);
  qoFsMem s;
  // A link takes 12 bytes behind the 2-byte count: 2 for the key, 4 each for start and length, 2
  // for the checksum. A key of 0xFFFF has to come back as 65535, not -1.
  EXPECT_EQ(s.writeLinkList(links), 0);
  EXPECT_EQ(content(s), (Bytes{2, 0,                                               //
                               1, 0, 0x10, 0, 0, 0, 0x20, 0, 0, 0, 0xFF, 0x7F,      //
                               0xFF, 0xFF, 2, 0, 0, 0, 3, 0, 0, 0, 0xFF, 0xFF}));  //
  qoFsLinkList back;
  back.add(99, 0, 0, 0);  // emptied first
  s.setPosition(0);
  EXPECT_EQ(s.readLinkList(back), 0);
  ASSERT_EQ(back.links.count(), 2);
  EXPECT_EQ(back.links.get(0)->start, 0x10);
  EXPECT_EQ(back.links.get(0)->length, 0x20);
  EXPECT_EQ(back.links.get(1)->key, 65535);
  EXPECT_EQ(back.links.get(1)->checksum, 65535);
}

TEST(qoFsFmt, StreamCopiesInChunksAndKeepsTheSourcePosition) {
  qoFsMem src;
  Bytes pattern(3000);
  // A period of 251 does not divide a power of two, so with chunks of such a size one left out or
  // doubled changes the bytes.
  for (int i = 0; i < 3000; ++i) pattern[i] = (unsigned char)(i % 251);
  load(src, pattern);
  // The copy takes the source from its start, not from 17, and has to put the position back.
  src.setPosition(17);

  qoFsMem copy;
  EXPECT_EQ(copy.writeStream(src), 0);
  EXPECT_EQ(src.position(), 17);
  Bytes written = content(copy);
  ASSERT_EQ(written.size(), 3004u);
  EXPECT_EQ(written[0] | written[1] << 8 | written[2] << 16 | written[3] << 24, 3000);
  EXPECT_EQ(Bytes(written.begin() + 4, written.end()), pattern);

  qoFsMem back;
  back.writeInt32(-1);  // dropped: the destination is reset first
  copy.setPosition(0);
  EXPECT_EQ(copy.readStream(back), 0);
  EXPECT_EQ(content(back), pattern);
  EXPECT_EQ(back.position(), 3000);
}

TEST(qoFsFmt, EmptyStreamIsFourZeroBytes) {
  qoFsMem empty, s, back;
  EXPECT_EQ(s.writeStream(empty), 0);
  EXPECT_EQ(content(s), Bytes(4, 0));
  s.setPosition(0);
  EXPECT_EQ(s.readStream(back), 0);
  EXPECT_EQ(back.size(), 0);
}

TEST(qoFsFmt, LinkedStreamRecordsItsSection) {
  qoFsMem src, s, back;
  load(src, Bytes{1, 2, 3, 4, 5});
  qoFsLinkList links;
  // Moves the next section to 4, so that a start taken from the wrong base shows.
  s.writeInt32(7);
  EXPECT_EQ(s.writeStreamLinked(&links, 5, src), 0);
  EXPECT_EQ(s.writeStreamLinked(nullptr, 6, src), 0);  // no list: nothing recorded
  ASSERT_EQ(links.links.count(), 1);
  qoFsLink* link = links.find(5);
  ASSERT_NE(link, nullptr);
  EXPECT_EQ(link->start, 4);
  EXPECT_EQ(link->length, 9);
  // Both bounds are inclusive: the section of 9 bytes, 4 for the length and 5 of data, covers 4 to
  // 12.
  EXPECT_EQ(link->checksum, s.checksum(4, 12));
  EXPECT_EQ(s.readStreamLinked(links, 5, back), 0);
  EXPECT_EQ(content(back), (Bytes{1, 2, 3, 4, 5}));
  EXPECT_EQ(s.readStreamLinked(links, 6, back), 13);
}

// --- records -------------------------------------------------------------------

class qoFsRecordTest : public testing::Test {
protected:
  void SetUp() override { liveBefore = qoFsTestRecord::live; }
  // The lists hold bare pointers, so their items are deleted here. Records local to a test body
  // are gone by now, and the live count has to be back at its value from SetUp.
  void TearDown() override {
    deleteOwnedItems(records);
    deleteOwnedItems(result);
    deleteOwnedItems(maps);
    EXPECT_EQ(qoFsTestRecord::live, liveBefore) << "records leaked or deleted twice";
  }

  // r1's name is longer than r2's, so a query cursor left behind on r1
  // would read the wrong offsets for r2.
  void addFour() {
    // Two records share id 1 and two share the name "bb", so a query on either value finds two and
    // a query on both finds one.
    records.append(new qoFsTestRecord(1, "a", 0.5));
    records.append(new qoFsTestRecord(2, "ccc", 1.5));
    records.append(new qoFsTestRecord(1, "bb", 2.5));
    records.append(new qoFsTestRecord(3, "bb", 3.5));
  }

  // The records under key 1 with their field maps under key 2.
  void writeMapped() {
    addFour();
    mem.writeInt32(0x55);  // sections need not start at 0
    // The maps are filled while the records are written, so this call has to come before the one
    // that stores the maps.
    ASSERT_EQ(mem.writeRecordListMapped(&links, 1, records, maps), 0);
    ASSERT_EQ(mem.writeFieldMapsLinked(&links, 2, maps), 0);
  }

  std::vector<int> idsOf(const qoDataRecordPtrList& list) {
    std::vector<int> ids;
    for (int i = 0; i < list.count(); ++i) ids.push_back(static_cast<qoFsTestRecord*>(list.get(i))->id);
    return ids;
  }

  int liveBefore = 0;
  qoFsMem mem;
  qoFsLinkList links;
  qoDataRecordPtrList records, result;
  qoFsFieldMapList maps;
};

TEST_F(qoFsRecordTest, SingleRecordRoundTrip) {
  qoFsTestRecord written(42, "曲名", 0.25), read;
  ASSERT_EQ(mem.writeRecordLinked(&links, 3, written), 0);
  Bytes bytes = content(mem);
  // A single record is stored as a list of one: the count 1, then the record's first field, 42.
  EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 8), (Bytes{1, 0, 0, 0, 42, 0, 0, 0}));
  EXPECT_EQ(mem.readRecordLinked(links, 3, read), 0);
  EXPECT_EQ(read.id, 42);
  EXPECT_EQ(strFsFmt(read.name), "曲名");
  EXPECT_EQ(read.value, 0.25);
  EXPECT_EQ(mem.readRecordLinked(links, 4, read), 13);
}

TEST_F(qoFsRecordTest, SingleRecordReadSkipsTheOthersOfItsSection) {
  addFour();
  ASSERT_EQ(mem.writeRecordListLinked(&links, 7, records), 0);
  mem.writeInt32(0x12345678);
  qoFsTestRecord first;
  EXPECT_EQ(mem.readRecordLinked(links, 7, first), 0);
  EXPECT_EQ(first.id, 1);
  // The read gives the first record and then moves to the section's end. Had it stopped after that
  // record, this would read the second record's id.
  EXPECT_EQ(mem.readInt32(), 0x12345678);
}

TEST_F(qoFsRecordTest, RecordListRoundTripTakesOverThePrototype) {
  addFour();
  ASSERT_EQ(mem.writeRecordListLinked(&links, 7, records), 0);
  EXPECT_EQ(links.find(7)->length, mem.size());
  result.append(new qoFsTestRecord(99));  // deleted: the list is emptied first
  // Taken while record 99 still lives and before the prototype exists. The read deletes 99 and
  // leaves four new records; a prototype left over would make it five.
  int live = qoFsTestRecord::live;
  EXPECT_EQ(mem.readRecordListLinked(links, 7, result, new qoFsTestRecord()), 0);
  EXPECT_EQ(qoFsTestRecord::live, live - 1 + 4);
  EXPECT_EQ(idsOf(result), (std::vector<int>{1, 2, 1, 3}));
  EXPECT_EQ(strFsFmt(static_cast<qoFsTestRecord*>(result.get(1))->name), "ccc");
  EXPECT_EQ(static_cast<qoFsTestRecord*>(result.get(3))->value, 3.5);
}

TEST_F(qoFsRecordTest, RecordListWithAMissingKeyLeavesThePrototypeToTheCaller) {
  qoFsTestRecord* prototype = new qoFsTestRecord();
  // With an unknown key the call returns before it takes over the prototype, so the caller still
  // has to delete it. The failures 10 and 12 tested further down do take it over.
  EXPECT_EQ(mem.readRecordListLinked(links, 7, result, prototype), 13);
  EXPECT_EQ(prototype->id, 0);  // still alive
  delete prototype;
}

TEST_F(qoFsRecordTest, MappedRecordsRecordTheirFieldOffsets) {
  writeMapped();
  ASSERT_EQ(maps.count(), 4);
  // id (4), name length (4), name bytes, value (8)
  EXPECT_EQ(maps.get(0)->start, 8);
  // The first record lies at 8, behind the value 0x55 and the record count, and is 4 + 4 + 1 + 8 =
  // 17 bytes long.
  EXPECT_EQ(maps.get(1)->start, 8 + 17);
  // Each raw write gives one offset, and the last offset is the end of the record: the name "ccc"
  // runs from 8 to 11 and the value from there to 19.
  std::vector<int> offsets;
  for (int i = 0; i < maps.get(1)->offsets.count(); ++i) offsets.push_back(maps.get(1)->offsets.get(i));
  EXPECT_EQ(offsets, (std::vector<int>{0, 4, 8, 11, 19}));
  EXPECT_EQ(maps.get(1)->total, 19);
  EXPECT_EQ(mem.observer(), nullptr);
}

TEST_F(qoFsRecordTest, FieldMapSectionLayoutAndRoundTrip) {
  writeMapped();
  qoFsLink* link = links.find(2);
  ASSERT_NE(link, nullptr);
  // A 4-byte count, one byte for the offsets per map, four 4-byte starts and 4 * 5 offsets of two
  // bytes make 61 bytes. The starts stand together, before the offsets.
  EXPECT_EQ(link->length, 4 + 1 + 4 * 4 + 4 * 5 * 2);
  mem.setPosition(link->start);
  EXPECT_EQ(mem.readUInt32(), 4);
  EXPECT_EQ(mem.readUInt8(), 5);
  EXPECT_EQ(mem.readUInt32(), 8);

  qoFsFieldMapList back;
  EXPECT_EQ(mem.readFieldMapsLinked(back, links, 2), 0);
  ASSERT_EQ(back.count(), 4);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(back.get(i)->start, maps.get(i)->start);
    ASSERT_EQ(back.get(i)->offsets.count(), 5);
    for (int j = 0; j < 5; ++j) EXPECT_EQ(back.get(i)->offsets.get(j), maps.get(i)->offsets.get(j));
  }
  deleteOwnedItems(back);
}

TEST_F(qoFsRecordTest, NoFieldMapsWriteOnlyACountAndNoLink) {
  qoFsFieldMapList none;
  // Without maps just the count is written, and since no link is entered, a reader looking for key
  // 2 finds no section.
  EXPECT_EQ(mem.writeFieldMapsLinked(&links, 2, none), 0);
  EXPECT_EQ(content(mem), Bytes(4, 0));
  EXPECT_EQ(links.find(2), nullptr);
}

// Offsets are 16 bits on the stream: a record of more than 65535 bytes is
// refused rather than written with cut offsets.
TEST_F(qoFsRecordTest, FieldMapsThatDoNotFitAreRefused) {
  std::string big(70000, 'x');
  records.append(new qoFsTestRecord(1, big.c_str(), 0));
  ASSERT_EQ(mem.writeRecordListMapped(&links, 1, records, maps), 0);
  int size = mem.size();
  // The record takes 70016 bytes, so its last offsets pass 65535. The refusal comes before the
  // first byte is written: size and link list stay as they were.
  EXPECT_EQ(mem.writeFieldMapsLinked(&links, 2, maps), 12);
  EXPECT_EQ(mem.size(), size);
  EXPECT_EQ(links.find(2), nullptr);
}

TEST_F(qoFsRecordTest, FindRecordsByFieldValues) {
  writeMapped();
  struct Case {
    const char* what;
    qoFsTestRecord prototype;
    std::vector<const char*> fields;
    std::vector<int> ids;
  } cases[] = {
      {"by name", qoFsTestRecord(0, "bb", 0), {"name"}, {1, 3}},
      {"by id", qoFsTestRecord(1, "", 0), {"id"}, {1, 1}},
      {"by id and name", qoFsTestRecord(1, "bb", 0), {"id", "name"}, {1}},
      {"by value", qoFsTestRecord(0, "", 1.5), {"value"}, {2}},
      {"no match", qoFsTestRecord(7, "", 0), {"id"}, {}},
      {"no query", qoFsTestRecord(), {}, {1, 2, 1, 3}},
  };
  // The prototype carries the wanted values and the queries name the fields that count; other
  // fields are ignored, as the id 0 in "by name" shows. No query at all lets every record through.
  // Each search empties result first, so it can be used again.
  for (Case& c : cases) {
    std::vector<qoFsFieldQuery> queries(c.fields.size());
    for (size_t q = 0; q < c.fields.size(); ++q) queries[q].name = c.fields[q];
    EXPECT_EQ(mem.findRecords(result, links, 2, c.prototype, queries.data(), (int)queries.size()), 0) << c.what;
    EXPECT_EQ(idsOf(result), c.ids) << c.what;
  }
  // The third record found by name is the one with value 2.5.
  qoFsTestRecord byName(1, "bb", 0);
  qoFsFieldQuery query;
  query.name = "name";
  ASSERT_EQ(mem.findRecords(result, links, 2, byName, &query, 1), 0);
  ASSERT_EQ(result.count(), 2);
  EXPECT_EQ(static_cast<qoFsTestRecord*>(result.get(0))->value, 2.5);
  // Index 2 is the name's bytes, after the id and the name's length. The length is a piece of its
  // own, so the wanted bytes are just the two of "bb".
  EXPECT_EQ(query.fieldIndex, 2);
  EXPECT_EQ(query.wantedLength, 2);
}

// The search serialises the prototype into an image of its own; the wanted
// bytes must outlive it. Blocks of the image's size, filled with another
// byte, take the memory the image gave back.
TEST_F(qoFsRecordTest, QueriesKeepTheirWantedBytesAfterTheSearch) {
  writeMapped();
  // The id is stored as four different bytes, 1 to 4, so overwritten or swapped bytes cannot go
  // unseen.
  qoFsTestRecord prototype(0x04030201, "bb", 0);
  qoFsFieldQuery queries[2];
  queries[0].name = "id";
  queries[1].name = "name";
  ASSERT_EQ(mem.findRecords(result, links, 2, prototype, queries, 2), 0);
  std::vector<unsigned char*> reused;
  for (int i = 0; i < 64; ++i) {
    // The blocks are held until the checks are done; freed at once, the same memory could be
    // handed out 64 times.
    reused.push_back(new unsigned char[1028]);
    memset(reused.back(), 0xEE, 1028);
  }
  ASSERT_EQ(queries[0].wantedLength, 4);
  ASSERT_EQ(queries[1].wantedLength, 2);
  EXPECT_EQ(Bytes(queries[0].wanted, queries[0].wanted + 4), (Bytes{1, 2, 3, 4}));
  EXPECT_EQ(Bytes(queries[1].wanted, queries[1].wanted + 2), (Bytes{'b', 'b'}));
  for (unsigned char* block : reused) delete[] block;
}

// A copy or an assignment of a searched query owns its bytes: it stays
// readable after the query it came from is gone, and serves a new search.
TEST_F(qoFsRecordTest, CopiesOfAQueryKeepTheirOwnWantedBytes) {
  writeMapped();
  qoFsTestRecord prototype(0, "ccc", 0);
  qoFsFieldQuery assigned;
  assigned.name = "id";
  // Gives assigned some wanted bytes of its own, so the later assignment has to replace them, not
  // just fill an empty query.
  ASSERT_EQ(mem.findRecords(result, links, 2, prototype, &assigned, 1), 0);
  std::vector<qoFsFieldQuery> copies;
  {
    qoFsFieldQuery query;
    query.name = "name";
    ASSERT_EQ(mem.findRecords(result, links, 2, prototype, &query, 1), 0);
    copies.push_back(query);
    assigned = query;
    // The pointers have to differ, since query is destroyed at the end of this block while both
    // copies are read after it.
    EXPECT_NE(copies[0].wanted, query.wanted);
    EXPECT_NE(assigned.wanted, query.wanted);
  }
  for (const qoFsFieldQuery* q : {&copies[0], &assigned}) {
    EXPECT_EQ(strFsFmt(q->name), "name");
    ASSERT_EQ(q->wantedLength, 3);
    EXPECT_EQ(Bytes(q->wanted, q->wanted + 3), (Bytes{'c', 'c', 'c'}));
  }
  ASSERT_EQ(mem.findRecords(result, links, 2, prototype, &assigned, 1), 0);
  EXPECT_EQ(idsOf(result), (std::vector<int>{2}));
}

TEST_F(qoFsRecordTest, FindRecordsWithAnUnknownFieldFindsNothing) {
  writeMapped();
  result.append(new qoFsTestRecord(5));
  qoFsTestRecord prototype;
  qoFsFieldQuery queries[2];
  queries[0].name = "id";
  queries[1].name = "weight";
  // One unknown name fails the whole search, although "id" is valid, and the old record is gone
  // from result.
  EXPECT_EQ(mem.findRecords(result, links, 2, prototype, queries, 2), 14);
  EXPECT_EQ(result.count(), 0);
  EXPECT_EQ(mem.findRecords(result, links, 9, prototype, queries, 1), 13);
}

TEST_F(qoFsRecordTest, FindRecordsRefusesStartsOutsideTheStream) {
  writeMapped();
  // The second record's start, in the table after count and fields.
  mem.setPosition(links.find(2)->start + 4 + 1 + 4);
  // data() points at the second start, which becomes 65535 and lies outside the stream. Records
  // are taken in order, so the first is already in result when the search is refused.
  memcpy(mem.data(), "\xFF\xFF\x00\x00", 4);
  qoFsTestRecord prototype;
  EXPECT_EQ(mem.findRecords(result, links, 2, prototype, nullptr, 0), 10);
  EXPECT_EQ(idsOf(result), (std::vector<int>{1}));
}

TEST_F(qoFsRecordTest, FlippedByteFailsOnlyItsSection) {
  writeMapped();
  EXPECT_EQ(mem.verifyLink(links, 1), 0);
  EXPECT_EQ(mem.verifyLink(links, 2), 0);
  // An unlisted key counts as verified, while seekLink refuses it: a 0 from verifyLink does not
  // prove that the section exists.
  EXPECT_EQ(mem.verifyLink(links, 3), 0);  // not listed
  EXPECT_EQ(mem.seekLink(links, 3), 13);
  // Every step of the checksum adds the section's first byte.
  mem.setPosition(links.find(1)->start);
  *mem.data() ^= 0x01;
  EXPECT_EQ(mem.verifyLink(links, 1), 15);
  EXPECT_EQ(mem.verifyLink(links, 2), 0);
}

TEST_F(qoFsRecordTest, DamagedStartAndLengthFailTheChecksum) {
  qoFsLinkList damaged;
  mem.writeInt32(1);
  // Start plus length overflows an int here, and in the next link a negative start ends at 0. Both
  // links store checksum 0, so a refused range must not turn into a matching 0.
  damaged.add(1, 0x7FFFFFFF, 0x7FFFFFFF, 0);
  damaged.add(2, -4, 4, 0);
  EXPECT_EQ(mem.verifyLink(damaged, 1), 15);
  EXPECT_EQ(mem.verifyLink(damaged, 2), 15);
}

// --- failures are reported ----------------------------------------------

TEST(qoFsFmt, FailedRawWriteFailsTheOperation) {
  qoFsTestRecord record(1, "abc", 2);
  qoDataRecordPtrList one;
  one.append(&record);
  qoFsLinkList two;
  two.add(1, 2, 3, 4);
  two.add(5, 6, 7, 8);
  qoFsMem big;
  big.writeRaw(std::string(3000, 'z').c_str(), 3000);
  // The room is the number of bytes the writer takes, set so that several cases fail in a later
  // raw write: 14 holds the link count and one link, 2000 breaks off inside the stream's data.
  struct Case {
    const char* what;
    int room;
    std::function<int(qoFsFmt&)> write;
  } cases[] = {
      {"int32", 3, [](qoFsFmt& s) { return s.writeInt32(1); }},
      {"block bytes", 4, [](qoFsFmt& s) { return s.writeBlock("abcd", 4); }},
      {"string bytes", 4, [](qoFsFmt& s) { return s.writeString("abcd"); }},
      {"C string", 2, [](qoFsFmt& s) { return s.writeCString("ab"); }},
      {"decimal", 1, [](qoFsFmt& s) { return s.writeDecimal(qoDecimal()); }},
      {"text", 15, [](qoFsFmt& s) { return s.writeText(16, "x"); }},
      {"version", 1, [](qoFsFmt& s) { return s.writeVersion(1, 2); }},
      {"link list", 14, [&](qoFsFmt& s) { return s.writeLinkList(two); }},
      {"stream", 2000, [&](qoFsFmt& s) { return s.writeStream(big); }},
      {"linked record", 10, [&](qoFsFmt& s) { return s.writeRecordLinked(nullptr, 1, record); }},
      {"record list", 20, [&](qoFsFmt& s) { return s.writeRecordListLinked(nullptr, 1, one); }},
  };
  for (const Case& c : cases) {
    qoFsFailingWriter s(c.room);
    EXPECT_EQ(c.write(s), 6) << c.what;
    EXPECT_EQ(s.failure(), 6) << c.what;
  }
}

// Refuses by answering false without any failed raw access, so error 12 has to come from the code
// that asked the record. clone makes the same kind, so a list read meets the refusal too.
class qoFsRefusingRecord : public qoFsTestRecord {
public:
  qoDataRecord* clone() const override { return new qoFsRefusingRecord(); }
  bool write(qoFsFmt&) const override { return false; }
  bool read(qoFsFmt& s) override {
    s.readInt32();
    return false;
  }
};

TEST(qoFsFmt, RecordThatRefusesFailsItsSection) {
  int live = qoFsTestRecord::live;
  {
    qoFsRefusingRecord refusing;
    qoFsMem s;
    qoFsLinkList links;
    EXPECT_EQ(s.writeRecordLinked(&links, 1, refusing), 12);
    // A section that failed is not entered, so no key leads to it.
    EXPECT_EQ(links.find(1), nullptr);

    qoFsTestRecord fine(1, "a", 1);
    ASSERT_EQ(s.writeRecordLinked(&links, 2, fine), 0);
    qoDataRecordPtrList list;
    EXPECT_EQ(s.readRecordListLinked(links, 2, list, new qoFsRefusingRecord()), 12);
    EXPECT_EQ(list.count(), 0);
    EXPECT_EQ(s.readRecordLinked(links, 2, refusing), 12);
    // A record kind without clone cannot be listed.
    qoDataRecordPtrList none;
    EXPECT_EQ(s.readRecordListLinked(links, 2, none, new qoDataRecord()), 12);
  }
  // Compared after the block, when its local records are gone, so a prototype or clone kept by a
  // failed read would show.
  EXPECT_EQ(qoFsTestRecord::live, live);
}

TEST(qoFsFmt, ReadsPastTheEndOfMemoryAreZeroAndReported) {
  qoFsMem s;
  load(s, Bytes{1, 2});
  EXPECT_EQ(s.readInt32(), 0);
  EXPECT_EQ(s.readDouble(), 0.0);
  EXPECT_EQ(s.failure(), 10);
  s.clearFailure();
  // The failed reads consumed nothing: both bytes are still there once the failure is cleared.
  EXPECT_EQ(s.readInt16(), 0x0201);
  EXPECT_EQ(s.failure(), 0);
  int major = -1, minor = -1;
  EXPECT_EQ(s.readVersion(&major, &minor), 10);
  EXPECT_EQ(major, 0);
}

// A length or count from damaged data must not allocate a huge block or
// read outside the data.
TEST(qoFsFmt, StoredLengthsBeyondTheDataAreRefused) {
  // Low byte first these lengths are 2147483647, -1 and 4, each with three bytes behind it.
  Bytes huge = {0xFF, 0xFF, 0xFF, 0x7F, 'a', 'b', 'c'};
  Bytes negative = {0xFF, 0xFF, 0xFF, 0xFF, 'a', 'b', 'c'};
  Bytes oneTooMany = {4, 0, 0, 0, 'a', 'b', 'c'};
  for (const Bytes& bytes : {huge, negative, oneTooMany}) {
    qoFsMem s;
    load(s, bytes);
    qoStr text = s.readString();
    EXPECT_EQ(text.length(), 0);
    EXPECT_EQ(s.failure(), 10);

    // The length itself was consumed, so the next call starts again from 0. failure() already
    // holds 10 from the first read, so from here on the return values are checked.
    s.setPosition(0);
    int n = -1;
    EXPECT_EQ(s.readAllocated(&n), nullptr);
    EXPECT_EQ(n, 0);

    s.setPosition(0);
    Bytes untouched(4, '*');
    EXPECT_EQ(s.readBlockInto(untouched.data(), 4), 10);
    EXPECT_EQ(untouched, Bytes(4, '*'));

    s.setPosition(0);
    qoFsMem dst;
    // Old contents of the destination go even when the read is refused.
    dst.writeInt32(5);
    EXPECT_EQ(s.readStream(dst), 10);
    EXPECT_EQ(dst.size(), 0);
  }
}

TEST(qoFsFmt, StoredCountsBeyondTheDataAreRefused) {
  qoFsMem s;
  load(s, Bytes{0xFF, 0xFF, 1, 2, 3});
  qoFsLinkList links;
  links.add(1, 0, 0, 0);
  EXPECT_EQ(s.readLinkList(links), 10);
  EXPECT_EQ(links.links.count(), 0);

  qoFsMem maps;
  // The count is 0x7FFFFFFF with 5 offsets per map. Multiplied by the 14 bytes of a map it no
  // longer fits an int, so a plain product cannot serve to check the size.
  load(maps, Bytes{0xFF, 0xFF, 0xFF, 0x7F, 5, 1, 2, 3});
  qoFsLinkList mapLinks;
  mapLinks.add(2, 0, 8, 0);
  qoFsFieldMapList read;
  EXPECT_EQ(maps.readFieldMapsLinked(read, mapLinks, 2), 10);
  EXPECT_EQ(read.count(), 0);
  qoFsTestRecord prototype;
  qoDataRecordPtrList found;
  EXPECT_EQ(maps.findRecords(found, mapLinks, 2, prototype, nullptr, 0), 10);
  EXPECT_EQ(found.count(), 0);
}

TEST(qoFsFmt, RecordCountBeyondTheDataStopsAtTheEnd) {
  int live = qoFsTestRecord::live;
  {
    qoFsMem s;
    qoFsLinkList links;
    qoDataRecordPtrList two, read;
    qoFsTestRecord a(1, "a", 0), b(2, "b", 0);
    two.append(&a);
    two.append(&b);
    ASSERT_EQ(s.writeRecordListLinked(&links, 1, two), 0);
    s.setPosition(0);
    memcpy(s.data(), "\x40\x42\x0F\x00", 4);  // the section now claims a million records
    // The two real records stay in the list although the call fails with 10, so the caller still
    // has to delete them.
    EXPECT_EQ(s.readRecordListLinked(links, 1, read, new qoFsTestRecord()), 10);
    EXPECT_EQ(read.count(), 2);
    deleteOwnedItems(read);
  }
  EXPECT_EQ(qoFsTestRecord::live, live);
}

// A section whose count claims one record more than it holds: the last
// record would take the next section's bytes, which are there to be read.
TEST(qoFsFmt, RecordRunningIntoTheNextSectionFailsItsSection) {
  int live = qoFsTestRecord::live;
  {
    qoFsMem s;
    qoFsLinkList links;
    qoDataRecordPtrList one, read;
    qoFsTestRecord a(1, "a", 0), b(2, "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb", 0);
    one.append(&a);
    ASSERT_EQ(s.writeRecordListLinked(&links, 1, one), 0);
    one.clear();
    one.append(&b);
    ASSERT_EQ(s.writeRecordListLinked(&links, 2, one), 0);
    s.setPosition(0);
    // Read as a record, the next section's count 1 would pass for an id and its id 2 for a name
    // length, with enough bytes after it. The length in the link is what ends the first section.
    memcpy(s.data(), "\x02\x00\x00\x00", 4);
    EXPECT_EQ(s.readRecordListLinked(links, 1, read, new qoFsTestRecord()), 10);
    ASSERT_EQ(read.count(), 1);
    EXPECT_EQ(static_cast<qoFsTestRecord*>(read.get(0))->id, 1);
    deleteOwnedItems(read);
    // The next section itself still reads.
    EXPECT_EQ(s.readRecordListLinked(links, 2, read, new qoFsTestRecord()), 0);
    EXPECT_EQ(read.count(), 1);
    deleteOwnedItems(read);
  }
  EXPECT_EQ(qoFsTestRecord::live, live);
}

// --- the base stream and the observer -----------------------------------------

TEST(qoFsFmt, BaseStreamOnlyReportsItsWrites) {
  qoFsFmt base;
  qoFsCountingObserver seen;
  base.setObserver(&seen);
  EXPECT_EQ(base.writeInt32(5), 0);
  EXPECT_EQ(base.writeString("abc"), 0);
  EXPECT_EQ(seen.reports, (std::vector<int>{4, 4, 3}));
  char b[4] = {1, 1, 1, 1};
  // The base stream holds no data: a raw read answers success and leaves the buffer as it was,
  // while readInt32 gives 0.
  EXPECT_EQ(base.readRaw(b, 4), 0);
  EXPECT_EQ(b[0], 1);
  EXPECT_EQ(base.data(), nullptr);
  EXPECT_EQ(base.size(), 0);
  EXPECT_EQ(base.checksum(0, 3), 0);
  EXPECT_EQ(base.readInt32(), 0);
}

TEST(qoFsFmt, MemoryReadsAreNotReported) {
  qoFsMem s;
  qoFsCountingObserver seen;
  s.writeInt32(1);
  // Set after the first write, so the single report of 2 belongs to writeInt16; the earlier write
  // and the read do not show.
  s.setObserver(&seen);
  s.setPosition(0);
  s.readInt32();
  EXPECT_TRUE(seen.reports.empty());
  s.writeInt16(2);
  EXPECT_EQ(seen.reports, (std::vector<int>{2}));
}

// --- through files ------------------------------------------------------------

// Every value kind, written and then read in the same order.
static int writeEveryKind(qoFsFmt& s) {
  qoFsLinkList links;
  links.add(3, 100, 200, 0x1234);
  // Results are joined with |, so any failure leaves r non-zero, but r is then not always an error
  // number: 6 | 10 is 14.
  int r = 0;
  r |= s.writeInt8(-5);
  // 250 here and 60000 below lie above the signed ranges of their widths, so a read with the wrong
  // sign shows.
  r |= s.writeUInt8(250);
  r |= s.writeInt16(-12345);
  r |= s.writeUInt16(60000);
  r |= s.writeInt32(-123456789);
  r |= s.writeUInt32((int)0xDEADBEEF);
  r |= s.writeFloat(1.5f);
  r |= s.writeDouble(-2.25e100);
  r |= s.writeBlock("xyz", 3);
  r |= s.writeDecimal(qoDecimal(qoStr("120.50")));
  r |= s.writeCString("表示");
  r |= s.writeString("曲名");
  r |= s.writeText(16, "QOMVA");
  r |= s.writeVersion(9, 62);
  r |= s.writeLinkList(links);
  return r;
}

static void checkEveryKind(qoFsFmt& s) {
  EXPECT_EQ(s.readInt8(), -5);
  EXPECT_EQ(s.readUInt8(), 250);
  EXPECT_EQ(s.readInt16(), -12345);
  EXPECT_EQ(s.readUInt16(), 60000);
  EXPECT_EQ(s.readInt32(), -123456789);
  EXPECT_EQ((unsigned)s.readUInt32(), 0xDEADBEEFu);
  EXPECT_EQ(s.readFloat(), 1.5f);
  EXPECT_EQ(s.readDouble(), -2.25e100);
  char block[3];
  EXPECT_EQ(s.readBlockInto(block, 3), 1);
  EXPECT_EQ(std::string(block, 3), "xyz");
  qoDecimal d = s.readDecimal();
  EXPECT_EQ(d.mantissa, 12050);
  EXPECT_EQ(d.decimals, 2);
  EXPECT_EQ(strFsFmt(s.readCString()), "表示");
  EXPECT_EQ(strFsFmt(s.readString()), "曲名");
  EXPECT_EQ(strFsFmt(s.readText(16)), "QOMVA");
  EXPECT_EQ(s.readVersionNumber(), 962);
  qoFsLinkList links;
  EXPECT_EQ(s.readLinkList(links), 0);
  ASSERT_EQ(links.links.count(), 1);
  EXPECT_EQ(links.links.get(0)->key, 3);
  EXPECT_EQ(links.links.get(0)->start, 100);
  EXPECT_EQ(links.links.get(0)->length, 200);
  EXPECT_EQ(links.links.get(0)->checksum, 0x1234);
  EXPECT_EQ(s.failure(), 0);
}

TEST(qoFsFmt, EveryValueKindRoundTripsInMemory) {
  qoFsMem s;
  ASSERT_EQ(writeEveryKind(s), 0);
  s.setPosition(0);
  checkEveryKind(s);
  EXPECT_EQ(s.position(), s.size());
}

TEST(qoFsFmt, EveryValueKindRoundTripsThroughAFile) {
  qoFsTempFolder folder;
  ASSERT_TRUE(folder.created);
  std::string path = folder.file("kinds.bin");
  qoFsMem mem;
  writeEveryKind(mem);
  {
    qoFsFileW w(nullptr);
    ASSERT_EQ(w.open(path.c_str()), 0);
    ASSERT_EQ(writeEveryKind(w), 0);
    EXPECT_EQ(w.position(), mem.size());
    // The bytes reach the path at close, so the comparison of the file has to wait for it.
    EXPECT_EQ(w.close(), 0);
  }
  EXPECT_EQ(qoFsTempFolder::bytesOf(path), content(mem));
  qoFsFileR r(nullptr);
  ASSERT_EQ(r.open(path.c_str()), 0);
  checkEveryKind(r);
  EXPECT_EQ(r.position(), mem.size());
}

// The usual road: sections in memory, then magic, version, link list and
// the memory stream in one file; read back, verified and decoded by key.
class qoFsContainerTest : public testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(folder.created);
    path = folder.file("store.bin");
    records.append(new qoFsTestRecord(1, "ピアノ", 0.5));
    records.append(new qoFsTestRecord(2, "Violin", 1.5));
  }
  void TearDown() override { deleteOwnedItems(records); }

  int save(FILE* file) {
    // The sections are built in memory first, as the link list stands before them in the file but
    // needs their starts, lengths and checksums. The starts count from the beginning of the memory
    // stream, not of the file.
    qoFsMem mem;
    qoFsLinkList links;
    qoFsTestRecord single(9, "single", 9);
    int r = mem.writeRecordListLinked(&links, 5, records);
    if (r == 0) r = mem.writeRecordLinked(&links, 7, single);
    if (r != 0) return r;
    qoFsFileW w(file);
    if ((r = w.writeText(16, "QOFS-TEST")) != 0) return r;
    if ((r = w.writeVersion(1, 2)) != 0) return r;
    if ((r = w.writeLinkList(links)) != 0) return r;
    return w.writeStream(mem);
  }

  qoFsTempFolder folder;
  std::string path;
  qoDataRecordPtrList records;
};

TEST_F(qoFsContainerTest, SavedFileReadsBack) {
  ASSERT_EQ(save(fopen(path.c_str(), "wb")), 0);
  qoFsFileR r(fopen(path.c_str(), "rb"));
  EXPECT_EQ(strFsFmt(r.readText(16)), "QOFS-TEST");
  int major = 0, minor = 0;
  EXPECT_EQ(r.readVersion(&major, &minor), 0);
  EXPECT_EQ(major * 100 + minor, 102);
  qoFsLinkList links;
  qoFsMem content;
  EXPECT_EQ(r.readLinkList(links), 0);
  EXPECT_EQ(r.readStream(content), 0);
  EXPECT_EQ(r.position(), r.size());
  EXPECT_EQ(content.verifyLink(links, 5), 0);
  EXPECT_EQ(content.verifyLink(links, 7), 0);

  qoDataRecordPtrList read;
  EXPECT_EQ(content.readRecordListLinked(links, 5, read, new qoFsTestRecord()), 0);
  ASSERT_EQ(read.count(), 2);
  EXPECT_EQ(strFsFmt(static_cast<qoFsTestRecord*>(read.get(0))->name), "ピアノ");
  EXPECT_EQ(static_cast<qoFsTestRecord*>(read.get(1))->value, 1.5);
  deleteOwnedItems(read);
  qoFsTestRecord single;
  EXPECT_EQ(content.readRecordLinked(links, 7, single), 0);
  EXPECT_EQ(strFsFmt(single.name), "single");
}

TEST_F(qoFsContainerTest, SaveOnAFileOpenedForReadingFails) {
  qoFsTempFolder::write(path, Bytes{1, 2, 3});
  EXPECT_EQ(save(fopen(path.c_str(), "rb")), 6);
  EXPECT_EQ(qoFsTempFolder::bytesOf(path), (Bytes{1, 2, 3}));
}

TEST_F(qoFsContainerTest, TruncatedFileFailsTheRead) {
  ASSERT_EQ(save(fopen(path.c_str(), "wb")), 0);
  Bytes whole = qoFsTempFolder::bytesOf(path);
  // Before the stream's data stand 16 bytes of text, 2 of version, 2 of link count, 24 for two
  // links and 4 of length. A raw read that runs short gives 9; a stored count or length larger
  // than what is left gives 10.
  struct Case {
    size_t keep;
    int linkList, stream;
  } cases[] = {
      {whole.size() - 1, 0, 10},  // the stream's length no longer fits
      {16 + 2 + 2 + 24 + 2, 0, 9},  // cut inside the stream's length
      {16 + 2 + 2 + 10, 10, -1},  // cut inside the link list
  };
  for (const Case& c : cases) {
    qoFsTempFolder::write(path, Bytes(whole.begin(), whole.begin() + c.keep));
    qoFsFileR r(fopen(path.c_str(), "rb"));
    r.readText(16);
    int major, minor;
    r.readVersion(&major, &minor);
    qoFsLinkList links;
    qoFsMem content;
    EXPECT_EQ(r.readLinkList(links), c.linkList) << c.keep;
    if (c.stream < 0) continue;
    EXPECT_EQ(r.readStream(content), c.stream) << c.keep;
    EXPECT_EQ(content.size(), 0) << c.keep;
  }
}

TEST_F(qoFsContainerTest, FileStreamsHaveNoChecksum) {
  ASSERT_EQ(save(fopen(path.c_str(), "wb")), 0);
  qoFsFileR r(fopen(path.c_str(), "rb"));
  qoFsLinkList links;
  links.add(1, 0, 4, 0);
  links.add(2, 0, 4, 77);
  EXPECT_EQ(r.checksum(0, 3), 0);
  // A file stream answers checksum 0, so a stored 0 matches and 77 cannot. To be checked by
  // content, sections have to be brought into memory with readStream first.
  EXPECT_EQ(r.verifyLink(links, 1), 0);
  EXPECT_EQ(r.verifyLink(links, 2), 15);
}

// A reader refusing what it read fails the stream like a short read, and
// an earlier failure stays the one reported.
TEST(qoFsFmt, RefuseKeepsTheFirstFailure) {
  qoFsMem s;
  s.writeUInt8(1);
  s.setPosition(0);
  EXPECT_EQ(s.refuse(10), 10);
  EXPECT_EQ(s.failure(), 10);
  EXPECT_EQ(s.position(), 0);
  // refuse answers with its own number, 12, while failure() stays at the earlier 10. The refuse(0)
  // further down records no failure.
  EXPECT_EQ(s.refuse(12), 12);
  EXPECT_EQ(s.failure(), 10);
  s.clearFailure();
  EXPECT_EQ(s.refuse(0), 0);
  EXPECT_EQ(s.failure(), 0);
}
