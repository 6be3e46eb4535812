#pragma once
// The score screen's end-point grab: the end of a span item that the parts'
// end-point hit test found under the pointer (the fields it fills), with
// the end point's place after the last move, and whether the screen is
// dragging it. The item stays its part's. Interface thread only.

#include "qocSpanEndHit.h"

class qocEndPointGrab : public qocSpanEndHit {
public:
  // clear.
  qocEndPointGrab();
  ~qocEndPointGrab() override;
  // Every field 0, no item, not active. True.
  virtual bool clear();
  // Every field of other, the active flag too. True.
  virtual bool copyFrom(const qocEndPointGrab& other);
  // A new record with every field copied; none when it cannot be
  // allocated.
  virtual qocEndPointGrab* clone() const;

  bool active;  // the screen drags this end point
};
