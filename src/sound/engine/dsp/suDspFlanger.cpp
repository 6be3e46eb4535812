/*
 * Gives the swept-tap base its starting values and adds a scaled feedback setting.
 */
#include "suDspFlanger.h"

#include "suDspRing.h"

suDspFlanger::suDspFlanger() : suDspSweepTaps(0.2, 1.0, 0.01) {}

suDspFlanger::~suDspFlanger() {}

bool suDspFlanger::setFeedback(double v) {
  feedback = suDspClamp(v, 0.0, 1.0) * 0.49;
  return true;
}
