// Item rows of a 7.0 file for notes, rests, ties, accidentals, marks and
// ornaments: each writes the binary form its item class reads, taking its
// values from the item's parameters (absent ones read as 0 or empty).

#include "qof0700.h"

#include "qofDataRec148.h"

// The head with kind 7 goes to data1, the fixed bytes to data2 in the order they are read back,
// and the properties to data3. The number given to beginProperties matches the property calls that
// follow it, here and in the converters below, so change both together.
bool qof0700::convertNote(qofDataRec148& item) {
  writeItemHead(item, 7, 0, 0);
  qoFsMem& data = item.data2;
  data.writeUInt8(0);
  data.writeUInt8(paramNumber(item, "len") & 0xFF);
  data.writeUInt8(paramGiven(item, "dot") ? paramNumber(item, "dot") & 0xFF : 0);
  // A missing division is written as 1, while missing dots are written as 0. A division that is
  // given goes out as it reads, with no lower limit.
  data.writeUInt8(paramGiven(item, "div") ? paramNumber(item, "div") & 0xFF : 1);
  data.writeUInt8(item.valueOf("dir") == "r" ? 2 : 1);
  qoStr head = item.valueOf("head");
  // A missing or unknown head falls to 2, so every note gets a head byte between 2 and 5.
  data.writeUInt8(head == "mute" ? 3 : head == "stroke" ? 4 : head == "stroke.m" ? 5 : 2);
  beginProperties(item.data3, 1);
  return addWordProperty(item.data3, 71, paramNumber(item, "velo"), 1);
}

// A rest shares a note's leading byte, length, dots and division, in the same order, then stops:
// it has no direction or head byte and announces no properties.
bool qof0700::convertRest(qofDataRec148& item) {
  writeItemHead(item, 5, 0, 0);
  qoFsMem& data = item.data2;
  data.writeUInt8(0);
  data.writeUInt8(paramNumber(item, "len") & 0xFF);
  data.writeUInt8(paramGiven(item, "dot") ? paramNumber(item, "dot") & 0xFF : 0);
  data.writeUInt8(paramGiven(item, "div") ? paramNumber(item, "div") & 0xFF : 1);
  return beginProperties(item.data3, 0);
}

// A tie's direction bytes run the other way from a note's.
bool qof0700::convertTie(qofDataRec148& item) {
  writeItemHead(item, 8, 0, 0);
  item.data2.writeUInt8(0);
  // A missing "dir" falls on the 2 side, where a note without one gets 1.
  item.data2.writeUInt8(item.valueOf("dir") == "r" ? 1 : 2);
  return beginProperties(item.data3, 0);
}

bool qof0700::convertNoteKey(qofDataRec148& item) {
  writeItemHead(item, 6, 0, 0);
  item.data2.writeUInt8(0);
  // A negative number keeps its low 8 bits: -1 is written as 255.
  item.data2.writeUInt8(paramNumber(item, "trans") & 0xFF);
  return beginProperties(item.data3, 0);
}

// Picks the layout from the "symbol" parameter. Whole strings are compared, so "stacc" does not
// catch "stacc.s" and the order of the tests is free. An unknown or missing symbol still gets a
// full record with code 0, unlike an unknown keyword in convertItems, which leaves the streams
// empty.
bool qof0700::convertSymbol(qofDataRec148& item) {
  qoStr symbol = item.valueOf("symbol");
  if (symbol == "marterato") return convertGateMark(item, 4);
  if (symbol == "stacc.s") return convertGateMark(item, 5);
  if (symbol == "stacc") return convertGateMark(item, 3);
  // "accent" alone carries a velocity only; "accent2" is a gate mark.
  if (symbol == "accent") return convertVelocityMark(item, 6);
  if (symbol == "accent2") return convertGateMark(item, 7);
  if (symbol == "tenuto") return convertGateMark(item, 1);
  if (symbol == "open") return convertSymbolMark(item, 8, 0);
  if (symbol == "open.s") return convertSymbolMark(item, 8, 1);
  if (symbol == "open.e") return convertSymbolMark(item, 8, 2);
  if (symbol == "close") return convertSymbolMark(item, 9, 0);
  if (symbol == "fermata") return convertFermata(item);
  if (symbol == "pedal.on") return convertPedalOn(item);
  if (symbol == "pedal.off") return convertPedalOff(item);
  return convertSymbolMark(item, 0, 0);
}

// Shares kind 11 with convertGateMark, so the mark numbers of both must stay distinct; this form
// announces one property instead of two.
bool qof0700::convertVelocityMark(qofDataRec148& item, int mark) {
  writeItemHead(item, 11, 0, 0);
  item.data2.writeUInt8(0);
  item.data2.writeUInt16(mark & 0xFFFF);
  beginProperties(item.data3, 1);
  return addWordProperty(item.data3, 71, paramNumber(item, "velo"), 1);
}

