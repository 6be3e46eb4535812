/*
 * Turns typed values, texts, records and whole streams into little-endian bytes and back, on top
 * of writeRaw and readRaw, which a derived stream overrides. Typed transfers pass through put or
 * get, which keep the first failure code in m_failure, so a run of calls can be checked once at
 * its end. Operations made of several transfers use beginComposite and endComposite to answer
 * their own failure without losing an earlier one. Sections are reached through a link list: a
 * writer adds the link after the section is complete, and a reader seeks to the link's start
 * before it reads.
 */
#include "qoFsFmt.h"

#include <climits>
#include <cstdint>
#include <cstring>
#include <new>
#include <string>

#include "qoDataRecord.h"
#include "qoDecimal.h"
#include "qoFsFieldMap.h"
#include "qoFsLinkList.h"
#include "qoFsMem.h"
#include "qoStr.h"
#include "qoTrace.h"

// These codes lie above the 6 and 9 that the file streams answer from their raw transfers, so a
// code tells which layer refused.
static const int kReadPastEnd = 10;
static const int kLengthZero = 11;
static const int kNotDone = 12;
static const int kNoLink = 13;
static const int kUnknownField = 14;
static const int kFsFmtChecksumDiffers = 15;

// The highest byte is taken first and shifted up by those below it: the bytes 34 12 give 0x12,
// then 0x1234.
static unsigned long long fromLittleEndian(const unsigned char* bytes, int count) {
  unsigned long long value = 0;
  for (int i = count - 1; i >= 0; --i) value = (value << 8) | bytes[i];
  return value;
}

qoFsObserver::~qoFsObserver() {}

// m_blockSize is the piece size of writeStream and readStream, which fall back to 1024 when it is
// not positive.
qoFsFmt::qoFsFmt() : m_blockSize(1024), m_position(0), m_observer(nullptr), m_failure(0) {}

qoFsFmt::~qoFsFmt() {}

// --- raw transfers of the typed operations ---------------------------------

int qoFsFmt::fail(int code) {
  // The first code stays: with 10 stored, a later 12 is still returned to the caller but does not
  // replace it.
  if (code != 0 && m_failure == 0) m_failure = code;
  return code;
}

int qoFsFmt::refuse(int code) {
  return fail(code);
}

int qoFsFmt::put(const void* src, int n) {
  return fail(writeRaw(src, n));
}

int qoFsFmt::get(void* dst, int n) {
  return fail(readRaw(dst, n));
}

// count is at most 8, the size of the buffer. Shifting makes the order independent of the machine:
// 0x1234 with count 2 goes out as 34 12.
int qoFsFmt::putLE(unsigned long long value, int count) {
  unsigned char bytes[8];
  for (int i = 0; i < count; ++i) bytes[i] = (unsigned char)(value >> (8 * i));
  return put(bytes, count);
}

unsigned long long qoFsFmt::getLE(int count) {
  // Zeroed first: the base stream and failed reads leave bytes unset.
  unsigned char bytes[8] = {0};
  get(bytes, count);
  // A failed read still yields a number, so callers test m_failure before they act on a length or
  // count.
  return fromLittleEndian(bytes, count);
}

// Bytes left between the position and the end, held within 0 and INT_MAX. The readers compare
// stored lengths with it before they allocate. A size of 100 with the position at 120 gives 0, not
// -20.
int qoFsFmt::available() {
  long long rest = (long long)size() - m_position;
  if (rest < 0) return 0;
  return rest > INT_MAX ? INT_MAX : (int)rest;
}

// A composite operation answers the failures of its own transfers. It starts
// with a clean record and hands an earlier failure back afterwards, so that
// an enclosing operation still sees the first one.
int qoFsFmt::beginComposite() {
  int outer = m_failure;
  m_failure = 0;
  return outer;
}

int qoFsFmt::endComposite(int outer, int result) {
  // A failed transfer comes first: it is usually why the result is bad.
  int own = m_failure ? m_failure : result;
  // With an earlier failure 9, a failed transfer 10 and a result of 12, the operation answers 10
  // while m_failure goes back to 9. Without the earlier failure, m_failure becomes 10 as well.
  m_failure = outer ? outer : own;
  return own;
}

