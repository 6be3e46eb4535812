#pragma once
// Sequential binary writing to a file of the runtime's buffered file
// functions. The stream owns its file from construction (or open) on and
// closes it once, in close or the destructor. Log tag "qoFsFileW".

#include <cstdio>

#include "qoFsFmt.h"

class qoFsFileW : public qoFsFmt {
public:
  // file: opened by the caller in binary mode, or none.
  explicit qoFsFileW(FILE* file);

  ~qoFsFileW() override;
  // 6 when a write call transfers nothing, or without a file (error 53).
  int writeRaw(const void* src, int n) override;
  // 2 when the stream already has a file, 1 when path cannot be opened
  // ("wb"); the position starts at 0.
  virtual int open(qoStr path);
  // 6 when closing fails to flush the buffered bytes, else 0 (also after a
  // write whose failure writeRaw answered).
  virtual int close();

protected:
  FILE* m_file;
};
