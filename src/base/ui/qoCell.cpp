/*
 * Default behaviour for cells: the value is kept only as text and parsed or written on demand, and
 * pointer and edit input is refused until a derived kind takes it.
 */
#include "qoCell.h"

#include "qoCellList.h"
#include "qoCellHost.h"

qoCell::qoCell(int kind)
    : id(-1), kind(kind), x(0), y(0), width(0), height(0), stretch(0), disabled(0), owner(nullptr) {}

qoCell::~qoCell() {}

qoStr qoCell::text() const {
  return m_text;
}

bool qoCell::setText(qoStr text) {
  m_text = text;
  return true;
}

int qoCell::value() const {
  return m_text.toInt();
}

bool qoCell::setValue(int value) {
  m_text = qoStr(value);
  return true;
}

bool qoCell::notify(int code) {
  if (!owner) return false;
  return owner->onCellCommand(id, code);
}

bool qoCell::draw(qoDraw&, int, int) {
  return true;
}

bool qoCell::mouseDown(int, int) {
  return false;
}

bool qoCell::mouseDrag(int, int) {
  return false;
}

bool qoCell::mouseUp(int, int) {
  return false;
}

bool qoCell::commitEdit(qoStr) {
  return false;
}

qoCellHost* qoCell::host() const {
  return owner ? owner->host : nullptr;
}

bool qoCell::contains(int px, int py) const {
  // Half-open box: a width of 10 takes px 0 to 9, and a zero-sized cell contains nothing.
  return px >= 0 && py >= 0 && px < width && py < height;
}
