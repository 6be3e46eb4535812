#pragma once
// Reads the sound workspace block into the rack: every block version 0..3,
// the legacy module record of versions 1 and 2, and the workstation part:
// version 0 (its three legacy steps, through wsReader) and 1 (wsReader's
// record of any version). Document containers read one byte and then
// readAll. Every operation answers 0 or an error code; the first ends the
// read and what was read so far stays in the rack:
//   10005 the block ends early, or counts more entries or names a place
//         its bytes cannot hold
//   10006 the rack's group list is damaged (it replaces the rack's list)
//   10007 no definition for a module, not even one of short name "MIDI"
//   10008 the definition was there but no module could be made of it
//   10012 no workstation to read into
//   10013 the workstation record failed (an effect unit or a tone set-up
//         that cannot be made)
//   10014, 10015, 10016 the second, third and first legacy workstation step

#include "suWorkspaceCodec.h"
#include "suWsReader.h"

class qoMemReader;
class qoWinStatus;
class suRack;
class muiSlotMidi;
class suWs;

class suWorkspaceReader : public suWorkspaceCodec {
public:
  suWorkspaceReader();
  ~suWorkspaceReader() override;
  // Module section version, the module list, the rack's group list.
  virtual int readModules(qoMemReader& in, suRack& rack);
  // Removes every module of the rack and empties its settings store (the
  // block does not carry the store yet), then reads the stored modules.
  // The slot labelled as the current one before, when one is again,
  // becomes the current module slot; else none is current.
  virtual int readModuleList(qoMemReader& in, suRack& rack);
  // The stored definition's module, else the module of the definition
  // whose short name is the text, else (after the rack's missing
  // definition warning) the module of short name "MIDI"; appended with
  // insertModule, then its label is read.
  virtual int readModule(qoMemReader& in, suRack& rack);
  virtual int readModuleLabel(qoMemReader& in, muiSlotMidi& module);
  virtual int readRackName(qoMemReader& in, suRack& rack);
  // The workstation part: its version, then the record.
  virtual int readWorkstation(qoMemReader& in);
  // The version-0 workstation part.
  virtual int readWorkstationOld(qoMemReader& in);
  // The whole block.
  virtual int readAll(qoMemReader& in, suRack& rack);
  // Block versions 0 to 2 after the rack name.
  virtual int readOldTail(int version, qoMemReader& in);
  virtual int readLegacyModule(qoMemReader& in);
  virtual int readLegacyLabel(qoMemReader& in);
  // A built-in part setting's instrument as suWorkspaceWriter writes it;
  // 0, or 10005 when it is cut short (selection and value unchanged).
  virtual int readBuiltInInstrument(qoMemReader& in, int& selection, int& value);
  // The progress window (may be none) and the workstation to fill, handed
  // to wsReader; 0, or 10012 without a workstation.
  virtual int bindReader(qoWinStatus* progress, suWs* workstation);

  // Reads the workstation's record; after a legacy record it keeps the
  // old workspace's part slots for the score's parts.
  suWsReader wsReader;
};
