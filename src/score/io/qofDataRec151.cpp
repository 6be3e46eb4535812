#include "qofDataRec151.h"

#include <new>

#include "qoFsFmt.h"
#include "qoTrace.h"

qofDataRec151::qofDataRec151()
    : option1(0),
      size1(4),
      option5(0),
      option6(1),
      styleCode1(0),
      textStyle1("text1"),
      styleCode2(0),
      textStyle2("text2"),
      styleCode3(0),
      number1(1),
      code1(1),
      code2(1),
      switch1(1),
      code3(0),
      option7(0),
      number2(1),
      switch3(1),
      code4(2),
      code5(2),
      number5(300),
      number6(3) {
  decimal1 = 6;
  decimal2 = 20;
  decimal3 = 20;
  decimal4 = 20;
  decimal5 = 0;
  decimal8 = 20;
  decimal9 = 10;
  decimal10 = 10;
  decimal11 = 10;
  decimal12 = 10;
  for (unsigned char& s : tenSwitches) s = 1;
}

qofDataRec151::~qofDataRec151() {}

qoDataRecord* qofDataRec151::clone() const {
  qofDataRec151* r = new (std::nothrow) qofDataRec151(*this);
  if (!r) traceLog("E:%s:%d\n", "qofDataRec151", 1);
  return r;
}

bool qofDataRec151::read(qoFsFmt& stream) {
  decimal1 = stream.readDecimal();
  decimal2 = stream.readDecimal();
  decimal3 = stream.readDecimal();
  decimal4 = stream.readDecimal();
  decimal5 = stream.readDecimal();
  option1 = stream.readUInt8();
  size1 = stream.readUInt16();
  option5 = stream.readUInt8();
  firstText = stream.readCString();
  secondText = stream.readCString();
  option6 = stream.readUInt8();
  // The oldest files keep style codes and code 1 as they are.
  styleCode1 = stream.readUInt8();
  textStyle1 = stream.readCString();
  styleCode2 = stream.readUInt8();
  textStyle2 = stream.readCString();
  styleCode3 = stream.readUInt8();
  number1 = stream.readUInt16();
  code1 = stream.readUInt8();
  code2 = readCode2(stream.readUInt16());
  switch1 = readSwitch1(stream.readUInt8());
  code3 = readCode3(stream.readUInt8());
  option7 = stream.readUInt8();
  decimal8 = stream.readDecimal();
  decimal9 = stream.readDecimal();
  decimal10 = stream.readDecimal();
  decimal11 = stream.readDecimal();
  decimal12 = stream.readDecimal();
  number2 = stream.readUInt16();
  for (unsigned char& s : tenSwitches) s = stream.readUInt8();
  switch3 = readSwitch3(stream.readUInt8());
  code4 = readCode4(stream.readUInt8());
  code5 = readCode5(stream.readUInt8());
  number5 = stream.readUInt16();
  number6 = stream.readUInt8();
  return true;
}

static int olderPrintKeep1to4(int code) {
  return code >= 1 && code <= 4 ? code : 0;
}

static int olderPrintKeep0or2to4(int code) {
  return code == 0 || (code >= 2 && code <= 4) ? code : 1;
}

static int olderPrintKeep1to3(int code) {
  return code >= 1 && code <= 3 ? code : 0;
}

static int olderPrintNonzero(int value) {
  return value != 0 ? 1 : 0;
}

static int olderPrintCode4(int code) {
  return code == 0 || code == 1 || (code >= 3 && code <= 6) ? code : 2;
}

int qofDataRec151::storeStyleCode(int code) const {
  return olderPrintKeep1to4(code);
}

int qofDataRec151::readStyleCode(int stored) const {
  return olderPrintKeep1to4(stored);
}

int qofDataRec151::storeCode1(int code) const {
  return olderPrintKeep1to4(code);
}

int qofDataRec151::readCode1(int stored) const {
  return olderPrintKeep1to4(stored);
}

int qofDataRec151::storeCode2(int code) const {
  return olderPrintKeep0or2to4(code);
}

int qofDataRec151::readCode2(int stored) const {
  return olderPrintKeep0or2to4(stored);
}

int qofDataRec151::storeSwitch1(int value) const {
  return olderPrintNonzero(value);
}

int qofDataRec151::readSwitch1(int stored) const {
  return olderPrintNonzero(stored);
}

int qofDataRec151::storeCode3(int code) const {
  return olderPrintKeep1to3(code);
}

int qofDataRec151::readCode3(int stored) const {
  return olderPrintKeep1to3(stored);
}

int qofDataRec151::storeSwitch3(int value) const {
  return olderPrintNonzero(value);
}

int qofDataRec151::readSwitch3(int stored) const {
  return olderPrintNonzero(stored);
}

int qofDataRec151::storeCode4(int code) const {
  return olderPrintCode4(code);
}

int qofDataRec151::readCode4(int stored) const {
  return olderPrintCode4(stored);
}

int qofDataRec151::storeCode5(int code) const {
  return olderPrintKeep1to3(code);
}

int qofDataRec151::readCode5(int stored) const {
  return olderPrintKeep1to3(stored);
}
