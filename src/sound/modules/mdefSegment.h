#pragma once
// A parameter segment of one scope (system, channel or note): its value
// items (parameters) and the output forms, the MIDI messages that set them,
// in source order. Found by name (its identifier, not its label).

#include "mdefOutFormList.h"
#include "qoPtrList.h"
#include "qoStr.h"

class mdefOutForm;
class mdefParam;

class mdefSegment {
public:
  mdefSegment();
  mdefSegment(qoStr label, qoStr name);
  mdefSegment(const mdefSegment&) = delete;
  mdefSegment& operator=(const mdefSegment&) = delete;
  virtual ~mdefSegment();

  // A new parameter appended; none (logged) when it cannot be made.
  virtual mdefParam* addParam(qoStr name, qoStr label, qoStr valueType, qoStr initial);
  // The first parameter of that name; none when absent.
  virtual mdefParam* findParam(qoStr name) const;
  // The output form handed in appended (the segment owns it from here);
  // none (logged, the form deleted) when it cannot be kept.
  virtual mdefOutForm* addOutForm(mdefOutForm* form);

  qoStr label;
  qoStr name;
  qoPtrList<mdefParam*> params;       // owned
  mdefOutFormList outForms;
};
