/*
 * Keeps a note's written shape and its playing adjustments, and draws, edits, copies and stores
 * them. The parameter methods share one numbering: 1 to 17 stand for single fields, 18 to 65 are
 * spread over blocks by blockOf. The setters and readBinary check len and div before storing them
 * and then call updateWrittenValue, because draw picks the head, stem and flag from the derived
 * writtenValue. The binary record holds neither the blocks nor parameters 15 to 17; copyFrom does
 * carry them.
 */
#include "qocItemNote.h"

#include <new>

#include "imgData.h"
#include "qoByteBuffer.h"
#include "qoCellKinds.h"
#include "qoGlyphMetrics.h"
#include "qoMemReader.h"
#include "qoTrace.h"
#include "qocDrawFontBase.h"
#include "qocItemParamList.h"
#include "qocPropCheck.h"
#include "qocPropChoice.h"
#include "qocPropInstrument.h"
#include "qocPropSlider.h"
#include "qofCodec.h"

// Log numbers of the note's checks.
static const int kCloneFailed = 204;
static const int kLengthRefused = 205;
static const int kDivisionRefused = 206;
static const int kStoredLengthRefused = 207;
static const int kStoredDivisionRefused = 208;

// Glyph codes of the music font that the note draws besides its head and
// flag.
static const int kDotGlyph = 57;
static const int kFirstDigitGlyph = 203;
static const int kParenLeft = 336;
static const int kParenRight = 337;
static const int kStrokeParenLeft = 340;
static const int kStrokeParenRight = 341;

// Blocks of parameters 18 to 65, eight numbers each.
static const int kFirstBlockNumber = 18;
// Six blocks of eight numbers cover 18 to 65. The bounds in blockOf, the loop in copyFrom and the
// group table all rest on this count.
static const int kBlockCount = 6;
// Groups of the blocks' numbers on the property pages, block 1 first.
static const int kBlockGroups[kBlockCount] = {5, 6, 2, 7, 9, 8};

// The rows of the number parameters 8 to 14.
struct NumberRow {
  const char* label;
  int minimum;
  int maximum;
};
// Indexed by number - 8, so the order must follow the parameter numbers: 11 takes entry 3, with
// the range -256 to 256. The limits go to the slider; setParam does not apply them.
static const NumberRow kNumberRows[] = {
    {"ﾍﾞﾛｼﾃｨ", -127, 127},    {"ｵﾌﾍﾞﾛｼﾃｨ", -127, 127}, {"演奏する長さ", 0, 256},
    {"開始時刻", -256, 256},  {"終了時刻", -256, 256},  {"ゆらぎ(時刻)", 0, 100},
    {"ゆらぎ(強弱)", 0, 100},
};

// writtenValue starts at 4 to agree with len 4 and div 1, as the constructor does not call
// updateWrittenValue. param16 counts tenths, so 60 reads as "6.0".
qocItemNote::qocItemNote()
    : len(4),
      writtenValue(4),
      div(1),
      dot(0),
      dir(-1),
      head(2),
      bra(0),
      velOffsetOn(0),
      velOffset(0),
      offVelOffsetOn(0),
      offVelOffset(0),
      playLengthOn(0),
      playLength(0),
      startShiftOn(0),
      startShift(0),
      endShiftOn(0),
      endShift(0),
      timeFluctOn(0),
      timeFluct(0),
      velFluctOn(0),
      velFluct(0),
      param15On(0),
      param16(60),
      param17(64) {
  typeCode = 67;
  startRow = 1;
}

qocItemNote::~qocItemNote() {}

