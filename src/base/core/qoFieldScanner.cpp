#include "qoFieldScanner.h"
#include "qoTextScan.h"

#include <string>

// Copies the character at p (one byte, or a lead byte with its trail byte)
// and answers the position after it. A lead byte with no trail byte before
// the NUL is dropped, so no walk reads past the end of the text.
static const char* copyChar(const char* p, std::string& out) {
  if (isLeadByte(*p)) {
    if (p[1] == '\0') return p + 1;
    out += p[0];
    out += p[1];
    return p + 2;
  }
  out += *p;
  return p + 1;
}

// p stands on CR or LF: the position after the line end.
static const char* afterLineEnd(const char* p) {
  if (*p == '\r') return p[1] == '\n' ? p + 2 : p + 1;
  return p + 1;
}

static const char* const kEmpty = "";

qoFieldScanner::qoFieldScanner() : separator(' '), quote('\'') {}

qoFieldScanner::~qoFieldScanner() {}

const char* qoFieldScanner::text() const { return field.text(); }

int qoFieldScanner::toInt() const { return field.toInt(); }

char qoFieldScanner::firstChar() const { return field.firstChar(); }

double qoFieldScanner::toDouble() const { return field.toDouble(); }

const char* qoFieldScanner::skipSeparators(const char* p) {
  if (!p) return kEmpty;
  for (;; ++p) {
    if (*p == '\0') return p;
    if (*p == '\r' || *p == '\n') return afterLineEnd(p);
    if (*p != separator && *p != '\t') return p;
  }
}

const char* qoFieldScanner::readFieldOf(const qoStr* text) {
  return readField(text ? text->text() : kEmpty);
}

const char* qoFieldScanner::readField(const char* p) {
  std::string out;
  p = skipSeparators(p);
  for (;;) {
    const char c = *p;
    if (c == '\0') break;
    if (c == '\r' || c == '\n') {
      p = afterLineEnd(p);
      break;
    }
    if (c == separator || c == '\t') break;
    if (c == quote) {
      // Quoted bytes are plain bytes; text right after the closing quote
      // continues the same field.
      ++p;
      while (*p != '\0' && *p != quote) p = copyChar(p, out);
      if (*p == quote) ++p;
      continue;
    }
    p = copyChar(p, out);
  }
  field = out.c_str();
  return p;
}

const char* qoFieldScanner::readRestOfLine(const char* p) {
  std::string out;
  p = skipSeparators(p);
  for (;;) {
    const char c = *p;
    if (c == '\0') break;
    if (c == '\r' || c == '\n') {
      p = afterLineEnd(p);
      break;
    }
    p = copyChar(p, out);
  }
  field = out.c_str();
  return p;
}

qoStr qoFieldScanner::quoted(qoStr text) {
  if (text.length() == 0) return strFormat("%c%c", quote, quote);
  for (const char* p = text.text(); *p; ++p) {
    if (*p == ' ' || *p == '\t') return strFormat("%c%s%c", quote, text.text(), quote);
  }
  return text;
}
