#include "qoaCmdLine.h"

#include "qoTextScan.h"

qoaCmdLine::qoaCmdLine() {}

qoaCmdLine::~qoaCmdLine() {}

bool qoaCmdLine::split(const char* text) {
  arguments.clear();
  options.clear();
  if (!text) return true;
  const char* p = text;
  while (*p) {
    qoStr word("");
    bool quoted = false;
    for (;;) {
      char c = *p;
      if (c == 0) break;
      if (isLeadByte(c)) {
        // A lead byte with no second byte before the NUL is dropped: taking
        // the pair would read past the end of the text.
        if (p[1] == 0) {
          ++p;
          break;
        }
        word += c;
        word += p[1];
        p += 2;
        continue;
      }
      if (c == '"') {
        ++p;
        if (quoted) break;
        quoted = true;
        continue;
      }
      if (c == ' ' && !quoted) {
        ++p;
        break;
      }
      ++p;
      if (c != '\r' && c != '\n') word += c;
    }
    if (word.length() == 0) continue;
    if (word.charAt(0) == '-') {
      options.append(word);
    } else {
      arguments.append(word);
    }
  }
  return true;
}