// clone builds a default note and fills it through this method, so a field missing from the list
// would fall back to its default in every clone. writtenValue is copied as it is, not derived
// again.
bool qocItemNote::copyFrom(const qocItem& source) {
  qocItem::copyFrom(source);
  const qocItemNote* from = dynamic_cast<const qocItemNote*>(&source);
  // A source that is not a note has given its base fields only.
  if (!from) return true;
  len = from->len;
  writtenValue = from->writtenValue;
  div = from->div;
  dot = from->dot;
  dir = from->dir;
  head = from->head;
  bra = from->bra;
  instrument.copyFrom(from->instrument);
  velOffsetOn = from->velOffsetOn;
  velOffset = from->velOffset;
  offVelOffsetOn = from->offVelOffsetOn;
  offVelOffset = from->offVelOffset;
  playLengthOn = from->playLengthOn;
  playLength = from->playLength;
  startShiftOn = from->startShiftOn;
  startShift = from->startShift;
  endShiftOn = from->endShiftOn;
  endShift = from->endShift;
  timeFluctOn = from->timeFluctOn;
  timeFluct = from->timeFluct;
  velFluctOn = from->velFluctOn;
  velFluct = from->velFluct;
  param15On = from->param15On;
  param16 = from->param16;
  param17 = from->param17;
  for (int i = 0; i < kBlockCount; ++i) blocks[i].copyFrom(from->blocks[i]);
  return true;
}

qocItem* qocItemNote::clone() const {
  qocItemNote* copy = new (std::nothrow) qocItemNote();
  if (!copy) {
    traceLog("E:%s:%d\n", "qocItemNote", kCloneFailed);
    return nullptr;
  }
  copy->copyFrom(*this);
  return copy;
}

int qocItemNote::side() const {
  return dir;
}

bool qocItemNote::isStandalone() const {
  return false;
}

bool qocItemNote::isNoteOrRest() const {
  return true;
}

bool qocItemNote::isFreeIncompatible() const {
  // Compatible are heads 2 and 3 with at most one dot and no parentheses; head 2 with two dots
  // already is not.
  return head < 2 || head > 3 || dot > 1 || bra != 0;
}

// Everything is placed from the head: its extents set the parentheses and dots, its anchor the
// stem, and the stem's end the flag and digits. The drawing is cleared before the font is checked,
// so without a font it ends up empty.
int qocItemNote::draw(imgData& drawing, int x, int y, qocDrawFontBase* font) {
  bool stroke = isStroke();
  drawing.clear();
  if (!font) return 0;
  int u = font->unitWidth();
  int h = font->unitHeight();

  qoGlyphMetrics* headGlyph = font->noteGlyph(head, writtenValue);
  drawing.addGlyph(x, y, headGlyph, 4, 4, 0);
  // A missing head glyph counts as having no width, and the stem then starts at x, y itself.
  int headLeft = headGlyph ? headGlyph->leftExtent : 0;
  int headRight = headGlyph ? headGlyph->rightExtent : 0;

  int parenShift = 0;
  if (bra) {
    qoGlyphMetrics* left = font->glyph(stroke ? kStrokeParenLeft : kParenLeft);
    qoGlyphMetrics* right = font->glyph(stroke ? kStrokeParenRight : kParenRight);
    // The stroke parentheses sit on their own vertical offset (their ink
    // top), the others on the head's centre.
    int leftY = y + (stroke && left ? left->boxTop : 0);
    int rightY = y + (stroke && right ? right->boxTop : 0);
    drawing.addGlyph(x - headLeft - u, leftY, left, 4, 4, 0);
    drawing.addGlyph(x + headRight + u, rightY, right, 4, 4, 0);
    // The dots stand to the right of the closing parenthesis, so its width plus one unit is added
    // to their position further down. Without parentheses the shift stays 0.
    parenShift = (right ? right->boxWidth : 0) + u;
  }

  // The first anchor serves the stem of direction -1 (up), the second the
  // stem of direction 1 (down); stroke notes always take the up stem.
  bool down = dir == 1 && !stroke;
  int anchorX = x;
  int anchorY = y;
  if (headGlyph) {
    const qoPoint& anchor = down ? headGlyph->anchor2 : headGlyph->anchor1;
    anchorX += anchor.x;
    anchorY += anchor.y;
  }
  int stemEnd;
  // Smaller y is higher. With y 100 and h 4 an ordinary stem ends at 72 going up or 128 going
  // down; a stroke stem ends at 84, or at 80 for the written values 32 and 64.
  if (stroke) {
    stemEnd = writtenValue == 32 || writtenValue == 64 ? y - 5 * h : y - 4 * h;
  } else {
    stemEnd = down ? y + 7 * h : y - 7 * h;
  }

  // The head and parentheses are added before this, the stem, flag, digits and dots after it, so
  // hit testing is switched off for the latter group alone. The answer is kept to restore the
  // setting at the end.
  bool hittable = drawing.setHittable(false);
  // The written value 1 has no stem.
  if (writtenValue != 1) drawing.addLine(anchorX, anchorY, anchorX, stemEnd, 0, 0);
  qoGlyphMetrics* flag = font->flagGlyph(writtenValue, dir, stroke ? 1 : 0);
  if (flag) {
    const qoPoint& flagAnchor = down ? flag->anchor2 : flag->anchor1;
    // Subtracting the flag's own anchor lays that anchor on the stem's end: an end at (50, 72) and
    // an anchor of (3, -2) put the flag at (47, 74).
    drawing.addGlyph(anchorX - flagAnchor.x, stemEnd - flagAnchor.y, flag, 4, 4, 0);
  }
  if (div > 1) {
    drawing.addDigits(anchorX, stemEnd - h / 2, strFormat("%d", div), font, kFirstDigitGlyph, 4, 6);
  }
  if (dot > 0) {
    qoGlyphMetrics* dotGlyph = font->glyph(kDotGlyph);
    int dotWidth = dotGlyph ? dotGlyph->boxWidth : 0;
    int dotX = x + headRight + u + parenShift;
    // A note on a line puts its dots into the space above.
    int dotY = startRow % 2 != 0 ? y : y - h;
    for (int i = 0; i < dot; ++i) {
      drawing.addGlyph(dotX, dotY, dotGlyph, 4, 4, 0);
      // Dots are one glyph width plus half a unit apart: 5 with u 4 and a dot 3 wide.
      dotX += u / 2 + dotWidth;
    }
  }
  drawing.setHittable(hittable);
  return 0;
}