// Closes a section: a link is added only when the section was written without failure. The
// checksum range includes its last byte, hence m_position - 1: a section from 100 up to position
// 150 gets start 100, length 50 and the sum over bytes 100 to 149. links may be null, and then
// nothing is recorded.
int qoFsFmt::finishLink(qoFsLinkList* links, int key, int start, int result) {
  if (result != 0) return result;
  int sum = checksum(start, m_position - 1);
  if (links && !links->add(key, start, m_position - start, sum)) return fail(kNotDone);
  return 0;
}

// --- primitives and links --------------------------------------------------

int qoFsFmt::seekLink(qoFsLinkList& links, int key) {
  qoFsLink* link = links.find(key);
  // A missing key is answered but not stored in m_failure, so asking for a section that is not
  // there leaves the stream's failure state as it was.
  if (!link) return kNoLink;
  return setPosition(link->start);
}

// Takes the number as it is, without a range check; findRecords therefore tests a stored start
// against the size before it comes here.
int qoFsFmt::setPosition(int pos) {
  m_position = pos;
  return 0;
}

int qoFsFmt::position() const {
  return m_position;
}

int qoFsFmt::reset() {
  m_position = 0;
  return 0;
}

// Stores nothing, but still reports the byte count, so an observer can measure a record even on
// the base stream.
int qoFsFmt::writeRaw(const void*, int n) {
  if (m_observer) m_observer->add(n);
  return 0;
}

int qoFsFmt::readRaw(void*, int) {
  return 0;
}

unsigned char* qoFsFmt::data() {
  return nullptr;
}

int qoFsFmt::size() {
  return 0;
}

int qoFsFmt::checksum(int, int) {
  return 0;
}

int qoFsFmt::deleteRecords(qoDataRecordPtrList& list) {
  deleteOwnedItems(list);
  return 0;
}

int qoFsFmt::deleteFieldMaps(qoFsFieldMapList& maps) {
  deleteOwnedItems(maps);
  return 0;
}

int qoFsFmt::verifyLink(qoFsLinkList& links, int key) {
  qoFsLink* link = links.find(key);
  // A section that is not listed has nothing to compare and counts as matching.
  if (!link) return 0;
  // Damaged start and length values must not overflow into a valid range.
  long long last = (long long)link->start + link->length - 1;
  // Start 2147483647 with length 2 ends at 2147483648, which no int holds, so the link is answered
  // as differing before the cast below could wrap it.
  if (last < INT_MIN || last > INT_MAX) return kFsFmtChecksumDiffers;
  return checksum(link->start, (int)last) == link->checksum ? 0 : kFsFmtChecksumDiffers;
}

// --- writes ----------------------------------------------------------------

int qoFsFmt::writeInt8(int value) {
  // The integer writers keep the low bytes and check no range: -1 here and 255 in writeUInt8 both
  // store FF, and 300 stores 2C. The sign comes back through the choice of reader.
  return putLE((unsigned int)value, 1);
}

int qoFsFmt::writeUInt8(int value) {
  return putLE((unsigned int)value, 1);
}

int qoFsFmt::writeInt16(int value) {
  return putLE((unsigned int)value, 2);
}

int qoFsFmt::writeUInt16(int value) {
  return putLE((unsigned int)value, 2);
}

int qoFsFmt::writeInt32(int value) {
  return putLE((unsigned int)value, 4);
}

int qoFsFmt::writeUInt32(int value) {
  return putLE((unsigned int)value, 4);
}

// memcpy takes the bit pattern without breaking the language's aliasing rules; the bits then
// travel in the same byte order as a 32-bit integer.
int qoFsFmt::writeFloat(float value) {
  uint32_t bits;
  memcpy(&bits, &value, sizeof bits);
  return putLE(bits, 4);
}

int qoFsFmt::writeDouble(double value) {
  uint64_t bits;
  memcpy(&bits, &value, sizeof bits);
  return putLE(bits, 8);
}

