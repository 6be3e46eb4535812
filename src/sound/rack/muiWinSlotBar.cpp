#include "muiWinSlotBar.h"

#include <windows.h>

#include <new>

#include "midiModule.h"
#include "midiModulePort.h"
#include "midiWinSelDev.h"
#include "muiLabelTable.h"
#include "muiMain.h"
#include "muiSlotEffectBase.h"
#include "muiSlotItem.h"
#include "muiSlotMidi.h"
#include "muiWinLabel.h"
#include "muiWinSelMidi.h"
#include "qoBitmap.h"
#include "qoDraw.h"
#include "qoDrawView.h"
#include "qoTrace.h"
#include "suRack.h"

namespace {

// Every slot cell is this high; the row starts at (10, 4).
const int kSlotBarItemHeight = 18;
const int kSlotBarLeft = 10;
const int kSlotBarTop = 4;

// The font the items measure and draw their texts in: size 8, neither
// bold nor italic, Japanese character set.
bool slotBarSelectFont(qoDraw* surface) {
  return surface && surface->setFontFace(qoStr(muiSlotItem::kFontFace), muiSlotItem::kFontPoints, 0, 0, 1);
}

}  // namespace

muiWinSlotBar::muiWinSlotBar() : background(GetSysColor(COLOR_BTNFACE)) {
  className = "muiWinSlotBar";
  style = WS_CHILD | WS_VISIBLE;
  exStyle = 0;
  // The main window's layout gives the real size.
  storedSize.set(800, 480);
}

muiWinSlotBar::~muiWinSlotBar() {
  // The rack's boxes must not be parented to a bar that is gone.
  suRack* shown = rack();
  if (shown && shown->ownerWindow == this) shown->clearOwnerWindow();
}

bool muiWinSlotBar::registerClass(HINSTANCE instance) {
  // Double clicks reach the items; WM_PAINT copies the whole client area,
  // so the class has no background brush.
  return registerClassWith(instance, windowProcAddress());
}

bool muiWinSlotBar::onCreate() {
  qoWin::onCreate();
  if (suRack* shown = rack()) shown->setOwnerWindow(this);
  return true;
}

bool muiWinSlotBar::preTranslate(UINT msg, WPARAM wParam, LPARAM lParam) {
  // lParam is the window gaining the mouse; the bar taking it again is no
  // loss.
  if (msg == WM_CAPTURECHANGED && capturedItem && (HWND)lParam != hwnd) {
    muiSlotItem* item = capturedItem;
    capturedItem = nullptr;
    item->onCaptureLost();
    return false;
  }
  return qoWin::preTranslate(msg, wParam, lParam);
}

muiSlotItem* muiWinSlotBar::itemAt(int x, int y) {
  if (capturedItem) return capturedItem;
  const int barX = x + hScroll.nPos;
  const int barY = y + vScroll.nPos;
  for (int i = 0; i < placedItems.count(); ++i) {
    muiSlotItem* item = placedItems.get(i);
    if (item && item->hitTest(barX, barY)) return item;
  }
  return nullptr;
}

// ---- Arranging

int muiWinSlotBar::arrangeItems(int) {
  placedItems.clear();
  moduleSlots.clear();
  suRack* shown = rack();
  if (!shown || !shown->active) return 0;

  qoBitmap scratch;
  if (!scratch.create(8, 8)) traceLog("E:%s:%d\n", "muiWinSlotBar", 1);
  slotBarSelectFont(&scratch);
  int x = kSlotBarLeft;
  const int y = kSlotBarTop;
  auto place = [&](muiSlotItem* item, int gap) {
    if (!item) return;
    const int width = item->measureWidth(&scratch);
    item->position.set(x, y);
    item->size.set(width, kSlotBarItemHeight);
    placedItems.append(item);
    x += width + gap;
  };
  auto placeLabel = [&](muiSlotItem* label) { place(label, 1); };
  auto placeItem = [&](muiSlotItem* item) { place(item, 3); };
  auto placeEntries = [&](const auto& entries) {
    for (int i = 0; i < entries.count(); ++i) placeItem(entries.get(i));
  };

  if (shown->showMidiSection) {
    placeLabel(&shown->labelMidi);
    for (int i = 0; i < shown->moduleCount(); ++i) {
      muiSlotMidi* slot = shown->moduleSlotAt(i);
      if (!slot) continue;
      placeItem(slot);
      moduleSlots.append(slot);
    }
    placeItem(&shown->addMidiItem);
  }
  if (shown->showAudioSection) {
    // A direction without wave devices has no item (the rack answers none)
    // and shows no label either.
    if (muiSlotItemAudioOut* out = shown->audioOutItem()) {
      placeLabel(&shown->labelOutput);
      placeItem(out);
    }
    if (muiSlotItemAudioIn* in = shown->audioInItem()) {
      placeLabel(&shown->labelInput);
      placeItem(in);
    }
    placeLabel(&shown->labelSnd);
    placeEntries(shown->sndEntries);
    x += 3;
    placeLabel(&shown->labelAux);
    placeEntries(shown->auxEntries);
    placeItem(&shown->addAuxItem);
    placeLabel(&shown->labelMst);
    placeEntries(shown->mstEntries);
    placeItem(&shown->addMstItem);
    if (shown->insShown) {
      placeLabel(&shown->labelIns);
      placeEntries(shown->insEntries);
      placeItem(&shown->addInsItem);
      placeLabel(&shown->labelPart);
      placeItem(&shown->partItem);
      x += 3;
    }
  }
  scratch.releaseFont();
  for (int i = 0; i < placedItems.count(); ++i) placedItems.get(i)->owner = this;
  return y + 21;
}

