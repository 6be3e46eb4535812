#pragma once
// A timed entry of a synthesized tone: where it sits (position) and whether
// it sounds; its list computes the rest (start, span, and the position and
// gap counted over the enabled entries only).

#include <cstdint>

class suSynthNode {
public:
  suSynthNode();
  virtual ~suSynthNode();
  // A new entry with the same values; null without memory.
  virtual suSynthNode* clone() const;
  // The tone's pitch changed by factor; an entry keeps no pitch of its own
  // yet. True.
  virtual bool scalePitch(double factor);

  int32_t position;
  unsigned char enabled;
  int32_t start;
  int32_t span;
  int32_t enabledPosition;
  int32_t enabledGap;
};
