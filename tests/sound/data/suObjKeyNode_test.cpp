#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "../../base/core/qoTraceCapture.h"
#include "suContentList.h"
#include "suEnvelope.h"
#include "suFxEntryList.h"
#include "suInstFile.h"
#include "suInstContent.h"
#include "suKeyMap.h"
#include "suKeyNode.h"
#include "suMainKeyNode.h"
#include "suObjReader.h"
#include "suObjTestUtil.h"
#include "suObjWriter.h"
#include "suPcmGen.h"
#include "suPcmTone.h"
#include "suSampleKeyNode.h"
#include "suToneGroup.h"
#include "suToneGroupList.h"
#include "suToneList.h"
#include "suWaveItem.h"
#include "suWaveList.h"

namespace {

int knErrorLines(const qoTraceCapture& log) {
  int n = 0;
  for (const std::string& m : log.messages())
    if (m.rfind("E:", 0) == 0) ++n;
  return n;
}

// A sampled node holding the given doubles.
suSampleKeyNode* knSampleNode(const std::vector<double>& samples, double tune) {
  suSampleKeyNode* node = static_cast<suSampleKeyNode*>(suKeyNode::createOfKind(1));
  node->samples.assignFrom(samples.data(), (int32_t)samples.size());
  node->tune = tune;
  node->finish();
  return node;
}

// Key-map version 0 around one key-node table entry: the caller appends
// the node records after the kind.
void knMapHead(suObjBytes& b, int note, int kind) {
  b.u8(0).u8(2).u8(0).u8(note + 1).i16(kind);
}
void knMapTail(suObjBytes& b) { b.u8(0).u8(0).i16(0); }
void knBase(suObjBytes& b, double rate = 44100.0, double pitch = 440.0) {
  b.u8(1).dbl(rate).i16(16).dbl(pitch).u8(1);
}

std::vector<uint8_t> knWrite(suObjWriter& writer, const suKeyMap& map, const suWaveList& waves,
                             const suFxEntryList& sets, int expectRc = 0) {
  qoByteBuffer out;
  EXPECT_EQ(expectRc, writer.writeKeyMap(&out, map, waves, sets));
  return suObjBytesOf(out);
}

// The table leaves out, under the compact flag only, the nodes that are
// disabled or outside the key range; every other node is written with its
// note + 1 and its kind.
TEST(suObjKeyNode, CompactLeavesOutDisabledAndOutOfRangeNodes) {
  struct Case { bool compact, enabled; int note; bool written; } cases[] = {
      {false, true, 60, true}, {false, false, 60, true}, {false, true, 5, true},
      {true, true, 60, true},  {true, false, 60, false}, {true, true, 5, false},
      {true, true, 120, false}, {true, true, 10, true},  {true, true, 100, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note + (c.compact ? 1000 : 0) + (c.enabled ? 10000 : 0));
    suKeyMap map;
    map.init();
    map.setKeyRange(10, 100);
    suSampleKeyNode* node = knSampleNode({0.25}, 0.0);
    node->enabled = c.enabled;
    map.notes.setAt(c.note, node);
    suWaveList waves;
    suFxEntryList sets;
    suObjWriter writer;
    writer.compact = c.compact ? 1 : 0;
    std::vector<uint8_t> bytes = knWrite(writer, map, waves, sets);
    ASSERT_GE(bytes.size(), 6u);
    EXPECT_EQ(0, bytes[2]);
    if (c.written) {
      EXPECT_EQ(c.note + 1, bytes[3]);
      EXPECT_EQ(1, bytes[4] | (bytes[5] << 8));  // kind 1 stored as 1
    } else {
      EXPECT_EQ(0, bytes[3]);  // the table's end byte at once
    }
  }
}

// A sample node comes back as a main key node with one PCM tone, one PCM
// generator and one new unnamed wave of 44100 Hz holding the doubles; the
// base fields and the tune survive.
TEST(suObjKeyNode, ASampleNodeBecomesAMainNodeWithOnePcmTone) {
  suKeyMap map;
  map.init();
  suSampleKeyNode* node = knSampleNode({0.5, -0.25, 1.0}, 0.3);
  node->sampleRate = 48000.0;
  node->bits = 24;
  node->pitch = 261.5;
  map.notes.setAt(60, node);
  map.releaseCurve.base = 0.125;
  map.gainCurve.highBend = -0.75;
  suWaveList waves;
  suFxEntryList sets;
  suObjWriter writer;
  std::vector<uint8_t> bytes = knWrite(writer, map, waves, sets);

  suObjBytes in;
  in.buf.appendBytes(bytes.data(), (int)bytes.size());
  suKeyMap back;
  back.init();
  suWaveList backWaves;
  backWaves.append(new suWaveItem());  // a wave already there stays first
  suFxEntryList backSets;
  qoMemReader r = in.reader();
  suObjReader reader;
  ASSERT_EQ(0, reader.readKeyMap(&r, back, backWaves, backSets));
  EXPECT_EQ(r.size, r.position);
  EXPECT_EQ(1, back.notes.count());
  suMainKeyNode* main = dynamic_cast<suMainKeyNode*>(back.notes.at(60));
  ASSERT_NE(nullptr, main);
  EXPECT_EQ(2, main->kind);
  EXPECT_DOUBLE_EQ(48000.0, main->sampleRate);
  EXPECT_EQ(24, main->bits);
  EXPECT_DOUBLE_EQ(261.5, main->pitch);
  ASSERT_EQ(1, main->tones.count());
  suPcmTone* tone = main->tones.at(0);
  EXPECT_DOUBLE_EQ(0.3, tone->fineTune);
  ASSERT_EQ(1, tone->generators.count());
  suWaveGen* gen = tone->generators.at(0);
  EXPECT_EQ(4, gen->kind);
  ASSERT_EQ(2, backWaves.count());
  suWaveItem* wave = backWaves.at(1);
  EXPECT_EQ(wave, gen->referenceWave());
  EXPECT_EQ(0, wave->name.length());
  EXPECT_DOUBLE_EQ(44100.0, wave->data.sampleRate);
  ASSERT_EQ(3, wave->data.frameCount);
  EXPECT_DOUBLE_EQ(0.5, wave->data.readSample(0));
  EXPECT_DOUBLE_EQ(-0.25, wave->data.readSample(1));
  EXPECT_DOUBLE_EQ(1.0, wave->data.readSample(2));
  EXPECT_DOUBLE_EQ(0.125, back.releaseCurve.base);
  EXPECT_DOUBLE_EQ(-0.75, back.gainCurve.highBend);
  EXPECT_EQ(main, back.nodeAtKey(60));
}

// Old sample-node records: one leading byte in versions 0 and 1, a
// one-point envelope, the tune in signed hundredths from version 1, a
// dropped double, and from version 2 a dropped int32.
TEST(suObjKeyNode, OldSampleNodeRecords) {
  struct Case { int version; double fineTune; } cases[] = {{0, 0.0}, {1, -0.25}, {2, -0.25}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    suObjBytes b;
    knMapHead(b, 40, 1);
    knBase(b);
    b.u8(c.version);
    if (c.version <= 1) b.u8(9);
    b.i32(2).dbl(0.5).dbl(-0.5);
    if (c.version >= 1) b.u8(-25).dbl(123.0);
    if (c.version >= 2) b.i32(7);
    knMapTail(b);
    suKeyMap map;
    map.init();
    suWaveList waves;
    suFxEntryList sets;
    qoMemReader r = b.reader();
    suObjReader reader;
    ASSERT_EQ(0, reader.readKeyMap(&r, map, waves, sets));
    EXPECT_EQ(r.size, r.position);
    suMainKeyNode* main = dynamic_cast<suMainKeyNode*>(map.notes.at(40));
    ASSERT_NE(nullptr, main);
    ASSERT_EQ(1, main->tones.count());
    suPcmTone* tone = main->tones.at(0);
    EXPECT_DOUBLE_EQ(c.fineTune, tone->fineTune);
    ASSERT_EQ(1, tone->envelope.count());
    EXPECT_DOUBLE_EQ(0.0, tone->envelope.pointAt(0)->time());
    EXPECT_DOUBLE_EQ(1.0, tone->envelope.pointAt(0)->level());
    EXPECT_DOUBLE_EQ(0.0, tone->envelope.pointAt(0)->curve());
    ASSERT_EQ(1, waves.count());
    EXPECT_EQ(2, waves.at(0)->data.frameCount);
    EXPECT_DOUBLE_EQ(-0.5, waves.at(0)->data.readSample(1));
  }
}

// The key-node base: version 0 keeps the node enabled; the pitch goes
// through setPitch (0.5 .. 20000); a positive rate is kept as stored.
TEST(suObjKeyNode, NodeBaseRecords) {
  struct Case { int version; double rate, pitch; int enabled; double rateBack, pitchBack; bool enabledBack; }
  cases[] = {{1, 22050.0, 220.0, 0, 22050.0, 220.0, false},
             {0, 8000.0, 110.0, -1, 8000.0, 110.0, true},
             {1, 1.0e7, 0.0, 1, 1.0e7, 0.5, true},
             {1, 44100.0, 30000.0, 1, 44100.0, 20000.0, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pitch);
    suObjBytes b;
    b.u8(c.version).dbl(c.rate).i16(8).dbl(c.pitch);
    if (c.enabled >= 0) b.u8(c.enabled);
    suMainKeyNode node;
    qoMemReader r = b.reader();
    suObjReader reader;
    ASSERT_EQ(0, reader.readKeyNodeBase(&r, node));
    EXPECT_EQ(r.size, r.position);
    EXPECT_DOUBLE_EQ(c.rateBack, node.sampleRate);
    EXPECT_EQ(8, node.bits);
    EXPECT_DOUBLE_EQ(c.pitchBack, node.pitch);
    EXPECT_EQ(c.enabledBack, node.enabled);
  }
}

// Tone groups round trip byte for byte; the old forms carry the gain in
// signed hundredths, the enabled byte from version 1 and from version 2
// an old curve whose direction signs its bends.
TEST(suObjKeyNode, ToneGroupRecords) {
  suToneGroupList groups;
  suToneGroup* a = groups.append(new suToneGroup());
  a->name = qoStr("pad");
  a->gain = -0.375;
  a->enabled = 0;
  a->curve.controller = 2;
  a->curve.shape = 1;
  a->curve.breakPoint = 0.25;
  a->curve.curvature2 = -0.5;
  suToneGroup* g = groups.append(new suToneGroup());
  g->name = qoStr("lead");
  suObjWriter writer;
  qoByteBuffer out;
  ASSERT_EQ(0, writer.writeToneGroupList(&out, groups));
  suObjBytes in;
  in.append(out);
  suToneGroupList back;
  qoMemReader r = in.reader();
  suObjReader reader;
  ASSERT_EQ(0, reader.readToneGroupList(&r, back));
  EXPECT_EQ(r.size, r.position);
  ASSERT_EQ(2, back.count());
  qoByteBuffer again;
  writer.writeToneGroupList(&again, back);
  EXPECT_EQ(suObjBytesOf(out), suObjBytesOf(again));
  EXPECT_EQ(std::string("pad"), std::string(back.at(0)->name.text()));
  EXPECT_DOUBLE_EQ(-0.375, back.at(0)->gain);

  struct Old { int version, direction; int enabled; double c1, c2; } olds[] = {
      {0, 0, 1, 0.0, 0.0}, {1, 0, 0, 0.0, 0.0},   {2, 1, 0, 0.3, -0.4},
      {2, 2, 1, -0.3, -0.4}, {2, 3, 1, -0.3, 0.4}};
  for (const Old& o : olds) {
    SCOPED_TRACE(o.version * 10 + o.direction);
    suObjBytes b;
    b.u8(o.version).text("g").u8(-50);
    if (o.version >= 1) b.u8(o.enabled);
    if (o.version >= 2) b.u8(7).u8(1).u8(o.direction).u8(10).u8(20).u8(30).u8(30).u8(-40);
    suToneGroup group;
    qoMemReader rr = b.reader();
    ASSERT_EQ(0, reader.readToneGroup(&rr, group));
    EXPECT_EQ(rr.size, rr.position);
    EXPECT_DOUBLE_EQ(-0.5, group.gain);
    EXPECT_EQ(o.enabled, group.enabled);
    if (o.version < 2) continue;
    EXPECT_EQ(2, group.curve.controller);  // stored 1 swaps to 2
    EXPECT_EQ(o.direction, group.curve.shape);
    EXPECT_DOUBLE_EQ(0.1, group.curve.breakPoint);
    EXPECT_DOUBLE_EQ(0.2, group.curve.peakValue);
    EXPECT_DOUBLE_EQ(0.3, group.curve.startValue);
    EXPECT_DOUBLE_EQ(0.3, group.curve.endValue);
    EXPECT_DOUBLE_EQ(o.c1, group.curve.curvature1);
    EXPECT_DOUBLE_EQ(o.c2, group.curve.curvature2);
  }
}

// Two or more tones share one new group "mix"; one tone keeps none.
TEST(suObjKeyNode, MixGroupForTwoOrMoreTones) {
  for (int tones : {0, 1, 2, 3}) {
    SCOPED_TRACE(tones);
    suMainKeyNode node;
    for (int i = 0; i < tones; ++i) node.tones.append(new suPcmTone());
    suObjReader reader;
    EXPECT_EQ(0, reader.attachMixGroup(node));
    EXPECT_EQ(tones >= 2 ? 1 : 0, node.toneGroups.count());
    for (int i = 0; i < tones; ++i) {
      if (tones >= 2) {
        EXPECT_EQ(node.toneGroups.at(0), node.tones.at(i)->toneGroup);
        EXPECT_EQ(std::string("mix"), std::string(node.toneGroups.at(0)->name.text()));
      } else {
        EXPECT_EQ(nullptr, node.tones.at(i)->toneGroup);
      }
    }
  }
}

// The oldest main node puts up to two sampled nodes without samples into
// its baked nodes: n zeros, and from version 1 the rate, bits, pitch and
// an unscaled tune; the loop is the byte's seconds at the node's rate.
TEST(suObjKeyNode, OldestMainNodeKeepsItsExtraNodes) {
  suObjBytes b;
  b.u8(0).u8(0).i16(0);  // version 0, an empty tone list
  b.u8(1).u8(1).u8(2).i32(5).dbl(22050.0).i16(8).dbl(220.0).u8(-1);
  b.u8(1).u8(0).u8(0).i32(3);
  suMainKeyNode node;
  suWaveList waves;
  suFxEntryList sets;
  qoMemReader r = b.reader();
  suObjReader reader;
  ASSERT_EQ(0, reader.readMainNode(&r, node, waves, sets));
  EXPECT_EQ(r.size, r.position);
  ASSERT_EQ(2, node.baked.count());
  suSampleKeyNode* first = dynamic_cast<suSampleKeyNode*>(node.baked.at(0)->node);
  suSampleKeyNode* second = dynamic_cast<suSampleKeyNode*>(node.baked.at(1)->node);
  ASSERT_NE(nullptr, first);
  ASSERT_NE(nullptr, second);
  EXPECT_EQ(nullptr, node.baked.at(0)->layerRef);
  ASSERT_EQ(5, first->samples.count);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(0.0, first->samples.data[i]);
  EXPECT_DOUBLE_EQ(22050.0, first->sampleRate);
  EXPECT_EQ(8, first->bits);
  EXPECT_DOUBLE_EQ(220.0, first->pitch);
  EXPECT_DOUBLE_EQ(-1.0, first->tune);
  EXPECT_EQ(44100, first->loopLength);
  EXPECT_EQ(3, second->samples.count);
  EXPECT_DOUBLE_EQ(44100.0, second->sampleRate);
  EXPECT_EQ(0, second->loopLength);
}

// A main node of version 2 stores no voice set-up; version 3 with the
// presence byte 0 neither: the set-up keeps what it had.
TEST(suObjKeyNode, MainNodeWithoutVoiceSetup) {
  for (int version : {2, 3, 9}) {
    SCOPED_TRACE(version);
    suObjBytes b;
    b.u8(version).u8(0).i16(1).u8(3).text("grp").dbl(0.5).u8(1);
    b.u8(0).u8(0).u8(0).u8(0).dbl(0).dbl(1).dbl(0).dbl(0).dbl(0).dbl(0);  // the group's curve
    b.u8(0).i16(0);  // no tones
    if (version >= 3) b.u8(0);
    suMainKeyNode node;
    node.voiceSetup.optionPercent = 33;
    suWaveList waves;
    suFxEntryList sets;
    qoMemReader r = b.reader();
    suObjReader reader;
    ASSERT_EQ(0, reader.readMainNode(&r, node, waves, sets));
    EXPECT_EQ(r.size, r.position);
    ASSERT_EQ(1, node.toneGroups.count());
    EXPECT_DOUBLE_EQ(0.5, node.toneGroups.at(0)->gain);
    EXPECT_EQ(33, node.voiceSetup.optionPercent);
  }
}

// Main nodes and their tone groups round trip byte for byte under the
// compact flag, which stores no voice set-up.
TEST(suObjKeyNode, CompactMainNodesRoundTrip) {
  suKeyMap map;
  map.init();
  map.fillMode = 1;
  map.setKeyRange(20, 90);
  map.releaseCurve.centreNote = 50;
  map.releaseCurve.spread = 3.5;
  map.gainCurve.lowDepth = -0.625;
  for (int note : {30, 64}) {
    suMainKeyNode* node = static_cast<suMainKeyNode*>(suKeyNode::createOfKind(2));
    node->sampleRate = 32000.0;
    node->pitch = 100.0 + note;
    suToneGroup* group = node->toneGroups.append(new suToneGroup());
    group->name = qoStr("g");
    group->gain = note / 100.0;
    map.notes.setAt(note, node);
  }
  suWaveList waves;
  suFxEntryList sets;
  suObjWriter writer;
  writer.compact = 1;
  std::vector<uint8_t> bytes = knWrite(writer, map, waves, sets);
  suObjBytes in;
  in.buf.appendBytes(bytes.data(), (int)bytes.size());
  suKeyMap back;
  back.init();
  qoMemReader r = in.reader();
  suObjReader reader;
  ASSERT_EQ(0, reader.readKeyMap(&r, back, waves, sets));
  EXPECT_EQ(r.size, r.position);
  EXPECT_EQ(2, back.notes.count());
  EXPECT_EQ(bytes, knWrite(writer, back, waves, sets));
}

// A node of kind 3 has no record: 18 on write.
TEST(suObjKeyNode, ANodeSetCannotBeWritten) {
  suKeyMap map;
  map.init();
  map.notes.setAt(60, suKeyNode::createOfKind(3));
  suWaveList waves;
  suFxEntryList sets;
  suObjWriter writer;
  knWrite(writer, map, waves, sets, 18);
}

// An old kind-2 content entry reads its node into note 69 of the first
// map, which sounds it at key 69.
TEST(suObjKeyNode, OldKindTwoEntryHoldsItsNodeAtA4) {
  suObjBytes b;
  b.u8(0).i16(1).u8(2).u8(0).text("Old");
  b.u8(0);  // entry version
  b.u8(1).i16(1);
  knBase(b, 44100.0, 440.0);
  b.u8(3).i32(1).dbl(0.75).dbl(0.125);
  b.u8(0);                   // no node for the second content
  b.u8(0).u8(0);             // the two empty entries
  b.u8(0).u8(0).u8(0).u8(127);
  suContentList list;
  qoMemReader r = b.reader();
  suObjReader reader;
  ASSERT_EQ(0, reader.readContentList(&r, list));
  ASSERT_EQ(2, list.count());
  suKeyMap* map = list.at(0)->layers.at(0);
  suMainKeyNode* node = dynamic_cast<suMainKeyNode*>(map->notes.at(69));
  ASSERT_NE(nullptr, node);
  EXPECT_EQ(node, map->nodeAtKey(69));
  ASSERT_EQ(1, node->tones.count());
  EXPECT_DOUBLE_EQ(0.125, node->tones.at(0)->fineTune);
  EXPECT_EQ(1, list.at(0)->waves.count());
  EXPECT_EQ(0, list.at(1)->layers.at(0)->notes.count());
}

// Damaged node records answer 43 with one trace line before the node, the
// tone, the wave or the samples are made.
TEST(suObjKeyNode, DamagedNodeRecordsAnswer43) {
  const double kNaN = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* what;
    int kind;
    double rate, pitch;
    std::function<void(suObjBytes&)> record;
    bool groupsKept;  // groups read before the damage stay
  } cases[] = {
      {"rate 0", 2, 0.0, 440.0, [](suObjBytes&) {}, false},
      {"rate -44100", 2, -44100.0, 440.0, [](suObjBytes&) {}, false},
      {"NaN rate", 1, kNaN, 440.0, [](suObjBytes&) {}, false},
      {"NaN pitch", 2, 44100.0, kNaN, [](suObjBytes&) {}, false},
      {"sample block past the bytes", 1, 44100.0, 440.0,
       [](suObjBytes& b) { b.u8(3).i32(1000000).dbl(0.5); }, false},
      {"old sample block of -1 doubles", 1, 44100.0, 440.0,
       [](suObjBytes& b) { b.u8(2).i32(-1); }, false},
      {"NaN tune", 1, 44100.0, 440.0,
       [=](suObjBytes& b) { b.u8(3).i32(1).dbl(0.5).dbl(kNaN); }, false},
      {"extra-node count 2^30", 2, 44100.0, 440.0,
       [](suObjBytes& b) { b.u8(0).u8(0).i16(0).u8(1).u8(0).u8(1).i32(1 << 30); }, false},
      {"extra-node count -1", 2, 44100.0, 440.0,
       [](suObjBytes& b) { b.u8(0).u8(0).i16(0).u8(0).u8(1).u8(0).u8(1).i32(-1); }, false},
      {"extra-node rate 0", 2, 44100.0, 440.0,
       [](suObjBytes& b) {
         b.u8(0).u8(0).i16(0).u8(1).u8(1).u8(1).i32(4).dbl(0.0).i16(16).dbl(440.0).u8(0);
       }, false},
      {"tone group gain NaN", 2, 44100.0, 440.0,
       [=](suObjBytes& b) { b.u8(3).u8(0).i16(1).u8(3).text("g").dbl(kNaN); }, true},
      {"tone group count 65535", 2, 44100.0, 440.0,
       [](suObjBytes& b) { b.u8(3).u8(0).i16(65535).u8(3); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    suObjBytes b;
    knMapHead(b, 60, c.kind);
    b.u8(1).dbl(c.rate).i16(16).dbl(c.pitch).u8(1);
    c.record(b);
    knMapTail(b);
    suKeyMap map;
    map.init();
    suWaveList waves;
    suFxEntryList sets;
    qoTraceCapture log;
    ASSERT_TRUE(log.opened);
    qoMemReader r = b.reader();
    suObjReader reader;
    EXPECT_EQ(43, reader.readKeyMap(&r, map, waves, sets));
    EXPECT_EQ(1, knErrorLines(log));
    EXPECT_EQ(0, waves.count());
    suMainKeyNode* node = dynamic_cast<suMainKeyNode*>(map.notes.at(60));
    if (!node) continue;  // refused before the node was made
    EXPECT_EQ(0, node->tones.count());
    if (!c.groupsKept) {
      EXPECT_EQ(0, node->toneGroups.count());
    }
    EXPECT_EQ(0, node->baked.count());
  }
}

// A note stored twice is damage: 43 before the second node is made; the
// first stays. A node the map held before at a stored note is replaced,
// and no key sounds the old one.
TEST(suObjKeyNode, NotesStoredTwiceAndNodesReplaced) {
  suObjBytes b;
  b.u8(0).u8(2).u8(0);
  for (int i = 0; i < 2; ++i) {
    b.u8(61).i16(2);
    knBase(b);
    b.u8(2).u8(0).i16(0).u8(0).i16(0);  // version 2: no groups, no tones
  }
  knMapTail(b);
  suKeyMap map;
  map.init();
  suWaveList waves;
  suFxEntryList sets;
  qoTraceCapture log;
  ASSERT_TRUE(log.opened);
  qoMemReader r = b.reader();
  suObjReader reader;
  EXPECT_EQ(43, reader.readKeyMap(&r, map, waves, sets));
  EXPECT_EQ(1, knErrorLines(log));
  EXPECT_EQ(1, map.notes.count());

  suKeyMap held;
  held.init();
  suKeyNode* old = suKeyNode::createOfKind(2);
  held.notes.setAt(60, old);
  held.mapAllKeys(old);
  suObjBytes one;
  one.u8(0).u8(2).u8(0).u8(61).i16(2);
  knBase(one, 44100.0, 300.0);
  one.u8(2).u8(0).i16(0).u8(0).i16(0);
  knMapTail(one);
  qoMemReader r1 = one.reader();
  ASSERT_EQ(0, reader.readKeyMap(&r1, held, waves, sets));
  ASSERT_NE(nullptr, held.notes.at(60));
  EXPECT_DOUBLE_EQ(300.0, held.notes.at(60)->pitch);
  for (int key = 0; key < 128; ++key) {
    suKeyNode* node = held.nodeAtKey(key);
    if (node) {
      EXPECT_EQ(held.notes.at(60), node);
    }
  }
}

// A stored kind the factory does not make answers 18, and the note stays
// empty.
TEST(suObjKeyNode, UnknownStoredKindsAnswer18) {
  for (int kind : {0, 3, 7}) {
    SCOPED_TRACE(kind);
    suObjBytes b;
    knMapHead(b, 60, kind);
    knBase(b);
    knMapTail(b);
    suKeyMap map;
    map.init();
    suWaveList waves;
    suFxEntryList sets;
    qoMemReader r = b.reader();
    suObjReader reader;
    EXPECT_EQ(18, reader.readKeyMap(&r, map, waves, sets));
    EXPECT_EQ(0, map.notes.count());
  }
}

}  // namespace

namespace {

// A main node of version 1 stores its tones without groups: three tones
// come back sharing one new group "mix". The node's tones round trip byte
// for byte in the current record with their groups.
TEST(suObjKeyNodeTones, VersionOneMainNodeGetsTheMixGroup) {
  suToneList tones;
  suToneGroupList none;
  for (const char* name : {"a", "b", "c"}) {
    suPcmTone* tone = tones.append(new suPcmTone());
    tone->name = qoStr(name);
  }
  suWaveList waves;
  suFxEntryList sets;
  suObjWriter writer;
  qoByteBuffer list;
  ASSERT_EQ(0, writer.writeToneList(&list, tones, none, waves, sets));
  suObjBytes b;
  b.u8(1).append(list);
  suMainKeyNode node;
  qoMemReader r = b.reader();
  suObjReader reader;
  ASSERT_EQ(0, reader.readMainNode(&r, node, waves, sets));
  EXPECT_EQ(r.size, r.position);
  ASSERT_EQ(3, node.tones.count());
  ASSERT_EQ(1, node.toneGroups.count());
  EXPECT_EQ(std::string("mix"), std::string(node.toneGroups.at(0)->name.text()));
  for (int i = 0; i < 3; ++i) EXPECT_EQ(node.toneGroups.at(0), node.tones.at(i)->toneGroup);

  // The current record keeps each tone's group by position.
  suKeyMap map;
  map.init();
  suMainKeyNode* held = static_cast<suMainKeyNode*>(suKeyNode::createOfKind(2));
  ASSERT_TRUE(held->copyFrom(node));
  map.notes.setAt(50, held);
  writer.compact = 1;
  std::vector<uint8_t> bytes = knWrite(writer, map, waves, sets);
  suObjBytes in;
  in.buf.appendBytes(bytes.data(), (int)bytes.size());
  suKeyMap back;
  back.init();
  qoMemReader r2 = in.reader();
  ASSERT_EQ(0, reader.readKeyMap(&r2, back, waves, sets));
  suMainKeyNode* main = dynamic_cast<suMainKeyNode*>(back.notes.at(50));
  ASSERT_NE(nullptr, main);
  ASSERT_EQ(3, main->tones.count());
  ASSERT_EQ(1, main->toneGroups.count());
  EXPECT_EQ(main->toneGroups.at(0), main->tones.at(2)->toneGroup);
  EXPECT_EQ(bytes, knWrite(writer, back, waves, sets));
}

}  // namespace

namespace {

// Without the compact flag every node is written with its voice set-up: a
// key map with main nodes (one disabled, one outside the range), tones,
// groups and both curves reads back and writes the same bytes again.
TEST(suObjKeyNodeTones, FullKeyMapRoundTripsByteForByte) {
  suKeyMap map;
  map.init();
  map.setKeyRange(30, 80);
  map.releaseCurve.lowBend = 0.375;
  map.gainCurve.centreNote = 72;
  for (int note : {20, 48, 60}) {
    suMainKeyNode* node = static_cast<suMainKeyNode*>(suKeyNode::createOfKind(2));
    node->enabled = note != 48;
    node->setPitch(110.0 + note);
    suToneGroup* group = node->toneGroups.append(new suToneGroup());
    group->name = qoStr("grp");
    suPcmTone* tone = node->tones.append(new suPcmTone());
    tone->name = qoStr("t");
    tone->toneGroup = group;
    node->voiceSetup.optionPercent = note;
    map.notes.setAt(note, node);
  }
  suWaveList waves;
  suFxEntryList sets;
  suObjWriter writer;
  std::vector<uint8_t> bytes = knWrite(writer, map, waves, sets);
  suObjBytes in;
  in.buf.appendBytes(bytes.data(), (int)bytes.size());
  suKeyMap back;
  back.init();
  qoMemReader r = in.reader();
  suObjReader reader;
  ASSERT_EQ(0, reader.readKeyMap(&r, back, waves, sets));
  EXPECT_EQ(r.size, r.position);
  EXPECT_EQ(3, back.notes.count());
  suMainKeyNode* main = dynamic_cast<suMainKeyNode*>(back.notes.at(48));
  ASSERT_NE(nullptr, main);
  EXPECT_FALSE(main->enabled);
  EXPECT_EQ(48, main->voiceSetup.optionPercent);
  ASSERT_EQ(1, main->tones.count());
  EXPECT_EQ(main->toneGroups.at(0), main->tones.at(0)->toneGroup);
  EXPECT_EQ(bytes, knWrite(writer, back, waves, sets));
}

}  // namespace

// The oldest main node stores no samples for its two extra nodes, only
// their frame counts: a record of a few bytes may claim 2^24 frames for
// each. What a body's extra nodes take together is held to the reader's
// allowance and four frames per byte of the body; a larger count is cut,
// with a trace line, and the body still reads.
TEST(suObjKeyNode, OldExtraNodesTakeNoMoreFramesThanTheBodyAllows) {
  // Given an instrument body written by our writer, its node's record
  // replaced by a hand-made version-0 record claiming 2^24 frames twice.
  suContentInstFile doc;
  doc.kind = 1;
  suInstContent* content = doc.contents.append(new suInstContent());
  content->newKeyMap();
  suMainKeyNode* node = static_cast<suMainKeyNode*>(suKeyNode::createOfKind(2));
  node->sampleRate = 12345.0;
  content->layers.at(0)->notes.setAt(60, node);
  suObjWriter writer;
  writer.compact = 1;
  qoByteBuffer written;
  ASSERT_EQ(0, writer.writeInstBody(&written, doc));
  std::vector<uint8_t> body = suObjBytesOf(written);
  suObjBytes base;
  base.u8(1).dbl(12345.0);
  const std::vector<uint8_t> mark = suObjBytesOf(base.buf);
  auto at = std::search(body.begin(), body.end(), mark.begin(), mark.end());
  ASSERT_NE(at, body.end());
  const size_t record = (at - body.begin()) + 20;  // after the node's base record
  ASSERT_EQ(3, body[record]);                      // the written main node, version 3
  suObjBytes old;
  old.u8(0).u8(0).i16(0);                          // version 0, no tones
  for (int i = 0; i < 2; ++i) old.u8(1).u8(0).u8(1).i32(1 << 24);
  const std::vector<uint8_t> oldBytes = suObjBytesOf(old.buf);
  body.erase(body.begin() + record, body.begin() + record + 8);
  body.insert(body.begin() + record, oldBytes.begin(), oldBytes.end());

  // When it is read, the two nodes take at most the body's frames.
  suContentInstFile back;
  back.kind = 1;
  qoMemReader r(body.data(), (int)body.size());
  suObjReader reader;
  qoTraceCapture log;
  ASSERT_TRUE(log.opened);
  ASSERT_EQ(0, reader.readInstBody(&r, back));
  ASSERT_EQ(1, back.contents.count());
  suMainKeyNode* read = dynamic_cast<suMainKeyNode*>(back.contents.at(0)->layers.at(0)->notes.at(60));
  ASSERT_NE(nullptr, read);
  ASSERT_EQ(2, read->baked.count());
  const int64_t allowed = suObjReader::kOldFramesAllowance + 4 * (int64_t)body.size();
  int64_t frames = 0;
  for (int i = 0; i < 2; ++i) {
    suSampleKeyNode* extra = dynamic_cast<suSampleKeyNode*>(read->baked.at(i)->node);
    ASSERT_NE(nullptr, extra);
    frames += extra->samples.count;
  }
  EXPECT_EQ(allowed, frames);
  EXPECT_LT(frames * 8, 2 * 1024 * 1024);
  EXPECT_EQ(2, knErrorLines(log));  // each cut is told

  // The same records under all 128 keys of a map read on its own: the
  // reader's allowance is all they share.
  suObjBytes map;
  map.u8(0).u8(2).u8(0);
  for (int note = 0; note < 128; ++note) {
    map.u8(note + 1).i16(2);
    knBase(map);
    map.buf.appendBytes(oldBytes.data(), (int)oldBytes.size());
  }
  knMapTail(map);
  suKeyMap keys;
  keys.init();
  suWaveList waves;
  suFxEntryList sets;
  qoMemReader mr = map.reader();
  suObjReader fresh;
  ASSERT_EQ(0, fresh.readKeyMap(&mr, keys, waves, sets));
  int64_t total = 0;
  for (int note = 0; note < 128; ++note) {
    suMainKeyNode* n = dynamic_cast<suMainKeyNode*>(keys.notes.at(note));
    ASSERT_NE(nullptr, n);
    for (int i = 0; i < n->baked.count(); ++i)
      total += static_cast<suSampleKeyNode*>(n->baked.at(i)->node)->samples.count;
  }
  EXPECT_EQ(suObjReader::kOldFramesAllowance, total);
}
