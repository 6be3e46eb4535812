// The older forms of the voice set-up, track, performance-item, sweep and
// variation-set records, each written here field by field as the stored
// layouts give them, and the performance body as a whole.

#include <gtest/gtest.h>

#include <algorithm>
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
#include "suWaveData.h"
#include "suWaveWriter.h"
#include "waveOpContext.h"

namespace {

int oldVoiceErrorLines(const qoTraceCapture& log) {
  int n = 0;
  for (const std::string& m : log.messages())
    if (m.rfind("E:", 0) == 0) ++n;
  return n;
}

// The filter-stage record with values unlike the stage's defaults.
void putOldFilter(suObjBytes& b) {
  b.u8(0).u8(1).dbl(300.0).u8(0xfc).u8(0).dbl(5000.0).u8(2).u8(1).dbl(660.0).dbl(80.0).u8(3);
}

void expectOldFilter(const suFilterStage& f, const std::string& what) {
  EXPECT_TRUE(f.highPassOn) << what;
  EXPECT_DOUBLE_EQ(300.0, f.highPassCutoff()) << what;
  EXPECT_EQ(-4, f.highPassGain()) << what;
  EXPECT_FALSE(f.lowPassOn) << what;
  EXPECT_DOUBLE_EQ(5000.0, f.lowPassCutoff()) << what;
  EXPECT_EQ(2, f.lowPassGain()) << what;
  EXPECT_TRUE(f.bandPassOn) << what;
  EXPECT_DOUBLE_EQ(660.0, f.bandPassCentre()) << what;
  EXPECT_DOUBLE_EQ(80.0, f.bandPassWidth()) << what;
  EXPECT_EQ(3, f.bandPassGain()) << what;
}

// A raw block of doubles: the count, then the values.
void putRawDoubles(suObjBytes& b, const std::vector<double>& v) {
  b.i32(static_cast<int32_t>(v.size()));
  for (double d : v) b.dbl(d);
}

// Level g 40, the fourth engine on with e -30: the old cores' middle part.
void putOldLevelAndEngine(suObjBytes& b) { b.u8(40).u8(1).u8(0xe2); }

// A key curve record of the current form.
void putCurve(suObjBytes& b, int centre, double base) {
  b.u8(1).u8(centre).dbl(base).dbl(2.0).dbl(0.1).dbl(0.2).dbl(-0.3).dbl(0.4);
}

const std::vector<double> kOldFrames = {0.5, -0.25, 0.125, 0.0, -1.0, 0.75};

}  // namespace

