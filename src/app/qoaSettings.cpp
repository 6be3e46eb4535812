/*
 * Holds the program's single settings object and gives it its clipboard defaults.
 */
#include "qoaSettings.h"

#include <new>

static qoaSettings* g_settings = nullptr;

qoaSettings::qoaSettings() {
  qoaSettings::reset();
}

qoaSettings::~qoaSettings() {}

bool qoaSettings::reset() {
  useClipboard = true;
  clipboardFilterValue = 1;
  return true;
}

qoaSettings* qoaSettings::instance() {
  return g_settings;
}

// Deletes the earlier object first, so pointers taken from instance() before this call become
// invalid.
bool qoaSettings::createGlobal() {
  destroyGlobal();
  g_settings = new (std::nothrow) qoaSettings();
  return g_settings != nullptr;
}

bool qoaSettings::destroyGlobal() {
  delete g_settings;
  g_settings = nullptr;
  return true;
}
