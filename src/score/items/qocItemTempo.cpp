#include "qocItemTempo.h"

#include <climits>
#include <new>

#include "imgData.h"
#include "imgItemText.h"
#include "qoByteBuffer.h"
#include "qoCellKinds.h"
#include "qoFontDesc.h"
#include "qoGlyphMetrics.h"
#include "qoMemReader.h"
#include "qoTrace.h"
#include "qocDrawFontBase.h"
#include "qocItemParamList.h"
#include "qocPropCheck.h"
#include "qocPropChoice.h"
#include "qocPropTempoText.h"
#include "qocPropText.h"
#include "qocTempoListEntry.h"

// Log numbers of the tempo mark's checks.
static const int kTempoCloneFailed = 1;
static const int kTempoRecordPastEnd = 2;
static const int kTempoFieldAllocFailed = 3;

static const int kTempoDotGlyph = 14;
static const int kTempoEqualsGlyph = 13;
// Gap between the tempo word and what follows it, in drawing units.
static const int kTempoWordGap = 10;

// A tempo below 1 set through the parameters becomes this: playback divides
// by the tempo.
static const int kTempoDefault = 120;

// The note glyph of the tempo-like marks: 1, 2, 4, 8, 16 give 15..19. The
// music font has no tempo note for 32 or 64 (the beat choice offers
// neither): such a beat draws no note.
static int tempoNoteGlyphCode(int value) {
  switch (value) {
    case 1: return 15;
    case 2: return 16;
    case 4: return 17;
    case 8: return 18;
    case 16: return 19;
    default: return 0;
  }
}

static int tempoGlyphWidth(qocDrawFontBase* font, int code) {
  qoGlyphMetrics* glyph = font ? font->glyph(code) : nullptr;
  return glyph ? glyph->boxWidth : 0;
}

// The record's tempo is 16 bits: a larger one is kept at the nearest value
// it can hold instead of wrapping to a negative tempo when saved.
static int tempoStoredValue(int tempo) {
  if (tempo > 32767) return 32767;
  if (tempo < -32768) return -32768;
  return tempo;
}

qocItemTempo::qocItemTempo() : base(0), dot(0), tempo(kTempoDefault), dispTempo(0), dispMm(0) {
  typeCode = 8;
}

qocItemTempo::~qocItemTempo() {}

bool qocItemTempo::copyFrom(const qocItem& source) {
  qocItem::copyFrom(source);
  const qocItemTempo* from = dynamic_cast<const qocItemTempo*>(&source);
  if (!from) return true;
  name = from->name;
  tempo = from->tempo;
  base = from->base;
  dot = from->dot;
  dispTempo = from->dispTempo;
  dispMm = from->dispMm;
  return true;
}

qocItem* qocItemTempo::clone() const {
  qocItemTempo* copy = new (std::nothrow) qocItemTempo();
  if (!copy) {
    traceLog("E:%s:%d\n", "qocItemTempo", kTempoCloneFailed);
    return nullptr;
  }
  copy->copyFrom(*this);
  return copy;
}

int qocItemTempo::placementGroup() const {
  return name.length() > 0 ? 9 : 12;
}

bool qocItemTempo::isFreeIncompatible() const {
  return name.length() > 0 || dispMm != 0 || base != 4 || dot != 0;
}

bool qocItemTempo::onConductorPart() const {
  return true;
}

