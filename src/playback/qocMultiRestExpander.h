#pragma once
// First play-order stage: a bar that holds a multi-bar rest of n bars
// becomes n bars. The marks that open something stay on the first copy,
// those that close or leave something on the last. Stateless between
// builds; the rest counts come from the owning builder's score.

#include "qoPtrList.h"

class qocPerfBarRecord;
class qocPerfBuilder;

class qocMultiRestExpander {
public:
  // Which copy of a rest's run a record becomes.
  enum CopyKind { first, middle, last };
  // The most bars one rest becomes (the rest's own count range is 1..999).
  static constexpr int maxRestBars = 999;

  // owner is not owned; without one (or its score) no bar is expanded.
  explicit qocMultiRestExpander(qocPerfBuilder* owner = nullptr);
  qocMultiRestExpander(const qocMultiRestExpander&) = delete;
  qocMultiRestExpander& operator=(const qocMultiRestExpander&) = delete;
  virtual ~qocMultiRestExpander() = default;
  // A clone of record, its marks cleared for the kind, appended. True.
  virtual bool appendCopy(qoPtrList<qocPerfBarRecord*>* output, const qocPerfBarRecord* record, CopyKind kind);
  virtual bool appendClone(qoPtrList<qocPerfBarRecord*>* output, const qocPerfBarRecord* record);
  // Appends to output (never emptied) one clone per bar, n for a bar with
  // a multi-bar rest of n > 1 bars; the clones belong to the output's
  // owner. True.
  virtual bool expand(qoPtrList<qocPerfBarRecord*>* output, qoPtrList<qocPerfBarRecord*> input);

  qocPerfBuilder* owner;
};
