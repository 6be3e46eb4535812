/*
 * Turns one list of bar records into a longer one in which a counted section stands two, three or
 * four times in a row. expand finds where the section closes with findMark and has copyRange write
 * each run; bars outside a section pass through appendClone with their marks kept. The input
 * records are only read, and the output receives clones.
 */
#include "qocRepeatCountExpander.h"

#include "qoTrace.h"
#include "qocPerfBarRecord.h"

bool qocRepeatCountExpander::appendClone(qoPtrList<qocPerfBarRecord*>* output, const qocPerfBarRecord* record) {
  qocPerfBarRecord* copy = record ? record->clone() : nullptr;
  if (!copy) {
    // A bar that cannot be cloned is logged and left out. The result is still true, so the caller
    // goes on with the next bar.
    traceLog("E:%s:%d\n", "qocRepeatCountExpander", __LINE__);
    return true;
  }
  output->append(copy);
  return true;
}

bool qocRepeatCountExpander::copyRange(qoPtrList<qocPerfBarRecord*>* output,
                                       const qoPtrList<qocPerfBarRecord*>& list, int firstIndex, int lastIndex,
                                       CopyKind kind) {
  for (int i = firstIndex; i <= lastIndex && i < list.count(); ++i) {
    qocPerfBarRecord* copy = list.get(i) ? list.get(i)->clone() : nullptr;
    if (!copy) {
      traceLog("E:%s:%d\n", "qocRepeatCountExpander", __LINE__);
      continue;
    }
    copy->repeatWord = 0;
    // A middle run passes both this test and the next, so it loses all six marks. Each mark thus
    // stands in one run only: the first keeps volta, segno and coda, the last keeps the other
    // three.
    if (kind != last) {
      copy->fine = 0;
      copy->dsWord = 0;
      copy->toWord = 0;
    }
    if (kind != first) {
      copy->voltaWord = 0;
      copy->segnoWord = 0;
      copy->codaWord = 0;
    }
    output->append(copy);
  }
  return true;
}

int qocRepeatCountExpander::findMark(const qoPtrList<qocPerfBarRecord*>& list, int from, int mask) {
  for (int k = from < 0 ? 0 : from; k < list.count(); ++k) {
    if (list.get(k) && (list.get(k)->repeatWord & mask) != 0) return k;
  }
  return -1;
}

bool qocRepeatCountExpander::expand(qoPtrList<qocPerfBarRecord*>* output, qoPtrList<qocPerfBarRecord*> input) {
  if (!output) return true;
  int i = 0;
  while (i < input.count()) {
    qocPerfBarRecord* record = input.get(i);
    int word = record ? record->repeatWord : 0;
    // The count bit and the closing mark of a section played 2, 3 or 4
    // times; the lowest count wins when a bar opens more than one.
    int times = (word & 1) ? 2 : (word & 2) ? 3 : (word & 4) ? 4 : 0;
    if (times == 0) {
      if (record) appendClone(output, record);
      ++i;
      continue;
    }
    int closing = (word & 1) ? 0x10 : (word & 2) ? 0x20 : 0x40;
    // The search begins at the opening bar itself, so a section of one bar can close where it
    // opens.
    int end = findMark(input, i, closing);
    if (end < 0) end = input.count() - 1;
    copyRange(output, input, i, end, first);
    // A count of 3 gives one middle run, 4 gives two and 2 gives none.
    for (int k = 0; k < times - 2; ++k) copyRange(output, input, i, end, middle);
    copyRange(output, input, i, end, last);
    i = end + 1;
  }
  return true;
}