void muiWinSlotBar::rearrangeItems() {
  arrangeItems(0);
  redraw();
}

int muiWinSlotBar::preferredHeight(int) {
  return arrangeItems(0);
}

suRack* muiWinSlotBar::rack() const {
  return shownRack ? shownRack : suRack::instance();
}

// ---- Painting

bool muiWinSlotBar::onDraw(qoDrawView& view) {
  view.fill(background, 0);
  // One pixel wider than the client on either side: only the top and the
  // bottom edge show.
  view.frame3d(-1, 0, clientSize.width + 2, clientSize.height, 0);
  qoDraw* target = view.target();
  if (!target) return true;
  slotBarSelectFont(target);
  for (int i = 0; i < placedItems.count(); ++i) {
    muiSlotItem* item = placedItems.get(i);
    if (!item) continue;
    item->paint(target, item->position.x - hScroll.nPos, item->position.y - vScroll.nPos, item->size.width,
                item->size.height);
  }
  target->releaseFont();
  return true;
}

// ---- Mouse

namespace {

// The item the press is about becomes the rack's pressed item and, when it
// is a module slot, the current one (any other item leaves none current).
void slotBarPress(suRack* shown, muiSlotItem* item) {
  if (!shown) return;
  shown->pressedItem = item;
  if (!item) return;
  shown->setCurrentModuleSlot(item->kind == 7 ? dynamic_cast<muiSlotMidi*>(item) : nullptr);
}

}  // namespace

bool muiWinSlotBar::onButtonDown(int x, int y, int button, int modifiers) {
  muiSlotItem* item = itemAt(x, y);
  slotBarPress(rack(), item);
  redraw();
  if (!item) return true;
  item->onMouseDown(x + hScroll.nPos - item->position.x, y + vScroll.nPos - item->position.y, button, modifiers);
  redraw();
  return true;
}

bool muiWinSlotBar::onDoubleClick(int x, int y, int button, int modifiers) {
  muiSlotItem* item = itemAt(x, y);
  slotBarPress(rack(), item);
  if (item)
    item->onDoubleClick(x + hScroll.nPos - item->position.x, y + vScroll.nPos - item->position.y, button,
                        modifiers);
  redraw();
  return true;
}

bool muiWinSlotBar::onButtonUp(int x, int y, int button, int modifiers) {
  if (muiSlotItem* item = itemAt(x, y))
    item->onMouseUp(x + hScroll.nPos - item->position.x, y + vScroll.nPos - item->position.y, button, modifiers);
  redraw();
  return true;
}

bool muiWinSlotBar::onMouseMove(int x, int y, int) {
  muiSlotItem* item = itemAt(x, y);
  if (!item) {
    if (muiMain* host = muiMain::instance()) host->showStatusText(qoStr(""));
  } else if (item->onMouseMove(x + hScroll.nPos - item->position.x, y + vScroll.nPos - item->position.y)) {
    // The class's arrow shows again.
    cursor = nullptr;
  } else if (cursor) {
    SetCursor(cursor);
  }
  redraw();
  return true;
}

// ---- Commands

