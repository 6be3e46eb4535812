/*
 * Lays out a caption, a block of type widgets and a framed block of common widgets, whose
 * controllers come from virtual hooks that return none here. buildWidgets puts each widget into
 * strip, which owns it, and notes it in typeWidgets or commonWidgets, so that layout can flow the
 * two blocks separately. A press in onMouseDown may set picked and open a list, and the choice
 * returns through onCommand to nameChosen. layout and pageHeight use the same spacing and must
 * change together.
 */
#include "midiPageCtrlMap.h"

#include <windows.h>

#include <initializer_list>
#include <new>

#include "mdefCell.h"
#include "mdefCellList.h"
#include "mdefDef.h"
#include "midiModule.h"
#include "qoDraw.h"
#include "qoTextScan.h"
#include "qoTrace.h"
#include "qoWin.h"
#include "qocGuiSkin.h"

namespace {

// The owner's colour the frame around the common widgets starts from.
const int kMidiPageCtrlMapFrameColour = 2;

qoColorSet* midiPageCtrlMapStyle() {
  qocGuiSkin* skin = qocGuiSkin::instance();
  return skin ? &skin->darkStyle : nullptr;
}

// The type or common widget that is control; none for any other control.
midiGuiCtrl* midiPageCtrlMapWidgetOf(const midiPageCtrlMap& page, const qoCtrl* control) {
  // Compares pointers only, so a control of another class in the strip is never cast to
  // midiGuiCtrl.
  for (const qoPtrList<midiGuiCtrl*>* list : {&page.typeWidgets, &page.commonWidgets}) {
    for (int i = 0; i < list->count(); ++i) {
      if (list->get(i) == control) return list->get(i);
    }
  }
  return nullptr;
}

}  // namespace

midiPageCtrlMap::midiPageCtrlMap()
    : captionWidth(200),
      level(0),
      nameMap(nullptr),
      module(nullptr),
      portIndex(0),
      channel(0),
      hasArea(false),
      picked(nullptr),
      editDisplay(0) {
  qoColorSet* style = midiPageCtrlMapStyle();
  owner = style;
  caption.setOwner(style);
  // The value texts must match kMenuAddMapped and kMenuAddCommon, because menuCommand converts
  // them back to numbers to choose the action.
  menuList.items.add(qoStr("新規ｺﾝﾄﾛｰﾗの追加(ﾏｯﾌﾟ)"), qoStr("597"), 0);
  menuList.items.add(qoStr("新規ｺﾝﾄﾛｰﾗの追加(共通)"), qoStr("598"), 0);
}

midiPageCtrlMap::~midiPageCtrlMap() {
  // Drags refer to widgets: they go before the widgets do.
  group.drags.clear();
  clearWidgets();
}

int midiPageCtrlMap::skinMargin() {
  qoColorSet* style = midiPageCtrlMapStyle();
  return style ? style->layout.cellGap : 4;
}

int midiPageCtrlMap::skinCaptionHeight() {
  qoColorSet* style = midiPageCtrlMapStyle();
  return style ? style->layout.rowHeight : 20;
}

// ---- Panel overrides

int midiPageCtrlMap::onMouseDown(qoCtrlEvent* event) {
  picked = nullptr;
  if (!event) return 0;
  // Remembered for the list commands, which arrive without a window and need one to redraw.
  window = event->window;
  if (editDisplay && event->button == 2) {
    menuList.open(event->window, event->window, kCommandMenu, event->x, event->y);
    return 1;
  }
  if (caption.contains(event->x, event->y)) {
    // The list opens at the caption's rectangle and is given the row from currentTypeRow, so a
    // deriving page has to keep that hook in step with its type.
    openDropListForNumber(event->window, &typeList, kCommandType, caption.rect, currentTypeRow());
    return 1;
  }
  qoCtrl* hit = strip.childAtPoint(event->x, event->y);
  if (!hit) return 0;
  int answer = hit->onMouseDown(event);
  if (answer != midiGuiCtrl::kPressNameMenu) return answer;
  // Only the page's own parameter widgets have value names; a deriving
  // page may keep other controls in the strip.
  midiGuiCtrl* widget = midiPageCtrlMapWidgetOf(*this, hit);
  if (!widget) return answer;
  // nameChosen applies the choice to this widget, so it is set before the list can report.
  picked = widget;
  widget->fillNameList(&nameList.choices);
  if (event->window) {
    nameList.openAt(event->window, event->window, kCommandName, widget->valueBox.rect);
  }
  return answer;
}

