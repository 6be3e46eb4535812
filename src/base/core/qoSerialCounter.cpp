/*
 * Answers the stored number, then steps it; zero stays until reset or overwritten.
 */
#include "qoSerialCounter.h"

qoSerialCounter::qoSerialCounter() : value(1) {}

qoSerialCounter::~qoSerialCounter() {}

bool qoSerialCounter::reset() {
  value = 1;
  return true;
}

int qoSerialCounter::next() {
  int answer = value;
  if (value != 0) ++value;
  return answer;
}
