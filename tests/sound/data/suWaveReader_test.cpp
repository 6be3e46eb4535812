#include "suWaveReader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "../../base/core/qoTraceCapture.h"
#include "qoByteBuffer.h"
#include "qoMemReader.h"
#include "suRefFileLoad.h"
#include "waveRiffResult.h"
#include "suTestText.h"
#include "suWaveData.h"
#include "suWaveRecordTestUtil.h"
#include "suWaveWriter.h"
#include "waveCurve.h"
#include "waveKeyInfo.h"
#include "waveOpContext.h"
#include "waveSample.h"
#include "waveSampleSet.h"

namespace {

const double kWrNaN = std::numeric_limits<double>::quiet_NaN();
const double kWrInf = std::numeric_limits<double>::infinity();

std::vector<unsigned char> wrWaveBytes(const suWaveData& wave) {
  suWaveWriter writer;
  qoByteBuffer out;
  EXPECT_EQ(writer.writeWaveData(&out, wave), 0);
  return suBytesOf(out);
}

// Reads a whole record into wave; the answer, and whether every byte was
// taken.
int wrReadWave(const std::vector<unsigned char>& bytes, suWaveData& wave, bool* consumed = nullptr) {
  qoMemReader in(bytes.data(), static_cast<int>(bytes.size()));
  suWaveReader reader;
  const int result = reader.readWaveData(&in, wave);
  if (consumed) *consumed = in.position == in.size && !in.failed;
  return result;
}

// Written, read back and written again: the same bytes, and the values
// that the second write cannot show on their own.
TEST(suWaveReader, WaveDataRoundTripsByteForByte) {
  suWaveData wave;
  suFillRecordWave(wave);
  const std::vector<unsigned char> first = wrWaveBytes(wave);
  suWaveData back;
  bool consumed = false;
  ASSERT_EQ(wrReadWave(first, back, &consumed), 0);
  EXPECT_TRUE(consumed);
  EXPECT_EQ(wrWaveBytes(back), first);

  EXPECT_EQ(back.frameCount, 100);
  EXPECT_EQ(back.typeCode, 2);
  EXPECT_DOUBLE_EQ(back.sampleRate, 22050.0);
  for (int32_t i = 0; i < 100; ++i) EXPECT_EQ(back.readSample(i), wave.readSample(i)) << i;
  ASSERT_EQ(back.marks.count(), 2);
  const waveSample& region = *back.marks.at(0);
  EXPECT_EQ(str(region.name), "Loop A");
  EXPECT_EQ(region.endFrame, 40);
  EXPECT_EQ(region.loopStart, 25);
  EXPECT_DOUBLE_EQ(region.timeSeconds(), 0.3);
  EXPECT_EQ(region.keyInfo.transpose, -3);
  EXPECT_DOUBLE_EQ(region.keyInfo.rootFrequency, 261.5);
  EXPECT_EQ(region.curve.controller, 1);
  EXPECT_DOUBLE_EQ(region.curve.curvature2, 0.75);
  EXPECT_EQ(back.getCurrentMark(), back.marks.at(1));
  EXPECT_EQ(back.getCurrentSet(), back.sets.at(0));
  ASSERT_EQ(back.sets.count(), 2);
  EXPECT_EQ(str(back.sets.at(1)->name), "G02");
  EXPECT_DOUBLE_EQ(back.sets.at(0)->endTempo, 140.0);
  EXPECT_EQ(back.zoom, 7);
  EXPECT_TRUE(back.selection.hasSelection);
  EXPECT_EQ(back.selection.position(2), 31);
  EXPECT_EQ(back.externalFlag, 1);
  EXPECT_FALSE(back.fileRef.normalize);
  EXPECT_DOUBLE_EQ(back.fileRef.level, 0.5);
}

// A wave without frames: its view and flags, read before the empty frames
// record, stay as stored.
TEST(suWaveReader, EmptyWaveRoundTrips) {
  suWaveData wave;
  ASSERT_TRUE(wave.setFormat(8000.0, 2));
  wave.fixedFormat = 1;
  wave.setZoom(3);
  wave.viewStart = 4;
  wave.viewWidth = 10;
  const std::vector<unsigned char> first = wrWaveBytes(wave);
  suWaveData back;
  bool consumed = false;
  ASSERT_EQ(wrReadWave(first, back, &consumed), 0);
  EXPECT_TRUE(consumed);
  EXPECT_EQ(wrWaveBytes(back), first);
  EXPECT_EQ(back.frameCount, 0);
  EXPECT_EQ(back.zoom, 3);
  EXPECT_EQ(back.fixedFormat, 1);
  EXPECT_EQ(back.viewWidth, 10);
  EXPECT_EQ(back.getCurrentMark(), nullptr);

  // A wave whose format was never set (type 0) reads back too.
  suWaveData unset;
  const std::vector<unsigned char> unsetBytes = wrWaveBytes(unset);
  suWaveData unsetBack;
  ASSERT_EQ(wrReadWave(unsetBytes, unsetBack), 0);
  EXPECT_EQ(wrWaveBytes(unsetBack), unsetBytes);
}

// Pitch and transpose go through the setters; version 0 stores no
// transpose and leaves it as it was.
TEST(suWaveReader, KeyInfoVersionsAndLimits) {
  struct Case {
    int version;
    double pitch;
    int transpose;
    double wantPitch;
    int wantTranspose;
  } cases[] = {
      {1, 440.0, 5, 440.0, 5},     {1, 30000.0, 100, 20000.0, 48},
      {1, 0.1, -100, 0.5, -48},    {1, 1000.0, -48, 1000.0, -48},
      {0, 220.0, 0, 220.0, 11},    {0, 25000.0, 0, 20000.0, 11},
  };
  for (const Case& c : cases) {
    suRecordBytes b;
    suPutKeyInfo(b, c.version, 1, 72, 1, c.pitch, -0.5, c.transpose);
    waveKeyInfo info;
    info.setTranspose(11);
    qoMemReader in = b.reader();
    suWaveReader reader;
    ASSERT_EQ(reader.readKeyInfo(&in, info), 0);
    EXPECT_EQ(in.position, b.size());
    EXPECT_EQ(info.hasRootKey, 1);
    EXPECT_EQ(info.rootKey, 72);
    EXPECT_EQ(info.followPitch, 1);
    EXPECT_DOUBLE_EQ(info.rootFrequency, c.wantPitch) << c.pitch;
    EXPECT_DOUBLE_EQ(info.fineTune, -0.5);
    EXPECT_EQ(info.transpose, c.wantTranspose) << c.version << " " << c.transpose;
  }
}

// Version 0 of the samples record hands out its stored pitch, later ones
// 440.
TEST(suWaveReader, SamplesHandOutPitchByVersion) {
  const double cases[][3] = {{0, 220.0, 220.0}, {1, 220.0, 440.0}, {2, 330.0, 440.0}};
  for (const auto& c : cases) {
    suRecordBytes b;
    suPutSamples16(b, static_cast<int>(c[0]), 11025.0, c[1], {100, -100, 7});
    suWaveData wave;
    double pitch = 0.0;
    qoMemReader in = b.reader();
    suWaveReader reader;
    ASSERT_EQ(reader.readSamplesAndRef(&in, wave, pitch), 0);
    EXPECT_EQ(in.position, b.size());
    EXPECT_DOUBLE_EQ(pitch, c[2]) << "version " << c[0];
    EXPECT_EQ(wave.frameCount, 3);
    EXPECT_DOUBLE_EQ(wave.sampleRate, 11025.0);
    EXPECT_EQ(wave.fileRef.external, 0);
    EXPECT_TRUE(wave.fileRef.normalize);
  }
}

// A sample-set record of version 0 stores neither name, second flag nor
// position: the entry keeps its own.
TEST(suWaveReader, SampleSetVersionZeroKeepsNameAndPosition) {
  suRecordBytes b;
  suPutSampleSetV0(b, 0, 3, 9, 90.0, 180.0, 1, 6);
  waveSampleSet entry;
  entry.name = "G07";
  entry.editorFlag = 1;
  entry.setPosition(33);
  qoMemReader in = b.reader();
  suWaveReader reader;
  ASSERT_EQ(reader.readSampleSet(&in, entry), 0);
  EXPECT_EQ(in.position, b.size());
  EXPECT_EQ(entry.enabled, 0);
  EXPECT_EQ(entry.beatIndex, 3);
  EXPECT_EQ(entry.beatUnit, 4);  // unlisted kind
  EXPECT_DOUBLE_EQ(entry.tempo, 90.0);
  EXPECT_DOUBLE_EQ(entry.endTempo, 180.0);
  EXPECT_EQ(entry.tempoChange, 1);
  EXPECT_EQ(entry.keptByte, 6);
  EXPECT_EQ(str(entry.name), "G07");
  EXPECT_EQ(entry.editorFlag, 1);
  EXPECT_EQ(entry.position, 33);
}

// An old mark of the given version at start .. end; version 2 carries a
// sample-set entry of version 0.
void wrPutOldMark(suRecordBytes& b, int version, const char* name, int32_t start, int32_t end) {
  b.u8(version).u8(1).text(name).u8(0).i32(start).i32(end).i32((start + end) / 2);
  b.u8(1).u8(0).u8(0);
  suPutKeyInfo(b, 1, 0, 69, 0, 440.0, 0.0, 2);
  if (version >= 1) {
    suPutCurve(b, 1, 2, 3, {0.5, 1.0, 0.0, 0.0, 0.0, 0.0});
    b.u8(1).f64(0.2);
  }
  if (version >= 2) suPutSampleSetV0(b, 1, 0, 4, 100.0 + start, 100.0, 0, 4);
}

// Fields 3 to 13 of the wave-data record.
void wrPutViewFields(suRecordBytes& b, int currentMark) {
  b.i16(currentMark).u8(1).u8(0).u8(3).i32(2).i32(40).u8(0).i32(0).i32(4).i32(9).u8(1);
}

// Version 2: old marks (the version-2 ones bring an entry each at their
// start, with a generated name and the second flag clear), the external
// flag, and no entry list of its own.
TEST(suWaveReader, VersionTwoTurnsOldMarksIntoEntries) {
  suRecordBytes b;
  b.u8(2).u8(0).i16(3);
  wrPutOldMark(b, 2, "A", 3, 8);
  wrPutOldMark(b, 0, "B", 10, 12);
  wrPutOldMark(b, 2, "C", 20, 30);
  wrPutViewFields(b, 3);
  suPutSamples16(b, 1, 8000.0, 0.0, std::vector<int16_t>(50, 1000));
  b.u8(1);
  suWaveData wave;
  bool consumed = false;
  ASSERT_EQ(wrReadWave(b.bytes(), wave, &consumed), 0);
  EXPECT_TRUE(consumed);
  ASSERT_EQ(wave.marks.count(), 3);
  EXPECT_EQ(str(wave.marks.at(2)->name), "C");
  EXPECT_EQ(wave.marks.at(0)->keyInfo.transpose, 2);
  EXPECT_DOUBLE_EQ(wave.marks.at(0)->timeSeconds(), 0.2);
  EXPECT_EQ(wave.marks.at(1)->editorFlag, 0);  // version 0: no own-release flag
  EXPECT_EQ(wave.marks.at(0)->curve.controller, 1);
  ASSERT_EQ(wave.sets.count(), 2);
  EXPECT_EQ(str(wave.sets.at(0)->name), "G01");
  EXPECT_EQ(str(wave.sets.at(1)->name), "G02");
  EXPECT_EQ(wave.sets.at(0)->position, 3);
  EXPECT_EQ(wave.sets.at(1)->position, 20);
  EXPECT_DOUBLE_EQ(wave.sets.at(1)->tempo, 120.0);
  EXPECT_EQ(wave.sets.at(1)->editorFlag, 0);
  EXPECT_EQ(wave.externalFlag, 1);
  EXPECT_EQ(wave.getCurrentMark(), wave.marks.at(2));
  EXPECT_EQ(wave.getCurrentSet(), nullptr);
  EXPECT_EQ(wave.frameCount, 50);
  EXPECT_EQ(wave.zoom, 3);
  EXPECT_EQ(wave.viewWidth, 40);
  EXPECT_EQ(wave.selection.position(1), 4);
  EXPECT_TRUE(wave.selection.hasSelection);
}

// Version 1 has no external flag; version 0 puts the samples first.
TEST(suWaveReader, VersionsOneAndZeroLayouts) {
  {
    suRecordBytes b;
    b.u8(1).u8(0).i16(1);
    wrPutOldMark(b, 1, "A", 3, 8);
    wrPutViewFields(b, 1);
    suPutSamples16(b, 1, 8000.0, 0.0, std::vector<int16_t>(20, 5));
    suWaveData wave;
    bool consumed = false;
    ASSERT_EQ(wrReadWave(b.bytes(), wave, &consumed), 0);
    EXPECT_TRUE(consumed);
    EXPECT_EQ(wave.externalFlag, 0);
    EXPECT_EQ(wave.marks.count(), 1);
    EXPECT_EQ(wave.frameCount, 20);
    EXPECT_EQ(wave.getCurrentMark(), wave.marks.at(0));
  }
  {
    suRecordBytes b;
    b.u8(0);
    suPutSamples16(b, 0, 8000.0, 300.0, std::vector<int16_t>(20, 5));
    b.u8(0).i16(2);
    wrPutOldMark(b, 2, "A", 3, 8);
    wrPutOldMark(b, 1, "B", 10, 12);
    wrPutViewFields(b, 2);
    suWaveData wave;
    bool consumed = false;
    ASSERT_EQ(wrReadWave(b.bytes(), wave, &consumed), 0);
    EXPECT_TRUE(consumed);
    EXPECT_EQ(wave.frameCount, 20);
    EXPECT_EQ(wave.marks.count(), 2);
    EXPECT_EQ(wave.sets.count(), 1);
    EXPECT_EQ(wave.getCurrentMark(), wave.marks.at(1));
    EXPECT_EQ(wave.flagA, 1);
    EXPECT_EQ(wave.viewStart, 2);
    EXPECT_EQ(wave.selection.position(2), 9);
  }
}

// After reading, marks and entries lie within the frames and a current
// number outside its list selects nothing.
TEST(suWaveReader, MarksAreHeldWithinTheFrames) {
  struct Case {
    int32_t start, end;   // of the second mark
    int currentMark;
    int currentSet;
    int wantMarks;
    int32_t wantEnd;      // of the second mark when kept
    bool wantCurrentMark;
    bool wantCurrentSet;
  } cases[] = {
      {50, 60, 2, 1, 2, 60, true, true},       // all inside
      {50, 500, 2, 1, 2, 99, true, true},      // end clipped
      {5000, 6000, 2, 1, 1, 0, false, true},   // outside: gone, so not current
      {50, 60, 9, 5, 2, 60, false, false},     // numbers past the lists
      {50, 60, -1, 0, 2, 60, false, false},
  };
  for (const Case& c : cases) {
    // Two regions and one entry in 100 frames; the second region and both
    // current numbers as the case stores them.
    suWaveData shaped;
    waveOpContext ctx;
    ASSERT_TRUE(shaped.setFormatAndResize(ctx, 100, 8000.0, 2));
    shaped.marks.createRange(10, 11);
    waveSample* second = shaped.marks.createRange(50, 11);
    second->startFrame = c.start;
    second->endFrame = c.end;
    second->loopStart = c.start;
    shaped.sets.createAt(20);
    suWaveWriter writer;
    qoByteBuffer shapedOut;
    writer.writeWaveData(&shapedOut, shaped);
    std::vector<unsigned char> bytes = suBytesOf(shapedOut);
    // Current mark: the int16 right after the mark list.
    qoByteBuffer marksOnly;
    writer.writeWaveMarks(&marksOnly, shaped.marks);
    const size_t markAt = 1 + static_cast<size_t>(marksOnly.size);
    bytes[markAt] = static_cast<unsigned char>(c.currentMark & 0xFF);
    bytes[markAt + 1] = static_cast<unsigned char>((c.currentMark >> 8) & 0xFF);
    bytes[bytes.size() - 2] = static_cast<unsigned char>(c.currentSet & 0xFF);
    bytes[bytes.size() - 1] = static_cast<unsigned char>((c.currentSet >> 8) & 0xFF);

    suWaveData wave;
    ASSERT_EQ(wrReadWave(bytes, wave), 0);
    ASSERT_EQ(wave.marks.count(), c.wantMarks) << c.start;
    if (c.wantMarks == 2) {
      EXPECT_EQ(wave.marks.at(1)->endFrame, c.wantEnd);
      EXPECT_LT(wave.marks.at(1)->loopStart, 100);
    }
    for (int i = 0; i < wave.marks.count(); ++i) {
      int32_t count = 0;
      wave.marks.at(i)->regionData(wave, count);
      EXPECT_LE(wave.marks.at(i)->startFrame + count, 100);
    }
    EXPECT_EQ(wave.getCurrentMark() != nullptr, c.wantCurrentMark) << c.start << " " << c.currentMark;
    if (c.wantCurrentMark) {
      EXPECT_EQ(wave.getCurrentMark(), wave.marks.at(1));
    }
    EXPECT_EQ(wave.getCurrentSet() != nullptr, c.wantCurrentSet) << c.currentSet;
  }
}

// A wave held in its outside file: no frames in the record. A file that is
// there is loaded; a missing one leaves a silent wave over its marks plus
// one second, with the load error kept, and the read still succeeds.
TEST(suWaveReader, OutsideFileLoadsOrLeavesSilence) {
  suTempWavePath file("outside.wav");
  waveBuffer source(40, 8000.0, 2);
  for (int32_t i = 0; i < 40; ++i) source.writeSample(i, (i % 8) / 10.0);
  ASSERT_TRUE(source.exportWave(nullptr, qoStr(file.path.c_str()), 0, 40));

  suWaveData wave;
  waveOpContext ctx;
  ASSERT_TRUE(wave.setFormatAndResize(ctx, 40, 8000.0, 2));
  wave.marks.createRange(5, 10);
  wave.fileRef.external = 1;
  wave.fileRef.path = file.path.c_str();
  wave.fileRef.normalize = false;
  const std::vector<unsigned char> bytes = wrWaveBytes(wave);
  suRecordBytes noFrames;
  suPutSamplesExternal(noFrames, 8000.0, file.path.c_str());
  // Marks, fields 3-13, samples without frames, flag, empty entry list.
  suWaveWriter writer;
  qoByteBuffer marks;
  writer.writeWaveMarks(&marks, wave.marks);
  EXPECT_EQ(bytes.size(), 1u + marks.size + 2 + 3 + 8 + 1 + 12 + 1 + noFrames.size() + 1 + 3 + 2);

  suWaveData loaded;
  bool consumed = false;
  suRefFileLoad refs(qoStr(file.documentBeside().c_str()));
  ASSERT_EQ(wrReadWave(bytes, loaded, &consumed), 0);
  EXPECT_TRUE(consumed);
  EXPECT_EQ(loaded.fileRef.number, 0);
  ASSERT_EQ(loaded.frameCount, 40);
  for (int32_t i = 0; i < 40; ++i) EXPECT_NEAR(loaded.readSample(i), source.readSample(i), 1e-4) << i;
  EXPECT_EQ(loaded.marks.count(), 1);

  DeleteFileA(file.path.c_str());
  // A mark far past the frames the file had: the silence covers it.
  wave.marks.at(0)->endFrame = 12000;
  // A later load of the document looks for the file again.
  suRefFileLoad later(qoStr(file.documentBeside().c_str()));
  suWaveData missing;
  ASSERT_EQ(wrReadWave(wrWaveBytes(wave), missing), 0);
  EXPECT_NE(missing.fileRef.number, 0);
  EXPECT_EQ(missing.fileRef.external, 1);
  EXPECT_EQ(missing.frameCount, 12000 + 8000);
  EXPECT_EQ(missing.marks.count(), 1);
  EXPECT_EQ(missing.marks.at(0)->endFrame, 12000);
  bool silent = true;
  for (int32_t i = 0; i < missing.frameCount; i += 97) silent = silent && missing.readSample(i) == 0.0;
  EXPECT_TRUE(silent);
}

// A shared instrument may name any file: one outside the sound folders and
// the instrument's own folder, or on the network, is not opened; the wave
// is silent with the refusal kept, as for a missing file, and the read
// succeeds. Records that name one file read it once per load.
TEST(suWaveReader, OutsideFilesElsewhereOrOnTheNetworkAreNotOpened) {
  suTempWavePath file("far.wav");
  waveBuffer source(40, 8000.0, 2);
  for (int32_t i = 0; i < 40; ++i) source.writeSample(i, (i % 8) / 10.0);
  ASSERT_TRUE(source.exportWave(nullptr, qoStr(file.path.c_str()), 0, 40));
  for (const std::string& path : {file.path, std::string("\\\\host\\share\\far.wav")}) {
    SCOPED_TRACE(path);
    suWaveData wave;
    waveOpContext ctx;
    ASSERT_TRUE(wave.setFormatAndResize(ctx, 40, 8000.0, 2));
    wave.fileRef.external = 1;
    wave.fileRef.path = path.c_str();
    suRefFileLoad elsewhere(qoStr("C:\\elsewhere\\doc.vqswork"));
    suWaveData loaded;
    ASSERT_EQ(wrReadWave(wrWaveBytes(wave), loaded), 0);
    EXPECT_EQ(loaded.fileRef.number, waveRiffRefusedPath);
    EXPECT_EQ(loaded.fileRef.path, qoStr(path.c_str()));
    bool silent = loaded.frameCount > 0;
    for (int32_t i = 0; i < loaded.frameCount; ++i) silent = silent && loaded.readSample(i) == 0.0;
    EXPECT_TRUE(silent);
  }
  suWaveData wave;
  waveOpContext ctx;
  ASSERT_TRUE(wave.setFormatAndResize(ctx, 40, 8000.0, 2));
  wave.fileRef.external = 1;
  wave.fileRef.path = file.path.c_str();
  wave.fileRef.normalize = false;
  const std::vector<unsigned char> bytes = wrWaveBytes(wave);
  suRefFileLoad beside(qoStr(file.documentBeside().c_str()));
  for (int i = 0; i < 5; ++i) {
    suWaveData loaded;
    ASSERT_EQ(wrReadWave(bytes, loaded), 0);
    EXPECT_EQ(loaded.fileRef.number, 0);
    EXPECT_NEAR(loaded.readSample(3), source.readSample(3), 1e-4);
  }
  EXPECT_EQ(1, suRefFileLoad::filesRead());
}

struct wrDamage {
  const char* what;
  std::function<void(suRecordBytes&)> build;
  std::function<int(suWaveReader&, qoMemReader&, suWaveData&)> read;
};

int wrReadData(suWaveReader& r, qoMemReader& in, suWaveData& w) { return r.readWaveData(&in, w); }

// Every damaged record answers 43 with one trace line, and nothing is made
// for the stored count or size; the test goes on to the next.
TEST(suWaveReader, DamagedRecordsAnswer43) {
  const wrDamage cases[] = {
      {"mark count past the bytes",
       [](suRecordBytes& b) { b.u8(3).u8(0).i16(-1).i32(0).i32(0).u8(0).u8(0); },
       wrReadData},
      {"old mark count past the bytes",
       [](suRecordBytes& b) { b.u8(2).u8(0).i16(-1).i32(0).i32(0).u8(0).u8(0); },
       wrReadData},
      {"entry count past the bytes",
       [](suRecordBytes& b) { b.u8(0).i16(-1).i32(0).i32(0).u8(0).u8(0); },
       [](suWaveReader& r, qoMemReader& in, suWaveData& w) { return r.readSampleSets(&in, w.sets); }},
      {"NaN rate",
       [](suRecordBytes& b) { b.u8(1).u8(2).f64(kWrNaN).u8(0).text("").u8(0).f64(0).u8(0).i32(2).i32(0); },
       [](suWaveReader& r, qoMemReader& in, suWaveData& w) {
         double p = 0;
         return r.readSamplesAndRef(&in, w, p);
       }},
      {"rate 0",
       [](suRecordBytes& b) { b.u8(1).u8(2).f64(0.0).u8(0).text("").u8(0).f64(0).u8(0).i32(2).i32(0); },
       [](suWaveReader& r, qoMemReader& in, suWaveData& w) {
         double p = 0;
         return r.readSamplesAndRef(&in, w, p);
       }},
      {"negative rate",
       [](suRecordBytes& b) { b.u8(1).u8(2).f64(-8000.0).u8(0).text("").u8(0).f64(0).u8(0).i32(2).i32(0); },
       [](suWaveReader& r, qoMemReader& in, suWaveData& w) {
         double p = 0;
         return r.readSamplesAndRef(&in, w, p);
       }},
      {"infinite pitch of version 0",
       [](suRecordBytes& b) { b.u8(0).u8(2).f64(8000.0).f64(kWrInf).u8(0).text("").u8(0).f64(0); },
       [](suWaveReader& r, qoMemReader& in, suWaveData& w) {
         double p = 0;
         return r.readSamplesAndRef(&in, w, p);
       }},
      {"NaN gain",
       [](suRecordBytes& b) { b.u8(1).u8(2).f64(8000.0).u8(0).text("").u8(0).f64(kWrNaN); },
       [](suWaveReader& r, qoMemReader& in, suWaveData& w) {
         double p = 0;
         return r.readSamplesAndRef(&in, w, p);
       }},
      {"frames past the bytes",
       [](suRecordBytes& b) {
         b.u8(1).u8(2).f64(8000.0).u8(0).text("").u8(0).f64(0).u8(0).i32(2).i32(2000000000).i32(0);
       },
       [](suWaveReader& r, qoMemReader& in, suWaveData& w) {
         double p = 0;
         return r.readSamplesAndRef(&in, w, p);
       }},
      {"NaN key pitch",
       [](suRecordBytes& b) { suPutKeyInfo(b, 1, 0, 69, 0, kWrNaN, 0.0, 0); },
       [](suWaveReader& r, qoMemReader& in, suWaveData& w) {
         return r.readKeyInfo(&in, w.marks.at(0)->keyInfo);
       }},
      {"infinite fine tune",
       [](suRecordBytes& b) { suPutKeyInfo(b, 1, 0, 69, 0, 440.0, -kWrInf, 0); },
       [](suWaveReader& r, qoMemReader& in, suWaveData& w) {
         return r.readKeyInfo(&in, w.marks.at(0)->keyInfo);
       }},
      {"NaN curve value",
       [](suRecordBytes& b) { suPutCurve(b, 1, 0, 3, {0.0, 0.0, 0.0, 0.0, kWrNaN, 0.0}); },
       [](suWaveReader& r, qoMemReader& in, suWaveData& w) {
         return r.readWaveCurve(&in, w.marks.at(0)->curve);
       }},
      {"NaN release time",
       [](suRecordBytes& b) {
         b.u8(3).u8(1).text("M").u8(0).i32(0).i32(0).i32(0).u8(0).u8(0).u8(0).u8(0).f64(kWrNaN);
       },
       [](suWaveReader& r, qoMemReader& in, suWaveData& w) {
         return r.readWaveMark(&in, *w.marks.at(0));
       }},
      {"NaN tempo",
       [](suRecordBytes& b) { suPutSampleSetV0(b, 1, 0, 4, kWrNaN, 120.0, 0, 4); },
       [](suWaveReader& r, qoMemReader& in, suWaveData&) {
         waveSampleSet entry;
         return r.readSampleSet(&in, entry);
       }},
  };
  for (const wrDamage& c : cases) {
    suRecordBytes b;
    c.build(b);
    suWaveData wave;
    wave.marks.createAt(0);  // the single records read into this mark
    qoTraceCapture trace;
    ASSERT_TRUE(trace.opened);
    qoMemReader in = b.reader();
    suWaveReader reader;
    EXPECT_EQ(c.read(reader, in, wave), 43) << c.what;
    const std::vector<std::string> lines = trace.messages();
    ASSERT_EQ(lines.size(), 1u) << c.what;
    EXPECT_EQ(lines[0].rfind("E:", 0), 0u) << c.what << ": " << lines[0];
    EXPECT_EQ(wave.marks.count(), 1) << c.what;
    EXPECT_EQ(wave.sets.count(), 0) << c.what;
    EXPECT_EQ(wave.frameCount, 0) << c.what;
  }
}

// Without a stream nothing is read.
TEST(suWaveReader, NoStreamReadsNothing) {
  suWaveData wave;
  suWaveReader reader;
  EXPECT_EQ(reader.readWaveData(nullptr, wave), 0);
  EXPECT_EQ(wave.marks.count(), 0);
}

}  // namespace
