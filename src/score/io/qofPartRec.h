#pragma once
// Working records of the text score readers for parts: the part entry of
// the 2.0 and 3.0 formats (store list 0), the part of the 6.0 and 7.0
// formats (list 7) and one key of a drum part (list 8). Never written to a
// file; they clone to none like every working record.

#include "qoDataRecord.h"
#include "qoPtrList.h"
#include "qoStr.h"

class qofArtRec;

class qofPartRec : public qoDataRecord {
public:
  qofPartRec();
  ~qofPartRec() override;

  int index;          // 0
  qoStr name;
  int partKind;       // 0; 1 conductor, 2 normal, 3 drum
  int channelNumber;  // 0
  int rackSlotIndex;  // -1
};

class qofPartDrumRec;

class qofPartRec60 : public qoDataRecord {
public:
  qofPartRec60();
  ~qofPartRec60() override;

  int partIndex;           // 0
  int artNumber;           // -1: its own articulation (7.0)
  qoStr name;
  int partKind;            // 0
  int staffKind;           // 1; 0 conductor, 1 five lines, 2 one line
  int clef;                // 1
  int clefRow;             // 0
  int layout1;             // 4
  int layout2;             // 3
  int option;              // 0
  unsigned char flag;      // 0
  unsigned char shown;     // 1
  unsigned char played;    // 1
  qoStr shortName;
  int midiPort;            // 0
  int midiChannel;         // 0
  int audioPort;           // 0
  int audioChannel;        // 0
  int rackSlotIndex;       // -1
  qofArtRec* art;          // none; not owned
  qoPtrList<qofArtRec*> furtherArts;    // not owned
  qoPtrList<qofPartDrumRec*> drumKeys;  // not owned
};

class qofPartDrumRec : public qoDataRecord {
public:
  qofPartDrumRec();
  ~qofPartDrumRec() override;

  // The record interface still clones to none; this clone is the linking
  // step's own copy of a key for an articulation.
  using qoDataRecord::clone;
  // Every field but the articulation, which stays this record's own.
  virtual bool copyFrom(const qofPartDrumRec& other);
  // A copy without its articulation, owned by the caller; none when memory
  // runs out.
  virtual qofPartDrumRec* clone();

  int keyNumber;     // 0
  int partIndex;     // 0
  int artNumber;     // -1
  int position;      // 0
  int headKind;      // 2
  int direction;     // -1
  int soundNumber;   // 0
  qofArtRec* art;    // none; not owned
};
