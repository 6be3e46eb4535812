// The generator records: the five kinds with partial groups, band sets,
// randomisers and references written, read back and written again byte for
// byte; every older form built byte by byte from its field list; damaged
// and unknown records answering their errors with one trace line and
// nothing of a stored size made.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "../../base/core/qoTraceCapture.h"
#include "qoBlock8.h"
#include "suBandItem.h"
#include "suBandSet.h"
#include "suBasicWaveGen.h"
#include "suCodec.h"
#include "suDiscGen.h"
#include "suFxEntryList.h"
#include "suFxSetItem.h"
#include "suGenSequence.h"
#include "suInstContent.h"
#include "suInstFile.h"
#include "suKeyMap.h"
#include "suKeyNode.h"
#include "suMainKeyNode.h"
#include "suNoiseGen.h"
#include "suObjReader.h"
#include "suObjTestUtil.h"
#include "suObjWriter.h"
#include "suPartial.h"
#include "suPartialGroup.h"
#include "suPartialGroupList.h"
#include "suPartialList.h"
#include "suPartialRandomiser.h"
#include "suPartialSeries.h"
#include "suPcmGen.h"
#include "suPcmTone.h"
#include "suPartialGen.h"
#include "suToneList.h"
#include "suToneTremolo.h"
#include "suToneVibrato.h"
#include "suTremoloList.h"
#include "suVibratoList.h"
#include "suWaveItem.h"
#include "suWaveList.h"
#include "suWaveTestUtil.h"

namespace {

const double kGenNaN = std::numeric_limits<double>::quiet_NaN();

// The first offset where two records differ (either's size when one is
// the other's start), -1 when they are the same.
long genFirstDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i)
    if (a[i] != b[i]) return (long)i;
  return a.size() == b.size() ? -1 : (long)n;
}

int genErrorLines(const qoTraceCapture& log) {
  int n = 0;
  for (const std::string& m : log.messages())
    if (m.rfind("E:", 0) == 0) ++n;
  return n;
}

// The lists the generators' references point into: two of each, the waves
// with two marks each.
struct suGenLists {
  suGenLists() {
    for (int i = 0; i < 2; ++i) {
      tremolos.append(new suToneTremolo());
      vibratos.append(new suToneVibrato());
      suTestMarkedWave(*waves.append(new suWaveItem()), {"A", "B"});
      sets.append(new suFxSetItem());
    }
  }
  suTremoloList tremolos;
  suVibratoList vibratos;
  suWaveList waves;
  suFxEntryList sets;
};

void genFillPartial(suPartial& p, double hz, int kind, suGenLists& l) {
  p.enabled = 1;
  p.freq = hz;
  p.amp = 0.25;
  p.width = 33.0;
  p.label = qoStr("p");
  p.kind = kind;
  p.setAmpModRef(l.tremolos.at(1));
  p.setPitchModRef(l.vibratos.at(0));
  p.randomiser.enabled = 1;
  p.randomiser.copies = 7;
  p.randomiser.freqSpread = 3.5;
  p.randomiser.flag = 1;
  p.randomiser.noteTable.resize(3);
  for (int i = 0; i < 3; ++i) p.randomiser.noteTable.set(i, 0.125 * (i + 1));
  p.randomiser.copyTable.resize(2);
  p.randomiser.copyTable.set(1, -0.5);
}

// One group with two partials (kinds 6 and 2), two band items and a master
// with its own references.
void genFillGroups(suPartialGroupList& groups, suGenLists& l) {
  suPartialGroup* g = groups.append(new suPartialGroup());
  g->name = qoStr("g1");
  g->aux1 = 3;
  genFillPartial(*g->partials.append(new suPartial()), 110.0, 6, l);
  genFillPartial(*g->partials.append(new suPartial()), 220.0, 2, l);
  for (int i = 0; i < 2; ++i) {
    suBandItem* b = g->bands.append(new suBandItem());
    b->frequency = 100.0 + 900.0 * i;
    b->level = 0.5;
    b->curve = -20;
    b->label = qoStr("b");
  }
  genFillPartial(g->bands.master(), 55.0, 1, l);
  g->bands.master().setPitchModRef(l.vibratos.at(1));
  g->bands.stretchBase = 1.5;
  g->bands.stretchExponent = 0.5;
}

// Every kind with groups, partials, band sets, randomisers and references;
// block values away from their defaults. Base frequency and source stay at
// what the reader sets, 440 Hz and 44100 Hz / 16 bits / 2 s.
void genFillSequence(suGenSequence& seq, suGenLists& l) {
  auto* s = static_cast<suPartialGen*>(seq.append(new suPartialGen()));
  s->enabled = 0;
  s->timeMs = 120;
  s->gain = -7;
  s->normalise = 1;
  s->ampModRef = l.tremolos.at(1);
  s->pitchModRef = l.vibratos.at(1);
  s->setLink(&l.sets.at(1)->effects);
  s->series.kind = 2;
  s->series.base = 2.5;
  s->series.count = 9;
  s->series.percent = 80;
  s->randomPhase = 0;
  s->setGroupValue(0.75);
  genFillGroups(s->groups, l);
  auto* n = static_cast<suNoiseGen*>(seq.append(new suNoiseGen()));
  genFillGroups(n->groups, l);
  n->keepAttack = 0;
  n->setReferenceWave(l.waves.at(1));
  n->setRegionByKey(2);
  genFillPartial(n->filterNode1, 300.0, 3, l);
  genFillPartial(n->filterNode2, 3000.0, 4, l);
  auto* b = static_cast<suBasicWaveGen*>(seq.append(new suBasicWaveGen()));
  b->waveform = 3;
  b->shape = -40;
  b->tableLength = 2048.0;
  b->ampModRef2 = l.tremolos.at(0);
  b->pitchModRef2 = l.vibratos.at(1);
  auto* p = static_cast<suPcmGen*>(seq.append(new suPcmGen()));
  p->setTranspose(-12);
  p->setFineTune(33);
  p->setReferenceWave(l.waves.at(0));
  p->setRegionByKey(1);
  auto* d = static_cast<suDiscGen*>(seq.append(new suDiscGen()));
  d->density = 0.02;
  d->tension = 70.0;
  d->diameter = 12.0;
}

std::vector<uint8_t> genWrite(const suGenSequence& seq, const suGenLists& l) {
  suObjWriter w;
  qoByteBuffer buf;
  EXPECT_EQ(0, w.writeGeneratorList(&buf, seq, l.tremolos, l.vibratos, l.waves, l.sets));
  return suObjBytesOf(buf);
}

// The generator block of a version, fields in their stored order. The
// source and base-frequency fields hold values the reader must drop.
struct GenBlock {
  int version = 3;
  int enabled = 1;
  int timeMs = 0;
  int gain = 0;
  int seriesKind = 1;
  int ampRef = 0;
  int pitchRef = 0;
  int linkRef = 0;
  int normalise = 0;
};

