/*
 * Holds the stored values of one ramp. The four time setters share one clamp, while copyFrom
 * writes the fields directly, so a copy takes over the times just as they stand in the source.
 */
#include "suRampSettings.h"

static double rampSettingTime(double seconds) {
  // The negated test is what catches NaN, since seconds < 0.0 would be false for it. So -2 gives 0
  // and 40000 gives 30000.
  if (!(seconds >= 0.0)) return 0.0;  // NaN too
  return seconds > 30000.0 ? 30000.0 : seconds;
}

suRampSettings::suRampSettings()
    : start(0.0), end(1.0), rampInEnabled(0), delay(0.5), rampTime(0.5), rampCurve(0.0),
      rampOutEnabled(0), releaseDelay(0.2), releaseTime(0.5), releaseCurve(0.0) {}

suRampSettings::~suRampSettings() {}

bool suRampSettings::copyFrom(const suRampSettings& other) {
  start = other.start;
  end = other.end;
  rampInEnabled = other.rampInEnabled;
  delay = other.delay;
  rampTime = other.rampTime;
  rampCurve = other.rampCurve;
  rampOutEnabled = other.rampOutEnabled;
  releaseDelay = other.releaseDelay;
  releaseTime = other.releaseTime;
  releaseCurve = other.releaseCurve;
  return true;
}

bool suRampSettings::setDelay(double seconds) {
  delay = rampSettingTime(seconds);
  return true;
}

bool suRampSettings::setReleaseDelay(double seconds) {
  releaseDelay = rampSettingTime(seconds);
  return true;
}

bool suRampSettings::setRampTime(double seconds) {
  rampTime = rampSettingTime(seconds);
  return true;
}

bool suRampSettings::setReleaseTime(double seconds) {
  releaseTime = rampSettingTime(seconds);
  return true;
}
