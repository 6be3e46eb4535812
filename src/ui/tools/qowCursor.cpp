/*
 * Closing goes through main switch 6 when a switch holder exists, and a new item rebuilds the list
 * before the window is sized to it.
 */
#include "qowCursor.h"

#include "qocEditMgr.h"
#include "qocMainSw.h"
#include "qocMainSwHost.h"

qowCursor::qowCursor() : qowParamWin("qowCursor", "記号ﾊﾟﾗﾒｰﾀ", 0) {}

qowCursor::~qowCursor() {}

bool qowCursor::onClose() {
  if (qocMainSwHost* host = qocMainSwHost::instance()) {
    host->applySwitch(6, 0);
  } else if (qocMainSw* switches = qocMainSw::instance()) {
    switches->setOn(6, false);
  }
  // Without a main window to follow the switch the window closes itself.
  return close();
}

bool qowCursor::clear() {
  return showItem(nullptr);
}

bool qowCursor::showItem(qocItem* item) {
  list.setItem(item);
  list.rebuild();
  sizeToContent();
  // A hidden window has nothing to redraw, which does not count as failure.
  return redrawIfVisible() || true;
}

bool qowCursor::open() {
  if (qocEditMgr* edit = qocEditMgr::instance()) edit->setMode(1);
  return createOverScore();
}