int qocItemTempo::draw(imgData& drawing, int x, int y, qocDrawFontBase* font) {
  drawing.clear();
  int ux = font ? font->unitWidth() : 0;
  int uy = font ? font->unitHeight() : 0;
  // The music font's text scale: 1 on the screen, its own when printing.
  double scale = font ? font->printTextScale : 1.0;
  if (name.length() > 0) {
    drawing.addFont(qoFontSpec("ＭＳ Ｐ明朝", 14, 1, 0, 1), scale);
    imgItemText* word = drawing.addText(x, y, name, 1, 6);
    if (dispTempo == 0) return 0;
    // The word's own width: the drawing's box also holds the origin, which
    // would count x twice for a mark not drawn at 0.
    x += (word ? word->width : 0) + kTempoWordGap;
  }
  int noteCode = tempoNoteGlyphCode(base);
  qoGlyphMetrics* note = font && noteCode ? font->glyph(noteCode) : nullptr;
  qoStr number = tempo == 0 ? qoStr("n") : strFormat("%d", tempo);
  drawing.addFont(qoFontSpec("ＭＳ ゴシック", 12, 0, 0, 1), scale);
  int numberHeight = drawing.measureText(number).height;
  if (base == 0 || dispMm) {
    qoStr mm("M.M.");
    drawing.addText(x, y, mm, 1, 6);
    x += drawing.measureText(mm).width;
    if (note) x += note->leftExtent;
  }
  if (note) {
    drawing.addGlyph(x, y - uy / 2, font, noteCode, 4, 6, 0);
    x += note->rightExtent;
    if (dot) {
      // One dot glyph whatever the count.
      x += ux / 2;
      drawing.addGlyph(x, y - uy / 2, font, kTempoDotGlyph, 1, 6, 0);
      x += tempoGlyphWidth(font, kTempoDotGlyph);
    }
  }
  x += ux;
  drawing.addGlyph(x, y - numberHeight / 2, font, kTempoEqualsGlyph, 1, 4, 0);
  x += tempoGlyphWidth(font, kTempoEqualsGlyph) + ux;
  drawing.addText(x, y, number, 1, 6);
  return 0;
}

qocPropField* qocItemTempo::makePropertyField(qocItemParamList& panel, int& nextId, int number) {
  qocPropField* field = nullptr;
  switch (number) {
    case 1:
      field = new (std::nothrow) qocPropTempoText(&panel, nextId, this, 1);
      break;
    case 2:
      field = new (std::nothrow) qocPropText(&panel, nextId, this, 2, qoStr("速度標語"));
      break;
    case 3: {
      qocPropChoice* choice = new (std::nothrow) qocPropChoice(&panel, nextId, this, 3, qoStr("単位音符"));
      if (choice && choice->cell) {
        choice->cell->addEntry("0", "拍子に従う");
        choice->cell->addEntry("1", "全音符");
        choice->cell->addEntry("2", "２分音符");
        choice->cell->addEntry("4", "４分音符");
        choice->cell->addEntry("8", "８分音符");
        choice->cell->addEntry("16", "１６分音符");
      }
      field = choice;
      break;
    }
    case 4:
    case 5:
    case 6: {
      static const char* const kTempoCheckLabels[3] = {"単位音符に付点を付ける", "ﾃﾝﾎﾟを表示",
                                                       "M.M.を表示"};
      static const int kTempoCheckWidths[3] = {140, 80, 80};
      qocPropCheck* check =
          new (std::nothrow) qocPropCheck(&panel, nextId, this, number, qoStr(kTempoCheckLabels[number - 4]), false);
      if (check) check->setPlacement(50, kTempoCheckWidths[number - 4]);
      field = check;
      break;
    }
    default:
      return nullptr;
  }
  if (!field) traceLog("E:%s:%d\n", "qocItemTempo", kTempoFieldAllocFailed);
  return field;
}

int qocItemTempo::propertyGroup(int number) const {
  return number >= 1 && number <= 6 ? 1 : 0;
}

bool qocItemTempo::listGroupedProperties(qoPtrList<int>& numbers) const {
  for (int number = 1; number <= 6; ++number) numbers.append(number);
  return true;
}

bool qocItemTempo::listProperties(qoPtrList<int>& numbers) const {
  for (int number = 1; number <= 6; ++number) numbers.append(number);
  return true;
}

bool qocItemTempo::setParam(int number, int value) {
  switch (number) {
    case 1:
      tempo = value;
      break;
    case 3:
      base = (signed char)value;
      break;
    case 4:
      dot = (signed char)value;
      break;
    case 5:
      dispTempo = (signed char)value;
      break;
    case 6:
      dispMm = (signed char)value;
      break;
    default:
      break;
  }
  if (tempo < 1) tempo = kTempoDefault;
  return true;
}

