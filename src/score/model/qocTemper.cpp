#include "qocTemper.h"

#include <cmath>

qocTemper::qocTemper() {
  reset();
}

qocTemper::~qocTemper() {}

bool qocTemper::reset() {
  name = "平均律";
  secondName = name;
  for (int i = 0; i < 12; ++i) {
    cents[i] = 0.0;
    muls[i] = 0;
    divs[i] = 0;
  }
  storedKey = 0;
  hz = 440.0;
  flag = 0;
  centRange = 100.0;
  waveHz = 8.0;
  key = 0;
  return recompute();
}

bool qocTemper::copyFrom(const qocTemper& other) {
  name = other.name;
  secondName = other.secondName;
  for (int i = 0; i < 12; ++i) {
    cents[i] = other.cents[i];
    muls[i] = other.muls[i];
    divs[i] = other.divs[i];
  }
  storedKey = other.storedKey;
  key = other.key;
  hz = other.hz;
  centRange = other.centRange;
  waveHz = other.waveHz;
  flag = other.flag;
  return true;
}

bool qocTemper::recompute() {
  for (int i = 0; i < 12; ++i) {
    absoluteCents[i] = 100.0 * i + cents[i];
    frequency[i] = hz * std::pow(2.0, (absoluteCents[i] - 900.0) / 1200.0);
  }
  return true;
}
