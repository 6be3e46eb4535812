/*
 * Turns a set of controller entries into widgets, flows them in rows and routes presses and list
 * choices to them. bindSystem or bindChannel stores the context and calls rebuild, which creates
 * the widgets; layout is a separate step that places them. A press that asks for a value list
 * leaves its widget in current, where the later command finds it. Widgets refer to entries of the
 * set, so an operation that changes the set also rebuilds the widgets.
 */
#include "midiPageControllers.h"

#include <cstdlib>
#include <new>

#include "mdefCell.h"
#include "mdefCellList.h"
#include "midiGuiCtrl.h"
#include "midiModule.h"
#include "midiModuleChannel.h"
#include "midiModulePort.h"
#include "qoDraw.h"
#include "qoTrace.h"
#include "qoWin.h"
#include "qocGuiSkin.h"

namespace {

// The row gap when no skin has been made (the skin's own default).
const int kMidiPageControllersDefaultGap = 4;
// How far a duplicated entry lies from its original.
const int kMidiPageControllersCopyShift = 8;
// The edit-mode frame around each widget.
const COLORREF kMidiPageControllersEditFrame = RGB(160, 160, 160);

qoColorSet* midiPageControllersStyle() {
  qocGuiSkin* skin = qocGuiSkin::instance();
  return skin ? &skin->darkStyle : nullptr;
}

}  // namespace

midiPageControllers::midiPageControllers()
    : pageOrigin(0),
      area(nullptr),
      level(kUnbound),
      definition(nullptr),
      module(nullptr),
      portIndex(0),
      channelIndex(0),
      set(nullptr),
      port(nullptr),
      state(nullptr),
      current(nullptr),
      editing(0) {
  qoColorSet* style = midiPageControllersStyle();
  if (style) {
    setOwner(style);
    style->applyMarkImage(&choiceList);
  }
}

// Within a destructor the call reaches this class's clearWidgets, even when a deriving class
// overrides it.
midiPageControllers::~midiPageControllers() { clearWidgets(); }

int midiPageControllers::rowGap() {
  qoColorSet* style = midiPageControllersStyle();
  return style ? style->layout.cellGap : kMidiPageControllersDefaultGap;
}

// ---- Widgets

bool midiPageControllers::clearWidgets() {
  // A list left open would hand its later choice to a destroyed widget.
  current = nullptr;
  choiceList.destroyWindow();
  // Drags the widgets started live in the panel's own group.
  for (int i = 0; i < widgets.count(); ++i) group.drags.removeFor(widgets.at(i));
  // Emptied last, because the loop above still needs the pointers to find each widget's drags.
  return widgets.clear();
}

bool midiPageControllers::rebuild() {
  clearWidgets();
  // No set means an empty page, which counts as success.
  if (!set) return true;
  // The channel object's own number is used when there is one; otherwise, as for a missing port,
  // the index given to bindChannel stands in.
  int channelNumber = state ? state->channel : channelIndex;
  for (int i = 0; i < set->count(); ++i) {
    const mdefCell* entry = set->get(i);
    midiGuiCtrl* widget = nullptr;
    if (level == kSystem) {
      widget = new (std::nothrow) midiGuiCtrlMapSystem(module, this, entry);
    } else if (level == kChannel) {
      widget = new (std::nothrow) midiGuiCtrlMapChannel(module, portIndex, channelNumber, this, entry);
    } else {
      // An unbound page makes no widgets, yet still answers true.
      continue;
    }
    if (!widget) {
      traceLog("E:%s:%d\n", "midiPageControllers", 1);
      // Widgets made before the failure stay on the page, so false can mean a partly filled page.
      return false;
    }
    if (owner) widget->setOwner(owner);
    // The group owns the widget only once add succeeds; until then it must be deleted here.
    if (!widgets.add(widget)) {
      delete widget;
      traceLog("E:%s:%d\n", "midiPageControllers", 2);
      return false;
    }
  }
  return true;
}

int midiPageControllers::layoutWidgets(midiStripGroup& list, int x, int y, int width) {
  // The group holds only the page's controller widgets.
  qoPtrList<midiGuiCtrl*> flowed;
  for (int i = 0; i < list.count(); ++i) flowed.append(static_cast<midiGuiCtrl*>(list.at(i)));
  // The last argument makes flow move the widgets; measureHeight passes false with the same gap,
  // so both work from the same rows.
  return flow(flowed, x, y, width, rowGap(), true) + kBottomSpace;
}

int midiPageControllers::measureHeight(int width) {
  qoPtrList<midiGuiCtrl*> flowed;
  for (int i = 0; i < widgets.count(); ++i) flowed.append(static_cast<midiGuiCtrl*>(widgets.at(i)));
  return flow(flowed, 0, 0, width, rowGap(), false) + kBottomSpace;
}

bool midiPageControllers::layout() {
  if (!area) return false;
  // The area is read through its pointer at each layout, so a rectangle changed in place takes
  // effect at the next call. It must outlive the binding.
  layoutWidgets(widgets, area->x, area->y, area->width);
  return true;
}

// ---- Binding

bool midiPageControllers::bindSystem(const qoRect& rectangle, int origin, const qoRect* pageArea,
                                     midiModule* owner, mdefCellList* controllers) {
  level = kSystem;
  // The parameter named owner is the module and hides the inherited member of that name. rebuild
  // reads the member, which is the colour set handed to the widgets.
  module = owner;
  definition = owner ? &owner->definition : nullptr;
  portIndex = 0;
  channelIndex = 0;
  port = owner ? owner->portAt(0) : nullptr;
  state = nullptr;
  set = controllers;
  rect = rectangle;
  pageOrigin = origin;
  area = pageArea;
  // rebuild reads level, module, set and the indexes, so it has to come after they are all stored.
  // Nothing is placed until layout runs.
  return rebuild();
}