// Every older track form in a track list: the values land in the one sound
// track or in a new ordinary track, the old formats give the audio its rate,
// and the old forms without a cursor flag show the cursor.
TEST(suObjVoiceOld, OldTracksReadIntoTheList) {
  struct Case {
    const char* what;
    int storedKind;  // 2 the tone's sound, 1 an ordinary track
    std::function<void(suObjBytes&)> put;
    double rate;      // 0: the audio stays empty, without a format
    bool cursorShown;
    const char* name;
    int frames;
  };
  const Case cases[] = {
      {"sound, first byte 0", 2,
       [](suObjBytes& b) {
         b.u8(0).dbl(123.0).dbl(11025.0);
         putOldLevelAndEngine(b);
         b.i32(5).i32(60).i32(7);
         putOldFilter(b);
       },
       11025.0, false, "", 0},
      {"sound, core 1", 2,
       [](suObjBytes& b) {
         b.u8(1).u8(1);
         putOldLevelAndEngine(b);
         b.i32(5).i32(60).u8(1).i32(7);
         putOldFilter(b);
       },
       0.0, true, "", 0},
      {"sound, core 0", 2,
       [](suObjBytes& b) {
         b.u8(1).u8(0).dbl(9.0).dbl(8000.0);
         putOldLevelAndEngine(b);
         b.i32(5).i32(60).i32(7);
         putOldFilter(b);
       },
       8000.0, true, "", 0},
      {"track 0", 1,
       [](suObjBytes& b) {
         b.u8(0).text("take").dbl(16000.0).dbl(1.0);
         putOldLevelAndEngine(b);
         b.i32(5).i32(60).i32(7);
         putOldFilter(b);
         putRawDoubles(b, kOldFrames);
       },
       16000.0, true, "take", 6},
      {"track 1, core 0", 1,
       [](suObjBytes& b) {
         b.u8(1).u8(0).dbl(9.0).dbl(12000.0);
         putOldLevelAndEngine(b);
         b.i32(5).i32(60).i32(7);
         putOldFilter(b);
         b.text("take");
         putRawDoubles(b, kOldFrames);
       },
       12000.0, true, "take", 6},
      {"track 1, core 1", 1,
       [](suObjBytes& b) {
         b.u8(1).u8(1);
         putOldLevelAndEngine(b);
         b.i32(5).i32(60).u8(0).i32(7);
         putOldFilter(b);
         b.text("take");
         putRawDoubles(b, kOldFrames);
       },
       44100.0, false, "take", 6},  // the rate of the track's empty audio
  };
  suObjReader reader;
  for (const Case& c : cases) {
    suObjBytes b;
    b.u8(0).i16(1).u8(c.storedKind);
    c.put(b);
    suToneTrackList list;
    qoMemReader r = b.reader();
    ASSERT_EQ(0, reader.readTrackList(&r, list)) << c.what;
    EXPECT_EQ(b.buf.size, r.position) << c.what;
    const bool sound = c.storedKind == 2;
    ASSERT_EQ(sound ? 1 : 2, list.count()) << c.what;
    suToneTrack* t = sound ? list.firstSound() : list.firstTrack();
    ASSERT_NE(nullptr, t) << c.what;
    EXPECT_DOUBLE_EQ(0.4, t->level()) << c.what;
    EXPECT_TRUE(t->analysis.engines[3].enabled) << c.what;
    EXPECT_DOUBLE_EQ(-0.3, t->analysis.engines[3].inputLevel) << c.what;
    EXPECT_EQ(5, t->working.viewStart) << c.what;
    EXPECT_EQ(60, t->working.viewLength) << c.what;
    EXPECT_EQ(c.cursorShown, t->audio.selection.cursorShown) << c.what;
    EXPECT_EQ(7, t->audio.selection.cursorPosition) << c.what;
    expectOldFilter(t->working.filter, c.what);
    if (c.rate > 0.0) {
      EXPECT_DOUBLE_EQ(c.rate, t->audio.sampleRate) << c.what;
      EXPECT_EQ(5, t->audio.typeCode) << c.what;  // mono 64-bit float
    } else {
      EXPECT_EQ(0, t->audio.typeCode) << c.what;
    }
    if (!sound) {
      EXPECT_EQ(qoStr(c.name), t->name) << c.what;
    }
    EXPECT_EQ(c.frames, t->audio.frameCount) << c.what;
    if (c.frames > 0) {
      EXPECT_DOUBLE_EQ(-0.25, t->audio.readSample(1)) << c.what;
      EXPECT_EQ(c.frames, t->working.frameCount) << c.what;  // rebuilt
    }
  }
}

// An old track whose rate is 0, or whose raw block is longer than the
// bytes, ends the list's read with 43 before any frames are made for it.
TEST(suObjVoiceOld, OldTrackDamagedSamples) {
  suObjReader reader;
  const std::function<void(suObjBytes&)> puts[] = {
      [](suObjBytes& b) {  // sound, first byte 0
        b.u8(2).u8(0).dbl(1.0).dbl(0.0);
        putOldLevelAndEngine(b);
        b.i32(0).i32(0).i32(0);
        putOldFilter(b);
      },
      [](suObjBytes& b) {  // track 0: the raw block's rate
        b.u8(1).u8(0).text("x").dbl(0.0).dbl(1.0);
        putOldLevelAndEngine(b);
        b.i32(0).i32(0).i32(0);
        putOldFilter(b);
        putRawDoubles(b, kOldFrames);
      },
      [](suObjBytes& b) {  // track 0: a raw count of 2^30
        b.u8(1).u8(0).text("x").dbl(8000.0).dbl(1.0);
        putOldLevelAndEngine(b);
        b.i32(0).i32(0).i32(0);
        putOldFilter(b);
        b.i32(1 << 30).dbl(0.5);
      },
  };
  for (const auto& put : puts) {
    suObjBytes b;
    b.u8(0).i16(1);
    put(b);
    suToneTrackList list;
    qoTraceCapture log;
    qoMemReader r = b.reader();
    EXPECT_EQ(int{suCodec::kDamaged}, reader.readTrackList(&r, list));
    EXPECT_EQ(1, oldVoiceErrorLines(log));
    for (int i = 0; i < list.count(); ++i) EXPECT_EQ(0, list.at(i)->audio.frameCount);
  }
}

