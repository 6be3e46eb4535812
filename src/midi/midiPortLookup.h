#pragma once
// How a module's port binding finds the output port of a name: the
// program-wide output port list (midiPortOutList::createGlobal) installs
// itself; a test installs its own. None installed: no name finds a port.

#include "qoInstalled.h"
#include "qoStr.h"

class midiDevOut;

class midiPortLookup : public qoInstalled<midiPortLookup> {
public:
  virtual ~midiPortLookup() = default;
  // The port whose name equals the text exactly; none when no port has it.
  virtual midiDevOut* findPort(qoStr name) = 0;
};