bool midiPageControllers::bindChannel(const qoRect& rectangle, int origin, const qoRect* pageArea,
                                      midiModule* owner, int portNumber, int channel,
                                      mdefCellList* controllers) {
  level = kChannel;
  module = owner;
  definition = owner ? &owner->definition : nullptr;
  portIndex = portNumber;
  channelIndex = channel;
  port = owner ? owner->portAt(portNumber) : nullptr;
  // Looked up through the port, so a missing port also leaves no channel object.
  state = port ? port->channelAt(channel) : nullptr;
  set = controllers;
  rect = rectangle;
  pageOrigin = origin;
  area = pageArea;
  return rebuild();
}

// ---- The pointer and the lists

int midiPageControllers::onMouseDown(qoCtrlEvent* event) {
  if (!event) return 0;
  // Kept because a list's command arrives without a window, and onChoiceChosen needs one to
  // redraw.
  window = event->window;
  qoCtrl* hit = widgets.childAtPoint(event->x, event->y);
  // In edit mode a press on a widget matches neither branch and answers 0, so the widget never
  // sees it.
  if (hit && !editing) {
    midiGuiCtrl* widget = static_cast<midiGuiCtrl*>(hit);
    int answer = widget->onMouseDown(event);
    if (answer == midiGuiCtrl::kPressNameMenu) {
      // Set before the list opens, so that the choice it reports finds its widget.
      current = widget;
      widget->fillNameList(&choiceList.choices);
      if (event->window) choiceList.openAt(event->window, event->window, kCommandChoice, widget->rect);
    }
    return answer;
  }
  if (!hit && editing) {
    menuPoint = qoPoint(event->x, event->y);
    menu.items.clear();
    // The item's value is the menu number as text, here "591", which onMenuChosen turns back into
    // a number.
    menu.items.add(qoStr("新規ｺﾝﾄﾛｰﾗの追加"), strFormat("%d", kMenuNew), 0);
    if (event->window) menu.open(event->window, event->window, kCommandMenu, event->x, event->y);
    return 1;
  }
  return 0;
}

bool midiPageControllers::onCommand(int, unsigned command, int code) {
  // The command says which list reported and code is the row in it. Both cases answer true even if
  // the handler rejects the row.
  switch (LOWORD(command)) {
    case kCommandMenu:
      onMenuChosen(code);
      return true;
    case kCommandChoice:
      onChoiceChosen(code);
      return true;
    default:
      return false;
  }
}

bool midiPageControllers::onMenuChosen(int item) {
  if (item < 0 || item >= menu.items.count()) return false;
  // Dispatch is by the stored value and not by the row: row 0 holding "591" leads to menuNew, so
  // items can be reordered freely.
  switch (std::atoi(menu.items.valueAt(item).text())) {
    case kMenuNew:
      return menuNew();
    case kMenuDuplicate:
      return menuDuplicate();
    case kMenuDelete:
      return menuDelete();
    default:
      return false;
  }
}

bool midiPageControllers::onChoiceChosen(int item) {
  midiGuiCtrl* widget = current;
  if (!widget || item < 0 || item >= choiceList.choices.count()) return false;
  // The list's values are the indexes setValue takes.
  if (!widget->setValue(std::atoi(choiceList.choices.valueAt(item).text()))) return false;
  // Reached only when setValue accepted the index; a refused value is neither sent nor redrawn.
  widget->applyAndNotify();
  if (window) window->redraw();
  return true;
}

// ---- The edit-mode menu

bool midiPageControllers::menuNew() { return true; }

bool midiPageControllers::menuDuplicate() {
  if (!current || !set || !current->entry) return false;
  // The copy belongs to this method until the set has taken it.
  mdefCell* copy = current->entry->clone();
  if (!copy) return false;
  // Based on the widget's position, not the entry's: a widget at (40, 12) gives the copy (48, 20).
  copy->rect.x = current->rect.x + kMidiPageControllersCopyShift;
  copy->rect.y = current->rect.y + kMidiPageControllersCopyShift;
  // The count shows whether append worked: five entries must become six, or the copy is deleted.
  int before = set->count();
  set->items.append(copy);
  if (set->count() != before + 1) {
    delete copy;
    traceLog("E:%s:%d\n", "midiPageControllers", 3);
    return false;
  }
  // The new entry needs a widget of its own.
  rebuild();
  // rebuild has replaced the widgets and reset current, so the rows must be placed again and
  // another duplicate needs a newly picked widget.
  layout();
  return true;
}

bool midiPageControllers::menuDelete() {
  if (!current || !set) return false;
  // Looked up now because clearWidgets resets current; the index stays valid since clearing the
  // widgets leaves the set alone.
  int index = set->indexOf(current->entry);
  if (index < 0) return false;
  // The widget refers to the entry: it goes before the entry does.
  clearWidgets();
  set->removeAt(index);
  rebuild();
  layout();
  return true;
}

bool midiPageControllers::spareOperation() { return true; }

// ---- Drawing

bool midiPageControllers::draw(qoDraw* target, int originX, int originY) {
  if (!target) return false;
  // The origin is subtracted, as for the frames below: a widget at x 50 with origin 30 is drawn at
  // x 20.
  widgets.drawAll(target, -originX, -originY);
  if (editing) {
    for (int i = 0; i < widgets.count(); ++i) {
      const qoRect& r = widgets.at(i)->rect;
      target->rectangle(r.x - originX, r.y - originY, r.width, r.height,
                        kMidiPageControllersEditFrame);
    }
  }
  return true;
}
