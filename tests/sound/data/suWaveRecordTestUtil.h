#pragma once
// What the tests of the wave records share: records built byte by byte, a
// wave with marks, entries, view and selection set to values unlike the
// defaults, and a temporary WAVE file.

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "qoByteBuffer.h"
#include "qoMemReader.h"
#include "qoStr.h"
#include "suWaveData.h"
#include "waveOpContext.h"
#include "waveSample.h"
#include "waveSampleSet.h"

// A record written by hand, field by field, as the format's tables give it.
class suRecordBytes {
public:
  suRecordBytes& u8(int v) { buf.appendUInt8(static_cast<unsigned int>(v) & 0xFF); return *this; }
  suRecordBytes& i16(int v) { buf.appendInt16(v); return *this; }
  suRecordBytes& i32(int32_t v) { buf.appendInt32(v); return *this; }
  suRecordBytes& f64(double v) { buf.appendDouble(v); return *this; }
  suRecordBytes& text(const char* s) { buf.appendShortString(qoStr(s)); return *this; }
  suRecordBytes& raw(const std::vector<unsigned char>& b) {
    buf.appendBytes(b.data(), static_cast<int>(b.size()));
    return *this;
  }
  std::vector<unsigned char> bytes() const { return std::vector<unsigned char>(buf.data, buf.data + buf.size); }
  qoMemReader reader() const { return qoMemReader(buf.data, buf.size); }
  int size() const { return buf.size; }

  qoByteBuffer buf;
};

inline std::vector<unsigned char> suBytesOf(const qoByteBuffer& b) {
  return std::vector<unsigned char>(b.data, b.data + b.size);
}

// A 16-bit mono wave of 100 frames at 22050 Hz holding a ramp, with a
// region, a marker, two entries, the second mark and the first entry
// current, and every view, selection and flag field away from its default.
inline void suFillRecordWave(suWaveData& w) {
  waveOpContext ctx;
  ASSERT_TRUE(w.setFormatAndResize(ctx, 100, 22050.0, 2));
  for (int32_t i = 0; i < 100; ++i) w.writeSample(i, (i - 50) / 64.0);
  waveSample* region = w.marks.createRange(10, 31);
  region->name = "Loop A";
  region->active = 0;
  region->locked = 1;
  region->loopStart = 25;
  region->looped = 1;
  region->crossfadeLoop = 1;
  region->editorFlag = 1;
  region->setTimeSeconds(0.3);
  region->keyInfo.hasRootKey = 1;
  region->keyInfo.rootKey = 60;
  region->keyInfo.followPitch = 1;
  region->keyInfo.setRootFrequency(261.5);
  region->keyInfo.setTranspose(-3);
  region->keyInfo.setFineTune(0.25);
  region->curve.enabled = 0;
  region->curve.controller = 1;
  region->curve.shape = 2;
  region->curve.setBreakPoint(0.4);
  region->curve.setPeakValue(0.9);
  region->curve.setStartValue(0.1);
  region->curve.setEndValue(0.2);
  region->curve.setCurvature1(-0.5);
  region->curve.setCurvature2(0.75);
  waveSample* marker = w.marks.createAt(70);
  marker->name = "Hit";
  waveSampleSet* first = w.sets.createAt(5);
  first->name = "G01";
  first->setTempo(96.5);
  first->setEndTempo(140.0);
  first->tempoChange = 1;
  first->beatUnit = 3;
  first->keptByte = 3;
  first->beatIndex = 7;
  first->editorFlag = 1;
  waveSampleSet* second = w.sets.createAt(60);
  second->name = "G02";
  second->enabled = 0;
  ASSERT_TRUE(w.setCurrentMark(marker, false));
  ASSERT_TRUE(w.setCurrentSet(first, false));
  w.flagA = 1;
  w.fixedFormat = 1;
  w.externalFlag = 1;
  w.setZoom(7);
  w.viewStart = 5;
  w.viewWidth = 80;
  w.selection.setPosition(1, 12);
  w.selection.setPosition(2, 31);
  w.selection.hasSelection = true;
  w.selection.cursorShown = true;
  w.selection.cursorPosition = 50;
  w.fileRef.path = "C:\\waves\\kept.wav";
  w.fileRef.normalize = false;
  w.fileRef.level = 0.5;
}

// A path in the temporary folder, deleted with the object.
class suTempWavePath {
public:
  explicit suTempWavePath(const char* name) {
    char folder[MAX_PATH];
    GetTempPathA(MAX_PATH, folder);
    path = std::string(folder) + "qo_" + std::to_string(GetCurrentProcessId()) + "_" + name;
    DeleteFileA(path.c_str());
  }
  ~suTempWavePath() { DeleteFileA(path.c_str()); }
  // A document in the same folder: its load may open the file (suRefFileLoad).
  std::string documentBeside() const { return path.substr(0, path.rfind('\\')) + "\\qo_doc.vqswork"; }
  std::string path;
};

// Key-information record of the given version (transpose only from 1).
inline void suPutKeyInfo(suRecordBytes& b, int version, int flag, int note, int fixed,
                         double pitch, double fine, int transpose) {
  b.u8(version).u8(flag).u8(note).u8(fixed).f64(pitch).f64(fine);
  if (version >= 1) b.u8(transpose);
}

// Curve record: the stored source and strength codes as given.
inline void suPutCurve(suRecordBytes& b, int enabled, int storedSource, int storedStrength,
                       const double (&values)[6]) {
  b.u8(0).u8(enabled).u8(storedSource).u8(storedStrength);
  for (double v : values) b.f64(v);
}

// Sample-set record of version 0 (no name, second flag or position).
inline void suPutSampleSetV0(suRecordBytes& b, int enabled, int32_t value, int storedKind,
                             double tempo, double endTempo, int change, int kept) {
  b.u8(0).u8(enabled).i32(value).u8(storedKind).f64(tempo).f64(endTempo).u8(change).u8(kept);
}

// Samples-and-reference record holding frames of 16-bit mono (type 2):
// version 0 stores pitch too.
inline void suPutSamples16(suRecordBytes& b, int version, double rate, double pitch,
                           const std::vector<int16_t>& frames) {
  b.u8(version).u8(2).f64(rate);
  if (version == 0) b.f64(pitch);
  b.u8(0).text("").u8(1).f64(0.0);
  b.u8(0).i32(2).i32(static_cast<int32_t>(frames.size()));
  for (int16_t v : frames) b.u8(v & 0xFF).u8((v >> 8) & 0xFF);
}

// Samples-and-reference record of an outside file (no frames).
inline void suPutSamplesExternal(suRecordBytes& b, double rate, const char* path) {
  b.u8(1).u8(2).f64(rate).u8(1).text(path).u8(0).f64(0.0);
}
