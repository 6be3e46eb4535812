/*
 * Connects one external MIDI module to the rack: playback sends messages through it, sound
 * settings look programs up in its definition, and the slot bar draws and operates its cell.
 * Requests that need the module test the pointer first, so an empty slot answers with a neutral
 * value. Release, destruction and definition loading change the owned module through setModule.
 * Choosing an output takes two steps: openPortMenu remembers the port and fills the list, then
 * choosePortDevice has the rack bind it. Loading a definition builds a second module and swaps it
 * in only after the file has been read.
 */
#include "muiSlotMidi.h"

#include <mutex>
#include <new>

#include "mdefControlList.h"
#include "mdefMidi.h"
#include "mdefMidiEdit.h"
#include "mdefProgram.h"
#include "mdefVInst.h"
#include "mdefVPerc.h"
#include "midiDevOut.h"
#include "midiGmNameTable.h"
#include "midiModule.h"
#include "midiModuleChannel.h"
#include "midiModulePort.h"
#include "midiPortOutList.h"
#include "muiMain.h"
#include "muiWinSlotBar.h"
#include "qoBitmap.h"
#include "qoDraw.h"
#include "qoFileAccess.h"
#include "qoPtrList.h"
#include "qoMessageBox.h"
#include "qoTrace.h"
#include "qoWin.h"
#include "qocGuiSkin.h"
#include "suModuleFolder.h"
#include "suRack.h"
#include "suRackStopRequest.h"

muiSlotMidi::muiSlotMidi() : muiSlotMidi(1, qoStr("")) {}

muiSlotMidi::muiSlotMidi(int sourceKindValue, qoStr labelText) {
  sourceKind = sourceKindValue;
  label.text = labelText;
  label.autoLabel = 0;
  // Both pictures are looked up once, here. Either stays null when its provider does not exist
  // yet, and paint tests for that before drawing a lamp.
  qocGuiSkin* skin = qocGuiSkin::instance();
  lampSprite = skin ? skin->picture(kLampPicture) : nullptr;
  muiMain* host = muiMain::instance();
  activityBitmap = host ? &host->slotLedLamp : nullptr;
}

muiSlotMidi::~muiSlotMidi() {
  // Virtual calls made from a destructor stay in this class, so this runs the slot's own
  // releaseModule and setModule even for a derived slot.
  releaseModule();
}

int muiSlotMidi::portCount() const {
  return module ? module->portCount() : definition.portCount();
}

bool muiSlotMidi::hasSystemEditor() const {
  return systemControlCount() > 0;
}

mdefDef& muiSlotMidi::moduleDefinition() {
  return module ? module->definition : definition;
}

const mdefDef& muiSlotMidi::moduleDefinition() const {
  return module ? module->definition : definition;
}

// ---- Module driver, as playback drives it

bool muiSlotMidi::setModule(midiModule* driver) {
  // Handing in the module already held must not delete it, or the slot would keep a dangling
  // pointer.
  if (module != driver) delete module;
  module = driver;
  return true;
}

bool muiSlotMidi::appendSystemReset(qocMidiMsgList& list) const {
  // An empty slot counts as success and leaves the list as it was, so it does not stop a caller
  // that gathers set-up from several slots.
  return !module || module->collectSystemCommands(list);
}

bool muiSlotMidi::appendChannelSetup(qocMidiMsgList& list, int port, int channel) const {
  return !module || module->collectChannelSetup(list, port, channel);
}

bool muiSlotMidi::appendChannelSetupExtra(qocMidiMsgList& list, int port, int channel) const {
  return !module || module->collectChannelCommands(list, port, channel);
}

int muiSlotMidi::parseStep(qoStr waitText, int kind) {
  // A wait text wins over the kind: "12" gives 12 for kind 1, while an empty text with kind 1
  // gives 50.
  if (waitText.length() > 0) return waitText.toInt();
  switch (kind) {
    case 1:
    case 3: return 50;
    case 2: return 10;
    case 4: return 5;
    default: return 0;
  }
}

