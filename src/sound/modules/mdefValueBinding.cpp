/*
 * Ties a knob, fader or switch to a segment, its parameter and output form, and an optional value
 * table. A source line is split into texts first, then its names are looked up, the parameter and
 * form only inside the segment found. The binding keeps plain pointers to objects owned elsewhere,
 * so the forget methods must be called when a segment or parameter is removed, or those pointers
 * would dangle.
 */
#include "mdefValueBinding.h"

#include <new>

#include "mdefOutForm.h"
#include "mdefParam.h"
#include "mdefSegment.h"
#include "mdefSegmentList.h"
#include "mdefTableList.h"
#include "qoTextScan.h"
#include "qoTrace.h"

mdefValueBinding::mdefValueBinding()
    : mdefKind(3),
      controlType(0),
      segment(nullptr),
      param(nullptr),
      outForm(nullptr),
      element(""),
      low(""),
      high(""),
      offset1(""),
      offset2(""),
      table(nullptr) {}

mdefValueBinding::mdefValueBinding(int type, mdefSegment* seg, mdefParam* par, mdefOutForm* form, qoStr elementText,
                                   qoStr lowText, qoStr highText, qoStr offset1Text, qoStr offset2Text,
                                   mdefTable* names)
    : mdefKind(3),
      controlType(type),
      segment(seg),
      param(par),
      outForm(form),
      element(elementText),
      low(lowText),
      high(highText),
      offset1(offset1Text),
      offset2(offset2Text),
      table(names) {}

mdefValueBinding::~mdefValueBinding() {}

// The cast is checked before the first field is written, so a failed assign leaves this binding as
// it was.
bool mdefValueBinding::assign(const mdefKind& other) {
  const mdefValueBinding* source = dynamic_cast<const mdefValueBinding*>(&other);
  if (!source) {
    traceLog("E:%s:%d\n", "mdefValueBinding", 1);
    return false;
  }
  controlType = source->controlType;
  segment = source->segment;
  param = source->param;
  outForm = source->outForm;
  element = source->element;
  low = source->low;
  high = source->high;
  offset1 = source->offset1;
  offset2 = source->offset2;
  table = source->table;
  return true;
}

// The copy points at the same segment, parameter, form and table as the original, so it too must
// be told of removals.
mdefKind* mdefValueBinding::clone() const {
  mdefValueBinding* copy = new (std::nothrow) mdefValueBinding();
  if (!copy) {
    traceLog("E:%s:%d\n", "mdefValueBinding", 2);
    return nullptr;
  }
  copy->assign(*this);
  return copy;
}

bool mdefValueBinding::forgetPrimary(const mdefSegment* removed) {
  // The null test keeps a call with none from matching a binding that has no segment.
  if (removed && segment == removed) {
    segment = nullptr;
    param = nullptr;
    outForm = nullptr;
  }
  return true;
}

bool mdefValueBinding::forgetSecondary(const mdefParam* removed) {
  // The segment and output form stay, as neither belongs to the removed parameter.
  if (removed && param == removed) param = nullptr;
  return true;
}

int mdefValueBinding::controlTypeOfKeyword(qoStr keyword) {
  if (keyword == "knob") return 1;
  if (keyword == "fade") return 2;
  if (keyword == "sw") return 3;
  return 0;
}

// Only a lone "-" means none; a negative number such as "-5" passes through unchanged.
static qoStr mdefValueDashToEmpty(qoStr text) {
  return text == "-" ? qoStr("") : text;
}

mdefValueBinding* mdefValueBinding::fromSourceFields(qoStr keyword, const char* fields,
                                                     const mdefSegmentList& segments, const mdefTableList& tables,
                                                     qoStr* caption) {
  int type = controlTypeOfKeyword(keyword);
  // Other keywords leave before any field is read, and caption stays untouched.
  if (type == 0) return nullptr;
  qoStr segmentName, paramName, tableName, lowText, highText, offset1Text, offset2Text, elementText, label;
  const char* p = fields ? fields : "";
  // Each read continues where the last one ended, so these calls must keep the column order of the
  // line.
  p = readTabField(p, &segmentName);
  p = readTabField(p, &paramName);
  p = readTabField(p, &tableName);
  p = readTabField(p, &lowText);
  p = readTabField(p, &highText);
  p = readTabField(p, &offset1Text);
  p = readTabField(p, &offset2Text);
  p = readTabField(p, &elementText);
  readTabField(p, &label);

  mdefSegment* seg = segments.findByName(segmentName);
  mdefParam* par = seg ? seg->findParam(paramName) : nullptr;
  // The form is searched under the same name as the parameter, and either can be found without the
  // other.
  mdefOutForm* form = seg ? seg->outForms.findByName(paramName) : nullptr;
  mdefTable* names = tableName.length() > 0 ? tables.findByName(tableName) : nullptr;
  // Only element and label treat "-" as none; the limits and offsets are stored as written.
  mdefValueBinding* binding = new (std::nothrow) mdefValueBinding(
      type, seg, par, form, mdefValueDashToEmpty(elementText), lowText, highText, offset1Text, offset2Text, names);
  if (!binding) {
    traceLog("E:%s:%d\n", "mdefValueBinding", 3);
    return nullptr;
  }
  if (caption) {
    label = mdefValueDashToEmpty(label);
    // With label "-" and a parameter labelled "Volume" the caption is "Volume"; with no parameter
    // found it is the name from the line.
    if (label.length() == 0) label = par ? par->label : paramName;
    // A parameter whose own label is empty falls back to its name; without a parameter the line
    // above has already used that name.
    if (label.length() == 0 && par) label = paramName;
    *caption = label;
  }
  return binding;
}
