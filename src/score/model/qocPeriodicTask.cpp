/*
 * Sets a task's starting schedule and leaves the work to overrides of run.
 */
#include "qocPeriodicTask.h"

qocPeriodicTask::qocPeriodicTask() : kind(0), interval(1000), suspended(0), lastRun(0) {}

qocPeriodicTask::~qocPeriodicTask() {}

void qocPeriodicTask::run() {}
