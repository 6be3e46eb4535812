#pragma once
// The common base of the sound source's binary codecs. It gives every
// derived codec three things: typed writes and reads of the value kinds the
// records hold (checksummed blocks in open files, counted blocks of doubles,
// PCM wave buffers, references to list items, typed parameter values and
// instrument identifiers); factories that turn a stored kind code into a new
// object; and the code translations between the internal values of the
// model's enumerations and the codes the files store.
//
// Every write answers 0; every read answers 0 or an error number, and the
// caller stops at the first non-zero answer and passes it up unchanged.
// Values are little-endian without padding. A codec is stateless apart from
// its code map: made for one record or file and destroyed after it.
//
// Damaged input: a stored size or count that the bytes left cannot hold, a
// stored double that is not finite or a sample rate that is not positive
// ends the read with kDamaged, checked before anything is allocated, and
// logs one "E:" line.

#include <cstdint>
#include <cstdio>

#include "mdefCodeMap.h"

class qoByteBuffer;
class qoMemReader;
class suInstId;
class suMainKeyNode;
class suParamValue;
class suPartial;
class suTone;
class suWaveGen;
class waveBuffer;
class waveDblBuf;

class suCodec {
public:
  // The checksum of a block or a double block differs from the stored one.
  static const int kChecksum = 21;
  // A stored element count differs from the size of the destination.
  static const int kCountMismatch = 22;
  // Stored bytes per frame of a wave differ from the destination's format.
  static const int kFrameFormat = 36;
  // A stored size, count or value that the data cannot hold (see above).
  static const int kDamaged = 43;
  // A name or folder that a record gives would lead outside the folder it
  // belongs to (qoFolderPath): the record is refused, nothing is loaded
  // from or written to that place. (44 is the writers' incomplete file.)
  static const int kOutsideFolder = 45;
  // A path longer than the 255 bytes a short text holds: cut, it would name
  // another file when read back, so the record is not written.
  static const int kTextTooLong = 46;

  suCodec();
  suCodec(const suCodec&) = delete;
  suCodec& operator=(const suCodec&) = delete;
  virtual ~suCodec();

  // --- Damage checks (0, or kDamaged after logging) -----------------------
  // 0 when count >= 0 and count * bytesEach <= the bytes left in r; else
  // logs and answers 43. A null reader answers 0.
  int checkCount(const qoMemReader* r, int64_t count, int64_t bytesEach) const;
  // 0 for a finite value, else logs and 43.
  int checkFinite(double v) const;
  // 0 for a finite rate above 0, else logs and 43.
  int checkRate(double rate) const;

  // --- Blocks in open files -----------------------------------------------
  // int32 size, int32 checksum (byteSum16 of the bytes), the bytes.
  virtual int writeBlock(FILE* file, const qoByteBuffer& block) const;
  // int32 size and checksum, then the buffer sized to the stored size and
  // filled from the file. 43 (buffer unchanged) for a negative size or one
  // past the end of the file; 21 when the bytes do not sum to the checksum
  // (a short read shows that way too).
  virtual int readBlock(FILE* file, qoByteBuffer& block) const;

