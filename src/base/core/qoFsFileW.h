#pragma once
// Sequential binary writing to a file. Given a file of the runtime's
// buffered file functions, the stream owns it from construction on and
// closes it once, in close or the destructor. Opened on a path, it writes
// a new file beside the path (qoFileSafeWriter) that replaces the file at
// the path only when close succeeds: a failed write or close, or a stream
// destroyed without close, leaves that file byte for byte as it was. Log
// tag "qoFsFileW".

#include <cstdio>

#include "qoFsFmt.h"

class qoFileSafeWriter;

class qoFsFileW : public qoFsFmt {
public:
  // file: opened by the caller in binary mode, or none.
  explicit qoFsFileW(FILE* file);

  ~qoFsFileW() override;
  // 6 when a write call transfers nothing, or without a file (error 53).
  int writeRaw(const void* src, int n) override;
  // 2 when the stream already has a file, 1 when the new file beside path
  // cannot be made; the position starts at 0.
  virtual int open(qoStr path);
  // 6 when closing fails to flush the buffered bytes, else 0 (also after a
  // write whose failure writeRaw answered). Opened on a path: 0 only when
  // the file written is now the file at the path, else 6.
  virtual int close();

protected:
  FILE* m_file;

private:
  bool flushPending();

  qoFileSafeWriter* m_safe;  // owned; the path open wrote through
  unsigned char* m_pending;  // owned; bytes not yet handed to m_safe
  int m_pendingCount;
};
