#pragma once
// Writing a whole file so that a failure never costs the file that was
// there: the block goes to a new file beside the target, every write is
// checked, the file is flushed to disk and closed, and only then does it
// replace the target in one step. Any failure deletes the new file, leaves
// the target byte for byte as it was and answers false. Interface thread
// only (the system-call table below is program-wide). Log tag "qoFile".

class qoStr;
struct qoFileSafeWriteApi;

// size bytes of data (none for size 0) become the file at path. False (and
// logged) when any step fails.
bool fileWriteBlockSafely(qoStr path, const void* data, int size);

// Makes api the table of system calls of fileWriteBlockSafely (null: the
// real ones); answers the table installed before (null for the real ones),
// so a test can put it back.
const qoFileSafeWriteApi* fileSafeWriteInstallApi(const qoFileSafeWriteApi* api);
