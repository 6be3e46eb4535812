/*
 * Sets up the shared shaper base with the drive's constants and processors.
 */
#include "suFxDrive.h"

suFxDrive::suFxDrive()
    : suFxShaper(kTypeCode, "Drive", "Drive", kKindSelector, kLevelRangeDb, kDriveScale, &shapers[0],
                 &shapers[1]) {
  resetOwnParams();
  applyParams();
}

suFxDrive::~suFxDrive() { release(); }
