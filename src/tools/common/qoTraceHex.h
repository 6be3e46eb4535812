#pragma once
// Hexadecimal dumps into the trace log (the uninstaller's library). Each
// call appends to the log file with one open and close, and writes nothing
// while the log is off; the answer is false only when the file cannot be
// opened.

// "%02X" of the first byte and " %02X" of every further one, on the
// current line; nothing for count 0 or less.
bool traceHexBytes(const unsigned char* bytes, int count);
// "binary size is %d.\n", then rows of 16 bytes: the row's address as
// "%08x ", each byte as "%02X ", and the row's bytes as text (0x20..0x7E as
// themselves, any other byte ".") with a line end.
bool traceHexDump(const unsigned char* bytes, int size);
// The rows of traceHexDump without the size line, each ending with a blank
// in place of its line end.
bool traceHexRows(const unsigned char* bytes, int size);
