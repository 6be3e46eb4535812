/*
 * Turns the parts of an instrument into stored bytes and back: checksummed blocks in open files,
 * arrays of doubles, PCM frames, list positions, typed values and identifiers, along with the
 * objects and code numbers that go with them. A writer and its reader share one field order, so
 * the two must change together. Lengths found in the data are checked against the bytes left
 * before memory is sized or filled by them. For checksummed doubles the count is read first, the
 * caller sizes the receiver, and the block itself follows; a receiver of another size is refused.
 * A null buffer or reader is not an error.
 */
#include "suCodec.h"

#include <cmath>
#include <cstring>
#include <new>

#include "qoByteBuffer.h"
#include "qoFileTyped.h"
#include "qoMemReader.h"
#include "qoStr.h"
#include "qoTextScan.h"
#include "qoTrace.h"
#include "suBasicWaveGen.h"
#include "suDiscGen.h"
#include "suInstId.h"
#include "suMainKeyNode.h"
#include "suNoiseGen.h"
#include "suParamValue.h"
#include "suPartial.h"
#include "suPcmGen.h"
#include "suPcmTone.h"
#include "suPartialGen.h"
#include "suSynthTone.h"
#include "waveBuffer.h"
#include "waveDblBuf.h"
#include "waveOpContext.h"

namespace {

// Mono 64-bit float, the sample type of every double block of a wave.
const int kMonoDouble = 5;

// One translation: pairs of (from, to); what the table does not list maps
// to the fallback.
struct codePair {
  // The code as the program uses it.
  int from;
  // The code as it is stored; changing it changes the meaning of data already written.
  int to;
};

// The first pair with a matching from wins. With kInstKind, 5 gives 4, while 2 is not listed and
// gives the fallback 0.
template <int N>
int mapCode(const codePair (&table)[N], int code, int fallback = 0) {
  for (const codePair& p : table) {
    if (p.from == code) return p.to;
  }
  return fallback;
}

// Searches the same table by its other column, so one table serves both directions. This needs
// every to value to be unique within its table, or a later pair could not be read back.
template <int N>
int mapBack(const codePair (&table)[N], int code, int fallback = 0) {
  for (const codePair& p : table) {
    if (p.to == code) return p.from;
  }
  return fallback;
}

// A code outside first .. last becomes 0, as an unlisted one does in mapCode: keepRange(4, 1, 3)
// is 0.
int keepRange(int code, int first, int last) { return code >= first && code <= last ? code : 0; }

// Its own inverse: 1 and 2 trade places, 3 stays.
const codePair kSwap12Keep3[] = {{1, 2}, {2, 1}, {3, 3}};
// 1 stays, 2 .. 6 move up by one and 7 takes the free place 2; a 4 is stored as 5.
const codePair kRotate7[] = {{1, 1}, {2, 3}, {3, 4}, {4, 5}, {5, 6}, {6, 7}, {7, 2}};
// 2, 3 and 4 are not listed and are stored as 0.
const codePair kInstKind[] = {{1, 1}, {5, 4}, {6, 5}};
// The first three go round in a circle, so the direction matters: 1 is stored as 2, but a stored 1
// reads as 3.
const codePair kCycle3[] = {{1, 2}, {2, 3}, {3, 1}, {4, 4}, {5, 5}};
// Fifteen codes spread over 1 .. 17. None is stored as 5 or 6, so those two read as 0.
const codePair kFxType[] = {{1, 12}, {2, 15},  {3, 16},  {4, 9},  {5, 10},
                            {6, 11}, {7, 1},   {8, 2},   {9, 3},  {10, 13},
                            {11, 14}, {12, 4}, {13, 7},  {14, 8}, {15, 17}};
// Reorders 1 .. 12 without a gap; 8, 9 and 12 keep their number.
const codePair kFxCategory[] = {{1, 7}, {2, 10}, {3, 11}, {4, 6},  {5, 1},   {6, 2},
                                {7, 3}, {8, 8},  {9, 9},  {10, 4}, {11, 5}, {12, 12}};
// Stored codes start at 2; a stored 1 reads as 0.
const codePair kFxSlot[] = {{1, 2}, {2, 3}, {3, 4}};
// Its own inverse, shared by the Swap12A and Swap12B pairs, so a change here reaches both.
const codePair kSwap12[] = {{1, 2}, {2, 1}};
// Only 4 .. 6 have a stored form; 1 .. 3 are stored as 0 although they are stored codes
// themselves.
const codePair kShift456[] = {{4, 2}, {5, 3}, {6, 1}};
// 1 and 2 stay; 3 is stored as 5, and 4 and 5 each move down by one.
const codePair kSwap345[] = {{1, 1}, {2, 2}, {3, 5}, {4, 3}, {5, 4}};
// Its own inverse: 1 trades with 2, and 3 with 4.
const codePair kSwapPairs[] = {{1, 2}, {2, 1}, {3, 4}, {4, 3}};

}  // namespace

