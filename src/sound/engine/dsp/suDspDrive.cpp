/*
 * Sets up the shaper base with 1, where the distortion passes 3.
 */
#include "suDspDrive.h"

suDspDrive::suDspDrive() : suDspShaper(1) {}

suDspDrive::~suDspDrive() {}
