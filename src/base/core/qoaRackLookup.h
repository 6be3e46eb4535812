#pragma once
// What the settings ask of the sound rack, which lives above them: whether
// a MIDI sound module of a name exists, and the default one. The rack
// installs itself when it is made; with none installed the settings answer
// no module name at all.

#include "qoInstalled.h"
#include "qoStr.h"

class qoaRackLookup : public qoInstalled<qoaRackLookup> {
public:
  virtual ~qoaRackLookup() = default;
  // A MIDI sound module slot (kind 1) of exactly that name exists.
  virtual bool hasMidiModule(qoStr name) const = 0;
  // The first MIDI sound module's name; empty when there is none.
  virtual qoStr defaultModuleName() const = 0;
};
