#include "qof0600.h"

#include "qofData.h"

bool qof0600::readMidiPortSection(FILE* file, qofData&) {
  const char* p;
  while (nextTabEntry(file, &p)) {
  }
  return true;
}

bool qof0600::readAudioPortSection(FILE* file, qofData&) {
  const char* p;
  while (nextTabEntry(file, &p)) {
  }
  return true;
}

bool qof0600::addRackAudioPort(qofData&, const char*) {
  return true;
}

bool qof0600::addPluginAudioPort(qofData&, const char*) {
  return true;
}

bool qof0600::addSendEffectPlugin(qofData&, const char*) {
  return true;
}

bool qof0600::addOutputEffectPlugin(qofData&, const char*) {
  return true;
}

bool qof0600::addRackSynthPlugin(qofData&, const char*) {
  return true;
}
