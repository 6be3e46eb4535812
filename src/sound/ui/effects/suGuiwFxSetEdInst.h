#pragma once
// The effect-set editor of a position 1 to 12 of an instrument's named
// effect set: titled by the record's label for the position ("VQS FX01 -
// 03 - MONO"), every type offered, mono, no keyboard. The window set of
// the effect list window closes and retitles these editors by record.
// Interface thread only.

#include "suGuiwFxSetEd.h"

class qoWin;
class suFxSetItem;

class suGuiwFxSetEdInst : public suGuiwFxSetEd {
public:
  suGuiwFxSetEdInst();
  ~suGuiwFxSetEdInst() override;

  // The record's set at position, notifications to target's window. False
  // without a record.
  virtual bool openFor(qoWin* target, suWs* ws, suFxSetItem* record, int position);
  // The record's label for the current position, then " - ST" or
  // " - MONO"; false (title kept) once the unit has left the set.
  bool updateTitle() override;
  const void* ownerKey() const override;

  suFxSetItem* record;  // not owned
};
