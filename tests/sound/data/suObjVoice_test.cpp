/*
 * Exercises the binary records that suObjWriter puts out and suObjReader takes in, from filter
 * stages, analysis sets and sweeps up to whole voice set-ups with tracks and samples. Records in
 * the writer's own layout go through expectRoundTrip, while older versions, odd values and damaged
 * input are mostly built by hand with suObjBytes and handed straight to the reader. Comparing the
 * read position with the record size shows up a version layout that takes too few bytes. The
 * damage tests keep a qoTraceCapture alive across the read and expect one error line for the one
 * failure.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "../../base/core/qoTraceCapture.h"
#include "suFilterStage.h"
#include "suObjReader.h"
#include "suObjTestUtil.h"
#include "suObjWriter.h"
#include "suPerfItem.h"
#include "suPerfItemList.h"
#include "suPerfMode.h"
#include "suAnalysisSet.h"
#include "suAnalysisSettings.h"
#include "suSweep.h"
#include "suToneParams.h"
#include "suToneTrack.h"
#include "suToneTrackList.h"
#include "suVarSet.h"
#include "suVarSetList.h"
#include "suVoiceSetup.h"

namespace {

const int kDamaged43 = suCodec::kDamaged;

// Counts error lines only: rfind with start 0 can match nowhere but at the front, so an "E:"
// further inside a message is not counted.
int voiceErrorLines(const qoTraceCapture& log) {
  int n = 0;
  for (const std::string& m : log.messages())
    if (m.rfind("E:", 0) == 0) ++n;
  return n;
}

// Writes a, reads it into b, writes b: the two records must match byte for
// byte and the whole record must be consumed.
template <class T>
void expectRoundTrip(const T& a, T& b, std::function<int(suObjWriter&, qoByteBuffer*, const T&)> write,
                     std::function<int(suObjReader&, qoMemReader*, T&)> read) {
  // An ASSERT that fails here returns from this helper only. The calling test goes on and then
  // checks a b that may be unread or half read, so its own failures can be mere followers of this
  // one.
  suObjWriter writer;
  qoByteBuffer first, second;
  ASSERT_EQ(0, write(writer, &first, a));
  qoMemReader r(first.data, first.size);
  suObjReader reader;
  ASSERT_EQ(0, read(reader, &r, b));
  // Matching bytes alone would not show a reader that stops early, since b could hold the right
  // values by default. The position check closes that gap.
  EXPECT_EQ(first.size, r.position);
  EXPECT_FALSE(r.failed);
  ASSERT_EQ(0, write(writer, &second, b));
  EXPECT_EQ(suObjBytesOf(first), suObjBytesOf(second));
}

// The numbers differ from one another, so two fields swapped on reading would show. The low-pass
// stays off between two stages that are on, and the centre of 880 is checked again by the callers.
void fillFilter(suFilterStage& f) {
  f.highPassOn = true;
  f.setHighPassCutoff(220.0);
  f.setHighPassGain(3);
  f.lowPassOn = false;
  f.setLowPassCutoff(3000.0);
  f.setLowPassGain(-2);
  f.bandPassOn = true;
  f.setBandPassCentre(880.0);
  f.setBandPassWidth(150.0);
  f.setBandPassGain(1);
}

// Only engines 0, 1 and 3 are filled, the same three the version 0 check loops over. The levels
// are exact binary fractions of mixed sign.
void fillSet(suAnalysisSet& s) {
  s.setSensitivity(0.25);
  s.setBits(10);
  s.widthCode = 5;
  s.rangeStart = 120;
  s.rangeWidth = 4000;
  s.referenceHz = 442.0;
  s.pitch = -0.5;
  s.pitchOn = 1;
  s.engines[0].enabled = false;
  s.engines[1].enabled = true;
  s.engines[3].enabled = true;
  s.engines[0].setInputLevel(0.125);
  s.engines[1].setInputLevel(-0.25);
  s.engines[3].setInputLevel(0.75);
  s.logAxis = 1;
  s.logPosition = 2.5;
}

}  // namespace

TEST(suObjVoice, SmallRecordsRoundTripByteForByte) {
  {
    suFilterStage a, b;
    fillFilter(a);
    // The record type has to be named, because the compiler cannot deduce it from lambdas that
    // still need converting to std::function.
    expectRoundTrip<suFilterStage>(
        a, b, [](suObjWriter& w, qoByteBuffer* o, const suFilterStage& x) { return w.writeFilterStage(o, x); },
        [](suObjReader& r, qoMemReader* i, suFilterStage& x) { return r.readFilterStage(i, x); });
    // A field that neither side handled would still give two equal records, so a few values are
    // also checked directly in b.
    EXPECT_TRUE(b.highPassOn);
    EXPECT_DOUBLE_EQ(880.0, b.bandPassCentre());
    EXPECT_EQ(-2, b.lowPassGain());
  }
  {
    suAnalysisSet a, b;
    fillSet(a);
    expectRoundTrip<suAnalysisSet>(
        a, b, [](suObjWriter& w, qoByteBuffer* o, const suAnalysisSet& x) { return w.writeSpectrumSet(o, x); },
        [](suObjReader& r, qoMemReader* i, suAnalysisSet& x) { return r.readSpectrumSet(i, x); });
    EXPECT_EQ(10, b.bits);
    EXPECT_DOUBLE_EQ(0.75, b.engines[3].inputLevel);
    EXPECT_DOUBLE_EQ(2.5, b.logPosition);
  }
  {
    suAnalysisSettings a, b;
    a.gain = 0.3;
    a.sensitivity = 0.6;
    a.bits = 11;
    a.widthCode = 3;
    a.rangeStart = 50.0;
    a.referenceHz = 415.0;
    expectRoundTrip<suAnalysisSettings>(
        a, b,
        [](suObjWriter& w, qoByteBuffer* o, const suAnalysisSettings& x) { return w.writeSpectrumSettings(o, x); },
        [](suObjReader& r, qoMemReader* i, suAnalysisSettings& x) { return r.readSpectrumSettings(i, x); });
    EXPECT_EQ(11, b.bits);
  }
  {
    suSweep a, b;
    a.enabled = 1;
    // A negative value is needed here: -7 is stored as the byte 0xf9, which would come back as 249
    // if it were read unsigned.
    a.semitones = -7;
    a.fine = 0.25;
    a.flagA = 1;
    a.mode = 4;
    expectRoundTrip<suSweep>(
        a, b, [](suObjWriter& w, qoByteBuffer* o, const suSweep& x) { return w.writeSweep(o, x); },
        [](suObjReader& r, qoMemReader* i, suSweep& x) { return r.readSweep(i, x); });
    EXPECT_EQ(-7, b.semitones);  // sign-extended
    EXPECT_EQ(4, b.mode);
  }
  {
    suVarSetList a, b;
    suVarSet* s = a.append(new suVarSet());
    s->name = qoStr("soft");
    // Above 127 on purpose: as a signed byte, 200 would read back as -56.
    s->code = 200;
    s->lowNote = 36;
    s->highNote = 96;
    a.append(new suVarSet())->name = qoStr("hard");
    expectRoundTrip<suVarSetList>(
        a, b, [](suObjWriter& w, qoByteBuffer* o, const suVarSetList& x) { return w.writeVarSetList(o, x); },
        [](suObjReader& r, qoMemReader* i, suVarSetList& x) { return r.readVarSetList(i, x); });
    ASSERT_EQ(2, b.count());
    EXPECT_EQ(200, b.at(0)->code);  // one byte, read back as 0-255
    EXPECT_EQ(96, b.at(0)->highNote);
  }
}

TEST(suObjVoice, OlderAndOddStoredValues) {
  suObjReader reader;
  // The third field is the byte stored after the double, and mode is what the sweep must hold
  // afterwards. A zero byte gives 1 and a nonzero one gives 2, so a stored 3 in version 0 also
  // ends as 2.
  struct SweepCase {
    int version, third, mode;
  } sweeps[] = {{1, 1, 2}, {1, 0, 1}, {0, 3, 2}, {0, 0, 1}};
  for (const SweepCase& c : sweeps) {
    suObjBytes b;
    b.u8(c.version).u8(0xfe).dbl(0.5).u8(c.third).u8(1).u8(0);
    // Version 1 carries one more byte at the end. The position check below therefore expects 14
    // bytes for version 1 and 13 for version 0.
    if (c.version >= 1) b.u8(1);
    suSweep sweep;
    qoMemReader r = b.reader();
    ASSERT_EQ(0, reader.readSweep(&r, sweep));
    EXPECT_EQ(c.mode, sweep.mode) << c.version << "/" << c.third;
    EXPECT_EQ(-2, sweep.semitones);
    EXPECT_EQ(b.buf.size, r.position);
  }
  // Only a stored 1 stays 1. The values 0, 2 and 7 all come back as mode 2, and the read still
  // succeeds.
  for (int stored : {0, 1, 2, 7}) {
    suObjBytes b;
    b.u8(0).u8(stored).u8(1);
    suPerfMode mode;
    qoMemReader r = b.reader();
    ASSERT_EQ(0, reader.readPerfMode(&r, mode));
    EXPECT_EQ(stored == 1 ? 1 : 2, mode.mode) << stored;
  }
  // An analysis set of version 0: no engine values, no view tail.
  suAnalysisSet fresh, set;
  suObjBytes b;
  // The last three bytes are the enabled flags of engines 0, 1 and 3, so 1, 0, 1 turns engine 0 on
  // and engine 1 off.
  b.u8(0).dbl(0.5).u8(9).u8(4).i32(10).i32(2000).dbl(440.0).dbl(0.0).u8(0).u8(1).u8(0).u8(1);
  qoMemReader r = b.reader();
  ASSERT_EQ(0, reader.readSpectrumSet(&r, set));
  EXPECT_EQ(b.buf.size, r.position);
  EXPECT_EQ(9, set.bits);
  EXPECT_EQ(4, set.widthCode);
  // The expected values come from an untouched set, so this check follows the defaults if they are
  // changed.
  for (int e : {0, 1, 3}) EXPECT_DOUBLE_EQ(fresh.engines[e].inputLevel, set.engines[e].inputLevel);
  EXPECT_TRUE(set.engines[0].enabled);
  EXPECT_FALSE(set.engines[1].enabled);
  EXPECT_EQ(fresh.logAxis, set.logAxis);
  EXPECT_DOUBLE_EQ(fresh.logPosition, set.logPosition);
}

TEST(suObjVoice, TrackListKeepsOneSoundTrack) {
  suObjWriter writer;
  suObjReader reader;
  // No stored tracks: one empty sound track.
  {
    suObjBytes b;
    b.u8(0).i16(0);
    suToneTrackList list;
    // Two tracks are put in beforehand to show that reading replaces what the list held: three
    // would be wrong, and so would two.
    list.addTrack();
    list.addTrack();
    qoMemReader r = b.reader();
    ASSERT_EQ(0, reader.readTrackList(&r, list));
    ASSERT_EQ(1, list.count());
    EXPECT_EQ(suToneTrack::kSound, list.at(0)->kind);
  }
  // Two kind-1 tracks (stored kind 2): both into the one sound track.
  {
    suToneTrack one, two;
    one.setLevel(0.25);
    two.setLevel(-0.5);
    qoByteBuffer a, c;
    ASSERT_EQ(0, writer.writeTrackA(&a, one));
    ASSERT_EQ(0, writer.writeTrackA(&c, two));
    suObjBytes b;
    // Each track is a kind byte followed by the bytes of writeTrackA. The second record lands on
    // the same sound track as the first, so its level of -0.5 replaces 0.25.
    b.u8(0).i16(2).u8(2).append(a).u8(2).append(c);
    suToneTrackList list;
    qoMemReader r = b.reader();
    ASSERT_EQ(0, reader.readTrackList(&r, list));
    ASSERT_EQ(1, list.count());
    EXPECT_DOUBLE_EQ(-0.5, list.firstSound()->level());
    EXPECT_EQ(b.buf.size, r.position);
  }
  // An unknown kind ends the read with 29 and one trace line.
  {
    suObjBytes b;
    b.u8(0).i16(1).u8(3).u8(1);  // two bytes: the count check passes
    suToneTrackList list;
    // Has to exist before the read, or the trace line would be missed.
    qoTraceCapture log;
    qoMemReader r = b.reader();
    EXPECT_EQ(int{suObjReader::kTrackKind}, reader.readTrackList(&r, list));
    EXPECT_EQ(1, voiceErrorLines(log));
  }
}

TEST(suObjVoice, VoiceSetupRoundTripAndOlderParameters) {
  suVoiceSetup a, b;
  a.optionOn = 1;
  a.optionPercent = 75;
  a.modeCode = 9;
  fillSet(a.spectrum);
  a.tracks.clear();
  // The sound goes in ahead of the ordinary track because the reader puts it first; the second
  // write can then repeat the order of the first.
  a.tracks.addSound()->setLevel(0.5);
  suToneTrack* t = a.tracks.addTrack();
  t->name = qoStr("take 2");
  t->setLevel(-0.25);
  fillFilter(t->working.filter);
  t->working.viewStart = 12;
  t->working.viewLength = 480;
  a.params.setValue(37, a.params.value(37));
  expectRoundTrip<suVoiceSetup>(
      a, b, [](suObjWriter& w, qoByteBuffer* o, const suVoiceSetup& x) { return w.writeVoiceSetup(o, x); },
      [](suObjReader& r, qoMemReader* i, suVoiceSetup& x) { return r.readVoiceSetup(i, x); });
  EXPECT_EQ(9, b.modeCode);
  EXPECT_EQ(75, b.optionPercent);
  ASSERT_EQ(2, b.tracks.count());
  suToneTrack* track = b.tracks.firstTrack();
  ASSERT_NE(nullptr, track);
  EXPECT_EQ(qoStr("take 2"), track->name);
  EXPECT_EQ(480, track->working.viewLength);
  EXPECT_DOUBLE_EQ(880.0, track->working.filter.bandPassCentre());

  // Version 2: the parameters are signed bytes on their 0-127 scale.
  suObjWriter writer;
  qoByteBuffer set, list;
  ASSERT_EQ(0, writer.writeSpectrumSet(&set, a.spectrum));
  suObjBytes v2;
  // Hand-built version 2 record: four leading bytes, the analysis set, an empty track list and
  // four parameter bytes. 0xf6 is 246, which is -10 as a signed byte.
  v2.u8(2).u8(0).u8(0xf6).u8(6).append(set).u8(0).i16(0).u8(127).u8(0).u8(64).u8(1);
  suVoiceSetup old;
  suObjReader reader;
  qoMemReader r = v2.reader();
  ASSERT_EQ(0, reader.readVoiceSetup(&r, old));
  EXPECT_EQ(-10, old.optionPercent);  // sign-extended
  // Built through setScaled so that the scaling rule is not repeated here. The calls follow the
  // stored order 27, 37, 59, 48, which is not ascending: the byte 64 belongs to 59 and the last
  // byte, 1, to 48.
  suToneParams expected;
  expected.setScaled(27, 127);
  expected.setScaled(37, 0);
  expected.setScaled(59, 64);
  expected.setScaled(48, 1);
  for (int id : {27, 37, 59, 48}) EXPECT_DOUBLE_EQ(expected.value(id), old.params.value(id)) << id;
  EXPECT_EQ(v2.buf.size, r.position);
}

TEST(suObjVoice, PerfItemListCompactAndVariationReferences) {
  suVarSetList sets;
  sets.append(new suVarSet())->name = qoStr("normal");
  suVarSet* second = sets.append(new suVarSet());
  suPerfItemList items;
  suPerfItem* on = items.append(new suPerfItem());
  on->name = qoStr("on");
  on->enabled = 1;
  // The item points at a set in the list, and the record holds only a reference to it. Reading
  // with the same list must give back this very pointer.
  on->varSet = second;
  on->releaseTime = 1.5;
  suPerfItem* off = items.append(new suPerfItem());
  off->name = qoStr("off");
  off->enabled = 0;

  suObjWriter writer;
  qoByteBuffer full;
  ASSERT_EQ(0, writer.writePerfItemList(&full, items, &sets));
  suPerfItemList back;
  suObjReader reader;
  {
    qoMemReader r(full.data, full.size);
    ASSERT_EQ(0, reader.readPerfItemList(&r, back, &sets));
    ASSERT_EQ(2, back.count());
    EXPECT_EQ(second, back.at(0)->varSet);
    EXPECT_EQ(0, back.at(1)->enabled);
    EXPECT_DOUBLE_EQ(1.5, back.at(0)->releaseTime);
    EXPECT_EQ(full.size, r.position);
  }
  // Compact: only the enabled item, and the count says one.
  writer.compact = 1;
  qoByteBuffer compact;
  ASSERT_EQ(0, writer.writePerfItemList(&compact, items, &sets));
  ASSERT_GE(compact.size, 3);
  // The count follows the version byte as two bytes, low byte first, so at least three bytes must
  // be there before it is looked at.
  EXPECT_EQ(1, compact.data[1] | (compact.data[2] << 8));
  {
    qoMemReader r(compact.data, compact.size);
    ASSERT_EQ(0, reader.readPerfItemList(&r, back, &sets));
    ASSERT_EQ(1, back.count());  // emptied first
    EXPECT_EQ(qoStr("on"), back.at(0)->name);
  }
  // The workspace gives no list: the reference byte is 0.
  writer.compact = 0;
  qoByteBuffer ws;
  ASSERT_EQ(0, writer.writePerfItem(&ws, *on, nullptr));
  // The sum is 31. It depends on the two letters of the name, so the same reference sits at 32 in
  // the record of "off" further down.
  const int refAt = 1 + 1 + 2 + 8 + 1 + 8 + 1 + 1 + 8;  // version, name "on", ..., release
  ASSERT_GT(ws.size, refAt);
  EXPECT_EQ(0, ws.data[refAt]);
  // A stored position past the list leaves no set; version 6 keeps the
  // enabled flag at its default.
  qoByteBuffer item;
  ASSERT_EQ(0, writer.writePerfItem(&item, *off, &sets));
  std::vector<uint8_t> bytes = suObjBytesOf(item);
  bytes[0] = 6;
  // With only two sets in the list, 9 refers to nothing. The read must still answer 0 and merely
  // leave the pointer null.
  bytes[1 + 1 + 3 + 8 + 1 + 8 + 1 + 1 + 8] = 9;
  // Takes off the last byte, the enabled flag, which a version 6 record does not have. Left in
  // place, it would remain unread and fail the position check.
  bytes.pop_back();
  suPerfItem fresh, v6;
  qoMemReader r(bytes.data(), (int)bytes.size());
  ASSERT_EQ(0, reader.readPerfItem(&r, v6, &sets));
  EXPECT_EQ(nullptr, v6.varSet);
  EXPECT_EQ(fresh.enabled, v6.enabled);
  EXPECT_EQ((int)bytes.size(), r.position);
}

TEST(suObjVoice, DamagedCountsAnswer43BeforeMakingAnything) {
  suObjReader reader;
  struct Case {
    const char* what;
    std::function<int(qoMemReader*)> read;
    // Tells how many entries the failed read has left behind, not counting the sound track that a
    // track list keeps.
    std::function<int()> made;
  };
  suVarSetList sets;
  suPerfItemList items;
  suToneTrackList tracks;
  Case cases[] = {
      {"variation sets", [&](qoMemReader* r) { return reader.readVarSetList(r, sets); },
       [&] { return sets.count(); }},
      {"items", [&](qoMemReader* r) { return reader.readPerfItemList(r, items, &sets); },
       [&] { return items.count(); }},
      {"tracks", [&](qoMemReader* r) { return reader.readTrackList(r, tracks); },
       [&] { return tracks.count() - 1; }},
  };
  for (const Case& c : cases) {
    suObjBytes b;
    // Claims 30000 entries with two bytes left to hold them. The reader must refuse on the count
    // itself, before it creates any entry.
    b.u8(0).i16(30000).u8(0).u8(0);
    // Made afresh for each case, so one case's error line is not counted in the next.
    qoTraceCapture log;
    qoMemReader r = b.reader();
    EXPECT_EQ(kDamaged43, c.read(&r)) << c.what;
    EXPECT_EQ(0, c.made()) << c.what;
    EXPECT_EQ(1, voiceErrorLines(log)) << c.what;
  }
  // A NaN in the filter stage and a rate of 0 in an old track core.
  {
    suObjBytes b;
    b.u8(0).u8(1).dbl(std::numeric_limits<double>::quiet_NaN()).u8(0).u8(0).dbl(1.0).u8(0).u8(0)
        .dbl(1.0).dbl(1.0).u8(0);
    suFilterStage stage;
    qoTraceCapture log;
    qoMemReader r = b.reader();
    EXPECT_EQ(kDamaged43, reader.readFilterStage(&r, stage));
    // The stored flag was 1, so false here shows that a refused record does not leave its first
    // fields in the stage.
    EXPECT_FALSE(stage.highPassOn);
    EXPECT_EQ(1, voiceErrorLines(log));
  }
  {
    suObjBytes b;
    b.u8(0).dbl(0.0).dbl(0.0);
    suToneTrack track;
    qoTraceCapture log;
    qoMemReader r = b.reader();
    EXPECT_EQ(kDamaged43, reader.readTrackCore(&r, track));
    EXPECT_EQ(1, voiceErrorLines(log));
  }
  // A record cut short.
  {
    suObjBytes b;
    // A version 0 perf mode takes three bytes, as in the stored-value test above; here the last
    // one is missing.
    b.u8(0).u8(1);
    suPerfMode mode;
    qoTraceCapture log;
    qoMemReader r = b.reader();
    EXPECT_EQ(kDamaged43, reader.readPerfMode(&r, mode));
    EXPECT_EQ(1, voiceErrorLines(log));
  }
}

// A set-up whose ordinary track holds frames and stands ahead of the tone's
// sound in the list: the reader makes the sound track first, so the record
// must already hold it first for the second write to repeat the first byte
// for byte, whatever the track rebuilds from its frames after reading them.
TEST(suObjVoice, SetupWithSoundAndFilledTrackRewritesTheSame) {
  suVoiceSetup a, b;
  a.tracks.clear();
  suToneTrack* t = a.tracks.addTrack();
  suToneTrack* sound = a.tracks.addSound();
  sound->setLevel(0.5);
  sound->audio.selection.cursorShown = true;
  sound->audio.selection.cursorPosition = 17;
  sound->working.viewStart = 3;
  sound->working.viewLength = 90;
  t->name = qoStr("Tr01");
  t->setLevel(-0.25);
  fillSet(t->analysis);
  fillFilter(t->working.filter);
  ASSERT_TRUE(t->createSilence(400, 22050.0, 5));
  // Gives a pattern that repeats every 101 frames and stays within -50/64 and 50/64, about 0.78
  // either way. Frame 7, checked at the end, gets 259 % 101 = 57, so (57 - 50) / 64 = 0.109375.
  for (int32_t i = 0; i < 400; ++i) t->audio.writeSample(i, ((i * 37) % 101 - 50) / 64.0);
  t->audio.fixedFormat = 1;
  t->audio.selection.cursorShown = true;
  t->audio.selection.cursorPosition = 120;
  t->working.viewStart = 40;
  t->working.viewLength = 300;
  expectRoundTrip<suVoiceSetup>(
      a, b, [](suObjWriter& w, qoByteBuffer* o, const suVoiceSetup& x) { return w.writeVoiceSetup(o, x); },
      [](suObjReader& r, qoMemReader* i, suVoiceSetup& x) { return r.readVoiceSetup(i, x); });
  ASSERT_EQ(2, b.tracks.count());
  // The sound was added second in a but comes back first, so entries of a and b cannot be compared
  // by position.
  EXPECT_EQ(suToneTrack::kSound, b.tracks.at(0)->kind);
  EXPECT_DOUBLE_EQ(0.5, b.tracks.at(0)->level());
  suToneTrack* back = b.tracks.firstTrack();
  ASSERT_NE(nullptr, back);
  EXPECT_EQ(400, back->audio.frameCount);
  EXPECT_DOUBLE_EQ(22050.0, back->audio.sampleRate);
  EXPECT_TRUE(back->audio.selection.cursorShown);
  EXPECT_EQ(120, back->audio.selection.cursorPosition);
  EXPECT_EQ(400, back->working.frameCount);  // rebuilt from the frames read
  // Compared with what the source track reads back, not with the formula, so rounding done when
  // the sample was stored does not matter.
  EXPECT_DOUBLE_EQ(t->audio.readSample(7), back->audio.readSample(7));
}