// Stores a 4-byte length, then the bytes: three bytes go out as 03 00 00 00 and the three. These
// are two raw writes, so under an observer a block takes up two fields. If the length cannot be
// written, the bytes are not tried.
int qoFsFmt::writeBlock(const void* src, int n) {
  if (n < 0 || (n > 0 && !src)) return fail(kNotDone);
  int outer = beginComposite();
  // The bytes are one raw write even when there are none, so every record
  // of a kind has the same fields.
  if (writeUInt32(n) == 0) put(src, n);
  return endComposite(outer, 0);
}

// Five bytes, decimals before mantissa, the order readDecimal expects: mantissa 1250 with 2
// decimals becomes 02 E2 04 00 00.
int qoFsFmt::writeDecimal(qoDecimal value) {
  int outer = beginComposite();
  if (writeUInt8(value.decimals) == 0) writeInt32(value.mantissa);
  return endComposite(outer, 0);
}

// The closing NUL is written too, since no length is stored and readCString stops at it.
int qoFsFmt::writeCString(qoStr text) {
  return put(text.text(), text.length() + 1);
}

int qoFsFmt::writeString(qoStr text) {
  return writeBlock(text.text(), text.length());
}

// A field of exactly n bytes, zero-filled first and then overlaid with the text. With n = 4, "ab"
// is stored as 61 62 00 00, while "abcdef" is cut to "abcd" and has no NUL; readText adds its own
// terminator for that case.
int qoFsFmt::writeText(int n, qoStr text) {
  if (n <= 0) return 0;
  unsigned char* field = new (std::nothrow) unsigned char[n]();
  if (!field) return fail(kNotDone);
  int length = text.length();
  memcpy(field, text.text(), length < n ? length : n);
  int r = put(field, n);
  delete[] field;
  return r;
}

int qoFsFmt::writeVersion(int major, int minor) {
  int outer = beginComposite();
  if (writeUInt8(major) == 0) writeUInt8(minor);
  return endComposite(outer, 0);
}

int qoFsFmt::writeLinkList(qoFsLinkList& links) {
  int count = links.links.count();
  // The count is 16 bits on the stream.
  if (count > 0xFFFF) return fail(kNotDone);
  int outer = beginComposite();
  writeUInt16(count);
  // Each entry takes 2 + 4 + 4 + 2 = 12 bytes, the figure readLinkList tests its count against.
  // Change both together.
  for (int i = 0; i < count && !m_failure; ++i) {
    qoFsLink* link = links.links.get(i);
    writeUInt16(link->key);
    writeUInt32(link->start);
    writeUInt32(link->length);
    writeUInt16(link->checksum);
  }
  return endComposite(outer, 0);
}

int qoFsFmt::writeStreamLinked(qoFsLinkList* links, int key, qoFsFmt& src) {
  int start = m_position;
  // writeStream runs as an argument, so the position already stands at the section's end when
  // finishLink measures it. start was taken before the length prefix, which the link therefore
  // covers.
  return finishLink(links, key, start, writeStream(src));
}

// Stores the size of src, then its content from the beginning in pieces: 2500 bytes with a block
// of 1024 go as 1024, 1024 and 452. A read failure of src is carried in result, because it never
// enters this stream's m_failure.
int qoFsFmt::writeStream(qoFsFmt& src) {
  int outer = beginComposite();
  int n = src.size();
  if (n < 0) n = 0;
  int kept = src.position();
  int result = 0;
  if (writeUInt32(n) == 0 && n > 0) {
    int block = m_blockSize > 0 ? m_blockSize : 1024;
    unsigned char* buffer = new (std::nothrow) unsigned char[block];
    if (!buffer) {
      result = kNotDone;
    } else {
      src.setPosition(0);
      while (n > 0) {
        int k = n < block ? n : block;
        result = src.readRaw(buffer, k);
        if (result != 0 || put(buffer, k) != 0) break;
        n -= k;
      }
      // Also reached after a failed piece, so the caller finds src at its old position either way.
      src.setPosition(kept);
      delete[] buffer;
    }
  }
  return endComposite(outer, result);
}

