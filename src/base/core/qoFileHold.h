#pragma once
// Owns a file opened with the runtime's buffered functions and closes it on
// every way out of the scope that opened it; release hands it on unclosed.
#include <cstdio>

class qoFileHold {
public:
  explicit qoFileHold(FILE* f) : file(f) {}
  ~qoFileHold() { close(); }
  qoFileHold(const qoFileHold&) = delete;
  qoFileHold& operator=(const qoFileHold&) = delete;

  void close() {
    if (file) fclose(file);
    file = nullptr;
  }
  FILE* release() {
    FILE* f = file;
    file = nullptr;
    return f;
  }

  FILE* file;
};
