#include <gtest/gtest.h>

#include "qocScorePosition.h"
#include "qofCodec.h"

namespace {

TEST(qofCodec, ItemKindsWithoutAStoredNumber) {
  qofCodec codec;
  for (int type : {0, 1, 2, 34, 68, -1}) EXPECT_EQ(codec.encodeItemKind(type), 0) << type;
  for (int kind : {0, 34, 66, 67, -3}) EXPECT_EQ(codec.decodeItemKind(kind), 0) << kind;
}

TEST(qofCodec, ItemKindsOfKnownTypes) {
  qofCodec codec;
  const int pairs[][2] = {{67, 7}, {66, 5}, {58, 3}, {3, 60}, {23, 1}, {55, 52}, {64, 55}};
  for (const auto& p : pairs) {
    EXPECT_EQ(codec.encodeItemKind(p[0]), p[1]);
    EXPECT_EQ(codec.decodeItemKind(p[1]), p[0]);
  }
}

TEST(qofCodec, EveryStoredTypeReadsBack) {
  qofCodec codec;
  int stored = 0;
  for (int type = 3; type <= 67; ++type) {
    int kind = codec.encodeItemKind(type);
    if (type == 34) continue;
    EXPECT_NE(kind, 0) << type;
    EXPECT_EQ(codec.decodeItemKind(kind), type);
    ++stored;
  }
  EXPECT_EQ(stored, 64);
}

TEST(qofCodec, OnlyOneStaysOne) {
  qofCodec codec;
  const int cases[][2] = {{1, 1}, {0, 0}, {2, 0}, {-1, 0}, {257, 0}};
  for (const auto& c : cases) EXPECT_EQ(codec.mapIsOne(c[0]), c[1]);
}

TEST(qofCodec, RecordOfKindOneIsALyricPosition) {
  qofCodec codec;
  qocScorePositionBase* record = codec.createRecord(1);
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->kind, 1);
  EXPECT_NE(dynamic_cast<qocScorePosition*>(record), nullptr);
  delete record;
  EXPECT_EQ(codec.createRecord(0), nullptr);
  EXPECT_EQ(codec.createRecord(2), nullptr);
}

}  // namespace
