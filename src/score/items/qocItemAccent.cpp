/*
 * Holds a main mark, an optional added mark, three switched values and an instrument selection,
 * and carries them between the property panel, the text keys, the stored block and playback. The
 * value bytes and their flags are separate: setParam changes a value, setParamSwitch its flag, and
 * applyOffsets adds an offset only while its flag is on. The main mark steers the rest, since it
 * decides whether an added mark is offered in the panel and whether anything is drawn. writeBinary
 * and readBinary must agree on field order, with the version byte telling the reader where the
 * selection lies.
 */
#include "qocItemAccent.h"

#include <new>

#include "imgData.h"
#include "qoByteBuffer.h"
#include "qoCellKinds.h"
#include "qoGlyphMetrics.h"
#include "qoMemReader.h"
#include "qoTrace.h"
#include "qoaNameTables.h"
#include "qocDrawFontBase.h"
#include "qocPropChoice.h"
#include "qocPropInstrument.h"
#include "qocPropSlider.h"
#include "qofCodec.h"

// The two main marks that can take an added mark in the panel. The values are symbol codes, the
// same numbers markGlyph switches on.
static const int kTenuto = 1;
static const int kStacc = 3;

// The tables are constant, so a stack copy serves when the global service
// has not been made (tools and tests that never start the application).
int qocItemAccent::symbolCode(qoStr name) {
  qoaNameTables* tables = qoaNameTables::instance();
  if (tables) return tables->findArticulation(name);
  qoaNameTables local;
  return local.findArticulation(name);
}

qoStr qocItemAccent::symbolName(int code) {
  // Code 0 means no mark and is answered before a table is looked up.
  if (code == 0) return qoStr("");
  qoaNameTables* tables = qoaNameTables::instance();
  if (tables) return qoStr(tables->articulationKeyword(code));
  qoaNameTables local;
  return qoStr(local.articulationKeyword(code));
}

// All flags start at 0, so a new item changes no velocity.
qocItemAccent::qocItemAccent()
    : symbol(0),
      addSymbol(0),
      veloFlag(0),
      velo(0),
      offVeloFlag(0),
      offVelo(0),
      gateFlag(0),
      gate(100) {
  typeCode = 46;
}

qocItemAccent::~qocItemAccent() {}

bool qocItemAccent::copyFrom(const qocItem& source) {
  qocItem::copyFrom(source);
  const qocItemAccent* other = dynamic_cast<const qocItemAccent*>(&source);
  // When the source is another class the cast gives null, and only the base fields are taken over.
  if (other) {
    symbol = other->symbol;
    addSymbol = other->addSymbol;
    veloFlag = other->veloFlag;
    velo = other->velo;
    offVeloFlag = other->offVeloFlag;
    offVelo = other->offVelo;
    gateFlag = other->gateFlag;
    gate = other->gate;
    instrument.copyFrom(other->instrument);
  }
  return true;
}

qocItem* qocItemAccent::clone() const {
  qocItemAccent* copy = new (std::nothrow) qocItemAccent();
  if (!copy) {
    traceLog("E:%s:%d\n", "qocItemAccent", 1);
    return nullptr;
  }
  copy->copyFrom(*this);
  return copy;
}

bool qocItemAccent::isStandalone() const { return false; }

bool qocItemAccent::isNoteMark() const { return true; }

bool qocItemAccent::isFreeIncompatible() const {
  // An added mark settles the answer before the main mark is looked at, so even a plain tenuto
  // returns true once something is stacked on it.
  if (addSymbol != 0) return true;
  // tenuto, stacc, accent, circle, plus
  switch (symbol) {
    case 1:
    case 3:
    case 6:
    case 8:
    case 11: return false;
  }
  return true;
}

int qocItemAccent::markGlyph(int mark) const {
  // Marks 2, 4, 5 and 7 have one glyph for each side, the lower one numbered five higher (315
  // above, 320 below). Marks 1, 3 and 6 use the same glyph on both sides.
  bool above = startRow <= 0;
  switch (mark) {
    case 1: return 322;
    case 2: return above ? 315 : 320;
    case 3: return 323;
    case 4: return above ? 313 : 318;
    case 5: return above ? 314 : 319;
    case 6: return 321;
    case 7: return above ? 312 : 317;
  }
  return -1;
}

