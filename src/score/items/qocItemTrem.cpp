/*
 * Implements a note mark made of strokes, with an instrument selection and four switched ramps for
 * playback. The ramp lookup maps parameter numbers 4 to 7 to a ramp and its switch, and the switch
 * and point calls all go through it, while numbers 1 to 3 are handled directly. The record stores
 * the same ramps in another order than the parameter numbers. repeatTicks turns the stroke count
 * into the spacing of the repeated notes. Reading fills temporaries first and then assigns the
 * fields together.
 */
#include "qocItemTrem.h"

#include <new>

#include "imgData.h"
#include "qoByteBuffer.h"
#include "qoCellKinds.h"
#include "qoMemReader.h"
#include "qoNumeric.h"
#include "qoTrace.h"
#include "qocPropCurve.h"
#include "qocPropInstrument.h"

// Error numbers of this class (ours).
static const int kTremCloneFailed = 1;
static const int kTremFieldFailed = 2;
static const int kTremRecordShort = 3;
static const int kTremFirstGlyph = 228;  // one stroke; 229 .. 231 two to four
static const int kTremRateLimit = 100;

// The range of a ramp's row; the velocities are signed, the sways not.
static int tremRampMinimum(int number) {
  // The editor row and setParamPoint both take their limits from this function and the next, so a
  // change here moves the two together.
  return number == 4 || number == 5 ? -127 : 0;
}

static int tremRampMaximum(int number) {
  return number == 4 || number == 5 ? 127 : 100;
}

// Each ramp takes four bytes: switch, start, end, rate. readTremRamp must consume them in the same
// order.
static void writeTremRamp(qoByteBuffer& out, unsigned char on, const qocRampValues& ramp) {
  out.appendUInt8(on);
  out.appendInt8(ramp.start & 0xFF);
  out.appendInt8(ramp.end & 0xFF);
  out.appendInt8(ramp.rate);
}

static void readTremRamp(qoMemReader& in, unsigned char& on, qocRampValues& ramp) {
  // The casts to signed char bring the sign back: a byte of 236 becomes -20. No range is applied,
  // so a record may carry points that setParamPoint would have limited.
  on = in.readUInt8();
  ramp.start = (signed char)in.readUInt8();
  ramp.end = (signed char)in.readUInt8();
  ramp.rate = (signed char)in.readUInt8();
}

qocItemTrem::qocItemTrem()
    : strokes(3), division(1), veloOn(0), offVeloOn(0), loudSwayOn(0), timeSwayOn(0) {
  typeCode = 29;
  // Points 3, 4 and 5 are start, end and rate, so the velocity begins at 10 and ends at -20 with
  // rate -40. All switches are off at first.
  veloCurve.set(3, 10);
  veloCurve.set(4, -20);
  veloCurve.set(5, -40);
  timeSwayCurve.set(3, 10);
  timeSwayCurve.set(4, 20);
}

qocItemTrem::~qocItemTrem() {}

// The base fields are copied from any item, the rest only from another qocItemTrem. A new field
// has to be added here as well, since clone relies on this method.
bool qocItemTrem::copyFrom(const qocItem& source) {
  qocItem::copyFrom(source);
  const qocItemTrem* other = dynamic_cast<const qocItemTrem*>(&source);
  if (other) {
    strokes = other->strokes;
    division = other->division;
    instrument.copyFrom(other->instrument);
    veloOn = other->veloOn;
    veloCurve.copyFrom(other->veloCurve);
    offVeloOn = other->offVeloOn;
    offVeloCurve.copyFrom(other->offVeloCurve);
    loudSwayOn = other->loudSwayOn;
    loudSwayCurve.copyFrom(other->loudSwayCurve);
    timeSwayOn = other->timeSwayOn;
    timeSwayCurve.copyFrom(other->timeSwayCurve);
  }
  return true;
}

qocItem* qocItemTrem::clone() const {
  qocItemTrem* copy = new (std::nothrow) qocItemTrem();
  if (!copy) {
    traceLog("E:%s:%d\n", "qocItemTrem", kTremCloneFailed);
    return nullptr;
  }
  copy->copyFrom(*this);
  return copy;
}

bool qocItemTrem::isStandalone() const {
  return false;
}

bool qocItemTrem::isNoteMark() const {
  return true;
}

bool qocItemTrem::isFreeIncompatible() const {
  return true;
}

int qocItemTrem::draw(imgData& drawing, int x, int y, qocDrawFontBase* font) {
  drawing.clear();
  if (strokes >= 1 && strokes <= 4) {
    // Three strokes give glyph 228 + 3 - 1 = 230. Counts outside 1..4 can be stored but would
    // select a glyph beyond the four, so they draw nothing.
    drawing.addGlyph(x, y, font, kTremFirstGlyph + strokes - 1, 4, 4, 0);
  }
  return 0;
}