suCodec::suCodec() {}

suCodec::~suCodec() {}

// ---------------------------------------------------------------------------
// Damage checks

int suCodec::checkCount(const qoMemReader* r, int64_t count, int64_t bytesEach) const {
  // No reader counts as undamaged; the callers handle a null reader before they get here.
  if (!r) return 0;
  // A position beyond the end counts as no bytes left, not as a negative number.
  const int64_t left = r->size - r->position > 0 ? r->size - r->position : 0;
  if (count < 0 || bytesEach < 0) {
    traceLog("E:%s:%d\n", "suCodec", __LINE__);
    return kDamaged;
  }
  // count * bytesEach > left, without the product overflowing.
  if (bytesEach > 0 && count > left / bytesEach) {
    // With 20 bytes left and 8 for each item, 20 / 8 = 2, so a count of 3 ends here. The test for
    // bytesEach > 0 also keeps the division away from 0.
    traceLog("E:%s:%d\n", "suCodec", __LINE__);
    return kDamaged;
  }
  return 0;
}

int suCodec::checkFinite(double v) const {
  // Infinity and NaN both count as damage; readValue asks this before it passes a number on.
  if (std::isfinite(v)) return 0;
  traceLog("E:%s:%d\n", "suCodec", __LINE__);
  return kDamaged;
}

int suCodec::checkRate(double rate) const {
  // Stricter than checkFinite: 0 and negative rates are refused too.
  if (std::isfinite(rate) && rate > 0.0) return 0;
  traceLog("E:%s:%d\n", "suCodec", __LINE__);
  return kDamaged;
}

// ---------------------------------------------------------------------------
// Blocks in open files

int suCodec::writeBlock(FILE* file, const qoByteBuffer& block) const {
  // The record is size, byte sum, bytes. A negative size is stored as 0, which readBlock accepts
  // as an empty block.
  const int size = block.size > 0 ? block.size : 0;
  fileWriteInt32(file, size);
  fileWriteInt32(file, byteSum16(block.data, size));
  fileWriteAll(file, block.data, size);
  return 0;
}

int suCodec::readBlock(FILE* file, qoByteBuffer& block) const {
  const int size = fileReadInt32(file);
  const int sum = fileReadInt32(file);
  // Checked before setSize, so a damaged size cannot ask for more memory than the file has bytes
  // left.
  if (size < 0 || size > fileBytesLeft(file)) {
    traceLog("E:%s:%d\n", "suCodec", __LINE__);
    return kDamaged;
  }
  if (!block.setSize(size)) {
    traceLog("E:%s:%d\n", "suCodec", __LINE__);
    return kDamaged;
  }
  fileReadAll(file, block.data, size);
  // The bytes are in the block by now; after kChecksum it holds the damaged data, not its former
  // contents.
  if (byteSum16(block.data, block.size) != sum) {
    traceLog("E:%s:%d\n", "suCodec", __LINE__);
    return kChecksum;
  }
  return 0;
}

// ---------------------------------------------------------------------------
// Counted blocks of doubles

int suCodec::writeDoubleCount(qoByteBuffer* w, const waveDblBuf& block) const {
  // A block without data counts as empty whatever its count says. writeDoubles applies the same
  // rule, so the count stored here and the one in the block agree.
  if (w) w->appendInt32(block.data ? block.count : 0);
  return 0;
}

