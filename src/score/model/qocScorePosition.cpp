#include "qocScorePosition.h"

#include <new>
#include <vector>

#include "qoByteBuffer.h"
#include "qoMemReader.h"
#include "qoSerialCounter.h"
#include "qoValueText.h"
#include "qocBar.h"
#include "qocDrawFontBmp.h"
#include "qocPositionLayout.h"
#include "qocScore.h"

static const int kRecordVersion = 3;

// joinKind and lineKind keep 1 and 2, startAlign 1 to 3; anything else is 0.
static int keepUpTo(int v, int highest) {
  return v >= 1 && v <= highest ? v : 0;
}

// endAlign is stored under its own numbers.
static int endAlignStored(int v) {
  switch (v) {
    case 1: return 3;
    case 2: return 1;
    case 3: return 2;
    default: return 0;
  }
}

static int endAlignRead(int v) {
  switch (v) {
    case 1: return 2;
    case 2: return 3;
    case 3: return 1;
    default: return 0;
  }
}

int qocScorePositionBase::takeSerial() {
  // The application hands out lyric serials; until it owns the counter it
  // lives here.
  static qoSerialCounter counter;
  return counter.next();
}

qocScorePositionBase::qocScorePositionBase() : serial(takeSerial()), kind(0) {
  qocScorePositionBase::reset();
}

qocScorePositionBase::~qocScorePositionBase() {}

bool qocScorePositionBase::reset() {
  startBar = endBar = cursorBar = 0;
  startTick = endTick = cursorTick = 0;
  row = startIndex = endIndex = 0;
  return true;
}

bool qocScorePositionBase::copyFrom(const qocScorePositionBase& other) {
  startBar = other.startBar;
  endBar = other.endBar;
  cursorBar = other.cursorBar;
  startTick = other.startTick;
  endTick = other.endTick;
  cursorTick = other.cursorTick;
  row = other.row;
  startIndex = other.startIndex;
  endIndex = other.endIndex;
  return true;
}

qocScorePositionBase* qocScorePositionBase::clone() const {
  return nullptr;
}

bool qocScorePositionBase::isJoinKind1() const {
  return false;
}

bool qocScorePositionBase::draw(int, int, int, int, qocLyricSurface*, qocBar*, int, int) {
  return false;
}

bool qocScorePositionBase::drawSecond(int, int, int, int, qocLyricSurface*, int) {
  return false;
}

bool qocScorePositionBase::fillLayout(qocPositionLayout& layout, int, qocDrawFontBmp&) {
  return layout.reset();
}

int qocScorePositionBase::startAlignFor(int) const {
  return 1;
}

qoStr qocScorePositionBase::connectorText() const {
  return qoStr("－");
}

int qocScorePositionBase::cellsCovered(qocDrawFontBmp& font) {
  // Without a column width nothing can be counted; the anchor's own cell.
  if (font.cellWidth <= 0) return 1;
  qocPositionLayout layout;
  fillLayout(layout, -1, font);
  int n = layout.right + font.textGap;
  // Raised by one, not to the next multiple: 20 and 25 both give 3 cells
  // of 10, 29 gives 4.
  if (n % font.cellWidth != 0) ++n;
  return n / font.cellWidth + 1;
}

bool qocScorePositionBase::placeCursorAfter(qocDrawFontBmp& font) {
  cursorBar = startBar;
  cursorTick = startTick + cellsCovered(font);
  return clampCursor();
}

bool qocScorePositionBase::keepCursorAfterText(qocDrawFontBmp& font) {
  int targetTick = startTick + cellsCovered(font);
  if (cursorBar > startBar || (cursorBar == startBar && cursorTick >= targetTick)) return true;
  cursorBar = startBar;
  cursorTick = targetTick;
  return clampCursor();
}

bool qocScorePositionBase::clampCursor() {
  qocScore* score = qocScore::instance();
  qocBar* bar = score ? score->getBar(cursorBar) : nullptr;
  // Only the end of the bar limits the cursor.
  if (bar && cursorTick >= bar->length) cursorTick = bar->length - 1;
  return true;
}

bool qocScorePositionBase::setText(qoStr) {
  return false;
}

qoStr qocScorePositionBase::text() const {
  return qoStr("");
}

bool qocScorePositionBase::save(qoByteBuffer& out) const {
  return out.appendUInt8(0);
}

bool qocScorePositionBase::load(qoMemReader& in) {
  in.readByte();
  return true;
}

bool qocScorePositionBase::analyseText() {
  return true;
}

qocScorePosition::qocScorePosition() : textValue(""), subText("") {
  kind = 1;
  qocScorePosition::reset();
}

qocScorePosition::~qocScorePosition() {}

bool qocScorePosition::reset() {
  qocScorePositionBase::reset();
  textValue = "";
  subText = "";
  multiKana = 0;
  slurByHand = 0;
  slurShown = 0;
  joinKind = 0;
  lineKind = 1;
  customAlign = 0;
  startAlign = 1;
  endAlign = 3;
  extraFlag1 = extraFlag2 = extraFlag3 = 0;
  return true;
}

bool qocScorePosition::copyFrom(const qocScorePositionBase& other) {
  qocScorePositionBase::copyFrom(other);
  const qocScorePosition* from = dynamic_cast<const qocScorePosition*>(&other);
  if (!from) return true;
  textValue = from->textValue;
  subText = from->subText;
  multiKana = from->multiKana;
  slurByHand = from->slurByHand;
  slurShown = from->slurShown;
  joinKind = from->joinKind;
  lineKind = from->lineKind;
  customAlign = from->customAlign;
  startAlign = from->startAlign;
  endAlign = from->endAlign;
  extraFlag1 = from->extraFlag1;
  extraFlag2 = from->extraFlag2;
  extraFlag3 = from->extraFlag3;
  return true;
}

