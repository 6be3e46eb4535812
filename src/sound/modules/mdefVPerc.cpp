/*
 * Holds one virtual percussion entry as six plain numbers, built from a tab-separated line or
 * copied from another entry. clone makes a blank entry and fills it through assign, so a new field
 * has to be added to assign to reach the copies.
 */
#include "mdefVPerc.h"

#include <new>

#include "mdefVInst.h"
#include "qoStr.h"
#include "qoTextScan.h"
#include "qoTrace.h"

mdefVPerc::mdefVPerc() : code(0), kind(0), program(0), bankMsb(0), bankLsb(0), note(0) {}

mdefVPerc::mdefVPerc(int codeValue, int kindValue, int programValue, int msbValue, int lsbValue, int noteValue)
    : code(codeValue), kind(kindValue), program(programValue), bankMsb(msbValue), bankLsb(lsbValue), note(noteValue) {}

mdefVPerc::~mdefVPerc() {}

bool mdefVPerc::assign(const mdefVPerc& other) {
  code = other.code;
  kind = other.kind;
  program = other.program;
  bankMsb = other.bankMsb;
  bankLsb = other.bankLsb;
  note = other.note;
  return true;
}

mdefVPerc* mdefVPerc::clone() const {
  mdefVPerc* copy = new (std::nothrow) mdefVPerc();
  if (!copy) {
    traceLog("E:%s:%d\n", "mdefVPerc", 1);
    return nullptr;
  }
  copy->assign(*this);
  return copy;
}

// A line of "36", "drum", "0", "127", "0", "35" gives code 36, kind 2, program 0, bank MSB 127,
// bank LSB 0 and note 35.
mdefVPerc* mdefVPerc::fromSourceLine(const char* line) {
  qoStr codeText, kindText, programText, msbText, lsbText, noteText;
  const char* p = readTabField(line ? line : "", &codeText);
  // Skipping happens before any number is converted, so blank and comment lines never allocate an
  // entry.
  if (codeText.length() == 0 || codeText.left(2) == "//") return nullptr;
  p = readTabField(p, &kindText);
  p = readTabField(p, &programText);
  p = readTabField(p, &msbText);
  p = readTabField(p, &lsbText);
  readTabField(p, &noteText);
  // The kind words come from mdefVInst, so both maps read them alike.
  mdefVPerc* entry = new (std::nothrow) mdefVPerc(codeText.toInt(), mdefVInst::kindOfKeyword(kindText), programText.toInt(),
                                                  msbText.toInt(), lsbText.toInt(), noteText.toInt());
  if (!entry) traceLog("E:%s:%d\n", "mdefVPerc", 2);
  return entry;
}
