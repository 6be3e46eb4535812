#pragma once
// The effect entries of the mixer: each stands for one place of one effect
// set of the built-in sound source (SND, AUX, MST) or of an instrument's
// inserts (INS). The rack makes them, numbers them and deletes them on
// every rebuild of their section.

#include <cstdio>

#include "muiSlotItem.h"
#include "qoStr.h"

class suFx;
class suFxSet;

class muiSlotEffectBase : public muiSlotItem {
public:
  explicit muiSlotEffectBase(int kindNumber) : muiSlotItem(kindNumber) {}
  // "<group> FX %d" with the entry number + 1.
  virtual qoStr title() const = 0;

  int index = 0;              // position among its section's entries
  suFxSet* set = nullptr;     // the set the place belongs to (not owned)
  suFx* effect = nullptr;     // the unit in the place, or none (not owned)
  qoStr fallbackName;         // shown when the place holds no unit
  int context = 0;            // SND: the place; INS: the instrument's

protected:
  qoStr numbered(const char* group) const {
    char text[32];
    std::snprintf(text, sizeof text, "%s FX %d", group, index + 1);
    return qoStr(text);
  }
};

class muiSlotSnd : public muiSlotEffectBase {
public:
  muiSlotSnd() : muiSlotEffectBase(8) {}
  qoStr title() const override { return numbered("SND"); }
};

class muiSlotAux : public muiSlotEffectBase {
public:
  muiSlotAux() : muiSlotEffectBase(9) {}
  qoStr title() const override { return numbered("AUX"); }
};

class muiSlotMst : public muiSlotEffectBase {
public:
  muiSlotMst() : muiSlotEffectBase(10) {}
  qoStr title() const override { return numbered("MST"); }
};

class muiSlotIns : public muiSlotEffectBase {
public:
  muiSlotIns() : muiSlotEffectBase(11) {}
  qoStr title() const override { return numbered("INS"); }
};
