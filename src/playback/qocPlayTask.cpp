/*
 * Supplies do-nothing defaults, so a phase overrides only what it needs.
 */
#include "qocPlayTask.h"

qocPlayTask::qocPlayTask() {}

qocPlayTask::~qocPlayTask() {}

bool qocPlayTask::begin() {
  return false;
}

bool qocPlayTask::step() {
  return false;
}
