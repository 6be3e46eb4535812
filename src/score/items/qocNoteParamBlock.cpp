/*
 * Holds two independent halves of note values and converts four of them to and from decimal text.
 * The text setters go through one parser that limits the value, while copyFrom and direct writes
 * to the public fields store what they are given.
 */
#include "qocNoteParamBlock.h"

static short valueFromText(qoStr text) {
  if (text.length() == 0) return 0;
  double value = text.toDouble();
  // Written so that a text such as "nan" clamps to 0 as well.
  if (!(value > 0.0)) value = 0.0;
  // The limits are applied before the cast, since converting a double outside the range of short
  // is undefined. So "12.9" stores 12, "-5" stores 0 and "40000" stores 30000.
  if (value > 30000.0) value = 30000.0;
  return (short)value;
}

qocNoteParamBlock::qocNoteParamBlock()
    : aFlag(0), aValue(0), aFirst(500), aSecond(500), bFlag(0), bValue(0), bFirst(200), bSecond(500) {}

qocNoteParamBlock::~qocNoteParamBlock() {}

bool qocNoteParamBlock::copyFrom(const qocNoteParamBlock& other) {
  aFlag = other.aFlag;
  aValue = other.aValue;
  aFirst = other.aFirst;
  aSecond = other.aSecond;
  bFlag = other.bFlag;
  bValue = other.bValue;
  bFirst = other.bFirst;
  bSecond = other.bSecond;
  return true;
}

bool qocNoteParamBlock::setAFirstText(qoStr text) {
  aFirst = valueFromText(text);
  return true;
}

bool qocNoteParamBlock::setBFirstText(qoStr text) {
  bFirst = valueFromText(text);
  return true;
}

bool qocNoteParamBlock::setASecondText(qoStr text) {
  aSecond = valueFromText(text);
  return true;
}

bool qocNoteParamBlock::setBSecondText(qoStr text) {
  bSecond = valueFromText(text);
  return true;
}

qoStr qocNoteParamBlock::aFirstText() const {
  return strFormat("%d", aFirst);
}

qoStr qocNoteParamBlock::bFirstText() const {
  return strFormat("%d", bFirst);
}

qoStr qocNoteParamBlock::aSecondText() const {
  return strFormat("%d", aSecond);
}

qoStr qocNoteParamBlock::bSecondText() const {
  return strFormat("%d", bSecond);
}