void genBlockBytes(suObjBytes& b, const GenBlock& k) {
  b.u8(k.version).u8(k.enabled).i32(k.timeMs).u8(k.gain);
  b.dbl(22050.0).i16(8).u8(5).dbl(123.0).u8(1);
  b.u8(0).u8(k.seriesKind).dbl(1.5).i16(4).u8(50).u8(1);
  b.i16(k.ampRef);
  if (k.version >= 1) b.dbl(456.0);
  b.i16(k.pitchRef);
  if (k.version >= 2) b.i16(k.linkRef);
  if (k.version >= 3) b.u8(k.normalise);
}

// A partial record of version 1 (no randomiser) or 2 (empty tables).
void genPartialBytes(suObjBytes& b, int version, double hz, int kind, int ampRef, int pitchRef) {
  b.u8(version).u8(1).dbl(hz).dbl(0.5).dbl(20.0).text("q").u8(kind).i16(ampRef).i16(pitchRef);
  if (version >= 2) {
    b.u8(0).u8(1).i16(3).dbl(1.0).dbl(2.0).dbl(3.0).dbl(4.0).u8(1).dbl(5.0).dbl(6.0).u8(0);
    b.u8(0).i32(0).u8(0).i32(0);
  }
}

// An entry of the version-0 partial list: marker 1 and the old partial.
void genPartialV0Bytes(suObjBytes& b, double level, double hz, int ampRef, int pitchRef) {
  b.u8(1).u8(0).u8(1).dbl(level).text("o").u8(1).i16(ampRef).u8(0).dbl(hz).i16(pitchRef);
}

// An old band list holding the items in the stored (unsorted) order.
void genOldBandBytes(suObjBytes& b, const std::vector<double>& hz) {
  b.u8(0).i16((int)hz.size());
  for (double f : hz) b.u8(0).u8(1).dbl(f).dbl(0.5).u8(10).text("ob");
  b.u8(0);
}

// An old partial list of the old formants: stored kind 1 (noise, with
// width), 2 and 3.
void genOldPartialListBytes(suObjBytes& b) {
  b.u8(0).i16(2);
  b.u8(1).u8(0).u8(1).dbl(700.0).dbl(0.4).text("n").u8(0).u8(1).u8(0).u8(0).i16(1).i16(0);
  b.u8(0).dbl(45.0);
  b.u8(3).u8(0).u8(1).dbl(900.0).dbl(0.4).text("h").u8(0).u8(1).u8(0).u8(0).i16(0).i16(2);
  b.u8(0);
}

// All five kinds come back field for field and write the same bytes again;
// base frequency and source come from the node, not from the record.
TEST(suObjGen, FiveKindsRoundTripByteForByte) {
  suGenLists l;
  suGenSequence seq;
  genFillSequence(seq, l);
  const std::vector<uint8_t> first = genWrite(seq, l);

  // A record that held 220 Hz and another source still reads as the node
  // gives it.
  for (int i = 0; i < seq.count(); ++i) {
    seq.at(i)->baseFrequency = 220.0;
    seq.at(i)->source.sampleRate = 22050.0;
    seq.at(i)->source.bits = 24;
    seq.at(i)->source.loopSeconds = 5;
  }
  const std::vector<uint8_t> other = genWrite(seq, l);
  ASSERT_NE(first, other);

  for (const std::vector<uint8_t>* bytes : {&first, &other}) {
    suObjBytes in;
    in.buf.appendBytes(bytes->data(), (int)bytes->size());
    qoMemReader r = in.reader();
    suGenSequence back;
    suObjReader rd;
    ASSERT_EQ(0, rd.readGeneratorList(&r, back, l.tremolos, l.vibratos, l.waves, l.sets, 440.0));
    EXPECT_EQ(r.size, r.position);
    EXPECT_FALSE(r.failed);
    ASSERT_EQ(5, back.count());
    for (int i = 0; i < 5; ++i) {
      EXPECT_EQ(i + 1, back.at(i)->kind);
      EXPECT_DOUBLE_EQ(440.0, back.at(i)->baseFrequency);
      EXPECT_DOUBLE_EQ(44100.0, back.at(i)->source.sampleRate);
      EXPECT_EQ(16, back.at(i)->source.bits);
      EXPECT_EQ(2, back.at(i)->source.loopSeconds);
    }
    EXPECT_EQ(first, genWrite(back, l));

    auto* s = static_cast<suPartialGen*>(back.at(0));
    EXPECT_EQ(0, s->enabled);
    EXPECT_EQ(120, s->timeMs);
    EXPECT_EQ(-7, s->gain);
    EXPECT_EQ(1, s->normalise);
    EXPECT_EQ(l.tremolos.at(1), s->ampModRef);
    EXPECT_EQ(l.vibratos.at(1), s->pitchModRef);
    EXPECT_EQ(&l.sets.at(1)->effects, s->link());
    EXPECT_EQ(9, s->series.count);
    EXPECT_DOUBLE_EQ(0.75, s->groupValue());
    ASSERT_EQ(1, s->groups.count());
    const suPartialGroup& g = *s->groups.at(0);
    EXPECT_EQ(qoStr("g1"), g.name);
    ASSERT_EQ(2, g.partials.count());
    EXPECT_EQ(6, g.partials.at(0)->kind);
    EXPECT_EQ(l.tremolos.at(1), g.partials.at(0)->ampModRef());
    EXPECT_EQ(l.vibratos.at(0), g.partials.at(0)->pitchModRef());
    EXPECT_EQ(7, g.partials.at(0)->randomiser.copies);
    ASSERT_EQ(3, g.partials.at(0)->randomiser.noteTable.count());
    EXPECT_DOUBLE_EQ(0.375, g.partials.at(0)->randomiser.noteTable.get(2));
    EXPECT_DOUBLE_EQ(-0.5, g.partials.at(0)->randomiser.copyTable.get(1));
    ASSERT_EQ(2, g.bands.count());
    EXPECT_DOUBLE_EQ(1000.0, g.bands.at(1)->frequency);
    EXPECT_EQ(l.vibratos.at(1), g.bands.master().pitchModRef());
    // The band set generated for the node's pitch.
    EXPECT_DOUBLE_EQ(440.0, g.bands.fundamental());

    auto* n = static_cast<suNoiseGen*>(back.at(1));
    EXPECT_EQ(l.waves.at(1), n->referenceWave());
    EXPECT_EQ(2, n->regionKey());
    EXPECT_EQ(0, n->keepAttack);
    EXPECT_DOUBLE_EQ(3000.0, n->filterNode2.freq);
    EXPECT_EQ(3, static_cast<suBasicWaveGen*>(back.at(2))->waveform);
    EXPECT_EQ(l.tremolos.at(0), static_cast<suBasicWaveGen*>(back.at(2))->ampModRef2);
    EXPECT_EQ(-12, back.at(3)->transpose);
    EXPECT_EQ(33, back.at(3)->fineTune);
    EXPECT_EQ(l.waves.at(0), back.at(3)->referenceWave());
    EXPECT_EQ(1, back.at(3)->regionKey());
    EXPECT_DOUBLE_EQ(70.0, static_cast<suDiscGen*>(back.at(4))->tension);
  }
}