// Count, then each record; with maps, one field map per record observes
// its raw writes.
int qoFsFmt::writeRecords(const qoDataRecordPtrList& records, qoFsFieldMapList* maps) {
  int count = records.count();
  // Answers 0 although the transfer failed: the code is in m_failure, and the caller's
  // endComposite puts that before the result.
  if (writeUInt32(count) != 0) return 0;
  for (int i = 0; i < count; ++i) {
    qoDataRecord* record = records.get(i);
    qoFsFieldMap* map = nullptr;
    if (maps) {
      map = new (std::nothrow) qoFsFieldMap();
      if (!map) return kNotDone;
      // Handed to the list before the record is written, so the map has an owner whatever the
      // write answers.
      maps->append(map);
      map->start = m_position;
      map->total = 0;
      setObserver(map);
    }
    bool written = record && record->write(*this);
    if (map) {
      // The closing add(0) gives the last field its end offset. The observer is detached on
      // failure too, because the list may free the map while this stream lives on.
      map->add(0);
      setObserver(nullptr);
    }
    if (!written) return kNotDone;
    if (m_failure) return 0;
  }
  return 0;
}

int qoFsFmt::writeRecordLinked(qoFsLinkList* links, int key, qoDataRecord& record) {
  int start = m_position;
  int outer = beginComposite();
  int result = 0;
  // A list of one: the count of 1 gives the section the same layout as a record list, so
  // readRecordListLinked can read it as well.
  if (writeUInt32(1) == 0 && !record.write(*this)) result = kNotDone;
  return finishLink(links, key, start, endComposite(outer, result));
}

int qoFsFmt::writeRecordListLinked(qoFsLinkList* links, int key, const qoDataRecordPtrList& records) {
  int start = m_position;
  int outer = beginComposite();
  int result = writeRecords(records, nullptr);
  return finishLink(links, key, start, endComposite(outer, result));
}

int qoFsFmt::writeRecordListMapped(qoFsLinkList* links, int key, const qoDataRecordPtrList& records,
                                   qoFsFieldMapList& maps) {
  deleteFieldMaps(maps);
  int start = m_position;
  int outer = beginComposite();
  // Each map's start is a position in the whole stream, not in the section: for a section at 100
  // the count takes four bytes and the first map starts at 104.
  int result = writeRecords(records, &maps);
  return finishLink(links, key, start, endComposite(outer, result));
}

int qoFsFmt::writeFieldMapsLinked(qoFsLinkList* links, int key, const qoFsFieldMapList& maps) {
  int count = maps.count();
  int fields = 0;
  if (count > 0) {
    // Checked before anything is written: a map that does not fit the
    // stored widths would be read back wrong.
    fields = maps.get(0) ? maps.get(0)->offsets.count() : 0;
    if (fields > 0xFF) return fail(kNotDone);
    for (int i = 0; i < count; ++i) {
      qoFsFieldMap* map = maps.get(i);
      if (!map || map->offsets.count() != fields) return fail(kNotDone);
      for (int j = 0; j < fields; ++j) {
        int offset = map->offsets.get(j);
        if (offset < 0 || offset > 0xFFFF) return fail(kNotDone);
      }
    }
  }
  int start = m_position;
  int outer = beginComposite();
  // Layout: count in 4 bytes, fields in 1, then all the starts at 4 bytes each, then all the
  // offsets at 2 bytes each, record by record. Two records with three offsets each take 4 + 1 + 8
  // + 12 = 25 bytes.
  writeUInt32(count);
  if (count == 0) return endComposite(outer, 0);
  writeUInt8(fields);
  for (int i = 0; i < count && !m_failure; ++i) writeUInt32(maps.get(i)->start);
  for (int i = 0; i < count && !m_failure; ++i) {
    qoFsFieldMap* map = maps.get(i);
    for (int j = 0; j < fields && !m_failure; ++j) writeUInt16(map->offsets.get(j));
  }
  return finishLink(links, key, start, endComposite(outer, 0));
}

// --- reads -----------------------------------------------------------------

signed char qoFsFmt::readInt8() {
  return (signed char)getLE(1);
}

unsigned char qoFsFmt::readUInt8() {
  return (unsigned char)getLE(1);
}

// Narrowed to 16 bits first, so that the top bit turns into the sign: FE FF is 0xFFFE and comes
// back as -2.
short qoFsFmt::readInt16() {
  return (short)(unsigned short)getLE(2);
}

