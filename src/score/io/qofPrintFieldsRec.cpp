/*
 * Sets the defaults of the shared print settings, reads them from a stream and maps unknown codes
 * to a fallback. A derived kind calls readOpening for the first run of fields and readBody for the
 * second. readBody sends codes through the virtual read methods, so a kind can replace a
 * translation and must supply the one for code 4. An unknown code is replaced without an error
 * being reported.
 */
#include "qofPrintFieldsRec.h"

#include "qoFsFmt.h"

// A virtual call from here would not reach the derived kind, so the defaults that differ by kind
// come in as arguments.
qofPrintFieldsRec::qofPrintFieldsRec(int decimal1Default, int decimal2to4Default, int code4Default)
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
      code4(code4Default),
      code5(2),
      number5(300),
      number6(3) {
  decimal1 = decimal1Default;
  decimal2 = decimal2to4Default;
  decimal3 = decimal2to4Default;
  decimal4 = decimal2to4Default;
  decimal5 = 0;
  decimal8 = 20;
  decimal9 = 10;
  decimal10 = 10;
  decimal11 = 10;
  decimal12 = 10;
  for (unsigned char& s : tenSwitches) s = 1;
}

qofPrintFieldsRec::~qofPrintFieldsRec() {}

void qofPrintFieldsRec::readOpening(qoFsFmt& stream) {
  decimal1 = stream.readDecimal();
  decimal2 = stream.readDecimal();
  decimal3 = stream.readDecimal();
  decimal4 = stream.readDecimal();
  decimal5 = stream.readDecimal();
  option1 = stream.readUInt8();
  size1 = stream.readUInt16();
}

// Each field is consumed at its stored width before it is translated, so a replaced code cannot
// shift the fields after it.
void qofPrintFieldsRec::readBody(qoFsFmt& stream, bool translateStyleCodes) {
  // The oldest files keep style codes and code 1 as they are.
  auto styleCode = [&](int stored) { return translateStyleCodes ? readStyleCode(stored) : stored; };
  option5 = stream.readUInt8();
  firstText = stream.readCString();
  secondText = stream.readCString();
  option6 = stream.readUInt8();
  styleCode1 = styleCode(stream.readUInt8());
  textStyle1 = stream.readCString();
  styleCode2 = styleCode(stream.readUInt8());
  textStyle2 = stream.readCString();
  styleCode3 = styleCode(stream.readUInt8());
  number1 = stream.readUInt16();
  int storedCode1 = stream.readUInt8();
  code1 = translateStyleCodes ? readCode1(storedCode1) : storedCode1;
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
  // These ten keep the stored byte as it is, while switch 1 and switch 3 are reduced to 0 or 1.
  for (unsigned char& s : tenSwitches) s = stream.readUInt8();
  switch3 = readSwitch3(stream.readUInt8());
  code4 = readCode4(stream.readUInt8());
  code5 = readCode5(stream.readUInt8());
  number5 = stream.readUInt16();
  number6 = stream.readUInt8();
}

// For example 4 stays 4, while 5 and 255 give 0.
static int printKeep1to4(int code) {
  return code >= 1 && code <= 4 ? code : 0;
}

// 1 is both a valid code and the fallback: 0 and 3 stay, while 1 and 5 both give 1, so the result
// does not tell a stored 1 from an unknown code.
static int printKeep0or2to4(int code) {
  return code == 0 || (code >= 2 && code <= 4) ? code : 1;
}

// Differs from printKeep1to4 in the upper bound: 3 stays 3, but 4 gives 0.
static int printKeep1to3(int code) {
  return code >= 1 && code <= 3 ? code : 0;
}

static int printNonzero(int value) {
  return value != 0 ? 1 : 0;
}

// In this pair and those below, storing and reading apply the same mapping, and applying it twice
// changes nothing, so a translated code comes back the same.
int qofPrintFieldsRec::storeStyleCode(int code) const {
  return printKeep1to4(code);
}

int qofPrintFieldsRec::readStyleCode(int stored) const {
  return printKeep1to4(stored);
}

int qofPrintFieldsRec::storeCode1(int code) const {
  return printKeep1to4(code);
}

int qofPrintFieldsRec::readCode1(int stored) const {
  return printKeep1to4(stored);
}

int qofPrintFieldsRec::storeCode2(int code) const {
  return printKeep0or2to4(code);
}

int qofPrintFieldsRec::readCode2(int stored) const {
  return printKeep0or2to4(stored);
}

int qofPrintFieldsRec::storeSwitch1(int value) const {
  return printNonzero(value);
}

int qofPrintFieldsRec::readSwitch1(int stored) const {
  return printNonzero(stored);
}

int qofPrintFieldsRec::storeCode3(int code) const {
  return printKeep1to3(code);
}

int qofPrintFieldsRec::readCode3(int stored) const {
  return printKeep1to3(stored);
}

int qofPrintFieldsRec::storeSwitch3(int value) const {
  return printNonzero(value);
}

int qofPrintFieldsRec::readSwitch3(int stored) const {
  return printNonzero(stored);
}

int qofPrintFieldsRec::storeCode5(int code) const {
  return printKeep1to3(code);
}

int qofPrintFieldsRec::readCode5(int stored) const {
  return printKeep1to3(stored);
}