bool muiSlotMidi::sendLong(int port, const unsigned char* bytes, int length) {
  midiModulePort* binding = module ? module->portAt(port) : nullptr;
  return binding && binding->sendLong(bytes, length);
}

bool muiSlotMidi::sendShort(int port, const unsigned char* bytes, int length) {
  midiModulePort* binding = module ? module->portAt(port) : nullptr;
  if (!binding) return false;
  // The length is tested before any byte is read, so bytes needs to hold only the 2 or 3 bytes
  // announced.
  if (length != 2 && length != 3) return true;
  // winmm's packed form: status in the low byte, then data 1 and data 2.
  DWORD message = (DWORD)bytes[0] | ((DWORD)bytes[1] << 8);
  // For the bytes 90 3C 64 (hex) the message becomes 00643C90; with two bytes the third position
  // stays 0.
  if (length == 3) message |= (DWORD)bytes[2] << 16;
  return binding->sendShort(&message);
}

bool muiSlotMidi::setVolume(double ratio) {
  if (!module) return false;
  suRack* rack = suRack::instance();
  // With ratio 0.5 and a master level of 0.8 the module gets 0.4. Without a rack the factor is
  // 1.0. volume() reads back this product, not the ratio.
  return module->setFade(ratio * (rack ? rack->masterLevel.load() : 1.0));
}

bool muiSlotMidi::sendVolume() {
  return module && module->resendItem11();
}

double muiSlotMidi::volume() const {
  return module ? module->fade() : 0.0;
}

qoStr muiSlotMidi::moduleName() const {
  return module ? module->definition.info.name : qoStr("");
}

qoStr muiSlotMidi::moduleShortName() const {
  return module ? module->definition.info.label : qoStr("");
}

qoStr muiSlotMidi::outputPortName(int port) const {
  midiModulePort* binding = module ? module->portAt(port) : nullptr;
  return binding ? binding->portName : qoStr("");
}

bool muiSlotMidi::noteOnDisplay(int, int) {
  return true;
}

bool muiSlotMidi::noteOffDisplay(int, int) {
  return true;
}

bool muiSlotMidi::flushPorts() {
  return !module || module->flushPorts();
}

bool muiSlotMidi::openDeviceWindow() {
  return module && module->openSystemWindow();
}

bool muiSlotMidi::setChannelValue(int, int, int) {
  return true;
}

// ---- The slot in the bar

// The port boxes shown: none without a module.
static int slotMidiBoxCount(const muiSlotMidi* slot) {
  // Unlike portCount(), this does not fall back to the slot's own definition, so an empty slot
  // shows no boxes even if that definition has ports.
  return slot->module ? slot->module->portCount() : 0;
}

// Whether the binding has found its output port.
static bool slotMidiPortBound(const midiModulePort* binding) {
  return binding && binding->bound.load() != nullptr;
}

static HWND slotMidiOwnerHandle(const qoWin* owner) {
  return owner ? owner->hwnd : nullptr;
}

static const char kSlotMidiFilterName[] = "音源定義ﾌｧｲﾙ";
static const char kSlotMidiExtension[] = "mdef";

int muiSlotMidi::measureWidth(qoDraw* surface) {
  int nameWidth = textWidth(surface, label.text);
  if (nameWidth < 10) nameWidth = 10;
  // The 19 is 9 pixels up to and after the icon, 5 between name and boxes, and 5 at the right
  // edge. A 60 pixel name, two 30 pixel boxes and a 20 pixel icon give 159.
  return nameWidth + portBoxWidth * slotMidiBoxCount(this) + pictureWidth(slotIcon()) + 19;
}

