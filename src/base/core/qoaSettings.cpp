#include "qoaSettings.h"

#include <new>

static qoaSettings* g_settings = nullptr;

qoaSettings::qoaSettings() {
  qoaSettings::reset();
}

qoaSettings::~qoaSettings() {}

bool qoaSettings::reset() {
  layoutOffset = 100;
  lyricAutoSlur = true;
  lyricExtensionStyle = 2;
  useClipboard = true;
  clipboardFilterValue = 1;
  clockMode = 1;
  initialMidiModule.clear();
  noteNameInput = true;
  dynamicsPreset = 1;
  autoBackup = true;
  backupLimit = 10;
  scoreFolder.clear();
  return true;
}

qoStr qoaSettings::initialModuleName(int kind) {
  if (kind != 1) return qoStr("");
  return initialMidiModule;
}

qoaSettings* qoaSettings::instance() {
  return g_settings;
}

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
