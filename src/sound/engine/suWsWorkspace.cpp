// What the workspace records ask of the workstation.
#include "suWs.h"

bool suWs::resetChannels() {
  return true;  // filled in with the channel reset tasks
}

bool suWs::setAttenuation(double value) {
  // The master volume is the attenuation the workspace stores; its setter
  // clamps to -1.0 .. 0.0 and refreshes the gains.
  return setMasterVolume(value);
}

suWsServices* suWs::services() {
  return &m_dataServices;
}
