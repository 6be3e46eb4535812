#pragma once
// Writes the settings container "QOMV-0900-CONF" 9.33: a leading 0 byte,
// the main window section (version 1), the sound section (version 5, with
// the rack's device settings block) and the settings section (version
// 21). Built whole in memory and written in one safe step, so a failure
// keeps the file that was there. Made for one call; interface thread only.
//
// The main window's keyboard comes through qofKeyboardSettings: its
// show-parameters flag and the pad slots that carry a parameter type
// (empty while none is installed). The control frame states, the main
// switches and the analyser record come through qofWindowSettings (empty
// lists and a fresh analyser's record while none is installed); the
// "pitch offset" is the rack workstation's input volume.
//
// A section that fails ends the write with its code and no file is
// written, so the old one is kept byte for byte. Result codes: 0 success,
// 3 the file could not be written, 16 a list longer than its count holds
// (65535 entries, 255 control states), 17 the rack's device settings
// cannot be stored (more than 255 modules, or a module of more than 255
// ports), 30 the analyser record cannot be written.

#include "qoStr.h"
#include "qofCodec.h"

class qoByteBuffer;
class qoaSettings;
class suRack;

class qofSettingsWriter : public qofCodec {
public:
  qofSettingsWriter();
  ~qofSettingsWriter() override;

  // To the codec's configuration file (configFileName).
  virtual int write(const qoaSettings& settings, suRack& rack);
  // The same container to path.
  virtual int writeFile(qoStr path, const qoaSettings& settings, suRack& rack);

  // The payload, section by section, appended to out; 0 or a result code.
  virtual int writePayload(qoByteBuffer& out, const qoaSettings& settings, suRack& rack);
  virtual int writeMainWindow(qoByteBuffer& out, const qoaSettings& settings);
  virtual int writeWindowPositions(qoByteBuffer& out, const qoaSettings& settings);
  virtual int writeControlStates(qoByteBuffer& out);
  virtual int writeMainSwitches(qoByteBuffer& out);
  virtual int writeSound(qoByteBuffer& out, const qoaSettings& settings, suRack& rack);
  virtual int writeAnalyser(qoByteBuffer& out);
  virtual int writeSettings(qoByteBuffer& out, const qoaSettings& settings);
};
