#include "qocMuiMain.h"

#include <windows.h>

#include <new>

#include "qoMessageBox.h"
#include "qoTrace.h"
#include "qoaSettings.h"

static qocMuiMain* g_muiMain = nullptr;

qocMuiMain::qocMuiMain() {}

qocMuiMain::~qocMuiMain() {}

bool qocMuiMain::applySoundSettings() {
  qoaSettings* settings = qoaSettings::instance();
  if (!settings) {
    traceLog("E:%s:%d\n", "qocMuiMain", 590);
    return true;
  }
  if (settings->midiMapperModule.length() == 0) chooseMapperModule();
  return true;
}

bool qocMuiMain::chooseMapperModule() {
  qoaSettings* settings = qoaSettings::instance();
  if (!settings) return false;
  midiOutputs.enumerate();
  if (midiOutputs.count() == 0) {
    // Stored, so the next start does not ask again.
    settings->midiMapperModule = "no device";
    const char* notice =
        "使用可能なＭＩＤＩ音源が見つかりません。\n\n※ Tarnwick Melvora の設定で MIDI MAPPER "
        "参照音源を設定してください。";
    if (qoMessageBox* boxes = qoMessageBox::instance())
      boxes->info(nullptr, notice);
    else
      qoMessageBoxShow(nullptr, notice, "", MB_OK | MB_ICONINFORMATION | MB_TOPMOST);
    return false;
  }
  return false;
}

qocMuiMain* qocMuiMain::instance() {
  return g_muiMain;
}

bool qocMuiMain::createGlobal() {
  destroyGlobal();
  g_muiMain = new (std::nothrow) qocMuiMain();
  return g_muiMain != nullptr;
}

bool qocMuiMain::destroyGlobal() {
  delete g_muiMain;
  g_muiMain = nullptr;
  return true;
}