qocPropField* qocItemTrem::makePropertyField(qocItemParamList& panel, int& nextId, int number) {
  // Indexed by number - 4, so the labels must keep the order of the numbers in ramp: timing is 6
  // and loudness 7.
  static const char* const kRampLabels[4] = {"ﾍﾞﾛｼﾃｨ", "ｵﾌﾍﾞﾛｼﾃｨ", "ゆらぎ(時刻)", "ゆらぎ(強弱)"};
  qocPropField* field = nullptr;
  qoCellChoice* choice = nullptr;
  switch (number) {
    case 1:
      choice = addChoiceField(panel, nextId, 1, "旗の数", &field);
      if (choice) {
        for (int i = 1; i <= 4; ++i) choice->addEntry(strFormat("%d", i), strFormat("%d", i));
      }
      break;
    case 2:
      choice = addChoiceField(panel, nextId, 2, "連符", &field);
      if (choice) {
        choice->addEntry("0", "なし");
        for (int i = 2; i <= 16; ++i) choice->addEntry(strFormat("%d", i), strFormat("%d", i));
      }
      break;
    case 3: field = new (std::nothrow) qocPropInstrument(&panel, nextId, this, 3); break;
    case 4:
    case 5:
    case 6:
    case 7:
      field = new (std::nothrow)
          qocPropCurve(&panel, nextId, this, number, qoStr(kRampLabels[number - 4]),
                       tremRampMinimum(number), tremRampMaximum(number), 0);
      break;
    default: return nullptr;
  }
  if (!field) traceLog("E:%s:%d\n", "qocItemTrem", kTremFieldFailed);
  return field;
}

int qocItemTrem::propertyGroup(int number) const {
  switch (number) {
    case 1:
    case 2:
    case 3: return 1;
    case 4:
    case 5: return 2;
    case 6:
    case 7: return 14;
  }
  return 0;
}

bool qocItemTrem::listGroupedProperties(qoPtrList<int>& numbers) const {
  for (int number = 1; number <= 7; ++number) numbers.append(number);
  return true;
}

bool qocItemTrem::listProperties(qoPtrList<int>& numbers) const {
  numbers.append(1);
  numbers.append(2);
  return true;
}

// Returns the ramp for numbers 4 to 7 and points *on at its switch. For any other number the
// result is null and *on is left untouched, so callers must test the result before using the
// switch.
qocRampValues* qocItemTrem::ramp(int number, unsigned char** on) {
  switch (number) {
    case 4: *on = &veloOn; return &veloCurve;
    case 5: *on = &offVeloOn; return &offVeloCurve;
    case 6: *on = &timeSwayOn; return &timeSwayCurve;
    case 7: *on = &loudSwayOn; return &loudSwayCurve;
  }
  return nullptr;
}

const qocRampValues* qocItemTrem::ramp(int number) const {
  unsigned char* on = nullptr;
  // The cast only lets the lookup above be reused; it hands out addresses and writes nothing to
  // the item, and the result is const again.
  return const_cast<qocItemTrem*>(this)->ramp(number, &on);
}

bool qocItemTrem::setParamSwitch(int number, unsigned char on) {
  if (number == 3) {
    instrument.flag = (signed char)on;
    return true;
  }
  unsigned char* flag = nullptr;
  if (ramp(number, &flag)) *flag = on;
  return true;
}

unsigned char qocItemTrem::paramSwitch(int number) const {
  if (number == 3) return (unsigned char)instrument.flag;
  unsigned char* flag = nullptr;
  if (const_cast<qocItemTrem*>(this)->ramp(number, &flag)) return *flag;
  return 0;
}

bool qocItemTrem::setParam(int number, int value) {
  switch (number) {
    // The two limits match the bytes of the record, signed for the strokes and unsigned for the
    // division: a division of 300 is held at 255, where its low byte alone would come back as 44.
    case 1: strokes = clampTo(value, -128, 127); break;
    case 2: division = clampTo(value, 0, 255); break;
    case 3: instrument.type = (signed char)value; break;
  }
  return true;
}

int qocItemTrem::param(int number) const {
  switch (number) {
    case 1: return strokes;
    case 2: return division;
    case 3: return instrument.type;
  }
  return 0;
}

