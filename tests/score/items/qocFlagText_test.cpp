/*
 * Checks the stored forms of qocFlagText, a record of a flag, a type and a name, along with its
 * reset, copy and comparison. The current form is a version byte, the flag, the type, a length
 * byte and the name bytes; the old form is just two signed bytes, a flag and a number. Writing
 * goes through a qoByteBuffer and reading through a qoMemReader, whose position shows how much was
 * consumed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../base/core/qoByteBufferTestUtil.h"
#include "qoByteBuffer.h"
#include "qoMemReader.h"
#include "qocFlagText.h"

namespace {

using Bytes = std::vector<unsigned char>;

Bytes written(const qocFlagText& record) {
  qoByteBuffer out;
  EXPECT_TRUE(record.write(out));
  return Bytes(out.data, out.data + out.size);
}

TEST(qocFlagText, StartsOffWithTheMainInstrument) {
  qocFlagText record;
  EXPECT_EQ(record.flag, 0);
  EXPECT_EQ(record.type, 1);
  EXPECT_EQ(record.name, "");
  EXPECT_EQ(written(record), (Bytes{0, 0, 1, 0}));
}

TEST(qocFlagText, WriteAnswersABufferThatRunsOut) {
  qocFlagText record;
  record.flag = 1;
  record.type = 2;
  record.name = "soft";
  // The helper gets the write as a callable together with the bytes expected from it, so the
  // writer's answer to a failing buffer can be tested.
  expectWriterAnswersBufferFailure([&](qoByteBuffer& out) { return record.write(out); },
                                   {0, 1, 2, 4, 's', 'o', 'f', 't'});
}

TEST(qocFlagText, StoredFormMapsTheTypeAndCarriesTheName) {
  // The type has a separate expected value for reading because storing can lose it: type 3 is
  // written as 0 and read as 0. The flag has no such mapping, so -1 is written as 0xFF and comes
  // back as -1.
  struct Case {
    signed char flag;
    signed char type;
    const char* name;
    Bytes bytes;       // as written
    signed char readType;  // the type read back
  };
  const Case cases[] = {
      {1, 2, "soft", {0, 1, 2, 4, 's', 'o', 'f', 't'}, 2},
      {1, 1, "", {0, 1, 1, 0}, 1},
      // Unknown types are stored as 0 and read back as 0.
      {0, 3, "x", {0, 0, 0, 1, 'x'}, 0},
      {-1, -1, "", {0, 0xFF, 0, 0}, 0},
      // Shift-JIS bytes as they are: "弱" is 0x8E 0xE3.
      {1, 2, "弱", {0, 1, 2, 2, 0x8E, 0xE3}, 2},
  };
  for (const Case& c : cases) {
    qocFlagText record;
    record.flag = c.flag;
    record.type = c.type;
    record.name = c.name;
    Bytes bytes = written(record);
    EXPECT_EQ(bytes, c.bytes) << c.name;

    qocFlagText back;
    // A leftover name makes the rows with an empty name prove that reading replaces the old text.
    back.name = "old";
    qoMemReader in(bytes.data(), (int)bytes.size());
    EXPECT_TRUE(back.read(in));
    EXPECT_EQ(in.position, (int)bytes.size());
    EXPECT_EQ(back.flag, c.flag);
    EXPECT_EQ(back.type, c.readType);
    EXPECT_EQ(back.name, c.name);
  }
}

TEST(qocFlagText, ReadIgnoresTheVersionByte) {
  // The first byte is 7 where write puts 0; the fields after it are still read the same way.
  const Bytes bytes = {7, 1, 2, 2, 'a', 'b'};
  qocFlagText record;
  qoMemReader in(bytes.data(), (int)bytes.size());
  EXPECT_TRUE(record.read(in));
  EXPECT_EQ(record.flag, 1);
  EXPECT_EQ(record.type, 2);
  EXPECT_EQ(record.name, "ab");
}

TEST(qocFlagText, LongNameIsCutTo255Bytes) {
  qocFlagText record;
  record.flag = 1;
  record.type = 2;
  // The length has one byte, so 300 characters are cut to 255 and the block is 4 + 255 = 259 bytes
  // long.
  record.name = std::string(300, 'n').c_str();
  Bytes bytes = written(record);
  ASSERT_EQ(bytes.size(), 4u + 255u);
  EXPECT_EQ(bytes[3], 255);

  qocFlagText back;
  qoMemReader in(bytes.data(), (int)bytes.size());
  EXPECT_TRUE(back.read(in));
  EXPECT_EQ(back.name.length(), 255);
  EXPECT_EQ(back.name, std::string(255, 'n').c_str());
}

TEST(qocFlagText, ShortBlockFailsAndReadsZeros) {
  const Bytes bytes = {0, 1, 2, 5, 'a', 'b'};  // the name lacks 3 bytes
  qocFlagText record;
  qoMemReader in(bytes.data(), (int)bytes.size());
  // Flag and type come before the name in the block, so they already hold their stored values when
  // the name fails.
  EXPECT_FALSE(record.read(in));
  EXPECT_EQ(record.flag, 1);
  EXPECT_EQ(record.type, 2);
}

TEST(qocFlagText, OldFormNamesNumberedVariations) {
  struct Case {
    Bytes bytes;
    signed char flag;
    signed char type;
    const char* name;
  };
  const Case cases[] = {
      {{1, 3}, 1, 2, "var3"},
      // Flag without a number: the main instrument.
      {{1, 0}, 1, 1, ""},
      // A number without the flag keeps the reset values.
      {{0, 5}, 0, 1, ""},
      // Both bytes are signed.
      {{0xFF, 0xFE}, -1, 2, "var-2"},
  };
  for (const Case& c : cases) {
    qocFlagText record;
    // The record starts with other values so that the row {0, 5} shows the reset: type 2 and
    // "before" must turn into type 1 and an empty name.
    record.type = 2;
    record.name = "before";
    qoMemReader in(c.bytes.data(), (int)c.bytes.size());
    EXPECT_TRUE(record.readOld(in));
    EXPECT_EQ(in.position, 2);
    EXPECT_EQ(record.flag, c.flag);
    EXPECT_EQ(record.type, c.type);
    EXPECT_EQ(record.name, c.name);
  }
  // The old form needs both bytes, so a single one is a failed read.
  const Bytes one = {1};
  qocFlagText record;
  qoMemReader in(one.data(), (int)one.size());
  EXPECT_FALSE(record.readOld(in));
}

TEST(qocFlagText, ResetCopyAndEquality) {
  qocFlagText a;
  a.flag = 1;
  a.type = 2;
  a.name = "strings";
  qocFlagText b;
  EXPECT_FALSE(a.equals(b));
  b.copyFrom(a);
  EXPECT_TRUE(a.equals(b));
  EXPECT_TRUE(b.equals(a));
  // One field differs at a time; each is put back before the next is changed, so that every
  // comparison rests on a single difference.
  b.name = "String";
  EXPECT_FALSE(a.equals(b));
  b.name = "strings";
  b.type = 1;
  EXPECT_FALSE(a.equals(b));
  b.type = 2;
  b.flag = 2;
  EXPECT_FALSE(a.equals(b));

  a.reset();
  EXPECT_TRUE(a.equals(qocFlagText()));
  EXPECT_EQ(a.encodeType(2), 2);
  EXPECT_EQ(a.encodeType(0), 0);
  // An unknown code also decodes to 0, in line with the stored type 0 in the table above.
  EXPECT_EQ(a.decodeType(3), 0);
  EXPECT_EQ(a.decodeType(1), 1);
}

}  // namespace