int qocItemNote::adjustY(int, int y, int, int) {
  // Stroke notes sit on row 0 whatever row they are entered at.
  return isStroke() ? 0 : y;
}

// Numbers 1 to 3 use the row builder shared through the base, the others get their row here. A
// number without a row, such as 15, gives null, which is also what a failed allocation gives, so
// the caller has to expect null.
qocPropField* qocItemNote::makePropertyField(qocItemParamList& panel, int& nextId, int number) {
  static const char* const kLengthNames[7] = {"全音符",     "２分音符",   "４分音符", "８分音符",
                                              "１６分音符", "３２分音符", "６４分音符"};
  if (number >= 1 && number <= 3) {
    return makeNoteValueField(panel, nextId, number, "音符の長さ", kLengthNames);
  }
  qocPropField* field = nullptr;
  qoCellChoice* choice = nullptr;
  switch (number) {
    case 4:
      choice = addChoiceField(panel, nextId, 4, "旗の向き", &field);
      if (choice) {
        // The entry keys are the stored values written as text, here those of dir and below those
        // of head; they must stay in step with the values that draw and isStroke test.
        choice->addEntry("-1", "上向き");
        choice->addEntry("1", "下向き");
      }
      break;
    case 5:
      choice = addChoiceField(panel, nextId, 5, "玉の形状", &field);
      if (choice) {
        choice->addEntry("2", "黒玉");
        choice->addEntry("3", "バツ印");
        choice->addEntry("4", "ｽﾄﾛｰｸ (黒玉)");
        choice->addEntry("5", "ｽﾄﾛｰｸ (バツ印)");
      }
      break;
    case 6:
      field = new (std::nothrow) qocPropCheck(&panel, nextId, this, 6, "括弧を表示", true);
      break;
    case 7:
      field = new (std::nothrow) qocPropInstrument(&panel, nextId, this, 7);
      break;
    default:
      if (number >= 8 && number <= 14) {
        const NumberRow& row = kNumberRows[number - 8];
        field = new (std::nothrow) qocPropSlider(&panel, nextId, this, number, row.label, row.minimum, row.maximum);
      }
      break;
  }
  return field;
}