bool muiSlotMidi::paint(qoDraw* target, int x, int y, int w, int h) {
  if (!target) return false;
  suRack* rack = lookRack();
  // Only the address is compared with the rack's current slot; without a rack the cell is drawn in
  // the normal colours.
  const bool current = rack && rack->currentModuleSlot == this;
  const COLORREF back = current ? suRack::kSelectedBack : suRack::kNormalBack;
  const COLORREF text = current ? suRack::kSelectedText : suRack::kNormalText;
  const COLORREF separator = current ? suRack::kSelectedFrame : suRack::kNormalFrame;
  paintCell(target, x, y, w, h, back);
  qoBitmap* icon = slotIcon();
  const int iconWidth = pictureWidth(icon);
  drawIcon(target, x + 5, y, iconWidth, h, icon);
  paintName(target, x + iconWidth + 9, y, h, label.text, text);
  if (!module) return true;
  const int start = portAreaStart(x, w);
  const int ports = slotMidiBoxCount(this);
  for (int i = 0; i < ports; ++i) {
    const int box = start + i * portBoxWidth;
    target->line(box, y + 1, box, y + h - 3, separator);
    const char letterText[2] = {(char)('A' + i), 0};
    const qoStr letter(letterText);
    const qoSize extent = target->textSize(letter);
    // The letter is centred in a 15 pixel field shifted 3 to the right of the separator: a 7 pixel
    // letter starts at box + 7.
    target->textOut(box + (15 - extent.width) / 2 + 3, y + (h - extent.height) / 2, letter, text);
    // A picture lower than 2 pixels has no two halves to cut, so the box then shows its letter
    // without a lamp.
    if (!lampSprite || lampSprite->height() < 2) continue;
    const bool bound = slotMidiPortBound(module->portAt(i));
    const int spriteWidth = lampSprite->width(), half = lampSprite->height() / 2;
    // The lamp is centred in the second 15 pixels of the box, vertically by half the picture's
    // height because only one state is drawn.
    const int lampX = box + 15 + (15 - spriteWidth) / 2, lampY = y + (h - half) / 2;
    target->blit(lampX, lampY, lampSprite, 0, bound ? half : 0, spriteWidth, half, 100, 100, 0);
    if (bound && activityBitmap)
      target->blit(lampX, lampY, activityBitmap, 0, 0, activityBitmap->width(),
                   activityBitmap->height(), 2, 50, 0);
  }
  return true;
}

bool muiSlotMidi::onMouseDown(int x, int, int button, int) {
  if (button == 2) {
    showMenu();
    return true;
  }
  if (!module) return true;
  // The mouse position is measured from the cell's own left edge, hence the 0. With a width of 159
  // and two boxes the area starts at 94, so x = 130 gives 36 and port 1.
  const int inArea = x - portAreaStart(0, size.width);
  // The test for negative values has to come before the division, which rounds toward zero and
  // would turn -5 into port 0. The upper limit leaves out the 5 pixel margin on the right.
  if (inArea >= 0 && inArea < portBoxWidth * slotMidiBoxCount(this))
    postCommand(muiWinSlotBar::kOpenPortMenu, inArea / portBoxWidth);
  return true;
}

bool muiSlotMidi::onMouseMove(int x, int y) {
  const int inArea = x - portAreaStart(0, size.width);
  // The module test matters here because portAreaStart also answers for an empty slot, with the
  // right edge of the cell.
  if (module && inArea >= 0 && inArea < portBoxWidth * slotMidiBoxCount(this))
    return showStatus(qoStr("再生デバイスを選択します。"));
  if (systemControlCount() > 0) return muiSlotModuleBase::onMouseMove(x, y);
  return showStatus(qoStr(""));
}

qoBitmap* muiSlotMidi::slotIcon() const {
  suRack* rack = lookRack();
  return rack ? &rack->pictures[kIconPicture] : nullptr;
}