int suCodec::writeWaveDoubleCount(qoByteBuffer* w, const waveBuffer& wave) const {
  // A wave of another sample type is counted as 0, matching the empty block that writeWaveDoubles
  // stores for it.
  if (w) w->appendInt32(wave.typeCode == kMonoDouble && wave.data ? wave.frameCount : 0);
  return 0;
}

int suCodec::readCount(qoMemReader* r, int* out) const {
  // Cleared first, so a missing reader or a damaged count leaves 0 behind.
  if (out) *out = 0;
  if (!r) return 0;
  // A count of 10 needs 80 bytes of doubles plus 8 for the repeated count and the checksum, which
  // is (10 + 1) x 8 = 88. The sum is made in 64 bits because n + 1 would overflow at the largest
  // int32.
  const int32_t n = r->readInt32();
  // The block that follows repeats the count and adds its checksum.
  if (checkCount(r, n, 8) != 0 || checkCount(r, static_cast<int64_t>(n) + 1, 8) != 0) {
    return kDamaged;
  }
  if (out) *out = n;
  return 0;
}

int suCodec::writeDoubles(qoByteBuffer* w, const waveDblBuf& block) const {
  return writeDoubleArray(w, block.data, block.data ? block.count : 0);
}

int suCodec::writeWaveDoubles(qoByteBuffer* w, const waveBuffer& wave) const {
  // Samples of another type must not be read as doubles; an empty block is written in their place,
  // so the record keeps its layout.
  if (wave.data && wave.typeCode != kMonoDouble) {
    traceLog("E:%s:%d\n", "suCodec", __LINE__);
    return writeDoubleArray(w, nullptr, 0);
  }
  return writeDoubleArray(w, reinterpret_cast<const double*>(wave.data),
                          wave.data ? wave.frameCount : 0);
}

int suCodec::writeDoubleArray(qoByteBuffer* w, const double* data, int n) const {
  if (!w) return 0;
  // Missing data and a negative count both become an empty block: count 0, sum 0, no doubles.
  if (!data || n < 0) n = 0;
  w->appendInt32(n);
  // The sum of the bytes as they are stored; the hosts are little-endian.
  w->appendInt32(n > 0 ? byteSum16(data, n * 8) : 0);
  for (int i = 0; i < n; ++i) w->appendDouble(data[i]);
  return 0;
}

namespace {

// The n doubles of a record into dst (room for n); the checksum of their
// bytes as stored.
int readDoubleRun(qoMemReader* r, double* dst, int n) {
  // 0 is also the sum writeDoubleArray stores for an empty block, so the two compare equal.
  if (n <= 0) return 0;
  r->read(dst, n * 8);
  return byteSum16(dst, n * 8);
}

}  // namespace

int suCodec::readDoubles(qoMemReader* r, waveDblBuf& block) const {
  // Without a reader the block is zeroed and the call still counts as a success.
  if (!r) {
    block.zero();
    return 0;
  }
  const int32_t n = r->readInt32();
  const int32_t sum = r->readInt32();
  if (checkCount(r, n, 8) != 0) return kDamaged;
  // The block is not resized here. The caller must have given it the stored count beforehand,
  // usually known from readCount.
  const int have = block.data ? block.count : 0;
  if (n != have) {
    traceLog("E:%s:%d\n", "suCodec", __LINE__);
    return kCountMismatch;
  }
  // The doubles go straight into the block, so after kChecksum its former contents are gone.
  if (readDoubleRun(r, block.data, n) != sum) {
    traceLog("E:%s:%d\n", "suCodec", __LINE__);
    return kChecksum;
  }
  return 0;
}