// Voice set-ups of versions 0 and 1: the analysis fields in their old
// order, the two engine switches swapped, and from version 1 the four
// parameters on their 0-127 scale.
TEST(suObjVoiceOld, VoiceSetupVersionsZeroAndOne) {
  suObjWriter writer;
  suToneTrack sound;
  sound.setLevel(0.75);
  qoByteBuffer soundRecord;
  ASSERT_EQ(0, writer.writeTrackA(&soundRecord, sound));
  for (int version : {0, 1}) {
    suObjBytes b;
    b.u8(version).dbl(415.0).u8(0x55).u8(9).u8(5).u8(25).u8(0xce).u8(30).u8(1).u8(0).u8(0x66)
        .u8(1).u8(80);
    b.u8(0).i16(1).u8(2).append(soundRecord);
    if (version == 1) b.u8(127).u8(0).u8(64).u8(1);
    suVoiceSetup fresh, setup;
    suObjReader reader;
    qoMemReader r = b.reader();
    ASSERT_EQ(0, reader.readVoiceSetup(&r, setup)) << version;
    EXPECT_EQ(b.buf.size, r.position) << version;
    EXPECT_DOUBLE_EQ(415.0, setup.spectrum.referenceHz);
    EXPECT_EQ(9, setup.modeCode);
    EXPECT_EQ(5, setup.spectrum.widthCode);
    EXPECT_DOUBLE_EQ(0.25, setup.spectrum.engines[0].inputLevel);
    EXPECT_DOUBLE_EQ(-0.5, setup.spectrum.engines[1].inputLevel);
    EXPECT_DOUBLE_EQ(0.3, setup.spectrum.sensitivity);
    EXPECT_TRUE(setup.spectrum.engines[1].enabled);
    EXPECT_FALSE(setup.spectrum.engines[0].enabled);
    EXPECT_EQ(1, setup.optionOn);
    EXPECT_EQ(80, setup.optionPercent);
    ASSERT_EQ(1, setup.tracks.count());
    EXPECT_DOUBLE_EQ(0.75, setup.tracks.firstSound()->level());
    suToneParams expected;
    if (version == 1) {
      expected.setScaled(27, 127);
      expected.setScaled(37, 0);
      expected.setScaled(59, 64);
      expected.setScaled(48, 1);
    }
    for (int id : {27, 37, 59, 48})
      EXPECT_DOUBLE_EQ(expected.value(id), setup.params.value(id)) << version << "/" << id;
  }
}

namespace {

// A 16-bit wave of 100 frames at 22050 Hz with a ramp, as the wave-data
// record holds it.
void fillOldItemWave(suWaveData& w, double rate) {
  waveOpContext ctx;
  ASSERT_TRUE(w.setFormatAndResize(ctx, 100, rate, 2));
  for (int32_t i = 0; i < 100; ++i) w.writeSample(i, (i - 50) / 64.0);
}

// Samples-and-reference record of version 1: 16-bit mono frames held in
// the record.
void putSamples16(suObjBytes& b, double rate, int frames) {
  b.u8(1).u8(2).dbl(rate).u8(0).text("").u8(1).dbl(0.0);
  b.u8(0).i32(2).i32(frames);
  for (int i = 0; i < frames; ++i) b.i16(i * 100);
}

}  // namespace