bool midiPageCtrlMap::layout() {
  if (!hasArea) return false;
  // Example at (0, 0), width 300, margin 4, caption height 20: type widgets start at y 28. If they
  // end at 100, the gap gives 120 and the frame's top is 124. Common widgets start at (4, 132),
  // 292 wide; if they end at 180, the frame is 60 high.
  int g = skinMargin();
  int hc = skinCaptionHeight();
  caption.setBounds(rect.x, rect.y, captionWidth, hc);
  int bottom = flowWidgets(typeWidgets, rect.x, rect.y + hc + 2 * g, rect.width);
  if (typeWidgets.count() > 0) bottom += kTypeGap;
  int top = bottom + g;
  int bottom2 = flowWidgets(commonWidgets, rect.x + g, top + 2 * g, rect.width - 2 * g);
  frame.set(rect.x + g, top, rect.width - 2 * g, bottom2 + g - top);
  refresh();
  return true;
}

bool midiPageCtrlMap::arrange() { return layout(); }

int midiPageCtrlMap::onCommandText(int, int, qoStr) { return 1; }

bool midiPageCtrlMap::onCommand(int source, unsigned command, int code) {
  switch (LOWORD(command)) {
    case kCommandType:
      // window is the one from the last press; if it is null, typeChosen still refreshes the
      // caption and answers true.
      return typeChosen(window, code);
    case kCommandName:
      return nameChosen(code);
    case kCommandMenu:
      return menuCommand(code);
    default:
      return qoCtrlPanel::onCommand(source, command, code);
  }
}

bool midiPageCtrlMap::drawAt(qoDraw* draw, int x, int y, int w, int h) {
  (void)w;
  (void)h;
  if (!draw) return false;
  // Chosen so that the page's corner lands on (x, y): with rect.x 100 and x 10 the origin is 90,
  // and a frame at 104 is drawn at 14.
  int originX = rect.x - x;
  int originY = rect.y - y;
  caption.draw(draw, originX, originY);
  if (commonWidgets.count() > 0) {
    // Without a colour set the frame starts from 0, which is black.
    COLORREF base = owner ? owner->colour(kMidiPageCtrlMapFrameColour) : 0;
    draw->rectangle(frame.x - originX, frame.y - originY, frame.width, frame.height,
                    colorAddClamped(base, 30));
  }
  return strip.drawAll(draw, -originX, -originY);
}

bool midiPageCtrlMap::refresh() { return caption.setText(typeCaption()); }

// ---- Own operations

bool midiPageCtrlMap::setPageArea(const qoRect& r) {
  // Must be set before setRect, because the layout that a new rectangle causes refuses to run
  // without it.
  hasArea = true;
  return setRect(r);
}

// Adding controllers has nothing behind it: the display switch that
// offers the menu is never turned on.
bool midiPageCtrlMap::menuCommand(int index) {
  if (index < 0 || index >= menuList.items.count()) return false;
  // The stored value decides, not the row: row 1 holds "598" and leads to menuAction2.
  switch (menuList.items.valueAt(index).toInt()) {
    case kMenuAddMapped:
      return menuAction1();
    case kMenuAddCommon:
      return menuAction2();
    default:
      return false;
  }
}

bool midiPageCtrlMap::nameChosen(int index) {
  // A rebuild may have destroyed the widget the list was opened for.
  if (!picked) return false;
  midiGuiCtrl* widget = picked;
  // Forgotten before the row is checked, so each press allows one choice and a row outside the
  // list uses it up too.
  picked = nullptr;
  if (index < 0 || index >= nameList.choices.count()) return false;
  widget->setValue(nameList.choices.valueAt(index).toInt());
  widget->applyAndNotify();
  if (window) window->redraw();
  return true;
}

bool midiPageCtrlMap::menuAction1() { return true; }
bool midiPageCtrlMap::menuAction2() { return true; }
bool midiPageCtrlMap::menuAction3() { return true; }
bool midiPageCtrlMap::removePicked() { return false; }

bool midiPageCtrlMap::placeWidget(midiGuiCtrl* widget, const qoRect& r) {
  if (!widget) return false;
  return widget->setArea(0, 0, r.width, r.height);
}

bool midiPageCtrlMap::clearWidgets() {
  // A list still open for a widget about to go must not report into it.
  picked = nullptr;
  nameList.destroyWindow();
  group.drags.clear();
  // These lists do not own their widgets. They are emptied before strip destroys the widgets, so
  // neither is left with dangling pointers.
  typeWidgets.clear();
  commonWidgets.clear();
  strip.clear();
  return true;
}

