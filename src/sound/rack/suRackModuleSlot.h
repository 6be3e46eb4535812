#pragma once
// One module slot of the sound rack: its kind (1 an external MIDI sound
// module), the name by which sound settings refer to it, and the module's
// definition.

#include "mdefDef.h"
#include "qoStr.h"

class suRackModuleSlot {
public:
  suRackModuleSlot();
  suRackModuleSlot(int kind, qoStr name);
  suRackModuleSlot(const suRackModuleSlot&) = delete;
  suRackModuleSlot& operator=(const suRackModuleSlot&) = delete;

  virtual ~suRackModuleSlot();
  // The definition's number of output ports.
  virtual int portCount() const;
  // Whether the module brings a system editor of its own; no module kind
  // built so far does.
  virtual bool hasSystemEditor() const;

  int kind;
  qoStr name;               // the module's label
  unsigned char labelFlag;  // stored with the label
  mdefDef definition;
  // The MIDI output its first port plays through ("MIDI MAPPER" or a
  // device name); empty: not bound.
  qoStr firstPortDevice;
};