int qocItemNote::propertyGroup(int number) const {
  if (number == 4) return 0;
  if ((number >= 1 && number <= 3) || (number >= 5 && number <= 7)) return 1;
  if (number == 8 || number == 9) return 2;
  if (number >= 10 && number <= 12) return 3;
  if (number == 13 || number == 14) return 14;
  if (number >= 15 && number <= 17) return 5;
  int field;
  const qocNoteParamBlock* block = blockOf(number, field);
  // The pointer difference is the block's index: number 34 lies in block 2 counted from 0, which
  // belongs to group 2.
  if (block) return kBlockGroups[block - blocks];
  return 0;
}

bool qocItemNote::listGroupedProperties(qoPtrList<int>& numbers) const {
  // Number 4, the direction, stands in neither list; propertyGroup gives it group 0.
  static const int kAll[] = {1, 2, 3, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14};
  for (int number : kAll) numbers.append(number);
  return true;
}

bool qocItemNote::listProperties(qoPtrList<int>& numbers) const {
  static const int kBasic[] = {1, 2, 3, 5, 6};
  for (int number : kBasic) numbers.append(number);
  return true;
}

unsigned char qocItemNote::paramSwitchKind(int number) const {
  if (number >= 7 && number <= 15) return 1;
  int field;
  // Fields 0 and 4 are a block's two switches, 18 and 22 in the first block. blockOf sets field
  // only when it finds a block, so it has to be called first in the condition.
  if (blockOf(number, field) && (field == 0 || field == 4)) return 1;
  return 0;
}

// Numbers without a switch change nothing and still give true. The cases must match those of
// paramSwitch and paramSwitchKind.
bool qocItemNote::setParamSwitch(int number, unsigned char on) {
  switch (number) {
    case 7: instrument.flag = (signed char)on; return true;
    case 8: velOffsetOn = on; return true;
    case 9: offVelOffsetOn = on; return true;
    case 10: playLengthOn = on; return true;
    case 11: startShiftOn = on; return true;
    case 12: endShiftOn = on; return true;
    case 13: timeFluctOn = on; return true;
    case 14: velFluctOn = on; return true;
    case 15: param15On = on; return true;
    default: break;
  }
  int field;
  qocNoteParamBlock* block = blockOf(number, field);
  if (block && field == 0) block->aFlag = on;
  if (block && field == 4) block->bFlag = on;
  return true;
}

unsigned char qocItemNote::paramSwitch(int number) const {
  switch (number) {
    case 7: return (unsigned char)instrument.flag;
    case 8: return velOffsetOn;
    case 9: return offVelOffsetOn;
    case 10: return playLengthOn;
    case 11: return startShiftOn;
    case 12: return endShiftOn;
    case 13: return timeFluctOn;
    case 14: return velFluctOn;
    case 15: return param15On;
    default: break;
  }
  int field;
  const qocNoteParamBlock* block = blockOf(number, field);
  if (block && field == 0) return block->aFlag;
  if (block && field == 4) return block->bFlag;
  return 0;
}

