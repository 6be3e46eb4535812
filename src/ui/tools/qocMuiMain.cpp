#include "qocMuiMain.h"

#include <windows.h>

#include <new>

#include "midiPortInList.h"
#include "midiPortOutList.h"
#include "qoMessageBox.h"
#include "qoTrace.h"
#include "qoaFolderKind.h"
#include "qoaPath.h"
#include "qoaSettings.h"
#include "suRack.h"

static qocMuiMain* g_muiMain = nullptr;

qocMuiMain::qocMuiMain() {}

qocMuiMain::~qocMuiMain() {
  shutDown();
}

bool qocMuiMain::startUp(void* argument) {
  (void)argument;
  started = true;
  qoaPath* paths = qoaPath::instance();
  // A picture that does not load leaves its keyboard part empty; start-up
  // goes on without it.
  skinFolder = paths ? paths->folder(folderMixer, false) : qoStr("");
  const struct {
    qoBitmap* bitmap;
    const char* file;
  } pictures[] = {{&kbOctave, "\\kb.bmp"},          {&kbPressed, "\\kb-on.bmp"},
                  {&kbLeft, "\\kb-left.bmp"},       {&kbRight, "\\kb-right.bmp"},
                  {&kbChips, "\\kb-chip.bmp"},      {&kbPedals, "\\kb-ped.bmp"},
                  {&kbPedalsOn, "\\kb-ped-on.bmp"}, {&kbPedalMask, "\\kb-ped-mask.bmp"}};
  if (skinFolder.length() > 0)
    for (const auto& picture : pictures) picture.bitmap->loadFile(skinFolder + picture.file);

  // The definitions are read from the module folder below the user folder.
  moduleFolder.setBaseFolder(paths ? paths->folder(folderHome, false) : qoStr(""));
  suModuleFolder::install(&moduleFolder);

  if (!midiPortOutList::createGlobal() || !midiPortInList::createGlobal()) {
    traceLog("E:%s:%d\n", "qocMuiMain", 101);
    return false;
  }
  midiPortOutList::instance()->detect();
  midiPortInList::instance()->detect();

  if (!suRack::createGlobal()) {
    traceLog("E:%s:%d\n", "qocMuiMain", 102);
    return false;
  }
  suRack* rack = suRack::instance();
  rack->reloadDefinitions();
  rack->audioOutDevices.enumerate();
  rack->audioInDevices.enumerate();
  return true;
}

bool qocMuiMain::shutDown() {
  if (!started) return true;
  started = false;
  suRack::destroyGlobal();
  midiPortOutList::destroyGlobal();
  midiPortInList::destroyGlobal();
  suModuleFolder::uninstall(&moduleFolder);
  return true;
}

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
  midiPortOutList* ports = midiPortOutList::instance();
  midiPortOutList detected;
  if (!ports) {
    detected.detect();
    ports = &detected;
  }
  if (ports->deviceCount() == 0) {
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
