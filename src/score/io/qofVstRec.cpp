#include "qofVstRec.h"

qofVstRec::qofVstRec() : plugNumber(-1), number(0), flag(0), numbers{-1, -1, -1, -1} {}

qofVstRec::~qofVstRec() {}

qofVstPrmRec::qofVstPrmRec() : plugNumber(0), paramNumber(0), value(0.0) {}

qofVstPrmRec::~qofVstPrmRec() {}

qofVstBankRec::qofVstBankRec() : plugNumber(0), dataLength(0), dataSum(0), textLength(0), textSum(0) {}

qofVstBankRec::~qofVstBankRec() {}

qofVstBankDataRec::qofVstBankDataRec() : plugNumber(-1), offset(0), length(0), data(nullptr) {}

qofVstBankDataRec::~qofVstBankDataRec() {
  delete[] data;
}
