// The baked-cache records of the sound-data file, node by node: what the
// writer stores, what the reader makes of it (the current and the old
// records), and how damaged records end the read.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "../../base/core/qoTraceCapture.h"
#include "qoByteBuffer.h"
#include "qoMemReader.h"
#include "qoTextScan.h"
#include "suDataReader.h"
#include "suDataWriter.h"
#include "suFxCodecTestUtil.h"
#include "suKeyNoteTable.h"
#include "suMainKeyNode.h"
#include "suSampleKeyNode.h"
#include "suSetKeyNode.h"
#include "suToneGroup.h"

namespace {

// A sampled node with every stored field away from its default.
suSampleKeyNode* dataSampleNode(const std::vector<double>& frames, double pitch = 261.5) {
  suSampleKeyNode* node = new suSampleKeyNode();
  node->samples.assignFrom(frames.data(), (int32_t)frames.size());
  node->loopLength = 2;
  node->sampleRate = 48000.0;
  node->bits = 24;
  node->pitch = pitch;
  node->speed = 1.5;
  node->tune = 0.25;
  node->releaseTime = 0.3;
  node->fixedPitch = true;
  node->ownPitchRule = true;
  node->ownRelease = true;
  node->finish();
  return node;
}

// The checked double block: count, checksum, the doubles.
fxBytes dataDoubleBlock(const std::vector<double>& frames) {
  fxBytes b;
  b.i32((int32_t)frames.size());
  b.i32(frames.empty() ? 0 : byteSum16(frames.data(), (int)frames.size() * 8));
  for (double v : frames) b.f64(v);
  return b;
}

// The current sample record of dataSampleNode's fields.
fxBytes dataSampleBytes(const std::vector<double>& frames, double pitch = 261.5) {
  fxBytes b;
  b.u8(2).i32(2).f64(48000.0).i16(24).f64(pitch).f64(1.5).f64(0.25).f64(0.3).u8(1).u8(1).u8(1);
  b.i32((int32_t)frames.size()).add(dataDoubleBlock(frames));
  return b;
}

// A main node with two tone groups and three baked pairs: a sampled node
// under the second group, one under no group, a node set under the first.
suMainKeyNode* dataMainNode() {
  suMainKeyNode* node = new suMainKeyNode();
  node->toneGroups.append(new suToneGroup())->name = "a";
  node->toneGroups.append(new suToneGroup())->name = "b";
  node->baked.add(dataSampleNode({0.5, -0.25, 0.125}), node->toneGroups.keyAt(1));
  node->baked.add(dataSampleNode({1.0}, 440.0), nullptr);
  node->baked.add(new suSetKeyNode(), node->toneGroups.keyAt(0));
  return node;
}

fxBytes dataMainNodeCacheBytes() {
  fxBytes b;
  b.u8(0).u8(3);
  b.u8(1).u8(1).add(dataSampleBytes({0.5, -0.25, 0.125})).u8(2);
  b.u8(1).u8(1).add(dataSampleBytes({1.0}, 440.0)).u8(0);
  b.u8(1).u8(0).u8(1);
  return b;
}

// A main node with the same two groups and nothing baked: what the
// instrument file leaves before the sound data is read.
suMainKeyNode* dataBareMainNode() {
  suMainKeyNode* node = new suMainKeyNode();
  node->toneGroups.append(new suToneGroup())->name = "a";
  node->toneGroups.append(new suToneGroup())->name = "b";
  return node;
}

std::vector<double> dataFrames(const suSampleKeyNode& node) {
  return std::vector<double>(node.samples.data, node.samples.data + node.samples.count);
}

const suSampleKeyNode* dataSampleAt(const suKeyNodeList& list, int i) {
  return list.at(i) ? dynamic_cast<const suSampleKeyNode*>(list.at(i)->node) : nullptr;
}

TEST(suDataCodec, SampleRecordStoresEveryFieldAndReadsBack) {
  std::unique_ptr<suSampleKeyNode> node(dataSampleNode({0.5, -0.25, 0.125}));
  suDataWriter writer;
  qoByteBuffer out;
  ASSERT_EQ(0, writer.writeBakedSample(&out, *node));
  EXPECT_EQ(dataSampleBytes({0.5, -0.25, 0.125}).bytes, fxBufferBytes(out));

  suSampleKeyNode back;
  suDataReader reader;
  qoMemReader in(out.data, out.size);
  ASSERT_EQ(0, reader.readBakedSample(&in, back));
  EXPECT_EQ(out.size, in.position);
  EXPECT_EQ(dataFrames(*node), dataFrames(back));
  EXPECT_EQ(2, back.loopLength);
  EXPECT_EQ(1, back.loopStart) << "finish runs after reading";
  EXPECT_EQ(48000.0, back.sampleRate);
  EXPECT_EQ(24, back.bits);
  EXPECT_EQ(261.5, back.pitch);
  EXPECT_EQ(1.5, back.speed);
  EXPECT_EQ(0.25, back.tune);
  EXPECT_EQ(0.3, back.releaseTime);
  EXPECT_TRUE(back.fixedPitch);
  EXPECT_TRUE(back.ownPitchRule);
  EXPECT_TRUE(back.ownRelease);
}

// Versions 0 and 1: tune in hundredths as a signed byte, the old flag
// inverted into fixedPitch, the pitch rule always the node's own; version 1
// adds the speed after the samples. Release time and its flag keep their
// defaults.
TEST(suDataCodec, OldSampleRecords) {
  struct Case {
    int version;
    int tuneByte;
    int oldFlag;
    double expectTune;
    bool expectFixed;
    double expectSpeed;
  } cases[] = {
      {0, -50, 0, -0.5, true, 1.0},
      {0, 100, 3, 1.0, false, 1.0},
      {1, 25, 1, 0.25, false, 2.0},
      {1, -128, 0, -1.28, true, 2.0},
  };
  suSampleKeyNode defaults;
  for (const Case& c : cases) {
    fxBytes b;
    b.u8(c.version).i32(1).f64(22050.0).i16(8).f64(110.0).u8(c.tuneByte).u8(c.oldFlag);
    b.i32(2).add(dataDoubleBlock({0.25, -0.75}));
    if (c.version == 1) b.f64(2.0);
    suSampleKeyNode node;
    suDataReader reader;
    qoMemReader in(b.bytes.data(), b.size());
    ASSERT_EQ(0, reader.readBakedSample(&in, node)) << c.version;
    EXPECT_EQ(b.size(), in.position) << c.version;
    EXPECT_DOUBLE_EQ(c.expectTune, node.tune) << c.version << " " << c.tuneByte;
    EXPECT_EQ(c.expectFixed, node.fixedPitch) << c.oldFlag;
    EXPECT_TRUE(node.ownPitchRule);
    EXPECT_EQ(c.expectSpeed, node.speed) << c.version;
    EXPECT_EQ(defaults.releaseTime, node.releaseTime);
    EXPECT_EQ(defaults.ownRelease, node.ownRelease);
    EXPECT_EQ(22050.0, node.sampleRate);
    EXPECT_EQ(8, node.bits);
    EXPECT_EQ(110.0, node.pitch);
    EXPECT_EQ(1, node.loopLength);
    EXPECT_EQ((std::vector<double>{0.25, -0.75}), dataFrames(node));
  }
}

// The cache keys its elements by the position of their tone group; a node
// that is not a sampled one is stored as no node.
TEST(suDataCodec, MainNodeCacheByteForByteAndKeyedByPosition) {
  std::unique_ptr<suMainKeyNode> node(dataMainNode());
  suDataWriter writer;
  qoByteBuffer out;
  ASSERT_EQ(0, writer.writeBakedNode(&out, *node));
  fxBytes expect;
  expect.u8(0).u8(1).add(dataMainNodeCacheBytes());
  EXPECT_EQ(expect.bytes, fxBufferBytes(out));

  std::unique_ptr<suMainKeyNode> back(dataBareMainNode());
  back->baked.add(dataSampleNode({9.0}), nullptr);  // replaced by the read
  suDataReader reader;
  qoMemReader in(out.data, out.size);
  ASSERT_EQ(0, reader.readBakedNode(&in, *back));
  EXPECT_EQ(out.size, in.position);
  ASSERT_EQ(3, back->baked.count());
  ASSERT_NE(nullptr, dataSampleAt(back->baked, 0));
  EXPECT_EQ((std::vector<double>{0.5, -0.25, 0.125}), dataFrames(*dataSampleAt(back->baked, 0)));
  EXPECT_EQ(back->toneGroups.keyAt(1), back->baked.at(0)->layerRef) << "the reading node's own group";
  ASSERT_NE(nullptr, dataSampleAt(back->baked, 1));
  EXPECT_EQ(440.0, dataSampleAt(back->baked, 1)->pitch);
  EXPECT_EQ(nullptr, back->baked.at(1)->layerRef);
  EXPECT_EQ(nullptr, back->baked.at(2)->node) << "has-node 0 reads back without a node";
  EXPECT_EQ(back->toneGroups.keyAt(0), back->baked.at(2)->layerRef);

  // Written again from what was read: the same bytes but the set node's.
  qoByteBuffer again;
  ASSERT_EQ(0, writer.writeBakedNode(&again, *back));
  EXPECT_EQ(fxBufferBytes(out), fxBufferBytes(again));
}

// A group position with no group behind it reads as no key; old records
// (main node 0 with five caches, element 0 without has-node) still read.
TEST(suDataCodec, OldMainNodeAndElementRecords) {
  fxBytes b;
  b.u8(0).u8(0).u8(7);  // node record, main-node version 0, its byte
  b.u8(0).u8(1).u8(0).add(dataSampleBytes({0.5})).u8(2);  // element 0 under group b
  b.u8(0).u8(0);
  b.u8(0).u8(1).u8(1).u8(1).add(dataSampleBytes({0.25})).u8(9);  // group 9: none
  b.u8(0).u8(0);
  b.u8(0).u8(1).u8(1).u8(0).u8(1);
  std::unique_ptr<suMainKeyNode> node(dataBareMainNode());
  suDataReader reader;
  qoMemReader in(b.bytes.data(), b.size());
  ASSERT_EQ(0, reader.readBakedNode(&in, *node));
  EXPECT_EQ(b.size(), in.position);
  ASSERT_EQ(3, node->baked.count());
  EXPECT_EQ((std::vector<double>{0.5}), dataFrames(*dataSampleAt(node->baked, 0)));
  EXPECT_EQ(node->toneGroups.keyAt(1), node->baked.at(0)->layerRef);
  EXPECT_EQ((std::vector<double>{0.25}), dataFrames(*dataSampleAt(node->baked, 1)));
  EXPECT_EQ(nullptr, node->baked.at(1)->layerRef);
  EXPECT_EQ(nullptr, node->baked.at(2)->node);
  EXPECT_EQ(node->toneGroups.keyAt(0), node->baked.at(2)->layerRef);
}

TEST(suDataCodec, NoteTableStoresNotesOneUpAndEndsWithZero) {
  suKeyNoteTable table;
  table.setAt(0, dataSampleNode({0.5}));
  table.setAt(127, new suSetKeyNode());
  table.setAt(60, dataMainNode());
  suDataWriter writer;
  qoByteBuffer out;
  ASSERT_EQ(0, writer.writeBakedNoteTable(&out, table));
  fxBytes expect;
  expect.u8(0);
  expect.u8(1).i16(1).u8(0);  // a sampled node stores no cache
  expect.u8(61).i16(2).u8(0).u8(1).add(dataMainNodeCacheBytes());
  expect.u8(128).i16(3).u8(0);
  expect.u8(0);
  EXPECT_EQ(expect.bytes, fxBufferBytes(out));

  suKeyNoteTable back;
  back.setAt(0, dataSampleNode({0.5}));
  back.setAt(127, new suSetKeyNode());
  back.setAt(60, dataBareMainNode());
  suDataReader reader;
  qoMemReader in(out.data, out.size);
  ASSERT_EQ(0, reader.readBakedNoteTable(&in, back));
  EXPECT_EQ(out.size, in.position);
  const suMainKeyNode* main = dynamic_cast<const suMainKeyNode*>(back.at(60));
  ASSERT_NE(nullptr, main);
  EXPECT_EQ(3, main->baked.count());
  EXPECT_EQ(2, main->length()) << "three frames at speed 1.5";
}

// Every way a record can be damaged, each against the reader that meets it
// first; the answer, and that nothing was made from the bad part.
TEST(suDataCodec, DamagedRecordsEndTheRead) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  auto sample = [](int version, double rate, double pitch, int32_t count, const fxBytes& block) {
    fxBytes b;
    b.u8(version).i32(5).f64(rate).i16(16).f64(pitch).f64(1.0).f64(0.0).f64(0.1).u8(0).u8(0).u8(0);
    b.i32(count).add(block);
    return b;
  };
  fxBytes flipped = dataDoubleBlock({0.5, 0.25});
  flipped.bytes[10] ^= 0x40;
  fxBytes shortBlock = dataDoubleBlock({0.5});
  struct Case {
    const char* what;
    fxBytes bytes;
    int expect;
  } cases[] = {
      {"checksum", sample(2, 44100.0, 440.0, 2, flipped), suCodec::kChecksum},
      {"count twice differs", sample(2, 44100.0, 440.0, 1, dataDoubleBlock({0.5, 0.25})), suCodec::kCountMismatch},
      {"count past the end", sample(2, 44100.0, 440.0, 0x10000000, shortBlock), suCodec::kDamaged},
      {"negative count", sample(2, 44100.0, 440.0, -1, shortBlock), suCodec::kDamaged},
      {"rate 0", sample(2, 0.0, 440.0, 1, shortBlock), suCodec::kDamaged},
      {"rate NaN", sample(2, nan, 440.0, 1, shortBlock), suCodec::kDamaged},
      {"pitch infinite", sample(2, 44100.0, std::numeric_limits<double>::infinity(), 1, shortBlock),
       suCodec::kDamaged},
  };
  suDataReader reader;
  for (const Case& c : cases) {
    suSampleKeyNode node;
    qoTraceCapture log;
    qoMemReader in(c.bytes.bytes.data(), c.bytes.size());
    EXPECT_EQ(c.expect, reader.readBakedSample(&in, node)) << c.what;
    EXPECT_EQ(0, node.loopLength) << c.what << ": fields not taken";
    if (c.expect == suCodec::kDamaged) {
      EXPECT_EQ(0, node.samples.count) << c.what << ": nothing allocated";
    }
  }

