/*
 * Handles what the controls on a page ask of their host: it starts knob and fader drags, flips
 * switches, and offers the skin measures and row layout that pages share. The drag and switch
 * handlers record the event's window, and onValueNotice later redraws that window. Drags are kept
 * in group.drags and are started with this object as their host.
 */
#include "midiPageHost.h"

#include <new>

#include "midiFaderDrag.h"
#include "midiKnobDrag.h"
#include "qoTrace.h"
#include "qoWin.h"
#include "qocGuiSkin.h"
#include "qowSkinSlider.h"

midiPageHost::midiPageHost() : window(nullptr) {}

// The drags were started with this object as host, so they are dropped before it goes.
midiPageHost::~midiPageHost() { group.drags.clear(); }

bool midiPageHost::startKnobDrag(qoCtrlEvent* event, midiGuiCtrl* control, double step) {
  if (!event || !control) return false;
  window = event->window;
  midiKnobDrag* drag = new (std::nothrow) midiKnobDrag();
  if (!drag) {
    traceLog("E:%s:%d\n", "midiPageHost", 1);
    return false;
  }
  drag->start(event, control, this, 0, 0, step, event->y);
  // A drag the list did not take has no other owner and is deleted here.
  if (!group.drags.append(drag)) {
    delete drag;
    traceLog("E:%s:%d\n", "midiPageHost", 2);
    return false;
  }
  return true;
}

bool midiPageHost::startFaderDrag(qoCtrlEvent* event, midiGuiCtrl* control) {
  if (!event || !control) return false;
  window = event->window;
  qowSkinSlider* fader = static_cast<qowSkinSlider*>(control->fader());
  if (!fader) return false;
  midiFaderDrag* drag = new (std::nothrow) midiFaderDrag();
  if (!drag) {
    traceLog("E:%s:%d\n", "midiPageHost", 3);
    return false;
  }
  drag->start(event, control, this, 0, 0, fader, event->x);
  if (!group.drags.append(drag)) {
    delete drag;
    traceLog("E:%s:%d\n", "midiPageHost", 4);
    return false;
  }
  return true;
}

bool midiPageHost::onSwitchPressed(qoCtrlEvent* event, midiGuiCtrl* control) {
  if (!control) return false;
  if (event) window = event->window;
  int low = control->minimum();
  int high = control->maximum();
  // Any value but the minimum goes to the minimum: in 0..127 a value of 64 becomes 0, and 0
  // becomes 127.
  control->setValue(control->value() == low ? high : low);
  control->applyAndNotify();
  return onValueNotice(control, midiGuiCtrl::kNoticeValue, 0, 0);
}

bool midiPageHost::onValueNotice(qoCtrl*, int, int, int) {
  return window ? window->redraw() : false;
}

qoColorSet* midiPageHost::skinStyle() {
  qocGuiSkin* skin = qocGuiSkin::instance();
  return skin ? &skin->darkStyle : nullptr;
}

int midiPageHost::skinMargin() {
  qoColorSet* style = skinStyle();
  return style ? style->layout.cellGap : 4;
}

int midiPageHost::skinCaptionHeight() {
  qoColorSet* style = skinStyle();
  return style ? style->layout.rowHeight : 20;
}

// With width 100, gap 4 and widgets of 40x20, 40x30 and 40x10 from (0, 0), the third would reach
// 120, so it starts a row at y 34 and the answer is 44. The gap applies between rows only, not
// between neighbours.
int midiPageHost::flow(const qoPtrList<midiGuiCtrl*>& widgets, int x0, int y0, int width, int gap,
                       bool place) {
  int x = x0;
  int y = y0;
  int rowHeight = 0;
  for (int i = 0; i < widgets.count(); ++i) {
    midiGuiCtrl* widget = widgets.get(i);
    int w = 0;
    int h = 0;
    if (!widget || !widget->widgetSize(&w, &h)) continue;
    if (x + w >= x0 + width) {
      y += rowHeight + gap;
      rowHeight = h;
      x = x0;
    }
    if (h > rowHeight) rowHeight = h;
    if (place) widget->setArea(x, y, w, h);
    x += w;
  }
  return y + rowHeight;
}