int suCodec::readWaveDoubles(qoMemReader* r, waveBuffer& wave) const {
  if (!r) {
    wave.clear();
    return 0;
  }
  const int32_t n = r->readInt32();
  const int32_t sum = r->readInt32();
  if (checkCount(r, n, 8) != 0) return kDamaged;
  const int have = wave.data ? wave.frameCount : 0;
  // The byte size is compared as well, since the frame count alone does not prove 8 bytes for each
  // frame: 100 frames of 16-bit mono take 200 bytes, and reading 800 would run past their end.
  if (n != have || static_cast<int64_t>(n) * 8 != (wave.data ? wave.byteSize : 0)) {
    traceLog("E:%s:%d\n", "suCodec", __LINE__);
    return kCountMismatch;
  }
  if (readDoubleRun(r, reinterpret_cast<double*>(wave.data), n) != sum) {
    traceLog("E:%s:%d\n", "suCodec", __LINE__);
    return kChecksum;
  }
  return 0;
}

// The short form: a count and the doubles, with no checksum and no count ahead of it. No sample
// rate is stored either, so readWaveDoublesRaw has to be given one.
int suCodec::writeDoublesRaw(qoByteBuffer* w, const waveDblBuf& block) const {
  if (!w) return 0;
  const int n = block.data ? block.count : 0;
  w->appendInt32(n);
  for (int i = 0; i < n; ++i) w->appendDouble(block.data[i]);
  return 0;
}

int suCodec::readWaveDoublesRaw(qoMemReader* r, waveBuffer& wave, double rate) const {
  if (!r) return 0;
  // Tested before the first read, so a bad rate leaves both the reader and the wave as they were.
  if (checkRate(rate) != 0) return kDamaged;
  const int32_t n = r->readInt32();
  if (checkCount(r, n, 8) != 0) return kDamaged;
  waveOpContext ctx;
  // Set before resize, which is told a number of frames but no sample type.
  wave.setFormat(rate, kMonoDouble);
  // Only 0 gets here, as checkCount has turned negative counts away.
  if (n < 1) {
    wave.freeData(ctx);
    return 0;
  }
  if (!wave.resize(ctx, n, false, false)) {
    traceLog("E:%s:%d\n", "suCodec", __LINE__);
    return kDamaged;
  }
  r->read(wave.data, wave.byteSize);
  return 0;
}

// ---------------------------------------------------------------------------
// PCM frames

int suCodec::writeWaveRaw(qoByteBuffer* w, const waveBuffer& wave) const {
  if (!w) return 0;
  const int frames = wave.data ? wave.frameCount : 0;
  // readWaveRaw steps over this byte without looking at it, but it has to be there to keep the
  // fields in place.
  w->appendInt8(0);
  // Stored so that the reader can refuse a wave whose frames have another size.
  w->appendInt32(wave.bytesPerFrame);
  w->appendInt32(frames);
  if (frames > 0) w->appendBytes(wave.data, wave.byteSize);
  return 0;
}

int suCodec::readWaveRaw(qoMemReader* r, waveBuffer& wave) const {
  if (!r) return 0;
  r->readByte();
  const int32_t frameBytes = r->readInt32();
  // The wave must have its format before the call. The record holds only the size of a frame, so
  // this comparison cannot tell apart two formats with equal frame sizes.
  if (frameBytes != wave.bytesPerFrame) {
    traceLog("E:%s:%d\n", "suCodec", __LINE__);
    return kFrameFormat;
  }
  const int32_t frames = r->readInt32();
  // With 4-byte frames and 1000 bytes left, up to 250 frames pass.
  if (checkCount(r, frames, frameBytes) != 0) return kDamaged;
  waveOpContext ctx;
  if (frames < 1) {
    wave.freeData(ctx);
    return 0;
  }
  // The old samples are replaced from here on; the checks above leave the wave untouched when they
  // fail.
  if (!wave.resize(ctx, frames, false, false)) {
    traceLog("E:%s:%d\n", "suCodec", __LINE__);
    return kDamaged;
  }
  r->read(wave.data, wave.byteSize);
  return 0;
}

// ---------------------------------------------------------------------------
// References to list items

int suCodec::writeItemPos(qoByteBuffer* w, int position) const {
  // Stored one higher so that 0 can stand for no item: position 4 is stored as 5, and -1 as 0.
  if (w) w->appendInt16(position >= 0 ? position + 1 : 0);
  return 0;
}

