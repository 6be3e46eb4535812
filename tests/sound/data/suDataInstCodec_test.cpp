// The summary and body records of a kind-1 instrument's sound data through
// the real documents: the marks its collectItems gathers and the baked
// caches of its contents, what a document of another kind answers, and the
// records the reader refuses.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "../../base/core/qoTraceCapture.h"
#include "qoByteBuffer.h"
#include "qoMemReader.h"
#include "suBakedTestUtil.h"
#include "suDataReader.h"
#include "suDataWriter.h"
#include "suFxCodecTestUtil.h"
#include "suInstContent.h"
#include "suInstFile.h"
#include "suKeyMap.h"
#include "suMainKeyNode.h"
#include "suNoiseGen.h"
#include "suPcmTone.h"
#include "suSampleKeyNode.h"
#include "suToneGroup.h"

namespace {


// A main node with two groups and two PCM tones (the first with two noise
// generators); baked caches only when `baked`.
suMainKeyNode* instMainNode(bool baked, double first) {
  suMainKeyNode* node = new suMainKeyNode();
  node->toneGroups.append(new suToneGroup())->name = "a";
  node->toneGroups.append(new suToneGroup())->name = "b";
  suPcmTone* tone = node->tones.append(new suPcmTone());
  tone->generators.append(new suNoiseGen());
  tone->generators.append(new suNoiseGen());
  node->tones.append(new suPcmTone());
  if (baked) {
    node->baked.add(suTestBakedNode(first, 5), node->toneGroups.keyAt(0));
    node->baked.add(suTestBakedNode(-first, 3), node->toneGroups.keyAt(1));
  }
  return node;
}

// Two contents: the first with a sampled node on note 10 and a main node on
// 60, the second with a main node on 127.
void instFill(suContentInstFile& doc, bool baked) {
  ASSERT_EQ(1, doc.kind);
  for (int c = 0; c < 2; ++c) {
    suInstContent* content = doc.contents.append(new suInstContent());
    suKeyMap* map = content->newKeyMap();
    if (c == 0) {
      map->notes.setAt(10, suTestBakedNode(0.5, 4));
      map->notes.setAt(60, instMainNode(baked, 0.25));
    } else {
      map->notes.setAt(127, instMainNode(baked, 0.75));
    }
  }
}

suMainKeyNode* instMainAt(suContentInstFile& doc, int content, int note) {
  return dynamic_cast<suMainKeyNode*>(doc.contents.at(content)->layers.at(0)->notes.at(note));
}

// What the marks of instFill's documents name, by level.
struct instFlags {
  bool node60, node127, tone0, tone1, gen0, gen1;
  bool operator==(const instFlags& o) const {
    return node60 == o.node60 && node127 == o.node127 && tone0 == o.tone0 && tone1 == o.tone1 &&
           gen0 == o.gen0 && gen1 == o.gen1;
  }
};

instFlags instFlagsOf(suContentInstFile& doc) {
  suMainKeyNode* a = instMainAt(doc, 0, 60);
  suMainKeyNode* b = instMainAt(doc, 1, 127);
  return {a->collectFlag, b->collectFlag, a->tones.at(0)->collect != 0, a->tones.at(1)->collect != 0,
          a->tones.at(0)->generators.at(0)->clipped != 0, a->tones.at(0)->generators.at(1)->clipped != 0};
}

void instClearFlags(suContentInstFile& doc) {
  suMainKeyNode* a = instMainAt(doc, 0, 60);
  a->collectFlag = false;
  instMainAt(doc, 1, 127)->collectFlag = false;
  a->tones.at(0)->collect = 0;
  a->tones.at(1)->collect = 0;
  a->tones.at(0)->generators.at(0)->clipped = 0;
  a->tones.at(0)->generators.at(1)->clipped = 0;
}

std::vector<uint8_t> instBody(const suInstFile& doc) {
  suDataWriter writer;
  qoByteBuffer out;
  EXPECT_EQ(0, writer.writeDataBody(&out, doc));
  return std::vector<uint8_t>(out.data, out.data + out.size);
}

int instReadBody(const std::vector<uint8_t>& bytes, suInstFile& doc) {
  suDataReader reader;
  qoMemReader in(bytes.data(), (int)bytes.size());
  return reader.readDataBody(&in, doc);
}

TEST(suDataInstCodec, BodyFillsTheCachesOfADocumentReadWithoutThem) {
  suContentInstFile doc;
  instFill(doc, true);
  std::vector<uint8_t> body = instBody(doc);
  fxBytes head;
  head.u8(0).u8(0).i16(2).u8(0).u8(0).u8(0);  // data body, baked body, content, key map, note table
  head.u8(11).i16(1).u8(0);                   // the sampled node of note 10
  ASSERT_GT(body.size(), head.bytes.size());
  EXPECT_EQ(head.bytes, std::vector<uint8_t>(body.begin(), body.begin() + head.size()));

  suContentInstFile back;
  instFill(back, false);
  ASSERT_EQ(0, instReadBody(body, back));
  suMainKeyNode* node = instMainAt(back, 1, 127);
  ASSERT_EQ(2, node->baked.count());
  EXPECT_EQ(node->toneGroups.keyAt(1), node->baked.at(1)->layerRef);
  EXPECT_EQ(5, node->length()) << "the longest baked node, finished";
  EXPECT_EQ(body, instBody(back)) << "written again, the same bytes";
}

TEST(suDataInstCodec, SummaryMarksSetTheSameFlagsAgain) {
  suContentInstFile doc;
  instFill(doc, true);
  doc.dataFlag = 1;
  suMainKeyNode* a = instMainAt(doc, 0, 60);
  a->collectFlag = true;
  a->tones.at(0)->generators.at(1)->clipped = 1;
  a->tones.at(1)->collect = 1;
  instMainAt(doc, 1, 127)->collectFlag = true;
  const instFlags set = instFlagsOf(doc);

  suDataWriter writer;
  qoByteBuffer out;
  ASSERT_EQ(0, writer.writeDataSummary(&out, doc));
  fxBytes expect;
  expect.u8(0).u8(1).u8(1).u8(0).i32(4);
  expect.u8(0).i32(0).i32(60).i32(-1).i32(-1);
  expect.u8(0).i32(0).i32(60).i32(0).i32(1);
  expect.u8(0).i32(0).i32(60).i32(1).i32(-1);
  expect.u8(0).i32(1).i32(127).i32(-1).i32(-1);
  EXPECT_EQ(expect.bytes, fxBufferBytes(out));

  suContentInstFile back;
  instFill(back, false);
  suDataReader reader;
  qoMemReader in(out.data, out.size);
  ASSERT_EQ(0, reader.readDataSummary(&in, back));
  EXPECT_EQ(1, back.dataFlag);
  EXPECT_TRUE(set == instFlagsOf(back));

  int flag = -1;
  qoMemReader again(out.data, out.size);
  EXPECT_EQ(0, reader.readDataFlag(&again, &flag));
  EXPECT_EQ(1, flag);
}

// Marks whose positions name nothing are passed over; a tone that is not
// there marks its node, a generator that is not there its tone.
TEST(suDataInstCodec, MarksNamingNothingArePassedOver) {
  struct Case {
    int32_t c, n, t, g;
    instFlags expect;
  } cases[] = {
      {5, 60, -1, -1, {}},
      {-1, 60, -1, -1, {}},
      {0, 11, -1, -1, {}},
      {0, 10, 0, 0, {}},  // a sampled node has no tones
      {0, 200, -1, -1, {}},
      {0, 60, -1, -1, {true, false, false, false, false, false}},
      {0, 60, 7, 0, {true, false, false, false, false, false}},
      {0, 60, 0, -1, {false, false, true, false, false, false}},
      {0, 60, 0, 9, {false, false, true, false, false, false}},
      {0, 60, 0, 0, {false, false, false, false, true, false}},
      {0, 60, 1, 0, {false, false, false, true, false, false}},  // a tone without generators
      {1, 127, -1, 3, {false, true, false, false, false, false}},
  };
  suDataReader reader;
  for (const Case& c : cases) {
    suContentInstFile doc;
    instFill(doc, false);
    instClearFlags(doc);
    fxBytes b;
    b.u8(0).i32(c.c).i32(c.n).i32(c.t).i32(c.g);
    qoMemReader in(b.bytes.data(), b.size());
    EXPECT_EQ(0, reader.readDataMark(&in, doc));
    EXPECT_TRUE(c.expect == instFlagsOf(doc)) << c.c << " " << c.n << " " << c.t << " " << c.g;
    EXPECT_FALSE(doc.contents.at(0)->layers.at(0)->notes.at(10)->collectFlag);
  }
}

// A performance instrument has no sound data: three summary bytes, and 28
// for its body and for marks stored for it.
TEST(suDataInstCodec, OtherKindsHaveNoSoundData) {
  suPerfInstFileKeyed perf;
  perf.dataFlag = 1;
  suDataWriter writer;
  qoByteBuffer summary;
  ASSERT_EQ(0, writer.writeDataSummary(&summary, perf));
  EXPECT_EQ((std::vector<unsigned char>{0, 1, 0}), fxBufferBytes(summary));
  qoByteBuffer body;
  EXPECT_EQ(int(suDataWriter::kNotContentInst), writer.writeDataBody(&body, perf));

  suDataReader reader;
  qoMemReader in(summary.data, summary.size);
  perf.dataFlag = 0;
  EXPECT_EQ(0, reader.readDataSummary(&in, perf));
  EXPECT_EQ(1, perf.dataFlag);

  fxBytes marked;
  marked.u8(0).u8(0).u8(1).u8(0).i32(0);
  qoMemReader in2(marked.bytes.data(), marked.size());
  EXPECT_EQ(int(suDataReader::kNotContentInst), reader.readDataSummary(&in2, perf));
  std::vector<uint8_t> anyBody = {0, 0, 0, 0};
  EXPECT_EQ(int(suDataReader::kNotContentInst), instReadBody(anyBody, perf));
}

class instNoMarksDoc : public suContentInstFile {
public:
  bool collectItems(qoPtrList<void*>& list) override {
    suContentInstFile::collectItems(list);
    return false;
  }
};

TEST(suDataInstCodec, RefusedRecords) {
  suContentInstFile doc;
  instFill(doc, true);
  std::vector<uint8_t> body = instBody(doc);

  {  // A body of three contents for a document of two.
    std::vector<uint8_t> three = body;
    three[2] = 3;
    suContentInstFile back;
    instFill(back, false);
    qoTraceCapture log;
    EXPECT_EQ(int(suDataReader::kContentCount), instReadBody(three, back));
    EXPECT_EQ(0, instMainAt(back, 1, 127)->baked.count());
    ASSERT_FALSE(log.messages().empty());
    EXPECT_EQ(0u, log.messages()[0].find("E:suDataReader:"));
  }
  {  // A content without a key map.
    suContentInstFile back;
    instFill(back, false);
    back.contents.at(1)->clearAll();
    EXPECT_EQ(int(suDataReader::kNoKeyMap), instReadBody(body, back));
    EXPECT_EQ(2, instMainAt(back, 0, 60)->baked.count()) << "the first content's caches stay";
  }
  {  // A mark count the bytes cannot hold: no flag set.
    fxBytes b;
    b.u8(0).u8(1).u8(1).u8(0).i32(0x7FFFFFFF).u8(0).i32(0).i32(60).i32(-1).i32(-1);
    suContentInstFile back;
    instFill(back, false);
    qoMemReader in(b.bytes.data(), b.size());
    suDataReader reader;
    EXPECT_EQ(int(suCodec::kDamaged), reader.readDataSummary(&in, back));
    EXPECT_FALSE(instMainAt(back, 0, 60)->collectFlag);
  }
  {  // A document that cannot gather its marks.
    instNoMarksDoc refusing;
    suDataWriter writer;
    qoByteBuffer out;
    EXPECT_EQ(int(suDataWriter::kMarksFailed), writer.writeDataSummary(&out, refusing));
  }
}

// However the body is cut short, the read does not report it as whole.
TEST(suDataInstCodec, EveryCutBodyIsRefused) {
  suContentInstFile doc;
  instFill(doc, true);
  std::vector<uint8_t> body = instBody(doc);
  // One document for every cut: each main node's record empties its cache
  // before reading it.
  suContentInstFile back;
  instFill(back, false);
  for (size_t n = 0; n < body.size(); ++n) {
    std::vector<uint8_t> cut(body.begin(), body.begin() + n);
    EXPECT_NE(0, instReadBody(cut, back)) << "cut after " << n << " of " << body.size();
  }
}

}  // namespace