// Performance items of versions 0 to 6: each built field by field and read
// through readPerfItem, so refreshAfterLoad runs on the result too.
TEST(suObjVoiceOld, PerformanceItemVersionsZeroToSix) {
  suWaveWriter waveWriter;
  suWaveData wave;
  fillOldItemWave(wave, 22050.0);
  qoByteBuffer waveRecord;
  ASSERT_EQ(0, waveWriter.writeWaveData(&waveRecord, wave));

  suObjReader reader;
  const suPerfItem fresh;
  // Version 5: analysis offset = 2205 frames at 22050 Hz.
  {
    suObjBytes b;
    b.u8(5).text("v5").u8(0xe2).u8(0x7f).u8(50).u8(20).u8(3).dbl(100.0).dbl(430.0).u8(1).i32(2205);
    b.u8(1).u8(1).u8(60).u8(0).dbl(261.5).dbl(0.0).u8(0xfd);  // key information
    b.append(waveRecord);
    suPerfItem item;
    qoMemReader r = b.reader();
    ASSERT_EQ(0, reader.readPerfItem(&r, item, nullptr));
    EXPECT_EQ(b.buf.size, r.position);
    EXPECT_EQ(qoStr("v5"), item.name);
    EXPECT_DOUBLE_EQ(-0.3, item.displayLevel);
    EXPECT_DOUBLE_EQ(0.5, item.spectrumSettings.gain);
    EXPECT_DOUBLE_EQ(0.2, item.spectrumSettings.sensitivity);
    EXPECT_EQ(3, item.spectrumSettings.widthCode);
    EXPECT_DOUBLE_EQ(100.0, item.spectrumSettings.rangeStart);
    EXPECT_DOUBLE_EQ(430.0, item.spectrumSettings.referenceHz);
    EXPECT_EQ(1, item.analysisOn);
    EXPECT_DOUBLE_EQ(0.1, item.analysisOffset);
    EXPECT_EQ(60, item.keyInfo.rootKey);
    EXPECT_EQ(100, item.wave.frameCount);
    EXPECT_EQ(fresh.enabled, item.enabled);
    EXPECT_DOUBLE_EQ(fresh.releaseTime, item.releaseTime);
  }
  // Version 4: the wave's view and selection, then the samples alone.
  {
    suObjBytes b;
    b.u8(4).text("v4").u8(1).u8(25).i32(4).i32(80).u8(0xf6).u8(40).u8(6).dbl(50.0).dbl(445.0)
        .u8(9).u8(0x33).i32(10).i32(30).u8(1).u8(1).i32(50).u8(1).i32(441).u8(1);
    putSamples16(b, 22050.0, 100);
    suPerfItem item;
    qoMemReader r = b.reader();
    ASSERT_EQ(0, reader.readPerfItem(&r, item, nullptr));
    EXPECT_EQ(b.buf.size, r.position);
    EXPECT_EQ(qoStr("v4"), item.name);
    EXPECT_EQ(1, item.wave.flagA);
    EXPECT_DOUBLE_EQ(0.25, item.displayLevel);
    EXPECT_EQ(4, item.wave.viewStart);
    EXPECT_EQ(80, item.wave.viewWidth);
    EXPECT_DOUBLE_EQ(-0.1, item.spectrumSettings.gain);
    EXPECT_DOUBLE_EQ(0.4, item.spectrumSettings.sensitivity);
    EXPECT_EQ(6, item.spectrumSettings.widthCode);
    EXPECT_DOUBLE_EQ(445.0, item.spectrumSettings.referenceHz);
    EXPECT_EQ(9, item.wave.zoom);
    EXPECT_EQ(10, item.wave.selection.position(1));
    EXPECT_EQ(30, item.wave.selection.position(2));
    EXPECT_TRUE(item.wave.selection.hasSelection);
    EXPECT_TRUE(item.wave.selection.cursorShown);
    EXPECT_EQ(50, item.wave.selection.cursorPosition);
    EXPECT_EQ(1, item.analysisOn);
    EXPECT_DOUBLE_EQ(0.02, item.analysisOffset);
    EXPECT_EQ(1, item.wave.fixedFormat);
    EXPECT_EQ(100, item.wave.frameCount);
    EXPECT_EQ(2, item.wave.typeCode);
  }
  // Versions 0 to 3: raw doubles at rate a; each version adds its fields.
  for (int version = 0; version <= 3; ++version) {
    suObjBytes b;
    b.u8(version).text("old").dbl(11025.0).dbl(999.0).u8(1).u8(0xf6).i32(1).i32(5).u8(30)
        .u8(60).i32(3).u8(2).dbl(25.0).dbl(450.0);
    putRawDoubles(b, kOldFrames);
    if (version >= 1) b.u8(10).u8(0x44).i32(1).i32(4).u8(1);
    if (version >= 2) b.u8(1);
    if (version >= 3) b.u8(1).i32(2205);
    suPerfItem item;
    qoMemReader r = b.reader();
    ASSERT_EQ(0, reader.readPerfItem(&r, item, nullptr)) << version;
    EXPECT_EQ(b.buf.size, r.position) << version;
    EXPECT_EQ(qoStr("old"), item.name);
    EXPECT_DOUBLE_EQ(11025.0, item.wave.sampleRate) << version;
    EXPECT_EQ(6, item.wave.frameCount) << version;
    EXPECT_EQ(5, item.wave.typeCode) << version;
    EXPECT_DOUBLE_EQ(-0.25, item.wave.readSample(1)) << version;
    EXPECT_EQ(1, item.wave.flagA) << version;
    EXPECT_DOUBLE_EQ(-0.1, item.displayLevel) << version;
    EXPECT_EQ(1, item.wave.viewStart) << version;
    EXPECT_DOUBLE_EQ(0.3, item.spectrumSettings.gain) << version;
    EXPECT_DOUBLE_EQ(0.6, item.spectrumSettings.sensitivity) << version;
    EXPECT_EQ(3, item.wave.selection.cursorPosition) << version;
    EXPECT_EQ(2, item.spectrumSettings.widthCode) << version;
    EXPECT_DOUBLE_EQ(25.0, item.spectrumSettings.rangeStart) << version;
    EXPECT_DOUBLE_EQ(450.0, item.spectrumSettings.referenceHz) << version;
    EXPECT_EQ(version >= 1 ? 10 : fresh.wave.zoom, item.wave.zoom) << version;
    EXPECT_EQ(version >= 1 ? 4 : fresh.wave.selection.position(2),
              item.wave.selection.position(2)) << version;
    EXPECT_EQ(version >= 1, item.wave.selection.hasSelection) << version;
    EXPECT_EQ(version >= 2, item.wave.selection.cursorShown) << version;
    EXPECT_EQ(version >= 3 ? 1 : fresh.analysisOn, item.analysisOn) << version;
    EXPECT_DOUBLE_EQ(version >= 3 ? 0.2 : fresh.analysisOffset, item.analysisOffset) << version;
  }
}