int suCodec::readItemRef(qoMemReader* r) const {
  if (!r) return -1;
  // 0 and negative numbers both read as no item.
  const int stored = r->readInt16();
  return stored > 0 ? stored - 1 : -1;
}

// ---------------------------------------------------------------------------
// Typed parameter values

int suCodec::writeValue(qoByteBuffer* w, const suParamValue& value) const {
  if (!w) return 0;
  const int kind = value.typeCode;
  // The record is the kind, the low 16 bits of the id, then a payload whose length follows from
  // the kind. A kind the switch does not list gets no payload, and readValue expects none for it.
  w->appendInt8(toStoredValueKind(kind));
  w->appendInt16(value.id & 0xFFFF);
  switch (kind) {
    case suParamValue::kByte:
    case suParamValue::kByte2: w->appendUInt8(value.getByte()); break;
    case suParamValue::kWord:
    case suParamValue::kWord2: w->appendUInt16(value.getWord()); break;
    case suParamValue::kLong:
    case suParamValue::kLong2: w->appendUInt32(value.getLong()); break;
    case suParamValue::kFloat: w->appendFloat(value.getFloat()); break;
    case suParamValue::kDouble: w->appendDouble(value.getDouble()); break;
    case suParamValue::kText: w->appendShortString(value.getText()); break;
    case suParamValue::kBlock: {
      const int n = value.blockSize();
      // Text and blocks vary in length; a block states its own here, and an empty one consists of
      // this 0 alone.
      w->appendInt32(n);
      if (n > 0) {
        unsigned char* bytes = new (std::nothrow) unsigned char[n];
        if (!bytes) {
          // The length is out already; zeros keep the record's layout.
          traceLog("E:%s:%d\n", "suCodec", __LINE__);
          for (int i = 0; i < n; ++i) w->appendUInt8(0);
          break;
        }
        value.getBlock(bytes);
        w->appendBytes(bytes, n);
        delete[] bytes;
      }
      break;
    }
    default: break;
  }
  return 0;
}

int suCodec::readValue(qoMemReader* r, suParamValue& value) const {
  if (!r) return 0;
  const int kind = fromStoredValueKind(r->readByte());
  // Set before the payload is checked, so after kDamaged the value can carry the new id. A kind
  // the switch does not list changes the id alone.
  value.id = r->readUInt16();
  switch (kind) {
    case suParamValue::kByte: value.setByte(r->readUInt8()); break;
    case suParamValue::kByte2: value.setByte2(r->readUInt8()); break;
    case suParamValue::kWord: value.setWord(r->readUInt16()); break;
    case suParamValue::kWord2: value.setWord2(r->readUInt16()); break;
    case suParamValue::kLong: value.setLong(r->readUInt32()); break;
    case suParamValue::kLong2: value.setLong2(r->readUInt32()); break;
    case suParamValue::kFloat: {
      const double v = r->readFloat();
      // Tested before setFloat, so a damaged number never reaches the value.
      if (checkFinite(v) != 0) return kDamaged;
      value.setFloat(static_cast<float>(v));
      break;
    }
    case suParamValue::kDouble: {
      const double v = r->readDouble();
      if (checkFinite(v) != 0) return kDamaged;
      value.setDouble(v);
      break;
    }
    case suParamValue::kText: value.setText(r->readShortString()); break;
    case suParamValue::kBlock: {
      const int32_t n = r->readInt32();
      // The bytes are taken directly from the reader's memory below, so this check is what keeps
      // setBlock inside it.
      if (checkCount(r, n, 1) != 0) return kDamaged;
      // The bytes are checked to be there, so they are read in place.
      if (!value.setBlock(r->cursor, n)) {
        traceLog("E:%s:%d\n", "suCodec", __LINE__);
        return kDamaged;
      }
      // Reading in place bypasses read, so cursor and position must be moved by hand, and
      // together: checkCount works out the bytes left from position, while the next block is taken
      // at cursor.
      r->cursor += n;
      r->position += n;
      break;
    }
    default: break;
  }
  return 0;
}

// ---------------------------------------------------------------------------
// Instrument identifiers

