/*
 * Draws the print controls as a glyph with a label beside it, and gives them one property, number
 * 1. The base lays out the marker and asks the derived class for its parts through markerGlyph and
 * markerLabel. qocItemPrSwitch builds on it with a single show value, reached by the panel's
 * choice row, parameter 1, the keys and the record. A new control needs only its own glyph, label
 * and state.
 */
#include "qocItemPrintControl.h"

#include <new>

#include "imgData.h"
#include "qoByteBuffer.h"
#include "qoCellKinds.h"
#include "qoFontDesc.h"
#include "qoGlyphMetrics.h"
#include "qoMemReader.h"
#include "qoTrace.h"
#include "qocDrawFontBase.h"
#include "qocItemParamList.h"

// Ours: the print controls' checks have no numbers of their own.
static const int kPrSwitchRecordPastEnd = 2;
static const int kPrSwitchFieldAllocFailed = 3;

qocItemPrintControl::qocItemPrintControl() {}

qocItemPrintControl::~qocItemPrintControl() {}

bool qocItemPrintControl::isPrintControl() const {
  return true;
}

bool qocItemPrintControl::isFreeIncompatible() const {
  return true;
}

bool qocItemPrintControl::onConductorPart() const {
  return true;
}

int qocItemPrintControl::draw(imgData& drawing, int x, int y, qocDrawFontBase* font) {
  drawing.clear();
  // The music font's text scale: 1 on the screen, its own when printing.
  double scale = font ? font->printTextScale : 1.0;
  // Added before the label, which is drawn in this text font and not the music font.
  drawing.addFont(qoFontSpec("ＭＳ ゴシック", 10), scale);
  int glyph = markerGlyph();
  drawing.addGlyph(x, y, font, glyph, 1, 4, 0);
  // Without a font or metrics the matching part of the shift below counts as 0, so the label would
  // start at x itself.
  qoGlyphMetrics* metrics = font ? font->glyph(glyph) : nullptr;
  // Moves x past the glyph and half a unit of space. With a unit width of 9 and a box width of 20,
  // the label starts 4 + 20 = 24 to the right; the half is rounded down.
  x += (font ? font->unitWidth() / 2 : 0) + (metrics ? metrics->boxWidth : 0);
  qoStr label = markerLabel();
  if (label.length() > 0) drawing.addText(x, y, label, 1, 4);
  return 0;
}

int qocItemPrintControl::propertyGroup(int number) const {
  return number == 1 ? 1 : 0;
}

bool qocItemPrintControl::listGroupedProperties(qoPtrList<int>& numbers) const {
  numbers.append(1);
  return true;
}

bool qocItemPrintControl::listProperties(qoPtrList<int>& numbers) const {
  numbers.append(1);
  return true;
}

qocItemPrSwitch::qocItemPrSwitch() : show(0) {}

qocItemPrSwitch::~qocItemPrSwitch() {}

bool qocItemPrSwitch::copyFrom(const qocItem& source) {
  qocItem::copyFrom(source);
  // The cast accepts any switch, so show also passes between different kinds of switch.
  const qocItemPrSwitch* from = dynamic_cast<const qocItemPrSwitch*>(&source);
  if (from) show = from->show;
  return true;
}

qocPropField* qocItemPrSwitch::makePropertyField(qocItemParamList& panel, int& nextId, int number) {
  if (number != 1) return nullptr;
  qocPropField* field = nullptr;
  // Two results come back: the choice list to fill and, through the last argument, the row to
  // return. Each is tested separately.
  qoCellChoice* choice = addChoiceField(panel, nextId, 1, "表示", &field);
  if (choice) {
    // The entry keys are the parameter's values as text, 0 to hide and 1 to show.
    choice->addEntry("0", "非表示");
    choice->addEntry("1", "表示");
  }
  if (!field) traceLog("E:%s:%d\n", "qocItemPrSwitch", kPrSwitchFieldAllocFailed);
  return field;
}

bool qocItemPrSwitch::setParam(int number, int value) {
  if (number == 1) show = (unsigned char)value;
  return true;
}

int qocItemPrSwitch::param(int number) const {
  return number == 1 ? show : 0;
}

bool qocItemPrSwitch::writeBinary(qoByteBuffer& out) const {
  out.appendUInt8(0);
  out.appendInt8((signed char)show);
  return !out.failure();
}

bool qocItemPrSwitch::readBinary(qoMemReader& in) {
  in.readUInt8();  // the version: every version has the same record
  // Held apart from show until the read is known to have succeeded.
  unsigned char storedShow = in.readUInt8();
  if (in.failed) {
    traceLog("E:%s:%d\n", "qocItemPrSwitch", kPrSwitchRecordPastEnd);
    return false;
  }
  show = storedShow;
  return true;
}

bool qocItemPrSwitch::setProperty(qoStr key, qoStr value) {
  // The keys "off" and "on" work without a value; only "show" reads one, as a number.
  if (key == "off") show = 0;
  else if (key == "on") show = 1;
  else if (key == "show") show = (unsigned char)value.toInt();
  else return qocItem::setProperty(key, value);
  return true;
}

qoStr qocItemPrSwitch::getProperty(qoStr key) const {
  if (key == "show") return strFormat("%d", show);
  return qocItem::getProperty(key);
}

qoStr qocItemPrSwitch::markerLabel() const {
  // Any nonzero value counts as shown, not just 1.
  return qoStr(show ? "表示" : "非表示");
}
