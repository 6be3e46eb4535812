#include "qocGuiwInstSettings.h"

#include <windows.h>

#include "qoaSettings.h"

qocGuiwInstSettings::qocGuiwInstSettings() {
  className = "qocGuiwInstSettings";
  style = WS_CHILD | WS_CLIPSIBLINGS;
}

qocGuiwInstSettings::~qocGuiwInstSettings() {}

int qocGuiwInstSettings::preferredHeight() {
  return kHeight;
}

bool qocGuiwInstSettings::setSkin(qocGuiSkin* pictures) {
  skin = pictures;
  return true;
}

bool qocGuiwInstSettings::needsRelayout() {
  return false;
}

bool qocGuiwInstSettings::buildColumns() {
  qoaSettings* settings = qoaSettings::instance();
  soundMode = settings ? settings->clockMode : 1;
  return true;
}

bool qocGuiwInstSettings::buildRows() {
  return true;
}

bool qocGuiwInstSettings::redrawColumn(int) {
  return redrawIfVisible() || true;
}

qocPartSound* qocGuiwInstSettings::currentSetting() {
  return nullptr;
}
