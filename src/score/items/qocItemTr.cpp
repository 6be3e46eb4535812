/*
 * Implements a note mark whose four play curves are driven by one table, kTrCurves, while
 * accidental, divisions and instrument are handled by hand. Parameter calls ask the table for a
 * row first and treat numbers 1 to 3 themselves; copying, writing and reading also pass the curves
 * to the table. Text keys change the same fields as the parameters, and draw uses only the
 * accidental. A record is read into temporaries and applied once it proves complete.
 */
#include "qocItemTr.h"

#include <new>

#include "imgData.h"
#include "qoByteBuffer.h"
#include "qoCellKinds.h"
#include "qoGlyphMetrics.h"
#include "qoMemReader.h"
#include "qoTrace.h"
#include "qocDrawFontBase.h"
#include "qocPropChoice.h"
#include "qocPlayCurves.h"
#include "qocPropCurve.h"
#include "qocPropInstrument.h"
#include "qocRowRange.h"
#include "qofCodec.h"

// Error numbers of this class (ours).
static const int kTrCloneFailed = 1;
static const int kTrFieldFailed = 2;
static const int kTrRecordShort = 3;
static const int kTrNoDivisions = 4;

// The divisions are stored in a signed byte: set past it, the low byte
// would read back as another note value (200 as -56).
static const qocRowRange kTrDivisionsRange(0, 127);

static const int kTrGlyph = 224;

namespace {

// The play curves, parameters 4..7.
const qocPlayCurves<qocItemTr> kTrCurves(4);

// The accidental's glyph; 0 for none.
int trAccidentalGlyph(int accidental) {
  // The glyph codes do not follow the accidental values: 2 gives 227 and 3 gives 226, so the code
  // cannot be computed as 224 plus the value.
  switch (accidental) {
    case 1: return 225;
    case 2: return 227;
    case 3: return 226;
  }
  return 0;
}

// A missing font or glyph measures 0, so draw can do its arithmetic without checks of its own.
int trGlyphHeight(qocDrawFontBase* font, int code) {
  qoGlyphMetrics* glyph = font ? font->glyph(code) : nullptr;
  return glyph ? glyph->boxHeight : 0;
}

}  // namespace

qocItemTr::qocItemTr()
    : divisions(32),
      accidental(0),
      velocitySwitch(0),
      offVelocitySwitch(0),
      velocityJitterSwitch(0),
      timingJitterSwitch(0) {
  typeCode = 28;
  // Point 3 is a curve's start, 4 its end and 5 its rate. Points not set here keep the values
  // qocRampValues starts with.
  velocity.set(4, -10);
  velocity.set(5, -40);
  timingJitter.set(3, 5);
  timingJitter.set(4, 10);
}

qocItemTr::~qocItemTr() {}

// A source of another class still hands over the base fields; the trill's own fields then stay as
// they are and the result is still true.
bool qocItemTr::copyFrom(const qocItem& source) {
  qocItem::copyFrom(source);
  const qocItemTr* other = dynamic_cast<const qocItemTr*>(&source);
  if (!other) return true;
  divisions = other->divisions;
  accidental = other->accidental;
  instrument.copyFrom(other->instrument);
  kTrCurves.copy(*this, *other);
  return true;
}

qocItem* qocItemTr::clone() const {
  qocItemTr* copy = new (std::nothrow) qocItemTr();
  if (!copy) {
    traceLog("E:%s:%d\n", "qocItemTr", kTrCloneFailed);
    return nullptr;
  }
  copy->copyFrom(*this);
  return copy;
}

bool qocItemTr::isStandalone() const {
  return false;
}

bool qocItemTr::isNoteMark() const {
  return true;
}

bool qocItemTr::isFreeIncompatible() const {
  return true;
}

int qocItemTr::draw(imgData& drawing, int x, int y, qocDrawFontBase* font) {
  drawing.clear();
  drawing.addGlyph(x, y, font, kTrGlyph, 4, 4, 0);
  int code = trAccidentalGlyph(accidental);
  if (code == 0) return 0;
  // Half the sign, half the accidental and one unit are stacked upwards. With heights 21 and 15
  // and a unit of 4, a is 10, b is 8 (the half rounded up) and the accidental goes to y - 22.
  // Without a font all three are 0 and both glyphs share y.
  int a = trGlyphHeight(font, kTrGlyph) / 2;
  int h = trGlyphHeight(font, code);
  int b = h - h / 2;
  int v = font ? font->unitHeight() : 0;
  drawing.addGlyph(x, y - a - b - v, font, code, 4, 4, 0);
  return 0;
}

qocPropField* qocItemTr::makePropertyField(qocItemParamList& panel, int& nextId, int number) {
  qocPropField* field = nullptr;
  qoCellChoice* choice = nullptr;
  // Only the curve numbers 4 to 7 have a row, which supplies the label and the range. The other
  // numbers get null here and are told apart below.
  const qocPlayCurves<qocItemTr>::Row* row = kTrCurves.row(number);
  if (row) {
    field = new (std::nothrow)
        qocPropCurve(&panel, nextId, this, number, qoStr(row->label), row->minimum, row->maximum, 0);
  } else if (number == 1) {
    choice = addChoiceField(panel, nextId, 1, "臨時記号", &field);
    if (choice) {
      choice->addEntry("0", "なし");
      choice->addEntry("2", "フラット");
      choice->addEntry("3", "シャープ");
      choice->addEntry("1", "ナチュラル");
    }
  } else if (number == 2) {
    choice = addChoiceField(panel, nextId, 2, "分割数", &field);
    if (choice) {
      choice->addEntry("8", "８分音符");
      choice->addEntry("16", "１６分音符");
      choice->addEntry("32", "３２分音符");
      choice->addEntry("64", "６４分音符");
    }
  } else if (number == 3) {
    field = new (std::nothrow) qocPropInstrument(&panel, nextId, this, 3);
  } else {
    return nullptr;
  }
  if (!field) traceLog("E:%s:%d\n", "qocItemTr", kTrFieldFailed);
  return field;
}

