/*
 * One numbered name and value; the default constructor sets number to 0.
 */
#include "qofSymbolParamRec.h"

qofSymbolParamRec::qofSymbolParamRec() : number(0) {}

qofSymbolParamRec::qofSymbolParamRec(int number, qoStr name, qoStr value)
    : number(number), name(name), value(value) {}

qofSymbolParamRec::~qofSymbolParamRec() {}