int muiSlotMidi::portAreaStart(int x, int width) const {
  if (!module) return x + width;
  // The 5 is the right margin counted in measureWidth; change both together, or the boxes drift
  // away from the name.
  return x + width - portBoxWidth * slotMidiBoxCount(this) - 5;
}

bool muiSlotMidi::showMenu() {
  if (!owner || !owner->hwnd) return false;
  menu.createPopup(true);
  menu.addDrawnItem(muiWinSlotBar::kEditLabel, qoStr("ﾗﾍﾞﾙの設定"), 20);
  if (systemControlCount() != 0)
    menu.addDrawnItem(muiWinSlotBar::kOpenSystemEditor, qoStr("ｼｽﾃﾑｴﾃﾞｨﾀを開く"), 0);
  menu.appendSeparator();
  menu.addDrawnItem(muiWinSlotBar::kAddModule, qoStr("音源の挿入"), 7);
  menu.addDrawnItem(muiWinSlotBar::kRemoveModule, qoStr("音源の削除"), 12);
  menu.appendSeparator();
  menu.addDrawnItem(kCancelCommand, qoStr("キャンセル"), 0);
  return menu.showAtCursor(owner->hwnd);
}

bool muiSlotMidi::openPortMenu(int port) {
  if (!module) return false;
  // The list's answer carries only an item index, so the port is kept here for choosePortDevice.
  openPort = port;
  const midiModulePort* binding = module->portAt(port);
  if (!binding) return false;
  const qoStr bound = binding->portName;
  deviceList.choices.clear();
  // OFF is item 0 and carries an empty value, which choosePortDevice passes to the rack as the
  // device name.
  deviceList.choices.add(qoStr("OFF"), qoStr(""), bound.length() == 0 ? 1 : 0);
  // The bound name is listed from the binding itself, so it appears even when no such output is
  // present now. It is item 1, which is why the list opens with 1 selected.
  if (bound.length() > 0) deviceList.choices.add(bound, bound, 1);
  if (midiPortOutList* outputs = midiPortOutList::instance()) {
    for (int i = 0; i < outputs->allPorts.count(); ++i) {
      const midiDevOut* output = outputs->allPorts.get(i);
      // The bound output already stands above and would otherwise appear twice.
      if (output && output->name != bound) deviceList.choices.add(output->name, output->name, 0);
    }
  }
  // Without an owner the choices are still filled and the answer is true, but no list opens.
  if (!owner) return true;
  return deviceList.open(owner, owner, muiWinSlotBar::kChoosePortDevice,
                         portAreaStart(position.x, size.width) + port * portBoxWidth, position.y,
                         portBoxWidth, size.height, bound.length() == 0 ? 0 : 1);
}

bool muiSlotMidi::choosePortDevice(int item) {
  // The index is checked against the choices left by the last openPortMenu; an item outside them
  // binds nothing.
  if (!module || item < 0 || item >= deviceList.choices.count()) return false;
  suRack* rack = suRack::instance();
  return rack && rack->bindModulePort(this, openPort, deviceList.choices.valueAt(item));
}

qoStr muiSlotMidi::portDeviceName(int port) const {
  return outputPortName(port);
}

int muiSlotMidi::controllerCode(int kind) {
  static const int codes[20] = {4, 10, 11, 5, 6, 7, 8, 9, 16, 15, 17, 21, 23, 22, 18, 19, 20, 42, 40, 41};
  // Kinds count from 1 and the table from 0: kind 1 gives 4, kind 9 gives 16, and kind 21 falls
  // outside and gives 0.
  return kind >= 1 && kind <= 20 ? codes[kind - 1] : 0;
}

bool muiSlotMidi::definitionFlag() const {
  return module && module->definition.info.drumOnEveryPort != 0;
}

int muiSlotMidi::systemControlCount() const {
  // A count of 0 also makes hasSystemEditor false, drops the editor entry from the menu and
  // suppresses the editor hint.
  return module ? module->definition.sysPages.count() : 0;
}

