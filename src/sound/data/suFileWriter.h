#pragma once
// Writes the sound source's own files: instrument files ("QOSU-INST",
// version 20), the sound data of a kind-1 instrument ("QOSU-DATA", version
// 6, placed by the host from the instrument's path), effect presets
// ("QOSU-PRS-FX", version 2) and ambience presets ("QOSU-PRS-AMB", version
// 0). Every file is a magic text and its NUL, a uint16 version, and then
// checksummed blocks (int32 size, int32 byte sum, the bytes).
//
// A file is composed whole in memory first, so a record that fails ends
// the operation before anything is created; the bytes then replace the
// old file in one step (the safe writer for the files opened by path, the
// host's replacing stream for sound data): a new file that cannot be made
// answers 5, a failed write or replace 44, and the old file stays byte for
// byte. Made for one operation; interface
// thread.

#include "suCodec.h"

class qoByteBuffer;
class qoStr;
class suAmbWriter;
class suAmbience;
class suDataWriter;
class suFx;
class suFxDesc;
class suFxWriter;
class suInstFile;
class suInstId;
class suObjWriter;
class suPresetStore;

class suFileWriter : public suCodec {
public:
  // Results beyond the codec's own.
  static const int kNotOpened = 5;     // the file could not be created
  static const int kNothing = 13;      // no instrument given
  static const int kNoSaveFx = 38;     // the effect cannot save its parameters
  static const int kNotWritten = 44;   // the file was not written completely

  static const int kInstVersion = 20;
  static const int kDataVersion = 6;
  static const int kFxPresetVersion = 2;
  static const int kAmbPresetVersion = 0;

  suFileWriter();
  ~suFileWriter() override;

  // Byte 0, the descriptor's provider text (short text), int16 stored type
  // code. 0; nothing without a buffer.
  virtual int writePresetHeader(qoByteBuffer* w, const suFxDesc& desc);
  // The header record (of header) and the content record (of inst) first,
  // either's error ending the operation with no file touched; then magic,
  // version 20, the identifier record, the header block and the content
  // block replace the file at path. 13 without an instrument, else as
  // replaceFile.
  virtual int writeInstrument(const qoStr& path, const suInstFile* inst, const suInstId& id,
                              const suPresetStore& header);
  // The summary and body records of inst's sound data (28 for an
  // instrument not of kind 1), then the file for the instrument path key
  // through the host: magic, version 6, the identifier record and both
  // blocks. 13 without an instrument, 5 when the host opens no file, 44
  // when the write or the replace fails (the old data kept).
  virtual int writeSoundData(const qoStr& key, suInstFile* inst, const suInstId& id);
  // The preset header and the effect's parameter record into one block;
  // 38 (no file) when the effect cannot save its parameters, else 5/44 as
  // writeInstrument.
  virtual int writeEffectPreset(const qoStr& path, const suFx& effect);
  // The ambience record in one block; 5/44 as writeInstrument.
  virtual int writeAmbiencePreset(const qoStr& path, const suAmbience& ambience);

  // ---- Composing a file in memory
  // The magic, its NUL and the uint16 version.
  virtual int putFileHeader(qoByteBuffer& out, const char* magic, int version) const;
  // int32 size, int32 byteSum16 of the bytes, the bytes.
  virtual int putBlock(qoByteBuffer& out, const qoByteBuffer& block) const;
  // Seven int32: date, time, the five words.
  virtual int putIdRecord(qoByteBuffer& out, const suInstId& id) const;
  // The composed bytes become the file at path: 5 for an empty path or a
  // new file that cannot be made, 44 when a write or the replace fails
  // (the old file kept either way).
  virtual int replaceFile(const qoStr& path, const qoByteBuffer& bytes) const;

  // The record writers, made with the codec and destroyed with it.
  suObjWriter* objWriter;
  suDataWriter* dataWriter;
  suFxWriter* fxWriter;
  suAmbWriter* ambWriter;
};