int qocItemAccent::draw(imgData& drawing, int x, int y, qocDrawFontBase* font) {
  drawing.clear();
  int code = markGlyph(symbol);
  // Without a glyph for the main mark the added mark is not drawn either, as it is placed relative
  // to the main one.
  if (code < 0) return 0;
  drawing.addGlyph(x, y, font, code, align, 4, 0);
  int added = markGlyph(addSymbol);
  if (added < 0) return 0;
  // The metrics are needed only for spacing; without a font both the extent and the gap count as
  // 0.
  qoGlyphMetrics* glyph = font ? font->glyph(added) : nullptr;
  int h = font ? font->unitHeight() : 0;
  // One and three quarter unit heights in integer arithmetic, each division rounding down: a
  // height of 10 gives 10 + 5 + 2 = 17.
  int gap = h + h / 2 + h / 4;
  if (startRow <= 0) {
    int below = glyph ? glyph->bottomExtent : 0;
    // The added glyph moves by the extent of its side facing the main mark plus the gap. With an
    // extent of 6 and a gap of 17 it is drawn at y - 23; the other branch mirrors this with
    // topExtent and y + 23.
    drawing.addGlyph(x, y - (below + gap), font, added, align, 4, 0);
  } else {
    int above = glyph ? glyph->topExtent : 0;
    drawing.addGlyph(x, y + (above + gap), font, added, align, 4, 0);
  }
  return 0;
}

qocPropField* qocItemAccent::makePropertyField(qocItemParamList& panel, int& nextId, int number) {
  qocPropField* field = nullptr;
  switch (number) {
    case 1: {
      qocPropChoice* choice =
          new (std::nothrow) qocPropChoice(&panel, nextId, this, 1, qoStr("追加ｼﾝﾎﾞﾙ"));
      // The entries are chosen from the main mark at the moment the field is made. For other main
      // marks the choice is still returned, but without entries from here.
      if (choice && choice->cell && (symbol == kStacc || symbol == kTenuto)) {
        choice->cell->addEntry(qoStr("0"), qoStr("なし"));
        // Tenuto is offered only under staccato, so it cannot be chosen as an addition to itself.
        if (symbol == kStacc) choice->cell->addEntry(qoStr("1"), qoStr("ﾃﾇｰﾄ"));
        choice->cell->addEntry(qoStr("6"), qoStr("ｱｸｾﾝﾄ"));
        choice->cell->addEntry(qoStr("7"), qoStr("ｱｸｾﾝﾄ2"));
      }
      field = choice;
      break;
    }
    case 2: field = new (std::nothrow) qocPropInstrument(&panel, nextId, this, 2); break;
    case 3:
      field = new (std::nothrow) qocPropSlider(&panel, nextId, this, 3, qoStr("ﾍﾞﾛｼﾃｨ"), -127, 127);
      break;
    case 4:
      field =
          new (std::nothrow) qocPropSlider(&panel, nextId, this, 4, qoStr("ｵﾌﾍﾞﾛｼﾃｨ"), -127, 127);
      break;
    case 5:
      field = new (std::nothrow) qocPropSlider(&panel, nextId, this, 5, qoStr("ｹﾞｰﾄ"), 0, 100);
      break;
    default: return nullptr;
  }
  // Only a failed allocation gets here with null; an unknown number has already returned without a
  // log entry.
  if (!field) traceLog("E:%s:%d\n", "qocItemAccent", 2);
  return field;
}

int qocItemAccent::propertyGroup(int number) const {
  switch (number) {
    case 1:
    case 2: return 1;
    case 3:
    case 4: return 2;
    case 5: return 3;
  }
  return 0;
}

bool qocItemAccent::listGroupedProperties(qoPtrList<int>& numbers) const {
  // The added mark is listed under the same condition that gives its choice field entries in
  // makePropertyField.
  if (symbol == kTenuto || symbol == kStacc) numbers.append(1);
  for (int number = 2; number <= 5; ++number) numbers.append(number);
  return true;
}

bool qocItemAccent::listProperties(qoPtrList<int>& numbers) const {
  if (symbol == kTenuto || symbol == kStacc) numbers.append(1);
  return true;
}

unsigned char qocItemAccent::paramSwitchKind(int number) const {
  if (number == 1) return 0;
  return qocItem::paramSwitchKind(number);
}

// Turning a switch off keeps the value beside it, so turning it on again restores the earlier
// setting. Numbers without a switch are ignored and still answer true.
bool qocItemAccent::setParamSwitch(int number, unsigned char on) {
  switch (number) {
    case 2: instrument.flag = (signed char)on; break;
    case 3: veloFlag = (signed char)on; break;
    case 4: offVeloFlag = (signed char)on; break;
    case 5: gateFlag = (signed char)on; break;
  }
  return true;
}