int muiSlotMidi::settingA() const {
  return module ? module->settingA : 0;
}

int muiSlotMidi::settingB() const {
  return module ? module->settingB : 0;
}

bool muiSlotMidi::setSettings(int first, int second) {
  return module && module->setSettings(first, second);
}

qoStr muiSlotMidi::channelText(int port, int channel) const {
  const midiModuleChannel* state = module ? module->channelAt(port, channel) : nullptr;
  return state ? state->programName() : qoStr("");
}

qoStr muiSlotMidi::programName(int program) const {
  if (!module) return qoStr("");
  midiGmNameTable numbering;
  if (numbering.categoryOf(program) == 0) return qoStr("");
  const mdefDef& def = module->definition;
  // The lookup has two stages: the map turns the code into kind, program and bank, and the program
  // list turns these into a name. A miss in either gives an empty text.
  const mdefVInst* entry = def.virtualInsts.findByNumber(program);
  const mdefProgram* played =
      entry ? def.programs.findByKey(entry->kind, entry->program, entry->bankMsb, entry->bankLsb) : nullptr;
  return played ? played->name : qoStr("");
}

bool muiSlotMidi::programAddress(int* kindOut, int* bankMsb, int* bankLsb, int* programOut,
                                 int program) const {
  // The base class fills the outputs first, so a caller has usable values even when this method
  // then answers false.
  muiSlotModuleBase::programAddress(kindOut, bankMsb, bankLsb, programOut, program);
  if (!module) return false;
  const mdefDef& def = module->definition;
  int kind = 0, number = 0, msb = 0, lsb = 0;
  // Code 128 is still looked up among the instruments; 129 is the first one looked up in the
  // percussion map.
  if (program > 128) {
    const mdefVPerc* drum = def.virtualPercs.findByNumber(program);
    if (!drum) return false;
    kind = drum->kind, number = drum->program, msb = drum->bankMsb, lsb = drum->bankLsb;
  } else {
    const mdefVInst* inst = def.virtualInsts.findByNumber(program);
    if (!inst) return false;
    kind = inst->kind, number = inst->program, msb = inst->bankMsb, lsb = inst->bankLsb;
  }
  // The results stay in locals until the program is known to exist, so a failed lookup does not
  // mix found values with the defaults.
  if (!def.programs.findByKey(kind, number, msb, lsb)) return false;
  // Each output is optional; a null pointer skips it.
  if (kindOut) *kindOut = kind;
  if (bankMsb) *bankMsb = msb;
  if (bankLsb) *bankLsb = lsb;
  if (programOut) *programOut = number;
  return true;
}

bool muiSlotMidi::resetChannels() {
  return module && module->silence();
}

bool muiSlotMidi::openEditor() {
  return openSystemEditor();
}

bool muiSlotMidi::closeEditor() {
  return closeSystemEditor();
}

bool muiSlotMidi::openSystemEditor() {
  return module && module->openSystemWindow();
}

bool muiSlotMidi::closeSystemEditor() {
  return module && module->closeSystemWindow();
}

bool muiSlotMidi::releaseModule() {
  setModule(nullptr);
  return true;
}

bool muiSlotMidi::onCommand(int command, LPARAM) {
  switch (command) {
    case kSaveDefinitionAs: saveDefinitionAs(); return true;
    case kLoadDefinitionFrom: loadDefinitionFrom(); return true;
    default: return false;
  }
}

