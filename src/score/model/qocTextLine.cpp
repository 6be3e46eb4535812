#include "qocTextLine.h"

#include "qoTextScan.h"

bool qocReadTextLine(FILE* file, char* line, int maxBytes) {
  int c = fgetc(file);
  if (c == EOF) return false;
  int n = 0;
  bool cut = false;
  // A Shift-JIS trail byte is never CR or LF, so lines end byte by byte.
  while (c != EOF && c != '\n' && c != '\r') {
    if (n < maxBytes) line[n++] = (char)c;
    else cut = true;
    c = fgetc(file);
  }
  if (c == '\r') {
    int next = fgetc(file);
    if (next != '\n' && next != EOF) ungetc(next, file);
  }
  line[n] = 0;
  if (cut) {
    for (int i = 0; i < n; ++i) {
      if (!isLeadByte(line[i])) continue;
      if (i + 1 >= n) {
        line[i] = 0;
        break;
      }
      ++i;
    }
  }
  return true;
}
