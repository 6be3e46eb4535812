#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "../../base/core/qoTraceCapture.h"
#include "suRefFileLoad.h"
#include "qoByteBuffer.h"
#include "qoMemReader.h"
#include "suObjReader.h"
#include "suObjWriter.h"
#include "suTestText.h"
#include "suWaveItem.h"
#include "suWaveList.h"
#include "suWaveRecordTestUtil.h"
#include "waveOpContext.h"
#include "waveSample.h"

namespace {

std::vector<unsigned char> owListBytes(const suWaveList& waves) {
  suObjWriter writer;
  qoByteBuffer out;
  EXPECT_EQ(writer.writeWaveList(&out, waves), 0);
  return suBytesOf(out);
}

// A wave list with a wave held in the record and one held in its outside
// file reads back to the same bytes.
TEST(suObjReaderWave, WaveListRoundTripsByteForByte) {
  suTempWavePath file("list.wav");
  waveBuffer outside(30, 8000.0, 2);
  for (int32_t i = 0; i < 30; ++i) outside.writeSample(i, (i % 5) / 8.0);
  ASSERT_TRUE(outside.exportWave(nullptr, qoStr(file.path.c_str()), 0, 30));

  suWaveList waves;
  suWaveItem* inside = waves.append(new suWaveItem());
  inside->name = "Piano C4";
  inside->keyInfo.hasRootKey = 1;
  inside->keyInfo.rootKey = 60;
  inside->keyInfo.setTranspose(12);
  suFillRecordWave(inside->data);
  suWaveItem* held = waves.append(new suWaveItem());
  held->name = "Outside";
  waveOpContext ctx;
  ASSERT_TRUE(held->data.setFormatAndResize(ctx, 30, 8000.0, 2));
  held->data.marks.createRange(2, 5);
  held->data.fileRef.external = 1;
  held->data.fileRef.path = file.path.c_str();
  held->data.fileRef.normalize = false;
  held->data.viewWidth = 30;

  const std::vector<unsigned char> first = owListBytes(waves);
  EXPECT_EQ(first[0], 0);
  EXPECT_EQ(first[1] | (first[2] << 8), 2);
  EXPECT_EQ(first[3], 5);  // wave record version
  suWaveList back;
  qoMemReader in(first.data(), static_cast<int>(first.size()));
  suRefFileLoad refs(qoStr(file.documentBeside().c_str()));
  suObjReader reader;
  ASSERT_EQ(reader.readWaveList(&in, back), 0);
  EXPECT_EQ(in.position, in.size);
  EXPECT_EQ(owListBytes(back), first);
  ASSERT_EQ(back.count(), 2);
  EXPECT_EQ(str(back.at(0)->name), "Piano C4");
  EXPECT_EQ(back.at(0)->keyInfo.transpose, 12);
  EXPECT_EQ(back.at(0)->data.marks.count(), 2);
  EXPECT_EQ(back.at(1)->data.frameCount, 30);
  EXPECT_EQ(back.at(1)->data.fileRef.number, 0);
}

// An empty list: the version byte and count 0; the destination is added
// to, not cleared.
TEST(suObjReaderWave, EmptyListAddsNothing) {
  suWaveList none;
  const std::vector<unsigned char> bytes = owListBytes(none);
  EXPECT_EQ(bytes, (std::vector<unsigned char>{0, 0, 0}));
  suWaveList kept;
  kept.append(new suWaveItem());
  qoMemReader in(bytes.data(), static_cast<int>(bytes.size()));
  suObjReader reader;
  EXPECT_EQ(reader.readWaveList(&in, kept), 0);
  EXPECT_EQ(kept.count(), 1);
}

struct owOldSample {
  int t, m1, m2;
};

// Wave record of version 3 or 4 (one sample in fields of its own), its
// frames in a samples record of samplesVersion (version 0 stores pitch).
void owPutWaveV3(suRecordBytes& b, int version, const owOldSample& s, int samplesVersion,
                 double pitch, int m3) {
  b.u8(version).text("Old").u8(1).u8(-25).u8(s.m2).i32(30).i32(10).i32(60);
  b.i32(4).i32(90).u8(8).i32(11).i32(22).u8(1).u8(s.t).u8(s.m1).u8(1).i32(33).u8(0);
  suPutSamples16(b, samplesVersion, 8000.0, pitch, std::vector<int16_t>(100, 300));
  if (version >= 4) b.u8(m3);
}

// Versions 3 and 4: the fields go where the table puts them; the sample
// follows its pitch when it differs from 440; version 3 has m3 = 1; a
// sample with t = 0 and neither mode flag gives its key information to the
// wave and goes.
TEST(suObjReaderWave, VersionsThreeAndFourConvertTheirSample) {
  struct Case {
    int version;
    owOldSample s;
    int samplesVersion;
    double pitch;
    int m3;
    bool sampleKept;
    int32_t wantStart;
    int wantCrossfade;
    double wantPitch;
  } cases[] = {
      {4, {1, 1, 1}, 0, 220.0, 0, true, 10, 0, 220.0},
      {3, {1, 1, 1}, 1, 0.0, 0, true, 10, 1, 440.0},
      {4, {0, 1, 0}, 1, 0.0, 1, true, 0, 1, 440.0},
      {4, {0, 0, 0}, 0, 330.0, 0, false, 0, 0, 330.0},
  };
  for (const Case& c : cases) {
    suRecordBytes b;
    owPutWaveV3(b, c.version, c.s, c.samplesVersion, c.pitch, c.m3);
    suWaveItem wave;
    qoMemReader in = b.reader();
    suObjReader reader;
    ASSERT_EQ(reader.readWave(&in, wave), 0) << c.version;
    EXPECT_EQ(in.position, b.size());
    EXPECT_EQ(str(wave.name), "Old");
    EXPECT_EQ(wave.data.flagA, 1);
    EXPECT_EQ(wave.data.viewStart, 4);
    EXPECT_EQ(wave.data.viewWidth, 90);
    EXPECT_EQ(wave.data.zoom, 8);
    EXPECT_EQ(wave.data.selection.position(1), 11);
    EXPECT_EQ(wave.data.selection.position(2), 22);
    EXPECT_TRUE(wave.data.selection.hasSelection);
    EXPECT_TRUE(wave.data.selection.cursorShown);
    EXPECT_EQ(wave.data.selection.cursorPosition, 33);
    EXPECT_EQ(wave.data.frameCount, 100);
    const bool follows = c.wantPitch != 440.0;
    if (c.sampleKept) {
      ASSERT_EQ(wave.data.marks.count(), 1);
      const waveSample& s = *wave.data.marks.at(0);
      EXPECT_EQ(str(s.name), "default");
      EXPECT_EQ(s.loopStart, 30);
      EXPECT_EQ(s.startFrame, c.wantStart);
      EXPECT_EQ(s.endFrame, 60);
      EXPECT_EQ(s.hasEnd, c.s.m1);
      EXPECT_EQ(s.looped, c.s.m2);
      EXPECT_EQ(s.crossfadeLoop, c.wantCrossfade);
      EXPECT_DOUBLE_EQ(s.keyInfo.fineTune, -0.25);
      EXPECT_DOUBLE_EQ(s.keyInfo.rootFrequency, c.wantPitch);
      EXPECT_EQ(s.keyInfo.followPitch, follows ? 1 : 0);
      EXPECT_DOUBLE_EQ(wave.keyInfo.rootFrequency, 440.0);
    } else {
      EXPECT_EQ(wave.data.marks.count(), 0);
      EXPECT_DOUBLE_EQ(wave.keyInfo.rootFrequency, c.wantPitch);
      EXPECT_DOUBLE_EQ(wave.keyInfo.fineTune, -0.25);
      EXPECT_EQ(wave.keyInfo.followPitch, follows ? 1 : 0);
    }
  }
}

// Wave record of versions 0-2: rate and pitch, the sample's fields, raw
// doubles; edges and active flag from 1; t and m1 at 2.
void owPutWaveV0(suRecordBytes& b, int version, double rate, double pitch, int t, int m1, int m2) {
  b.u8(version).text("Oldest").f64(rate).f64(pitch).u8(0).u8(50).u8(m2).i32(3).i32(2).i32(6);
  b.i32(0).i32(8).u8(4);
  b.i32(8);
  for (int i = 0; i < 8; ++i) b.f64(i / 10.0);
  if (version >= 1) b.i32(1).i32(5).u8(1);
  if (version >= 2) b.u8(t).u8(m1);
}

TEST(suObjReaderWave, VersionsZeroToTwoReadMonoDoubles) {
  struct Case {
    int version;
    int t, m1, m2;
    double pitch;
    bool sampleKept;
    int32_t wantStart;
    bool wantSelection;
  } cases[] = {
      {0, 0, 0, 1, 440.0, true, 2, false},
      {1, 0, 0, 1, 261.0, true, 2, true},
      {2, 0, 1, 0, 261.0, true, 0, true},
      {2, 3, 1, 0, 440.0, true, 2, true},
      {2, 0, 0, 0, 500.0, false, 0, true},
  };
  for (const Case& c : cases) {
    suRecordBytes b;
    owPutWaveV0(b, c.version, 16000.0, c.pitch, c.t, c.m1, c.m2);
    suWaveItem wave;
    qoMemReader in = b.reader();
    suObjReader reader;
    ASSERT_EQ(reader.readWave(&in, wave), 0) << c.version;
    EXPECT_EQ(in.position, b.size());
    EXPECT_EQ(str(wave.name), "Oldest");
    EXPECT_EQ(wave.data.typeCode, 5);
    EXPECT_DOUBLE_EQ(wave.data.sampleRate, 16000.0);
    ASSERT_EQ(wave.data.frameCount, 8);
    EXPECT_DOUBLE_EQ(wave.data.readSample(7), 0.7);
    EXPECT_EQ(wave.data.zoom, 4);
    EXPECT_EQ(wave.data.selection.hasSelection, c.wantSelection);
    const bool follows = c.pitch != 440.0;
    if (c.sampleKept) {
      ASSERT_EQ(wave.data.marks.count(), 1) << c.version;
      const waveSample& s = *wave.data.marks.at(0);
      EXPECT_EQ(str(s.name), "default");
      EXPECT_EQ(s.startFrame, c.wantStart);
      EXPECT_EQ(s.endFrame, 6);
      EXPECT_EQ(s.loopStart, 3);
      EXPECT_EQ(s.crossfadeLoop, 1);
      EXPECT_DOUBLE_EQ(s.keyInfo.fineTune, 0.5);
      EXPECT_DOUBLE_EQ(s.keyInfo.rootFrequency, c.pitch);
      EXPECT_EQ(s.keyInfo.followPitch, follows ? 1 : 0);
    } else {
      EXPECT_EQ(wave.data.marks.count(), 0);
      EXPECT_DOUBLE_EQ(wave.keyInfo.rootFrequency, c.pitch);
      EXPECT_EQ(wave.keyInfo.followPitch, 1);
    }
  }
}

// Old positions past the frames are held within them, so the sample
// copies nothing from outside the buffer.
TEST(suObjReaderWave, OldSamplePositionsAreClamped) {
  suRecordBytes b;
  b.u8(2).text("Far").f64(8000.0).f64(440.0).u8(0).u8(0).u8(1).i32(500).i32(4).i32(900);
  b.i32(0).i32(8).u8(4).i32(8);
  for (int i = 0; i < 8; ++i) b.f64(0.0);
  b.i32(0).i32(0).u8(0).u8(1).u8(1);
  suWaveItem wave;
  qoMemReader in = b.reader();
  suObjReader reader;
  ASSERT_EQ(reader.readWave(&in, wave), 0);
  ASSERT_EQ(wave.data.marks.count(), 1);
  const waveSample& s = *wave.data.marks.at(0);
  EXPECT_EQ(s.startFrame, 4);
  EXPECT_EQ(s.endFrame, 7);
  // A loop point outside the frames is no loop any more.
  EXPECT_EQ(s.looped, 0);
  int32_t count = 0;
  EXPECT_NE(s.regionData(wave.data, count), nullptr);
  EXPECT_EQ(count, 4);
}

// An old record without frames: the sample is filled and then, lying
// outside the empty wave, dropped; the read succeeds.
TEST(suObjReaderWave, OldRecordWithoutFrames) {
  suRecordBytes b;
  b.u8(2).text("Empty").f64(8000.0).f64(300.0).u8(0).u8(0).u8(1).i32(1).i32(0).i32(2);
  b.i32(0).i32(0).u8(6).i32(0);
  b.i32(0).i32(0).u8(0).u8(1).u8(1);
  suWaveItem wave;
  qoMemReader in = b.reader();
  suObjReader reader;
  ASSERT_EQ(reader.readWave(&in, wave), 0);
  EXPECT_EQ(in.position, b.size());
  EXPECT_EQ(wave.data.frameCount, 0);
  EXPECT_EQ(wave.data.typeCode, 5);
  EXPECT_DOUBLE_EQ(wave.data.sampleRate, 8000.0);
  EXPECT_EQ(wave.data.marks.count(), 0);
}

// Damaged wave records answer 43 with a trace line and make nothing of the
// stored count or size.
TEST(suObjReaderWave, DamagedRecordsAnswer43) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* what;
    suRecordBytes bytes;
    bool list = false;  // read as a wave list, else as one wave record
  } cases[5];
  cases[0].list = true;
  cases[0].what = "list count 65535 in a 10-byte block";
  cases[0].bytes.u8(0).i16(-1).i32(0).i32(0).u8(5).u8(0);
  cases[1].what = "old record with a NaN rate";
  owPutWaveV0(cases[1].bytes, 2, nan, 440.0, 0, 0, 0);
  cases[2].what = "old record with a rate of 0";
  owPutWaveV0(cases[2].bytes, 1, 0.0, 440.0, 0, 0, 0);
  cases[3].what = "old record with an infinite pitch";
  owPutWaveV0(cases[3].bytes, 0, 8000.0, std::numeric_limits<double>::infinity(), 0, 0, 0);
  cases[4].what = "old record with 2 000 000 000 doubles";
  cases[4].bytes.u8(1).text("Big").f64(8000.0).f64(440.0).u8(0).u8(0).u8(0).i32(0).i32(0).i32(0);
  cases[4].bytes.i32(0).i32(0).u8(4).i32(2000000000).f64(0.0);
  for (Case& c : cases) {
    suWaveList waves;
    qoTraceCapture trace;
    ASSERT_TRUE(trace.opened);
    qoMemReader in = c.bytes.reader();
    suObjReader reader;
    int result = 0;
    if (c.list) {
      result = reader.readWaveList(&in, waves);
      EXPECT_EQ(waves.count(), 0) << c.what;
    } else {
      suWaveItem* wave = waves.append(new suWaveItem());
      result = reader.readWave(&in, *wave);
      EXPECT_EQ(wave->data.frameCount, 0) << c.what;
    }
    EXPECT_EQ(result, 43) << c.what;
    const std::vector<std::string> lines = trace.messages();
    ASSERT_EQ(lines.size(), 1u) << c.what;
    EXPECT_EQ(lines[0].rfind("E:", 0), 0u) << c.what;
  }
}

}  // namespace
