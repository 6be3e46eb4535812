#include "qocMuiMain.h"

#include <windows.h>

#include <cstring>
#include <new>

#include "mdefValueNames.h"
#include "midiMsgBlock.h"
#include "midiPortInList.h"
#include "midiPortOutList.h"
#include "midiWinSelMapper.h"
#include "pcmKernels.h"
#include "qoErrorNumber.h"
#include "qoMessageBox.h"
#include "qoTrace.h"
#include "qoaFolderKind.h"
#include "qocGuiSkin.h"
#include "qocKeyboard.h"
#include "qocMuiMainWindow.h"
#include "qocPartSoundMidi.h"
#include "qocPartSoundSu.h"
#include "qocInterfaceBitmapSource.h"
#include "qoaPath.h"
#include "qoaSettings.h"
#include "qoWin.h"
#include "suInstFile.h"
#include "qocPlayback.h"
#include "qocPlaybackHost.h"
#include "qocScore.h"
#include "qocScoreHost.h"
#include "sampleType.h"
#include "suGuiwInstPanel.h"
#include "suGuiwWsWindows.h"
#include "suRack.h"
#include "muiSlotMidi.h"
#include "muiNameIdList.h"
#include "suWsSettingsWriter.h"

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
  if (started) return true;
  muiMain::startUp(instanceHandle);
  started = true;
  qoaPath* paths = qoaPath::instance();
  // A picture that does not load leaves its part empty (logged "not
  // found"); start-up goes on without it.
  qoStr images = paths ? paths->folder(folderImage, false) : qoStr("");
  skinFolder = paths ? paths->folder(folderMixer, false) : qoStr("");
  const struct {
    qoBitmap* bitmap;
    const char* file;
    bool image;  // the interface-image folder, else the skin folder
  } pictures[] = {{&tableCheck, "\\ctr-table-chk.bmp", true},
                  {&slotLed, "\\slot-led.bmp", true},
                  {&slotLedLamp, "\\slot-led-lamp.bmp", true},
                  {&keyboard, "\\kb.bmp", false},
                  {&keyboardOn, "\\kb-on.bmp", false},
                  {&panelKeys, "\\kb-panel.bmp", false},
                  {&panelKeysOn, "\\kb-panel-on.bmp", false},
                  {&keyboardLeft, "\\kb-left.bmp", false},
                  {&keyboardRight, "\\kb-right.bmp", false},
                  {&keyboardChip, "\\kb-chip.bmp", false},
                  {&keyboardChipMin, "\\kb-chip-min.bmp", false},
                  {&pedal, "\\kb-ped.bmp", false},
                  {&pedalOn, "\\kb-ped-on.bmp", false},
                  {&pedalMask, "\\kb-ped-mask.bmp", false}};
  setImageFolder(images);
  for (const auto& picture : pictures) {
    qoStr folder = picture.image ? images : skinFolder;
    if (folder.length() > 0) picture.bitmap->loadFile(folder + picture.file);
  }
  window = qoWin::mainWindow();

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

  if (!mdefValueNames::createGlobal()) {
    traceLog("E:%s:%d\n", "qocMuiMain", 104);
    return false;
  }
  if (!midiPortOutList::createGlobal()) {
    traceLog("E:%s:%d\n", "qocMuiMain", 101);
    return false;
  }
  midiPortOutList::instance()->detect();
  if (!midiPortInList::createGlobal()) {
    traceLog("E:%s:%d\n", "qocMuiMain", 101);
    return false;
  }
  midiPortInList::instance()->detect();

  if (!suRack::createGlobal()) {
    traceLog("E:%s:%d\n", "qocMuiMain", 102);
    return false;
  }
  suRack* rack = suRack::instance();
  rack->audioOutChoices.rebuild();
  rack->audioInChoices.rebuild();
  rack->start(images);
  // The workstation's window sets and the rack's effect editors.
  m_soundWindows = new (std::nothrow) suGuiwWsWindows();
  if (!m_soundWindows) {
    traceLog("E:%s:%d\n", "qocMuiMain", 106);
    return false;
  }
  m_soundWindows->setWorkstation(&rack->workstation);
  rack->workstation.setWindows(m_soundWindows);
  muiEffectWindows::install(m_soundWindows);
  // The keyboards' preview sound: the rack cannot hold a score setting, so
  // the controller does; it joins the workstation only while a keyboard
  // has it open.
  m_preview = new (std::nothrow) qocPartSoundSu();
  if (!m_preview) {
    traceLog("E:%s:%d\n", "qocMuiMain", 105);
    return false;
  }
  qocKeyboard::setPreviewSetting(m_preview);

  // Emptying or replacing the score stops the built-in source first.
  scoreSoundBefore = qocScoreSound::install(this);
  return true;
}

