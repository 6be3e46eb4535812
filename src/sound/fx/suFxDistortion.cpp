/*
 * Hands the shaper base its constants and both channels' processors, then loads the defaults.
 */
#include "suFxDistortion.h"

suFxDistortion::suFxDistortion()
    : suFxShaper(kTypeCode, "Distotion", "Dist", kKindSwitch, kLevelRangeDb, kDriveScale, &shapers[0],
                 &shapers[1]) {
  resetOwnParams();
  applyParams();
}

suFxDistortion::~suFxDistortion() { release(); }
