#pragma once
// Reads the settings container "QOMV-0900-CONF" (newest 9.33) into the
// settings and the sound rack: the main window section of versions 0 and
// 1, the sound section of versions 0 to 5 (1 to 4 with the sound
// workspace block, 5 with the rack's device settings block) and the
// settings section of versions 0 to 21 (below 6 in the older field
// order). Fields a stored version lacks keep the values the settings
// hold. A value outside what the preferences offer takes its default, so
// a damaged or foreign file never hands the program a setting it cannot
// show. Made for one call; interface thread only.
//
// The keyboard record goes to the installed qofKeyboardSettings: the
// show-parameters flag, the pads unassigned, each stored pair assigned (a
// pair outside the pad slots or the 40 parameter codes is logged and
// skipped), the type map rebuilt. The control frame states, the main
// switches and the analyser record go to the installed qofWindowSettings
// (read and dropped while none is); the "pitch offset" to the rack
// workstation's input volume.
//
// Result codes: 0 success; the frame's 4, 5, 6, 10, 11 (qofDocReader);
// 12 the payload ends early; 30 the analyser record does not read; a
// sound-workspace or device block code (10005 ...) when the rack's block
// fails.

#include "qoStr.h"
#include "qofCodec.h"

class qoMemReader;
class qoaSettings;
class suRack;

class qofSettingsReader : public qofCodec {
public:
  qofSettingsReader();
  ~qofSettingsReader() override;

  // From the codec's settings file (findConfigFile).
  virtual int read(qoaSettings& settings, suRack& rack);
  // The container at path.
  virtual int readFile(qoStr path, qoaSettings& settings, suRack& rack);

  virtual int readPayload(qoMemReader& in, qoaSettings& settings, suRack& rack);
  virtual int readMainWindow(qoMemReader& in, qoaSettings& settings);
  virtual int readWindowPositions(qoMemReader& in, qoaSettings& settings);
  virtual int readControlStates(qoMemReader& in);
  virtual int readMainSwitches(qoMemReader& in);
  // 30 when the record is of a later version or does not read.
  virtual int readAnalyser(qoMemReader& in);
  virtual int readSound(qoMemReader& in, qoaSettings& settings, suRack& rack);
  // Versions 6 and later.
  virtual int readSettings(qoMemReader& in, qoaSettings& settings);
  // Versions 0 to 5, after the version byte.
  virtual int readSettingsOld(qoMemReader& in, int version, qoaSettings& settings);
  // Every value outside its domain to its default.
  virtual bool clampToDomains(qoaSettings& settings);
};
