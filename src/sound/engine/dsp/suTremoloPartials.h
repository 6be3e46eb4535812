#pragma once

#include <cstdint>

#include "qoPtrList.h"

class suTonePartial;

// The partial list a tremolo setting keeps for its spectrum shape, with a
// signed percentage. A new list holds six partials with the multipliers 1.0
// to 6.0, the first enabled at level 100.
class suTremoloPartials {
public:
  suTremoloPartials();
  // Deletes the partials.
  virtual ~suTremoloPartials();
  suTremoloPartials(const suTremoloPartials&) = delete;
  suTremoloPartials& operator=(const suTremoloPartials&) = delete;

  // Back to the list a new one holds, percentage 0. True.
  virtual bool reset();
  // The percentage and a clone of every partial of the other, in order, in
  // place of this list's own. False (logged) when a clone cannot be made;
  // the partials cloned so far stay.
  virtual bool copyFrom(const suTremoloPartials& other);
  // v taken as a signed byte, then limited to -100 .. 100. True.
  virtual bool setPercent(int v);

  int count() const;
  // Null outside the list.
  suTonePartial* at(int index) const;

  qoPtrList<suTonePartial*> partials;  // owned
  int32_t percent;                     // 0

private:
  // Appends the six partials of a new list.
  bool appendDefaults();
  // Appends a new partial the list then owns; a null one, or one the list
  // cannot take (deleted), is logged and answers false.
  bool adopt(suTonePartial* p);
};