unsigned short qoFsFmt::readUInt16() {
  return (unsigned short)getLE(2);
}

int qoFsFmt::readInt32() {
  return (int)(uint32_t)getLE(4);
}

// The unsigned value travels in an int, so 0x80000000 and above comes out negative. That is why
// the readers of lengths and counts test for values below 0.
int qoFsFmt::readUInt32() {
  return (int)(uint32_t)getLE(4);
}

float qoFsFmt::readFloat() {
  uint32_t bits = (uint32_t)getLE(4);
  float value;
  memcpy(&value, &bits, sizeof value);
  return value;
}

double qoFsFmt::readDouble() {
  uint64_t bits = getLE(8);
  double value;
  memcpy(&value, &bits, sizeof value);
  return value;
}

// Answers 1 when a block was read, 11 when the stored length is 0 (dst is then left untouched),
// and otherwise the failure code. At most cap bytes reach dst; a shorter block is padded with
// zeros, so 5 bytes with cap 8 leave bytes 5 to 7 at 0.
int qoFsFmt::readBlockInto(void* dst, int cap) {
  int outer = beginComposite();
  int n = readLength();
  if (m_failure) return endComposite(outer, 0);
  if (n == 0) {
    endComposite(outer, 0);
    // Given to the caller only; an empty block is not entered in m_failure.
    return kLengthZero;
  }
  // A stored length is refused before anything is allocated or read when
  // the rest of the stream cannot hold it.
  if (n < 0 || n > available()) return endComposite(outer, kReadPastEnd);
  if (cap < 0) cap = 0;
  if (n < cap) {
    memset(dst, 0, cap);
    get(dst, n);
  } else if (n > cap) {
    // The whole block is read even though only cap bytes are wanted, so the next read begins after
    // it and not in its middle.
    unsigned char* whole = new (std::nothrow) unsigned char[n]();
    if (!whole) return endComposite(outer, kNotDone);
    get(whole, n);
    if (cap > 0) memcpy(dst, whole, cap);
    delete[] whole;
  } else {
    get(dst, n);
  }
  int r = endComposite(outer, 0);
  return r ? r : 1;
}

// The caller owns the block and frees it with delete[]. Null with *n at 0 stands for an empty
// block as well as for a failure; only a failure adds a code to m_failure.
unsigned char* qoFsFmt::readAllocated(int* n) {
  int outer = beginComposite();
  int length = readLength();
  unsigned char* block = nullptr;
  if (!m_failure && length != 0) {
    if (length < 0 || length > available()) {
      fail(kReadPastEnd);
    } else {
      block = new (std::nothrow) unsigned char[length];
      if (!block) {
        traceLog("E:%s:%d\n", "qoFsFmt", 604);
        fail(kNotDone);
      } else if (get(block, length) != 0) {
        delete[] block;
        block = nullptr;
      }
    }
  }
  endComposite(outer, 0);
  if (n) *n = block ? length : 0;
  return block;
}

int qoFsFmt::readLength() {
  return readUInt32();
}

int qoFsFmt::readBytes(void* dst, int n) {
  return get(dst, n);
}

qoDecimal qoFsFmt::readDecimal() {
  int decimals = readUInt8();
  int mantissa = readInt32();
  qoDecimal value;
  value.setDecimals(decimals);
  value.mantissa = mantissa;
  return value;
}

// Reads one byte at a time, since the end is known only when the NUL arrives. The NUL is consumed
// but not added, and text gathered before a failed read is still returned.
qoStr qoFsFmt::readCString() {
  std::string text;
  for (;;) {
    unsigned char c = 0;
    // A failed read ends the text: its byte is no NUL one can rely on.
    if (get(&c, 1) != 0 || c == 0) break;
    text += (char)c;
  }
  return qoStr(text.c_str());
}

