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
  // Deletes the parameters and the output forms.
  virtual ~mdefSegment();

  // Both texts of other, and clones of its parameters and output forms in
  // order; false (logged) when a clone cannot be made.
  virtual bool assign(const mdefSegment& other);
  // The container operations act on the parameters.
  virtual bool deleteAll();
  // The segment owns param from here; none (logged, param deleted) when it
  // cannot be kept.
  virtual mdefParam* insertAt(int index, mdefParam* param);
  virtual mdefParam* append(mdefParam* param);
  // None outside the list.
  virtual mdefParam* get(int index) const;
  // The first parameter of that name; none when absent.
  virtual mdefParam* findParam(qoStr name) const;
  // Deletes the parameter; false outside the list.
  virtual bool removeAt(int index);
  // -1 when absent or none.
  virtual int indexOf(const mdefParam* param) const;

  int count() const { return params.count(); }

  // Scopes of the segment lists: 1 "sys", 2 "ch", 3 "note"; 0 for any other
  // text.
  static int scopeOfKeyword(qoStr keyword);
  // The segment a header row opens: the scope keyword, the name, the label.
  // None when the row opens no segment (another keyword, an empty row, a
  // "//" comment); scope is set to the keyword's scope (0 then). The caller
  // owns the segment.
  static mdefSegment* fromSourceLine(const char* line, int* scope);
  // The builder's own channel segment "v.part" ("Virtual Part") with the
  // standard virtual-part parameters, value type "n", each with its
  // default as decimal text ("8192" for bend and tuning).
  // None (logged) when it cannot be made; the caller owns it.
  static mdefSegment* newVirtualPart();

  qoStr label;
  qoStr name;
  qoPtrList<mdefParam*> params;  // owned
  mdefOutFormList outForms;
};