// A stored rate of 0 in any old item, or a raw block longer than the bytes,
// ends the read with 43 and one trace line before frames are made.
TEST(suObjVoiceOld, PerformanceItemDamagedSamples) {
  suWaveWriter waveWriter;
  suWaveData wave;
  fillOldItemWave(wave, 22050.0);
  qoByteBuffer waveRecord;
  ASSERT_EQ(0, waveWriter.writeWaveData(&waveRecord, wave));
  std::vector<uint8_t> zeroRate = suObjBytesOf(waveRecord);
  // The wave-data record with its samples' rate replaced by 0.
  {
    suObjBytes probe;
    probe.u8(1).u8(2).dbl(22050.0);
    const std::vector<uint8_t> head = probe.bytes();
    auto at = std::search(zeroRate.begin(), zeroRate.end(), head.begin() + 2, head.end());
    ASSERT_NE(zeroRate.end(), at);
    std::fill(at, at + 8, 0);
  }
  struct Case {
    const char* what;
    std::function<void(suObjBytes&)> put;
  };
  const Case cases[] = {
      {"version 5",
       [&](suObjBytes& b) {
         b.u8(5).text("v5").u8(0).u8(0).u8(0).u8(0).u8(3).dbl(0.0).dbl(440.0).u8(0).i32(2205);
         b.u8(1).u8(0).u8(60).u8(0).dbl(440.0).dbl(0.0).u8(0);
         b.buf.appendBytes(zeroRate.data(), static_cast<int>(zeroRate.size()));
       }},
      {"version 4",
       [](suObjBytes& b) {
         b.u8(4).text("v4").u8(0).u8(0).i32(0).i32(0).u8(0).u8(0).u8(3).dbl(0.0).dbl(440.0)
             .u8(6).u8(0).i32(0).i32(0).u8(0).u8(0).i32(0).u8(1).i32(441).u8(0);
         putSamples16(b, 0.0, 100);
       }},
      {"version 3",
       [](suObjBytes& b) {
         b.u8(3).text("v3").dbl(0.0).dbl(0.0).u8(0).u8(0).i32(0).i32(0).u8(0).u8(0).i32(0)
             .u8(3).dbl(0.0).dbl(440.0);
         putRawDoubles(b, kOldFrames);
         b.u8(6).u8(0).i32(0).i32(0).u8(0).u8(0).u8(1).i32(2205);
       }},
      {"version 2, raw count 2^30",
       [](suObjBytes& b) {
         b.u8(2).text("v2").dbl(11025.0).dbl(0.0).u8(0).u8(0).i32(0).i32(0).u8(0).u8(0).i32(0)
             .u8(3).dbl(0.0).dbl(440.0).i32(1 << 30).dbl(0.5).dbl(0.5);
       }},
  };
  suObjReader reader;
  for (const Case& c : cases) {
    suObjBytes b;
    c.put(b);
    suPerfItem item;
    qoTraceCapture log;
    qoMemReader r = b.reader();
    EXPECT_EQ(int{suCodec::kDamaged}, reader.readPerfItem(&r, item, nullptr)) << c.what;
    EXPECT_EQ(1, oldVoiceErrorLines(log)) << c.what;
    EXPECT_EQ(0, item.wave.frameCount) << c.what;
  }
}

