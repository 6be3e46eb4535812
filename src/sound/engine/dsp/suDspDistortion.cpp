/*
 * Sets up the inherited shaper with 3 and adds no processing of its own.
 */
#include "suDspDistortion.h"

suDspDistortion::suDspDistortion() : suDspShaper(3) {}

suDspDistortion::~suDspDistortion() {}
