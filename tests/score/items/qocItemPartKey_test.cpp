#include <gtest/gtest.h>

#include <vector>

#include "qoByteBuffer.h"
#include "qoMemReader.h"
#include "qocItemFactory.h"
#include "qocItemPartKey.h"

namespace {

TEST(qocItemPartKey, RecordKeepsTheKeysButNotTheKind) {
  qocItemPartKey key;
  EXPECT_EQ(key.typeCode, 58);
  key.key = -3;
  key.orgKey = 2;
  key.keyKind = 2;
  qoByteBuffer out;
  EXPECT_TRUE(key.writeBinary(out));
  EXPECT_EQ(std::vector<unsigned char>(out.data, out.data + out.size),
            (std::vector<unsigned char>{1, 0xFD, 0x02}));
  qocItemPartKey back;
  qoMemReader in(out.data, out.size);
  EXPECT_TRUE(back.readBinary(in));
  EXPECT_EQ(back.key, -3);
  EXPECT_EQ(back.orgKey, 2);
  EXPECT_EQ(back.keyKind, 0);
}

TEST(qocItemPartKey, CloneCopiesBaseAndKeyFields) {
  qocItemPartKey key;
  key.startPos = 12;
  key.spanRows = 3;
  key.key = 4;
  key.orgKey = 5;
  key.clefOffset = -1;
  qocItem* copy = key.clone();
  qocItemPartKey* k = dynamic_cast<qocItemPartKey*>(copy);
  ASSERT_NE(k, nullptr);
  EXPECT_EQ(k->startPos, 12);
  EXPECT_EQ(k->spanRows, 3);
  EXPECT_EQ(k->key, 4);
  EXPECT_EQ(k->orgKey, 5);
  EXPECT_EQ(k->clefOffset, -1);
  delete copy;
}

TEST(qocItemPartKey, MovingKeepsTheRow) {
  qocItemPartKey key;
  key.startRow = 2;
  key.moveStart(5, 7);
  EXPECT_EQ(key.startPos, 5);
  EXPECT_EQ(key.startRow, 2);
}

TEST(qocItemFactory, MakesItemsByStoredKind) {
  qocItemFactory factory;
  qocItem* item = factory.createFromFileCode(3);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->typeCode, 58);
  delete item;
  for (int kind : {0, 34, -1, 1000}) EXPECT_EQ(factory.createFromFileCode(kind), nullptr) << kind;
  for (int type : {0, 34, 55, 68}) EXPECT_EQ(factory.createByCode(type), nullptr) << type;
}

}  // namespace
