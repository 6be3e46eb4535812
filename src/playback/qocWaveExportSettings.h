#pragma once
// The settings of one WAVE export: the output format, the silence before
// the performance, the time rendered after it and the block length the
// render runs in. The export dialog edits one record and keeps named
// copies as settings files ("QOMV-SAVE-WAVE", file version 1: a length
// and the settings record; version 0 stored the fields plainly). Log tag
// "qocWaveExportSettings".

#include <cstdint>

class qoByteBuffer;
class qoMemReader;
class qoStr;

class qocWaveExportSettings {
public:
  static const int fileVersion = 1;
  // The magic text with its NUL.
  static const int magicBytes = 15;

  // The defaults (reset).
  qocWaveExportSettings();
  qocWaveExportSettings(const qocWaveExportSettings&) = delete;
  qocWaveExportSettings& operator=(const qocWaveExportSettings&) = delete;

  // The settings record (version 0): rate u32, bits u8, leading and
  // trailing seconds u32, high accuracy s8. 0; 1 (logged) when the
  // buffer cannot grow.
  virtual int writeRecord(qoByteBuffer& buffer) const;
  // The record as written (its version byte is read and not looked at);
  // 0, or 1 when the record runs past the reader's block.
  virtual int readRecord(qoMemReader& reader);
  virtual ~qocWaveExportSettings();
  // 2 channels, 44100 Hz, 16 bits, a 1000 ms fallback block, high
  // accuracy, no leading silence, 5 s after the end; then recompute. True.
  virtual bool reset();
  // Every field but the channel count, then recompute. True.
  virtual bool copyFrom(const qocWaveExportSettings& other);
  // The settings file, replacing the file at path only when written
  // whole; false (logged, the old file kept) otherwise.
  virtual bool saveFile(qoStr path) const;
  // reset, then the file. False, with the defaults, for a file that
  // cannot be read, another magic, a version above 1, a stored length the
  // file does not hold, a record that runs short, or a rate or depth the
  // dialog does not offer (a stored 0 would make empty render blocks and
  // an export that never ends). Both versions end with recompute.
  virtual bool loadFile(qoStr path);
  // sampleRate x ms / 1000.
  virtual double framesForMs(int ms) const;
  // blockFrames from the rack's workstation: without one (or a block size
  // of 0) framesForMs (fallbackMs); else the smaller of the rate and the
  // workstation's block frames (high accuracy) or its output device's
  // block frames (real-time blocks). True.
  virtual bool recompute();

  // The rates (Hz) and depths (bits) the export dialog offers.
  static bool offersRate(int rate);
  static bool offersBits(int bits);

  int channels;
  int sampleRate;
  int bits;
  int fallbackMs;
  int8_t highAccuracy;
  int leadingSeconds;
  int trailingSeconds;
  int blockFrames;  // recompute's
};
