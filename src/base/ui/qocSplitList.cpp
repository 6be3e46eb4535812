/*
 * Stacks panes from the bottom edge upwards, draws and finds the bars between them, and saves and
 * restores their state as text. addFrame registers the panes, loadText may then change them, and
 * layout turns their sizes into the rectangles that drawSplitters and hitSplitter read. After a
 * size or flag changes, layout must run again before those two agree with it. The list owns its
 * panes, and their order in frames is their order on screen.
 */
#include "qocSplitList.h"

#include <new>

#include "qoDraw.h"
#include "qoFileSafeWrite.h"
#include "qoTextScan.h"
#include "qoTrace.h"
#include "qocSplitFrame.h"

static const int kSplitFrameAllocFailed = 38;
static const int kSplitFileWriteFailed = 251;
static const int kSplitFileOpenFailed = 282;

// fgets takes at most this many bytes of a line; a longer line goes on as
// the next one.
static const int kSplitLineBytes = 1024;

qocSplitList::qocSplitList() {}

// Starts just after the "frame" line that loadText consumed; the "{" line matches no key and is
// passed over.
bool qocSplitList::readFrameBlock(FILE* file) {
  char line[kSplitLineBytes];
  qocSplitFrame* current = nullptr;
  while (fgets(line, kSplitLineBytes, file)) {
    qoStr key;
    qoStr value;
    const char* pos = readField(line, &key);
    readField(pos, &value);
    // If a block lacks its "}", reading runs on into the next one, whose "id" line then switches
    // to the right pane.
    if (key == "}") break;
    if (key == "id") {
      current = findById(value.toInt());
      continue;
    }
    // Lines before the block's first "id", or after one naming no pane.
    if (!current) continue;
    // Only the low byte of "icon" and "show" counts, so 256 reads as false. For shown panes below
    // the first, the icon flag lasts only until layout works it out again from size.
    if (key == "name") current->name = value;
    else if (key == "size") current->size = value.toInt();
    else if (key == "icon") current->iconized = (unsigned char)value.toInt() != 0;
    else if (key == "show") current->shown = (unsigned char)value.toInt() != 0;
  }
  return true;
}

qocSplitList::~qocSplitList() {
  clearFrames();
}

// Pointers handed out by addFrame and the find methods are dead after this.
bool qocSplitList::clearFrames() {
  return ::deleteOwnedItems(frames);
}

qocSplitFrame* qocSplitList::addFrame(int id, qoStr name, int size, bool sizable, bool iconisable) {
  qocSplitFrame* frame = new (std::nothrow) qocSplitFrame();
  int before = frames.count();
  if (frame) frames.append(frame);
  // An unchanged count means the list did not take the pane, so it is still owned here and must be
  // deleted; deleting null is harmless.
  if (!frame || frames.count() != before + 1) {
    delete frame;
    traceLog("E:%s:%d\n", "qocSplitList", kSplitFrameAllocFailed);
    return nullptr;
  }
  frame->iconHeight = iconisable ? 20 : 0;
  frame->id = id;
  frame->name = name;
  frame->size = size;
  frame->sizable = sizable;
  frame->iconized = false;
  return frame;
}

bool qocSplitList::layout(int width, int height) {
  if (frames.count() == 0) return true;
  int remaining = height;
  // Works upwards from the bottom edge and leaves out pane 0. With height 600 and one open sizable
  // pane of size 150, the pane gets y = 450, its bar of 4 takes 446 to 449, and 446 rows remain
  // for the first pane.
  for (int i = frames.count() - 1; i >= 1; --i) {
    qocSplitFrame* frame = frames.get(i);
    if (!frame || !frame->shown) continue;
    // Size alone decides: with iconHeight 20, a size of 20 is iconised and 21 is open. With
    // iconHeight 0 only a size of 0 or less gets here, as a bar without height.
    frame->iconized = frame->size <= frame->iconHeight;
    int paneHeight = frame->iconized ? frame->iconHeight : frame->size;
    remaining -= paneHeight;
    frame->position.set(0, remaining);
    frame->extent.set(width, paneHeight);
    // The splitter bar sits directly above an open sizable pane.
    if (frame->sizable && !frame->iconized) remaining -= frame->gap;
  }
  qocSplitFrame* first = frames.get(0);
  if (first) {
    first->position.set(0, 0);
    first->extent.set(width, remaining);
    // With both flags cleared the first pane never gets a bar, as there is no pane above it to
    // resize against.
    first->iconized = false;
    first->sizable = false;
  }
  return true;
}

