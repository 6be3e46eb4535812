#pragma once
// Working records of the text score readers for the built-in sound source:
// a channel (store list 26) and a channel parameter (27). Never written to
// a file; they clone to none like every working record.

#include "qoDataRecord.h"
#include "qoPtrList.h"
#include "qoStr.h"

class qofLocalChPrmRec;

class qofLocalChRec : public qoDataRecord {
public:
  qofLocalChRec();
  ~qofLocalChRec() override;

  int channelNumber;  // 0
  qoStr name;
  int settingNumber;  // 0
  int channelMode;    // 0; 1 instrument, 2 drum
  qoPtrList<qofLocalChPrmRec*> params;  // not owned
};

class qofLocalChPrmRec : public qoDataRecord {
public:
  qofLocalChPrmRec();
  ~qofLocalChPrmRec() override;

  int channelNumber;  // 0
  qoStr key;
  qoStr value;
};
