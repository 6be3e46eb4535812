#include "qowMainSw.h"

#include "qoBitmap.h"
#include "qoDrawView.h"
#include "qoTextScan.h"
#include "qocMainSw.h"
#include "qocMainSwHost.h"
#include "qocMainSwItem.h"

// How much lighter and darker than the button face an on switch's ground
// and its frame are.
static const int kMainSwStripShade = 50;
// Keyed copy: the pictures' background colour lets the strip show through.
static const int kMainSwStripPictureMode = 100;

qowMainSw::qowMainSw() {
  className = "qowMainSw";
  style = WS_CHILD | WS_VISIBLE;
  storedSize.set(190, 40);
}

qowMainSw::~qowMainSw() {}

bool qowMainSw::onCreate() {
  qoWin::onCreate();
  return redraw();
}

bool qowMainSw::layout() {
  qoWin::layout();
  if (qocMainSw* model = qocMainSw::instance()) model->layout(clientSize.height, kMargin, kMargin);
  return redraw();
}

bool qowMainSw::onDraw(qoDrawView& view) {
  repainting = true;
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  const COLORREF light = colorAddClamped(face, kMainSwStripShade);
  const COLORREF dark = colorAddClamped(face, -kMainSwStripShade);
  view.fill(face, 0);
  qocMainSw* model = qocMainSw::instance();
  for (int i = 0; model && i < model->entries.count(); ++i) {
    qocMainSwItem* entry = model->entries.get(i);
    if (!entry->visible) continue;
    const int x = entry->position.x, y = entry->position.y;
    const int w = entry->size.width, h = entry->size.height;
    if (entry->on) {
      view.fillBox(x, y, w, h, light, 0);
      view.rectangle(x - 1, y - 1, w + 2, h + 2, dark);
    }
    if (entry->bitmap) view.blitAll(x, y, entry->bitmap, kMainSwStripPictureMode, 100, 0);
    // The setup switch is a push button: raised, pressed in while it runs.
    if (entry->buttonStyle) view.frame3d(x, y, w, h, entry->on ? 1 : 0);
  }
  repainting = false;
  return true;
}

bool qowMainSw::onButtonDown(int x, int y, int button, int modifiers) {
  (void)button;
  (void)modifiers;
  qocMainSw* model = qocMainSw::instance();
  if (!model || !model->click(x, y)) return true;
  redraw();
  if (qocMainSwHost* host = qocMainSwHost::instance()) host->updatePanes();
  return true;
}

bool qowMainSw::onMouseMove(int x, int y, int modifiers) {
  (void)modifiers;
  qocMainSw* model = qocMainSw::instance();
  qocMainSwItem* entry = model ? model->hitTest(x, y) : nullptr;
  // Over a gap the status line keeps what it shows.
  if (!entry) return true;
  if (qocMainSwHost* host = qocMainSwHost::instance()) host->showHint(model->tooltip(entry->id));
  return true;
}

bool qowMainSw::onCommand(WPARAM, LPARAM) {
  return true;
}
