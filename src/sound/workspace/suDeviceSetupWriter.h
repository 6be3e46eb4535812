#pragma once
// Writes the sound rack's device settings block (version 1) that the
// settings file carries: the MIDI volume, every module's label with its
// ports' device names, and the chosen audio output and input devices with
// their stream formats. Made for one call by the settings writer, which
// calls only writeAll. Every operation answers 0 or an error code:
//   10009 more than 255 modules, or a module of more than 255 ports: the
//         block stores those counts in one byte, so nothing is written.

#include "suWorkspaceCodec.h"

class qoByteBuffer;
class suRack;
class muiSlotMidi;
class midiModulePort;
class waveFormat;

class suDeviceSetupWriter : public suWorkspaceCodec {
public:
  suDeviceSetupWriter();
  ~suDeviceSetupWriter() override;
  // Section version, module count, one record per module in rack order.
  virtual int writeModules(qoByteBuffer& out, const suRack& rack);
  // Record version, label, port count, one entry per port.
  virtual int writeModule(qoByteBuffer& out, const muiSlotMidi& module);
  // Entry version, the port's position, its device name.
  virtual int writeEntry(qoByteBuffer& out, const midiModulePort& port, int index);
  // Section version, kind, device name, the format for a chosen device.
  virtual int writeOutputDevice(qoByteBuffer& out, const suRack& rack);
  virtual int writeOutputFormat(qoByteBuffer& out, const waveFormat& format);
  virtual int writeInputDevice(qoByteBuffer& out, const suRack& rack);
  virtual int writeInputFormat(qoByteBuffer& out, const waveFormat& format);
  // The whole block; its counts are checked before a byte is written.
  virtual int writeAll(qoByteBuffer& out, const suRack& rack);
};