int suCodec::writeIdRecord(FILE* file, const suInstId& id) const {
  // Writes the full form, with date, time and all unique words, which readIdRecord expects from
  // version 5 on.
  fileWriteInt32(file, id.date);
  fileWriteInt32(file, id.time);
  for (int i = 0; i < suInstId::wordCount; ++i) {
    fileWriteInt32(file, static_cast<int>(id.uniqueWords[i]));
  }
  return 0;
}

int suCodec::readIdRecord(FILE* file, int version, suInstId& id) const {
  // Before version 3 nothing is read, and the id stays as the caller left it.
  if (version < 3) return 0;
  // Versions 3 and 4 already count as valid, although they bring only date and time.
  id.valid = true;
  id.date = fileReadInt32(file);
  id.time = fileReadInt32(file);
  // The unique words are not touched for versions 3 and 4; the caller's values remain.
  if (version < 5) return 0;
  for (int i = 0; i < suInstId::wordCount; ++i) {
    id.uniqueWords[i] = static_cast<uint32_t>(fileReadInt32(file));
  }
  return 0;
}

// ---------------------------------------------------------------------------
// Factories

suMainKeyNode* suCodec::createMainNode(int kind) const {
  // Both kinds give the same class, and the node is not told which one was asked for.
  if (kind != 1 && kind != 2) return nullptr;
  suMainKeyNode* node = new (std::nothrow) suMainKeyNode();
  if (!node) traceLog("E:%s:%d\n", "suCodec", __LINE__);
  return node;
}

// Null has two causes: an unknown kind, which is not logged, and a failed allocation, which is.
// The caller takes over the new object.
suWaveGen* suCodec::createWaveGen(int kind) const {
  suWaveGen* gen = nullptr;
  switch (kind) {
    case suWaveGen::kSpectrum: gen = new (std::nothrow) suPartialGen(); break;
    case suWaveGen::kNoise: gen = new (std::nothrow) suNoiseGen(); break;
    case suWaveGen::kBasicWave: gen = new (std::nothrow) suBasicWaveGen(); break;
    case suWaveGen::kPcm: gen = new (std::nothrow) suPcmGen(); break;
    case suWaveGen::kDisc: gen = new (std::nothrow) suDiscGen(); break;
    default: return nullptr;
  }
  if (!gen) traceLog("E:%s:%d\n", "suCodec", __LINE__);
  return gen;
}

// Works as createWaveGen does: null for an unknown kind without a log entry, and the caller takes
// over the tone.
suTone* suCodec::createTone(int kind) const {
  suTone* tone = nullptr;
  switch (kind) {
    case suTone::kPcm: tone = new (std::nothrow) suPcmTone(); break;
    case suTone::kSynth: tone = new (std::nothrow) suSynthTone(); break;
    default: return nullptr;
  }
  if (!tone) traceLog("E:%s:%d\n", "suCodec", __LINE__);
  return tone;
}

// Unlike the other factories this one refuses no kind; the number goes to setKind as it is.
suPartial* suCodec::createFormatNode(int kind) const {
  suPartial* node = new (std::nothrow) suPartial();
  if (!node) {
    traceLog("E:%s:%d\n", "suCodec", __LINE__);
    return nullptr;
  }
  node->setKind(kind);
  return node;
}

// ---------------------------------------------------------------------------
// Code translations