// Stored kinds, waveforms and partial kinds pass through their translations.
TEST(suObjGen, StoredCodesTranslate) {
  suGenLists l;
  suObjWriter w;
  suObjReader rd;
  // The kind byte of each generator: 1 -> 2, 2 -> 3, 3 -> 1, 4, 5 kept.
  const int stored[] = {0, 2, 3, 1, 4, 5};
  for (int kind = 1; kind <= 5; ++kind) {
    SCOPED_TRACE(kind);
    suGenSequence seq;
    ASSERT_NE(nullptr, seq.append(rd.createWaveGen(kind)));
    const std::vector<uint8_t> bytes = genWrite(seq, l);
    ASSERT_GT(bytes.size(), 3u);
    EXPECT_EQ(stored[kind], bytes[3]);
  }
  struct Case {
    int value;
    int back;
  };
  for (const Case c : {Case{7, 0}, Case{3, 3}, Case{1, 1}, Case{5, 5}}) {
    SCOPED_TRACE(c.value);
    suBasicWaveGen gen;
    gen.waveform = c.value;
    qoByteBuffer buf;
    ASSERT_EQ(0, w.writeBasicWaveGen(&buf, gen, l.tremolos, l.vibratos));
    qoMemReader r(buf.data, buf.size);
    suBasicWaveGen back;
    ASSERT_EQ(0, rd.readBasicWaveGen(&r, back, l.tremolos, l.vibratos));
    EXPECT_EQ(c.back, back.waveform);
  }
  for (const Case c : {Case{6, 6}, Case{7, 0}, Case{0, 0}, Case{1, 1}}) {
    SCOPED_TRACE(c.value);
    suPartial p;
    p.kind = c.value;
    qoByteBuffer buf;
    ASSERT_EQ(0, w.writePartial(&buf, p, l.tremolos, l.vibratos));
    qoMemReader r(buf.data, buf.size);
    suPartial back;
    ASSERT_EQ(0, rd.readPartial(&r, back, l.tremolos, l.vibratos));
    EXPECT_EQ(c.back, back.kind);
  }
  // The series' kind keeps 1-3 and stores others as 0; the reader keeps
  // values outside the setters' ranges as they stand.
  for (const Case c : {Case{3, 3}, Case{4, 0}}) {
    SCOPED_TRACE(c.value);
    suPartialSeries series;
    series.kind = c.value;
    qoByteBuffer buf;
    ASSERT_EQ(0, w.writePartialSeries(&buf, series));
    qoMemReader r(buf.data, buf.size);
    suPartialSeries back;
    ASSERT_EQ(0, rd.readPartialSeries(&r, back));
    EXPECT_EQ(c.back, back.kind);
  }
  suObjBytes b;
  b.u8(0).u8(2).dbl(-3.0).i16(30000).u8(250).u8(0xFF);
  qoMemReader r = b.reader();
  suPartialSeries series;
  ASSERT_EQ(0, rd.readPartialSeries(&r, series));
  EXPECT_DOUBLE_EQ(-3.0, series.base);
  EXPECT_EQ(30000, series.count);
  EXPECT_EQ(250, series.percent);
  EXPECT_EQ(0xFF, series.enabled);
}

// A randomiser without table doubles stores two counts of 0 and no data,
// and reads back empty tables even into tables that held doubles.
TEST(suObjGen, EmptyRandomTablesStoreNothing) {
  suPartialRandomiser empty;
  empty.noteTable.resize(0);
  empty.copyTable.resize(0);
  suObjWriter w;
  qoByteBuffer buf;
  ASSERT_EQ(0, w.writeRandomiser(&buf, empty));
  const std::vector<uint8_t> bytes = suObjBytesOf(buf);
  ASSERT_EQ(1u + 1 + 2 + 32 + 1 + 16 + 1 + 5 + 5, bytes.size());
  const std::vector<uint8_t> tail = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  EXPECT_TRUE(std::equal(tail.begin(), tail.end(), bytes.end() - 10));
  qoMemReader r(buf.data, buf.size);
  suPartialRandomiser back;
  back.noteTable.resize(4);
  back.copyTable.resize(4);
  suObjReader rd;
  ASSERT_EQ(0, rd.readRandomiser(&r, back));
  EXPECT_EQ(r.size, r.position);
  EXPECT_EQ(0, back.noteTable.count());
  EXPECT_EQ(0, back.copyTable.count());
}

// The generator block's older versions: the link from version 2, the
// normalise flag from 3; the second base frequency from 1. Whatever the
// block stored, the base frequency is the node's pitch and the source
// 44100 Hz, 16 bits, 2 s.
TEST(suObjGen, GeneratorBlockVersions) {
  suGenLists l;
  for (int version = 0; version <= 3; ++version) {
    SCOPED_TRACE(version);
    GenBlock k;
    k.version = version;
    k.enabled = 0;
    k.timeMs = 750;
    k.gain = 0xF0;  // -16, sign-extended
    k.seriesKind = 3;
    k.ampRef = 2;
    k.pitchRef = 1;
    k.linkRef = 2;
    k.normalise = 1;
    suObjBytes b;
    genBlockBytes(b, k);
    b.u8(0xAB);
    suBasicWaveGen gen;
    gen.normalise = 1;
    qoMemReader r = b.reader();
    suObjReader rd;
    ASSERT_EQ(0, rd.readGeneratorBase(&r, gen, l.tremolos, l.vibratos, l.sets, 392.0));
    EXPECT_EQ(0xAB, r.readUInt8());
    EXPECT_EQ(0, gen.enabled);
    EXPECT_EQ(750, gen.timeMs);
    EXPECT_EQ(-16, gen.gain);
    EXPECT_EQ(3, gen.series.kind);
    EXPECT_EQ(l.tremolos.at(1), gen.ampModRef);
    EXPECT_EQ(l.vibratos.at(0), gen.pitchModRef);
    EXPECT_EQ(version >= 2 ? &l.sets.at(1)->effects : nullptr, gen.link());
    EXPECT_EQ(version >= 3 ? 1 : 0, gen.normalise);
    EXPECT_DOUBLE_EQ(392.0, gen.baseFrequency);
    EXPECT_DOUBLE_EQ(44100.0, gen.source.sampleRate);
    EXPECT_EQ(16, gen.source.bits);
    EXPECT_EQ(2, gen.source.loopSeconds);
  }
}

