#pragma once
// The information record of a module definition: its names and version,
// the number of output ports, the note-off and temperament output modes and
// the nine feature switches of its source's "info.txt" (in file order).
// The file title is the definition file's name without folder and
// extension; the definition set sets it, files do not store it.

#include "mdefVendorInfo.h"
#include "qoStr.h"

class mdefInfo {
public:
  mdefInfo();
  mdefInfo(const mdefInfo&) = delete;
  mdefInfo& operator=(const mdefInfo&) = delete;

  virtual ~mdefInfo();
  // Every field of other, the file title too; true.
  virtual bool assign(const mdefInfo& other);
  // The defaults of a new definition; true.
  virtual bool reset();

  qoStr fileTitle;
  qoStr name;        // the key by which the rack finds a definition
  int versionMajor;  // 0..65535
  int versionMinor;
  qoStr label;       // the short name, the module's identifier
  qoStr memo;
  mdefVendorInfo vendor;
  int numberA;  // kept and stored as a signed byte; nothing here reads it
  int numberB;
  int ports;  // MIDI ports the module uses
  int noteOffMode;  // 1 note-off as status 80H, 2 as 90H
  // The feature switches, in the order files store them. drumOnEveryPort
  // ("use.drum.ch10"): channel index 9 of every port, not only of port 0,
  // plays drum sets.
  unsigned char drumOnEveryPort;
  unsigned char useTone;
  unsigned char useBank;
  unsigned char useProgramPage;
  unsigned char useGroup2;
  unsigned char useChannelPage;
  unsigned char useInstPreview;
  unsigned char useInstKeys;
  unsigned char useChannelExtendFx;
  int temperOutMode;  // 1 single, 2 multi
};
