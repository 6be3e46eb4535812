#pragma once
// Working records of the text score readers for plug-ins: a plug-in (store
// list 22), a bank (23), a bank's data (24) and a parameter (25). Never
// written to a file; they clone to none like every working record.

#include "qoDataRecord.h"
#include "qoStr.h"

class qofVstRec : public qoDataRecord {
public:
  qofVstRec();
  ~qofVstRec() override;

  int plugNumber;          // -1
  qoStr texts[6];          // first to sixth
  int number;              // 0
  qoStr lastText;
  unsigned char flag;      // 0; the 6.0 reader sets 1
  int numbers[4];          // -1
};

class qofVstPrmRec : public qoDataRecord {
public:
  qofVstPrmRec();
  ~qofVstPrmRec() override;

  int plugNumber;   // 0
  int paramNumber;  // 0
  double value;     // 0.0
  qoStr firstText;
  qoStr secondText;
};

class qofVstBankRec : public qoDataRecord {
public:
  qofVstBankRec();
  ~qofVstBankRec() override;

  int plugNumber;  // 0
  int dataLength;  // 0
  int dataSum;     // 0
  int textLength;  // 0
  int textSum;     // 0
};

class qofVstBankDataRec : public qoDataRecord {
public:
  qofVstBankDataRec();
  qofVstBankDataRec(const qofVstBankDataRec&) = delete;
  qofVstBankDataRec& operator=(const qofVstBankDataRec&) = delete;
  ~qofVstBankDataRec() override;

  // Frees the data; length 0. True.
  virtual bool clearData();
  // A copy of n bytes followed by a 0 byte, length n; a negative n or a
  // block that cannot be had is refused ("E:qofVstBankDataRec:n", false)
  // and leaves no data.
  virtual bool setData(const unsigned char* bytes, int n);

  int plugNumber;       // -1
  int offset;           // 0
  int length;           // 0
  unsigned char* data;  // owned, length + 1 bytes; none
};
