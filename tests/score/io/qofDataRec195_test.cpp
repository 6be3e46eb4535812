/*
 * Checks that a span item record reads its body when the version byte is 0. The helper writes the
 * same full body after whatever version it is given and rewinds, so the two tests differ in that
 * byte alone: version 0 consumes the stream to its end, while version 1 stops behind the version
 * byte and keeps the defaults.
 */
#include <gtest/gtest.h>

#include "qoFsMem.h"
#include "qofDataRec195.h"

namespace {

void writeRecord(qoFsMem& s, int version) {
  s.writeUInt8(version);
  s.writeInt16(53);  // the slur's index
  s.writeInt32(2);   // part
  s.writeInt32(3);   // start bar
  s.writeInt32(5);   // end bar
  s.writeInt32(12);  // start position
  s.writeInt32(40);  // end position
  s.writeInt8(-4);   // start row
  s.writeInt8(6);    // end row
  qoFsMem block;
  block.writeUInt8(7);
  block.writeUInt8(8);
  s.writeStream(block);
  qoFsMem empty;
  s.writeStream(empty);
  s.setPosition(0);
}

TEST(qofDataRec195, ReadsTheSpanItemOfVersionZero) {
  qoFsMem s;
  writeRecord(s, 0);
  qofDataRec195 r;
  EXPECT_TRUE(r.read(s));
  // The type is looked up from the stored index: 53 gives type 56.
  EXPECT_EQ(r.itemType, 56);
  EXPECT_EQ(r.partIndex, 2);
  EXPECT_EQ(r.startBar, 3);
  EXPECT_EQ(r.endBar, 5);
  EXPECT_EQ(r.startPos, 12);
  EXPECT_EQ(r.endPos, 40);
  EXPECT_EQ(r.startRow, -4);
  EXPECT_EQ(r.endRow, 6);
  EXPECT_EQ(r.data1.size(), 2);
  EXPECT_EQ(r.data2.size(), 0);
  EXPECT_EQ(s.position(), s.size());
}

TEST(qofDataRec195, OtherVersionsKeepTheDefaults) {
  qoFsMem s;
  writeRecord(s, 1);
  qofDataRec195 r;
  EXPECT_TRUE(r.read(s));
  EXPECT_EQ(r.itemType, 0);
  EXPECT_EQ(r.startBar, 0);
  EXPECT_EQ(s.position(), 1);
}

}  // namespace