// Stores the value narrowed to the field's type. Only len and div can be refused; they then keep
// their old value and the answer is false. An unknown number is ignored and gives true.
bool qocItemNote::setParam(int number, int value) {
  bool accepted = true;
  switch (number) {
    case 1:
      // The cast comes before the check, so the value tested is the one that would be stored: 260
      // is tested, and kept, as 4.
      accepted = acceptLength((signed char)value, false);
      if (accepted) len = (signed char)value;
      break;
    case 2: dot = (signed char)value; break;
    case 3:
      accepted = acceptDivision((signed char)value, false);
      if (accepted) div = (signed char)value;
      break;
    case 4: dir = (signed char)value; break;
    case 5: head = (signed char)value; break;
    case 6: bra = (signed char)value; break;
    case 7: instrument.type = (signed char)value; break;
    case 8: velOffset = (signed char)value; break;
    case 9: offVelOffset = (signed char)value; break;
    case 10: playLength = (short)value; break;
    case 11: startShift = (short)value; break;
    case 12: endShift = (short)value; break;
    case 13: timeFluct = (signed char)value; break;
    case 14: velFluct = (signed char)value; break;
    case 16: param16 = (unsigned char)value; break;
    case 17: param17 = (short)value; break;
    default: {
      // The block switches (fields 0 and 4) take no value here.
      int field;
      qocNoteParamBlock* block = blockOf(number, field);
      if (!block) break;
      if (field == 1) block->aFirst = (short)value;
      else if (field == 2) block->aSecond = (short)value;
      else if (field == 3) block->aValue = (signed char)value;
      else if (field == 5) block->bFirst = (short)value;
      else if (field == 6) block->bSecond = (short)value;
      else if (field == 7) block->bValue = (signed char)value;
      break;
    }
  }
  // Runs for every number, though only len and div feed the result, so no case has to remember it.
  updateWrittenValue();
  return accepted;
}

// Reads back what setParam stores. Number 15 has a switch but no value, so it falls through to
// blockOf and gives 0.
int qocItemNote::param(int number) const {
  switch (number) {
    case 1: return len;
    case 2: return dot;
    case 3: return div;
    case 4: return dir;
    case 5: return head;
    case 6: return bra;
    case 7: return instrument.type;
    case 8: return velOffset;
    case 9: return offVelOffset;
    case 10: return playLength;
    case 11: return startShift;
    case 12: return endShift;
    case 13: return timeFluct;
    case 14: return velFluct;
    case 16: return param16;
    case 17: return param17;
    default: break;
  }
  int field;
  const qocNoteParamBlock* block = blockOf(number, field);
  if (!block) return 0;
  switch (field) {
    case 0: return block->aFlag;
    case 1: return block->aFirst;
    case 2: return block->aSecond;
    case 3: return block->aValue;
    case 4: return block->bFlag;
    case 5: return block->bFirst;
    case 6: return block->bSecond;
    // field lies in 0 to 7 once a block is found, so only 7 is left here.
    default: return block->bValue;
  }
}

bool qocItemNote::setParamText(int number, qoStr text) {
  switch (number) {
    case 7:
      instrument.name = text;
      return true;
    case 16: {
      // The text is a decimal number kept in tenths: "2.5" is stored as 25, and "50" is clamped to
      // 20.0 and stored as 200. An empty text restores the default 60. The clamp keeps the product
      // within 5 to 200, which fits the unsigned char.
      if (text.length() == 0) {
        param16 = 60;
        return true;
      }
      double value = text.toDouble();
      // Written so that a text such as "nan" clamps to the low end too.
      if (!(value > 0.5)) value = 0.5;
      if (value > 20.0) value = 20.0;
      param16 = (unsigned char)(int)(value * 10.0);
      return true;
    }
    // Only the first block's first and second values have a text form of their own. The same
    // fields of later blocks, such as 27, take the default path as plain integers.
    case 19: return blocks[0].setAFirstText(text);
    case 20: return blocks[0].setASecondText(text);
    case 23: return blocks[0].setBFirstText(text);
    case 24: return blocks[0].setBSecondText(text);
    default: return setParam(number, text.toInt());
  }
}

qoStr qocItemNote::paramText(int number) const {
  switch (number) {
    case 7: return instrument.name;
    // Undoes the scaling by ten of setParamText, so 25 reads as "2.5".
    case 16: return strFormat("%.01lf", param16 / 10.0);
    case 19: return blocks[0].aFirstText();
    case 20: return blocks[0].aSecondText();
    case 23: return blocks[0].bFirstText();
    case 24: return blocks[0].bSecondText();
    default: return strFormat("%d", param(number));
  }
}