qoStr qoFsFmt::readString() {
  int outer = beginComposite();
  qoStr result("");
  int n = readLength();
  if (!m_failure && n != 0) {
    if (n < 0 || n > available()) {
      fail(kReadPastEnd);
    } else {
      // Widened before the addition: a length of 2147483647 plus 1 would overflow an int.
      char* buffer = new (std::nothrow) char[(size_t)n + 1];
      if (!buffer) {
        fail(kNotDone);
      } else {
        if (get(buffer, n) == 0) {
          buffer[n] = '\0';
          result = buffer;
        }
        delete[] buffer;
      }
    }
  }
  endComposite(outer, 0);
  return result;
}

qoStr qoFsFmt::readText(int n) {
  if (n <= 0) return qoStr("");
  // The extra byte ends a field that is filled completely: four stored bytes "abcd" need a buffer
  // of five.
  char* buffer = new (std::nothrow) char[(size_t)n + 1]();
  if (!buffer) {
    traceLog("E:%s:%d\n", "qoFsFmt", 676);
    fail(kNotDone);
    return qoStr("0");
  }
  get(buffer, n);
  buffer[n] = '\0';
  qoStr text(buffer);
  delete[] buffer;
  return text;
}

int qoFsFmt::readVersion(int* major, int* minor) {
  int outer = beginComposite();
  int first = readUInt8();
  int second = readUInt8();
  if (major) *major = first;
  if (minor) *minor = second;
  return endComposite(outer, 0);
}

int qoFsFmt::readVersionNumber() {
  // Two statements, because C++ does not fix the order in which operands of one expression are
  // evaluated. The bytes 2 and 5 give 205.
  int major = readUInt8();
  int minor = readUInt8();
  return major * 100 + minor;
}

int qoFsFmt::readLinkList(qoFsLinkList& links) {
  links.clear();
  int outer = beginComposite();
  int count = readUInt16();
  if (!m_failure) {
    // An entry is 12 bytes, so a count of 3 needs 36; with 30 left the list is refused before any
    // entry is read.
    if ((long long)count * 12 > available()) {
      fail(kReadPastEnd);
    } else {
      for (int i = 0; i < count; ++i) {
        int key = readUInt16();
        int start = readUInt32();
        int length = readUInt32();
        int sum = readUInt16();
        // Tested before the add, so an entry that was only partly read does not get into the list.
        if (m_failure) break;
        if (!links.add(key, start, length, sum)) {
          traceLog("E:%s:%d\n", "qoFsFmt", 757);
          fail(kNotDone);
          break;
        }
      }
    }
  }
  return endComposite(outer, 0);
}

int qoFsFmt::readStreamLinked(qoFsLinkList& links, int key, qoFsFmt& dst) {
  int r = seekLink(links, key);
  if (r != 0) return r;
  return readStream(dst);
}

// Replaces the writing position of dst with 0 before anything is read, so a stored length of 0 or
// a refused one still leaves dst reset.
int qoFsFmt::readStream(qoFsFmt& dst) {
  dst.reset();
  int outer = beginComposite();
  int result = 0;
  int n = readUInt32();
  if (!m_failure && n != 0) {
    if (n < 0 || n > available()) {
      fail(kReadPastEnd);
    } else {
      int block = m_blockSize > 0 ? m_blockSize : 1024;
      unsigned char* buffer = new (std::nothrow) unsigned char[block];
      if (!buffer) {
        result = kNotDone;
      } else {
        while (n > 0) {
          int k = n < block ? n : block;
          if (get(buffer, k) != 0) break;
          // A raw call on dst does not pass through its fail(), so its code is carried in result
          // to this stream's endComposite.
          result = dst.writeRaw(buffer, k);
          if (result != 0) break;
          n -= k;
        }
        delete[] buffer;
      }
    }
  }
  return endComposite(outer, result);
}

int qoFsFmt::readRecordLinked(qoFsLinkList& links, int key, qoDataRecord& record) {
  int r = seekLink(links, key);
  if (r != 0) return r;
  int outer = beginComposite();
  int result = 0;
  int count = readUInt32();
  if (!m_failure) {
    if (count < 1) {
      // A section of one record holds at least that one.
      fail(kReadPastEnd);
    } else if (!record.read(*this)) {
      result = kNotDone;
    } else if (count > 1 && !m_failure) {
      // The remaining records are read into a clone, so that record keeps the values of the first
      // while the position moves on past the others.
      qoDataRecord* skipped = record.clone();
      if (!skipped) {
        result = kNotDone;
      } else {
        for (int i = 1; i < count; ++i) {
          int before = m_position;
          if (!skipped->read(*this)) {
            result = kNotDone;
            break;
          }
          // Records that consume nothing leave nothing to skip; a damaged
          // count must not keep the loop going.
          if (m_failure || m_position == before) break;
        }
        delete skipped;
      }
    }
  }
  return endComposite(outer, result);
}