bool midiPageCtrlMap::buildWidgets() {
  clearWidgets();
  // A widget that fails is skipped and the rest are still built, so false can mean an incomplete
  // page rather than an empty one.
  bool ok = true;
  const mdefCellList* types = typeControllers();
  // A hook that returns null counts as an empty list, here and for the common controllers.
  for (int i = 0; types && i < types->count(); ++i) {
    const mdefCell* cell = types->get(i);
    midiGuiCtrl* widget = nullptr;
    if (level == kLevelModule) {
      widget = new (std::nothrow) midiGuiCtrlSystem(module, this, cell, nameMap);
    } else if (level == kLevelChannel) {
      widget = new (std::nothrow) midiGuiCtrlPort(module, portIndex, channel, this, cell, nameMap);
    } else {
      continue;
    }
    // insertAt is tried only for a widget that was created, and strip owns it from then on. On
    // failure it is deleted here, which does nothing for a null pointer.
    if (!widget || !strip.insertAt(strip.count(), widget)) {
      delete widget;
      traceLog("E:%s:%d\n", "midiPageCtrlMap", 1);
      ok = false;
      continue;
    }
    // Added only after strip has accepted it, so each pointer in this list has an owner.
    typeWidgets.append(widget);
  }
  const mdefCellList* common = commonControllers();
  for (int i = 0; common && i < common->count(); ++i) {
    const mdefCell* cell = common->get(i);
    midiGuiCtrl* widget = nullptr;
    if (level == kLevelModule) {
      // Common widgets are built without the name map that the type widgets receive.
      widget = new (std::nothrow) midiGuiCtrlMapSystem(module, this, cell);
    } else if (level == kLevelChannel) {
      widget = new (std::nothrow) midiGuiCtrlMapChannel(module, portIndex, channel, this, cell);
    } else {
      continue;
    }
    if (!widget || !strip.insertAt(strip.count(), widget)) {
      delete widget;
      traceLog("E:%s:%d\n", "midiPageCtrlMap", 2);
      ok = false;
      continue;
    }
    commonWidgets.append(widget);
  }
  return ok;
}

int midiPageCtrlMap::flowWidgets(const qoPtrList<midiGuiCtrl*>& widgets, int x, int y, int width) {
  // The final true moves the widgets; flowHeight passes false to measure with the same margin.
  return flow(widgets, x, y, width, skinMargin(), true);
}

int midiPageCtrlMap::flowHeight(const qoPtrList<midiGuiCtrl*>& widgets, int width) {
  return flow(widgets, 0, 0, width, skinMargin(), false);
}

// The bottom layout reaches below the area's top: the type widgets, and
// the frame around the common ones (a margin above it, two inside above
// the widgets and one below them) when there are any.
int midiPageCtrlMap::pageHeight(int width) {
  // With the numbers of the example in layout, 20 + 8 + 72 gives 100 and the gap makes 120. Common
  // widgets 48 high add 48 + 16, so the result is 184, the bottom of the frame at 124 + 60.
  int g = skinMargin();
  int height = skinCaptionHeight() + 2 * g + flowHeight(typeWidgets, width);
  if (typeWidgets.count() > 0) height += kTypeGap;
  if (commonWidgets.count() > 0) height += flowHeight(commonWidgets, width - 2 * g) + 4 * g;
  return height;
}

bool midiPageCtrlMap::typeChosen(qoWin* target, int) {
  refresh();
  // A missing window is not a failure: the caption has been updated and there is nothing to
  // redraw.
  return target ? target->redraw() : true;
}

int midiPageCtrlMap::currentTypeRow() { return 0; }

qoStr midiPageCtrlMap::typeCaption() { return qoStr(""); }

// The result points into the module's definition, so it must not be kept longer than the module.
const mdefSegment* midiPageCtrlMap::firstEntryOfLevel() {
  if (!module) return nullptr;
  if (level == kLevelModule) return module->definition.segmentAt(mdefDef::kScopeSys, 0);
  if (level == kLevelChannel) return module->definition.segmentAt(mdefDef::kScopeCh, 0);
  return nullptr;
}

int midiPageCtrlMap::spareTypeQuery() { return 0; }

bool midiPageCtrlMap::setPicked(midiGuiCtrl*) { return false; }

// Widgets are handed pointers to the entries, so a list returned by a deriving page must keep them
// alive until clearWidgets.
const mdefCellList* midiPageCtrlMap::typeControllers() { return nullptr; }

// With no common controllers, drawAt leaves out the frame and pageHeight leaves out its four
// margins.
const mdefCellList* midiPageCtrlMap::commonControllers() { return nullptr; }
