#include "qocGuiwInstSettings.h"

#include <windows.h>

qocGuiwInstSettings::qocGuiwInstSettings() {
  className = "qocGuiwInstSettings";
  style = WS_CHILD | WS_CLIPSIBLINGS;
}

qocGuiwInstSettings::~qocGuiwInstSettings() {}

int qocGuiwInstSettings::preferredHeight() {
  return kHeight;
}

bool qocGuiwInstSettings::needsRelayout() {
  return false;
}