int qoFsFmt::readRecordListLinked(qoFsLinkList& links, int key, qoDataRecordPtrList& list,
                                  qoDataRecord* prototype) {
  deleteRecords(list);
  int r = seekLink(links, key);
  if (r != 0) return r;
  // A record must lie inside its own section: one that runs on into the
  // next section's bytes is cut short as surely as one that runs past the
  // end of the content.
  qoFsLink* link = links.find(key);
  // find cannot answer null here, since seekLink has just found the same key. With start 100 and
  // length 50 the end is 150: a record that stops at 150 is accepted, one that stops at 151 is
  // refused.
  long long end = (long long)link->start + link->length;
  int outer = beginComposite();
  int result = 0;
  int count = readUInt32();
  if (!m_failure) {
    if (count < 0) fail(kReadPastEnd);
    // Every record must be read in full: a damaged count ends at the first
    // record that runs past the end.
    for (int i = 0; i < count && !m_failure; ++i) {
      qoDataRecord* record = prototype ? prototype->clone() : nullptr;
      if (!record) {
        result = kNotDone;
        break;
      }
      if (!record->read(*this)) {
        delete record;
        result = kNotDone;
        break;
      }
      if (m_failure || m_position > end) {
        // Not in the list yet, so it is freed here; records accepted earlier stay in the list
        // along with the failure code.
        delete record;
        if (!m_failure) fail(kReadPastEnd);
        break;
      }
      list.append(record);
    }
  }
  delete prototype;
  return endComposite(outer, result);
}

int qoFsFmt::readFieldMapsLinked(qoFsFieldMapList& maps, qoFsLinkList& links, int key) {
  deleteFieldMaps(maps);
  int r = seekLink(links, key);
  if (r != 0) return r;
  int outer = beginComposite();
  int count = readUInt32();
  if (!m_failure && count != 0) {
    int fields = readUInt8();
    if (!m_failure) {
      // Each map needs a 4-byte start and 2 bytes per offset: 3 maps of 5 offsets take 3 * 14 = 42
      // bytes. The product is formed in 64 bits, so a huge count cannot wrap into a small one.
      if (count < 0 || (long long)count * (4 + 2 * fields) > available()) {
        fail(kReadPastEnd);
      } else {
        for (int i = 0; i < count && !m_failure; ++i) {
          qoFsFieldMap* map = new (std::nothrow) qoFsFieldMap();
          if (!map) {
            fail(kNotDone);
            break;
          }
          map->start = readUInt32();
          maps.append(map);
        }
        // A second pass, because all the starts lie before the first offset.
        for (int i = 0; i < maps.count() && !m_failure; ++i) {
          qoFsFieldMap* map = maps.get(i);
          for (int j = 0; j < fields; ++j) map->offsets.append(readUInt16());
        }
      }
    }
  }
  return endComposite(outer, 0);
}

