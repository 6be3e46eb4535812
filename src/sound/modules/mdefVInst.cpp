/*
 * Holds one virtual instrument entry as five plain numbers and builds it from a tab-separated
 * line, reading the columns in order and converting them at the end.
 */
#include "mdefVInst.h"

#include <new>

#include "qoTextScan.h"
#include "qoTrace.h"

mdefVInst::mdefVInst() : code(0), kind(0), program(0), bankMsb(0), bankLsb(0) {}

mdefVInst::mdefVInst(int codeValue, int kindValue, int programValue, int msbValue, int lsbValue)
    : code(codeValue), kind(kindValue), program(programValue), bankMsb(msbValue), bankLsb(lsbValue) {}

mdefVInst::~mdefVInst() {}

bool mdefVInst::assign(const mdefVInst* other) {
  if (!other) return false;
  code = other->code;
  kind = other->kind;
  program = other->program;
  bankMsb = other->bankMsb;
  bankLsb = other->bankLsb;
  return true;
}

int mdefVInst::kindOfKeyword(qoStr keyword) {
  if (keyword == "inst") return 1;
  if (keyword == "drum") return 2;
  return 0;
}

// A line of "5", "drum", "10", "1", "2" gives code 5, kind 2, program 10, bank MSB 1 and bank LSB
// 2.
mdefVInst* mdefVInst::fromSourceLine(const char* line) {
  qoStr codeText, kindText, programText, msbText, lsbText;
  // A null line is read as an empty one, so it ends at the next test as a skipped line.
  const char* p = readTabField(line ? line : "", &codeText);
  // The comment mark counts only at the start of the first field, and it takes two slashes; a
  // single one does not skip the line.
  if (codeText.length() == 0 || codeText.left(2) == "//") return nullptr;
  p = readTabField(p, &kindText);
  p = readTabField(p, &programText);
  p = readTabField(p, &msbText);
  readTabField(p, &lsbText);
  mdefVInst* entry = new (std::nothrow) mdefVInst(codeText.toInt(), kindOfKeyword(kindText), programText.toInt(),
                                                  msbText.toInt(), lsbText.toInt());
  if (!entry) traceLog("E:%s:%d\n", "mdefVInst", 1);
  return entry;
}
