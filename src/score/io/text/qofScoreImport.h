#pragma once
// What an older score file is and which reader reads it: the probe tells a
// binary score container, a part file, a text score and anything else apart
// by the file's first bytes and takes the format version; readByVersion
// hands the file to the reader of that version, which fills the caller's
// record store. Lives on the stack of one open operation; holds nothing.
//
// Versions outside the table are refused with the unsupported-format
// message.
// Messages go through the program's message boxes over the owner window
// (either may be none).

#include "qoStr.h"

class qoWin;
class qofData;

class qofScoreImport {
public:
  qofScoreImport();
  qofScoreImport(const qofScoreImport&) = delete;
  qofScoreImport& operator=(const qofScoreImport&) = delete;

  // The readers of the versions: true when a reader ran (whatever it
  // found), false when this program has none for the version. read71 reads
  // the binary containers of 7.1 to 8.14 and answers their reader's result.
  virtual bool read20(qoStr path, qofData& store);
  virtual bool read25(qoStr path, qofData& store);
  virtual bool read30(qoStr path, qofData& store);
  virtual bool read43(qoStr path, qofData& store);
  virtual bool read49(qoStr path, qofData& store);
  virtual bool read60(qoWin* owner, qoStr path, qofData& store);
  virtual bool read70(qoWin* owner, qoStr path, qofData& store);
  virtual bool read71(qoStr path, qofData& store);
  virtual ~qofScoreImport();

  // True for a binary score container (the version bytes after its 16-byte
  // magic field) and for a text score whose first line could be read (the
  // version in its second field). major and minor are 0 until found. A part
  // file or any other file shows message 8, a text score that cannot be
  // reopened as text file message 6; an empty or unopenable path answers
  // false quietly.
  virtual bool probe(qoWin* owner, qoStr path, int* major, int* minor);
  // Asks before the score at path is overwritten as a container of magic
  // and version 9.newMinor; true at once when path is no score or holds
  // that version. The user's answer.
  virtual bool confirmConversion(qoWin* owner, qoStr path, qoStr magic, int newMinor);
  // The reader of the version reads path into store. False, with the
  // unsupported-format message, for a version without a reader; false
  // without a message for a binary container its reader refused.
  virtual bool readByVersion(qoWin* owner, qofData& store, qoStr path, int major, int minor);
};
