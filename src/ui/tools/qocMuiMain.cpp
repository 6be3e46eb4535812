#include "qocMuiMain.h"

#include <windows.h>

#include <new>

#include "midiPortInList.h"
#include "midiPortOutList.h"
#include "midiWinSelMapper.h"
#include "qoMessageBox.h"
#include "qoTrace.h"
#include "qoaFolderKind.h"
#include "qocGuiSkin.h"
#include "qocInterfaceBitmapSource.h"
#include "qoaPath.h"
#include "qoaSettings.h"
#include "suRack.h"

static qocMuiMain* g_muiMain = nullptr;
// The controller createGlobal made, which destroyGlobal deletes.
static qocMuiMain* g_ownedMuiMain = nullptr;

qocMuiMain::qocMuiMain() {}

qocMuiMain::~qocMuiMain() {
  shutDown();
  if (g_muiMain == this) g_muiMain = nullptr;
  if (g_ownedMuiMain == this) g_ownedMuiMain = nullptr;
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

  if (!qocGuiSkin::createGlobal()) {
    traceLog("E:%s:%d\n", "qocMuiMain", 103);
    return false;
  }
  qocGuiSkin* skin = qocGuiSkin::instance();
  skin->load(skinFolder);
  fillSkinSlots(skin);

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
  rack->audioOutChoices.rebuild();
  rack->audioInChoices.rebuild();
  return true;
}

bool qocMuiMain::shutDown() {
  if (!started) return true;
  started = false;
  suRack::destroyGlobal();
  midiPortOutList::destroyGlobal();
  midiPortInList::destroyGlobal();
  qocGuiSkin::destroyGlobal();
  suModuleFolder::uninstall(&moduleFolder);
  return true;
}

bool qocMuiMain::fillSkinSlots(qocGuiSkin* skin) {
  // Which of the application's interface pictures (fields of its bitmap
  // store) complete which style slot: the mixer strip's sound and solo
  // switches, side switch and level meters; the lock mark; the digit and
  // letter strips.
  static const struct {
    int style;  // 0 mixer, 1 dark, 2 light
    int slot;
    int field;
  } kSlots[] = {{0, 32, 48}, {0, 33, 49}, {0, 34, 50}, {0, 35, 51}, {0, 36, 52}, {0, 37, 53},
                {0, 38, 54}, {0, 39, 55}, {1, 41, 59}, {1, 45, 62}, {1, 46, 63}, {2, 41, 59}};
  qocInterfaceBitmapSource* source = qocInterfaceBitmapSource::instance();
  if (!skin || !source) return false;
  for (const auto& s : kSlots) {
    qoColorSet& style = s.style == 0 ? skin->mixerStyle
                        : s.style == 1 ? skin->darkStyle
                                       : skin->lightStyle;
    qocGuiSkin::setSlot(style, s.slot, source->interfaceBitmap(s.field));
  }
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
  if (ports->devicePorts.count() == 0) {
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
  // The user names the device behind the mapper; stored only on OK.
  midiWinSelMapper dialog;
  if (!dialog.build(qoStr("")) || !dialog.run(nullptr)) return false;
  settings->midiMapperModule = dialog.currentName;
  if (suRack* rack = suRack::instance()) rack->setMapperDevice(dialog.currentName);
  return true;
}

// ---- Unsaved edits of the sound editors

int qocMuiMain::settleSoundEdits(qoWin* owner) {
  (void)owner;
  return 0;
}

qocMuiMain* qocMuiMain::setInstance(qocMuiMain* controller) {
  qocMuiMain* before = g_muiMain;
  g_muiMain = controller;
  return before;
}

// ---- end of unsaved edits

qocMuiMain* qocMuiMain::instance() {
  return g_muiMain;
}

bool qocMuiMain::createGlobal() {
  destroyGlobal();
  g_ownedMuiMain = new (std::nothrow) qocMuiMain();
  g_muiMain = g_ownedMuiMain;
  return g_muiMain != nullptr;
}

bool qocMuiMain::destroyGlobal() {
  if (g_muiMain == g_ownedMuiMain) g_muiMain = nullptr;
  delete g_ownedMuiMain;
  g_ownedMuiMain = nullptr;
  return true;
}