  // --- Counted blocks of doubles ------------------------------------------
  // The model records write the count of a block first (writeDoubleCount)
  // and then the whole block (writeDoubles), so the count is stored twice;
  // the reader takes the count (readCount), sizes its destination to it and
  // reads the block (readDoubles), which checks the count again.
  //
  // int32 element count of the block.
  virtual int writeDoubleCount(qoByteBuffer* w, const waveDblBuf& block) const;
  // int32 frame count of a mono 64-bit float wave buffer.
  virtual int writeWaveDoubleCount(qoByteBuffer* w, const waveBuffer& wave) const;
  // The int32 count into *out. 43 (out 0) for a negative count or one whose
  // block (count, checksum and the doubles) the bytes left cannot hold.
  virtual int readCount(qoMemReader* r, int* out) const;
  // int32 n, int32 checksum of the n x 8 bytes, the n doubles. Nothing
  // without a writer.
  virtual int writeDoubles(qoByteBuffer* w, const waveDblBuf& block) const;
  // The same record from the frames of a mono 64-bit float wave buffer; a
  // buffer of another sample type writes an empty record (logged).
  virtual int writeWaveDoubles(qoByteBuffer* w, const waveBuffer& wave) const;
  // The same record from n doubles at data (n < 0 or no data: empty).
  virtual int writeDoubleArray(qoByteBuffer* w, const double* data, int n) const;
  // Without a reader the block is zero-filled and 0. Else 43 for a count
  // the bytes left cannot hold, 22 (nothing read into the block) for a
  // count other than the block's, 21 for a checksum that differs.
  virtual int readDoubles(qoMemReader* r, waveDblBuf& block) const;
  // The same into a mono 64-bit float wave buffer: n must equal its frame
  // count and n x 8 its byte size (else 22). Without a reader the buffer is
  // silenced.
  virtual int readWaveDoubles(qoMemReader* r, waveBuffer& wave) const;
  // int32 count, then the doubles, no checksum.
  virtual int writeDoublesRaw(qoByteBuffer* w, const waveDblBuf& block) const;
  // Formats the buffer as mono 64-bit float at rate, then int32 n and n
  // doubles into the buffer resized to n frames. 43 (buffer unchanged) for
  // a rate that is not finite and above 0, or n the bytes left cannot hold.
  virtual int readWaveDoublesRaw(qoMemReader* r, waveBuffer& wave, double rate) const;

  // --- PCM frames ---------------------------------------------------------
  // Byte 0, int32 bytes per frame, int32 frame count, the sample bytes.
  virtual int writeWaveRaw(qoByteBuffer* w, const waveBuffer& wave) const;
  // 36 (buffer unchanged) when the stored bytes per frame differ from the
  // buffer's (the caller sets the format first); 43 (buffer unchanged) for
  // a frame count the bytes left cannot hold; else the buffer resized to
  // the frames and filled.
  virtual int readWaveRaw(qoMemReader* r, waveBuffer& wave) const;

  // --- References to list items -------------------------------------------
  // int16 position + 1, or 0 for a position below 0 (not in the list).
  virtual int writeItemPos(qoByteBuffer* w, int position) const;
  // The item's position in the container (its indexOf); 0 when the
  // container is null or does not hold the item.
  template <class C, class T>
  int writeItemRef(qoByteBuffer* w, const T* item, const C* container) const {
    return writeItemPos(w, container && item ? container->indexOf(item) : -1);
  }
  // As writeItemRef, through the container's second lookup (indexOfMember),
  // which answers the position of the entry that holds the item.
  template <class C, class T>
  int writeItemRefAlt(qoByteBuffer* w, const T* item, const C* container) const {
    return writeItemPos(w, container && item ? container->indexOfMember(item) : -1);
  }
  // The stored int16 minus 1: the item's position, or -1 for none (a stored
  // 0, anything below it, and without a reader).
  virtual int readItemRef(qoMemReader* r) const;

  // --- Typed parameter values ---------------------------------------------
  // Byte kind (toStoredValueKind), int16 id (low 16 bits), then the value:
  // kinds 1, 2 one byte; 3, 4 two; 5, 6 four; 7 a float; 8 a double; 9 a
  // short text; 10 int32 length n and n bytes. Other kinds write nothing
  // after the id.
  virtual int writeValue(qoByteBuffer* w, const suParamValue& value) const;
  // Byte kind (fromStoredValueKind), int16 id (zero-extended into the
  // value), then the value through the setter of its kind; an unknown kind
  // reads nothing more. 43 for a non-finite float or double and for a
  // block length the bytes left cannot hold (the value keeps its block).
  virtual int readValue(qoMemReader* r, suParamValue& value) const;