bool qocSplitList::drawSplitters(qoDraw& draw) {
  COLORREF face = GetSysColor(COLOR_BTNFACE);
  COLORREF highlight = GetSysColor(COLOR_BTNHIGHLIGHT);
  COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
  // One font serves every bar; it is released after the loop.
  draw.setFontFace("ＭＳ Ｐゴシック", 9, 0, 0, 1);
  for (int i = 0; i < frames.count(); ++i) {
    qocSplitFrame* frame = frames.get(i);
    if (!frame || !frame->sizable || !frame->shown) continue;
    int x = frame->position.x;
    int y = frame->position.y;
    int width = frame->extent.width;
    int height = frame->extent.height;
    if (frame->iconized) {
      draw.fillBox(x, y, width, height, face, 0);
      int textHeight = draw.textSize(frame->name).height;
      // Centres the name in the bar: text 12 high in a bar of 20 starts 4 rows down.
      draw.textOut(10, y + (frame->iconHeight - textHeight) / 2, frame->name, RGB(0, 0, 0));
      draw.fillBox(x, y, width, 1, highlight, 0);
      draw.fillBox(x, y + height - 1, width, 1, shadow, 0);
    } else {
      // Fills exactly the rows that layout kept free above the pane. For y = 450 and a gap of 4
      // these are 446 to 449, with the highlight on 446 and the shadow on 449.
      draw.fillBox(x, y - frame->gap, width, frame->gap, face, 0);
      draw.fillBox(x, y - frame->gap, width, 1, highlight, 0);
      draw.fillBox(x, y - 1, width, 1, shadow, 0);
    }
  }
  draw.releaseFont();
  return true;
}

bool qocSplitList::saveText(qoStr path) {
  // Text mode on this system: every line ends in CR LF.
  qoStr text;
  // Hidden panes are saved too, so their sizes come back when they are shown again.
  for (int i = 0; i < frames.count(); ++i) {
    qocSplitFrame* frame = frames.get(i);
    if (!frame) continue;
    text += "frame\r\n{\r\n";
    text += strFormat("id\t%d\r\n", frame->id);
    text += strFormat("name\t%s\r\n", frame->name.text());
    text += strFormat("size\t%d\r\n", frame->size);
    text += strFormat("icon\t%d\r\n", frame->iconized ? 1 : 0);
    text += strFormat("show\t%d\r\n", frame->shown ? 1 : 0);
    text += "}\r\n";
  }
  // A failed write or close answers false as a failed create does.
  if (!fileWriteBlockSafely(path, text.text(), text.length())) {
    traceLog("E:%s:%d\n", "qocSplitList", kSplitFileWriteFailed);
    return false;
  }
  return true;
}

bool qocSplitList::loadText(qoStr path) {
  FILE* file = fopen(path.text(), "rb");
  if (!file) {
    traceLog("E:%s:%d\n", "qocSplitList", kSplitFileOpenFailed);
    return false;
  }
  char line[kSplitLineBytes];
  while (fgets(line, kSplitLineBytes, file)) {
    qoStr key;
    readField(line, &key);
    // Shares the file position: the block reader stops after "}", and this loop goes on from there
    // to the next "frame". Rectangles are not touched, so layout has to follow.
    if (key == "frame") readFrameBlock(file);
  }
  fclose(file);
  return true;
}

// Matches the rows drawSplitters paints: for a pane at y = 450 with a gap of 4, rows 446 to 449
// when open, or the pane's own rows when iconised. Only y matters, so a bar answers across the
// full width.
qocSplitFrame* qocSplitList::hitSplitter(int y) {
  for (int i = 0; i < frames.count(); ++i) {
    qocSplitFrame* frame = frames.get(i);
    if (!frame || !frame->sizable) continue;
    int top = frame->position.y;
    if (frame->iconized) {
      if (y >= top && y < top + frame->extent.height) return frame;
    } else if (y >= top - frame->gap && y < top) {
      return frame;
    }
  }
  return nullptr;
}

qocSplitFrame* qocSplitList::findByName(qoStr name) {
  for (int i = 0; i < frames.count(); ++i) {
    qocSplitFrame* frame = frames.get(i);
    if (frame && frame->name == name) return frame;
  }
  return nullptr;
}

// The first match wins, so a second pane with the same id would never be updated from the file.
qocSplitFrame* qocSplitList::findById(int id) {
  for (int i = 0; i < frames.count(); ++i) {
    qocSplitFrame* frame = frames.get(i);
    if (frame && frame->id == id) return frame;
  }
  return nullptr;
}
