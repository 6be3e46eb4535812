#pragma once
// A symbol parameter (no kind code): one line of the section "symbol.prm",
// made by the store and the text readers with its three values. Neither
// clones nor reads itself.

#include "qoDataRecord.h"
#include "qoStr.h"

class qofSymbolParamRec : public qoDataRecord {
public:
  qofSymbolParamRec();
  qofSymbolParamRec(int number, qoStr name, qoStr value);
  ~qofSymbolParamRec() override;

  int number;
  qoStr name;
  qoStr value;
};
