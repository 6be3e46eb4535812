#include <gtest/gtest.h>

#include <vector>

#include "../../base/core/qoByteBufferTestUtil.h"
#include "qoByteBuffer.h"
#include "qoMemReader.h"
#include "qocScorePosition.h"

namespace {

std::vector<unsigned char> saved(const qocScorePositionBase& p) {
  qoByteBuffer out;
  EXPECT_TRUE(p.save(out));
  return std::vector<unsigned char>(out.data, out.data + out.size);
}

TEST(qocScorePosition, FreshPositionDefaults) {
  qocScorePosition p;
  EXPECT_EQ(p.kind, 1);
  EXPECT_EQ(std::string(p.text().text()), "");
  EXPECT_EQ(p.startAlign, 1);
  EXPECT_EQ(p.endAlign, 3);
  EXPECT_EQ(p.lineKind, 1);
  EXPECT_EQ(p.joinKind, 0);
  qocScorePositionBase base;
  EXPECT_EQ(base.kind, 0);
  EXPECT_EQ(base.clone(), nullptr);
  EXPECT_FALSE(base.setText("a"));
  EXPECT_EQ(saved(base), std::vector<unsigned char>{0});
}

TEST(qocScorePosition, RecordRoundTrip) {
  qocScorePosition p;
  p.setText("あい");
  p.subText = "ー";
  p.startIndex = 1;
  p.endIndex = 513;
  p.slurByHand = 1;
  p.extraFlag2 = 1;
  p.extraFlag3 = 1;  // not stored
  p.joinKind = 2;
  p.customAlign = 1;
  p.startAlign = 3;
  p.endAlign = 1;
  p.lineKind = 2;
  std::vector<unsigned char> bytes = saved(p);
  EXPECT_EQ(bytes[0], 3);
  qoMemReader in(bytes.data(), (int)bytes.size());
  qocScorePosition q;
  EXPECT_TRUE(q.load(in));
  EXPECT_FALSE(in.failed);
  EXPECT_EQ(in.position, (int)bytes.size());
  EXPECT_EQ(std::string(q.text().text()), "あい");
  EXPECT_EQ(std::string(q.subText.text()), "ー");
  EXPECT_EQ(q.startIndex, 1);
  EXPECT_EQ(q.endIndex, 513);
  EXPECT_EQ(q.slurByHand, 1);
  EXPECT_EQ(q.slurShown, 0);
  EXPECT_EQ(q.extraFlag2, 1);
  EXPECT_EQ(q.extraFlag3, 0);
  EXPECT_EQ(q.joinKind, 2);
  EXPECT_EQ(q.customAlign, 1);
  EXPECT_EQ(q.startAlign, 3);
  EXPECT_EQ(q.endAlign, 1);
  EXPECT_EQ(q.lineKind, 2);
  EXPECT_EQ(q.multiKana, 1);
}

TEST(qocScorePosition, SaveAnswersABufferThatRunsOut) {
  qocScorePosition p;
  p.setText("ab");
  p.subText = "c";
  p.startIndex = 1;
  p.endIndex = 2;
  const std::vector<unsigned char> record = {
      3,                     // version
      2, 0, 0, 0, 'a', 'b',  // text
      1, 0, 2, 0,            // start and end index
      0, 0, 0, 0,            // flags
      0, 0, 1, 2,            // join kind, custom flag, start and end code
      1, 0, 0, 0, 'c',       // second text
      1,                     // line kind
  };
  expectWriterAnswersBufferFailure([&](qoByteBuffer& out) { return p.save(out); }, record);
  qocScorePositionBase base;
  expectWriterAnswersBufferFailure([&](qoByteBuffer& out) { return base.save(out); }, {0});
}

TEST(qocScorePosition, CodesHaveTheirOwnStoredNumbers) {
  // endAlign is stored 1 -> 3, 2 -> 1, 3 -> 2; other codes as 0.
  const int cases[][3] = {{1, 3, 1}, {2, 1, 2}, {3, 2, 3}, {0, 0, 0}, {4, 0, 0}};
  for (const auto& c : cases) {
    qocScorePosition p;
    p.endAlign = c[0];
    p.joinKind = 7;
    std::vector<unsigned char> bytes = saved(p);
    // version, text (4 + 0), two indexes, four flags, join kind, custom
    // flag, start code, end code.
    EXPECT_EQ(bytes[16], c[1]);
    EXPECT_EQ(bytes[13], 0);  // joinKind 7 is not a known code
    qoMemReader in(bytes.data(), (int)bytes.size());
    qocScorePosition q;
    q.load(in);
    EXPECT_EQ(q.endAlign, c[2]);
  }
}

TEST(qocScorePosition, OlderRecordsKeepTheFieldsTheyDoNotHold) {
  // Version 1: text "ab", indexes, flags, join kind; nothing of version 2.
  const unsigned char v1[] = {1, 2, 0, 0, 0, 'a', 'b', 1, 0, 1, 0, 1, 0, 0, 0, 2};
  qocScorePosition q;
  q.customAlign = 1;
  q.startAlign = 2;
  q.subText = "kept";
  qoMemReader in(v1, sizeof v1);
  q.load(in);
  EXPECT_FALSE(in.failed);
  EXPECT_EQ(q.startIndex, 1);
  EXPECT_EQ(q.endIndex, 1);
  EXPECT_EQ(q.slurByHand, 1);
  EXPECT_EQ(q.joinKind, 2);
  EXPECT_EQ(q.customAlign, 1);
  EXPECT_EQ(q.startAlign, 2);
  EXPECT_EQ(std::string(q.subText.text()), "kept");
  EXPECT_EQ(q.lineKind, 1);

  // Version 0: the letter indexes come from the text.
  const unsigned char v0[] = {0, 3, 0, 0, 0, '(', 'x', ')'};
  qocScorePosition r;
  qoMemReader in0(v0, sizeof v0);
  r.load(in0);
  EXPECT_EQ(r.startIndex, 0);
  EXPECT_EQ(r.endIndex, 1);
}

TEST(qocScorePosition, SetTextTellsAChangeAndCountsKana) {
  qocScorePosition p;
  EXPECT_TRUE(p.setText("あ"));
  EXPECT_EQ(p.multiKana, 0);
  EXPECT_FALSE(p.setText("あ"));
  EXPECT_TRUE(p.setText("あい"));
  EXPECT_EQ(p.multiKana, 1);
  EXPECT_TRUE(p.setText("la"));
  EXPECT_EQ(p.multiKana, 0);
}

TEST(qocScorePosition, CloneCopiesEverythingButTheKindStays) {
  qocScorePosition p;
  p.setText("x");
  p.row = 4;
  p.extraFlag3 = 1;
  qocScorePositionBase* copy = p.clone();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->kind, 1);
  EXPECT_EQ(copy->row, 4);
  EXPECT_EQ(std::string(copy->text().text()), "x");
  EXPECT_EQ(static_cast<qocScorePosition*>(copy)->extraFlag3, 1);
  delete copy;
}

}  // namespace
