#pragma once
// Typed binary stream: every typed operation is defined once here on top of a
// few raw primitives (raw write, raw read, position, size, content pointer,
// checksum) that the concrete streams supply: qoFsMem (growable memory, the
// only one that seeks, checksums and searches), qoFsFileW and qoFsFileR
// (sequential files). Log tag "qoFsFmt". No locks: one caller at a time.
//
// Encoding: integers little-endian in 1, 2 or 4 bytes (the low bytes of the
// value; signed and unsigned forms store the same bytes), IEEE single and
// double little-endian, no padding and no type tags. Texts are Shift-JIS
// bytes, never converted. Both sides must agree on the sequence of values.
//
// Raw writes per typed write (a record's field i is its i-th raw write):
// one for each integer, float, double, writeCString and writeText; two for
// writeBlock and writeString (the 4-byte length, then the bytes, even when
// there are none), writeDecimal (decimals, mantissa) and writeVersion.
//
// Operations answering int answer 0 or a result code:
//   1  open: the file cannot be opened
//   2  open: the stream already has a file
//   6  a file write transferred nothing (or the writer has no file)
//   9  a file read transferred nothing (or the reader has no file)
//   10 a read past the end of the content (the destination is zero-filled),
//      or a stored length or count that does not fit the bytes that remain
//   11 readBlockInto: the stored length is 0
//   12 a record's own write or read answered false, a block could not be
//      allocated, or the data does not fit the stored layout
//   13 linked read: the key is not in the link list
//   14 findRecords: a query names a field the prototype does not have
//   15 verifyLink: the checksum differs
// Every operation built on raw transfers answers the first failing
// transfer's code, so a failed write is never reported as success. Typed
// reads answer their value; the failure is kept (see failure()) and makes
// the enclosing composite read answer it.

#include "qoPtrList.h"

class qoDataRecord;
class qoDecimal;
class qoFsFieldMap;
class qoFsFieldQuery;
class qoFsLinkList;
class qoStr;

typedef qoPtrList<qoDataRecord*> qoDataRecordPtrList;
typedef qoPtrList<qoFsFieldMap*> qoFsFieldMapList;

// Told the byte count of every raw write of the stream it observes.
class qoFsObserver {
public:
  virtual ~qoFsObserver();
  virtual void add(int n) = 0;
};

class qoFsFmt {
public:
  qoFsFmt();
  qoFsFmt(const qoFsFmt&) = delete;
  qoFsFmt& operator=(const qoFsFmt&) = delete;

  // Finds the key's link and moves to its start; 13 when it is not listed.
  virtual int seekLink(qoFsLinkList& links, int key);
  virtual ~qoFsFmt();
  // No bounds check: the reads and writes check where they are.
  virtual int setPosition(int pos);
  virtual int position() const;
  // Position 0; a memory stream also drops its content.
  virtual int reset();
  // The base stores nothing: it only reports n to the observer.
  virtual int writeRaw(const void* src, int n);
  // The base reads nothing.
  virtual int readRaw(void* dst, int n);
  // The content at the position; the base has none.
  virtual unsigned char* data();
  virtual int size();
  // The section checksum of bytes first..last (0..32767, -1 for a bad
  // range); the base answers 0.
  virtual int checksum(int first, int last);
  // Delete every element, then empty the list.
  virtual int deleteRecords(qoDataRecordPtrList& list);
  virtual int deleteFieldMaps(qoFsFieldMapList& maps);
  // 0 for a key that is not listed; 15 when the section's checksum differs.
  virtual int verifyLink(qoFsLinkList& links, int key);

  virtual int writeInt8(int value);
  virtual int writeUInt8(int value);
  virtual int writeInt16(int value);
  virtual int writeUInt16(int value);
  virtual int writeInt32(int value);
  virtual int writeUInt32(int value);
  virtual int writeFloat(float value);
  virtual int writeDouble(double value);
  // A 4-byte length n (>= 0), then the n bytes.
  virtual int writeBlock(const void* src, int n);
  // The number of decimals (1 byte), then the mantissa (4 bytes).
  virtual int writeDecimal(qoDecimal value);
  // The bytes and one NUL.
  virtual int writeCString(qoStr text);
  // The writeBlock layout (no NUL).
  virtual int writeString(qoStr text);
  // Exactly n bytes: the text cut to n, or padded with zero bytes (a text
  // of exactly n bytes has no NUL).
  virtual int writeText(int n, qoStr text);
  // Two bytes: major, minor.
  virtual int writeVersion(int major, int minor);
  // A 2-byte count, then per link key (2), start (4), length (4) and
  // checksum (2); more than 65535 links do not fit (12).
  virtual int writeLinkList(qoFsLinkList& links);
  // Linked sections: the content is written at the position and, when a
  // list is given, (key, start, length, checksum) is added to it.
  virtual int writeStreamLinked(qoFsLinkList* links, int key, qoFsFmt& src);
  // A 4-byte size, then src's whole content; src's position is kept.
  virtual int writeStream(qoFsFmt& src);
  // A 4-byte count 1, then the record.
  virtual int writeRecordLinked(qoFsLinkList* links, int key, qoDataRecord& record);
  // A 4-byte count, then each record in list order.
  virtual int writeRecordListLinked(qoFsLinkList* links, int key, const qoDataRecordPtrList& records);
  // As writeRecordListLinked, recording one field map per record into maps
  // (emptied first; the maps belong to the list).
  virtual int writeRecordListMapped(qoFsLinkList* links, int key, const qoDataRecordPtrList& records,
                                    qoFsFieldMapList& maps);
  // Count (4); when there are maps: offsets per record f (1), every start
  // (4 each), then every map's f offsets (2 each, relative to its start).
  // No maps: only the count, and no link. Maps of differing offset counts,
  // more than 255 offsets or offsets beyond 65535 do not fit (12, nothing
  // written).
  virtual int writeFieldMapsLinked(qoFsLinkList* links, int key, const qoFsFieldMapList& maps);

