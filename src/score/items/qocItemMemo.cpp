/*
 * Holds a free text note in one of two sizes, draws it and stores it. Text and style come in
 * through keys or a binary record, and draw turns them into a single text entry. The record is a
 * version byte, the text and a style byte; writeBinary and readBinary go through it in the same
 * order and must change together.
 */
#include "qocItemMemo.h"

#include <new>

#include "imgData.h"
#include "qoByteBuffer.h"
#include "qoFontDesc.h"
#include "qoMemReader.h"
#include "qoTrace.h"
#include "qocDrawFontBase.h"
#include "qofCodec.h"

// Error numbers of this class (ours).
static const int kMemoCloneFailed = 1;
static const int kMemoFieldFailed = 2;
static const int kMemoRecordShort = 3;

qocItemMemo::qocItemMemo() {
  typeCode = 62;
  align = 1;
}

qocItemMemo::~qocItemMemo() {}

bool qocItemMemo::copyFrom(const qocItem& source) {
  qocItem::copyFrom(source);
  // A source of another type has given its base fields by now; text and style then stay as they
  // were.
  const qocItemMemo* other = dynamic_cast<const qocItemMemo*>(&source);
  if (!other) return true;
  text = other->text;
  style = other->style;
  return true;
}

qocItem* qocItemMemo::clone() const {
  qocItemMemo* copy = new (std::nothrow) qocItemMemo();
  if (!copy) {
    traceLog("E:%s:%d\n", "qocItemMemo", kMemoCloneFailed);
    return nullptr;
  }
  copy->copyFrom(*this);
  return copy;
}

int qocItemMemo::placementGroup() const {
  return 9;
}

bool qocItemMemo::isFreeIncompatible() const {
  return true;
}

int qocItemMemo::draw(imgData& drawing, int x, int y, qocDrawFontBase* font) {
  drawing.clear();
  // Any style but 0 and 1 gives 0 points and leaves the drawing cleared.
  int points = style == 0 ? 12 : style == 1 ? 8 : 0;
  if (points == 0) return 0;
  // The music font's text scale: 1 on the screen, its own when printing.
  double scale = font ? font->printTextScale : 1.0;
  drawing.addFont(qoFontSpec("ＭＳ Ｐゴシック", points, 0, 0, 1), scale);
  // The placeholder is only drawn; text itself stays empty and is saved empty.
  drawing.addText(x, y, text.length() > 0 ? text : qoStr("メモ内容"), 1, 6);
  return 0;
}

qocPropField* qocItemMemo::makePropertyField(qocItemParamList& panel, int& nextId, int number) {
  return makeTextStyleField(panel, nextId, number, "メモ内容", "qocItemMemo", kMemoFieldFailed);
}

bool qocItemMemo::writeBinary(qoByteBuffer& out) const {
  out.appendUInt8(0);
  out.appendShortString(text);
  out.appendUInt8((unsigned int)qofCodec::mapIsOne(style));
  return !out.failure();
}

bool qocItemMemo::readBinary(qoMemReader& in) {
  in.readUInt8();
  qoStr storedText = in.readShortString();
  int storedStyle = in.readUInt8();
  // Both fields sit in locals until this check, so a short record cannot leave new text beside the
  // old style.
  if (in.failed) {
    traceLog("E:%s:%d\n", "qocItemMemo", kMemoRecordShort);
    return false;
  }
  text = storedText;
  style = qofCodec::mapIsOne(storedStyle);
  return true;
}

bool qocItemMemo::setProperty(qoStr key, qoStr value) {
  if (key == "text") {
    text = value;
  } else if (key == "font" || key == "style") {
    // Another value keeps the old style, yet the key counts as handled.
    if (value == "normal") style = 0;
    else if (value == "small") style = 1;
  } else {
    return qocItem::setProperty(key, value);
  }
  return true;
}

qoStr qocItemMemo::getProperty(qoStr key) const {
  if (key == "text") return text;
  if (key == "font") return qoStr(style == 1 ? "small" : "normal");
  return qocItem::getProperty(key);
}