// Sweeps of versions 0 and 1, the mode record, variation sets whose three
// numbers are single bytes read as 0-255, and items of versions 6 and 7
// that refer to them: one whole body.
TEST(suObjVoiceOld, PerformanceBodyWithOldSweeps) {
  suObjWriter writer;
  suPerfItem one, two;
  one.name = qoStr("one");
  two.name = qoStr("two");
  qoByteBuffer itemOne, itemTwo;
  suVarSetList noSets;
  ASSERT_EQ(0, writer.writePerfItem(&itemOne, one, nullptr));
  ASSERT_EQ(0, writer.writePerfItem(&itemTwo, two, nullptr));
  // The reference byte follows version, name, level, switch, offset,
  // pitch and release flags and the release time.
  const int refAt = 1 + 1 + 3 + 8 + 1 + 8 + 1 + 1 + 8;
  std::vector<uint8_t> v6 = suObjBytesOf(itemOne);
  v6[0] = 6;
  v6[refAt] = 2;
  v6.pop_back();  // version 6 has no enabled flag
  std::vector<uint8_t> v7 = suObjBytesOf(itemTwo);
  v7[refAt] = 3;  // past the two sets: none
  v7.back() = 0;  // disabled

  for (int sweepVersion : {0, 1}) {
    suObjBytes b;
    b.u8(0);
    b.u8(sweepVersion).u8(0xfd).dbl(0.5).u8(1).u8(1).u8(0);
    if (sweepVersion == 1) b.u8(1);
    b.u8(0).u8(0).u8(1);  // mode stored 0, flag 1
    b.u8(0).i16(2);
    b.u8(0).text("soft").u8(1).u8(250).u8(130).u8(255);
    putCurve(b, 60, 0.5);
    putCurve(b, 72, -0.25);
    b.u8(0).text("hard").u8(0).u8(3).u8(0).u8(127);
    putCurve(b, 48, 1.0);
    putCurve(b, 84, 0.0);
    b.u8(0).i16(2);
    b.buf.appendBytes(v6.data(), static_cast<int>(v6.size()));
    b.buf.appendBytes(v7.data(), static_cast<int>(v7.size()));

    suSweep fresh, sweep;
    suPerfMode mode;
    suVarSetList sets;
    suPerfItemList items;
    suObjReader reader;
    qoMemReader r = b.reader();
    ASSERT_EQ(0, reader.readPerfBody(&r, sweep, mode, sets, items)) << sweepVersion;
    EXPECT_EQ(b.buf.size, r.position);
    EXPECT_EQ(-3, sweep.semitones);
    EXPECT_DOUBLE_EQ(0.5, sweep.fine);
    EXPECT_EQ(1, sweep.flagA);
    EXPECT_EQ(2, sweep.mode);  // third byte 1
    EXPECT_EQ(sweepVersion == 1 ? 1 : fresh.enabled, sweep.enabled) << sweepVersion;
    EXPECT_EQ(2, mode.mode);
    EXPECT_EQ(1, mode.modeFlag);
    ASSERT_EQ(2, sets.count());
    EXPECT_EQ(qoStr("soft"), sets.at(0)->name);
    EXPECT_EQ(250, sets.at(0)->code);
    EXPECT_EQ(130, sets.at(0)->lowNote);
    EXPECT_EQ(255, sets.at(0)->highNote);
    EXPECT_EQ(72, sets.at(0)->gainCurve.centreNote);
    EXPECT_DOUBLE_EQ(-0.25, sets.at(0)->gainCurve.base);
    EXPECT_EQ(0, sets.at(1)->enabled);
    EXPECT_EQ(48, sets.at(1)->releaseCurve.centreNote);
    ASSERT_EQ(2, items.count());
    EXPECT_EQ(sets.at(1), items.at(0)->varSet);
    EXPECT_EQ(1, items.at(0)->enabled);  // version 6: the default
    EXPECT_EQ(nullptr, items.at(1)->varSet);
    EXPECT_EQ(0, items.at(1)->enabled);
  }
}

