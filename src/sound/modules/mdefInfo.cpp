/*
 * Keeps the record's two whole-record operations: one copies the fields one by one, the other
 * writes the starting values, and the constructor runs the latter so a new record has no unset
 * number. Both name the fields by hand, so a field added to the class has to be added in both
 * places.
 */
#include "mdefInfo.h"

mdefInfo::mdefInfo() {
  // Called from a constructor, this runs mdefInfo's own reset, even when a derived class overrides
  // it.
  reset();
}

mdefInfo::~mdefInfo() {}

bool mdefInfo::assign(const mdefInfo& other) {
  fileTitle = other.fileTitle;
  name = other.name;
  versionMajor = other.versionMajor;
  versionMinor = other.versionMinor;
  label = other.label;
  memo = other.memo;
  vendor.assign(other.vendor);
  numberA = other.numberA;
  numberB = other.numberB;
  ports = other.ports;
  noteOffMode = other.noteOffMode;
  drumOnEveryPort = other.drumOnEveryPort;
  useTone = other.useTone;
  useBank = other.useBank;
  useProgramPage = other.useProgramPage;
  useGroup2 = other.useGroup2;
  useChannelPage = other.useChannelPage;
  useInstPreview = other.useInstPreview;
  useInstKeys = other.useInstKeys;
  useChannelExtendFx = other.useChannelExtendFx;
  temperOutMode = other.temperOutMode;
  return true;
}

bool mdefInfo::reset() {
  fileTitle = "";
  name = "新規 MIDI 音源";
  versionMajor = 1;
  versionMinor = 0;
  label = "NewMIDI";
  memo = "";
  vendor.reset();
  numberA = 16;
  numberB = 31;
  ports = 1;
  noteOffMode = 1;
  drumOnEveryPort = 0;
  useTone = 0;
  useBank = 0;
  useProgramPage = 0;
  useGroup2 = 0;
  useChannelPage = 0;
  useInstPreview = 0;
  useInstKeys = 0;
  useChannelExtendFx = 0;
  temperOutMode = 1;
  return true;
}
