/*
 * Combines a text item's words and style with an instrument selection. Parameter 3 works on that
 * selection, while values and texts under other numbers go to the text item. The keys and the
 * record reader fill the same fields, and draw reads them back through param and paramText to find
 * a word when the text is empty. Cloning builds a default item and leaves the transfer to
 * copyFrom, so a new field must be added there as well as to the record.
 */
#include "qocItemArt.h"

#include <new>

#include "imgData.h"
#include "qoByteBuffer.h"
#include "qoMemReader.h"
#include "qoTrace.h"
#include "qocPropInstrument.h"
#include "qofCodec.h"

// Error numbers of this class (ours).
static const int kArtCloneFailed = 1;
static const int kArtFieldFailed = 2;
static const int kArtRecordShort = 3;

qocItemArt::qocItemArt() {
  typeCode = 43;
}

qocItemArt::~qocItemArt() {}

bool qocItemArt::copyFrom(const qocItem& source) {
  qocItemText::copyFrom(source);
  const qocItemArt* other = dynamic_cast<const qocItemArt*>(&source);
  // A source of another type still hands over its base fields; the selection here then stays as it
  // was, and the result is true all the same.
  if (other) instrument.copyFrom(other->instrument);
  return true;
}

qocItem* qocItemArt::clone() const {
  qocItemArt* copy = new (std::nothrow) qocItemArt();
  if (!copy) {
    traceLog("E:%s:%d\n", "qocItemArt", kArtCloneFailed);
    return nullptr;
  }
  copy->copyFrom(*this);
  return copy;
}

bool qocItemArt::isFreeIncompatible() const {
  return true;
}

int qocItemArt::draw(imgData& drawing, int x, int y, qocDrawFontBase* font) {
  drawing.clear();
  // The drawing is already cleared at this point, so style 2 leaves it empty rather than with its
  // old content.
  if (style != 0 && style != 1) return 0;
  qoStr words = text;
  if (words.length() == 0) {
    // A type other than 2 counts as the main instrument and its name is not shown: type 1 named
    // "solo" draws "main", type 2 named "solo" draws "solo".
    if (param(3) == 2) {
      words = paramText(3);
      if (words.length() == 0) words = "var";
    } else {
      words = "main";
    }
  }
  drawWords(drawing, x, y, words, font, letterBaseFor(font, style));
  return 0;
}

qocPropField* qocItemArt::makePropertyField(qocItemParamList& panel, int& nextId, int number) {
  if (number != 3) return makeTextField(panel, nextId, number, "qocItemArt");
  qocPropField* field = new (std::nothrow) qocPropInstrument(&panel, nextId, this, 3);
  if (!field) traceLog("E:%s:%d\n", "qocItemArt", kArtFieldFailed);
  return field;
}

int qocItemArt::propertyGroup(int number) const {
  return number >= 1 && number <= 3 ? 1 : 0;
}

bool qocItemArt::listGroupedProperties(qoPtrList<int>& numbers) const {
  for (int number = 1; number <= 3; ++number) numbers.append(number);
  return true;
}

bool qocItemArt::listProperties(qoPtrList<int>& numbers) const {
  for (int number = 1; number <= 3; ++number) numbers.append(number);
  return true;
}

bool qocItemArt::setParamSwitch(int number, unsigned char on) {
  if (number == 3) instrument.flag = (signed char)on;
  return true;
}

unsigned char qocItemArt::paramSwitch(int number) const {
  return number == 3 ? (unsigned char)instrument.flag : 0;
}

bool qocItemArt::setParam(int number, int value) {
  if (number == 3) {
    instrument.type = (signed char)value;
    return true;
  }
  return qocItemText::setParam(number, value);
}

int qocItemArt::param(int number) const {
  if (number == 3) return instrument.type;
  return qocItemText::param(number);
}

bool qocItemArt::setParamText(int number, qoStr value) {
  if (number == 3) {
    instrument.name = value;
    return true;
  }
  return qocItemText::setParamText(number, value);
}

qoStr qocItemArt::paramText(int number) const {
  if (number == 3) return instrument.name;
  return qocItemText::paramText(number);
}

bool qocItemArt::writeBinary(qoByteBuffer& out) const {
  // Version 2 adds the style after the version 1 fields, so a reader of
  // version 1 still finds the text and the selection where they were.
  out.appendUInt8(2);
  out.appendShortString(text);
  instrument.write(out);
  out.appendInt8(qofCodec::mapKeep12(style));
  return !out.failure();
}

bool qocItemArt::readBinary(qoMemReader& in) {
  int version = in.readUInt8();
  qoStr words = in.readShortString();
  qocFlagText selection;
  if (version == 0) selection.readOld(in);
  else selection.read(in);
  // Versions 0 and 1 held no style: it stays as it was.
  int letterStyle = style;
  if (version >= 2) letterStyle = qofCodec::mapKeep12((signed char)in.readUInt8());
  // One check covers the whole record because the reads above went into locals; assigning fields
  // earlier would leave a half-read item after a short record.
  if (in.failed) {
    traceLog("E:%s:%d\n", "qocItemArt", kArtRecordShort);
    return false;
  }
  text = words;
  style = letterStyle;
  instrument.copyFrom(selection);
  return true;
}

bool qocItemArt::setProperty(qoStr key, qoStr value) {
  // Tested before the text item sees the key, or "text=main" would reach it as ordinary words
  // instead of selecting the main instrument.
  bool mainKey = key == "main" || (key == "text" && value == "main");
  if (mainKey) {
    instrument.flag = 1;
    instrument.type = 1;
    instrument.name = key == "main" ? value : qoStr("");
    return true;
  }
  if (key == "var") {
    instrument.flag = 1;
    instrument.type = 2;
    instrument.name = value.length() > 0 ? value : qoStr("normal");
    return true;
  }
  return qocItemText::setProperty(key, value);
}

qocFlagText* qocItemArt::textRecord() {
  // Hands out the selection itself, not a copy: changes through the pointer take effect at once,
  // and it must not outlive the item.
  return &instrument;
}