// Spectrum records 0-5: the old ones hold one group of version-0 partials
// and an old band list; 5 one more byte, the normalise flag.
TEST(suObjGen, SpectrumVersions) {
  suGenLists l;
  for (int version = 0; version <= 5; ++version) {
    SCOPED_TRACE(version);
    suObjBytes b;
    b.u8(version);
    if (version < 5) {
      b.i16(2);
      genPartialV0Bytes(b, 0.75, 330.0, 2, 1);
      genPartialV0Bytes(b, 0.25, 660.0, 0, 2);
      b.u8(1);  // normalise
      if (version >= 1) b.u8(0);  // random phase
      if (version >= 2) b.i16(2);  // vibrato reference
      if (version >= 3) genOldBandBytes(b, {2000.0, 500.0, 1000.0});
      if (version >= 4) b.dbl(0.6);
    } else {
      b.u8(0).i16(0);  // no groups
      b.u8(1).u8(0).dbl(0.6);
    }
    b.u8(0xAB);
    suPartialGen gen;
    gen.baseFrequency = 392.0;
    gen.groups.append(new suPartialGroup());
    qoMemReader r = b.reader();
    suObjReader rd;
    ASSERT_EQ(0, rd.readSpectrumGen(&r, gen, l.tremolos, l.vibratos, 392.0));
    EXPECT_EQ(0xAB, r.readUInt8());
    EXPECT_EQ(1, gen.normalise);
    EXPECT_EQ(version >= 1 ? 0 : suPartialGen().randomPhase, gen.randomPhase);
    EXPECT_EQ(version >= 2 && version < 5 ? l.vibratos.at(1) : nullptr, gen.pitchModRef);
    EXPECT_DOUBLE_EQ(version >= 4 ? 0.6 : 0.0, gen.groupValue());
    if (version == 5) {
      EXPECT_EQ(1, gen.groups.count());  // appended to: nothing stored
      continue;
    }
    // The old form empties the groups and reads into one new group.
    ASSERT_EQ(1, gen.groups.count());
    const suPartialGroup& g = *gen.groups.at(0);
    ASSERT_EQ(2, g.partials.count());
    const suPartial& p = *g.partials.at(0);
    EXPECT_DOUBLE_EQ(0.75, p.amp);
    EXPECT_DOUBLE_EQ(330.0, p.freq);
    EXPECT_EQ(qoStr("o"), p.label);
    EXPECT_EQ(1, p.auxFlag);
    EXPECT_EQ(l.tremolos.at(1), p.ampModRef());
    EXPECT_EQ(l.vibratos.at(0), p.pitchModRef());
    EXPECT_EQ(nullptr, g.partials.at(1)->ampModRef());
    if (version >= 3) {
      // Sorted, with the generator's base frequency as the fundamental (the
      // master's frequency) and generation off.
      ASSERT_EQ(3, g.bands.count());
      EXPECT_DOUBLE_EQ(500.0, g.bands.at(0)->frequency);
      EXPECT_DOUBLE_EQ(2000.0, g.bands.at(2)->frequency);
      EXPECT_EQ(10, g.bands.at(0)->curve);
      EXPECT_EQ(0, g.bands.generateOn);
      EXPECT_DOUBLE_EQ(392.0, g.bands.master().freq);
    }
  }
}

// Noise records 0-6: old ones hold one group, with its edges and old
// partials from 1 and an old band list from 2; up to 4 keepAttack is 1, up
// to 5 the region is the wave's first mark.
TEST(suObjGen, NoiseVersions) {
  for (int version = 0; version <= 6; ++version) {
    SCOPED_TRACE(version);
    suGenLists l;
    suObjBytes b;
    b.u8(version);
    if (version < 4) {
      if (version >= 1) {
        b.u8(0).u8(0).u8(1).dbl(250.0).text("lo").u8(0).u8(0).dbl(4000.0).text("hi");
        genOldPartialListBytes(b);
      }
      if (version >= 2) genOldBandBytes(b, {800.0, 100.0});
      if (version >= 3) b.dbl(0.4);
    } else {
      b.u8(0).i16(0);
      genPartialBytes(b, 2, 250.0, 3, 0, 0);
      genPartialBytes(b, 1, 4000.0, 4, 0, 0);
      b.i16(2).dbl(0.4);
      if (version >= 5) b.u8(0);
      if (version >= 6) b.i16(2);
    }
    b.u8(0xAB);
    suNoiseGen gen;
    gen.baseFrequency = 392.0;
    // The old forms read their region from the reference wave the
    // generator already has.
    if (version < 4) gen.setReferenceWave(l.waves.at(1));
    qoMemReader r = b.reader();
    suObjReader rd;
    ASSERT_EQ(0, rd.readNoiseGen(&r, gen, l.tremolos, l.vibratos, l.waves, 392.0));
    EXPECT_EQ(0xAB, r.readUInt8());
    EXPECT_EQ(l.waves.at(1), gen.referenceWave());
    EXPECT_EQ(version >= 5 ? 0 : 1, gen.keepAttack);
    EXPECT_EQ(version >= 6 ? 2 : 1, gen.regionKey());
    EXPECT_DOUBLE_EQ(version >= 3 ? 0.4 : 0.0, gen.groupValue());
    if (version >= 1) {
      EXPECT_EQ(3, gen.filterNode1.kind);
      EXPECT_DOUBLE_EQ(250.0, gen.filterNode1.freq);
      EXPECT_EQ(4, gen.filterNode2.kind);
      EXPECT_DOUBLE_EQ(4000.0, gen.filterNode2.freq);
    }
    if (version >= 4) {
      EXPECT_EQ(0, gen.groups.count());
      continue;
    }
    ASSERT_EQ(1, gen.groups.count());
    const suPartialGroup& g = *gen.groups.at(0);
    if (version >= 1) {
      EXPECT_EQ(qoStr("hi"), gen.filterNode2.label);
      EXPECT_EQ(0, gen.filterNode2.enabled);
      // The old partials: stored kinds 1 and 3 are noise (2) and 4.
      ASSERT_EQ(2, g.partials.count());
      EXPECT_EQ(2, g.partials.at(0)->kind);
      EXPECT_DOUBLE_EQ(45.0, g.partials.at(0)->width);
      EXPECT_EQ(l.tremolos.at(0), g.partials.at(0)->ampModRef());
      EXPECT_EQ(4, g.partials.at(1)->kind);
      EXPECT_EQ(l.vibratos.at(1), g.partials.at(1)->pitchModRef());
    } else {
      EXPECT_EQ(0, g.partials.count());
    }
    EXPECT_EQ(version >= 2 ? 2 : 0, g.bands.count());
    if (version >= 2) {
      EXPECT_DOUBLE_EQ(100.0, g.bands.at(0)->frequency);
      EXPECT_DOUBLE_EQ(392.0, g.bands.master().freq);
    }
  }

  // A noise record of version 4 whose wave has no mark keeps no region.
  suGenLists l;
  suWaveList plain;
  plain.append(new suWaveItem());
  suObjBytes b;
  b.u8(4).u8(0).i16(0);
  genPartialBytes(b, 2, 250.0, 3, 0, 0);
  genPartialBytes(b, 2, 4000.0, 4, 0, 0);
  b.i16(1).dbl(0.0);
  suNoiseGen gen;
  qoMemReader r = b.reader();
  suObjReader rd;
  ASSERT_EQ(0, rd.readNoiseGen(&r, gen, l.tremolos, l.vibratos, plain, 440.0));
  EXPECT_EQ(r.size, r.position);
  EXPECT_EQ(plain.at(0), gen.referenceWave());
  EXPECT_EQ(1, gen.keepAttack);
  EXPECT_EQ(nullptr, gen.region());
}

