#pragma once
// Test helper: the application's start-up steps in the program entry's
// order, without the main window: the application object's init, the
// sound side's start-up, the settings file, the sound settings and the
// first sound environment. False at the first step that fails.
#include <windows.h>

#include "qoaMain.h"
#include "qocMuiMain.h"

inline bool qoaStartAsEntry(qoaMain* app) {
  if (!app->init(GetModuleHandleA(nullptr), "")) return false;
  qocMuiMain* sound = qocMuiMain::instance();
  if (!sound || !sound->startUp((intptr_t)GetModuleHandleA(nullptr))) return false;
  app->loadEnvironment();
  return app->startSoundEnvironment();
}