int qocItemTempo::param(int number) const {
  switch (number) {
    case 1:
      return tempo;
    case 3:
      return base;
    case 4:
      return dot;
    case 5:
      return dispTempo;
    case 6:
      return dispMm;
    default:
      return 0;
  }
}

bool qocItemTempo::setParamText(int number, qoStr text) {
  if (number == 1) tempo = text.toInt();
  else if (number == 2) name = text;
  if (tempo < 1) tempo = kTempoDefault;
  return true;
}

qoStr qocItemTempo::paramText(int number) const {
  if (number == 1) return strFormat("%d", tempo);
  if (number == 2) return name;
  return qoStr("");
}

bool qocItemTempo::writeBinary(qoByteBuffer& out) const {
  out.appendUInt8(0);
  // At most 255 bytes of the name: the length is one byte.
  out.appendShortString(name);
  out.appendInt8(base);
  out.appendInt8(dot);
  out.appendInt16(tempoStoredValue(tempo));
  out.appendInt8(dispTempo);
  out.appendInt8(dispMm);
  return !out.failure();
}

bool qocItemTempo::readBinary(qoMemReader& in) {
  in.readUInt8();  // the format byte: every version has the same record
  qoStr storedName = in.readShortString();
  signed char storedBase = (signed char)in.readUInt8();
  signed char storedDot = (signed char)in.readUInt8();
  int storedTempo = in.readInt16();
  signed char storedDispTempo = (signed char)in.readUInt8();
  signed char storedDispMm = (signed char)in.readUInt8();
  if (in.failed) {
    traceLog("E:%s:%d\n", "qocItemTempo", kTempoRecordPastEnd);
    return false;
  }
  name = storedName;
  base = storedBase;
  dot = storedDot;
  tempo = storedTempo;
  dispTempo = storedDispTempo;
  dispMm = storedDispMm;
  return true;
}

bool qocItemTempo::setProperty(qoStr key, qoStr value) {
  if (key == "name") name = value;
  else if (key == "tempo") tempo = value.toInt();
  else if (key == "base") base = (signed char)value.toInt();
  else if (key == "dot") dot = (signed char)value.toInt();
  else if (key == "disp.tempo") dispTempo = (signed char)value.toInt();
  else if (key == "disp.mm") dispMm = (signed char)value.toInt();
  // Other keys, "ix", "iy" and "align" too, do not apply to a tempo mark.
  return true;
}

qoStr qocItemTempo::getProperty(qoStr key) const {
  if (key == "name") return name;
  if (key == "tempo") return strFormat("%d", tempo);
  if (key == "base") return strFormat("%d", base);
  if (key == "dot") return strFormat("%d", dot);
  if (key == "disp.tempo") return strFormat("%d", dispTempo);
  if (key == "disp.mm") return strFormat("%d", dispMm);
  return qoStr("");
}

bool qocItemTempo::isTempoMark() const {
  return true;
}

bool qocItemTempo::setFromTempoEntry(const qocTempoListEntry& entry) {
  tempo = entry.tempo;
  name = entry.name;
  if (name.length() > 0) base = 0;
  else if (base == 0) base = 4;
  return true;
}

bool qocItemTempo::getTempoEntry(qocTempoListEntry& entry) const {
  entry.tempo = tempo;
  entry.name = name;
  return true;
}

bool qocItemTempo::beatUnit(int& unit, int& count) const {
  // A negative base can only come from a record; it reads as an unset beat,
  // so the unit stays a positive note value.
  unit = base > 0 ? base : 4;
  count = 1;
  for (int i = 0; i < dot; ++i) {
    // A stored dot count can be up to 127: the doubling stops before either
    // value would overflow.
    if (unit > INT_MAX / 2 || count > (INT_MAX - 1) / 2) break;
    unit *= 2;
    count = count * 2 + 1;
  }
  return true;
}
