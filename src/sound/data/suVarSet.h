#pragma once
// A named variation set of a performance instrument: an enabled flag, a
// code handed to the engine before its content plays (when not 0), a note
// range and its own key-follow release and gain curves.

#include <cstdint>

#include "qoStr.h"
#include "suKeyCurve.h"

class suVarSet {
public:
  // Empty name, enabled, then reset.
  suVarSet();
  // resetAll first.
  virtual ~suVarSet();

  // reset through the virtual slot; true.
  virtual bool resetAll();
  // Code 0, range 0 .. 127, default curves; name and enabled are kept.
  virtual bool reset();
  // Enabled, name, code, range and both curves.
  virtual bool copyFrom(const suVarSet& other);
  // Null without memory.
  virtual suVarSet* clone() const;

  qoStr name;
  uint8_t enabled;   // 1
  int32_t code;      // 0
  int32_t lowNote;   // 0
  int32_t highNote;  // 127
  suKeyReleaseCurve releaseCurve;
  suKeyGainCurve gainCurve;

private:
  suVarSet(const suVarSet&) = delete;
  suVarSet& operator=(const suVarSet&) = delete;
};
