#include "qowToolbox.h"

#include <windows.h>

#include "qoToolPanel.h"
#include "qocInterfaceBitmapSource.h"

// The interface bitmap store's field the drop-down list marks its current
// row with: the same slot the control styles hand their lists.
static const int kDropMarkField = 10;
// Side strip: 16-pixel framed cells, 4 pixels apart.
static const int kSideCell = 16;
static const int kSideMargin = 4;

qowToolbox::qowToolbox() {
  className = "qowToolbox";
  // The frame places and shows it; it starts hidden.
  style = WS_CHILD | WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
  sideShown = true;
  setSideStrip(kSideCell, true, kSideMargin);
  ownGroup.kind = kOwnGroupKind;
}

qowToolbox::~qowToolbox() {}

bool qowToolbox::onCreate() {
  bool created = qoWinCtrFrame::onCreate();
  // The store is the application object's and is loaded at start-up, after
  // this member object was made: the mark is taken when the window is.
  if (qocInterfaceBitmapSource* source = qocInterfaceBitmapSource::instance())
    dropList.setMarkImage(source->interfaceBitmap(kDropMarkField));
  return created;
}

bool qowToolbox::fillGroups(qoFrameBuilder* fill) {
  qoWinCtrFrame::fillGroups(fill);
  groups.append(&ownGroup);
  return true;
}

int qowToolbox::preferredWidth(int height) {
  return layoutContent(height);
}

bool qowToolbox::entryText(int index, qoStr& text) {
  if (index < 0 || index >= groups.count()) return false;
  qoFrameGroup* group = groups.get(index);
  qoToolPanel* panel = dynamic_cast<qoToolPanel*>(group);
  text = panel ? panel->tooltip : group->title;
  return true;
}
