/*
 * Makes tool frames, keeps them in an owning list and holds the icon sheet they share. A frame
 * gets its registry pointer here, and passes it on to the items added to it later.
 */
#include "qoToolData.h"

#include <new>

#include "qoToolFrame.h"
#include "qoTrace.h"

static const char* const logTag = "qoToolData";

// Loading takes the key colour from the top-left pixel; the sheet's is
// always white.
static const COLORREF sheetKey = 0xFFFFFF;

qoToolData::qoToolData() {}

qoToolData::~qoToolData() {
  qoToolData::clear();
}

bool qoToolData::loadIcons(qoStr path) {
  if (!icons.loadFile(path)) {
    traceLog("E:%s:%d\n", logTag, 25);
    return false;
  }
  icons.setKeyColour(sheetKey);
  return true;
}

bool qoToolData::clear() {
  return ::deleteOwnedItems(frames);
}

qoToolFrame* qoToolData::addFrame(qoStr name) {
  qoToolFrame* frame = new (std::nothrow) qoToolFrame();
  // Nothing else holds the frame when the insert fails, so it is deleted here; deleting null is
  // harmless.
  if (!frame || !frames.insert(frames.count(), frame)) {
    delete frame;
    traceLog("E:%s:%d\n", logTag, 53);
    return nullptr;
  }
  frame->registry = this;
  frame->name = name;
  return frame;
}

bool qoToolData::removeFrame(qoToolFrame* frame) {
  for (int i = frames.count() - 1; i >= 0; --i) {
    if (frames.get(i) == frame) {
      // Taken out before the delete, so the list never holds a dangling pointer.
      frames.removeAt(i);
      delete frame;
      break;
    }
  }
  // Callers never test the answer.
  return false;
}
