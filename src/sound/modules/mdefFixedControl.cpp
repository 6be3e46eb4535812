/*
 * Builds fixed panels from header lines, copies them and passes removals on to their layout. A
 * header line gives only the base fields; the layout starts empty and is filled separately. The
 * tone is a borrowed pointer into the tone list, while the layout's cells belong to the control.
 */
#include "mdefFixedControl.h"

#include <new>

#include "mdefToneList.h"
#include "qoTextScan.h"
#include "qoTrace.h"

mdefFixedControl::mdefFixedControl() : mdefControlBase(1) {}

mdefFixedControl::mdefFixedControl(int scopeValue, mdefTone* toneRef, unsigned char extendedValue, qoStr nameText)
    : mdefControlBase(1) {
  scope = scopeValue;
  tone = toneRef;
  extended = extendedValue;
  name = nameText;
}

mdefFixedControl::~mdefFixedControl() {
  layout.deleteAll();
}

bool mdefFixedControl::assign(const mdefControlBase& other) {
  if (&other == this) return true;
  mdefControlBase::assign(other);
  const mdefFixedControl* source = dynamic_cast<const mdefFixedControl*>(&other);
  // Another kind of control has no fixed layout to copy: the base fields are taken and the present
  // layout stays.
  if (!source) return true;
  if (!layout.assign(source->layout)) {
    traceLog("E:%s:%d\n", "mdefFixedControl", 1);
    return false;
  }
  return true;
}

bool mdefFixedControl::forgetPrimary(const mdefSegment* segment) {
  return layout.forgetPrimary(segment);
}

bool mdefFixedControl::forgetSecondary(const mdefParam* param) {
  return layout.forgetSecondary(param);
}

mdefFixedControl* mdefFixedControl::clone() const {
  mdefFixedControl* copy = new (std::nothrow) mdefFixedControl();
  if (!copy) {
    traceLog("E:%s:%d\n", "mdefFixedControl", 2);
    return nullptr;
  }
  copy->assign(*this);
  return copy;
}

mdefFixedControl* mdefFixedControl::fromSourceLine(const char* line, const mdefToneList& tones) {
  qoStr keyword;
  const char* p = readTabField(line ? line : "", &keyword);
  // Scope 0 marks a keyword that opens no fixed panel.
  int scopeValue = keyword == "sys.fix" ? 1 : (keyword == "ch.fix" ? 2 : 0);
  if (scopeValue == 0) return nullptr;
  mdefTone* toneRef = nullptr;
  unsigned char extendedValue = 0;
  qoStr field;
  // Only channel lines carry these two fields. The tab-separated fields ch.fix, -, extend.fx, x,
  // Main give scope 2, no tone, extended 1 and the name Main.
  if (scopeValue == 2) {
    p = readTabField(p, &field);
    if (field != "-" && field.length() > 0) toneRef = tones.findByName(field);
    p = readTabField(p, &field);
    extendedValue = field == "extend.fx" ? 1 : 0;
  }
  // Reading it moves p on; otherwise this field would be taken as the name.
  p = readTabField(p, &field);  // not used
  readTabField(p, &field);
  mdefFixedControl* control = new (std::nothrow) mdefFixedControl(scopeValue, toneRef, extendedValue, field);
  if (!control) traceLog("E:%s:%d\n", "mdefFixedControl", 3);
  return control;
}
