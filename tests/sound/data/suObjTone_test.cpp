// The tone records: a full tone written, read back and written again byte
// for byte; the older forms built byte by byte from their field lists; and
// damaged records answering 43 with one trace line and nothing made.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "../../base/core/qoTraceCapture.h"
#include "suBandItem.h"
#include "suBandSet.h"
#include "suBreakCurve.h"
#include "suDiscGen.h"
#include "suEnvelope.h"
#include "suFormantList.h"
#include "suFxEntryList.h"
#include "suObjReader.h"
#include "suObjTestUtil.h"
#include "suObjWriter.h"
#include "suPartial.h"
#include "suPartialGroup.h"
#include "suPartialGroupList.h"
#include "suPartialList.h"
#include "suPcmGen.h"
#include "suPcmTone.h"
#include "suPartialGen.h"
#include "suToneGroup.h"
#include "suToneGroupList.h"
#include "suToneLayerSet.h"
#include "suToneList.h"
#include "suTonePartial.h"
#include "suToneTremolo.h"
#include "suToneVibrato.h"
#include "suTremoloList.h"
#include "suTremoloPartials.h"
#include "suVibratoList.h"
#include "suWaveItem.h"
#include "suWaveList.h"
#include "waveOpContext.h"

namespace {

// A NaN compares false with every number, so a check that only asks whether a value is too small
// or too large lets it through; the damaged records use it to reach that gap.
const double kToneNaN = std::numeric_limits<double>::quiet_NaN();

// Searching backwards from position 0 can match only at the start of the message, so an "E:"
// further inside a line is not counted.
int toneErrorLines(const qoTraceCapture& log) {
  int n = 0;
  for (const std::string& m : log.messages())
    if (m.rfind("E:", 0) == 0) ++n;
  return n;
}

// What a tone is read into: the node's groups and the content's lists.
struct suToneTarget {
  // Three groups, because the records refer to a group by a number counted from 1, with 0 for
  // none: stored 1 is groups.at(0) and stored 3 is groups.at(2). Tests can thus tell the first, a
  // middle and the last group apart.
  suToneTarget() {
    for (int i = 0; i < 3; ++i) {
      suToneGroup* g = new suToneGroup();
      g->name = qoStr(i == 0 ? "a" : i == 1 ? "b" : "c");
      groups.append(g);
    }
  }
  // Members are destroyed in reverse order, so tone and tones go before the groups that their
  // toneGroup pointers lead to.
  suToneGroupList groups;
  suWaveList waves;
  suFxEntryList sets;
  suToneList tones;
  suPcmTone tone;
};

// A tone with every stored member away from its default, two tremolos and
// vibratos, a formant pointing at the second of each with its filter
// partials and a group, and two generators with their own references.
void fillTone(suPcmTone& t, const suToneGroupList& groups) {
  // Needs at least three groups and a tone whose tremolo and vibrato lists are still empty, since
  // the formant and generators below pick their references by index from those lists. The tremolos
  // and vibratos therefore have to be appended first.
  t.name = qoStr("lead");
  t.enabled = 0;
  t.fixedPitch = 1;
  t.complement = 0;
  t.setTranspose(-7);
  t.setFineTune(0.25);
  t.setStartDelay(1.5);
  t.setBaseFrequency(261.5);
  t.setGain(-0.5);
  t.referenceFrequency = 330.0;
  // The last of the three groups, stored as the number 3; a reader that is off by one lands on
  // another group or past the list.
  t.toneGroup = groups.at(2);
  for (int i = 0; i < 2; ++i) {
    suToneTremolo* tr = new suToneTremolo();
    tr->name = qoStr(i == 0 ? "t1" : "t2");
    tr->type = i == 0 ? 7 : 3;
    tr->setRate(2.5 + i);
    tr->setDepth(40 + i);
    tr->setPulseWidth(30);
    tr->invert = 1;
    tr->setPhase(90.0);
    tr->randomPhase = 1;
    for (int p = 0; p < tr->partials.count(); ++p) {
      // Alternates 0 and 1, so a flag read from the neighbouring entry shows up in the bytes.
      tr->partials.at(p)->enabled = p % 2;
      tr->partials.at(p)->multiplier = 1.5 + p;
      tr->partials.at(p)->level = 200;  // stored as a byte read 0-255
      tr->partials.at(p)->phase = 10.0 * p;
    }
    t.tremolos.append(tr);
    suToneVibrato* vb = new suToneVibrato();
    vb->name = qoStr(i == 0 ? "v1" : "v2");
    vb->type = 2;
    vb->setRate(5.0);
    vb->setDepth(30 + i);
    vb->setRange(3.5);
    vb->setPhase(45.0);
    vb->randomPhase = 1;
    t.vibratos.append(vb);
  }
  t.envelope.append(new suEnvPoint(0.0, 0.0, 0.0));
  t.envelope.append(new suEnvPoint(0.25, 1.0, -0.5));
  t.envelope.append(new suEnvPoint(2.0, 0.0, 0.3));
  t.pitchCurve.enabled = 1;
  t.pitchCurve.setRange(12.0);
  t.pitchCurve.startPoint.setMilliseconds(0);
  t.pitchCurve.startPoint.setValue(-20);
  for (int i = 0; i < 2; ++i) {
    suCurvePoint* p = new suCurvePoint();
    p->setMilliseconds(100 * (i + 1));
    // Values and curves take both signs, which a byte read as unsigned would not bring back.
    p->setValue(i == 0 ? 50 : -100);
    p->setCurve(i == 0 ? -30 : 100);
    t.pitchCurve.append(p);
  }
  t.formants.byte1 = -3;
  t.formants.byte2 = 4;
  suToneLayerSet* f = new suToneLayerSet();
  f->enabled = 0;
  f->timeMs = 250;
  f->setBase(500.0);
  f->setValue(0.75);
  // The second tremolo and vibrato are chosen because a reader that resolves references to the
  // first entry would still pass if the first were used here.
  f->setAmpModRef(t.tremolos.at(1));
  f->setPitchModRef(t.vibratos.at(1));
  f->node1.enabled = 1;
  f->node1.freq = 800.0;
  f->node2.label = qoStr("top");
  f->node2.setPitchModRef(t.vibratos.at(0));
  suPartialGroup* fg = f->layers().append(new suPartialGroup());
  fg->name = qoStr("fg");
  suPartial* fp = fg->partials.append(new suPartial());
  fp->freq = 1500.0;
  // The partial inside the group refers to the first tremolo while the formant refers to the
  // second, so the two references cannot be swapped unnoticed.
  fp->setAmpModRef(t.tremolos.at(0));
  for (double hz : {200.0, 3000.0}) fg->bands.append(new suBandItem())->frequency = hz;
  t.formants.append(f);
  // The generators keep the base frequency and source the reader gives
  // them: the node's pitch (440 Hz here) and 44100 Hz, 16 bits, 2 s.
  suPartialGen* s = static_cast<suPartialGen*>(t.generators.append(new suPartialGen()));
  s->timeMs = 300;
  s->ampModRef = t.tremolos.at(1);
  s->pitchModRef = t.vibratos.at(0);
  // Each append returns the object just added, so group and partial are made and reached in one
  // chain; the partial's frequency is the only member moved from its default.
  s->groups.append(new suPartialGroup())->partials.append(new suPartial())->freq = 660.0;
  // This generator is given no tremolo or vibrato, so the record also holds a generator without
  // references beside one that has both.
  suDiscGen* d = static_cast<suDiscGen*>(t.generators.append(new suDiscGen()));
  d->tension = 12.0;
}

// The writer gets the lists along with the tone because the tone's group is stored as a position
// in them. x must hold the very groups that t points to, or the number cannot be found.
std::vector<uint8_t> toneBytes(const suPcmTone& t, const suToneTarget& x) {
  suObjWriter writer;
  qoByteBuffer w;
  // EXPECT and not ASSERT, since ASSERT can only be used in a function returning void; after a
  // failure the bytes written so far are still returned.
  EXPECT_EQ(0, writer.writeTone(&w, t, x.groups, x.waves, x.sets));
  return suObjBytesOf(w);
}

// Written, read into a new tone and written again: the same bytes, and the
// references land on the reading tone's own tremolo, vibrato and group.
TEST(suObjTone, ToneRoundTripsByteForByte) {
  suToneTarget source;
  fillTone(source.tone, source.groups);
  const std::vector<uint8_t> first = toneBytes(source.tone, source);

  // A target with groups of its own, so a reference that still led to the source's objects would
  // differ from the pointers expected below.
  suToneTarget target;
  qoByteBuffer buf;
  buf.appendBytes(first.data(), (int)first.size());
  qoMemReader r(buf.data, buf.size);
  suObjReader reader;
  // 44100 and 440 are the node's rate and pitch, the same values the generators of fillTone were
  // left with; another pitch here would change the generators' base frequency and with it the
  // second writing.
  ASSERT_EQ(0, reader.readTone(&r, target.tone, target.groups, target.waves, target.sets, 44100.0,
                               440.0));
  EXPECT_EQ(r.size, r.position);
  EXPECT_FALSE(r.failed);
  EXPECT_EQ(first, toneBytes(target.tone, target));

  // Equal bytes would also come from a writer and reader that leave out the same member, so single
  // values are checked as well.
  const suPcmTone& t = target.tone;
  EXPECT_EQ(qoStr("lead"), t.name);
  EXPECT_EQ(-7, t.transpose);
  EXPECT_DOUBLE_EQ(0.25, t.fineTune);
  EXPECT_DOUBLE_EQ(1.5, t.startDelay);
  EXPECT_DOUBLE_EQ(330.0, t.referenceFrequency);
  EXPECT_EQ(target.groups.at(2), t.toneGroup);
  ASSERT_EQ(2, t.tremolos.count());
  EXPECT_EQ(7, t.tremolos.at(0)->type);
  EXPECT_EQ(3, t.tremolos.at(1)->type);
  // 200 does not fit a signed byte: read as one it would come back as -56.
  EXPECT_EQ(200, t.tremolos.at(0)->partials.at(0)->level);
  ASSERT_EQ(1, t.formants.count());
  EXPECT_EQ(t.tremolos.at(1), t.formants.at(0)->ampModRef());
  EXPECT_EQ(t.vibratos.at(1), t.formants.at(0)->pitchModRef());
  const suToneLayerSet& f = *t.formants.at(0);
  EXPECT_DOUBLE_EQ(800.0, f.node1.freq);
  EXPECT_EQ(qoStr("top"), f.node2.label);
  EXPECT_EQ(t.vibratos.at(0), f.node2.pitchModRef());
  ASSERT_EQ(1, f.layers().count());
  ASSERT_EQ(1, f.layers().at(0)->partials.count());
  EXPECT_EQ(t.tremolos.at(0), f.layers().at(0)->partials.at(0)->ampModRef());
  // A formant's band sets generate for its own frequency.
  EXPECT_DOUBLE_EQ(500.0, f.layers().at(0)->bands.fundamental());
  ASSERT_EQ(2, t.generators.count());
  EXPECT_EQ(1, t.generators.at(0)->kind);
  EXPECT_EQ(300, t.generators.at(0)->timeMs);
  EXPECT_EQ(t.tremolos.at(1), t.generators.at(0)->ampModRef);
  EXPECT_EQ(t.vibratos.at(0), t.generators.at(0)->pitchModRef);
  // The generator's band set takes the 440 Hz given to readTone, in contrast to the formant's,
  // which takes the formant's own 500 Hz.
  EXPECT_DOUBLE_EQ(440.0, static_cast<suPartialGen*>(t.generators.at(0))
                              ->groups.at(0)->bands.fundamental());
  EXPECT_EQ(5, t.generators.at(1)->kind);
  EXPECT_DOUBLE_EQ(12.0, static_cast<suDiscGen*>(t.generators.at(1))->tension);
  EXPECT_EQ(source.tone.envelope.count(), t.envelope.count());
  // Counted from the end because a new envelope may hold points before fillTone adds its three;
  // the second last of them is the one with curve -0.5.
  EXPECT_DOUBLE_EQ(-0.5, t.envelope.pointAt(t.envelope.count() - 2)->curve());
  ASSERT_EQ(source.tone.pitchCurve.count(), t.pitchCurve.count());
  EXPECT_EQ(-100, t.pitchCurve.last()->value());
}

// The list appends one tone per entry after those the node holds; a tone
// without a group writes 0 there and reads back without one.
TEST(suObjTone, ToneListAppendsAndKeepsAMissingGroup) {
  suToneTarget source;
  fillTone(source.tone, source.groups);
  suToneList tones;
  suPcmTone* a = new suPcmTone();
  fillTone(*a, source.groups);
  suPcmTone* b = new suPcmTone();
  b->name = qoStr("plain");
  tones.append(a);
  tones.append(b);
  suObjWriter writer;
  qoByteBuffer w;
  ASSERT_EQ(0, writer.writeToneList(&w, tones, source.groups, source.waves, source.sets));

  suToneTarget target;
  // A tone already in the list takes index 0, so the two that are read must appear at 1 and 2.
  target.tones.append(new suPcmTone());
  qoMemReader r(w.data, w.size);
  suObjReader reader;
  ASSERT_EQ(0, reader.readToneList(&r, target.tones, target.groups, target.waves, target.sets,
                                   44100.0, 440.0));
  EXPECT_EQ(r.size, r.position);
  ASSERT_EQ(3, target.tones.count());
  EXPECT_EQ(qoStr("lead"), target.tones.at(1)->name);
  EXPECT_EQ(target.groups.at(2), target.tones.at(1)->toneGroup);
  EXPECT_EQ(qoStr("plain"), target.tones.at(2)->name);
  EXPECT_EQ(nullptr, target.tones.at(2)->toneGroup);

  qoByteBuffer lw;
  ASSERT_EQ(0, writer.writeToneLevels(&lw, *b, source.groups));
  // version, gain, reference frequency, then the group field.
  ASSERT_GT(lw.size, 19);
  // The version takes 1 byte and the two doubles 16, so the 16-bit group number lies in bytes 17
  // and 18. Both are 0 for a tone without a group.
  EXPECT_EQ(0, lw.data[17]);
  EXPECT_EQ(0, lw.data[18]);
}

// Tremolo partial lists are always six long on reading.
TEST(suObjTone, TremoloPartialsAreSixOnReading) {
  // Too few stored partials are filled up to six with the multipliers 1 to 6 by position, and
  // surplus ones are read past. With 3 stored the list is 10, 11, 12 from the record and then 4,
  // 5, 6.
  struct Case {
    int stored;
    std::vector<double> multipliers;
  };
  const Case cases[] = {
      {0, {1.0, 2.0, 3.0, 4.0, 5.0, 6.0}},
      {3, {10.0, 11.0, 12.0, 4.0, 5.0, 6.0}},
      {6, {10.0, 11.0, 12.0, 13.0, 14.0, 15.0}},
      {8, {10.0, 11.0, 12.0, 13.0, 14.0, 15.0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    suObjBytes b;
    b.u8(0).u8(c.stored);
    // Stored multipliers start at 10 and levels are 77, values that a filled-in partial, with
    // multiplier i + 1 and level 0, cannot have.
    for (int i = 0; i < c.stored; ++i) b.u8(0).u8(1).dbl(10.0 + i).u8(77).dbl(0.0);
    b.u8(0xAB);  // the byte after the record
    suTremoloPartials partials;
    qoMemReader r = b.reader();
    suObjReader reader;
    ASSERT_EQ(0, reader.readTremoloPartials(&r, partials));
    // With 8 stored partials this byte comes next only if the two that are dropped were consumed
    // too; otherwise the following record would be read from the wrong place.
    EXPECT_EQ(0xAB, r.readUInt8());
    ASSERT_EQ(6, partials.count());
    for (int i = 0; i < 6; ++i) {
      EXPECT_DOUBLE_EQ(c.multipliers[i], partials.at(i)->multiplier) << i;
      EXPECT_EQ(i < c.stored ? 77 : 0, partials.at(i)->level) << i;
    }
  }
}

// Old records, built field by field.
TEST(suObjTone, OlderFormsReadAsDescribed) {
  suObjReader reader;
  // Empty tremolo and vibrato lists, an empty envelope, a version-1 curve
  // without points, an empty formant list and one disc generator, whose
  // block holds 220 Hz and 22050 Hz.
  auto lists = [](suObjBytes& b) { b.u8(0).i16(0).u8(0).i16(0); };
  auto tail = [](suObjBytes& b) {
    b.u8(0).i16(0);
    b.u8(1).u8(0).dbl(2.0).u8(0).i32(0).u8(0).u8(0).i16(0);
    b.u8(0).u8(0).u8(0).i16(0);
    // One entry of kind 5, the kind of suDiscGen, followed by that generator's block.
    b.u8(0).i16(1).u8(5);
    // The 40 arrives as timeMs. The 22050 and 220 are bait: the checks below expect 44100 and the
    // pitch given to readTone, so neither stored value may land in the generator.
    b.u8(3).u8(1).i32(40).u8(0).dbl(22050.0).i16(16).u8(2).dbl(220.0).u8(0);
    b.u8(0).u8(1).dbl(1.0).i16(4).u8(50).u8(1).i16(0).dbl(220.0).i16(0).i16(0).u8(1);
    // The second of these three doubles is the tension, checked below as 7.
    b.u8(0).dbl(0.5).dbl(7.0).dbl(3.0);
  };
  struct ToneCase {
    int version;
    // Has the opposite sense to fixedPitch: a stored 0 gives 1 and a stored 1 gives 0.
    int keyByte;
    int fixedPitch;
    int transpose;
    double fineTune;
    int complement;
    double startDelay;
  };
  // Versions add fields at the end: 1 brings transpose and fine tune, 2 the complement flag, 3 the
  // start delay. A field the version lacks is expected as 0, and the loop below writes it only
  // from its version on.
  const ToneCase tones[] = {
      {0, 0, 1, 0, 0.0, 0, 0.0},
      {0, 1, 0, 0, 0.0, 0, 0.0},
      {1, 0, 1, -5, -0.5, 0, 0.0},
      {2, 1, 0, 12, 0.33, 1, 0.0},
      {3, 1, 0, 3, 0.1, 1, 2.5},
  };
  for (const ToneCase& c : tones) {
    // Names the row in a failure message: 21 is version 2 with key byte 1.
    SCOPED_TRACE(c.version * 10 + c.keyByte);
    suObjBytes b;
    b.u8(c.version).text("old").u8(1).u8(c.keyByte).dbl(300.0);
    b.u8(1);  // level block version 1: lists, gain byte, group
    lists(b);
    // The gain is a signed byte in hundredths, so -20 is stored as 236 and reads as -0.2. Group 1
    // is groups.at(0).
    b.u8((uint8_t)(int8_t)-20).i16(1);
    tail(b);
    // The cast cuts off and does not round, so a new row needs a fine tune whose product with 100
    // does not fall just short: 0.33 gives 33, but 0.29 would give 28.
    if (c.version >= 1) b.u8((uint8_t)(int8_t)c.transpose).u8((uint8_t)(int8_t)(c.fineTune * 100));
    if (c.version >= 2) b.u8(c.complement);
    if (c.version >= 3) b.dbl(c.startDelay);
    suToneTarget t;
    // Set against the expected 0 of versions 0 and 1, so that this 0 must be put there by the
    // reader and is not just a default left alone.
    t.tone.complement = 1;
    qoMemReader r = b.reader();
    // The pitch of 415 matches neither the stored 300 and 220 nor the usual 440, so the checks can
    // tell where a frequency came from.
    ASSERT_EQ(0, reader.readTone(&r, t.tone, t.groups, t.waves, t.sets, 22050.0, 415.0));
    EXPECT_EQ(r.size, r.position);
    EXPECT_EQ(c.fixedPitch, t.tone.fixedPitch);
    EXPECT_EQ(c.transpose, t.tone.transpose);
    EXPECT_NEAR(c.fineTune, t.tone.fineTune, 1e-12);
    EXPECT_EQ(c.complement, t.tone.complement);
    EXPECT_DOUBLE_EQ(c.startDelay, t.tone.startDelay);
    EXPECT_DOUBLE_EQ(300.0, t.tone.baseFrequency);
    EXPECT_DOUBLE_EQ(-0.2, t.tone.gain);
    // Level block 1 has no reference frequency, so it takes the node's pitch.
    EXPECT_DOUBLE_EQ(415.0, t.tone.referenceFrequency);
    EXPECT_EQ(t.groups.at(0), t.tone.toneGroup);
    ASSERT_EQ(1, t.tone.generators.count());
    EXPECT_EQ(40, t.tone.generators.at(0)->timeMs);
    EXPECT_DOUBLE_EQ(415.0, t.tone.generators.at(0)->baseFrequency);
    // Neither the stored 22050 nor the 22050 given as the node's rate is used; the source stays at
    // 44100.
    EXPECT_DOUBLE_EQ(44100.0, t.tone.generators.at(0)->source.sampleRate);
    EXPECT_DOUBLE_EQ(7.0, static_cast<suDiscGen*>(t.tone.generators.at(0))->tension);
  }

  // Level blocks 3 and 4: gain byte, group, lists, then from 4 the
  // reference frequency; 3 takes the node's pitch.
  for (int version = 3; version <= 4; ++version) {
    SCOPED_TRACE(version);
    suObjBytes b;
    // 50 hundredths give the gain 0.5, and the group number 2 is groups.at(1).
    b.u8(version).u8(50).i16(2);
    lists(b);
    if (version == 4) b.dbl(220.0);
    suToneTarget t;
    qoMemReader r = b.reader();
    ASSERT_EQ(0, reader.readToneLevels(&r, t.tone, t.groups, t.waves, 415.0));
    EXPECT_EQ(r.size, r.position);
    EXPECT_DOUBLE_EQ(0.5, t.tone.gain);
    EXPECT_EQ(t.groups.at(1), t.tone.toneGroup);
    EXPECT_DOUBLE_EQ(version == 3 ? 415.0 : 220.0, t.tone.referenceFrequency);
  }

  // Level block 0: only the lists.
  {
    suObjBytes b;
    b.u8(0);
    lists(b);
    suToneTarget t;
    // Version 0 stores no group, and the group set here must survive the read: a missing field
    // leaves this member alone, whereas the reference frequency is set to the node's pitch.
    t.tone.toneGroup = t.groups.at(1);
    qoMemReader r = b.reader();
    ASSERT_EQ(0, reader.readToneLevels(&r, t.tone, t.groups, t.waves, 415.0));
    EXPECT_EQ(r.size, r.position);
    EXPECT_EQ(t.groups.at(1), t.tone.toneGroup);
    EXPECT_DOUBLE_EQ(415.0, t.tone.referenceFrequency);
  }

  // Level block 2: lists, gain, group, then a wave list read into the
  // content's waves, after those it holds.
  {
    suWaveList stored;
    waveOpContext ctx;
    suWaveItem* wave = stored.append(new suWaveItem());
    ASSERT_TRUE(wave->setup(ctx, "Old", 11025.0));
    suObjWriter writer;
    qoByteBuffer waveBytes;
    // The embedded wave list is made by the current writer, as the old level block carries an
    // ordinary wave list record at its end.
    ASSERT_EQ(0, writer.writeWaveList(&waveBytes, stored));
    suObjBytes b;
    b.u8(2);
    lists(b);
    b.u8(10).i16(3);
    b.append(waveBytes);
    suToneTarget t;
    // One wave is already there, so the stored one has to come in at index 1.
    t.waves.append(new suWaveItem());
    qoMemReader r = b.reader();
    ASSERT_EQ(0, reader.readToneLevels(&r, t.tone, t.groups, t.waves, 415.0));
    EXPECT_EQ(r.size, r.position);
    EXPECT_DOUBLE_EQ(0.1, t.tone.gain);
    EXPECT_EQ(t.groups.at(2), t.tone.toneGroup);
    ASSERT_EQ(2, t.waves.count());
    EXPECT_EQ(qoStr("Old"), t.waves.at(1)->name);
    EXPECT_DOUBLE_EQ(415.0, t.tone.referenceFrequency);
  }

  // Tremolo versions: 0 has no partials (the list emptied), 1 no phase.
  for (int version = 0; version <= 1; ++version) {
    SCOPED_TRACE(version);
    suObjBytes b;
    b.u8(version).text("tr").u8(2).dbl(3.0).u8(250);
    // Pulse width and invert flag, then a partial list of version 0 with one entry. That entry is
    // filled up to six, whereas version 0 has no list at all and leaves none.
    if (version >= 1) b.u8(20).u8(1).u8(0).u8(1).u8(0).u8(1).dbl(2.0).u8(9).dbl(0.0);
    suToneTremolo tr;
    qoMemReader r = b.reader();
    ASSERT_EQ(0, reader.readTremolo(&r, tr));
    EXPECT_EQ(r.size, r.position);
    EXPECT_EQ(7, tr.type);  // stored 2 is the seventh type
    // The stored 250 is held at the upper limit of 100.
    EXPECT_EQ(100, tr.depth);
    EXPECT_EQ(version == 0 ? 0 : 6, tr.partials.count());
    EXPECT_DOUBLE_EQ(0.0, tr.phase);
  }

  // Vibrato 2 keeps phase and random flag at their defaults; 1 reads an
  // unsigned range byte unscaled; 0 has no range.
  {
    // A new vibrato supplies the expected defaults, so the checks follow if those defaults change.
    const suToneVibrato fresh;
    for (int version = 0; version <= 2; ++version) {
      SCOPED_TRACE(version);
      suObjBytes b;
      b.u8(version).text("vb").u8(2).dbl(6.0).i16(25);
      if (version == 1) b.u8(200);
      if (version == 2) b.dbl(7.5);
      suToneVibrato vb;
      qoMemReader r = b.reader();
      ASSERT_EQ(0, reader.readVibrato(&r, vb));
      EXPECT_EQ(r.size, r.position);
      EXPECT_EQ(25, vb.depth);
      // The byte 200 is read as unsigned and then held at 64; read as signed it would be -56, and
      // scaled by hundredths 2.
      EXPECT_DOUBLE_EQ(version == 0 ? fresh.range : version == 1 ? 64.0 : 7.5, vb.range);
      EXPECT_DOUBLE_EQ(fresh.phase, vb.phase);
      EXPECT_EQ(fresh.randomPhase, vb.randomPhase);
    }
  }

  // Envelope point 0: time in milliseconds, level in hundredths.
  {
    suObjBytes b;
    b.u8(0).i16(2);
    b.u8(0).i32(1500).u8(80).u8((uint8_t)(int8_t)-25);
    // The version belongs to the single point, so old and new points can stand in one list; this
    // one holds plain doubles with the time in seconds.
    b.u8(1).dbl(3.0).dbl(0.5).dbl(0.1);
    suEnvelope env;
    // Must be gone after the read, which replaces the points and does not add to them: two are
    // expected, not three.
    env.append(new suEnvPoint(9.0, 1.0, 0.0));
    qoMemReader r = b.reader();
    ASSERT_EQ(0, reader.readEnvelope(&r, env));
    ASSERT_EQ(2, env.count());
    EXPECT_DOUBLE_EQ(1.5, env.pointAt(0)->time());
    EXPECT_DOUBLE_EQ(0.8, env.pointAt(0)->level());
    EXPECT_DOUBLE_EQ(-0.25, env.pointAt(0)->curve());
    EXPECT_DOUBLE_EQ(3.0, env.pointAt(1)->time());
  }

  // Breakpoint curve 0: the range an unsigned byte; the old points go.
  {
    suObjBytes b;
    // Flag and range 24, then the start point with its own version, time 0 and value 5, then a
    // count of 1 and the point at 400 ms.
    b.u8(0).u8(1).u8(24).u8(0).i32(0).u8(5).u8(0).i16(1).u8(0).i32(400).u8(60).u8(0);
    suBreakCurve curve;
    curve.append(new suCurvePoint());
    curve.append(new suCurvePoint());
    qoMemReader r = b.reader();
    ASSERT_EQ(0, reader.readBreakCurve(&r, curve));
    EXPECT_EQ(r.size, r.position);
    EXPECT_DOUBLE_EQ(24.0, curve.range());
    EXPECT_EQ(5, curve.startPoint.value());
    ASSERT_EQ(1, curve.count());
    EXPECT_EQ(400, curve.pointAt(0)->milliseconds());
  }
}

// The current formant record, built field by field: the filter partials
// and the partial groups sit between the second double and the references,
// and the groups' band sets generate for the formant's frequency.
TEST(suObjTone, FormantRecordHoldsItsPartialsAndGroups) {
  // ampRef and pitchRef count from 1 in the tremolo and vibrato lists, with 0 for none.
  auto partial = [](suObjBytes& b, double hz, int kind, int ampRef, int pitchRef) {
    b.u8(1).u8(1).dbl(hz).dbl(0.5).dbl(10.0).text("k").u8(kind).i16(ampRef).i16(pitchRef);
  };
  suObjBytes b;
  b.u8(2).u8(1).i32(80).dbl(600.0).dbl(0.4);
  // The two filter partials come without a count, kind 3 for node1 and kind 4 for node2. Their
  // references 1 and 2 stand for tremolos.at(0) and vibratos.at(1).
  partial(b, 1000.0, 3, 1, 0);
  partial(b, 5000.0, 4, 0, 2);
  b.u8(0).i16(1);                    // one group
  b.u8(0).u8(1).i16(1);              // its partial list
  partial(b, 1200.0, 1, 0, 1);
  b.u8(0).i16(2);                    // its band set: two items
  b.u8(0).u8(1).dbl(300.0).dbl(1.0).u8(0).text("");
  b.u8(0).u8(1).dbl(4000.0).dbl(1.0).u8(0).text("");
  partial(b, 0.0, 0, 0, 0);          // master
  b.u8(1).u8(0).dbl(1.0).dbl(1.0);
  b.u8(1).u8(2).u8(3).text("body");  // flags and name
  b.i16(1).i16(2).u8(0xAB);
  suPcmTone tone;
  // The record refers to tremolo 1 and to vibratos 1 and 2, so the lists must hold that many
  // before the read.
  tone.tremolos.append(new suToneTremolo());
  tone.vibratos.append(new suToneVibrato());
  tone.vibratos.append(new suToneVibrato());
  suToneLayerSet f;
  qoMemReader r = b.reader();
  suObjReader reader;
  // The 440 Hz given here must not reach the formant or its band set: this version stores a
  // frequency of its own, 600 Hz.
  ASSERT_EQ(0, reader.readFormant(&r, f, tone.tremolos, tone.vibratos, 440.0));
  EXPECT_EQ(0xAB, r.readUInt8());
  EXPECT_EQ(80, f.timeMs);
  EXPECT_DOUBLE_EQ(600.0, f.baseFrequency);
  EXPECT_DOUBLE_EQ(0.4, f.value());
  EXPECT_DOUBLE_EQ(1000.0, f.node1.freq);
  EXPECT_EQ(tone.tremolos.at(0), f.node1.ampModRef());
  EXPECT_DOUBLE_EQ(5000.0, f.node2.freq);
  EXPECT_EQ(tone.vibratos.at(1), f.node2.pitchModRef());
  ASSERT_EQ(1, f.layers().count());
  const suPartialGroup& g = *f.layers().at(0);
  EXPECT_EQ(qoStr("body"), g.name);
  ASSERT_EQ(1, g.partials.count());
  EXPECT_DOUBLE_EQ(1200.0, g.partials.at(0)->freq);
  EXPECT_EQ(tone.vibratos.at(0), g.partials.at(0)->pitchModRef());
  ASSERT_EQ(2, g.bands.count());
  EXPECT_DOUBLE_EQ(600.0, g.bands.fundamental());
  // The band set's partials are not in the record, so a count above 0 shows that the reader had
  // them generated.
  EXPECT_GT(g.bands.partialCount(), 0);
  EXPECT_EQ(tone.tremolos.at(0), f.ampModRef());
  EXPECT_EQ(tone.vibratos.at(1), f.pitchModRef());
}

// An old formant: one partial group holding the old partials, the filter
// partials of kinds 3 and 4, the frequency the node's pitch.
TEST(suObjTone, OldFormantWithItsPartials) {
  // An old partial stores its kind one lower than the member holds it: 1, 2 and 3 are read as 2, 3
  // and 4.
  auto oldPartial = [](suObjBytes& b, int storedKind, double freq) {
    b.u8(storedKind).u8(0).u8(1).dbl(freq).dbl(0.5).text("p").u8(0).u8(1).u8(0).u8(0);
    b.i16(1).i16(0);
    // Only stored kind 1 has a double after its last byte, the width of 33 checked below. If the
    // reader took it for another kind, the next partial would start 8 bytes off.
    if (storedKind == 1) b.u8(0).dbl(33.0);
    else b.u8(0);
  };
  for (int version = 0; version <= 1; ++version) {
    SCOPED_TRACE(version);
    suObjBytes b;
    b.u8(version).u8(1).i32(120);
    // The old filter partials store no kind; the reader has to give them 3 and 4 by their order.
    b.u8(0).u8(1).dbl(900.0).text("f1").u8(7);
    b.u8(0).u8(0).dbl(1900.0).text("f2").u8(8);
    b.u8(0).i16(3);
    oldPartial(b, 1, 100.0);
    oldPartial(b, 2, 200.0);
    oldPartial(b, 3, 300.0);
    b.i16(2).i16(1);
    // Version 0 ends before this double, and the value is then expected as 0.
    if (version >= 1) b.dbl(0.6);
    suPcmTone tone;
    tone.tremolos.append(new suToneTremolo());
    tone.tremolos.append(new suToneTremolo());
    tone.vibratos.append(new suToneVibrato());
    suToneLayerSet f;
    qoMemReader r = b.reader();
    suObjReader reader;
    ASSERT_EQ(0, reader.readFormant(&r, f, tone.tremolos, tone.vibratos, 392.0));
    EXPECT_EQ(r.size, r.position);
    EXPECT_EQ(120, f.timeMs);
    EXPECT_EQ(3, f.node1.kind);
    EXPECT_DOUBLE_EQ(900.0, f.node1.freq);
    EXPECT_EQ(4, f.node2.kind);
    EXPECT_EQ(qoStr("f2"), f.node2.label);
    EXPECT_DOUBLE_EQ(392.0, f.baseFrequency);
    EXPECT_DOUBLE_EQ(version >= 1 ? 0.6 : 0.0, f.value());
    EXPECT_EQ(tone.tremolos.at(1), f.ampModRef());
    EXPECT_EQ(tone.vibratos.at(0), f.pitchModRef());
    ASSERT_EQ(1, f.layers().count());
    const suPartialList& ps = f.layers().at(0)->partials;
    ASSERT_EQ(3, ps.count());
    EXPECT_EQ(2, ps.at(0)->kind);
    EXPECT_DOUBLE_EQ(33.0, ps.at(0)->width);
    EXPECT_EQ(3, ps.at(1)->kind);
    EXPECT_EQ(4, ps.at(2)->kind);
    EXPECT_DOUBLE_EQ(300.0, ps.at(2)->freq);
    EXPECT_EQ(tone.tremolos.at(0), ps.at(0)->ampModRef());
  }

  // A stored kind other than 1-3 ends the read with 23; the partial read
  // so far stays in the list.
  suObjBytes b;
  b.u8(0).i16(1);
  b.u8(9).u8(0).u8(1).dbl(100.0).dbl(0.5).text("p").u8(0).u8(1).u8(0).u8(0).i16(0).i16(0);
  // Spare bytes, so that the read cannot run out of data first: the 23 has to come from the kind
  // 9.
  b.u8(0).u8(0).u8(0).u8(0).u8(0).u8(0).u8(0).u8(0);
  suPartialList list;
  suTremoloList tremolos;
  suVibratoList vibratos;
  qoTraceCapture log;
  ASSERT_TRUE(log.opened);
  qoMemReader r = b.reader();
  suObjReader reader;
  EXPECT_EQ(23, reader.readOldPartialList(&r, list, tremolos, vibratos));
  EXPECT_EQ(1, toneErrorLines(log));
  EXPECT_EQ(1, list.count());
  // 0 and 4 lie just outside the stored range of 1 to 3, and 0 is the answer for no such kind.
  EXPECT_EQ(0, reader.fromStoredPartialKind(0));
  EXPECT_EQ(0, reader.fromStoredPartialKind(4));
}

// The smallest record of each counted kind, last in the bytes, is read and
// not taken for a count past the end.
TEST(suObjTone, SmallestEntriesAtTheEndAreRead) {
  struct Case {
    const char* what;
    // build makes the record and read runs the matching reader on it, so one loop can serve all
    // the kinds.
    std::function<void(suObjBytes&)> build;
    std::function<int(suObjReader&, qoMemReader*, suToneTarget&)> read;
  };
  const Case cases[] = {
      {"old tone with empty lists",
       [](suObjBytes& b) {
         b.u8(0).i16(1);
         // With level block 0 and empty lists this tone takes 12 + 7 + 3 + 12 + 5 + 3 = 42 bytes.
         // A reader that reckons with more per tone when it checks the count would refuse this
         // record.
         b.u8(0).text("").u8(1).u8(1).dbl(440.0);
         b.u8(0).u8(0).i16(0).u8(0).i16(0);
         b.u8(0).i16(0);
         b.u8(0).u8(0).u8(2).u8(0).i32(0).u8(0).u8(0).i16(0);
         b.u8(0).u8(0).u8(0).i16(0);
         b.u8(0).i16(0);
       },
       [](suObjReader& rd, qoMemReader* r, suToneTarget& t) {
         return rd.readToneList(r, t.tones, t.groups, t.waves, t.sets, 44100.0, 440.0);
       }},
      {"old partial of kind 3 without a label",
       [](suObjBytes& b) {
         // 29 bytes, the length for the kinds without a width: 3 bytes, two doubles, the empty
         // label, four flags, two references and the closing byte.
         b.u8(0).i16(1).u8(2).u8(0).u8(1).dbl(1.0).dbl(1.0).text("").u8(0).u8(1).u8(0).u8(0);
         b.i16(0).i16(0).u8(0);
       },
       [](suObjReader& rd, qoMemReader* r, suToneTarget& t) {
         suPartialList list;
         return rd.readOldPartialList(r, list, t.tone.tremolos, t.tone.vibratos);
       }},
      {"formant",
       [](suObjBytes& b) {
         // This form takes 22 bytes up to the second double, 64 for the two filter partials and 7
         // for the empty group list and references, 93 in all.
         b.u8(0).u8(0).u8(0).i16(1).u8(2).u8(1).i32(0).dbl(440.0).dbl(0.0);
         for (int i = 0; i < 2; ++i) b.u8(0).u8(0).dbl(1.0).dbl(1.0).dbl(0.0).text("").u8(3).i16(0).i16(0);
         b.u8(0).i16(0).i16(0).i16(0);
       },
       [](suObjReader& rd, qoMemReader* r, suToneTarget& t) {
         return rd.readFormantList(r, t.tone.formants, t.tone.tremolos, t.tone.vibratos, 440.0);
       }},
      {"old formant without old partials",
       [](suObjBytes& b) {
         // Only 37 bytes, 6 + 24 + 7, against 93 for the newer form above. The count check has to
         // reckon with this smaller size, because the version is not known until the entry is
         // read.
         b.u8(0).u8(0).u8(0).i16(1).u8(0).u8(1).i32(0);
         b.u8(0).u8(1).dbl(900.0).text("").u8(0).u8(0).u8(1).dbl(1900.0).text("").u8(0);
         b.u8(0).i16(0).i16(0).i16(0);
       },
       [](suObjReader& rd, qoMemReader* r, suToneTarget& t) {
         return rd.readFormantList(r, t.tone.formants, t.tone.tremolos, t.tone.vibratos, 440.0);
       }},
      {"old tremolo",
       [](suObjBytes& b) { b.u8(0).i16(1).u8(0).text("").u8(1).dbl(1.0).u8(0); },
       [](suObjReader& rd, qoMemReader* r, suToneTarget& t) {
         // The stored tremolo is 12 bytes long: version, empty name, type, rate and depth.
         return rd.readTremoloList(r, t.tone.tremolos);
       }},
      {"old vibrato",
       [](suObjBytes& b) { b.u8(0).i16(1).u8(0).text("").u8(1).dbl(1.0).i16(0); },
       [](suObjReader& rd, qoMemReader* r, suToneTarget& t) {
         // One byte longer than the old tremolo, 13, because the depth takes two bytes here.
         return rd.readVibratoList(r, t.tone.vibratos);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    suObjBytes b;
    c.build(b);
    suToneTarget target;
    qoMemReader r = b.reader();
    suObjReader reader;
    EXPECT_EQ(0, c.read(reader, &r, target));
    // Nothing may be left over either, since the entry is the last thing in the bytes.
    EXPECT_EQ(r.size, r.position);
    EXPECT_FALSE(r.failed);
  }
}

// Each damaged record answers 43 with one trace line; nothing of a stored
// count is made.
TEST(suObjTone, DamagedRecordsAnswer43) {
  struct Case {
    const char* what;
    std::function<void(suObjBytes&)> build;
    std::function<int(suObjReader&, qoMemReader*, suToneTarget&)> read;
    // Looks at the target after the refused read; which state counts as untouched differs by
    // record.
    std::function<bool(const suToneTarget&)> nothingMade;
  };
  auto readList = [](suObjReader& rd, qoMemReader* r, suToneTarget& t) {
    return rd.readToneList(r, t.tones, t.groups, t.waves, t.sets, 44100.0, 440.0);
  };
  auto readTone = [](suObjReader& rd, qoMemReader* r, suToneTarget& t) {
    return rd.readTone(r, t.tone, t.groups, t.waves, t.sets, 44100.0, 440.0);
  };
  auto noTones = [](const suToneTarget& t) { return t.tones.count() == 0; };
  // Writes a version 4 tone up to its base frequency and stops, so a case meant to get further has
  // to add a level block. Table entries hold this lambda by reference, which works because the
  // table is used only inside this test.
  auto toneHead = [](suObjBytes& b, double fine, double delay, double base) {
    b.u8(4).text("x").u8(1).u8(0).u8(1).u8(0).dbl(fine).dbl(delay).dbl(base);
  };
  const Case cases[] = {
      {"tone count 65535", [](suObjBytes& b) { b.u8(0).i16(65535).u8(4).u8(0); }, readList,
       noTones},
      {"NaN fine tune", [&](suObjBytes& b) { toneHead(b, kToneNaN, 0.0, 440.0); }, readTone,
       [](const suToneTarget& t) { return t.tone.fineTune == 0.0; }},
      {"base frequency 0", [&](suObjBytes& b) { toneHead(b, 0.0, 0.0, 0.0); }, readTone,
       [](const suToneTarget& t) { return t.tone.baseFrequency == 440.0; }},
      {"tremolo count past the bytes",
       [&](suObjBytes& b) {
         toneHead(b, 0.0, 0.0, 440.0);
         // Level block 5 with gain, reference frequency and no group, then a tremolo list that
         // claims 3000 entries with no byte behind it.
         b.u8(5).dbl(0.0).dbl(440.0).i16(0).u8(0).i16(3000);
       },
       readTone, [](const suToneTarget& t) { return t.tone.tremolos.count() == 0; }},
      {"reference frequency 0",
       [&](suObjBytes& b) {
         // The base frequency is valid, so the refusal has to come from the second double of the
         // level block, the reference frequency of 0.
         toneHead(b, 0.0, 0.0, 440.0);
         b.u8(5).dbl(0.0).dbl(0.0).i16(0).u8(0).i16(0).u8(0).i16(0);
       },
       readTone, [](const suToneTarget& t) { return t.tone.tremolos.count() == 0; }},
      {"tremolo partial count 200",
       [](suObjBytes& b) { b.u8(0).i16(1).u8(2).text("").u8(1).dbl(1.0).u8(0).u8(0).u8(0).u8(0).u8(200); },
       [](suObjReader& rd, qoMemReader* r, suToneTarget& t) {
         return rd.readTremoloList(r, t.tone.tremolos);
       },
       [](const suToneTarget& t) {
         // The tremolo is in the list before its partials are read, so it remains; the refused
         // count of 200 must leave the six partials it was made with.
         return t.tone.tremolos.count() == 1 && t.tone.tremolos.at(0)->partials.count() == 6;
       }},
      {"vibrato count 65535", [](suObjBytes& b) { b.u8(0).i16(65535).u8(3); },
       [](suObjReader& rd, qoMemReader* r, suToneTarget& t) {
         return rd.readVibratoList(r, t.tone.vibratos);
       },
       [](const suToneTarget& t) { return t.tone.vibratos.count() == 0; }},
      {"NaN vibrato rate", [](suObjBytes& b) { b.u8(3).text("").u8(1).dbl(kToneNaN).i16(0).dbl(1.0).dbl(0.0).u8(0); },
       [](suObjReader& rd, qoMemReader* r, suToneTarget& t) {
         // Appended to the target first, so that the target frees it and nothingMade can look at
         // its rate afterwards.
         suToneVibrato* v = new suToneVibrato();
         t.tone.vibratos.append(v);
         return rd.readVibrato(r, *v);
       },
       [](const suToneTarget& t) { return t.tone.vibratos.at(0)->rate == suToneVibrato().rate; }},
      {"envelope count 65535", [](suObjBytes& b) { b.u8(0).i16(65535).u8(1).dbl(0.0); },
       [](suObjReader& rd, qoMemReader* r, suToneTarget& t) {
         return rd.readEnvelope(r, t.tone.envelope);
       },
       // Refused before the envelope is emptied.
       [](const suToneTarget& t) { return t.tone.envelope.count() == suPcmTone().envelope.count(); }},
      {"NaN envelope level", [](suObjBytes& b) { b.u8(0).i16(1).u8(1).dbl(0.0).dbl(kToneNaN).dbl(0.0); },
       [](suObjReader& rd, qoMemReader* r, suToneTarget& t) {
         return rd.readEnvelope(r, t.tone.envelope);
       },
       [](const suToneTarget& t) { return t.tone.envelope.count() == 1; }},
      {"curve point count 40000",
       [](suObjBytes& b) { b.u8(1).u8(1).dbl(2.0).u8(0).i32(0).u8(0).u8(0).i16(40000); },
       [](suObjReader& rd, qoMemReader* r, suToneTarget& t) {
         return rd.readBreakCurve(r, t.tone.pitchCurve);
       },
       [](const suToneTarget& t) {
         // Compared with a new tone's curve, as a refused count must not have emptied the curve or
         // added to it.
         return t.tone.pitchCurve.count() == suPcmTone().pitchCurve.count();
       }},
      {"NaN curve range",
       [](suObjBytes& b) { b.u8(1).u8(1).dbl(kToneNaN).u8(0).i32(0).u8(0).u8(0).i16(0); },
       [](suObjReader& rd, qoMemReader* r, suToneTarget& t) {
         return rd.readBreakCurve(r, t.tone.pitchCurve);
       },
       [](const suToneTarget& t) {
         return t.tone.pitchCurve.count() == suPcmTone().pitchCurve.count();
       }},
      {"formant count 65535", [](suObjBytes& b) { b.u8(0).u8(0).u8(0).i16(65535).u8(2); },
       [](suObjReader& rd, qoMemReader* r, suToneTarget& t) {
         return rd.readFormantList(r, t.tone.formants, t.tone.tremolos, t.tone.vibratos, 440.0);
       },
       [](const suToneTarget& t) { return t.tone.formants.count() == 0; }},
      {"old partial count 65535", [](suObjBytes& b) { b.u8(0).i16(65535).u8(1); },
       [](suObjReader& rd, qoMemReader* r, suToneTarget& t) {
         suPartialList list;
         const int result = rd.readOldPartialList(r, list, t.tone.tremolos, t.tone.vibratos);
         // The list is local and out of reach of nothingMade, so it is checked here: -1 makes the
         // comparison with 43 fail if a partial was made.
         return list.count() == 0 ? result : -1;
       },
       [](const suToneTarget&) { return true; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    suObjBytes b;
    c.build(b);
    suToneTarget target;
    // Opened after the target is built and just before the read, so the lines counted come from
    // reading alone.
    qoTraceCapture log;
    ASSERT_TRUE(log.opened);
    qoMemReader r = b.reader();
    suObjReader reader;
    EXPECT_EQ(43, c.read(reader, &r, target));
    EXPECT_EQ(1, toneErrorLines(log));
    EXPECT_TRUE(c.nothingMade(target));
  }
}

}  // namespace

// A tone's stored layer group past the group list reads as no group, with
// one error line; the rest of the record is still read.
TEST(suObjTone, GroupReferencePastTheListReadsAsNone) {
  suToneGroupList written;
  for (int i = 0; i < 3; ++i) written.append(new suToneGroup());
  suPcmTone tone;
  // Stored as the number 3, which the lists of one and two groups below cannot satisfy.
  tone.toneGroup = written.at(2);
  tone.tremolos.append(new suToneTremolo());
  suObjWriter writer;
  qoByteBuffer w;
  ASSERT_EQ(0, writer.writeToneLevels(&w, tone, written));
  // The same bytes are read against lists of 1, 2 and 3 groups: 3 is past the end for the first
  // two, and for the last it is exactly the final entry, where a check one too strict would fail.
  for (int groups = 1; groups <= 3; ++groups) {
    SCOPED_TRACE(groups);
    suToneGroupList read;
    for (int i = 0; i < groups; ++i) read.append(new suToneGroup());
    suPcmTone back;
    suWaveList waves;
    qoTraceCapture log;
    qoMemReader r(w.data, w.size);
    suObjReader reader;
    ASSERT_EQ(0, reader.readToneLevels(&r, back, read, waves, 440.0));
    EXPECT_EQ(r.size, r.position);
    EXPECT_EQ(groups == 3 ? read.at(2) : nullptr, back.toneGroup);
    // The tremolo list follows the group number in the record, so finding its entry shows that the
    // read went on after the bad reference.
    EXPECT_EQ(1, back.tremolos.count());
    EXPECT_EQ(groups == 3 ? 0 : 1, toneErrorLines(log));
  }
}
