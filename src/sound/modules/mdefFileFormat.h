#pragma once
// What the module definition reader and writer share: the file's magic,
// their result codes and the sections of the body. A file is the magic
// (with its zero byte), a 2-byte format version 0 and the body: a version
// byte 0, the information record, then twenty-one lists in fixed order,
// each a version byte 0, a count (2 bytes, or 4 for the program and
// virtual instrument lists) and its records.
//
// Result codes: 0 done; the file's own faults when reading (it does not
// open, wrong magic, wrong version, it ends early, a page of an unknown
// kind); the definition's when writing (a list too long for its count, an
// element or a page of an unknown kind: nothing is saved); 20001 also for
// a save whose file cannot be written, 20008 when memory runs out.

namespace mdefFileFormat {

const char kMagic[12] = "QOMDEF-MIDI";
const int kMagicBytes = 12;

enum Result {
  kDone = 0,
  kOpenFailed = 20001,
  // Ours: the file ends before a value that must follow, or a list counts
  // more records than the bytes left could hold.
  kCutShort = 20002,
  kBadMagic = 20005,
  kBadVersion = 20007,
  // Ours: no memory for the file or an entry.
  kNoMemory = 20008,
  // Ours: a list longer than its stored count can tell.
  kListTooLong = 20009,
  // Writing: a panel element of a kind other than 1 to 4, or a page of a
  // kind other than 1 to 3; nothing is saved.
  kUnknownElementWrite = 20011,
  kUnknownPageWrite = 20012,
  // Reading: a page of a kind other than 1 to 3 ends the reading.
  kUnknownPageRead = 20015,
  // Ours: a file larger than any definition (kMaxFileBytes) is not read.
  kTooLarge = 20016,
};

// Far more than the largest module's definition; a file beyond it is no
// definition, and reading it whole would ask for as much memory.
const int kMaxFileBytes = 64 << 20;

// The lists after the information record, sections 2..22.
const int kFirstList = 2;
const int kLastList = 22;
const int kProgramList = 14;

// The program list and the two virtual instrument lists count in 4 bytes.
inline bool countsInFourBytes(int section) {
  return section >= 14 && section <= 16;
}

}  // namespace mdefFileFormat