int suCodec::toStoredValueKind(int value) const { return keepRange(value, 1, 10); }
// A stored kind outside 1 .. 10 becomes 0 before readValue chooses a payload by it.
int suCodec::fromStoredValueKind(int stored) const { return keepRange(stored, 1, 10); }
int suCodec::toStoredSwap12Keep3(int value) const { return mapCode(kSwap12Keep3, value); }
int suCodec::fromStoredSwap12Keep3(int stored) const { return mapBack(kSwap12Keep3, stored); }
// The Keep pairs store a code unchanged within their range and turn others into 0, both ways.
// Pairs with equal ranges are separate methods, so one can change without the rest.
int suCodec::toStoredKeep123A(int value) const { return keepRange(value, 1, 3); }
int suCodec::fromStoredKeep123A(int stored) const { return keepRange(stored, 1, 3); }
int suCodec::toStoredRotate7(int value) const { return mapCode(kRotate7, value); }
// A stored 2 reads back as 7, the one code that moved down.
int suCodec::fromStoredRotate7(int stored) const { return mapBack(kRotate7, stored); }
int suCodec::toStoredKeep12A(int value) const { return keepRange(value, 1, 2); }
int suCodec::fromStoredKeep12A(int stored) const { return keepRange(stored, 1, 2); }
int suCodec::toStoredInstKind(int value) const { return mapCode(kInstKind, value); }
// Stored 2 and 3 belong to no code and read as 0.
int suCodec::fromStoredInstKind(int stored) const { return mapBack(kInstKind, stored); }
int suCodec::toStoredKeep12B(int value) const { return keepRange(value, 1, 2); }
int suCodec::fromStoredKeep12B(int stored) const { return keepRange(stored, 1, 2); }
int suCodec::toStoredCycle3(int value) const { return mapCode(kCycle3, value); }
int suCodec::fromStoredCycle3(int stored) const { return mapBack(kCycle3, stored); }
int suCodec::toStoredKeep5A(int value) const { return keepRange(value, 1, 5); }
int suCodec::fromStoredKeep5A(int stored) const { return keepRange(stored, 1, 5); }
// Only code 1 survives; every other number is stored as 0.
int suCodec::toStoredKeep1(int value) const { return keepRange(value, 1, 1); }
int suCodec::fromStoredKeep1(int stored) const { return keepRange(stored, 1, 1); }
int suCodec::toStoredKeep123B(int value) const { return keepRange(value, 1, 3); }
int suCodec::fromStoredKeep123B(int stored) const { return keepRange(stored, 1, 3); }
int suCodec::toStoredKeep4(int value) const { return keepRange(value, 1, 4); }
int suCodec::fromStoredKeep4(int stored) const { return keepRange(stored, 1, 4); }
int suCodec::toStoredKeep123C(int value) const { return keepRange(value, 1, 3); }
int suCodec::fromStoredKeep123C(int stored) const { return keepRange(stored, 1, 3); }
int suCodec::toStoredKeep12C(int value) const { return keepRange(value, 1, 2); }
int suCodec::fromStoredKeep12C(int stored) const { return keepRange(stored, 1, 2); }
int suCodec::toStoredKeep6(int value) const { return keepRange(value, 1, 6); }
int suCodec::fromStoredKeep6(int stored) const { return keepRange(stored, 1, 6); }
int suCodec::toStoredFxType(int value) const { return mapCode(kFxType, value); }
// The stored numbers have gaps: 12 reads as 1, but 5 gives 0.
int suCodec::fromStoredFxType(int stored) const { return mapBack(kFxType, stored); }
int suCodec::toStoredFxCategory(int value) const { return mapCode(kFxCategory, value); }
int suCodec::fromStoredFxCategory(int stored) const { return mapBack(kFxCategory, stored); }
int suCodec::toStoredFxSlot(int value) const { return mapCode(kFxSlot, value); }
int suCodec::fromStoredFxSlot(int stored) const { return mapBack(kFxSlot, stored); }
int suCodec::toStoredSwap12A(int value) const { return mapCode(kSwap12, value); }
int suCodec::fromStoredSwap12A(int stored) const { return mapBack(kSwap12, stored); }
int suCodec::toStoredShift456(int value) const { return mapCode(kShift456, value); }
// A stored 1 reads back as 6, and 4 or more gives 0.
int suCodec::fromStoredShift456(int stored) const { return mapBack(kShift456, stored); }
int suCodec::toStoredKeep12D(int value) const { return keepRange(value, 1, 2); }
int suCodec::fromStoredKeep12D(int stored) const { return keepRange(stored, 1, 2); }
int suCodec::toStoredKeep12E(int value) const { return keepRange(value, 1, 2); }
int suCodec::fromStoredKeep12E(int stored) const { return keepRange(stored, 1, 2); }
int suCodec::toStoredKeep12F(int value) const { return keepRange(value, 1, 2); }
int suCodec::fromStoredKeep12F(int stored) const { return keepRange(stored, 1, 2); }
int suCodec::toStoredKeep12G(int value) const { return keepRange(value, 1, 2); }
int suCodec::fromStoredKeep12G(int stored) const { return keepRange(stored, 1, 2); }
int suCodec::toStoredDataState(int value) const { return keepRange(value, 1, 5); }
int suCodec::fromStoredDataState(int stored) const { return keepRange(stored, 1, 5); }
int suCodec::toStoredKeep123D(int value) const { return keepRange(value, 1, 3); }
int suCodec::fromStoredKeep123D(int stored) const { return keepRange(stored, 1, 3); }
int suCodec::toStoredKeep12H(int value) const { return keepRange(value, 1, 2); }
// Not the mirror of toStoredKeep12H: that one stores an unknown code as 0, and here everything but
// 1, 0 included, reads as 2.
int suCodec::fromStoredOneElseTwo(int stored) const { return stored == 1 ? 1 : 2; }
int suCodec::toStoredSwap12B(int value) const { return mapCode(kSwap12, value); }
int suCodec::fromStoredSwap12B(int stored) const { return mapBack(kSwap12, stored); }
int suCodec::toStoredKeep8(int value) const { return keepRange(value, 1, 8); }
int suCodec::fromStoredKeep8(int stored) const { return keepRange(stored, 1, 8); }
int suCodec::toStoredKeep11(int value) const { return keepRange(value, 1, 11); }
int suCodec::fromStoredKeep11(int stored) const { return keepRange(stored, 1, 11); }
int suCodec::toStoredSwap345(int value) const { return mapCode(kSwap345, value); }
// A stored 5 reads as 3, a stored 3 as 4 and a stored 4 as 5.
int suCodec::fromStoredSwap345(int stored) const { return mapBack(kSwap345, stored); }
int suCodec::toStoredSwapPairs(int value) const { return mapCode(kSwapPairs, value); }
int suCodec::fromStoredSwapPairs(int stored) const { return mapBack(kSwapPairs, stored); }
int suCodec::toStoredKeep123E(int value) const { return keepRange(value, 1, 3); }
int suCodec::fromStoredKeep123E(int stored) const { return keepRange(stored, 1, 3); }
int suCodec::toStoredKeep12I(int value) const { return keepRange(value, 1, 2); }
int suCodec::fromStoredKeep12I(int stored) const { return keepRange(stored, 1, 2); }
int suCodec::toStoredKeep10(int value) const { return keepRange(value, 1, 10); }
int suCodec::fromStoredKeep10(int stored) const { return keepRange(stored, 1, 10); }
// Here 0 is a valid code, and the fallback is 4 instead of 0: both -1 and 9 are stored as 4.
int suCodec::toStoredKeep8Else4(int value) const {
  return value >= 0 && value <= 8 ? value : 4;
}
// The same rule as for storing, so a number out of range in the data also reads as 4.
int suCodec::fromStoredKeep8Else4(int stored) const {
  return stored >= 0 && stored <= 8 ? stored : 4;
}
// Codes 2 .. 4 are stored as 1 .. 3. Everything else joins 2 and is stored as 1.
int suCodec::toStoredShiftDown(int value) const {
  return value == 3 ? 2 : value == 4 ? 3 : 1;
}
// Undoes toStoredShiftDown for 2 .. 4. Unknown stored codes read as 2, and so does a value of 1
// that went through the pair.
int suCodec::fromStoredShiftUp(int stored) const {
  return stored == 2 ? 3 : stored == 3 ? 4 : 2;
}
// 1 is the fallback here, so a real 1 keeps its number while 0 and 6 turn into 1.
int suCodec::toStoredKeep2to5(int value) const { return value >= 2 && value <= 5 ? value : 1; }
// Never answers 0, unlike the Keep pairs built on keepRange: an unknown stored code reads as 1.
int suCodec::fromStoredKeep2to5(int stored) const { return stored >= 2 && stored <= 5 ? stored : 1; }
