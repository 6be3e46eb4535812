/*
 * A new record starts with kind 0, neither work nor installed.
 */
#include "suFileRecord.h"

suFileRecord::suFileRecord() : kind(0) {}

suFileRecord::~suFileRecord() {}