bool qocScorePosition::isJoinKind1() const {
  return joinKind == 1;
}

qocScorePositionBase* qocScorePosition::clone() const {
  qocScorePosition* copy = new (std::nothrow) qocScorePosition();
  if (copy) copy->copyFrom(*this);
  return copy;
}

int qocScorePosition::startAlignFor(int letterKind) const {
  if (customAlign) return startAlign;
  // A new score aligns extensions by mode 2; so does the lack of one.
  qocScore* score = qocScore::instance();
  int mode = score ? score->syllableAlignment : 2;
  return isJoinKind1() && letterKind == 1 && mode == 2 ? 2 : 1;
}

qoStr qocScorePosition::connectorText() const {
  qoStr letters = letterSpanText(textValue);
  return letters.length() > 0 ? letters : qoStr("－");
}

bool qocScorePosition::fillLayout(qocPositionLayout& layout, int indent, qocDrawFontBmp& font) {
  layout.reset();
  if (indent < 0) indent = font.cellWidth + font.cellWidth / 4;
  layout.startAlignCode = startAlign;
  layout.endAlignCode = endAlign;
  layout.subText = subText;
  layout.subTextWidth = font.textWidth(subText);
  layout.lineExtent = font.textLineHeight() + font.lineGap;

  // Every boundary is measured, but the layout keeps only as many columns
  // as it has room for.
  std::vector<int> edges(textValue.mbLength() + 1, 0);
  int edgeCount = 0, first = 0, last = 0;
  int letterKind = letterSpanOffsets(edges.data(), &edgeCount, &first, &last, textValue, font);
  if (edgeCount > qocPositionLayout::kEdgeCapacity) edgeCount = qocPositionLayout::kEdgeCapacity;
  for (int i = 0; i < edgeCount; ++i) layout.edges[i] = edges[i];
  layout.edgeCount = edgeCount;
  layout.firstLetter = first;
  layout.lastLetter = last;
  layout.letterKind = (unsigned char)letterKind;

  bool empty = textValue.length() == 0;
  if (!empty) {
    layout.text = textValue;
    layout.letterText = textValue.mbMid(first, last - first + 1);
  } else {
    layout.letterText = connectorText();
    layout.text = layout.letterText;
  }
  int w = font.textWidth(layout.letterText);

  int anchor = 0;
  switch (startAlignFor(letterKind)) {
    case 1: anchor = w / 2; break;
    case 2: anchor = indent; break;
    case 3: anchor = indent + font.alignIndent; break;
    default: break;  // a stored 0 leaves the anchor at the text's left end
  }
  layout.letterLeft = anchor;
  layout.letterRight = w - anchor;
  layout.top = font.textAscent();
  layout.bottom = 0;
  layout.left = layout.letterLeft;
  layout.right = layout.letterRight;
  layout.textTop = layout.top;
  layout.textBottom = layout.bottom;
  if (!empty) {
    layout.left += font.textWidth(textValue.mbMid(0, first));
    int count = textValue.mbLength();
    if (last + 1 < count) layout.right += font.textWidth(textValue.mbMid(last + 1, count - last - 1));
  }
  return true;
}

bool qocScorePosition::setText(qoStr text) {
  bool changed = text != textValue;
  textValue = text;
  analyseText();
  return changed;
}

qoStr qocScorePosition::text() const {
  return textValue;
}

bool qocScorePosition::save(qoByteBuffer& out) const {
  out.appendUInt8(kRecordVersion);
  out.appendString(textValue);
  out.appendUInt16((unsigned)startIndex);
  out.appendUInt16((unsigned)endIndex);
  out.appendUInt8(slurByHand ? 1 : 0);
  out.appendUInt8(slurShown ? 1 : 0);
  out.appendUInt8(extraFlag1 ? 1 : 0);
  out.appendUInt8(extraFlag2 ? 1 : 0);
  out.appendUInt8(keepUpTo(joinKind, 2));
  out.appendUInt8(customAlign ? 1 : 0);
  out.appendUInt8(keepUpTo(startAlign, 3));
  out.appendUInt8(endAlignStored(endAlign));
  out.appendString(subText);
  out.appendUInt8(keepUpTo(lineKind, 2));
  return !out.failure();
}

bool qocScorePosition::load(qoMemReader& in) {
  int version = in.readByte();
  textValue = in.readLongString();
  if (version >= 1) {
    startIndex = in.readUInt16();
    endIndex = in.readUInt16();
    slurByHand = in.readByte() ? 1 : 0;
    slurShown = in.readByte() ? 1 : 0;
    extraFlag1 = in.readByte() ? 1 : 0;
    extraFlag2 = in.readByte() ? 1 : 0;
    joinKind = keepUpTo(in.readByte(), 2);
  } else {
    letterSpan(&startIndex, &endIndex, textValue);
  }
  if (version >= 2) {
    customAlign = in.readByte() ? 1 : 0;
    startAlign = keepUpTo(in.readByte(), 3);
    endAlign = endAlignRead(in.readByte());
    subText = in.readLongString();
  }
  if (version >= 3) lineKind = keepUpTo(in.readByte(), 2);
  analyseText();
  return true;
}

bool qocScorePosition::analyseText() {
  int first = 0, last = 0;
  int kindOfText = letterSpan(&first, &last, textValue);
  multiKana = kindOfText == 2 && last - first + 1 > 1 ? 1 : 0;
  return true;
}
