#pragma once
// Working record of the text score readers: a channel entry of the older
// formats (store list 1, the line records of the "format" section). Never
// written to a file; it clones to none like every working record.

#include "qoDataRecord.h"
#include "qoStr.h"

class qofChannelRec : public qoDataRecord {
public:
  qofChannelRec();
  ~qofChannelRec() override;

  int index;                     // 0
  unsigned char channelNumber;   // 0, counted from 0
  qoStr name;
  int extraSetting;              // 0
  int channelKind;               // 0; 1 normal, 2 drum
  unsigned char program;         // 1
  unsigned char bankMsb;         // 0
  unsigned char bankLsb;         // 0
  qoStr secondText;
  unsigned char pan;             // 0
  unsigned char volume;          // 100
  unsigned char send1;           // 40
  unsigned char send2;           // 0
  unsigned char send3;           // 0
  qoStr addText1;
  qoStr addText2;
  int addNumbers[5];             // 0 0 127 0 0
  qoStr fifthText;
};