bool muiWinSlotBar::onCommand(WPARAM wParam, LPARAM lParam) {
  const int command = LOWORD(wParam);
  suRack* shown = rack();
  muiSlotMidi* current = shown ? shown->currentModuleSlot : nullptr;
  if (current && current->onCommand(command, lParam)) {
    redraw();
    return true;
  }
  // The effect operations redraw (or arrange) themselves.
  switch (command) {
    case kEffectSetChanged:
      onEffectSetChanged(reinterpret_cast<effectSetNotice*>(lParam));
      return true;
    case kEngineNotice:
      onEngineNotice(reinterpret_cast<engineNotice*>(lParam));
      return true;
    case kSndOpen:
      openSndEntry();
      return true;
    case kSndInitialise:
      initialiseSndSet();
      return true;
    default:
      break;
  }
  if (command >= kSndOpen && command <= kInsBase + 9) {
    if (command < kAuxBase) {
      // 529 and 530 are reserved.
      redraw();
      return true;
    }
    const int base = command >= kInsBase ? kInsBase : command >= kMstBase ? kMstBase : kAuxBase;
    const int step = command - base;
    typedef bool (muiWinSlotBar::*action)();
    typedef bool (muiWinSlotBar::*actionWith)(int);
    const struct {
      action open, add, remove, clear;
      actionWith insert, move;
    } sections[] = {
        {&muiWinSlotBar::openAuxEntry, &muiWinSlotBar::addAuxEffect, &muiWinSlotBar::deleteAuxEffect,
         &muiWinSlotBar::clearAuxSet, &muiWinSlotBar::insertAuxEffect, &muiWinSlotBar::moveAuxEffect},
        {&muiWinSlotBar::openMstEntry, &muiWinSlotBar::addMstEffect, &muiWinSlotBar::deleteMstEffect,
         &muiWinSlotBar::clearMstSet, &muiWinSlotBar::insertMstEffect, &muiWinSlotBar::moveMstEffect},
        {&muiWinSlotBar::openInsEntry, &muiWinSlotBar::addInsEffect, &muiWinSlotBar::deleteInsEffect,
         &muiWinSlotBar::clearInsSet, &muiWinSlotBar::insertInsEffect, &muiWinSlotBar::moveInsEffect},
    };
    const auto& section = sections[base == kAuxBase ? 0 : base == kMstBase ? 1 : 2];
    switch (step) {
      case 0: (this->*section.open)(); break;
      case 1: (this->*section.add)(); break;
      case 2: (this->*section.insert)(0); break;
      case 3: (this->*section.insert)(1); break;
      case 4: (this->*section.move)(-1); break;
      case 5: (this->*section.move)(+1); break;
      case 6: (this->*section.remove)(); break;
      case 9: (this->*section.clear)(); break;
      default: redraw(); break;  // the two reserved numbers
    }
    return true;
  }

  switch (command) {
    case kEditLabel:
      editModuleLabel(current);
      break;
    case kOpenPortMenu:
      // The slot's port device list (the pressed box's index); until the
      // slot offers it: current->openPortMenu((int)lParam);
      break;
    case kChoosePortDevice:
      // The chosen device for the list's port; until the slot offers it:
      // current->choosePortDevice((int)lParam);
      break;
    case kChooseAudioOut:
      if (muiSlotItemAudioOut* out = shown ? shown->audioOutItem() : nullptr) out->chooseListEntry((int)lParam);
      break;
    case kChooseAudioIn:
      if (muiSlotItemAudioIn* in = shown ? shown->audioInItem() : nullptr) in->chooseListEntry((int)lParam);
      break;
    case kAudioOutSettings:
      if (muiSlotItemAudioOut* out = shown ? shown->audioOutItem() : nullptr) out->soundSettings();
      break;
    case kAudioInSettings:
      if (muiSlotItemAudioIn* in = shown ? shown->audioInItem() : nullptr) in->soundSettings();
      break;
    case kOpenEditor:
      moduleOpenEditor(current);
      break;
    case kCloseEditor:
      moduleCloseEditor(current);
      break;
    case kOpenSystemEditor:
      moduleOpenSystemEditor(current);
      break;
    case kCloseSystemEditor:
      moduleCloseSystemEditor(current);
      break;
    case kAddModule:
      addMidiModule();
      break;
    case kRemoveModule:
      removeMidiModule(current);
      break;
    default:
      // 663 ("キャンセル") and every number without a row.
      break;
  }
  redraw();
  return true;
}

// ---- Module slots

