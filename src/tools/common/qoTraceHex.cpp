/*
 * Turns byte ranges into hexadecimal text, gathered in one string and handed to the trace log in a
 * single call. The two row dumps share one row builder and differ only in the size line and in
 * what closes a row.
 */
#include "qoTraceHex.h"

#include <cstdint>
#include <cstdio>
#include <string>

#include "qoTrace.h"

bool traceHexBytes(const unsigned char* bytes, int count) {
  if (!bytes || count <= 0) return true;
  std::string text;
  char digits[8];
  for (int i = 0; i < count; ++i) {
    snprintf(digits, sizeof digits, i == 0 ? "%02X" : " %02X", bytes[i]);
    text += digits;
  }
  return traceLogRaw("%s", text.c_str());
}

// The rows of 16 bytes, each closed by rowEnd.
static std::string hexRows(const unsigned char* bytes, int size, const char* rowEnd) {
  std::string text;
  char field[32];
  for (int row = 0; row < size; row += 16) {
    // The last row may be short: size 20 gives rows of 16 and 4 bytes.
    int n = size - row < 16 ? size - row : 16;
    // The address is the row's own, as wide as the platform needs.
    snprintf(field, sizeof field, "%08llx ", (unsigned long long)(uintptr_t)(bytes + row));
    text += field;
    for (int i = 0; i < n; ++i) {
      snprintf(field, sizeof field, "%02X ", bytes[row + i]);
      text += field;
    }
    for (int i = 0; i < n; ++i) {
      unsigned char c = bytes[row + i];
      text += (c >= 0x20 && c <= 0x7E) ? (char)c : '.';
    }
    text += rowEnd;
  }
  return text;
}

bool traceHexDump(const unsigned char* bytes, int size) {
  if (!bytes || size < 0) size = 0;
  std::string text = "binary size is " + std::to_string(size) + ".\n";
  text += hexRows(bytes, size, "\n");
  // Passed through "%s" because the character column can hold a percent sign, which would
  // otherwise be read as a format.
  return traceLogRaw("%s", text.c_str());
}

bool traceHexRows(const unsigned char* bytes, int size) {
  if (!bytes || size < 0) size = 0;
  return traceLogRaw("%s", hexRows(bytes, size, " ").c_str());
}
