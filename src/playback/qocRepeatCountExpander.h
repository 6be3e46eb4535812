#pragma once
// Second play-order stage: a section marked to be played 2, 3 or 4 times
// is written out that many times. The copies carry no count marks, so a
// counted section inside one is not written out again. Stateless between
// builds.

#include "qoPtrList.h"

class qocPerfBarRecord;

class qocRepeatCountExpander {
public:
  // Which run of a written-out section a copy belongs to.
  enum CopyKind { first, middle, last };

  qocRepeatCountExpander() = default;
  qocRepeatCountExpander(const qocRepeatCountExpander&) = delete;
  qocRepeatCountExpander& operator=(const qocRepeatCountExpander&) = delete;
  virtual ~qocRepeatCountExpander() = default;
  virtual bool appendClone(qoPtrList<qocPerfBarRecord*>* output, const qocPerfBarRecord* record);
  // Clones of the records from firstIndex to lastIndex inclusive, count
  // marks and the kind's marks cleared. True.
  virtual bool copyRange(qoPtrList<qocPerfBarRecord*>* output, const qoPtrList<qocPerfBarRecord*>& list,
                         int firstIndex, int lastIndex, CopyKind kind);
  // The first index >= from whose repeatWord has a bit of mask; -1 none.
  virtual int findMark(const qoPtrList<qocPerfBarRecord*>& list, int from, int mask);
  // Appends to output (never emptied) the input with every counted
  // section written out; a section without its closing mark runs to the
  // last bar. The clones belong to the output's owner. True.
  virtual bool expand(qoPtrList<qocPerfBarRecord*>* output, qoPtrList<qocPerfBarRecord*> input);
};
