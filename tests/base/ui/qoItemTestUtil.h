#pragma once
// Test helpers for the drawn frame item kinds: a frame without a window
// that records the editor requests of its items, a group that records what
// its items tell it, and a bitmap that records the drawing calls made on it
// (and draws them).
#include <windows.h>

#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

#include "qoBitmap.h"
#include "qoBitmapTestUtil.h"
#include "qoFrameGroup.h"
#include "qoFrameTestUtil.h"
#include "qoStr.h"
#include "qoWinCtrFrame.h"

namespace itemtest {

using frametest::format;

// A control frame that is never created: the capture is only its flag, and
// editor requests are recorded instead of opening an editor.
class EditFrame : public qoWinCtrFrame {
public:
  bool editItem(qoFrameItem* item) override {
    edits.push_back(format("editItem %d", item ? item->id : -99));
    return true;
  }
  bool editItemAt(qoFrameItem* item, int dx, int dy, int w, int h) override {
    edits.push_back(format("editItemAt %d %d %d %d %d", item ? item->id : -99, dx, dy, w, h));
    return true;
  }
  std::vector<std::string> edits;
};

// Records what its children tell it as "id code value".
class ChangeGroup : public qoFrameGroup {
public:
  bool onChildChanged(int itemId, int code, int value) override {
    changes.push_back(format("%d %d %d", itemId, code, value));
    return true;
  }
  std::vector<std::string> changes;
};

// Puts the item in the group and the frame, at (x, y) with size w x h, as a
// laid-out frame would. The group does not own it.
template <class T>
void place(T& item, ChangeGroup& group, qoWinCtrFrame& frame, int x, int y, int w, int h) {
  item.parent = &group;
  item.frame = &frame;
  item.requestedPos.set(x, y);
  item.requestedSize.set(w, h);
  item.applyRect();
}

// A recording bitmap that also records the frame, border, line, font and
// anchored text calls, and keeps the sources of the outermost blits.
class CallLog : public RecordingBitmap {
public:
  CallLog(int width, int height) : RecordingBitmap(width, height) {
    clear(0x808080);
    log.clear();
  }

  bool frame3d(int x, int y, int w, int h, char sunken) override {
    Depth d(this, format("frame3d %d %d %d %d %d", x, y, w, h, sunken));
    return qoBitmap::frame3d(x, y, w, h, sunken);
  }
  bool sunkenBorderColours(int x, int y, int w, int h, COLORREF inner, COLORREF light,
                           COLORREF dark) override {
    Depth d(this, format("sunkenBorderColours %d %d %d %d 0x%06lX 0x%06lX 0x%06lX", x, y, w, h,
                         inner, light, dark));
    return qoBitmap::sunkenBorderColours(x, y, w, h, inner, light, dark);
  }
  bool sunkenBorder(int x, int y, int w, int h) override {
    Depth d(this, format("sunkenBorder %d %d %d %d", x, y, w, h));
    return qoBitmap::sunkenBorder(x, y, w, h);
  }
  bool line(int x1, int y1, int x2, int y2, COLORREF c) override {
    Depth d(this, format("line %d %d %d %d 0x%06lX", x1, y1, x2, y2, c));
    return qoBitmap::line(x1, y1, x2, y2, c);
  }
  bool textAnchored(int x, int y, qoStr text, COLORREF c, int h, int v) override {
    Depth d(this, format("textAnchored %d %d %s 0x%06lX %d %d", x, y, text.text(), c, h, v));
    return qoBitmap::textAnchored(x, y, text, c, h, v);
  }
  bool blit(int x, int y, qoDraw* src, int sx, int sy, int w, int h, int mode, int p,
            int q) override {
    if (depth == 0) sources.push_back(src);  // an outermost blit
    return RecordingBitmap::blit(x, y, src, sx, sy, w, h, mode, p, q);
  }
  bool setFontFace(qoStr face, int points, char bold, char italic, char japanese) override {
    Depth d(this, format("setFontFace %s %d %d %d %d", face.text(), points, bold, italic,
                         japanese));
    return qoBitmap::setFontFace(face, points, bold, italic, japanese);
  }
  bool releaseFont() override {
    Depth d(this, "releaseFont");
    return qoBitmap::releaseFont();
  }

  // The extent of a text in the item font, as the items measure it.
  qoSize measure(const char* text) {
    qoBitmap::setFontFace("MS UI Gothic", 10, 0, 0, 1);
    qoSize extent = qoBitmap::textSize(text);
    qoBitmap::releaseFont();
    return extent;
  }

  std::vector<qoDraw*> sources;  // of the outermost blits, in order
};

}  // namespace itemtest