  // A cache count the bytes left cannot hold: nothing appended.
  fxBytes cache;
  cache.u8(0).u8(200).u8(1).u8(0).u8(0);
  std::unique_ptr<suMainKeyNode> node(dataBareMainNode());
  qoMemReader in(cache.bytes.data(), cache.size());
  EXPECT_EQ(int(suCodec::kDamaged), reader.readBakedCache(&in, node->baked, node->toneGroups));
  EXPECT_EQ(0, node->baked.count());
}

// Elements read before an error stay in the cache; the one that failed is
// not added and its node is gone.
TEST(suDataCodec, CacheKeepsElementsBeforeAnError) {
  fxBytes flipped = dataSampleBytes({0.5, 0.25});
  flipped.bytes[flipped.size() - 3] ^= 0x01;
  fxBytes b;
  b.u8(0).u8(3);
  b.u8(1).u8(1).add(dataSampleBytes({0.75})).u8(1);
  b.u8(1).u8(1).add(flipped).u8(2);
  b.u8(1).u8(0).u8(0);
  std::unique_ptr<suMainKeyNode> node(dataBareMainNode());
  suDataReader reader;
  qoMemReader in(b.bytes.data(), b.size());
  EXPECT_EQ(int(suCodec::kChecksum), reader.readBakedCache(&in, node->baked, node->toneGroups));
  ASSERT_EQ(1, node->baked.count());
  EXPECT_EQ((std::vector<double>{0.75}), dataFrames(*dataSampleAt(node->baked, 0)));
}