bool qocMuiMain::shutDown() {
  if (!started) return true;
  started = false;
  // The score's sound side goes back to the one before (or none).
  if (qocScoreSound::instance() == this) qocScoreSound::install(scoreSoundBefore);
  scoreSoundBefore = nullptr;
  // No keyboard may keep playing the preview setting once it goes; it
  // leaves the workstation before the rack does.
  if (m_preview) {
    if (qocMuiMainWindow* main = qocMuiMainWindow::instance()) main->releaseKeyboardTarget(m_preview);
    if (qocKeyboard::previewSetting() == m_preview) qocKeyboard::setPreviewSetting(nullptr);
    // Its destructor takes its player out of the workstation.
    delete m_preview;
    m_preview = nullptr;
  }
  // The sound windows go before the rack they work on, after the preview
  // setting made after them.
  if (m_soundWindows) {
    muiEffectWindows::uninstall(m_soundWindows);
    if (suRack* rack = suRack::instance()) rack->workstation.setWindows(nullptr);
    delete m_soundWindows;
    m_soundWindows = nullptr;
  }
  // No device callback may reach the workstation once the rack goes, and
  // nothing it queued or still plays outlives it.
  if (suRack* rack = suRack::instance()) rack->stopAll();
  suRack::destroyGlobal();
  midiPortOutList::destroyGlobal();
  midiPortInList::destroyGlobal();
  mdefValueNames::destroyGlobal();
  qocGuiSkin::destroyGlobal();
  suModuleFolder::uninstall(&moduleFolder);
  window = nullptr;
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

static const char* const kMuiTag = "qocMuiMain";

bool qocMuiMain::applySoundSettings() {
  qoErrorNumber::tracePoint(kMuiTag, 590);
  qoaSettings* settings = qoaSettings::instance();
  if (!settings) return true;
  suRack* rack = suRack::instance();
  suWs* ws = rack ? &rack->workstation : nullptr;
  if (ws) {
    ws->settingKind = settings->redrawTiming.mode;
    ws->settingValue = settings->redrawTiming.interval;
    ws->instrumentMember.rightsText = settings->rightsInfo;
    ws->instrumentMember.contactText = settings->contactInfo;
  }
  if (rack) rack->name = settings->soundStateName;
  qoErrorNumber::tracePoint(kMuiTag, 608);
  if (settings->midiMapperModule.length() == 0) {
    qoErrorNumber::tracePoint(kMuiTag, 613);
    chooseMapperModule();
    qoErrorNumber::tracePoint(kMuiTag, 615);
  }
  qoErrorNumber::tracePoint(kMuiTag, 619);
  // "no device" names no module: the mapper keeps what it plays through.
  // A name just chosen was given to the rack by the choice.
  qoStr mapper = settings->midiMapperModule;
  if (rack && mapper.length() > 0 && !(mapper == qoStr("no device")) &&
      !(rack->mapperReference == mapper))
    rack->setMapperDevice(mapper);
  qoErrorNumber::tracePoint(kMuiTag, 621);
  qoErrorNumber::tracePoint(kMuiTag, 626);
  if (ws) {
    ws->editorSetting = settings->recordLimitMb;
    ws->editorFlagC = settings->recordWaveDisplay;
    ws->instrumentMember.waveDisplay = settings->recordWaveDisplay;
  }
  qoErrorNumber::tracePoint(kMuiTag, 635);
  // What saveSoundSettings kept at the last exit. A damaged state (logged)
  // leaves what could not be read at its defaults; the sound side starts
  // all the same.
  if (ws) ws->loadState(settings->workstationState.data, settings->workstationState.size);
  return true;
}

bool qocMuiMain::applyDeviceSettings() {
  return applySoundSettings();
}

bool qocMuiMain::saveSoundSettings() {
  qoaSettings* settings = qoaSettings::instance();
  if (!settings) return false;
  suRack* rack = suRack::instance();
  if (!rack) return true;
  settings->soundStateName = rack->name;
  suWsSettingsWriter writer;
  return writer.writeSettings(settings->workstationState, rack->workstation);
}

bool qocMuiMain::chooseMapperModule() {
  qoErrorNumber::tracePoint(kMuiTag, 559);
  qoaSettings* settings = qoaSettings::instance();
  if (!settings) return false;
  midiPortOutList* ports = midiPortOutList::instance();
  midiPortOutList detected;
  if (!ports) {
    detected.detect();
    ports = &detected;
  }
  qoErrorNumber::tracePoint(kMuiTag, 567);
  if (ports->devicePorts.count() == 0) {
    qoErrorNumber::tracePoint(kMuiTag, 571);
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
  qoErrorNumber::tracePoint(kMuiTag, 575);
  midiWinSelMapper dialog;
  if (!dialog.build(qoStr(""))) return false;
  qoErrorNumber::tracePoint(kMuiTag, 580);
  qoWin* owner = mainWindow();
  if (!dialog.run(owner ? owner->hwnd : nullptr)) return false;
  settings->midiMapperModule = dialog.currentName;
  if (suRack* rack = suRack::instance()) rack->setMapperDevice(dialog.currentName);
  qoErrorNumber::tracePoint(kMuiTag, 583);
  return true;
}

// ---- Settings the sound side asks for

int qocMuiMain::hostVersion() const {
  return 101;
}

int qocMuiMain::settingValue(int key) {
  qoaSettings* settings = qoaSettings::instance();
  return key == 1 && settings ? settings->fftBits : 0;
}

qoWin* qocMuiMain::mainWindow() {
  return qoWin::mainWindow();
}

int qocMuiMain::iconResourceId() {
  return 101;
}

double qocMuiMain::settingReal(int) {
  return 0.0;
}

double qocMuiMain::zeroValue(int value) {
  return settingReal(value);
}

bool qocMuiMain::folderPath(qoStr& path) {
  qoaPath* paths = qoaPath::instance();
  path = paths ? paths->folder(folderSound, false) : qoStr("");
  return paths != nullptr;
}

// ---- Requests to the main window

bool qocMuiMain::forwardText(qoStr text) {
  if (qocMuiMainWindow* main = qocMuiMainWindow::instance()) main->showSoundText(text);
  return true;
}

bool qocMuiMain::refreshMainWindow() {
  if (qocMuiMainWindow* main = qocMuiMainWindow::instance()) main->refreshMainWindow();
  return true;
}

bool qocMuiMain::refreshKeyboard() {
  qocMuiMainWindow* main = qocMuiMainWindow::instance();
  return main ? main->refreshKeyboardPanel() : false;
}

qoWin* qocMuiMain::keyboardPanel() {
  qocMuiMainWindow* main = qocMuiMainWindow::instance();
  return main ? main->keyboardPanel() : nullptr;
}

int qocMuiMain::keyboardState() {
  qocMuiMainWindow* main = qocMuiMainWindow::instance();
  return main ? main->keyboardState() : 0;
}

bool qocMuiMain::setKeyboardTarget(qocPartSound* part) {
  qocMuiMainWindow* main = qocMuiMainWindow::instance();
  return main ? main->setKeyboardTarget(part) : false;
}

qocPartSound* qocMuiMain::previewSetting() {
  return m_preview;
}

bool qocMuiMain::isPreviewSetting(const qocPartSound* setting) const {
  return setting && setting == m_preview;
}

bool qocMuiMain::isSoundPanelBusy() {
  qocMuiMainWindow* main = qocMuiMainWindow::instance();
  return main ? main->isSoundPanelBusy() : false;
}

int qocMuiMain::soundPanelValue() {
  qocMuiMainWindow* main = qocMuiMainWindow::instance();
  return main ? main->soundPanelValue() : 0;
}

bool qocMuiMain::refreshPanels() {
  if (qocMuiMainWindow* main = qocMuiMainWindow::instance()) main->refreshPanels();
  return true;
}

bool qocMuiMain::refreshSoundPanel() {
  if (qocMuiMainWindow* main = qocMuiMainWindow::instance()) main->refreshSoundPanel();
  return true;
}

bool qocMuiMain::instrumentChanged(suInstFile* instrument) {
  qocScore* score = qocScore::instance();
  qocPartSoundList* builtin = score ? score->soundSettingList(2) : nullptr;
  if (builtin) builtin->instrumentDataChanged(instrument);
  return refreshMainWindow();
}

bool qocMuiMain::refreshScoreViews() {
  relayoutScore();
  refreshMainWindow();
  return true;
}

// The sound windows' name for the same post.
bool qocMuiMain::postMainCommand(intptr_t value) { return postCommandToMain(value); }

// ---- The instrument panel and the part views

bool qocMuiMain::instrumentsChanged() {
  qocMuiMainWindow* main = qocMuiMainWindow::instance();
  suGuiwInstPanel* panel = main ? main->instrumentPanel() : nullptr;
  // A panel that has let its workstation go (the frame closing) lists
  // nothing more.
  if (!panel || !panel->workstation) return true;
  if (panel->hwnd && GetWindowThreadProcessId(panel->hwnd, nullptr) != GetCurrentThreadId())
    return PostMessageA(panel->hwnd, WM_COMMAND, suGuiwInstPanel::kListChangedId, 0) != 0;
  panel->reloadList();
  panel->refresh();
  panel->redrawIfVisible();
  return true;
}

bool qocMuiMain::showInstrument(suInstFile* document) {
  qocMuiMainWindow* main = qocMuiMainWindow::instance();
  suGuiwInstPanel* panel = main ? main->instrumentPanel() : nullptr;
  if (!panel || !panel->workstation) return true;
  panel->selectAndUse(document);
  panel->redrawIfVisible();
  return true;
}

bool qocMuiMain::showPart(suVqsInst* player) {
  qocMuiMainWindow* main = qocMuiMainWindow::instance();
  qocScore* score = qocScore::instance();
  qocPartSoundList* builtin = score ? score->soundSettingList(2) : nullptr;
  if (!main || !player || !builtin) return true;
  if (qocPartSound* setting = builtin->findSu(player)) main->showPartSetting(setting);
  return true;
}

bool qocMuiMain::closeInstrumentEditor(suInstFile* document) {
  return m_soundWindows && document && m_soundWindows->editors.closeBySubject(document);
}

bool qocMuiMain::notifyPanelValue(int value) {
  if (qocMuiMainWindow* main = qocMuiMainWindow::instance()) main->notifyPanelValue(value);
  return true;
}

bool qocMuiMain::setSoundPanelFlag(bool flag) {
  if (qocMuiMainWindow* main = qocMuiMainWindow::instance()) main->setSoundPanelFlag(flag);
  return true;
}

bool qocMuiMain::resetSoundPanel() {
  if (qocMuiMainWindow* main = qocMuiMainWindow::instance()) main->resetSoundPanel();
  return true;
}

bool qocMuiMain::redrawMixer() {
  if (qocMuiMainWindow* main = qocMuiMainWindow::instance()) main->redrawMixer();
  return true;
}

bool qocMuiMain::openMixer() {
  if (qocMuiMainWindow* main = qocMuiMainWindow::instance()) main->openMixer(10);
  return true;
}

muiSlotMidi* qocMuiMain::rackModuleById(int id) {
  suRack* rack = suRack::instance();
  if (!rack) return nullptr;
  for (int i = 0; i < rack->modules.count(); ++i) {
    muiSlotMidi* slot = rack->modules.get(i);
    if (slot && slot->index == id) return slot;
  }
  return nullptr;
}

bool qocMuiMain::fillModuleEntries(muiNameIdList& list, bool withOff) {
  qoaSettings* settings = qoaSettings::instance();
  int mode = settings ? settings->clockMode : 1;
  suRack* rack = suRack::instance();
  if (mode != 1 || !rack) return list.deleteAll();
  return rack->fillPortChoices(list, withOff);
}

bool qocMuiMain::showModuleInPanel(int id) {
  qocMuiMainWindow* main = qocMuiMainWindow::instance();
  if (main) main->showModuleInPanel(rackModuleById(id));
  return true;
}

bool qocMuiMain::selectModule(int id) {
  muiSlotMidi* module = rackModuleById(id);
  qocMuiMainWindow* main = qocMuiMainWindow::instance();
  if (!module || !main) return false;
  return main->selectModule(module);
}

bool qocMuiMain::refreshSoundWindow() {
  qocMuiMainWindow* main = qocMuiMainWindow::instance();
  return main ? main->refreshSoundWindow(1) : false;
}

bool qocMuiMain::refreshSoundWindow2() {
  qocMuiMainWindow* main = qocMuiMainWindow::instance();
  return main ? main->refreshSoundWindow(2) : false;
}

bool qocMuiMain::setMeterValue(int a, int b) {
  if (qocMuiMainWindow* main = qocMuiMainWindow::instance()) {
    main->setMeterValue(1, a, b);
    main->refreshSoundPanel();
  }
  return true;
}

bool qocMuiMain::setMeterValue2(int a, int b) {
  if (qocMuiMainWindow* main = qocMuiMainWindow::instance()) {
    main->setMeterValue(2, a, b);
    main->refreshSoundPanel();
  }
  return true;
}

bool qocMuiMain::redrawAll() {
  if (qocMuiMainWindow* main = qocMuiMainWindow::instance()) main->redrawAll(1);
  return true;
}

bool qocMuiMain::redrawAll2() {
  if (qocMuiMainWindow* main = qocMuiMainWindow::instance()) main->redrawAll(2);
  return true;
}

bool qocMuiMain::redrawAll3() {
  if (qocMuiMainWindow* main = qocMuiMainWindow::instance()) main->redrawAll(3);
  return true;
}

bool qocMuiMain::refreshPartList() {
  qocMuiMainWindow* main = qocMuiMainWindow::instance();
  return main ? main->refreshPartList() : false;
}

bool qocMuiMain::refreshTempoWindows() {
  if (qocMuiMainWindow* main = qocMuiMainWindow::instance()) main->refreshTempo(false);
  return true;
}

bool qocMuiMain::refreshAllViews() {
  if (qocMuiMainWindow* main = qocMuiMainWindow::instance()) main->refreshTempo(true);
  return true;
}

double qocMuiMain::currentTempoValue() {
  qocMuiMainWindow* main = qocMuiMainWindow::instance();
  return main ? main->currentTempoValue() : 0.0;
}

bool qocMuiMain::postCommandToMain(intptr_t value) {
  qoWin* main = mainWindow();
  if (!main || !main->hwnd) return false;
  return PostMessageA(main->hwnd, WM_COMMAND, 4003, (LPARAM)value) != 0;
}

bool qocMuiMain::setScoreModified() { return markModified(); }

bool qocMuiMain::notifySettingsChanged() { return postCommandToMain(0); }

bool qocMuiMain::relayoutScore() {
  qocMuiMainWindow* main = qocMuiMainWindow::instance();
  return main && main->relayoutScoreView();
}

bool qocMuiMain::setCurrentSetting(qocPartSound* setting) {
  qocMuiMainWindow* main = qocMuiMainWindow::instance();
  return main && main->setCurrentSetting(setting);
}

bool qocMuiMain::closeSettingViews(qocPartSound* setting) {
  qocMuiMainWindow* main = qocMuiMainWindow::instance();
  return main && main->closeSettingViews(setting);
}

bool qocMuiMain::refreshSoundViews() {
  qocMuiMainWindow* main = qocMuiMainWindow::instance();
  return main && main->refreshSoundViews();
}

bool qocMuiMain::hostFlag() {
  return true;
}

bool qocMuiMain::hostFlag2() {
  return false;
}

bool qocMuiMain::acceptsDrop() {
  return true;
}

// ---- The sound side's requests

bool qocMuiMain::applyTemperament() {
  qocScore* score = qocScore::instance();
  suRack* rack = suRack::instance();
  if (!score || !rack) return true;
  double offsets[12];
  for (int i = 0; i < 12; ++i) offsets[i] = score->temperament.cents[i] / 100.0;
  return rack->setTuning(score->temperament.hz, offsets);
}

bool qocMuiMain::showStatusText(qoStr text) {
  if (qocPlaybackHost* host = qocPlaybackHost::instance()) host->showStatusText(text);
  return true;
}

bool qocMuiMain::onRackChanged() {
  if (qocPlayback* playback = qocPlayback::instance()) playback->setSetupMode(1);
  if (qocMuiMainWindow* main = qocMuiMainWindow::instance()) main->updateSwitches();
  // A changed rack is a changed document.
  return markModified();
}

bool qocMuiMain::markModified() {
  if (qocScore* score = qocScore::instance()) {
    if (qocScoreHost* app = qocScoreHost::instance())
      app->setModified(true);
    else
      score->modified = 1;
  }
  return true;
}

bool qocMuiMain::readTemperament(double& referenceHz, double cents[12]) {
  qocScore* score = qocScore::instance();
  if (!score || !cents) return false;
  referenceHz = score->temperament.hz;
  for (int i = 0; i < 12; ++i) cents[i] = score->temperament.cents[i];
  return true;
}

bool qocMuiMain::moduleRemoved(muiSlotMidi* module) {
  if (!module) return false;
  // A copy: the slot may be on its way out.
  qoStr name = module->label.text;
  if (qocMuiMainWindow* main = qocMuiMainWindow::instance()) {
    // Before the score forgets the module: the keyboard finds its target
    // by the port's device name, which forgetting empties.
    if (qocKeyboard* keyboard = main->paneKeyboard()) keyboard->portRemoved(name);
    main->moduleRemoved(name);
  }
  if (qocScore* score = qocScore::instance()) score->forgetMidiModule(name);
  if (suRack* rack = suRack::instance()) rack->setCurrentModuleSlot(nullptr);
  return true;
}

bool qocMuiMain::onModuleSlotRemoved(muiSlotMidi* slot) {
  return moduleRemoved(slot);
}

bool qocMuiMain::playChannelEvent(midiMsgBlock* event, bool on) {
  qoaSettings* settings = qoaSettings::instance();
  suRack* rack = suRack::instance();
  // Only the MIDI clock plays live through the rack; the built-in source
  // hears its events through the workstation's own queue.
  if (event && rack && settings && settings->clockMode == 1) {
    rack->playLiveEvent(event, on);
    return true;
  }
  delete event;
  return true;
}

bool qocMuiMain::applyModuleToParts(int id, int value) {
  muiSlotMidi* module = rackModuleById(id);
  if (!module) return false;
  qocScore* score = qocScore::instance();
  if (!score) return true;
  qoPtrList<qocPartSound*> settings;
  score->collectSoundSettings(settings, true, false);
  for (int i = 0; i < settings.count(); ++i) {
    auto* midi = dynamic_cast<qocPartSoundMidi*>(settings.get(i));
    if (!midi || !midi->usesModule(module->label.text)) continue;
    midi->moduleRef.name = module->label.text;
    midi->setInstrumentNumber(value);
  }
  score->updateAllParts();
  return true;
}

bool qocMuiMain::broadcastInstrumentValue(int value) {
  // The workstation's parameter windows and preview instruments keep no
  // instrument value yet; the score's built-in settings do.
  if (qocScore* score = qocScore::instance()) score->setBuiltinSoundValue(value);
  return postCommandToMain(0);
}

bool qocMuiMain::renameSoundWindows() {
  // The workstation's window sets keep no titles of their own yet: a
  // refresh redraws what they show.
  if (suRack* rack = suRack::instance()) rack->workstation.refreshWindows();
  return true;
}

bool qocMuiMain::openModuleEditor() {
  suRack* rack = suRack::instance();
  muiSlotMidi* module = rack ? rack->currentModuleSlot : nullptr;
  qocMuiMainWindow* main = qocMuiMainWindow::instance();
  if (!module) {
    if (main) main->setSwitch(10, 0);
    qoWin* owner = mainWindow();
    const char* notice = "音源を選択してから操作を行ってください。";
    if (qoMessageBox* boxes = qoMessageBox::instance())
      boxes->info(owner ? owner->hwnd : nullptr, notice);
    else
      qoMessageBoxShow(owner ? owner->hwnd : nullptr, notice, "", MB_OK | MB_ICONINFORMATION);
    return true;
  }
  module->openDeviceWindow();
  if (main) main->setSwitch(10, 1);
  return true;
}

bool qocMuiMain::openCurrentModuleEditor() {
  return openModuleEditor();
}

bool qocMuiMain::clearRackModules() {
  suRack* rack = suRack::instance();
  if (!rack) return false;
  return rack->removeAllModules();
}

int qocMuiMain::moduleCount() {
  suRack* rack = suRack::instance();
  if (!rack) return 0;
  int count = 0;
  rack->forEachModuleSlot([&count](muiSlotMidi* slot) {
    if (slot && slot->module) ++count;
  });
  return count;
}

bool qocMuiMain::hasModuleSlot(int) {
  return false;
}

bool qocMuiMain::addModuleSlot(int) {
  return false;
}

bool qocMuiMain::removeModuleSlot(int) {
  return false;
}

bool qocMuiMain::toggleModuleSlot(int) {
  return false;
}

int qocMuiMain::countMarkedModules() {
  suRack* rack = suRack::instance();
  return rack ? rack->countMarkedModules() : 0;
}

// ---- The audio blocks

bool qocMuiMain::renderBlock(void* buffer, int frames, int typeCode) {
  double position = 0.0;
  // The target's walk takes its own block lock, never the controller's:
  // the interface thread may hold that one while it waits for a block.
  if (qocPlayback* playback = qocPlayback::instance())
    position = playback->audioTarget.advanceBlock(frames);
  // A started loop pattern preview moves on by each block, one advance a
  // block; its notes reach the workstation before the block renders.
  if (qocScore* score = qocScore::instance()) score->loopPatterns.advance(frames);
  suRack* rack = suRack::instance();
  if (rack) rack->workstation.render(buffer, frames, typeCode, (int)position);
  return true;
}

bool qocMuiMain::renderAudioBlock(void* buffer, int frames, int typeCode) {
  return renderBlock(buffer, frames, typeCode);
}

bool qocMuiMain::onRenderPhase(int) {
  return true;
}

bool qocMuiMain::captureBlock(const void* buffer, int frames, double rate, int typeCode) {
  suRack* rack = suRack::instance();
  if (!rack || !buffer || frames <= 0) return true;
  int bytes = pcmBytesFor(frames, typeCode);
  if (bytes <= 0) return rack->workstation.captureBlock(buffer, frames, rate, typeCode);
  // The device's buffer is its own (it is queued again at once): the
  // scaled block is a copy, grown only when a longer block comes.
  if ((int)m_captureCopy.size() < bytes) m_captureCopy.resize(bytes);
  memcpy(m_captureCopy.data(), buffer, bytes);
  pcmApplyGain(m_captureCopy.data(), frames, typeCode, rack->workstation.inputGain);
  return rack->workstation.captureBlock(m_captureCopy.data(), frames, rate, typeCode);
}

bool qocMuiMain::captureAudioBlock(const void* buffer, int frames, double rate, int typeCode, int) {
  return captureBlock(buffer, frames, rate, typeCode);
}

// ---- The score's sound side

bool qocMuiMain::stopSound() {
  // Queued: it runs between blocks, or at once while no block comes.
  if (suRack* rack = suRack::instance()) rack->workstation.resetAllParticipants();
  return scoreSoundBefore ? scoreSoundBefore->stopSound() : true;
}

bool qocMuiMain::dropPartState() {
  return scoreSoundBefore ? scoreSoundBefore->dropPartState() : true;
}

bool qocMuiMain::releaseDocumentData() {
  return scoreSoundBefore ? scoreSoundBefore->releaseDocumentData() : true;
}

bool qocMuiMain::stopPlayback() {
  return scoreSoundBefore ? scoreSoundBefore->stopPlayback() : true;
}

bool qocMuiMain::releasePerformance(qocScore* score) {
  return scoreSoundBefore ? scoreSoundBefore->releasePerformance(score) : true;
}

bool qocMuiMain::refreshSoundPanels() {
  return scoreSoundBefore ? scoreSoundBefore->refreshSoundPanels() : true;
}

void qocMuiMain::forgetScoreSound(qocScoreSound* sound) {
  if (scoreSoundBefore == sound) scoreSoundBefore = nullptr;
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

qoStr qocMuiMain::factoryRootFolder() {
  qoaPath* paths = qoaPath::instance();
  return paths ? paths->folder(folderSound, true) : qoStr("");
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

bool qocMuiMain::closeInstrumentList() {
  // Closing is cancelling: the part gets its instrument back first.
  if (m_soundWindows && m_soundWindows->instrumentList.isOpen()) m_soundWindows->instrumentList.closeWindow();
  return true;
}

bool qocMuiMain::closeEffectWindows() {
  if (!m_soundWindows) return true;
  m_soundWindows->closeAll(muiEffectWindows::kSnd);
  m_soundWindows->closeAll(muiEffectWindows::kAux);
  m_soundWindows->closeAll(muiEffectWindows::kMst);
  m_soundWindows->parameters.closeAll();
  m_soundWindows->ambienceEditors.closeAll();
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

bool qocMuiMain::isModified(suInstFile* instrument) {
  return instrument && instrument->modified != 0;
}

int qocMuiMain::kindOf(suInstFile* instrument) {
  return instrument ? instrument->kind : 0;
}

qoStr qocMuiMain::nameOf(suInstFile* instrument) {
  return instrument ? instrument->header.name : qoStr("");
}

int qocMuiMain::askYesNoCancel(qoWin* owner, qoStr question) {
  HWND window = owner ? owner->hwnd : nullptr;
  qoMessageBox* boxes = qoMessageBox::instance();
  if (!boxes) return qoMessageBoxShow(window, question.text(), "", MB_YESNOCANCEL | MB_ICONQUESTION);
  int answer = boxes->askYesNoCancel(window, question);
  return answer == 1 ? IDYES : answer == 2 ? IDNO : IDCANCEL;
}

bool qocMuiMain::saveInstrument(suInstFile* instrument) {
  suRack* rack = suRack::instance();
  if (!rack || !instrument) {
    traceLog("E:%s:%d\n", "qocMuiMain", __LINE__);
    return false;
  }
  // The workstation saves to the instrument's own file (save-as without
  // one), its boxes over the main window.
  return rack->workstation.saveInstrument(mainWindow(), instrument);
}

bool qocMuiMain::discardChanges(suInstFile* instrument) {
  suRack* rack = suRack::instance();
  if (!rack || !instrument) {
    traceLog("E:%s:%d\n", "qocMuiMain", __LINE__);
    return false;
  }
  // The edits go: the instrument is read again from its file. Its editor
  // shows the variations and waves the reading deletes, so it closes first,
  // as "再読" closes it.
  suWs& ws = rack->workstation;
  if (qoWin* editor = ws.findEditor(instrument)) {
    if (editor->hwnd) editor->destroyWindow();
    else if (qoWin* taken = ws.detachEditor(instrument)) delete taken;
  }
  return ws.reloadDocument(nullptr, instrument);
}

bool qocMuiMain::listModuleSlots(std::vector<muiSlotMidi*>& slots) {
  suRack* rack = suRack::instance();
  if (!rack) return true;
  for (int i = 0; i < rack->modules.count(); ++i) slots.push_back(rack->modules.get(i));
  return true;
}

suWs* qocMuiMain::rackWorkstation() {
  suRack* rack = suRack::instance();
  return rack ? &rack->workstation : nullptr;
}