// The body round-trips byte for byte; compact leaves out the disabled
// items; the workspace's calls without a list store every reference as 0.
TEST(suObjVoiceOld, PerformanceBodyRoundTripAndReferences) {
  suSweep sweep;
  sweep.enabled = 1;
  sweep.semitones = 5;
  sweep.fine = -0.125;
  sweep.flagB = 1;
  sweep.mode = 3;
  suPerfMode mode;
  mode.mode = 1;
  mode.modeFlag = 1;
  suVarSetList sets;
  sets.append(new suVarSet())->name = qoStr("normal");
  suVarSet* loud = sets.append(new suVarSet());
  loud->name = qoStr("loud");
  loud->code = 9;
  loud->releaseCurve.centreNote = 50;
  suPerfItemList items;
  const char* names[] = {"a", "b", "c"};
  for (int i = 0; i < 3; ++i) {
    suPerfItem* item = items.append(new suPerfItem());
    item->name = qoStr(names[i]);
    item->enabled = i != 1;
    item->varSet = i == 2 ? loud : sets.at(0);
    item->releaseTime = 0.5 + i;
    item->fixedPitch = 1;
  }
  fillOldItemWave(items.at(2)->wave, 32000.0);

  for (int compact : {0, 1}) {
    suObjWriter writer;
    writer.compact = compact;
    qoByteBuffer first, second;
    ASSERT_EQ(0, writer.writePerfBody(&first, sweep, mode, sets, items));
    suSweep sweepB;
    suPerfMode modeB;
    suVarSetList setsB;
    suPerfItemList itemsB;
    suObjReader reader;
    qoMemReader r(first.data, first.size);
    ASSERT_EQ(0, reader.readPerfBody(&r, sweepB, modeB, setsB, itemsB)) << compact;
    EXPECT_EQ(first.size, r.position);
    ASSERT_EQ(compact ? 2 : 3, itemsB.count()) << compact;
    suPerfItem* last = itemsB.at(itemsB.count() - 1);
    EXPECT_EQ(qoStr("c"), last->name);
    EXPECT_EQ(setsB.at(1), last->varSet);
    EXPECT_EQ(setsB.at(0), itemsB.at(0)->varSet);
    EXPECT_EQ(100, last->wave.frameCount);
    EXPECT_EQ(3, sweepB.mode);
    EXPECT_EQ(1, modeB.mode);
    // Written again (compact or not) from what was read: the same bytes.
    ASSERT_EQ(0, writer.writePerfBody(&second, sweepB, modeB, setsB, itemsB));
    EXPECT_EQ(suObjBytesOf(first), suObjBytesOf(second)) << compact;
  }

  // Without a list, every item's reference byte is 0 and reads as none.
  suObjWriter writer;
  qoByteBuffer list;
  ASSERT_EQ(0, writer.writePerfItemList(&list, items, nullptr));
  suPerfItemList back;
  suObjReader reader;
  {
    qoMemReader r(list.data, list.size);
    ASSERT_EQ(0, reader.readPerfItemList(&r, back, &sets));
  }
  ASSERT_EQ(3, back.count());
  for (int i = 0; i < 3; ++i) EXPECT_EQ(nullptr, back.at(i)->varSet) << i;
  qoByteBuffer again;
  ASSERT_EQ(0, writer.writePerfItemList(&again, back, nullptr));
  EXPECT_EQ(suObjBytesOf(list), suObjBytesOf(again));
}

