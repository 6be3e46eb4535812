/*
 * Lays out and draws four rows of texts as one block, passing each step on to the rows and
 * combining their results. The block itself adds what spans rows: the title row's height as an
 * offset for the rows below it, and each row's horizontal place in the given width. Both rest on
 * the widthPx and heightPx stored in the rows, so height and draw give current results only after
 * the rows have been measured again following a change.
 */
#include "qocTitleBlock.h"

#include <new>

#include "qoFontDesc.h"
#include "qoTrace.h"
#include "qocTitleText.h"

qocTitleBlock::qocTitleBlock() {
  reset();
}

qocTitleBlock::~qocTitleBlock() {}

bool qocTitleBlock::reset() {
  clear();
  name.clear();
  // A row's alignment lines up the texts inside the row; where the row stands in the block is set
  // in draw.
  titleRow.alignment = 4;
  titleRow.verticalPlacement = 1;
  centreRow.alignment = 4;
  leftRow.verticalPlacement = 2;
  centreRow.verticalPlacement = 2;
  rightRow.verticalPlacement = 2;
  return true;
}

bool qocTitleBlock::clear() {
  titleRow.clearTexts();
  leftRow.clearTexts();
  centreRow.clearTexts();
  rightRow.clearTexts();
  return true;
}

// A text in "ＭＳ Ｐゴシック" at the size, appended to the row.
// The defaults' texts; logged once when one cannot be made.
static bool appendDefaultTitleText(qocTitleRow& row, const char* text, int points) {
  if (appendGothicTitleText(row, text, points)) return true;
  traceLog("E:%s:%d\n", "qocTitleBlock", 2);
  return false;
}

bool qocTitleBlock::setDefaults() {
  reset();
  name = "default";
  // The chain stops at the first text that fails, so one failure is logged and the later texts are
  // not made.
  return appendDefaultTitleText(titleRow, "タイトル", 40) &&
         appendDefaultTitleText(leftRow, "作詞：", 20) &&
         appendDefaultTitleText(rightRow, "作曲：", 20) &&
         appendDefaultTitleText(rightRow, "編曲：", 20);
}

qocTitleBlock* qocTitleBlock::clone() const {
  qocTitleBlock* copy = new (std::nothrow) qocTitleBlock();
  if (!copy) {
    traceLog("E:%s:%d\n", "qocTitleBlock", 1);
    return nullptr;
  }
  copy->copyFrom(*this);
  return copy;
}

bool qocTitleBlock::copyFrom(const qocTitleBlock& other) {
  if (&other == this) return true;
  reset();
  name = other.name;
  bool complete = titleRow.copyFrom(other.titleRow);
  // The call stands before && so that this row is copied even when an earlier one failed.
  complete = leftRow.copyFrom(other.leftRow) && complete;
  complete = centreRow.copyFrom(other.centreRow) && complete;
  complete = rightRow.copyFrom(other.rightRow) && complete;
  return complete;
}

qoStr qocTitleBlock::displayName() const {
  if (name.length() == 0) return "ﾕｰｻﾞ設定";
  return name;
}

bool qocTitleBlock::measure(qoDraw* context, double fontScale) {
  if (!context) {
    traceLog("E:%s:%d\n", "qocTitleBlock", 4);
    return false;
  }
  bool complete = titleRow.measure(context, fontScale);
  complete = leftRow.measure(context, fontScale) && complete;
  complete = centreRow.measure(context, fontScale) && complete;
  complete = rightRow.measure(context, fontScale) && complete;
  return complete;
}

bool qocTitleBlock::setResolution(int dotsPerInch) {
  titleRow.setResolution(dotsPerInch);
  leftRow.setResolution(dotsPerInch);
  centreRow.setResolution(dotsPerInch);
  rightRow.setResolution(dotsPerInch);
  return true;
}

bool qocTitleBlock::computeHeights() {
  titleRow.computeHeight();
  leftRow.computeHeight();
  centreRow.computeHeight();
  rightRow.computeHeight();
  return true;
}

// An empty title row measures its top margin minus one gap, below 0. Taken
// as it is, it would shorten the block and lift the rows below it above
// the block's top, so it counts as 0 both here and in draw.
int qocTitleBlock::titleRowOffset() const {
  // With no top margin and a gap of 8 pixels, an empty title row has heightPx -8 and gives 0 here.
  return titleRow.heightPx > 0 ? titleRow.heightPx : 0;
}

int qocTitleBlock::height() const {
  int title = titleRowOffset();
  int result = title;
  const qocTitleRow* rows[] = {&leftRow, &centreRow, &rightRow};
  for (const qocTitleRow* row : rows) {
    // With a title 60 high, a left row of 30 below it and a right row of 70 beside it, the bottoms
    // lie at 90 and 70, so the height is 90.
    int h = row->heightPx + (row->verticalPlacement == 2 ? title : 0);
    if (h > result) result = h;
  }
  return result;
}

// For x 10, width 100 and content 40 wide, the left edge is 10 for alignment 1, 70 for 2 and 40
// for the rest.
int qocTitleBlock::alignX(int x, int width, int contentWidth, int alignment) const {
  if (alignment == 1) return x;
  if (alignment == 2) return x + width - contentWidth;
  return x + (width - contentWidth) / 2;
}

bool qocTitleBlock::draw(imgData* drawing, int x, int y, int width, double fontScale,
                         int colour) {
  if (!drawing) {
    traceLog("E:%s:%d\n", "qocTitleBlock", 3);
    return false;
  }
  int title = titleRowOffset();
  bool complete =
      titleRow.draw(drawing, alignX(x, width, titleRow.widthPx, 4), y, fontScale, colour);
  // Alignment codes as alignX reads them: 4 is neither 1 nor 2 and so centres.
  struct Placed {
    qocTitleRow* row;
    int alignment;
  } placed[] = {{&leftRow, 1}, {&centreRow, 4}, {&rightRow, 2}};
  for (const Placed& p : placed) {
    int rowY = y + (p.row->verticalPlacement == 2 ? title : 0);
    complete = p.row->draw(drawing, alignX(x, width, p.row->widthPx, p.alignment), rowY,
                           fontScale, colour) &&
               complete;
  }
  return complete;
}
