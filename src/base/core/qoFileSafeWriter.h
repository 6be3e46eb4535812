#pragma once
// The steps of writing a file safely, for a writer that produces its bytes
// a piece at a time: begin makes a new file beside the target, write
// appends (every call checked), patch overwrites bytes already written (a
// size field known only at the end), commit flushes, closes and puts the
// new file in place of the target in one replacing move. A failure anywhere,
// or a writer let go without commit, deletes the new file and leaves the
// target byte for byte as it was. fileWriteBlockSafely is these steps on
// one block. Every system call goes through the table of
// qoFileSafeWriteApi.h. Log tag "qoFile".

#include "qoStr.h"

class qoFileSafeWriter {
public:
  qoFileSafeWriter();
  qoFileSafeWriter(const qoFileSafeWriter&) = delete;
  qoFileSafeWriter& operator=(const qoFileSafeWriter&) = delete;
  // Abandons a file not yet committed.
  ~qoFileSafeWriter();

  // Creates the temporary file beside path; false (logged) when one is
  // already open or none can be created.
  bool begin(qoStr path);
  // size bytes at the end of the new file; false (logged) on a failed or
  // stalled write, or when nothing is open. After a failure the writer
  // stays failed: commit then abandons.
  bool write(const void* data, int size);
  // Overwrites size bytes at offset, which must lie within what is
  // written, then goes back to the end; false (logged) on a range outside
  // that or a failed seek or write, and the writer then stays failed.
  bool patch(long long offset, const void* data, int size);
  // Bytes written since begin: where the next write lands.
  long long written() const { return written_; }
  // Flushes and closes the new file and moves it over the target; false
  // (logged) when any step fails, the target then untouched and the new
  // file gone. Nothing open: false.
  bool commit();
  // Closes and deletes the new file; the target stays as it was.
  void abandon();
  bool isOpen() const { return file_ != nullptr; }
  // A write failed since begin.
  bool failed() const { return failed_; }

private:
  // size bytes at the file's current position, through short transfers.
  bool put(const void* data, int size);
  bool seekTo(long long offset);

  void* file_;  // the temporary file's handle; none when nothing is open
  bool failed_;
  long long written_;
  qoStr path_;
  qoStr temporary_;
};