// The module folder's definition file dialog: save proposes the file
// name; true and the path when the person confirms.
static bool slotMidiChooseFile(const qoWin* owner, bool save, qoStr fileName, qoStr& path) {
  suModuleFolder* folderSet = suModuleFolder::instance();
  const qoStr folder = folderSet ? folderSet->folder : qoStr("");
  qoFileAccess local;
  // Without a shared instance the local object serves this one dialog.
  qoFileAccess* files = qoFileAccess::instance() ? qoFileAccess::instance() : &local;
  char filter[128];
  qoStrList names;
  names.append(kSlotMidiFilterName);
  qoStrList extensions;
  extensions.append(kSlotMidiExtension);
  files->buildFilter(filter, sizeof filter, names, extensions);
  qoStr chosen;
  const HWND window = slotMidiOwnerHandle(owner);
  // Only saving uses fileName; opening ignores it, which is why loadDefinitionFrom passes an empty
  // text.
  const bool ok = save ? files->saveFile(&chosen, window, folder, fileName, kSlotMidiExtension, filter)
                       : files->openFileByExtension(&chosen, window, folder, kSlotMidiExtension, filter);
  if (!ok) return false;
  // The path is written only after confirmation, so a cancelled dialog leaves the caller's text
  // alone.
  path = chosen;
  return true;
}

bool muiSlotMidi::saveDefinitionAs() {
  if (!module) return false;
  qoStr path;
  if (!slotMidiChooseFile(owner, true, module->definition.info.name + ".mdef", path)) return false;
  return saveDefinition(path);
}

bool muiSlotMidi::loadDefinitionFrom() {
  if (!module) return false;
  qoStr path;
  if (!slotMidiChooseFile(owner, false, qoStr(""), path)) return false;
  return loadDefinition(path);
}

bool muiSlotMidi::saveDefinition(qoStr path) {
  if (!module) return false;
  mdefMidiEdit writer;
  // Zero means written; any other result is the code shown in the box.
  const int result = writer.save(path, module->definition);
  if (result == 0) return true;
  if (qoMessageBox* box = qoMessageBox::instance())
    box->createFailedCode(slotMidiOwnerHandle(owner), path, result);
  return false;
}

bool muiSlotMidi::loadDefinition(qoStr path) {
  if (!module) return false;
  // A fresh module reads the file, so a file that fails leaves the
  // module, its definition and its bindings untouched.
  midiModule* fresh = new (std::nothrow) midiModule();
  if (!fresh) {
    traceLog("E:%s:%d\n", "muiSlotMidi", 1);
    return false;
  }
  mdefMidi reader;
  const int result = reader.load(path, fresh->definition);
  if (result != 0) {
    // The slot has not taken the new module yet, so it must be deleted here.
    delete fresh;
    if (qoMessageBox* box = qoMessageBox::instance())
      box->readFailedCode(slotMidiOwnerHandle(owner), path, result);
    return false;
  }
  // The editor window belongs to the old module, so it is closed while that module still exists.
  closeEditor();
  fresh->setUp();
  fresh->name = module->name;
  // The fade is copied as it stands. Going through setVolume would apply the master level twice:
  // 0.4 at a level of 0.8 would become 0.32.
  fresh->setFade(module->fade());
  fresh->setSettings(module->settingA, module->settingB);
  // Ports are matched by index up to the smaller count: from 2 old ports to 4 new ones, ports 0
  // and 1 take over their names.
  for (int i = 0; i < fresh->portCount() && i < module->portCount(); ++i)
    fresh->portAt(i)->setPortName(module->portAt(i)->portName);
  // Playback sends through the module on the timer thread: it stops
  // before the old module goes, and its set-up walks the slots under the
  // rack lock.
  if (suRackStopRequest* stop = suRackStopRequest::instance()) stop->stopPlayback();
  suRack* rack = suRack::instance();
  if (rack) {
    // setModule deletes the old module while the lock is held, so code walking the slots under
    // this lock meets either the old module or the new one. The lock ends before the host is told
    // and the editor opens.
    std::lock_guard<std::recursive_mutex> lock(rack->moduleLock());
    setModule(fresh);
  } else {
    setModule(fresh);
  }
  if (muiMain* host = muiMain::instance()) host->onModulesChanged();
  // The answer is not used: the definition counts as loaded even if no window opens.
  openEditor();
  return true;
}
