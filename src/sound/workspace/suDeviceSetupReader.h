#pragma once
// Reads the sound rack's device settings block (versions 0 and 1) into the
// rack: the MIDI volume (version 0 also the audio volume), the ports'
// device names of the modules found by label (a module the rack lacks is
// read and dropped), and the chosen audio output and input devices with
// their stream formats. Made for one call by the settings reader, which
// calls only readAll. Every operation answers 0 or an error code:
//   10005 the block ends early (what was read so far stays in the rack).

#include "suWorkspaceCodec.h"

class qoMemReader;
class suRack;
class midiModule;
class muiSelOutInfo;
class muiAudioChoiceList;
class waveFormat;

class suDeviceSetupReader : public suWorkspaceCodec {
public:
  suDeviceSetupReader();
  ~suDeviceSetupReader() override;
  // Section version, module count, the module records.
  virtual int readModules(qoMemReader& in, suRack& rack);
  // Record version, label, its entries into the slot of that label.
  virtual int readModule(qoMemReader& in, suRack& rack);
  // Entry version, index, device name: the module's port at that index
  // takes the name; none (or no such port): read and dropped.
  virtual int readEntry(qoMemReader& in, midiModule* module);
  // Section version, kind (1 kept, else 0), device name. The device of
  // that kind and name in the rack's list becomes the choice; without one
  // the choice is reset and keeps the stored kind and name. Kind 1: the
  // format follows.
  virtual int readOutputDevice(qoMemReader& in, suRack& rack);
  // Format version 0 (buffer length in milliseconds) or 1 (in frames).
  // Bits other than 8 or 16 read as 16, a rate or buffer length of 0 or
  // less as the default, and the device always gets 3 buffers.
  virtual int readOutputFormat(qoMemReader& in, waveFormat& format);
  virtual int readInputDevice(qoMemReader& in, suRack& rack);
  virtual int readInputFormat(qoMemReader& in, waveFormat& format);
  // The whole block.
  virtual int readAll(qoMemReader& in, suRack& rack);

private:
  int readDevice(qoMemReader& in, suRack& rack, bool input);
  int readFormat(qoMemReader& in, waveFormat& format);
};