unsigned char qocItemAccent::paramSwitch(int number) const {
  switch (number) {
    case 1: return qocItem::paramSwitch(number);
    case 2: return (unsigned char)instrument.flag;
    case 3: return (unsigned char)veloFlag;
    case 4: return (unsigned char)offVeloFlag;
    case 5: return (unsigned char)gateFlag;
  }
  return 0;
}

bool qocItemAccent::setParam(int number, int value) {
  switch (number) {
    case 1: addSymbol = value; break;
    case 2: instrument.type = (signed char)value; break;
    case 3: velo = (signed char)value; break;
    case 4: offVelo = (signed char)value; break;
    case 5: gate = (signed char)value; break;
  }
  return true;
}

int qocItemAccent::param(int number) const {
  switch (number) {
    case 1: return addSymbol;
    case 2: return instrument.type;
    case 3: return velo;
    case 4: return offVelo;
    case 5: return gate;
  }
  return 0;
}

bool qocItemAccent::setParamText(int number, qoStr text) {
  if (number == 2) instrument.name = text;
  return true;
}

qoStr qocItemAccent::paramText(int number) const {
  if (number == 2) return instrument.name;
  return qoStr("");
}

bool qocItemAccent::writeBinary(qoByteBuffer& out) const {
  qofCodec codec;
  out.appendUInt8(2);
  // readBinary takes the fields in exactly this order for version 2. The version byte, the two
  // symbols and the six flag and value bytes make 11 bytes before the instrument record.
  out.appendInt16(codec.encode40(symbol));
  out.appendInt8(veloFlag);
  out.appendInt8(velo);
  out.appendInt8(offVeloFlag);
  out.appendInt8(offVelo);
  out.appendInt8(gateFlag);
  out.appendInt8(gate);
  out.appendInt16(codec.encode40(addSymbol));
  return instrument.write(out);
}

bool qocItemAccent::readBinary(qoMemReader& in) {
  qofCodec codec;
  int version = in.readUInt8();
  symbol = codec.decode40(in.readInt16());
  bool ok = true;
  // Versions 0 and 1 keep the selection between the symbol and the flag bytes. It has to be read
  // at this point, or every later field would be taken from the wrong position.
  if (version < 2) ok = instrument.readOld(in);
  veloFlag = (signed char)in.readUInt8();
  velo = (signed char)in.readUInt8();
  offVeloFlag = (signed char)in.readUInt8();
  offVelo = (signed char)in.readUInt8();
  gateFlag = (signed char)in.readUInt8();
  gate = (signed char)in.readUInt8();
  // Version 0 has no such field, so addSymbol keeps the value it had before the read.
  if (version >= 1) addSymbol = codec.decode40(in.readInt16());
  // The two version tests exclude each other, so ok holds the result of whichever selection read
  // took place.
  if (version >= 2) ok = instrument.read(in);
  return ok && !in.failed;
}

bool qocItemAccent::setProperty(qoStr key, qoStr value) {
  if (key == "symbol") {
    symbol = symbolCode(value);
  } else if (key == "add") {
    addSymbol = symbolCode(value);
  } else if (key == "velo") {
    // Setting a velocity or gate by key also turns its flag on, unlike setParam, which leaves the
    // flag alone.
    velo = (signed char)value.toInt();
    veloFlag = 1;
  } else if (key == "gate") {
    gate = (signed char)value.toInt();
    gateFlag = 1;
  } else {
    return qocItem::setProperty(key, value);
  }
  return true;
}

qoStr qocItemAccent::getProperty(qoStr key) const {
  if (key == "symbol") return symbolName(symbol);
  if (key == "add") return symbolName(addSymbol);
  return qocItem::getProperty(key);
}

// The caller gets the item's own record, not a copy: changes made through the pointer change this
// item, and the pointer is valid only while the item lives.
qocFlagText* qocItemAccent::textRecord() { return &instrument; }

bool qocItemAccent::applyOffsets(int& velocity, int& releaseVelocity) {
  // The offset is added to what the caller passes in: velocity 80 with velo -10 becomes 70. With
  // the flag off the caller's value is untouched.
  if (veloFlag) velocity += velo;
  if (offVeloFlag) releaseVelocity += offVelo;
  return true;
}

// Returns the gate even while its flag is off, so a caller has to ask flagA whether it applies.
int qocItemAccent::levelA() const { return gate; }

bool qocItemAccent::flagA() const { return gateFlag != 0; }
