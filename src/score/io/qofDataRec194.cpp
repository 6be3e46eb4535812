#include "qofDataRec194.h"

#include <new>

#include "qoFsFmt.h"
#include "qoTrace.h"
#include "qofDataRec151.h"

qofDataRec194::qofDataRec194()
    : firstFlag(0),
      switch6(0),
      switch7(0),
      switch8(1),
      option1(0),
      size1(4),
      option2(0),
      size2(4),
      option3(0),
      size3(4),
      option4(1),
      styleName("default"),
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
      switch2(1),
      switch3(1),
      code4(4),
      option8(0),
      number3(16),
      number4(1),
      code5(2),
      number5(300),
      number6(3) {
  decimal1 = 5;
  decimal2 = 10;
  decimal3 = 10;
  decimal4 = 10;
  decimal5 = 0;
  decimal6 = 10;
  decimal7 = 10;
  decimal8 = 20;
  decimal9 = 10;
  decimal10 = 10;
  decimal11 = 10;
  decimal12 = 10;
  for (unsigned char& s : tenSwitches) s = 1;
}

qofDataRec194::~qofDataRec194() {}

qoDataRecord* qofDataRec194::clone() const {
  qofDataRec194* r = new (std::nothrow) qofDataRec194(*this);
  if (!r) traceLog("E:%s:%d\n", "qofDataRec194", 1);
  return r;
}

bool qofDataRec194::read(qoFsFmt& stream) {
  int version = stream.readUInt8();
  // Files before version 6 have no first flag; they all mean it set.
  if (version < 6) firstFlag = 1;
  if (version < 1) return true;
  decimal1 = stream.readDecimal();
  decimal2 = stream.readDecimal();
  decimal3 = stream.readDecimal();
  decimal4 = stream.readDecimal();
  decimal5 = stream.readDecimal();
  option1 = stream.readUInt8();
  size1 = stream.readUInt16();
  option3 = stream.readUInt8();
  size3 = stream.readUInt16();
  option4 = stream.readUInt8();
  option5 = stream.readUInt8();
  firstText = stream.readCString();
  secondText = stream.readCString();
  option6 = stream.readUInt8();
  styleCode1 = readStyleCode(stream.readUInt8());
  textStyle1 = stream.readCString();
  styleCode2 = readStyleCode(stream.readUInt8());
  textStyle2 = stream.readCString();
  styleCode3 = readStyleCode(stream.readUInt8());
  number1 = stream.readUInt16();
  code1 = readCode1(stream.readUInt8());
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
  if (version >= 2) switch2 = readSwitch2(stream.readUInt8());
  if (version >= 3) {
    option2 = stream.readUInt8();
    size2 = stream.readUInt16();
  }
  if (version >= 4) {
    option8 = stream.readUInt8();
    number3 = stream.readUInt8();
    number4 = stream.readUInt8();
    decimal6 = stream.readDecimal();
    switch6 = stream.readUInt8();
    decimal7 = stream.readDecimal();
    switch7 = stream.readUInt8();
    switch8 = stream.readUInt8();
  }
  if (version >= 5) styleName = stream.readCString();
  if (version >= 6) firstFlag = stream.readUInt8();
  return true;
}

static int printKeep1to4(int code) {
  return code >= 1 && code <= 4 ? code : 0;
}

static int printKeep0or2to4(int code) {
  return code == 0 || (code >= 2 && code <= 4) ? code : 1;
}

static int printKeep1to3(int code) {
  return code >= 1 && code <= 3 ? code : 0;
}

static int printNonzero(int value) {
  return value != 0 ? 1 : 0;
}

int qofDataRec194::storeStyleCode(int code) const {
  return printKeep1to4(code);
}

int qofDataRec194::readStyleCode(int stored) const {
  return printKeep1to4(stored);
}

int qofDataRec194::storeSwitch2(int value) const {
  return printNonzero(value);
}

int qofDataRec194::readSwitch2(int stored) const {
  return printNonzero(stored);
}

int qofDataRec194::storeCode1(int code) const {
  return printKeep1to4(code);
}

int qofDataRec194::readCode1(int stored) const {
  return printKeep1to4(stored);
}

int qofDataRec194::storeCode2(int code) const {
  return printKeep0or2to4(code);
}

int qofDataRec194::readCode2(int stored) const {
  return printKeep0or2to4(stored);
}

int qofDataRec194::storeSwitch1(int value) const {
  return printNonzero(value);
}

int qofDataRec194::readSwitch1(int stored) const {
  return printNonzero(stored);
}

int qofDataRec194::storeCode3(int code) const {
  return printKeep1to3(code);
}

int qofDataRec194::readCode3(int stored) const {
  return printKeep1to3(stored);
}

int qofDataRec194::storeSwitch3(int value) const {
  return printNonzero(value);
}

int qofDataRec194::readSwitch3(int stored) const {
  return printNonzero(stored);
}

int qofDataRec194::storeCode4(int code) const {
  return code == 2 || code < 0 || code > 8 ? 2 : code;
}

int qofDataRec194::readCode4(int stored) const {
  return stored == 2 || stored < 0 || stored > 8 ? 2 : stored;
}

int qofDataRec194::storeCode5(int code) const {
  return printKeep1to3(code);
}

int qofDataRec194::readCode5(int stored) const {
  return printKeep1to3(stored);
}

qofDataRec194* qofDataRec194::upgrade(const qofDataRec151& older) {
  qofDataRec194* r = new (std::nothrow) qofDataRec194();
  if (!r) {
    traceLog("E:%s:%d\n", "qofDataRec194", 2);
    return nullptr;
  }
  r->decimal1 = older.decimal1;
  r->decimal2 = older.decimal2;
  r->decimal3 = older.decimal3;
  r->decimal4 = older.decimal4;
  r->decimal5 = older.decimal5;
  r->option1 = older.option1;
  r->size1 = older.size1;
  r->option5 = older.option5;
  r->firstText = older.firstText;
  r->secondText = older.secondText;
  r->option6 = older.option6;
  r->styleCode1 = older.styleCode1;
  r->textStyle1 = older.textStyle1;
  r->styleCode2 = older.styleCode2;
  r->textStyle2 = older.textStyle2;
  r->styleCode3 = older.styleCode3;
  r->number1 = older.number1;
  r->code1 = older.code1;
  r->code2 = older.code2;
  r->switch1 = older.switch1;
  r->code3 = older.code3;
  r->option7 = older.option7;
  r->decimal8 = older.decimal8;
  r->decimal9 = older.decimal9;
  r->decimal10 = older.decimal10;
  r->decimal11 = older.decimal11;
  r->decimal12 = older.decimal12;
  r->number2 = older.number2;
  for (int i = 0; i < 10; ++i) r->tenSwitches[i] = older.tenSwitches[i];
  r->switch3 = older.switch3;
  r->code4 = older.code4;
  r->code5 = older.code5;
  r->number5 = older.number5;
  r->number6 = older.number6;
  return r;
}
