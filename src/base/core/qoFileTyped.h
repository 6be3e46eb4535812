#pragma once
// Typed reads and writes on a file the caller opened in binary mode with the
// runtime's buffered file functions (and closes). Every value is stored
// little-endian byte by byte, so the layout is the same on any host; no
// padding. Texts are Shift-JIS bytes and are never converted. Nothing seeks
// except fileSizeOf, which restores the position. Log tag "qo".
//
// Text forms: NUL-terminated; a 16-byte field (zero-padded, no NUL when the
// text fills it); a short string (1-byte length 0..255, then the bytes); a
// string (4-byte length, then the bytes).
//
// Writers answer true when every byte was written (error 1504 otherwise).
// Readers log error 1694 when the file ends early; their value is then
// unreliable, and callers detect short files by their formats' magics,
// lengths and checksums.

#include <cstdio>

class qoStr;

// Exactly n bytes; true for n <= 0.
bool fileWriteAll(FILE* file, const void* data, int n);
// The text and its NUL.
bool fileWriteCString(FILE* file, const char* text);
// A 16-byte field; false and nothing written for a text of more than 16 bytes.
bool fileWriteText16(FILE* file, const char* text);
// The low byte.
bool fileWriteByte(FILE* file, int value);
bool fileWriteInt32(FILE* file, int value);
// The low 16 bits.
bool fileWriteInt16(FILE* file, int value);
// A short string; texts longer than 255 bytes are cut to 255 so that the
// length byte matches the bytes written.
bool fileWriteShortStr(FILE* file, qoStr text);
bool fileWriteStr(FILE* file, qoStr text);
// Size in bytes, the position kept; -1 (warning 1661, 1668 or 1674) on failure.
int fileSizeOf(FILE* file);
// Bytes from the position to the end; 0 when either cannot be told (stored
// counts are checked against it before anything is read).
long long fileBytesLeft(FILE* file);

// Exactly n bytes; on a short read the bytes read so far stay in data.
bool fileReadAll(FILE* file, void* data, int n);
// Up to and without a NUL; the end of the file ends the text as well.
qoStr fileReadCString(FILE* file);
// The text before the first NUL of a 16-byte field (all 16 bytes without one).
qoStr fileReadText16(FILE* file);
// These read 0 in place of the bytes the file lacks.
unsigned char fileReadByte(FILE* file);
short fileReadInt16(FILE* file);
int fileReadInt32(FILE* file);
double fileReadDouble(FILE* file);
qoStr fileReadShortStr(FILE* file);
// A stored length that is negative or larger than the rest of the file is
// refused: error 1702, the empty text, and the bytes are not read.
qoStr fileReadStr(FILE* file);