bool muiWinSlotBar::editModuleLabel(muiSlotMidi* slot) {
  if (!slot) return false;
  muiWinLabel dialog;
  dialog.setup(slot->label, slot->moduleName(), slot->moduleShortName());
  if (!dialog.run(hwnd)) return false;
  slot->label.copyFrom(dialog.result);
  // The table numbers an automatic label beside the other slots; a manual
  // one the dialog has already found free.
  muiLabelTable table(rack());
  const bool automatic = slot->label.autoLabel != 0;
  table.applyLabel(slot->label.text, automatic ? slot->moduleShortName() : dialog.result.text, automatic);
  refreshModuleDisplay(slot);
  if (muiMain* host = muiMain::instance()) host->onRackChanged();
  return true;
}

bool muiWinSlotBar::renameModuleSlot(muiSlotMidi* slot) {
  if (!slot) return false;
  if (slot->label.autoLabel) {
    muiLabelTable table(rack());
    table.applyLabel(slot->label.text, slot->moduleShortName(), true);
  }
  refreshModuleDisplay(slot);
  if (muiMain* host = muiMain::instance()) host->onRackChanged();
  return true;
}

bool muiWinSlotBar::moduleOpenEditor(muiSlotMidi* slot) {
  return slot ? slot->openEditor() : false;
}

bool muiWinSlotBar::moduleCloseEditor(muiSlotMidi* slot) {
  return slot ? slot->closeEditor() : false;
}

bool muiWinSlotBar::moduleOpenSystemEditor(muiSlotMidi* slot) {
  return slot ? slot->openSystemEditor() : false;
}

bool muiWinSlotBar::moduleCloseSystemEditor(muiSlotMidi* slot) {
  return slot ? slot->closeSystemEditor() : false;
}

bool muiWinSlotBar::refreshModuleDisplay(muiSlotMidi*) {
  if (suRack* shown = rack()) shown->refreshModuleSlots();
  if (muiMain* host = muiMain::instance()) host->refreshPanels();
  return true;
}

muiSlotMidi* muiWinSlotBar::chooseModule() {
  suRack* shown = rack();
  if (!shown) return nullptr;
  // The list shows the definition files now in the module folder.
  shown->reloadDefinitions();
  muiWinSelMidi dialog;
  if (!dialog.doModal(GetModuleHandleA(nullptr), hwnd)) return nullptr;
  if (dialog.choiceState == muiWinSelMidi::kChosen) return shown->loadModule(dialog.chosen.name);
  muiSlotMidi* slot = new (std::nothrow) muiSlotMidi(1, "");
  midiModule* module = slot ? new (std::nothrow) midiModule() : nullptr;
  if (!module) {
    delete slot;
    traceLog("E:%s:%d\n", "muiWinSlotBar", 2);
    return nullptr;
  }
  slot->setModule(module);
  module->setUp();
  return slot;
}

bool muiWinSlotBar::addMidiModule() {
  suRack* shown = rack();
  if (!shown) return false;
  // After every slot there is now.
  const int index = shown->moduleCount();
  muiSlotMidi* module = chooseModule();
  if (!module) return false;
  midiWinSelDev devices;
  if (module->module && devices.prepare(module->module)) {
    if (!devices.run(hwnd)) {
      delete module;
      return false;
    }
    // A device serves one binding: the others let go of the chosen ones.
    for (int i = 0; i < module->module->portCount(); ++i)
      if (midiModulePort* port = module->module->portAt(i)) shown->releasePortName(port->deviceName());
  }
  // A new module starts from its defaults: the store forgets what it kept
  // under the module's short name. Once the rack keeps its store:
  // shown->moduleSettings.remove(module->moduleShortName());
  muiSlotMidi* slot = shown->insertModule(index, module);
  if (!slot) {
    delete module;
    return false;
  }
  slot->owner = this;
  shown->setCurrentModuleSlot(slot);
  rearrangeItems();
  if (muiMain* host = muiMain::instance()) host->onRackChanged();
  return true;
}

bool muiWinSlotBar::removeMidiModule(muiSlotMidi* slot) {
  suRack* shown = rack();
  const int index = shown ? shown->indexOfModuleSlot(slot) : -1;
  if (index < 0) return true;
  shown->forgetModuleSlot(slot);
  if (shown->pressedItem == slot) shown->pressedItem = nullptr;
  shown->removeModuleAt(index);
  // The bar keeps no pointer to the deleted slot, whether or not a main
  // window arranges it again.
  arrangeItems(0);
  muiMain* host = muiMain::instance();
  if (host) {
    host->refreshPanels();
    host->onRackChanged();
  }
  return true;
}