// Basic-wave records 0-2: 0 holds a vibrato reference for the generator
// between its own two; 0 and 1 set the normalise flag.
TEST(suObjGen, BasicWaveVersions) {
  suGenLists l;
  for (int version = 0; version <= 2; ++version) {
    SCOPED_TRACE(version);
    suObjBytes b;
    b.u8(version).u8(4).u8(0xE2).dbl(512.0).i16(2);
    if (version == 0) b.i16(1);
    b.i16(2).u8(0xAB);
    suBasicWaveGen gen;
    gen.normalise = 0;
    qoMemReader r = b.reader();
    suObjReader rd;
    ASSERT_EQ(0, rd.readBasicWaveGen(&r, gen, l.tremolos, l.vibratos));
    EXPECT_EQ(0xAB, r.readUInt8());
    EXPECT_EQ(4, gen.waveform);
    EXPECT_EQ(-30, gen.shape);
    EXPECT_DOUBLE_EQ(512.0, gen.tableLength);
    EXPECT_EQ(l.tremolos.at(1), gen.ampModRef2);
    EXPECT_EQ(l.vibratos.at(1), gen.pitchModRef2);
    EXPECT_EQ(version == 0 ? l.vibratos.at(0) : nullptr, gen.pitchModRef);
    EXPECT_EQ(version <= 1 ? 1 : 0, gen.normalise);
  }
}

// PCM records 1-3: 1 skips one int16 before the wave reference; 1 and 2
// take the wave's first mark as the region.
TEST(suObjGen, PcmVersions) {
  suGenLists l;
  for (int version = 1; version <= 3; ++version) {
    SCOPED_TRACE(version);
    suObjBytes b;
    b.u8(version).u8(5).u8(0xF6);
    if (version == 1) b.i16(9);
    b.i16(2);
    if (version == 3) b.i16(2);
    b.u8(0xAB);
    suPcmGen gen;
    qoMemReader r = b.reader();
    suObjReader rd;
    ASSERT_EQ(0, rd.readPcmGen(&r, gen, l.waves));
    EXPECT_EQ(0xAB, r.readUInt8());
    EXPECT_EQ(5, gen.transpose);
    EXPECT_EQ(-10, gen.fineTune);
    EXPECT_EQ(l.waves.at(1), gen.referenceWave());
    EXPECT_EQ(version == 3 ? 2 : 1, gen.regionKey());
  }
}

// The oldest PCM record carries its samples: they become a new wave of the
// content, named with the next free default name, which the generator
// reads; its fine tune is stored as it stands.
TEST(suObjGen, OldestPcmRecordMakesAWave) {
  const double samples[] = {0.5, -0.25, 1.0};
  suObjBytes b;
  b.u8(0).u8(0x88);  // fine tune -120, outside the setter's range
  b.i32(3);
  suCodec codec;
  codec.writeDoubleArray(&b.buf, samples, 3);
  b.i16(7).u8(0xAB);

  suWaveList waves;
  for (const char* name : {"Wave01", "Wave02", "Wave04", "Drum"}) {
    suWaveItem* w = waves.append(new suWaveItem());
    w->name = qoStr(name);
  }
  suPcmGen gen;
  qoMemReader r = b.reader();
  suObjReader rd;
  ASSERT_EQ(0, rd.readPcmGen(&r, gen, waves));
  EXPECT_EQ(0xAB, r.readUInt8());
  EXPECT_EQ(-120, gen.fineTune);
  ASSERT_EQ(5, waves.count());
  suWaveItem* wave = waves.at(4);
  EXPECT_EQ(qoStr("Wave03"), wave->name);
  EXPECT_EQ(wave, gen.referenceWave());
  EXPECT_EQ(nullptr, gen.region());  // the new wave has no mark
  EXPECT_EQ(5, wave->data.typeCode);
  EXPECT_DOUBLE_EQ(suWaveItem().data.sampleRate, wave->data.sampleRate);
  ASSERT_EQ(3, wave->data.frameCount);
  const double* frames = reinterpret_cast<const double*>(wave->data.data);
  for (int i = 0; i < 3; ++i) EXPECT_DOUBLE_EQ(samples[i], frames[i]) << i;

  // Read through the generator list, the PCM generator of record 0 goes
  // with its block into a list of its own.
  suObjBytes list;
  list.u8(0).i16(1).u8(4);
  genBlockBytes(list, GenBlock());
  list.u8(0).u8(0).i32(0);
  codec.writeDoubleArray(&list.buf, samples, 0);
  list.i16(0);
  suGenLists l;
  suWaveList empty;
  suGenSequence seq;
  qoMemReader lr = list.reader();
  ASSERT_EQ(0, rd.readGeneratorList(&lr, seq, l.tremolos, l.vibratos, empty, l.sets, 440.0));
  EXPECT_EQ(lr.size, lr.position);
  ASSERT_EQ(1, seq.count());
  ASSERT_EQ(1, empty.count());
  EXPECT_EQ(qoStr("Wave01"), empty.at(0)->name);
  EXPECT_EQ(empty.at(0), seq.at(0)->referenceWave());
}

// The version-0 partial list and a partial of version 1, which keeps the
// randomiser's defaults.
TEST(suObjGen, OlderPartialRecords) {
  suGenLists l;
  suObjReader rd;
  {
    suObjBytes b;
    b.u8(0).i16(1);
    genPartialV0Bytes(b, 0.3, 1234.0, 1, 2);
    b.u8(0xAB);
    suPartialList list;
    qoMemReader r = b.reader();
    ASSERT_EQ(0, rd.readPartialList(&r, list, l.tremolos, l.vibratos));
    EXPECT_EQ(0xAB, r.readUInt8());
    ASSERT_EQ(1, list.count());
    EXPECT_DOUBLE_EQ(1234.0, list.at(0)->freq);
    EXPECT_DOUBLE_EQ(0.3, list.at(0)->amp);
    EXPECT_EQ(l.tremolos.at(0), list.at(0)->ampModRef());
    EXPECT_EQ(l.vibratos.at(1), list.at(0)->pitchModRef());
  }
  {
    suObjBytes b;
    genPartialBytes(b, 1, 880.0, 5, 1, 0);
    b.u8(0xAB);
    suPartial p;
    const suPartialRandomiser fresh;
    qoMemReader r = b.reader();
    ASSERT_EQ(0, rd.readPartial(&r, p, l.tremolos, l.vibratos));
    EXPECT_EQ(0xAB, r.readUInt8());
    EXPECT_DOUBLE_EQ(880.0, p.freq);
    EXPECT_DOUBLE_EQ(20.0, p.width);
    EXPECT_EQ(5, p.kind);
    EXPECT_EQ(l.tremolos.at(0), p.ampModRef());
    EXPECT_EQ(fresh.copies, p.randomiser.copies);
    EXPECT_DOUBLE_EQ(fresh.curve, p.randomiser.curve);
  }
}

