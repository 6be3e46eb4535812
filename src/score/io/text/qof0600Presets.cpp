#include "qof0600.h"

#include "qofData.h"

bool qof0600::readScorePresetSection(FILE* file, qofData& store) {
  const char* p;
  while (nextTabEntry(file, &p)) {
    if (qoStr(tab.text()) != "prs.type") continue;
    qoStr type = nextTabText(&p);
    if (type == "drum.map") return readDrumMapPreset(file, store);
  }
  return true;
}

bool qof0600::readMidiPresetSection(FILE* file, qofData&) {
  const char* p;
  while (nextTabEntry(file, &p)) {
  }
  return true;
}

bool qof0600::readAudioPresetSection(FILE* file, qofData&) {
  const char* p;
  while (nextTabEntry(file, &p)) {
  }
  return true;
}

bool qof0600::readSystemPreset(FILE* file, qofData&) {
  const char* p;
  while (nextTabEntry(file, &p)) {
  }
  return true;
}

bool qof0600::readMidiChannelPreset(FILE* file, qofData&) {
  const char* p;
  while (nextTabEntry(file, &p)) {
  }
  return true;
}

bool qof0600::readAudioChannelPreset(FILE* file, qofData&) {
  const char* p;
  while (nextTabEntry(file, &p)) {
  }
  return true;
}

bool qof0600::readRackPreset(FILE* file, qofData&) {
  const char* p;
  while (nextTabEntry(file, &p)) {
  }
  return true;
}

bool qof0600::readMixerPreset(FILE* file, qofData&) {
  const char* p;
  while (nextTabEntry(file, &p)) {
  }
  return true;
}
