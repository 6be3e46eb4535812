/*
 * Implements a text item whose words and letter style are drawn as glyphs of the music font. The
 * record work is split in two: writeBinary and readBinary handle the version byte and the failure
 * check, while writeTextFields and readTextFields handle the part that derived classes can share.
 * Drawing is split likewise, with letterBaseFor choosing the first letter glyph and drawWords
 * placing the words from it.
 */
#include "qocItemText.h"

#include <new>

#include "imgData.h"
#include "qoByteBuffer.h"
#include "qoMemReader.h"
#include "qoTrace.h"
#include "qocDrawFontBase.h"
#include "qofCodec.h"

// Error numbers of this class (ours).
static const int kTextCloneFailed = 1;
static const int kTextFieldFailed = 2;
static const int kTextRecordShort = 3;
static const int kTextFirstDigit = 150;

qocItemText::qocItemText() {
  typeCode = 36;
}

qocItemText::~qocItemText() {}

bool qocItemText::copyFrom(const qocItem& source) {
  qocItem::copyFrom(source);
  // The cast also succeeds for classes derived from this one, so their text and style are copied
  // too; for other kinds both stay as they were.
  const qocItemText* other = dynamic_cast<const qocItemText*>(&source);
  if (other) {
    text = other->text;
    style = other->style;
  }
  return true;
}

qocItem* qocItemText::clone() const {
  qocItemText* copy = new (std::nothrow) qocItemText();
  if (!copy) {
    traceLog("E:%s:%d\n", "qocItemText", kTextCloneFailed);
    return nullptr;
  }
  copy->copyFrom(*this);
  return copy;
}

int qocItemText::placementGroup() const {
  return 9;
}

bool qocItemText::isFreeIncompatible() const {
  // An empty text matches none of the four words and therefore gives true.
  return !(text == "legato" || text == "stacc." || text == "m.stacc." || text == "stacc.s.");
}

int qocItemText::draw(imgData& drawing, int x, int y, qocDrawFontBase* font) {
  drawing.clear();
  qoStr words = text.length() > 0 ? text : qoStr("text");
  drawWords(drawing, x, y, words, font, letterBaseFor(font, style));
  return 0;
}

qocPropField* qocItemText::makePropertyField(qocItemParamList& panel, int& nextId, int number) {
  return makeTextField(panel, nextId, number, "qocItemText");
}

bool qocItemText::writeBinary(qoByteBuffer& out) const {
  out.appendUInt8(0);
  writeTextFields(out);
  return !out.failure();
}

bool qocItemText::readBinary(qoMemReader& in) {
  in.readUInt8();
  qoStr words;
  int letterStyle = 0;
  // Decodes into locals, so that text and style are replaced together, and only after the failure
  // check has passed.
  readTextFields(in, words, letterStyle);
  if (in.failed) {
    traceLog("E:%s:%d\n", "qocItemText", kTextRecordShort);
    return false;
  }
  text = words;
  style = letterStyle;
  return true;
}

bool qocItemText::setProperty(qoStr key, qoStr value) {
  if (key == "text") {
    text = value;
  } else if (key == "font") {
    // A value matching none of the three names changes nothing, yet the method still returns true
    // without asking the base.
    if (value == "normal") style = 0;
    else if (value == "small") style = 1;
    else if (value == "dyn") style = 2;
  } else {
    return qocItem::setProperty(key, value);
  }
  return true;
}

qoStr qocItemText::getProperty(qoStr key) const {
  if (key == "text") return text;
  if (key == "font") {
    switch (style) {
      case 0: return qoStr("normal");
      case 1: return qoStr("small");
      case 2: return qoStr("dyn");
    }
    return qoStr("");
  }
  return qocItem::getProperty(key);
}

void qocItemText::writeTextFields(qoByteBuffer& out) const {
  out.appendShortString(text);
  // The same mapping is applied on writing and on reading, so a style of 3 is stored as 0, and a
  // stored byte of 3 also reads as 0.
  out.appendInt8(qofCodec::mapKeep12(style));
}

// Does not test for failure itself: the caller must check in.failed before using the out values.
void qocItemText::readTextFields(qoMemReader& in, qoStr& words, int& letterStyle) {
  words = in.readShortString();
  letterStyle = qofCodec::mapKeep12((signed char)in.readUInt8());
}

void qocItemText::drawWords(imgData& drawing, int x, int y, qoStr words, qocDrawFontBase* font,
                            int letterBase) {
  drawing.addLetters(x, y, words, font, letterBase, kTextFirstDigit, 1, 11);
}

int qocItemText::letterBaseFor(qocDrawFontBase* font, int letterStyle) {
  if (font) return font->letterBase(letterStyle);
  // Without a font the first glyph comes from fixed numbers: style 1 gives 122, while styles 0 and
  // 2 both give 94.
  return letterStyle == 1 ? 122 : 94;
}

qocPropField* qocItemText::makeTextField(qocItemParamList& panel, int& nextId, int number,
                                         const char* tag) {
  // The tag is passed on with this class's field error number, so a derived class can supply its
  // own name.
  return makeTextStyleField(panel, nextId, number, "ﾃｷｽﾄ", tag, kTextFieldFailed);
}
