#pragma once
// The saved state of one rack module: the name the rack gives it, one
// record per port binding and the module-wide parameter values. The rack
// keeps one per module; the module fills it and reads it back.

#include "midiParamRecordList.h"
#include "qoPtrList.h"
#include "qoStr.h"

class midiPortState;

class midiModuleState {
public:
  midiModuleState();
  midiModuleState(const midiModuleState&) = delete;
  midiModuleState& operator=(const midiModuleState&) = delete;
  virtual ~midiModuleState();

  // Destroys the port records and empties the parameter records; true.
  virtual bool clear();
  // Destroys the port records; true.
  virtual bool deletePorts();
  // A new port record of that index appended; none (logged) when it
  // cannot be made.
  virtual midiPortState* addPort(int portIndex);

  qoStr name;
  qoPtrList<midiPortState*> ports;  // owned
  midiParamRecordList params;
};