// A band set generates after its items and before its own fields are
// read, with the fields it had: a set whose generation was off makes no
// partials even when the record switches it on.
TEST(suObjGen, BandSetGeneratesForItsCaller) {
  suGenLists l;
  suBandSet source;
  for (double hz : {100.0, 2000.0}) {
    suBandItem* item = source.append(new suBandItem());
    item->frequency = hz;
    item->level = 1.0;
  }
  suObjWriter w;
  qoByteBuffer buf;
  ASSERT_EQ(0, w.writeBandSet(&buf, source, l.tremolos, l.vibratos));
  suObjReader rd;
  for (int generateBefore = 0; generateBefore <= 1; ++generateBefore) {
    SCOPED_TRACE(generateBefore);
    suBandSet set;
    set.generateOn = (uint8_t)generateBefore;
    qoMemReader r(buf.data, buf.size);
    ASSERT_EQ(0, rd.readBandSet(&r, set, l.tremolos, l.vibratos, 250.0));
    EXPECT_EQ(r.size, r.position);
    EXPECT_EQ(1, set.generateOn);
    EXPECT_EQ(generateBefore ? 250.0 : 440.0, set.fundamental());
    if (generateBefore) {
      EXPECT_GT(set.partialCount(), 0);
    } else {
      EXPECT_EQ(0, set.partialCount());
    }
  }
}

