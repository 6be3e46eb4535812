/*
 * Holds an accent word with two velocity offsets and an instrument selection, and gives them to
 * the property panel, the saved record and playback. Parameter numbers 1, 2 and 3 mean the
 * selection, the velocity and the release velocity in each accessor, so a change to the numbering
 * must be made in all of them. A switch and its value are stored apart: turning an offset off
 * keeps its number, and applyOffsets looks at the switch when the note is played.
 */
#include "qocItemSfz.h"

#include <new>

#include "imgData.h"
#include "qoByteBuffer.h"
#include "qoMemReader.h"
#include "qoNumeric.h"
#include "qoTrace.h"
#include "qocPropInstrument.h"
#include "qocPropSlider.h"

// Error numbers of this class (ours).
static const int kSfzCloneFailed = 1;
static const int kSfzFieldFailed = 2;
static const int kSfzRecordShort = 3;
static const int kSfzVeloLimit = 127;

// Limits before narrowing: 200 becomes 127, where a bare cast to signed char would usually give
// -56, and -128 becomes -127.
static signed char sfzOffset(int value) {
  return (signed char)clampTo(value, -kSfzVeloLimit, kSfzVeloLimit);
}

// The velocity switch starts on but its offset is 0, so a new mark leaves the note's velocity as
// it is until an offset is set.
qocItemSfz::qocItemSfz() : veloOn(1), velo(0), offVeloOn(0), offVelo(0) {
  typeCode = 45;
}

qocItemSfz::~qocItemSfz() {}

bool qocItemSfz::copyFrom(const qocItem& source) {
  qocItem::copyFrom(source);
  const qocItemSfz* other = dynamic_cast<const qocItemSfz*>(&source);
  if (other) {
    text = other->text;
    instrument.copyFrom(other->instrument);
    veloOn = other->veloOn;
    velo = other->velo;
    offVeloOn = other->offVeloOn;
    offVelo = other->offVelo;
  }
  return true;
}

qocItem* qocItemSfz::clone() const {
  qocItemSfz* copy = new (std::nothrow) qocItemSfz();
  if (!copy) {
    traceLog("E:%s:%d\n", "qocItemSfz", kSfzCloneFailed);
    return nullptr;
  }
  copy->copyFrom(*this);
  return copy;
}

bool qocItemSfz::isStandalone() const {
  return false;
}

bool qocItemSfz::isNoteMark() const {
  return true;
}

bool qocItemSfz::isFreeIncompatible() const {
  return true;
}

int qocItemSfz::draw(imgData& drawing, int x, int y, qocDrawFontBase* font) {
  drawing.clear();
  drawing.addDynamics(x, y, text, font, 4, 11);
  return 0;
}

qocPropField* qocItemSfz::makePropertyField(qocItemParamList& panel, int& nextId, int number) {
  qocPropField* field = nullptr;
  switch (number) {
    case 1: field = new (std::nothrow) qocPropInstrument(&panel, nextId, this, 1); break;
    case 2:
      field = new (std::nothrow) qocPropSlider(&panel, nextId, this, 2, qoStr("ﾍﾞﾛｼﾃｨ"),
                                               -kSfzVeloLimit, kSfzVeloLimit);
      break;
    case 3:
      field = new (std::nothrow) qocPropSlider(&panel, nextId, this, 3, qoStr("ｵﾌﾍﾞﾛｼﾃｨ"),
                                               -kSfzVeloLimit, kSfzVeloLimit);
      break;
    // Returns at once, so that an unknown number is not logged below as a failed allocation.
    default: return nullptr;
  }
  if (!field) traceLog("E:%s:%d\n", "qocItemSfz", kSfzFieldFailed);
  return field;
}

int qocItemSfz::propertyGroup(int number) const {
  if (number == 1) return 1;
  if (number == 2 || number == 3) return 2;
  return 0;
}

bool qocItemSfz::listGroupedProperties(qoPtrList<int>& numbers) const {
  for (int number = 1; number <= 3; ++number) numbers.append(number);
  return true;
}