bool qocItemTrem::setParamPoint(int number, int index, int value) {
  if (number == 3) {
    instrument.flag = (signed char)value;
    return true;
  }
  unsigned char* flag = nullptr;
  qocRampValues* target = ramp(number, &flag);
  if (!target) return true;
  // Start and end follow the limits of their parameter, the rate has limits of its own. For number
  // 6 a start of -5 becomes 0, while a rate of -5 is kept. Other indexes are ignored and still
  // return true.
  if (index == 3 || index == 4) {
    target->set(index, clampTo(value, tremRampMinimum(number), tremRampMaximum(number)));
  } else if (index == 5) {
    target->set(index, clampTo(value, -kTremRateLimit, kTremRateLimit));
  }
  return true;
}

int qocItemTrem::paramPoint(int number, int index) const {
  const qocRampValues* source = ramp(number);
  return source ? source->get(index) : 0;
}

bool qocItemTrem::setParamText(int number, qoStr value) {
  if (number == 3) instrument.name = value;
  return true;
}

qoStr qocItemTrem::paramText(int number) const {
  return number == 3 ? instrument.name : qoStr("");
}

bool qocItemTrem::writeBinary(qoByteBuffer& out) const {
  // The leading 1 tells readBinary that the instrument selection comes last.
  out.appendUInt8(1);
  out.appendInt8(strokes);
  out.appendUInt8((unsigned int)division & 0xFF);
  writeTremRamp(out, veloOn, veloCurve);
  writeTremRamp(out, offVeloOn, offVeloCurve);
  // Loudness is written before timing, the reverse of parameter numbers 6 and 7. Swapping the two
  // lines would exchange the ramps in records already saved.
  writeTremRamp(out, loudSwayOn, loudSwayCurve);
  writeTremRamp(out, timeSwayOn, timeSwayCurve);
  instrument.write(out);
  return !out.failure();
}

bool qocItemTrem::readBinary(qoMemReader& in) {
  // Read aside first so that a record cut short changes nothing.
  int version = in.readUInt8();
  int storedStrokes = (signed char)in.readUInt8();
  int storedDivision = in.readUInt8();
  qocFlagText selection;
  // Version 0 keeps its selection between the division and the ramps, in the form readOld
  // understands; every other version has it after the ramps.
  if (version == 0) selection.readOld(in);
  unsigned char on[4];
  qocRampValues ramps[4];  // velocity, release velocity, loudness, timing
  for (int i = 0; i < 4; ++i) readTremRamp(in, on[i], ramps[i]);
  if (version != 0) selection.read(in);
  if (in.failed) {
    traceLog("E:%s:%d\n", "qocItemTrem", kTremRecordShort);
    return false;
  }
  // From here on the record is known to be complete. The indexes follow the order of writeBinary,
  // so 2 is loudness and 3 timing.
  strokes = storedStrokes;
  division = storedDivision;
  instrument.copyFrom(selection);
  veloOn = on[0];
  veloCurve.copyFrom(ramps[0]);
  offVeloOn = on[1];
  offVeloCurve.copyFrom(ramps[1]);
  loudSwayOn = on[2];
  loudSwayCurve.copyFrom(ramps[2]);
  timeSwayOn = on[3];
  timeSwayCurve.copyFrom(ramps[3]);
  return true;
}

bool qocItemTrem::setProperty(qoStr key, qoStr value) {
  // The text goes through setParam and gets the same limits as an edited value.
  if (key == "flag") return setParam(1, value.toInt());
  if (key == "div") return setParam(2, value.toInt());
  return qocItem::setProperty(key, value);
}

qoStr qocItemTrem::getProperty(qoStr key) const {
  if (key == "flag") return strFormat("%d", strokes);
  if (key == "div") return strFormat("%d", division);
  return qocItem::getProperty(key);
}

qocFlagText* qocItemTrem::textRecord() {
  // The item keeps ownership, so the pointer must not be deleted or used after the item is gone.
  return &instrument;
}

// Gives the ticks between two repeats. With 480 ticks per quarter, a note value of 8 and 3
// strokes, whole is 1920, the divisor grows 8, 16, 32, 64 and the result is 30.
int qocItemTrem::repeatTicks(int ticksPerQuarter, int noteValue) const {
  // A whole note's ticks over the value doubled per stroke; in 64 bits and
  // stopped once it reaches them, so no stroke count can wrap it to 0.
  long long whole = (long long)ticksPerQuarter * 4;
  // Values below 4 count as 4, so a half note with 3 strokes repeats as fast as a quarter: 1920 /
  // 32 = 60. This also keeps the divisor from being 0.
  long long divisor = noteValue > 4 ? noteValue : 4;
  // With zero or negative strokes the loop does not run and the divisor stays at the note value.
  for (int i = 0; i < strokes && divisor <= whole; ++i) divisor *= 2;
  long long ticks = whole / divisor;
  // Once the divisor exceeds whole the quotient is 0; raising it to 1 keeps a caller that steps by
  // this value moving forward.
  return ticks < 1 ? 1 : (int)ticks;
}