// The order of the fields is the file format, and readBinary has to follow it byte for byte.
// writtenValue is not written, since reading derives it again from len and div.
bool qocItemNote::writeBinary(qoByteBuffer& out) const {
  qofCodec codec;
  // Version 1 tells readBinary that the instrument stands at the end of the record.
  out.appendUInt8(1);
  out.appendUInt8((unsigned char)len);
  out.appendUInt8((unsigned char)dot);
  out.appendUInt8((unsigned char)div);
  // dir and head are stored as codes; readBinary turns them back with decode23 and decode22.
  out.appendUInt8((unsigned int)codec.encode23(dir));
  out.appendUInt8((unsigned int)codec.encode22(head));
  out.appendInt8(bra);
  out.appendInt8(playLengthOn);
  out.appendInt16(playLength);
  out.appendInt8(timeFluctOn);
  out.appendInt8(timeFluct);
  out.appendInt8(startShiftOn);
  out.appendInt16(startShift);
  out.appendInt8(endShiftOn);
  out.appendInt16(endShift);
  out.appendInt8(velFluctOn);
  out.appendInt8(velFluct);
  out.appendInt8(velOffsetOn);
  out.appendInt8(velOffset);
  out.appendInt8(offVelOffsetOn);
  out.appendInt8(offVelOffset);
  return instrument.write(out);
}

bool qocItemNote::readBinary(qoMemReader& in) {
  qofCodec codec;
  int version = in.readUInt8();
  // The byte is taken as signed, so a stored 200 becomes -56 and fails the check for values below
  // 1.
  int storedLen = (signed char)in.readUInt8();
  dot = (signed char)in.readUInt8();
  int storedDiv = (signed char)in.readUInt8();
  dir = (signed char)codec.decode23(in.readUInt8());
  head = (signed char)codec.decode22(in.readUInt8());
  bra = (signed char)in.readUInt8();
  // A len or div below 1 would reach the voice timing as a divisor: the
  // block is refused and the note keeps its own values.
  bool accepted = acceptLength(storedLen, true);
  if (accepted) len = (signed char)storedLen;
  // Tested even when len was refused, so each good value is kept on its own. A refusal does not
  // end the reading either: the remaining fields are still consumed and only the answer turns
  // false.
  if (acceptDivision(storedDiv, true)) {
    div = (signed char)storedDiv;
  } else {
    accepted = false;
  }
  updateWrittenValue();
  // Version 0 has the instrument here, in its older form, and other versions have it at the end.
  // Reading it at the wrong place would shift the fields that follow.
  if (version == 0) instrument.readOld(in);
  playLengthOn = in.readUInt8();
  playLength = in.readInt16();
  timeFluctOn = in.readUInt8();
  timeFluct = (signed char)in.readUInt8();
  startShiftOn = in.readUInt8();
  startShift = in.readInt16();
  endShiftOn = in.readUInt8();
  endShift = in.readInt16();
  velFluctOn = in.readUInt8();
  velFluct = (signed char)in.readUInt8();
  velOffsetOn = in.readUInt8();
  velOffset = (signed char)in.readUInt8();
  offVelOffsetOn = in.readUInt8();
  offVelOffset = (signed char)in.readUInt8();
  if (version != 0) instrument.read(in);
  return accepted && !in.failed;
}

// Own keys are handled here, and len and div pass the same checks as in setParam. Other keys
// return through the base at once, without a new writtenValue, as they touch neither len nor div.
bool qocItemNote::setProperty(qoStr key, qoStr value) {
  bool accepted = true;
  if (key == "len") {
    signed char number = (signed char)value.toInt();
    accepted = acceptLength(number, false);
    if (accepted) len = number;
  } else if (key == "div") {
    signed char number = (signed char)value.toInt();
    accepted = acceptDivision(number, false);
    if (accepted) div = number;
  } else if (key == "dot") {
    dot = (signed char)value.toInt();
  } else if (key == "dir") {
    // A word other than "d" or "u" leaves the direction as it was; unknown head words below are
    // ignored in the same way.
    if (value == "d") dir = 1;
    else if (value == "u") dir = -1;
  } else if (key == "head") {
    if (value == "normal") head = 2;
    else if (value == "mute") head = 3;
    else if (value == "normal.st" || value == "stroke") head = 4;
    else if (value == "mute.st" || value == "stroke.m") head = 5;
  } else if (key == "bra") {
    // The key alone, with an empty value, switches the parentheses on. "2" is stored as 1 and "0"
    // as 0.
    bra = value.length() == 0 || value.toInt() != 0 ? 1 : 0;
  } else {
    return qocItem::setProperty(key, value);
  }
  updateWrittenValue();
  return accepted;
}

