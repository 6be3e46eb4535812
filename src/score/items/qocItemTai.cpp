/*
 * Holds one direction value, 1 or -1, and carries it between the drawing, the property panel,
 * numbered parameters, text keys and a two-byte record. The panel row, the parameter and the "dir"
 * key all work on the same field, so a change through one shows in the others. Other keys fall
 * back to the base item, while other parameter numbers are ignored.
 */
#include "qocItemTai.h"

#include <new>

#include "imgData.h"
#include "qoByteBuffer.h"
#include "qoCellKinds.h"
#include "qoMemReader.h"
#include "qoTrace.h"
#include "qocPropChoice.h"
#include "qofCodec.h"

qocItemTai::qocItemTai() : direction(1) { typeCode = 27; }

qocItemTai::~qocItemTai() {}

bool qocItemTai::copyFrom(const qocItem& source) {
  qocItem::copyFrom(source);
  // The cast yields null for an item of another kind; the base fields are then still copied, and
  // direction keeps its value.
  const qocItemTai* other = dynamic_cast<const qocItemTai*>(&source);
  if (other) direction = other->direction;
  return true;
}

qocItem* qocItemTai::clone() const {
  qocItemTai* copy = new (std::nothrow) qocItemTai();
  if (!copy) {
    traceLog("E:%s:%d\n", "qocItemTai", 39);
    return nullptr;
  }
  copy->copyFrom(*this);
  return copy;
}

bool qocItemTai::isStandalone() const { return false; }

int qocItemTai::draw(imgData& drawing, int x, int y, qocDrawFontBase* font) {
  // Cleared before the direction test, so a direction such as 0 leaves an empty drawing and not
  // the previous glyph.
  drawing.clear();
  if (direction == 1)
    drawing.addGlyph(x, y, font, 3, 4, 4, 0);
  else if (direction == -1)
    drawing.addGlyph(x, y, font, 4, 4, 4, 0);
  return 0;
}

qocPropField* qocItemTai::makePropertyField(qocItemParamList& panel, int& nextId, int number) {
  if (number != 1) return nullptr;
  qocPropChoice* field = new (std::nothrow) qocPropChoice(&panel, nextId, this, 1, qoStr("向き"));
  if (!field) {
    traceLog("E:%s:%d\n", "qocItemTai", 2);
    return nullptr;
  }
  if (field->cell) {
    // The entry keys are the decimal forms of the direction values that setParam stores and param
    // returns.
    field->cell->addEntry(qoStr("-1"), qoStr("上向き"));
    field->cell->addEntry(qoStr("1"), qoStr("下向き"));
  }
  return field;
}

int qocItemTai::propertyGroup(int number) const { return number == 1 ? 1 : 0; }

bool qocItemTai::listGroupedProperties(qoPtrList<int>& numbers) const {
  numbers.append(1);
  return true;
}

bool qocItemTai::listProperties(qoPtrList<int>& numbers) const {
  numbers.append(1);
  return true;
}

bool qocItemTai::setParam(int number, int value) {
  // There is no range check: 0 is stored as it is, and draw then adds no glyph.
  if (number == 1) direction = (signed char)value;
  return true;
}

int qocItemTai::param(int number) const { return number == 1 ? direction : 0; }

bool qocItemTai::writeBinary(qoByteBuffer& out) const {
  qofCodec codec;
  out.appendUInt8(0);
  out.appendInt8(codec.encode23(direction));
  return !out.failure();
}

bool qocItemTai::readBinary(qoMemReader& in) {
  qofCodec codec;
  // Skips the leading byte that writeBinary puts before the direction; its value is not examined.
  in.readUInt8();
  direction = (signed char)codec.decode23((signed char)in.readUInt8());
  return !in.failed;
}

bool qocItemTai::setProperty(qoStr key, qoStr value) {
  if (key == "dir") {
    if (value == "n")
      direction = 1;
    else if (value == "r")
      direction = -1;
    // An unknown "dir" value also ends here with true and is not passed to the base.
    return true;
  }
  return qocItem::setProperty(key, value);
}

qoStr qocItemTai::getProperty(qoStr key) const {
  if (key == "dir") {
    if (direction == -1) return qoStr("r");
    if (direction == 1) return qoStr("n");
  }
  return qocItem::getProperty(key);
}
