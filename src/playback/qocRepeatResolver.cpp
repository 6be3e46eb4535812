#include "qocRepeatResolver.h"

#include <new>

#include "qoTrace.h"
#include "qocPerfBarRecord.h"
#include "qocRepeatGroup.h"

bool qocRepeatResolver::resolve(qoPtrList<qocRepeatGroup*>* groups, qoPtrList<qocPerfBarRecord*> input) {
  if (!groups || input.count() == 0) return true;
  qocRepeatGroup* group = new (std::nothrow) qocRepeatGroup();
  qocListHolder* pass = new (std::nothrow) qocListHolder();
  if (!group || !pass) {
    delete group;
    delete pass;
    traceLog("E:%s:%d\n", "qocRepeatResolver", __LINE__);
    return true;
  }
  for (int i = 0; i < input.count(); ++i) pass->bars.append(input.get(i));
  group->passes.append(pass);
  groups->append(group);
  return true;
}
