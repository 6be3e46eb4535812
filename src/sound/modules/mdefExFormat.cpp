/*
 * Keeps a name and a template as given, without checking the template's words. Since copying is
 * deleted, clone makes an empty object and fills it through assign.
 */
#include "mdefExFormat.h"

#include <new>

#include "qoTextScan.h"
#include "qoTrace.h"

mdefExFormat::mdefExFormat() {}

mdefExFormat::~mdefExFormat() {}

bool mdefExFormat::assign(const mdefExFormat& other) {
  name = other.name;
  format = other.format;
  return true;
}

bool mdefExFormat::set(qoStr nameText, qoStr formatText) {
  name = nameText;
  format = formatText;
  return true;
}

mdefExFormat* mdefExFormat::clone() const {
  mdefExFormat* copy = new (std::nothrow) mdefExFormat();
  if (!copy) {
    traceLog("E:%s:%d\n", "mdefExFormat", 27);
    return nullptr;
  }
  copy->assign(*this);
  return copy;
}

bool mdefExFormat::readSourceLine(const char* line) {
  qoStr nameText;
  qoStr formatText;
  // The inner call runs first and returns where the next field starts, so the name is read before
  // the template.
  readTabField(readTabField(line, &nameText), &formatText);
  return set(nameText, formatText);
}
