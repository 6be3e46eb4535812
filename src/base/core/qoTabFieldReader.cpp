/*
 * Cuts one field per call out of a caller's text and keeps a copy in field, which the conversions
 * then read. Both public readers go through read and differ only in whether a tab ends the field.
 * The caller passes each answered position to the next call; the next read replaces the kept
 * field.
 */
#include "qoTabFieldReader.h"
#include "qoTextScan.h"

#include <string>

static const char kVerticalTab = 11;
static const char* const kEmpty = "";

qoTabFieldReader::qoTabFieldReader() : field("") {}

qoTabFieldReader::~qoTabFieldReader() {}

const char* qoTabFieldReader::text() const { return field.text(); }

int qoTabFieldReader::toInt() const { return field.toInt(); }

char qoTabFieldReader::firstChar() const { return field.firstChar(); }

double qoTabFieldReader::toDouble() const { return field.toDouble(); }

const char* qoTabFieldReader::skipVerticalTab(const char* p) {
  if (p && *p == kVerticalTab) return p + 1;
  return p;
}

// Takes a whole run of tabs, so empty fields between them are lost: from two tabs before 'A' it
// answers the 'A'.
const char* qoTabFieldReader::skipTabs(const char* p) {
  if (!p) return p;
  while (*p == '\t') ++p;
  return p;
}

const char* qoTabFieldReader::readFieldOf(const qoStr* text) {
  return readTabField(text ? text->text() : kEmpty);
}

const char* qoTabFieldReader::readTabField(const char* p) { return read(p, true); }

const char* qoTabFieldReader::readLineField(const char* p) { return read(p, false); }

const char* qoTabFieldReader::read(const char* p, bool tabEnds) {
  std::string out;
  // A null p thus answers a pointer to an empty text, not null.
  if (!p) p = kEmpty;
  for (;;) {
    const char c = *p;
    // Neither byte is stepped over, so reading again from the answer gives an empty field at the
    // same place.
    if (c == '\0' || c == kVerticalTab) break;
    if (isLeadByte(c)) {
      // The trail byte is copied unexamined, so it never ends the field; a
      // lead byte cut off by the NUL is dropped rather than read past.
      if (p[1] == '\0') {
        ++p;
        break;
      }
      out += c;
      out += p[1];
      p += 2;
      continue;
    }
    if (c == '\r') {
      ++p;
      if (*p == '\n') ++p;
      break;
    }
    if (c == '\n' || (tabEnds && c == '\t')) {
      ++p;
      break;
    }
    out += c;
    ++p;
  }
  field = out.c_str();
  return p;
}