bool qocItemSfz::setParamSwitch(int number, unsigned char on) {
  switch (number) {
    case 1: instrument.flag = (signed char)on; break;
    case 2: veloOn = on; break;
    case 3: offVeloOn = on; break;
  }
  return true;
}

unsigned char qocItemSfz::paramSwitch(int number) const {
  switch (number) {
    case 1: return (unsigned char)instrument.flag;
    case 2: return veloOn;
    case 3: return offVeloOn;
  }
  return 0;
}

bool qocItemSfz::setParam(int number, int value) {
  switch (number) {
    case 1: instrument.type = (signed char)value; break;
    case 2: velo = sfzOffset(value); break;
    case 3: offVelo = sfzOffset(value); break;
  }
  return true;
}

int qocItemSfz::param(int number) const {
  switch (number) {
    case 1: return instrument.type;
    case 2: return velo;
    case 3: return offVelo;
  }
  return 0;
}

bool qocItemSfz::setParamText(int number, qoStr value) {
  if (number == 1) instrument.name = value;
  return true;
}

qoStr qocItemSfz::paramText(int number) const {
  return number == 1 ? instrument.name : qoStr("");
}

bool qocItemSfz::writeBinary(qoByteBuffer& out) const {
  // This version byte tells readBinary that the selection comes last; the order of the writes
  // below must match its reads.
  out.appendUInt8(1);
  out.appendShortString(text);
  out.appendUInt8(veloOn);
  out.appendInt8(velo);
  out.appendUInt8(offVeloOn);
  out.appendInt8(offVelo);
  instrument.write(out);
  return !out.failure();
}

bool qocItemSfz::readBinary(qoMemReader& in) {
  // The fields are read into locals and assigned only after the one failure check, so a short
  // record cannot leave the item half changed.
  int version = in.readUInt8();
  qoStr word = in.readShortString();
  qocFlagText selection;
  // Just one of the two selection reads runs, here or after the four bytes. Reading it in the
  // wrong place would take velocity bytes for the selection and shift all that follows.
  if (version == 0) selection.readOld(in);
  unsigned char storedVeloOn = in.readUInt8();
  // The cast brings back the sign: an offset of -10 is stored as the byte 246 and becomes -10
  // again.
  signed char storedVelo = (signed char)in.readUInt8();
  unsigned char storedOffVeloOn = in.readUInt8();
  signed char storedOffVelo = (signed char)in.readUInt8();
  if (version != 0) selection.read(in);
  if (in.failed) {
    traceLog("E:%s:%d\n", "qocItemSfz", kSfzRecordShort);
    return false;
  }
  text = word;
  instrument.copyFrom(selection);
  veloOn = storedVeloOn;
  velo = storedVelo;
  offVeloOn = storedOffVeloOn;
  offVelo = storedOffVelo;
  return true;
}

// The default word is filled in after the key is handled, so it also applies to keys passed to the
// base and to an empty "text". Setting "velo" to "200" on a new mark gives velo 127 and the text
// "sfz".
bool qocItemSfz::setProperty(qoStr key, qoStr value) {
  if (key == "text") text = value;
  else if (key == "velo") velo = sfzOffset(value.toInt());
  else qocItem::setProperty(key, value);
  // A mark that has been given any key has a word to show.
  if (text.length() == 0) text = "sfz";
  return true;
}

qoStr qocItemSfz::getProperty(qoStr key) const {
  if (key == "text") return text;
  return qocItem::getProperty(key);
}

qocFlagText* qocItemSfz::textRecord() {
  return &instrument;
}

bool qocItemSfz::applyOffsets(int& velocity, int& releaseVelocity) {
  // Adds to the caller's numbers in place and without a limit: a velocity of 120 with velo 20
  // leaves as 140.
  if (veloOn) velocity += velo;
  if (offVeloOn) releaseVelocity += offVelo;
  return true;
}
