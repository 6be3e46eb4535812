#include "suWs.h"

suWs::suWs() : levelFactor(1.0), m_attenuation(0.0) {}

suWs::~suWs() {}

bool suWs::setAttenuation(double value) {
  m_attenuation = value < -1.0 ? -1.0 : value > 0.0 ? 0.0 : value;
  return true;
}

double suWs::attenuation() const {
  return m_attenuation;
}

int suWs::fxPositions(int set) const {
  switch (set) {
    case 1: return 3;
    case 2:
    case 3: return 7;
    default: return 0;
  }
}
