/*
 * Supplies the chorus's starting values to the swept-tap base class.
 */
#include "suDspChorus.h"

suDspChorus::suDspChorus() : suDspSweepTaps(0.2, 10.0, 0.1) {}

suDspChorus::~suDspChorus() {}