// Finds the records whose queried fields equal the prototype's byte for byte, and decodes only
// those. The prototype is first written to memory to get the wanted bytes, then the stored field
// maps at key lead to the same fields in each record. All queries must match; with none, every
// record does. The stream must offer its bytes through data(), as both the table and the fields
// are compared in place.
int qoFsFmt::findRecords(qoDataRecordPtrList& result, qoFsLinkList& links, int key, qoDataRecord& prototype,
                         qoFsFieldQuery* queries, int count) {
  deleteRecords(result);
  if (!queries || count < 0) count = 0;
  for (int q = 0; q < count; ++q) {
    queries[q].fieldIndex = prototype.keyIndex(queries[q].name);
    if (queries[q].fieldIndex < 0) return kUnknownField;
  }

  // The prototype's own image gives the bytes each queried field must hold.
  qoFsMem image;
  qoFsFieldMap imageMap;
  image.setObserver(&imageMap);
  bool written = prototype.write(image);
  imageMap.add(0);
  image.setObserver(nullptr);
  if (!written || image.failure()) return kNotDone;
  image.setPosition(0);
  const unsigned char* imageBytes = image.data();
  for (int q = 0; q < count; ++q) {
    int index = queries[q].fieldIndex;
    // A field needs its own offset and the next one: index 2 uses offsets 2 and 3, so at least
    // four must exist.
    if (index + 1 >= imageMap.offsets.count()) return kUnknownField;
    int from = imageMap.offsets.get(index);
    // Copied into the query: the image is gone once the search returns. An
    // image of empty fields only has no block.
    const unsigned char* bytes = imageBytes ? imageBytes + from : nullptr;
    if (!queries[q].keepWanted(bytes, imageMap.offsets.get(index + 1) - from)) return kNotDone;
  }

  int r = seekLink(links, key);
  if (r != 0) return r;
  int outer = beginComposite();
  int status = 0;
  int records = readUInt32();
  int fields = readUInt8();
  if (m_failure) return endComposite(outer, 0);
  if (records < 0 || (long long)records * (4 + 2 * fields) > available()) return endComposite(outer, kReadPastEnd);
  if (records == 0) return endComposite(outer, 0);

  // The table is read in place: the starts, then records x fields offsets.
  const unsigned char* starts = data();
  if (!starts) return endComposite(outer, kReadPastEnd);
  // With 3 records of 4 offsets the starts fill 12 bytes, and field 2 of record 1 has its offset
  // at 12 + 2 * (4 + 2) = 24. These pointers are kept while the position moves, so the stream's
  // block must stay in place during the search.
  const unsigned char* offsets = starts + 4 * records;
  for (int q = 0; q < count; ++q) {
    // The stored records have fewer fields than the prototype: not this kind.
    if (queries[q].fieldIndex + 1 >= fields) return endComposite(outer, kReadPastEnd);
    queries[q].fieldStart = offsets + 2 * queries[q].fieldIndex;
    queries[q].fieldEnd = offsets + 2 * (queries[q].fieldIndex + 1);
  }

  int total = size();
  for (int i = 0; i < records && status == 0 && !m_failure; ++i) {
    int start = (int)(uint32_t)fromLittleEndian(starts + 4 * i, 4);
    if (start < 0 || start > total) {
      status = kReadPastEnd;
      break;
    }
    bool match = true;
    for (int q = 0; q < count; ++q) {
      qoFsFieldQuery& query = queries[q];
      int fieldStart = (int)fromLittleEndian(query.fieldStart, 2);
      int fieldEnd = (int)fromLittleEndian(query.fieldEnd, 2);
      // Every query moves on once per record, matched or not.
      if (i + 1 < records) {
        // Left out after the last record, which keeps the cursors inside the table.
        query.fieldStart += 2 * fields;
        query.fieldEnd += 2 * fields;
      }
      if (!match) continue;
      // Lengths are compared before any content. An end that lies before its start gives a
      // negative length, which equals no wanted length.
      if (fieldEnd - fieldStart != query.wantedLength) {
        match = false;
        continue;
      }
      // Added in 64 bits and tested before the memcmp, which must not reach beyond the content.
      if ((long long)start + fieldEnd > total) {
        status = kReadPastEnd;
        break;
      }
      setPosition(start + fieldStart);
      if (query.wantedLength > 0 && memcmp(data(), query.wanted, query.wantedLength) != 0) match = false;
    }
    if (status != 0 || !match) continue;
    // Comparing moved the position to a field, so it goes back to the record's start before
    // decoding.
    setPosition(start);
    qoDataRecord* found = prototype.clone();
    if (!found) {
      status = kNotDone;
    } else if (!found->read(*this)) {
      delete found;
      status = kNotDone;
    } else if (m_failure) {
      delete found;
    } else {
      result.append(found);
    }
  }
  // Matches found before a failure remain in result, so the code has to be looked at as well as
  // the list.
  return endComposite(outer, status);
}