int qocItemTr::propertyGroup(int number) const {
  if (number >= 1 && number <= 3) return 1;
  if (number == 4 || number == 5) return 2;
  if (number == 6 || number == 7) return 14;
  return 0;
}

bool qocItemTr::listGroupedProperties(qoPtrList<int>& numbers) const {
  for (int number = 1; number <= 7; ++number) numbers.append(number);
  return true;
}

bool qocItemTr::listProperties(qoPtrList<int>& numbers) const {
  numbers.append(1);
  numbers.append(2);
  return true;
}

bool qocItemTr::setParamSwitch(int number, unsigned char on) {
  const qocPlayCurves<qocItemTr>::Row* row = kTrCurves.row(number);
  // row->on is a pointer to the switch member, so this one line serves all four curves.
  if (row) this->*row->on = (signed char)on;
  else if (number == 3) instrument.flag = (signed char)on;
  return true;
}

unsigned char qocItemTr::paramSwitch(int number) const {
  const qocPlayCurves<qocItemTr>::Row* row = kTrCurves.row(number);
  if (row) return (unsigned char)(this->*row->on);
  if (number == 3) return (unsigned char)instrument.flag;
  return 0;
}

bool qocItemTr::setParam(int number, int value) {
  switch (number) {
    case 1: accidental = (signed char)value; break;
    case 2: divisions = kTrDivisionsRange.clamp(value); break;
    case 3: instrument.type = (signed char)value; break;
  }
  return true;
}

int qocItemTr::param(int number) const {
  switch (number) {
    case 1: return accidental;
    case 2: return divisions;
    case 3: return instrument.type;
  }
  return 0;
}

bool qocItemTr::setParamPoint(int number, int index, int value) {
  // The table is asked first because a number without a row must not reach setPoint; number 3 is
  // then handled apart.
  if (kTrCurves.row(number)) return kTrCurves.setPoint(*this, number, index, value);
  if (number == 3) instrument.flag = (signed char)value;
  return true;
}

int qocItemTr::paramPoint(int number, int index) const {
  return kTrCurves.point(*this, number, index);
}

bool qocItemTr::setParamText(int number, qoStr text) {
  if (number == 3) instrument.name = text;
  return true;
}

qoStr qocItemTr::paramText(int number) const {
  return number == 3 ? instrument.name : qoStr("");
}

bool qocItemTr::writeBinary(qoByteBuffer& out) const {
  qofCodec codec;
  out.appendUInt8(1);
  out.appendInt8(divisions);
  // The accidental is stored in encode42's form, so readBinary has to pass the byte through
  // decode42 before using it.
  out.appendInt8(codec.encode42(accidental));
  kTrCurves.write(*this, out);
  return instrument.write(out);
}

bool qocItemTr::readBinary(qoMemReader& in) {
  qofCodec codec;
  int version = in.readUInt8();
  int storedDivisions = (signed char)in.readUInt8();
  int storedAccidental = codec.decode42((signed char)in.readUInt8());
  qocFlagText storedInstrument;
  // The selection's place depends on the version: before the curves in version 0, after them from
  // version 1 on. Reading it at the wrong point would shift every curve byte that follows.
  if (version == 0) storedInstrument.readOld(in);
  qocPlayCurves<qocItemTr>::Stored storedCurves;
  qocPlayCurves<qocItemTr>::read(in, storedCurves);
  if (version >= 1) storedInstrument.read(in);
  // One check after the last read is enough, because nothing has reached the item yet. The
  // assignments must stay below it.
  if (in.failed) {
    traceLog("E:%s:%d\n", "qocItemTr", kTrRecordShort);
    return false;
  }
  divisions = storedDivisions;
  accidental = (signed char)storedAccidental;
  instrument.copyFrom(storedInstrument);
  kTrCurves.apply(*this, storedCurves);
  return true;
}

bool qocItemTr::setProperty(qoStr key, qoStr value) {
  if (key == "len") {
    // Going through setParam applies the same limit as the editor: "len" with 200 stores 127.
    setParam(2, value.toInt());
  } else if (key == "note.key") {
    // The key's number is a pitch alteration, not the stored value: "0" means a natural and stores
    // 1, while "off" stores 0. A text that matches none of the four leaves the accidental alone.
    if (value == "off") accidental = 0;
    else if (value == "0") accidental = 1;
    else if (value == "-1") accidental = 2;
    else if (value == "+1") accidental = 3;
  } else {
    return qocItem::setProperty(key, value);
  }
  return true;
}

qoStr qocItemTr::getProperty(qoStr key) const {
  if (key == "len") return qoStr(divisions);
  if (key == "note.key") {
    // An accidental outside 0..3, which setParam can store, matches no case and falls through to
    // the base's answer.
    switch (accidental) {
      case 0: return qoStr("off");
      case 1: return qoStr("0");
      case 2: return qoStr("-1");
      case 3: return qoStr("+1");
    }
  }
  return qocItem::getProperty(key);
}

int qocItemTr::durationTicks(int ticksPerQuarter) const {
  // With 480 ticks per quarter and 32 divisions one alternating note lasts 1920 / 32 = 60 ticks.
  return wholeNoteTicks(ticksPerQuarter, 1, divisions, "qocItemTr", kTrNoDivisions);
}

qocFlagText* qocItemTr::textRecord() {
  // The pointer leads into the item itself, so it is valid only while the item lives, and writing
  // through it changes the instrument selection directly.
  return &instrument;
}
