#include "suWaveWriter.h"

#include <gtest/gtest.h>

#include <vector>

#include "qoByteBuffer.h"
#include "suWaveData.h"
#include "suWaveRecordTestUtil.h"
#include "waveCurve.h"
#include "waveKeyInfo.h"
#include "waveSample.h"
#include "waveSampleSet.h"

namespace {

std::vector<unsigned char> writtenKeyInfo(const waveKeyInfo& info) {
  suWaveWriter writer;
  qoByteBuffer out;
  EXPECT_EQ(writer.writeKeyInfo(&out, info), 0);
  return suBytesOf(out);
}

// Key information: version 1, the three bytes, pitch, fine tune, then the
// transpose as a signed byte.
TEST(suWaveWriter, KeyInfoLayout) {
  waveKeyInfo info;
  info.hasRootKey = 1;
  info.rootKey = 60;
  info.followPitch = 1;
  info.setRootFrequency(261.5);
  info.setTranspose(-3);
  info.setFineTune(0.25);
  suRecordBytes expected;
  suPutKeyInfo(expected, 1, 1, 60, 1, 261.5, 0.25, -3);
  EXPECT_EQ(writtenKeyInfo(info), expected.bytes());
}

// Curve: version 0, the byte, the source through the pair swap (1 <-> 2,
// 3 <-> 4), the strength unchanged, six values in member order.
TEST(suWaveWriter, CurveLayoutAndSourceCodes) {
  const int sources[][2] = {{0, 0}, {1, 2}, {2, 1}, {3, 4}, {4, 3}, {7, 0}};
  for (const auto& c : sources) {
    waveCurve curve;
    curve.enabled = 0;
    curve.controller = c[0];
    curve.shape = 2;
    curve.breakPoint = 0.4;
    curve.peakValue = 0.9;
    curve.startValue = 0.1;
    curve.endValue = 0.2;
    curve.curvature1 = -0.5;
    curve.curvature2 = 0.75;
    suWaveWriter writer;
    qoByteBuffer out;
    EXPECT_EQ(writer.writeWaveCurve(&out, curve), 0);
    suRecordBytes expected;
    suPutCurve(expected, 0, c[1], 2, {0.4, 0.9, 0.1, 0.2, -0.5, 0.75});
    EXPECT_EQ(suBytesOf(out), expected.bytes()) << "source " << c[0];
  }
}

// Sample-set entry: version 1, first flag, the last int, the kind (0-3 and
// 5-8 kept, anything else 4), two tempos, two flags, name, second flag,
// position.
TEST(suWaveWriter, SampleSetLayoutAndKindCodes) {
  const int kinds[][2] = {{0, 0}, {3, 3}, {4, 4}, {8, 8}, {9, 4}, {-1, 4}};
  for (const auto& k : kinds) {
    waveSampleSet entry;
    entry.name = "G01";
    entry.setPosition(5);
    entry.setTempo(96.5);
    entry.setEndTempo(140.0);
    entry.tempoChange = 1;
    entry.beatUnit = k[0];
    entry.keptByte = 3;
    entry.beatIndex = 7;
    entry.editorFlag = 1;
    suWaveWriter writer;
    qoByteBuffer out;
    EXPECT_EQ(writer.writeSampleSet(&out, entry), 0);
    suRecordBytes expected;
    expected.u8(1).u8(1).i32(7).u8(k[1]).f64(96.5).f64(140.0).u8(1).u8(3).text("G01").u8(1).i32(5);
    EXPECT_EQ(suBytesOf(out), expected.bytes()) << "kind " << k[0];
  }
}

// Mark: version 3, enabled, name, second byte, the three positions, the
// three flags, own-release flag, release time, key information, curve.
TEST(suWaveWriter, MarkLayout) {
  suWaveData wave;
  suFillRecordWave(wave);
  const waveSample& region = *wave.marks.at(0);
  suWaveWriter writer;
  qoByteBuffer out;
  EXPECT_EQ(writer.writeWaveMark(&out, region), 0);
  suRecordBytes expected;
  expected.u8(3).u8(0).text("Loop A").u8(1).i32(10).i32(40).i32(25).u8(1).u8(1).u8(1).u8(1).f64(0.3);
  suPutKeyInfo(expected, 1, 1, 60, 1, 261.5, 0.25, -3);
  suPutCurve(expected, 0, 2, 2, {0.4, 0.9, 0.1, 0.2, -0.5, 0.75});
  EXPECT_EQ(suBytesOf(out), expected.bytes());
}

// Frames follow for a wave held in the record (kinds 0 and 2), never for
// one held in its outside file (kind 1).
TEST(suWaveWriter, SamplesCarryFramesUnlessOutside) {
  const int cases[][2] = {{0, 1}, {1, 0}, {2, 1}};  // reference kind, frames written
  for (const auto& c : cases) {
    suWaveData wave;
    waveOpContext ctx;
    ASSERT_TRUE(wave.setFormatAndResize(ctx, 3, 8000.0, 2));
    wave.writeSample(0, 0.5);
    wave.fileRef.external = c[0];
    wave.fileRef.path = "D:\\a.wav";
    wave.fileRef.normalize = false;
    wave.fileRef.level = -0.25;
    suWaveWriter writer;
    qoByteBuffer out;
    EXPECT_EQ(writer.writeSamplesAndRef(&out, wave), 0);
    suRecordBytes expected;
    expected.u8(1).u8(2).f64(8000.0).u8(c[0]).text("D:\\a.wav").u8(0).f64(-0.25);
    if (c[1]) {
      expected.u8(0).i32(2).i32(3).raw(std::vector<unsigned char>(wave.data, wave.data + 6));
    }
    EXPECT_EQ(suBytesOf(out), expected.bytes()) << "kind " << c[0];
  }
}

// A path of 255 bytes is stored whole; a longer one is not cut (cut, it
// would name another file when read back): 46 and nothing of the field,
// and the wave-data record stops there too.
TEST(suWaveWriter, AnOutsidePathLongerThanAShortTextIsRefused) {
  for (int length : {255, 256, 300}) {
    SCOPED_TRACE(length);
    suWaveData wave;
    wave.fileRef.external = 1;
    wave.fileRef.path = (std::string("D:\\") + std::string(length - 3, 'a')).c_str();
    suWaveWriter writer;
    qoByteBuffer out;
    qoByteBuffer whole;
    if (length == 255) {
      EXPECT_EQ(writer.writeSamplesAndRef(&out, wave), 0);
      EXPECT_EQ(out.data[1 + 1 + 8 + 1], 255);
      EXPECT_EQ(writer.writeWaveData(&whole, wave), 0);
    } else {
      EXPECT_EQ(writer.writeSamplesAndRef(&out, wave), 46);
      EXPECT_EQ(out.size, 1 + 1 + 8);
      EXPECT_EQ(writer.writeWaveData(&whole, wave), 46);
    }
  }
}

// The wave-data record in its order: marks, current mark, flags, zoom,
// view, selection, samples, external flag, entries, current entry.
TEST(suWaveWriter, WaveDataOrder) {
  suWaveData wave;
  suFillRecordWave(wave);
  suWaveWriter writer;
  qoByteBuffer marks, samples, sets, out;
  writer.writeWaveMarks(&marks, wave.marks);
  writer.writeSamplesAndRef(&samples, wave);
  writer.writeSampleSets(&sets, wave.sets);
  EXPECT_EQ(writer.writeWaveData(&out, wave), 0);
  suRecordBytes expected;
  expected.u8(3).raw(suBytesOf(marks)).i16(2).u8(1).u8(1).u8(7).i32(5).i32(80);
  expected.u8(1).i32(50).i32(12).i32(31).u8(1);
  expected.raw(suBytesOf(samples)).u8(1).raw(suBytesOf(sets)).i16(1);
  EXPECT_EQ(suBytesOf(out), expected.bytes());
  // The lists: byte 0, the count, the records.
  ASSERT_GE(marks.size, 3);
  EXPECT_EQ(marks.data[0], 0);
  EXPECT_EQ(marks.data[1] | (marks.data[2] << 8), 2);
  EXPECT_EQ(sets.data[1] | (sets.data[2] << 8), 2);
}

// Without a stream nothing is written and the answer is 0.
TEST(suWaveWriter, NoStreamWritesNothing) {
  suWaveData wave;
  suFillRecordWave(wave);
  suWaveWriter writer;
  EXPECT_EQ(writer.writeWaveData(nullptr, wave), 0);
  EXPECT_EQ(writer.writeKeyInfo(nullptr, wave.marks.at(0)->keyInfo), 0);
}

}  // namespace
