#pragma once

#include "qoStr.h"

class qoRect;

// What a tool window's relay operations hand a text or an element's
// rectangle to: the deriving classes' targets implement it. a is passed
// through unchanged; id names the text or element.
class guiRelayTarget {
public:
  virtual ~guiRelayTarget() {}
  virtual bool relayText(int a, int id, qoStr text) = 0;
  virtual bool relayRect(int a, int id, const qoRect& rect) = 0;
};