// Damaged and unknown records answer their error with one trace line,
// before anything of the stored size is made.
TEST(suObjGen, DamagedRecords) {
  struct Case {
    const char* what;
    int expected;
    std::function<void(suObjBytes&)> build;
    // Reads, and answers the result or -1 when something was made.
    std::function<int(suObjReader&, qoMemReader*, suGenLists&)> read;
  };
  auto pcmV0 = [](suObjBytes& b, int count, int stored, bool spoil) {
    const double samples[] = {0.5, 0.25, 0.125};
    b.u8(0).u8(0).i32(count);
    suCodec codec;
    codec.writeDoubleArray(&b.buf, samples, stored);
    if (spoil) b.buf.data[b.buf.size - 1] ^= 0x40;
    b.i16(0);
  };
  auto readPcm = [](suObjReader& rd, qoMemReader* r, suGenLists& l) {
    suPcmGen gen;
    const int result = rd.readPcmGen(r, gen, l.waves);
    return l.waves.count() == 2 ? result : -1;
  };
  const Case cases[] = {
      {"random table of 2^30 doubles", 43,
       [](suObjBytes& b) { b.u8(0).i32(1 << 30).dbl(1.0); },
       [](suObjReader& rd, qoMemReader* r, suGenLists&) {
         qoBlock8 table;
         const int result = rd.readRandomTable(r, table);
         return table.count() == 0 ? result : -1;
       }},
      {"random table one double past the bytes", 43,
       [](suObjBytes& b) { b.u8(0).i32(3).dbl(1.0).dbl(2.0); },
       [](suObjReader& rd, qoMemReader* r, suGenLists&) {
         qoBlock8 table;
         table.resize(1);
         table.set(0, 9.0);
         const int result = rd.readRandomTable(r, table);
         return table.count() == 1 && table.get(0) == 9.0 ? result : -1;
       }},
      {"random table count -1", 43, [](suObjBytes& b) { b.u8(0).i32(-1); },
       [](suObjReader& rd, qoMemReader* r, suGenLists&) {
         qoBlock8 table;
         return rd.readRandomTable(r, table);
       }},
      {"NaN in a random table", 43, [](suObjBytes& b) { b.u8(0).i32(1).dbl(kGenNaN); },
       [](suObjReader& rd, qoMemReader* r, suGenLists&) {
         qoBlock8 table;
         return rd.readRandomTable(r, table);
       }},
      {"table length 1e12", 43,
       [](suObjBytes& b) { b.u8(2).u8(1).u8(0).dbl(1e12).i16(0).i16(0); },
       [](suObjReader& rd, qoMemReader* r, suGenLists& l) {
         suBasicWaveGen gen;
         const double before = gen.tableLength;
         const int result = rd.readBasicWaveGen(r, gen, l.tremolos, l.vibratos);
         return gen.tableLength == before ? result : -1;
       }},
      {"table length 1e12, version 0", 43,
       [](suObjBytes& b) { b.u8(0).u8(1).u8(0).dbl(1e12).i16(0).i16(0).i16(0); },
       [](suObjReader& rd, qoMemReader* r, suGenLists& l) {
         suBasicWaveGen gen;
         const double before = gen.tableLength;
         const int result = rd.readBasicWaveGen(r, gen, l.tremolos, l.vibratos);
         return gen.tableLength == before ? result : -1;
       }},
      {"NaN partial frequency", 43,
       [](suObjBytes& b) { genPartialBytes(b, 2, kGenNaN, 1, 0, 0); },
       [](suObjReader& rd, qoMemReader* r, suGenLists& l) {
         suPartial p;
         const int result = rd.readPartial(r, p, l.tremolos, l.vibratos);
         return p.freq == suPartial().freq ? result : -1;
       }},
      {"NaN disc tension", 43, [](suObjBytes& b) { b.u8(0).dbl(1.0).dbl(kGenNaN).dbl(1.0); },
       [](suObjReader& rd, qoMemReader* r, suGenLists&) {
         suDiscGen gen;
         const double before = gen.density;
         const int result = rd.readDiscGen(r, gen);
         return gen.density == before ? result : -1;
       }},
      {"generator count 30000", 43,
       [](suObjBytes& b) {
         b.u8(0).i16(30000).u8(5);
         genBlockBytes(b, GenBlock());
       },
       [](suObjReader& rd, qoMemReader* r, suGenLists& l) {
         suGenSequence seq;
         const int result = rd.readGeneratorList(r, seq, l.tremolos, l.vibratos, l.waves, l.sets,
                                                 440.0);
         return seq.count() == 0 ? result : -1;
       }},
      {"group count 30000", 43, [](suObjBytes& b) { b.u8(0).i16(30000).u8(0).u8(1).i16(0); },
       [](suObjReader& rd, qoMemReader* r, suGenLists& l) {
         suPartialGroupList groups;
         const int result = rd.readPartialGroupList(r, groups, l.tremolos, l.vibratos, 440.0);
         return groups.count() == 0 ? result : -1;
       }},
      {"partial count 30000", 43,
       [](suObjBytes& b) {
         b.u8(1).i16(30000);
         genPartialBytes(b, 2, 100.0, 1, 0, 0);
       },
       [](suObjReader& rd, qoMemReader* r, suGenLists& l) {
         suPartialList list;
         const int result = rd.readPartialList(r, list, l.tremolos, l.vibratos);
         return list.count() == 0 ? result : -1;
       }},
      {"old partial count 30000", 43,
       [](suObjBytes& b) {
         b.u8(0).i16(30000);
         genPartialV0Bytes(b, 0.5, 100.0, 0, 0);
       },
       [](suObjReader& rd, qoMemReader* r, suGenLists& l) {
         suPartialList list;
         const int result = rd.readPartialList(r, list, l.tremolos, l.vibratos);
         return list.count() == 0 ? result : -1;
       }},
      {"band count 30000", 43,
       [](suObjBytes& b) { b.u8(0).i16(30000).u8(0).u8(1).dbl(1.0).dbl(1.0).u8(0).text(""); },
       [](suObjReader& rd, qoMemReader* r, suGenLists& l) {
         suBandSet set;
         const int result = rd.readBandSet(r, set, l.tremolos, l.vibratos, 440.0);
         return set.count() == 0 ? result : -1;
       }},
      {"old band count 30000", 43,
       [](suObjBytes& b) { b.u8(0).i16(30000).u8(0).u8(1).dbl(1.0).dbl(1.0).u8(0).text(""); },
       [](suObjReader& rd, qoMemReader* r, suGenLists&) {
         suBandSet set;
         const int result = rd.readOldBandList(r, set, 440.0);
         return set.count() == 0 ? result : -1;
       }},
      {"stored generator kind 0", 19,
       [](suObjBytes& b) {
         b.u8(0).i16(1).u8(0);
         genBlockBytes(b, GenBlock());
         b.u8(0).dbl(1.0).dbl(1.0).dbl(1.0);
       },
       [](suObjReader& rd, qoMemReader* r, suGenLists& l) {
         suGenSequence seq;
         const int result = rd.readGeneratorList(r, seq, l.tremolos, l.vibratos, l.waves, l.sets,
                                                 440.0);
         return seq.count() == 0 ? result : -1;
       }},
      {"stored generator kind 6", 19,
       [](suObjBytes& b) {
         b.u8(0).i16(1).u8(6);
         genBlockBytes(b, GenBlock());
         b.u8(0).dbl(1.0).dbl(1.0).dbl(1.0);
       },
       [](suObjReader& rd, qoMemReader* r, suGenLists& l) {
         suGenSequence seq;
         const int result = rd.readGeneratorList(r, seq, l.tremolos, l.vibratos, l.waves, l.sets,
                                                 440.0);
         return seq.count() == 0 ? result : -1;
       }},
      {"generator of kind 9", 19, [](suObjBytes& b) { b.u8(0); },
       [](suObjReader& rd, qoMemReader* r, suGenLists& l) {
         suDiscGen gen;
         gen.kind = 9;
         return rd.readGeneratorByKind(r, gen, l.tremolos, l.vibratos, l.waves, 440.0);
       }},
      {"old partial entry starting with 2", 20,
       [](suObjBytes& b) {
         b.i16(1).u8(2);
         for (int i = 0; i < 25; ++i) b.u8(0);
       },
       [](suObjReader& rd, qoMemReader* r, suGenLists& l) {
         suPartialList list;
         const int result = rd.readPartialListV0(r, list, l.tremolos, l.vibratos);
         return list.count() == 0 ? result : -1;
       }},
      {"old noise edges without a group", 37,
       [](suObjBytes& b) {
         b.u8(0).u8(0).u8(1).dbl(250.0).text("").u8(0).u8(1).dbl(4000.0).text("");
         b.u8(0).i16(0);
       },
       [](suObjReader& rd, qoMemReader* r, suGenLists& l) {
         suNoiseGen gen;
         return rd.readNoiseGenEdges(r, gen, l.tremolos, l.vibratos);
       }},
      {"old PCM samples past the bytes", 43,
       [&](suObjBytes& b) { pcmV0(b, 1000, 3, false); }, readPcm},
      {"old PCM count other than the block's", 22,
       [&](suObjBytes& b) { pcmV0(b, 2, 3, false); },
       [](suObjReader& rd, qoMemReader* r, suGenLists& l) {
         suPcmGen gen;
         return rd.readPcmGen(r, gen, l.waves);
       }},
      {"old PCM checksum", 21, [&](suObjBytes& b) { pcmV0(b, 3, 3, true); },
       [](suObjReader& rd, qoMemReader* r, suGenLists& l) {
         suPcmGen gen;
         return rd.readPcmGen(r, gen, l.waves);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    suObjBytes b;
    c.build(b);
    suGenLists l;
    qoTraceCapture log;
    ASSERT_TRUE(log.opened);
    qoMemReader r = b.reader();
    suObjReader rd;
    EXPECT_EQ(c.expected, c.read(rd, &r, l));
    EXPECT_EQ(1, genErrorLines(log));
  }

  // The writer refuses a kind outside 1-5 before it writes the entry.
  suGenLists l;
  suGenSequence seq;
  seq.append(new suDiscGen());
  seq.append(new suBasicWaveGen())->kind = 9;
  suObjWriter w;
  qoByteBuffer buf;
  qoTraceCapture log;
  ASSERT_TRUE(log.opened);
  EXPECT_EQ(19, w.writeGeneratorList(&buf, seq, l.tremolos, l.vibratos, l.waves, l.sets));
  EXPECT_EQ(1, genErrorLines(log));
  suGenSequence one;
  one.append(new suDiscGen());
  EXPECT_EQ(genWrite(one, l).size(), (size_t)buf.size);
}

}  // namespace

namespace {

// A whole instrument body: a content's wave (with marks) and effect set,
// and a key map whose main node holds a tone whose generators refer to
// them. Read back, the references land on the read content's own wave,
// mark and effect set, the generators take the node's pitch, and the body
// writes the same bytes again.
TEST(suObjGenBody, GeneratorsOfANodeRoundTripThroughTheInstrumentBody) {
  suContentInstFile doc;
  suInstContent* content = doc.contentList()->append(new suInstContent());
  content->newKeyMap();
  content->name = "Pad";
  suTestMarkedWave(*content->waves.append(new suWaveItem()), {"Attack", "Loop"});
  suFxSetItem* set = content->effects.append(new suFxSetItem());
  set->setName("Dry");
  suMainKeyNode* node = static_cast<suMainKeyNode*>(suKeyNode::createOfKind(2));
  node->setPitch(261.0);
  suPcmTone* tone = node->tones.append(new suPcmTone());
  tone->name = qoStr("pad");
  tone->tremolos.append(new suToneTremolo());
  auto* noise = static_cast<suNoiseGen*>(tone->generators.append(new suNoiseGen()));
  noise->baseFrequency = 261.0;
  noise->setReferenceWave(content->waves.at(0));
  noise->setRegionByKey(2);
  noise->setLink(&set->effects);
  auto* spectrum = static_cast<suPartialGen*>(tone->generators.append(new suPartialGen()));
  spectrum->baseFrequency = 261.0;
  spectrum->ampModRef = tone->tremolos.at(0);
  suPartialGroup* group = spectrum->groups.append(new suPartialGroup());
  for (double hz : {100.0, 5000.0}) group->bands.append(new suBandItem())->frequency = hz;
  // As the finished node keeps it: the master partial at the node's pitch.
  group->bands.setFundamental(261.0);
  content->layers.at(0)->notes.setAt(60, node);

  suObjWriter writer;
  qoByteBuffer out;
  ASSERT_EQ(0, writer.writeInstBody(&out, doc));
  suContentInstFile back;
  qoMemReader r(out.data, out.size);
  suObjReader reader;
  ASSERT_EQ(0, reader.readInstBody(&r, back));
  EXPECT_EQ(r.size, r.position);

  ASSERT_EQ(1, back.contentList()->count());
  suInstContent& c = *back.contentList()->at(0);
  suMainKeyNode* main = dynamic_cast<suMainKeyNode*>(c.layers.at(0)->notes.at(60));
  ASSERT_NE(nullptr, main);
  ASSERT_EQ(1, main->tones.count());
  suPcmTone& t = *main->tones.at(0);
  ASSERT_EQ(2, t.generators.count());
  suWaveGen* n = t.generators.at(0);
  EXPECT_EQ(c.waves.at(0), n->referenceWave());
  EXPECT_EQ(c.waves.at(0)->data.markAt(2), n->region());
  EXPECT_EQ(&c.effects.at(0)->effects, n->link());
  EXPECT_DOUBLE_EQ(261.0, n->baseFrequency);
  auto* s = static_cast<suPartialGen*>(t.generators.at(1));
  EXPECT_EQ(t.tremolos.at(0), s->ampModRef);
  ASSERT_EQ(1, s->groups.count());
  EXPECT_DOUBLE_EQ(261.0, s->groups.at(0)->bands.fundamental());

  qoByteBuffer again;
  ASSERT_EQ(0, writer.writeInstBody(&again, back));
  EXPECT_EQ(-1, genFirstDifference(suObjBytesOf(out), suObjBytesOf(again)))
      << "of " << out.size << " and " << again.size << " bytes";
}

}  // namespace

// A reference stored past its list (the lists hold two entries each) reads
// as none with one error line each, and the record is read to its end;
// references inside the list and the stored "none" (0) log nothing.
TEST(suObjGenStoredRefs, ReferencesPastTheListReadAsNone) {
  suGenLists l;
  struct {
    const char* what;
    int ampRef, pitchRef, linkRef;
    int errors;
  } cases[] = {
      {"all inside", 2, 1, 2, 0},
      {"none stored", 0, 0, 0, 0},
      {"tremolo past the end", 3, 1, 2, 1},
      {"vibrato far past the end", 2, 300, 2, 1},
      {"effect-set link past the end", 2, 1, 3, 1},
      {"all past the end", 9, 9, 32767, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    GenBlock k;
    k.ampRef = c.ampRef;
    k.pitchRef = c.pitchRef;
    k.linkRef = c.linkRef;
    suObjBytes b;
    genBlockBytes(b, k);
    b.u8(0xAB);
    suBasicWaveGen gen;
    qoTraceCapture log;
    qoMemReader r = b.reader();
    suObjReader rd;
    ASSERT_EQ(0, rd.readGeneratorBase(&r, gen, l.tremolos, l.vibratos, l.sets, 440.0));
    EXPECT_EQ(0xAB, r.readUInt8());
    EXPECT_EQ(c.ampRef >= 1 && c.ampRef <= 2 ? l.tremolos.at(c.ampRef - 1) : nullptr, gen.ampModRef);
    EXPECT_EQ(c.pitchRef >= 1 && c.pitchRef <= 2 ? l.vibratos.at(c.pitchRef - 1) : nullptr,
              gen.pitchModRef);
    EXPECT_EQ(c.linkRef >= 1 && c.linkRef <= 2 ? &l.sets.at(c.linkRef - 1)->effects : nullptr,
              gen.link());
    EXPECT_EQ(c.errors, genErrorLines(log));
  }
}

// A PCM frame's stored wave and marker index: a wave past the list is
// none; a marker index that names no mark of the wave (two marks here)
// gives the whole wave. Each logs one error line; the read goes on.
TEST(suObjGenStoredRefs, PcmWaveAndMarkerIndexPastTheirListsReadAsNone) {
  suGenLists l;
  struct {
    int waveRef, key;
    int wave;  // index into the lists' waves, -1 for none
    int regionKey, errors;
  } cases[] = {
      {2, 2, 1, 2, 0},    // inside
      {2, 0, 1, 0, 0},    // the whole wave, stored
      {1, 3, 0, 0, 1},    // one past the marks
      {1, 999, 0, 0, 1},
      {1, -4, 0, 0, 1},   // a negative index
      {3, 1, -1, 0, 1},   // the wave past the list; no wave, no region
      {0, 2, -1, 0, 0},   // no wave stored
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "wave " << c.waveRef << " key " << c.key);
    suObjBytes b;
    b.u8(3).u8(0).u8(0).i16(c.waveRef).i16(c.key).u8(0xAB);
    suPcmGen gen;
    // A region left from before must not survive a key that names none.
    gen.setReferenceWave(l.waves.at(0));
    gen.setRegionByKey(1);
    qoTraceCapture log;
    qoMemReader r = b.reader();
    suObjReader rd;
    ASSERT_EQ(0, rd.readPcmGen(&r, gen, l.waves));
    EXPECT_EQ(0xAB, r.readUInt8());
    EXPECT_EQ(c.wave < 0 ? nullptr : l.waves.at(c.wave), gen.referenceWave());
    EXPECT_EQ(c.regionKey, gen.regionKey());
    EXPECT_EQ(c.errors, genErrorLines(log));
  }
}

// The stored copy count is held to 0 .. 200 as the setter holds it, so a
// damaged count cannot make thousands of copies of every partial.
TEST(suObjGenStoredRefs, StoredCopyCountIsHeldToItsRange) {
  struct {
    int stored, copies;
  } cases[] = {{7, 7}, {0, 0}, {200, 200}, {201, 200}, {32767, 200}, {-5, 0}, {-32768, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    suPartialRandomiser written;
    written.noteTable.resize(0);
    written.copyTable.resize(0);
    suObjWriter w;
    qoByteBuffer buf;
    ASSERT_EQ(0, w.writeRandomiser(&buf, written));
    // The count follows the version byte and the flag.
    buf.data[2] = static_cast<uint8_t>(c.stored & 0xFF);
    buf.data[3] = static_cast<uint8_t>((c.stored >> 8) & 0xFF);
    qoMemReader r(buf.data, buf.size);
    suPartialRandomiser back;
    suObjReader rd;
    ASSERT_EQ(0, rd.readRandomiser(&r, back));
    EXPECT_EQ(r.size, r.position);
    EXPECT_EQ(c.copies, back.copies);
  }
}