  // --- Instrument identifiers in open files --------------------------------
  // Seven int32: date, time, the five words.
  virtual int writeIdRecord(FILE* file, const suInstId& id) const;
  // By file version: from 3 the valid flag is set and date and time are
  // read; from 5 the five words too; older versions read nothing.
  virtual int readIdRecord(FILE* file, int version, suInstId& id) const;

  // --- Factories (the caller owns what they answer; null without memory) --
  // Kinds 1 and 2 both make a new main key node; any other kind null.
  virtual suMainKeyNode* createMainNode(int kind) const;
  // A new wave generator of the kind code (1 spectrum, 2 noise, 3 basic
  // waveform, 4 PCM, 5 disc); null for any other code.
  virtual suWaveGen* createWaveGen(int kind) const;
  // A new tone of the kind code (1 PCM, 2 synthesizer); null for any other.
  virtual suTone* createTone(int kind) const;
  // A new partial whose kind is the code (and level 1.0, as setKind does).
  virtual suPartial* createFormatNode(int kind) const;

  // --- Code translations --------------------------------------------------
  // Each pair: internal code to stored code (writing), stored code to
  // internal code (reading). A code a pair does not list maps to 0 ("none")
  // unless its comment says otherwise. Virtual so that a derived codec could
  // change a stored form; none does.
  //
  // Kind of a typed parameter value: 1-10 kept.
  virtual int toStoredValueKind(int value) const;
  virtual int fromStoredValueKind(int stored) const;
  // 1 <-> 2, 3 kept.
  virtual int toStoredSwap12Keep3(int value) const;
  virtual int fromStoredSwap12Keep3(int stored) const;
  // Key-node kind: 1-3 kept.
  virtual int toStoredKeep123A(int value) const;
  virtual int fromStoredKeep123A(int stored) const;
  // 1 -> 1, 2 -> 3, 3 -> 4, 4 -> 5, 5 -> 6, 6 -> 7, 7 -> 2; reading inverse.
  virtual int toStoredRotate7(int value) const;
  virtual int fromStoredRotate7(int stored) const;
  // 1, 2 kept.
  virtual int toStoredKeep12A(int value) const;
  virtual int fromStoredKeep12A(int stored) const;
  // Instrument kind: 1 -> 1, 5 -> 4, 6 -> 5; reading inverse.
  virtual int toStoredInstKind(int value) const;
  virtual int fromStoredInstKind(int stored) const;
  // 1, 2 kept.
  virtual int toStoredKeep12B(int value) const;
  virtual int fromStoredKeep12B(int stored) const;
  // 1 -> 2, 2 -> 3, 3 -> 1, 4 and 5 kept; reading inverse.
  virtual int toStoredCycle3(int value) const;
  virtual int fromStoredCycle3(int stored) const;
  // 1-5 kept.
  virtual int toStoredKeep5A(int value) const;
  virtual int fromStoredKeep5A(int stored) const;
  // 1 kept.
  virtual int toStoredKeep1(int value) const;
  virtual int fromStoredKeep1(int stored) const;
  // 1-3 kept.
  virtual int toStoredKeep123B(int value) const;
  virtual int fromStoredKeep123B(int stored) const;
  // 1-4 kept.
  virtual int toStoredKeep4(int value) const;
  virtual int fromStoredKeep4(int stored) const;
  // 1-3 kept.
  virtual int toStoredKeep123C(int value) const;
  virtual int fromStoredKeep123C(int stored) const;
  // 1, 2 kept.
  virtual int toStoredKeep12C(int value) const;
  virtual int fromStoredKeep12C(int stored) const;
  // 1-6 kept.
  virtual int toStoredKeep6(int value) const;
  virtual int fromStoredKeep6(int stored) const;
  // Effect type code of an effect descriptor (15 types onto 1-17; stored 5
  // and 6 read as 0).
  virtual int toStoredFxType(int value) const;
  virtual int fromStoredFxType(int stored) const;
  // Second code of an effect descriptor (12 codes, permuted).
  virtual int toStoredFxCategory(int value) const;
  virtual int fromStoredFxCategory(int stored) const;
  // Positions of the three-position effect set: 1 -> 2, 2 -> 3, 3 -> 4.
  virtual int toStoredFxSlot(int value) const;
  virtual int fromStoredFxSlot(int stored) const;
  // 1 <-> 2.
  virtual int toStoredSwap12A(int value) const;
  virtual int fromStoredSwap12A(int stored) const;
  // 4 -> 2, 5 -> 3, 6 -> 1; reading inverse.
  virtual int toStoredShift456(int value) const;
  virtual int fromStoredShift456(int stored) const;
  // 1, 2 kept.
  virtual int toStoredKeep12D(int value) const;
  virtual int fromStoredKeep12D(int stored) const;
  // 1, 2 kept.
  virtual int toStoredKeep12E(int value) const;
  virtual int fromStoredKeep12E(int stored) const;
  // Optional-block flag of old instrument files: 1, 2 kept.
  virtual int toStoredKeep12F(int value) const;
  virtual int fromStoredKeep12F(int stored) const;
  // 1, 2 kept.
  virtual int toStoredKeep12G(int value) const;
  virtual int fromStoredKeep12G(int stored) const;
  // Sound-data state: 1-5 kept.
  virtual int toStoredDataState(int value) const;
  virtual int fromStoredDataState(int stored) const;
  // 1-3 kept.
  virtual int toStoredKeep123D(int value) const;
  virtual int fromStoredKeep123D(int stored) const;
  // Writing 1, 2 kept; reading 1 -> 1 and every other value (0 too) -> 2.
  virtual int toStoredKeep12H(int value) const;
  virtual int fromStoredOneElseTwo(int stored) const;
  // 1 <-> 2.
  virtual int toStoredSwap12B(int value) const;
  virtual int fromStoredSwap12B(int stored) const;
  // 1-8 kept.
  virtual int toStoredKeep8(int value) const;
  virtual int fromStoredKeep8(int stored) const;
  // Zoom step: 1-11 kept.
  virtual int toStoredKeep11(int value) const;
  virtual int fromStoredKeep11(int stored) const;
  // 1 -> 1, 2 -> 2, 3 -> 5, 4 -> 3, 5 -> 4; reading inverse.
  virtual int toStoredSwap345(int value) const;
  virtual int fromStoredSwap345(int stored) const;
  // Expression source: 1 <-> 2, 3 <-> 4 both ways.
  virtual int toStoredSwapPairs(int value) const;
  virtual int fromStoredSwapPairs(int stored) const;
  // Strength of a curve: 1-3 kept.
  virtual int toStoredKeep123E(int value) const;
  virtual int fromStoredKeep123E(int stored) const;
  // File-reference kind of a wave: 1, 2 kept.
  virtual int toStoredKeep12I(int value) const;
  virtual int fromStoredKeep12I(int stored) const;
  // Sample type code: 1-10 kept.
  virtual int toStoredKeep10(int value) const;
  virtual int fromStoredKeep10(int stored) const;
  // Kind of a sample set: 0-3 and 5-8 kept, every other value -> 4.
  virtual int toStoredKeep8Else4(int value) const;
  virtual int fromStoredKeep8Else4(int stored) const;
  // Writing 3 -> 2, 4 -> 3, every other value -> 1; reading 2 -> 3,
  // 3 -> 4, every other value -> 2.
  virtual int toStoredShiftDown(int value) const;
  virtual int fromStoredShiftUp(int stored) const;
  // 2-5 kept, every other value -> 1, both ways.
  virtual int toStoredKeep2to5(int value) const;
  virtual int fromStoredKeep2to5(int stored) const;

  // The 1-192 instrument code and 1-18 category translations
  // (storeInstrumentCode / readInstrumentCode, storeCategory /
  // readCategory) for the records that store them.
  const mdefCodeMap& codeMap() const { return m_codeMap; }

private:
  mdefCodeMap m_codeMap;
};