TEST(suDataCodec, NoteWithoutNodeAnswers25) {
  fxBytes b;
  b.u8(0).u8(61).i16(2).u8(0).u8(1).u8(0).u8(0).u8(0);
  suKeyNoteTable table;
  table.setAt(59, dataBareMainNode());
  suDataReader reader;
  qoTraceCapture log;
  qoMemReader in(b.bytes.data(), b.size());
  EXPECT_EQ(int(suDataReader::kNoNode), reader.readBakedNoteTable(&in, table));
  ASSERT_FALSE(log.messages().empty());
  EXPECT_EQ(0, log.messages()[0].find("E:suDataReader:"));
}

// More than a byte's worth of baked nodes: the count and the elements
// written agree, so the records after the cache stay in place.
TEST(suDataCodec, CacheOfMoreThan255KeepsItsCountTrue) {
  suMainKeyNode node;
  for (int i = 0; i < 257; ++i) node.baked.add(new suSetKeyNode(), nullptr);
  suDataWriter writer;
  qoByteBuffer out;
  ASSERT_EQ(0, writer.writeBakedMainNode(&out, node));
  out.appendUInt8(0x5A);  // what follows the cache
  suMainKeyNode back;
  suDataReader reader;
  qoMemReader in(out.data, out.size);
  ASSERT_EQ(0, reader.readBakedMainNode(&in, back));
  EXPECT_EQ(255, back.baked.count());
  EXPECT_EQ(0x5A, in.readUInt8());
}

}  // namespace
