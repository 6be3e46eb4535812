#pragma once
// Working records of the text score readers for audio: a port (store list
// 18), a rack channel of a port (19), a channel (20) and a channel
// parameter (21). Never written to a file; they clone to none like every
// working record.

#include "qoDataRecord.h"
#include "qoPtrList.h"
#include "qoStr.h"

class qofAudioPortRec : public qoDataRecord {
public:
  qofAudioPortRec();
  ~qofAudioPortRec() override;

  int portNumber;   // -1
  qoStr name;
  int plugNumber;   // -1
  int portKind;     // 0; 1 rack, 2 plug-in
  int spareNumber;  // 0
  qoStr secondText;
};

class qofAudioRackChRec : public qoDataRecord {
public:
  qofAudioRackChRec();
  ~qofAudioRackChRec() override;

  int portNumber;       // -1
  int channel;          // -1
  qoStr name;
  int settingNumber;    // 0
  int channelMode;      // 0; 0 common, 1 MIDI, 2 audio
  int sourceKind;       // 0; 0 synthesiser, 1 MIDI
  int plugChannel;      // 0
  int value1;           // 127
  int value2;           // 0
  int value3;           // 0
  qoStr secondText;
  // The main plug-in, then its effects 1 to 4.
  qoStr plugTexts[5];
  qoStr plugFiles[5];
  qoStr plugPaths[5];
  qoStr programNames[5];
  int programNumbers[5];  // 0, each the stored value minus 1
  int spareNumber;        // -1
  int plugNumber;         // -1: the port link
};

class qofAudioChPrmRec;

class qofAudioChRec : public qoDataRecord {
public:
  qofAudioChRec();
  ~qofAudioChRec() override;

  int portNumber;     // 0
  int channel;        // 0
  qoStr name;
  int settingNumber;  // 0
  int channelMode;    // 0
  int index;          // -1
  qoPtrList<qofAudioChPrmRec*> params;  // not owned
};

class qofAudioChPrmRec : public qoDataRecord {
public:
  qofAudioChPrmRec();
  ~qofAudioChPrmRec() override;

  int portNumber;  // 0
  int channel;     // 0
  qoStr key;
  qoStr value;
};
