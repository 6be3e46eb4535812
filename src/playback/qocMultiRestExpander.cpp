#include "qocMultiRestExpander.h"

#include "qocPerfBarRecord.h"

bool qocMultiRestExpander::expand(qoPtrList<qocPerfBarRecord*>* output,
                                  qoPtrList<qocPerfBarRecord*> input) {
  if (!output) return true;
  for (int i = 0; i < input.count(); ++i) {
    qocPerfBarRecord* copy = input.get(i) ? input.get(i)->clone() : nullptr;
    if (copy) output->append(copy);
  }
  return true;
}
