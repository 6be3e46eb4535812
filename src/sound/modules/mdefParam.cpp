/*
 * Builds a parameter from a text row or from another parameter. fromSourceLine reads five fields,
 * passes four to the text constructor and sets the flag afterwards; clone starts from an empty
 * parameter and leaves the copying to assign, so a new field must be added there.
 */
#include "mdefParam.h"

#include <new>

#include "qoTextScan.h"
#include "qoTrace.h"

namespace {

qoStr paramDashToEmpty(qoStr text) {
  return text == "-" ? qoStr("") : text;
}

}  // namespace

mdefParam::mdefParam() : name(""), label(""), valueType(""), initial(""), variable(0) {}

mdefParam::mdefParam(qoStr nameText, qoStr labelText, qoStr valueTypeText, qoStr initialText)
    : name(nameText), label(labelText), valueType(valueTypeText), initial(initialText), variable(0) {}

mdefParam::~mdefParam() {}

bool mdefParam::assign(const mdefParam& other) {
  name = other.name;
  label = other.label;
  valueType = other.valueType;
  initial = other.initial;
  variable = other.variable;
  return true;
}

mdefParam* mdefParam::clone() const {
  mdefParam* copy = new (std::nothrow) mdefParam();
  if (!copy) {
    traceLog("E:%s:%d\n", "mdefParam", 36);
    return nullptr;
  }
  copy->assign(*this);
  return copy;
}

mdefParam* mdefParam::fromSourceLine(const char* line) {
  qoStr nameText;
  qoStr valueTypeText;
  qoStr initialText;
  qoStr labelText;
  qoStr flagText;
  const char* p = readTabField(line ? line : "", &nameText);
  if (nameText.length() == 0 || nameText.left(2) == "//") return nullptr;
  p = readTabField(p, &valueTypeText);
  p = readTabField(p, &initialText);
  p = readTabField(p, &labelText);
  readTabField(p, &flagText);
  // The constructor takes the label before the value type, whereas the row gives type, initial,
  // label. The fields vol, n, -, Volume, var thus give type "n", an empty initial, label "Volume"
  // and variable 1.
  mdefParam* param =
      new (std::nothrow) mdefParam(nameText, paramDashToEmpty(labelText), valueTypeText, paramDashToEmpty(initialText));
  if (!param) {
    traceLog("E:%s:%d\n", "mdefParam", 60);
    return nullptr;
  }
  // Only the exact text "var" sets the flag.
  param->variable = flagText == "var" ? 1 : 0;
  return param;
}