  virtual signed char readInt8();
  virtual unsigned char readUInt8();
  virtual short readInt16();
  virtual unsigned short readUInt16();
  virtual int readInt32();
  // The form of every count and length.
  virtual int readUInt32();
  virtual float readFloat();
  virtual double readDouble();
  // A writeBlock layout into dst of cap bytes: a shorter block zero-fills
  // the rest, a longer one is cut (the rest consumed). Answers 1 after
  // reading, 11 for a stored length 0 (dst untouched), or a failure code.
  virtual int readBlockInto(void* dst, int cap);
  // A writeBlock layout into a new block (free with delete[]); *n = its
  // length. None for length 0, a refused length (*n = 0), a failed read or
  // a failed allocation (error 604).
  virtual unsigned char* readAllocated(int* n);
  virtual int readLength();
  virtual int readBytes(void* dst, int n);
  virtual qoDecimal readDecimal();
  // Up to and without a NUL; the end of the data ends the text too.
  virtual qoStr readCString();
  // The empty text for length 0 or a refused length.
  virtual qoStr readString();
  // n bytes; the text before the first NUL. Error 676 and the text "0"
  // when the buffer cannot be allocated.
  virtual qoStr readText(int n);
  // Each 0..255.
  virtual int readVersion(int* major, int* minor);
  // major * 100 + minor.
  virtual int readVersionNumber();
  // Empties links, then reads the writeLinkList layout.
  virtual int readLinkList(qoFsLinkList& links);
  virtual int readStreamLinked(qoFsLinkList& links, int key, qoFsFmt& dst);
  // dst is reset, then receives the content; its position ends at its end.
  virtual int readStream(qoFsFmt& dst);
  // Reads the section's first record into record and skips the others.
  virtual int readRecordLinked(qoFsLinkList& links, int key, qoDataRecord& record);
  // Empties list, then appends a clone of prototype per stored record. Once
  // the key is found the operation owns the prototype and deletes it; on 13
  // the prototype stays the caller's. A record that ends beyond its section
  // is not appended and fails the read (10).
  virtual int readRecordListLinked(qoFsLinkList& links, int key, qoDataRecordPtrList& list,
                                   qoDataRecord* prototype);
  // Empties maps, then reads a writeFieldMapsLinked section.
  virtual int readFieldMapsLinked(qoFsFieldMapList& maps, qoFsLinkList& links, int key);
  // On a memory stream holding a field-map section under key: appends to
  // result (emptied first) a clone of prototype, read from the stream, for
  // every record whose queried fields hold the same bytes as the
  // prototype's. count 0 matches every record. The prototype stays the
  // caller's.
  virtual int findRecords(qoDataRecordPtrList& result, qoFsLinkList& links, int key, qoDataRecord& prototype,
                          qoFsFieldQuery* queries, int count);

  qoFsObserver* observer() const { return m_observer; }
  // None stops the reports; the stream never owns its observer.
  void setObserver(qoFsObserver* observer) { m_observer = observer; }
  // The first failing raw transfer (or refused stored length) of the typed
  // operations since clearFailure, 0 when there was none. Composite
  // operations answer their own and leave an earlier one in place.
  int failure() const { return m_failure; }
  void clearFailure() { m_failure = 0; }
  // A reader's own refusal of what it read (a stored count the bytes left
  // cannot hold): kept as the failure unless one is kept already, so the
  // enclosing read fails as for a short stream. Answers code.
  int refuse(int code);

protected:
  int m_blockSize;  // chunk size when one stream is copied into another
  int m_position;
  qoFsObserver* m_observer;

private:
  int m_failure;

  int put(const void* src, int n);
  int get(void* dst, int n);
  int putLE(unsigned long long value, int count);
  unsigned long long getLE(int count);
  int fail(int code);
  // Bytes left after the position, as far as size() tells.
  int available();
  int beginComposite();
  int endComposite(int outer, int result);
  int finishLink(qoFsLinkList* links, int key, int start, int result);
  int writeRecords(const qoDataRecordPtrList& records, qoFsFieldMapList* maps);
};
