/*
 * Gathers the rows of every group into one table on first use and hands out that same table
 * afterwards. The order of the calls is the order of the rows, and qoFuzzFind answers the first
 * exact name match.
 */
#include <string>

#include "qoFuzzTarget.h"
#include "qoFuzzTargetRows.h"

const std::vector<qoFuzzTarget>& qoFuzzTargets() {
  static std::vector<qoFuzzTarget> targets;
  if (targets.empty()) {
    qoFuzzAddBaseTargets(targets);
    qoFuzzAddScoreTargets(targets);
    qoFuzzAddOtherTargets(targets);
    qoFuzzAddOpenTargets(targets);
    qoFuzzAddToolsTargets(targets);
    qoFuzzAddModelTargets(targets);
    qoFuzzAddAppTargets(targets);
    qoFuzzAddAudioTargets(targets);
    qoFuzzAddSoundTargets(targets);
    qoFuzzAddSoundFileTargets(targets);
    qoFuzzAddMenuTargets(targets);
  }
  return targets;
}

const qoFuzzTarget* qoFuzzFind(const std::string& name) {
  for (const qoFuzzTarget& t : qoFuzzTargets()) {
    if (name == t.name) return &t;
  }
  return nullptr;
}
