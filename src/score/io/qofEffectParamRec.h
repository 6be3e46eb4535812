#pragma once
// The record kind of the store's effect parameter list (list 17): one named
// effect parameter of a module setup, and the message it yields for the
// setup data block. Nothing in the program fills the list yet; the record
// holds only what the block builder reads. No kind code, no serial form.

#include "qoDataRecord.h"
#include "qoStr.h"

// One parameter message: its kind, a three-byte parameter address and the
// data byte.
class qofEffectMessage {
public:
  qofEffectMessage();
  virtual ~qofEffectMessage();

  int kind;  // 6 for every message of a setup data block
  unsigned char addressHigh;
  unsigned char addressMid;
  unsigned char addressLow;
  unsigned char data;
};

class qofEffectParamRec : public qoDataRecord {
public:
  qofEffectParamRec();
  qofEffectParamRec(int key, qoStr name, qoStr value);
  ~qofEffectParamRec() override;
  // A new message owned by the caller, none when memory runs out. The
  // address bytes and the data byte keep the low byte of their value, as a
  // value is cut to its field elsewhere.
  virtual qofEffectMessage* makeMessage(int kind, int addressHigh, int addressMid, int addressLow, int value) const;

  int key;      // the number of the module setup it belongs to
  qoStr name;   // "reverb.time", ...
  qoStr value;  // a decimal integer
};
