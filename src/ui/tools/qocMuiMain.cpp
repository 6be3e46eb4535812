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
#include "qoWin.h"
#include "suInstFile.h"
#include "suRack.h"

static qocMuiMain* g_muiMain = nullptr;
// The controller createGlobal made, which destroyGlobal deletes.
static qocMuiMain* g_ownedMuiMain = nullptr;

qocMuiMain::qocMuiMain() {
  setSoundSide(this);
}

qocMuiMain::~qocMuiMain() {
  shutDown();
  if (g_muiMain == this) g_muiMain = nullptr;
  if (g_ownedMuiMain == this) g_ownedMuiMain = nullptr;
}

bool qocMuiMain::startUp(intptr_t instanceHandle) {
  muiMain::startUp(instanceHandle);
  started = true;
  qoaPath* paths = qoaPath::instance();
  // A picture that does not load leaves its keyboard part empty; start-up
  // goes on without it.
  skinFolder = paths ? paths->folder(folderMixer, false) : qoStr("");
  // The table mark is one of the interface images; the others are the
  // mixer's. The LED pair is drawn with the mixer's slot items, which do
  // not exist yet: until their pictures are made they stay empty unasked.
  qoStr images = paths ? paths->folder(folderImage, false) : qoStr("");
  const struct {
    qoBitmap* bitmap;
    const char* file;
    bool image;     // the interface-image folder, else the skin folder
    bool optional;  // only when there
  } pictures[] = {{&tableCheck, "\\ctr-table-chk.bmp", true, false},
                  {&keyboard, "\\kb.bmp", false, false},
                  {&keyboardOn, "\\kb-on.bmp", false, false},
                  {&keyboardLeft, "\\kb-left.bmp", false, false},
                  {&keyboardRight, "\\kb-right.bmp", false, false},
                  {&keyboardChip, "\\kb-chip.bmp", false, false},
                  {&keyboardChipMin, "\\kb-chip-min.bmp", false, false},
                  {&pedal, "\\kb-ped.bmp", false, false},
                  {&pedalOn, "\\kb-ped-on.bmp", false, false},
                  {&pedalMask, "\\kb-ped-mask.bmp", false, false},
                  {&slotLed, "\\slot-led.bmp", false, true},
                  {&slotLedLamp, "\\slot-led-lamp.bmp", false, true}};
  setImageFolder(images);
  for (const auto& picture : pictures) {
    qoStr folder = picture.image ? images : skinFolder;
    if (folder.length() == 0) continue;
    qoStr path = folder + picture.file;
    if (picture.optional && GetFileAttributesA(path.text()) == INVALID_FILE_ATTRIBUTES) continue;
    picture.bitmap->loadFile(path);
  }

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
  return askSaveModifiedInstruments(owner) == 3 ? 3 : 0;
}

qocMuiMain* qocMuiMain::setInstance(qocMuiMain* controller) {
  qocMuiMain* before = g_muiMain;
  g_muiMain = controller;
  muiMain::install(controller);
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
  muiMain::install(g_muiMain);
  return g_muiMain != nullptr;
}

bool qocMuiMain::destroyGlobal() {
  if (g_muiMain == g_ownedMuiMain) g_muiMain = nullptr;
  delete g_ownedMuiMain;
  g_ownedMuiMain = nullptr;
  return true;
}

// ---- The host's overrides

qoStr qocMuiMain::soundRootFolder() {
  qoaPath* paths = qoaPath::instance();
  return paths ? paths->folder(folderSound, false) : qoStr("");
}

bool qocMuiMain::setMapperDevice(qoStr deviceName) {
  suRack* rack = suRack::instance();
  return rack ? rack->setMapperDevice(deviceName) : true;
}

// ---- The sound side

bool qocMuiMain::refreshWorkstationWindows() {
  if (suRack* rack = suRack::instance()) rack->workstation.refreshWindows();
  return true;
}

bool qocMuiMain::refreshModuleWindows() {
  return true;
}

bool qocMuiMain::setListWindowMode(int) {
  return true;
}

bool qocMuiMain::refreshEditorWindows() {
  if (suRack* rack = suRack::instance()) rack->workstation.refreshWindows();
  return true;
}

int qocMuiMain::instrumentCount() {
  suRack* rack = suRack::instance();
  return rack ? rack->workstation.openInstruments.count() : 0;
}

suInstFile* qocMuiMain::instrumentAt(int index) {
  suRack* rack = suRack::instance();
  return rack ? rack->workstation.openInstruments.at(index) : nullptr;
}

bool qocMuiMain::isModified(suInstFile*) {
  return false;
}

int qocMuiMain::kindOf(suInstFile* instrument) {
  return instrument ? instrument->kind : 0;
}

qoStr qocMuiMain::nameOf(suInstFile*) {
  return qoStr("");
}

int qocMuiMain::askYesNoCancel(qoWin* owner, qoStr question) {
  HWND window = owner ? owner->hwnd : nullptr;
  qoMessageBox* boxes = qoMessageBox::instance();
  if (!boxes) return qoMessageBoxShow(window, question.text(), "", MB_YESNOCANCEL | MB_ICONQUESTION);
  int answer = boxes->askYesNoCancel(window, question);
  return answer == 1 ? IDYES : answer == 2 ? IDNO : IDCANCEL;
}

bool qocMuiMain::saveInstrument(suInstFile*) {
  return false;
}

bool qocMuiMain::discardChanges(suInstFile*) {
  return true;
}

bool qocMuiMain::listModuleSlots(std::vector<suRackModuleSlot*>& slots) {
  suRack* rack = suRack::instance();
  if (!rack) return true;
  for (int i = 0; i < rack->modules.count(); ++i) slots.push_back(rack->modules.get(i));
  return true;
}
