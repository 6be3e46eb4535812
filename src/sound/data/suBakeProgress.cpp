/*
 * Starts a progress record with both counters at 0.
 */
#include "suBakeProgress.h"

suBakeProgress::suBakeProgress() : total(0), done(0) {}

suBakeProgress::~suBakeProgress() {}
