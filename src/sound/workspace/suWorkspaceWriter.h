#pragma once
// Writes the sound workspace block (version 3): the rack's MIDI sound
// modules with their labels, the rack's module settings store (as a group
// list), its name and the workstation's record. Every module's settings go
// into the store first. Document containers write a 0 byte and then
// writeAll. Every operation answers 0 or an error code:
//   10006 the store has a level too long for its count,
//   10009 more than 65535 modules (nothing of the list is written),
//   10013 no workstation to write, or its record failed.
// A buffer that fails is left failed for the container to see.

#include "suWorkspaceCodec.h"
#include "suWsWriter.h"

class qoByteBuffer;
class suRack;
class muiSlotMidi;
class suWs;

class suWorkspaceWriter : public suWorkspaceCodec {
public:
  suWorkspaceWriter();
  ~suWorkspaceWriter() override;
  // Module section version, every module's settings saved into the
  // rack's store (in rack order), the module list, the store.
  virtual int writeModules(qoByteBuffer& out, suRack& rack);
  virtual int writeModuleList(qoByteBuffer& out, const suRack& rack);
  // Record version, definition name, label.
  virtual int writeModule(qoByteBuffer& out, const muiSlotMidi& module);
  virtual int writeModuleLabel(qoByteBuffer& out, const muiSlotMidi& module);
  virtual int writeRackName(qoByteBuffer& out, const suRack& rack);
  // The workstation part: version 1 and the bound workstation's record,
  // holding its tone set-up when storeTones is set.
  virtual int writeWorkstation(qoByteBuffer& out, bool storeTones);
  // The workstation to write (wsWriter's); 0, or 10013 for none.
  virtual int bindWriter(suWs* workstation);
  // The whole block. Without a bound workstation the rack's own is written.
  virtual int writeAll(qoByteBuffer& out, suRack& rack, bool storeTones);
  // The instrument of a built-in part setting: version 0, then the built-in
  // instrument's number and the value handed to it (16 bits each), all of
  // an instrument this workstation keeps until it can load instruments. 0.
  virtual int writeBuiltInInstrument(qoByteBuffer& out, int selection, int value);

  // Writes the workstation's record.
  suWsWriter wsWriter;
};