qoStr qocItemNote::getProperty(qoStr key) const {
  if (key == "len") return strFormat("%d", len);
  if (key == "div") return strFormat("%d", div);
  if (key == "dot") return strFormat("%d", dot);
  if (key == "bra") return strFormat("%d", bra);
  if (key == "dir") {
    if (dir == -1) return qoStr("u");
    if (dir == 1) return qoStr("d");
  } else if (key == "head") {
    static const char* const kHeads[] = {"normal", "mute", "normal.st", "mute.st"};
    // Head 2 is the first name, hence the subtraction. A head outside 2 to 5 has no name and goes
    // on to the base, as does a direction other than -1 and 1.
    if (head >= 2 && head <= 5) return qoStr(kHeads[head - 2]);
  }
  return qocItem::getProperty(key);
}

bool qocItemNote::moveStart(int positionDelta, int rowDelta) {
  startPos += positionDelta;
  // A stroke note moves in time only, in line with adjustY, which holds it on row 0.
  if (!isStroke()) startRow += rowDelta;
  return true;
}

int qocItemNote::noteClass() const {
  return 2;
}

int qocItemNote::altVariant() const {
  // Only head 3 counts as the variant, so the stroke head 5 gives 0.
  return head == 3 ? 1 : 0;
}

// Writes head 2 or 3, so a stroke note becomes an ordinary one. Other variants change nothing.
bool qocItemNote::setAltVariant(int variant) {
  if (variant == 0) head = 2;
  else if (variant == 1) head = 3;
  return true;
}

qocFlagText* qocItemNote::textRecord() {
  // The caller gets the note's own record, not a copy: changes show in the note, and the pointer
  // is valid only as long as the note lives.
  return &instrument;
}

// Adds to the caller's values in place, each offset only when its switch is on. The sums are not
// limited here: velocity 100 with an offset of 40 comes out as 140.
bool qocItemNote::applyOffsets(int& velocity, int& releaseVelocity) {
  if (velOffsetOn) velocity += velOffset;
  if (offVelOffsetOn) releaseVelocity += offVelOffset;
  return true;
}

bool qocItemNote::isStroke() const {
  return head == 4 || head == 5;
}

// Has to run after a change of len or div, or draw would go on using the head, stem and flag of
// the old value.
bool qocItemNote::updateWrittenValue() {
  writtenValue = fitWrittenValue(len, div);
  return true;
}

bool qocItemNote::acceptLength(int value, bool fromFile) {
  return acceptNoteDivisor(value, fromFile, "qocItemNote", kStoredLengthRefused, kLengthRefused);
}

bool qocItemNote::acceptDivision(int value, bool fromFile) {
  return acceptNoteDivisor(value, fromFile, "qocItemNote", kStoredDivisionRefused,
                           kDivisionRefused);
}

qocNoteParamBlock* qocItemNote::blockOf(int number, int& field) {
  // The const pointer selects the const overload; a plain call would pick this method again and
  // never end. Casting the const away is sound because the object is not const here.
  const qocItemNote* self = this;
  return const_cast<qocNoteParamBlock*>(self->blockOf(number, field));
}

// Splits a number into a block and a field from 0 to 7: 45 has offset 27, so it is field 3,
// aValue, of blocks[3]. Numbers such as 17 and 66 give null and leave field unset, so callers must
// test the pointer before they read field.
const qocNoteParamBlock* qocItemNote::blockOf(int number, int& field) const {
  int offset = number - kFirstBlockNumber;
  if (offset < 0 || offset >= kBlockCount * 8) return nullptr;
  field = offset % 8;
  return &blocks[offset / 8];
}