// Both properties are written even when the item lacks the parameters, so the announced 2 holds.
bool qof0700::convertGateMark(qofDataRec148& item, int mark) {
  writeItemHead(item, 11, 0, 0);
  item.data2.writeUInt8(0);
  item.data2.writeUInt16(mark & 0xFFFF);
  beginProperties(item.data3, 2);
  addWordProperty(item.data3, 77, paramNumber(item, "gate"), 1);
  return addWordProperty(item.data3, 71, paramNumber(item, "velo"), 1);
}

// Kind 10 has a variant byte after the 16-bit code, which the kind 11 marks lack. The three "open"
// symbols differ in this byte alone.
bool qof0700::convertSymbolMark(qofDataRec148& item, int code, int variant) {
  writeItemHead(item, 10, 0, 0);
  item.data2.writeUInt8(0);
  item.data2.writeUInt16(code & 0xFFFF);
  item.data2.writeUInt8(variant & 0xFF);
  return beginProperties(item.data3, 0);
}

bool qof0700::convertFermata(qofDataRec148& item) {
  writeItemHead(item, 16, 0, 0);
  item.data2.writeUInt8(0);
  int length = paramNumber(item, "fermata");
  beginProperties(item.data3, 1);
  // The same length is both ends of the range and the curve is 0, which makes it a constant value.
  return addRangeProperty(item.data3, 70, length, length, 0, 1);
}

// The pedal mark stands a little before and above its place.
bool qof0700::convertPedalOn(qofDataRec148& item) {
  // An item at position 48, row 2 gets a head with position 45, row 1. Pedal off below keeps its
  // place unshifted.
  writeItemHead(item, 26, -3, -1);
  item.data2.writeUInt8(0);
  beginProperties(item.data3, 1);
  return addWordProperty(item.data3, 93, 127, 1);
}

bool qof0700::convertPedalOff(qofDataRec148& item) {
  writeItemHead(item, 25, 0, 0);
  item.data2.writeUInt8(0);
  return beginProperties(item.data3, 0);
}

bool qof0700::convertTrill(qofDataRec148& item) {
  writeItemHead(item, 29, 0, 0);
  item.data2.writeUInt8(0);
  item.data2.writeUInt8(paramNumber(item, "len") & 0xFF);
  // A missing "note.key" reads as 0 and so gives 0; it takes a number below 0 to give 2.
  item.data2.writeUInt8(paramNumber(item, "note.key") < 0 ? 2 : 0);
  beginProperties(item.data3, 1);
  return addRangeProperty(item.data3, 71, paramNumber(item, "velo.s"), paramNumber(item, "velo.n"), 0, 1);
}

// The velocity range of an arpeggio or tremolo with its curve.
static bool addVelocityRange(qof0700& reader, qofDataRec148& item) {
  // Both ends are read first because rangeCurve needs them along with "velo.c". This helper starts
  // the property list itself, so its callers must not call beginProperties.
  int first = qof0700::paramNumber(item, "velo.s");
  int second = qof0700::paramNumber(item, "velo.e");
  int curve = reader.rangeCurve(first, second, qof0700::paramNumber(item, "velo.c"));
  reader.beginProperties(item.data3, 1);
  return reader.addRangeProperty(item.data3, 71, first, second, curve, 1);
}

bool qof0700::convertArpeggio(qofDataRec148& item) {
  writeItemHead(item, 28, 0, 0);
  item.data2.writeUInt8(0);
  item.data2.writeUInt8(item.valueOf("dir") == "d" ? 2 : 1);
  // The step is 256 divided by the note length; without a length there is
  // nothing to divide by and the step is 0.
  int length = paramNumber(item, "len");
  // Whole-number division drops the rest: length 16 gives 16, length 12 gives 21, and a length
  // above 256 gives 0. Length 1 gives 256, which is why the step needs 16 bits.
  item.data2.writeUInt16(length != 0 ? (256 / length) & 0xFFFF : 0);
  return addVelocityRange(*this, item);
}

bool qof0700::convertTremolo(qofDataRec148& item) {
  writeItemHead(item, 30, 0, 0);
  item.data2.writeUInt8(0);
  int length = paramNumber(item, "len");
  // Lengths 8, 16, 32 and 64 give 1 to 4 strokes. Another length, or none, gets 3, the same as 32.
  int strokes = length == 8 ? 1 : length == 16 ? 2 : length == 32 ? 3 : length == 64 ? 4 : 3;
  item.data2.writeUInt8(strokes);
  item.data2.writeUInt8(1);
  return addVelocityRange(*this, item);
}

bool qof0700::convertAttack(qofDataRec148& item) {
  writeItemHead(item, 27, 0, 0);
  item.data2.writeUInt8(0);
  item.data2.writeUInt8(paramNumber(item, "len") & 0xFF);
  // The presence of "short" counts here, not its value.
  item.data2.writeUInt8(paramFlag(item, "short"));
  beginProperties(item.data3, 2);
  addWordProperty(item.data3, 71, paramNumber(item, "velo.s"), 1);
  return addWordProperty(item.data3, 69, item.valueOf("base") == "atk" ? 100 : 0, 1);
}
