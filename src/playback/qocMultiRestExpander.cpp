/*
 * Replaces a bar holding a multi-bar rest by as many bar records as the rest counts, and clones
 * the other bars unchanged. expand asks the score for the count, then builds the run through
 * appendCopy, which decides the marks a copy keeps; the input records themselves are not altered.
 */
#include "qocMultiRestExpander.h"

#include "qoTrace.h"
#include "qocPerfBarRecord.h"
#include "qocPerfBuilder.h"
#include "qocScore.h"

qocMultiRestExpander::qocMultiRestExpander(qocPerfBuilder* ownerValue) : owner(ownerValue) {}

bool qocMultiRestExpander::appendClone(qoPtrList<qocPerfBarRecord*>* output, const qocPerfBarRecord* record) {
  qocPerfBarRecord* copy = record ? record->clone() : nullptr;
  if (!copy) {
    traceLog("E:%s:%d\n", "qocMultiRestExpander", __LINE__);
    return true;
  }
  output->append(copy);
  return true;
}

bool qocMultiRestExpander::appendCopy(qoPtrList<qocPerfBarRecord*>* output, const qocPerfBarRecord* record,
                                      CopyKind kind) {
  qocPerfBarRecord* copy = record ? record->clone() : nullptr;
  if (!copy) {
    traceLog("E:%s:%d\n", "qocMultiRestExpander", __LINE__);
    return true;
  }
  // With repeatWord 0x11 and barlineWord 0x300, the first copy keeps 0x01 and 0x100, the last 0x10
  // and 0x200.
  if (kind == first) {
    copy->repeatWord &= ~0x70;
    copy->barlineWord &= ~0x200;
  } else if (kind == last) {
    copy->repeatWord &= ~0x7;
    copy->barlineWord &= ~0x100;
  } else {
    copy->repeatWord = 0;
    copy->barlineWord = 0;
  }
  if (kind != last) {
    copy->fine = 0;
    copy->dsWord = 0;
    copy->toWord = 0;
  }
  if (kind != first) {
    copy->segnoWord = 0;
    copy->codaWord = 0;
    copy->voltaWord = 0;
  }
  output->append(copy);
  return true;
}

bool qocMultiRestExpander::expand(qoPtrList<qocPerfBarRecord*>* output, qoPtrList<qocPerfBarRecord*> input) {
  if (!output) return true;
  qocScore* score = owner ? owner->score : nullptr;
  for (int i = 0; i < input.count(); ++i) {
    qocPerfBarRecord* record = input.get(i);
    if (!record) continue;
    int n = score ? score->measureRestCount(record->barIndex) : 0;
    // A count read from a file is not range-checked; the rest's own edit
    // range keeps a damaged count from making millions of bars.
    if (n > maxRestBars) n = maxRestBars;
    // A count of 0 or 1 is an ordinary bar and keeps its marks whole.
    if (n <= 1) {
      appendClone(output, record);
      continue;
    }
    appendCopy(output, record, first);
    // A rest of 4 gives first, two middles and last; for 2 this loop runs zero times.
    for (int k = 0; k < n - 2; ++k) appendCopy(output, record, middle);
    appendCopy(output, record, last);
  }
  return true;
}
