#include "qocJumpResolver.h"

#include "qocPerfBarRecord.h"
#include "qocRepeatGroup.h"

bool qocJumpResolver::appendPlayed(qoPtrList<qocPerfBarRecord*>* output, qocPerfBarRecord* record) {
  if (!output || !record) return true;
  record->passNumber = (short)(record->passNumber + 1);
  qocPerfBarRecord* copy = record->clone();
  if (copy) output->append(copy);
  return true;
}

bool qocJumpResolver::resolve(qoPtrList<qocPerfBarRecord*>* output, qoPtrList<qocRepeatGroup*> groups) {
  for (int g = 0; g < groups.count(); ++g) {
    qocRepeatGroup* group = groups.get(g);
    if (!group) continue;
    for (int p = 0; p < group->passes.count(); ++p) {
      qocListHolder* pass = group->passes.get(p);
      if (!pass) continue;
      for (int b = 0; b < pass->bars.count(); ++b) appendPlayed(output, pass->bars.get(b));
    }
  }
  return true;
}
