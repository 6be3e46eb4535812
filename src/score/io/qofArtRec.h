#pragma once
// Working records of the text score readers for articulations: the
// articulation of a part (store list 10) and its MIDI (11), plug-in (12)
// and built-in-source (13) settings. Never written to a file; they clone
// to none like every working record.

#include "qoDataRecord.h"
#include "qoStr.h"

class qofArtLocalRec;
class qofArtMidiRec;
class qofArtVstRec;

class qofArtRec : public qoDataRecord {
public:
  qofArtRec();
  ~qofArtRec() override;

  int artNumber;          // 0
  int parentArtNumber;    // -1
  qoStr name;
  qoStr secondText;
  qofArtLocalRec* local;  // none; not owned
  qofArtMidiRec* midi;    // none; not owned
  qofArtVstRec* vst;      // none; not owned
};

class qofArtMidiRec : public qoDataRecord {
public:
  qofArtMidiRec();
  ~qofArtMidiRec() override;

  int artNumber;            // 0
  int portNumber;           // 0: a MIDI port
  int channel;              // 0
  int value;                // 60
  unsigned char valueFlag;  // 0; 1 when the file gave the value
  int settingsIndex;        // -1
};

class qofArtVstRec : public qoDataRecord {
public:
  qofArtVstRec();
  ~qofArtVstRec() override;

  int artNumber;            // 0
  int portNumber;           // 0: an audio port
  int channel;              // 0
  int value;                // 60
  unsigned char valueFlag;  // 0
  int settingsIndex;        // -1
};

class qofArtLocalRec : public qoDataRecord {
public:
  qofArtLocalRec();
  ~qofArtLocalRec() override;

  int channelNumber;        // 0
  int artNumber;            // 0
  int value;                // 60
  unsigned char valueFlag;  // 0
};
