#pragma once
// Sequential binary reading from a file of the runtime's buffered file
// functions. The stream owns its file from construction (or open) on and
// closes it once, in close or the destructor. Log tag "qoFsFileR".

#include <cstdio>

#include "qoFsFmt.h"

class qoFsFileR : public qoFsFmt {
public:
  // file: opened by the caller in binary mode, or none.
  explicit qoFsFileR(FILE* file);

  ~qoFsFileR() override;
  // 9 when a read call transfers nothing (the bytes not read are zero), or
  // without a file (error 84).
  int readRaw(void* dst, int n) override;
  // The file's size, its position kept; 0 without a file (error 50) or when
  // a seek fails (warnings 56, 65, 71).
  int size() override;
  // 2 when the stream already has a file, 1 when path cannot be opened
  // ("rb"); the position starts at 0.
  virtual int open(qoStr path);
  virtual int close();

protected:
  FILE* m_file;
};