// An analysis set of version 1 reads the engines' values but keeps the view
// settings of the tail at their defaults.
TEST(suObjVoiceOld, AnalysisSetVersionOne) {
  suObjBytes b;
  b.u8(1).dbl(0.5).u8(9).u8(4).i32(10).i32(2000).dbl(440.0).dbl(0.25).u8(1).u8(1).u8(0).u8(1)
      .dbl(0.125).dbl(-0.5).dbl(0.75);
  suAnalysisSet fresh, set;
  set.logAxis = fresh.logAxis;
  suObjReader reader;
  qoMemReader r = b.reader();
  ASSERT_EQ(0, reader.readSpectrumSet(&r, set));
  EXPECT_EQ(b.buf.size, r.position);
  EXPECT_DOUBLE_EQ(0.125, set.engines[0].inputLevel);
  EXPECT_DOUBLE_EQ(-0.5, set.engines[1].inputLevel);
  EXPECT_DOUBLE_EQ(fresh.engines[2].inputLevel, set.engines[2].inputLevel);
  EXPECT_DOUBLE_EQ(0.75, set.engines[3].inputLevel);
  EXPECT_FALSE(set.engines[1].enabled);
  EXPECT_TRUE(set.engines[3].enabled);
  EXPECT_EQ(fresh.logAxis, set.logAxis);
  EXPECT_DOUBLE_EQ(fresh.logPosition, set.logPosition);
}

// A damaged entry ends a list's read at once with its error; the entries
// read before it stay in the list as they were read.
TEST(suObjVoiceOld, DamagedEntryKeepsTheEntriesBefore) {
  suObjWriter writer;
  suObjReader reader;
  const double nan = std::numeric_limits<double>::quiet_NaN();
  {
    suPerfItem good, bad;
    good.name = qoStr("good");
    bad.displayLevel = nan;  // stored as it stands
    qoByteBuffer first, second;
    ASSERT_EQ(0, writer.writePerfItem(&first, good, nullptr));
    ASSERT_EQ(0, writer.writePerfItem(&second, bad, nullptr));
    suObjBytes b;
    b.u8(0).i16(2).append(first).append(second);
    suPerfItemList items;
    qoTraceCapture log;
    qoMemReader r = b.reader();
    EXPECT_EQ(int{suCodec::kDamaged}, reader.readPerfItemList(&r, items, nullptr));
    EXPECT_EQ(1, oldVoiceErrorLines(log));
    ASSERT_GE(items.count(), 1);
    EXPECT_EQ(qoStr("good"), items.at(0)->name);
  }
  {
    suObjBytes b;
    b.u8(0).i16(2);
    b.u8(0).text("soft").u8(1).u8(1).u8(0).u8(127);
    putCurve(b, 60, 0.5);
    putCurve(b, 60, 0.5);
    b.u8(0).text("hard").u8(1).u8(2).u8(0).u8(127);
    putCurve(b, 60, nan);
    putCurve(b, 60, 0.5);
    suVarSetList sets;
    qoTraceCapture log;
    qoMemReader r = b.reader();
    EXPECT_EQ(int{suCodec::kDamaged}, reader.readVarSetList(&r, sets));
    EXPECT_EQ(1, oldVoiceErrorLines(log));
    ASSERT_GE(sets.count(), 1);
    EXPECT_EQ(qoStr("soft"), sets.at(0)->name);
    EXPECT_EQ(1, sets.at(0)->code);
  }
  {
    suToneTrack first;
    first.name = qoStr("kept");
    ASSERT_TRUE(first.createSilence(10, 8000.0, 5));
    qoByteBuffer record;
    ASSERT_EQ(0, writer.writeTrackB(&record, first));
    suObjBytes b;
    b.u8(0).i16(2).u8(1).append(record).u8(1).u8(0).text("x").dbl(0.0).dbl(0.0);
    putOldLevelAndEngine(b);
    b.i32(0).i32(0).i32(0);
    putOldFilter(b);
    putRawDoubles(b, kOldFrames);
    suToneTrackList tracks;
    qoTraceCapture log;
    qoMemReader r = b.reader();
    EXPECT_EQ(int{suCodec::kDamaged}, reader.readTrackList(&r, tracks));
    EXPECT_EQ(1, oldVoiceErrorLines(log));
    ASSERT_NE(nullptr, tracks.firstTrack());
    EXPECT_EQ(qoStr("kept"), tracks.firstTrack()->name);
    EXPECT_EQ(10, tracks.firstTrack()->audio.frameCount);
  }
}
