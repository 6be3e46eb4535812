#pragma once
// File stamp of an older score (record kind 142): who saved it, when, and
// with which format version. Fields keep the record format's neutral names.

#include "qoDataRecord.h"
#include "qoStr.h"

class qofDataRec142 : public qoDataRecord {
public:
  static constexpr int kKind = 142;

  qofDataRec142();
  ~qofDataRec142() override;
  qoDataRecord* clone() const override;
  // Editor (text), major (s8), minor (s8), third number (i32), save stamp
  // (text). True.
  bool read(qoFsFmt& stream) override;
  // major * 100 + minor.
  virtual int version() const;

  qoStr saveStamp;  // "stump.save"
  qoStr editor;     // "editor"
  int versionMajor;
  int versionMinor;
  int thirdNumber;
};
