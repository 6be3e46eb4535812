#include "mdefWinBuild.h"

#include "mdefSegment.h"
#include "qoTrace.h"

bool mdefWinBuild::addVirtualPart() {
  // First of the channel segments, so every definition has the standard
  // channel parameters under fixed keys before any text refers to them.
  mdefSegment* segment = mdefSegment::newVirtualPart();
  if (!segment || !definition.chSegments.append(segment)) {
    traceLog("E:%s:%d\n", "mdefWinBuild", __LINE__);
  }
  return true;
}
