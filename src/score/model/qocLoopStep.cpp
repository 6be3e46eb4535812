/*
 * Stores one step's playing values and gives access to three of them by parameter id. One table
 * holds each parameter's name and range, which the lookups and the limiting in setParameter share.
 * The step list creates, resizes and copies whole rows of steps.
 */
#include "qocLoopStep.h"

#include <new>

namespace {

struct qocLoopStepParam {
  int id;
  const char* name;
  int minimum;
  int maximum;
};

// A new parameter needs a row here and a case in both parameter and setParameter; without the row
// its range is 0 to 0 and every value is stored as 0.
const qocLoopStepParam qocLoopStepParams[] = {
    {qocLoopStep::paramVelocity, "ﾍﾞﾛｼﾃｨ", 0, 127},
    {qocLoopStep::paramPitch, "音程", -48, 48},
    {qocLoopStep::paramTuning, "ﾁｭｰﾆﾝｸﾞ", -100, 100},
};

const qocLoopStepParam* qocLoopStepFindParam(int id) {
  for (const qocLoopStepParam& param : qocLoopStepParams) {
    if (param.id == id) return &param;
  }
  return nullptr;
}

}  // namespace

qocLoopStep::qocLoopStep() {
  // The defaults are set in reset alone, so a new step and a reset one are alike.
  reset();
}

qocLoopStep::~qocLoopStep() {}

bool qocLoopStep::reset() {
  value1 = 2;
  value2 = 1;
  on = true;
  velocity = 100;
  pitch = 0;
  tuning = 0;
  return true;
}

bool qocLoopStep::copyFrom(const qocLoopStep& other) {
  value1 = other.value1;
  value2 = other.value2;
  on = other.on;
  velocity = other.velocity;
  pitch = other.pitch;
  tuning = other.tuning;
  return true;
}

qocLoopStep* qocLoopStep::clone() const {
  qocLoopStep* copy = new (std::nothrow) qocLoopStep();
  if (copy) copy->copyFrom(*this);
  return copy;
}

qoStr qocLoopStep::parameterName(int id) const {
  const qocLoopStepParam* param = qocLoopStepFindParam(id);
  return qoStr(param ? param->name : "");
}

int qocLoopStep::parameterMin(int id) const {
  const qocLoopStepParam* param = qocLoopStepFindParam(id);
  return param ? param->minimum : 0;
}

int qocLoopStep::parameterMax(int id) const {
  const qocLoopStepParam* param = qocLoopStepFindParam(id);
  return param ? param->maximum : 0;
}

int qocLoopStep::parameter(int id) const {
  switch (id) {
    case paramVelocity: return velocity;
    case paramPitch: return pitch;
    case paramTuning: return tuning;
    default: return 0;
  }
}

// Values outside the range move to its nearer end: a pitch of 60 is stored as 48, one of -60 as
// -48. An unknown id changes nothing.
bool qocLoopStep::setParameter(int id, int value) {
  const int low = parameterMin(id);
  const int high = parameterMax(id);
  const int limited = value < low ? low : (value > high ? high : value);
  switch (id) {
    case paramVelocity: velocity = limited; break;
    case paramPitch: pitch = limited; break;
    case paramTuning: tuning = limited; break;
    default: break;
  }
  return true;
}

// The old steps are gone after this, so a caller that wants their values copies them first, as
// qocLoopTrack::applyMeter does. An n of 0 or below leaves the list empty.
bool qocLoopStepList::resize(int n) {
  clear();
  for (int i = 0; i < n; ++i) {
    qocLoopStep* step = new (std::nothrow) qocLoopStep();
    if (!step) {
      traceLog("E:%s:%d\n", "qocLoopStepList", __LINE__);
      return false;
    }
    if (!append(step)) return false;
  }
  return true;
}

bool qocLoopStepList::copyFrom(const qocLoopStepList& other) {
  return copyElements(other);
}

qocLoopStepList* qocLoopStepList::clone() const {
  qocLoopStepList* copy = new (std::nothrow) qocLoopStepList();
  if (copy && !copy->copyFrom(*this)) {
    delete copy;
    return nullptr;
  }
  return copy;
}
