#pragma once
// Working records of the text score readers for MIDI: an output port
// (store list 14) and a channel of a port (list 15). Never written to a
// file; they clone to none like every working record.

#include "qoDataRecord.h"
#include "qoPtrList.h"
#include "qoStr.h"

class qofRackSlotRec;

class qofMidiPortRec : public qoDataRecord {
public:
  qofMidiPortRec();
  ~qofMidiPortRec() override;

  int portNumber;     // 0
  qoStr moduleName;
  qoStr deviceName;
  qoStr instanceName;
  int modulePort;     // 0
};

class qofMidiChRec : public qoDataRecord {
public:
  qofMidiChRec();
  ~qofMidiChRec() override;

  int portNumber;     // 0
  int channel;        // 0
  qoStr name;
  int settingNumber;  // 0
  int channelMode;    // 0; 1 instrument, 2 drum
  int spareNumber;    // 0
  int index;          // -1
  qoPtrList<qofRackSlotRec*> params;  // not owned
};
