/*
 * Keeps the marks in two parallel arrays, one per sound mode; set and get check the column before
 * they index, and the constructor's clear gives the marks their first values.
 */
#include "qocInstColumnChecks.h"

qocInstColumnChecks::qocInstColumnChecks() { clear(); }

qocInstColumnChecks::~qocInstColumnChecks() {}

bool qocInstColumnChecks::clear() {
  for (int i = 0; i < kColumnCount; ++i) midi[i] = audio[i] = false;
  return true;
}

bool qocInstColumnChecks::set(int mode, int column, bool value) {
  if (column < 0 || column >= kColumnCount) return false;
  if (mode == 1) midi[column] = value;
  if (mode == 2) audio[column] = value;
  return true;
}

bool qocInstColumnChecks::setAll(int mode, bool value) {
  // Goes through set, so a mode other than 1 or 2 changes nothing here either.
  for (int i = 0; i < kColumnCount; ++i) set(mode, i, value);
  return true;
}

bool qocInstColumnChecks::get(int mode, int column) const {
  if (column < 0 || column >= kColumnCount) return false;
  if (mode == 1) return midi[column];
  if (mode == 2) return audio[column];
  return false;
}
