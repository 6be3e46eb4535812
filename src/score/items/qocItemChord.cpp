/*
 * Keeps a chord symbol as 25 signed bytes and turns them into a drawing, a list of MIDI notes or a
 * 26-byte record. kChordBlock fixes the order of the bytes, and copying, parsing, resetting,
 * reading and writing walk that table. draw sets the parts from left to right, with each part
 * answering the width it used so that the next can start after it. transpose respells root and
 * bass by way of the circle of fifths. The pitches are derived: parseData, readBinary and
 * transpose do not fill them from the new data, so buildPitches has to run afterwards.
 */
#include "qocItemChord.h"

#include <new>

#include "imgData.h"
#include "imgMusicGlyph.h"
#include "qoByteBuffer.h"
#include "qoGlyphMetrics.h"
#include "qoMemReader.h"
#include "qoTrace.h"
#include "qocDrawFontBase.h"

static const int kChordCloneFailed = 199;
static const int kChordRecordShort = 2;  // ours
// Must equal the number of entries in kChordBlock, because parseData and readBinary index the
// table up to this count.
static const int kChordDataBytes = 25;

static const int kChordSlashGlyph = 261;
static const int kChordNoChordGlyph = 262;
// The seven letters take glyphs in a row, from 254 for C (0) to 254 + 6 = 260 for B.
static const int kChordFirstNameGlyph = 254;
// A digit's glyph is the base plus the digit: 4 is 291 + 4 = 295. The digits end at 300, and 301
// is already the sign of drawFifthAfter.
static const int kChordDigitBase = 291;
static const int kChordSmallDigitBase = 277;

// Semitones of scale degrees 1..15 (index degree - 1).
static const int kChordScale[15] = {0, 2, 4, 5, 7, 9, 11, 12, 14, 16, 17, 19, 21, 23, 24};

// The chord data in block order.
static signed char qocItemChord::* const kChordBlock[kChordDataBytes] = {
    &qocItemChord::root,       &qocItemChord::rootAlt,      &qocItemChord::thirdAlt,
    &qocItemChord::thirdStyle, &qocItemChord::fifthAlt,     &qocItemChord::fifthStyle,
    &qocItemChord::extension,  &qocItemChord::seventhAlt,   &qocItemChord::seventhStyle,
    &qocItemChord::dimKind,    &qocItemChord::dimStyle,     &qocItemChord::sus,
    &qocItemChord::addTone,    &qocItemChord::addShown,     &qocItemChord::tension9,
    &qocItemChord::alt9,       &qocItemChord::style9,       &qocItemChord::tension11,
    &qocItemChord::alt11,      &qocItemChord::style11,      &qocItemChord::tension13,
    &qocItemChord::alt13,      &qocItemChord::style13,      &qocItemChord::bass,
    &qocItemChord::bassAlt};

// A stored letter may hold any byte; only 0..6 name a note.
static bool isChordLetter(int letter) {
  return letter >= 0 && letter <= 6;
}

// A missing font or glyph counts as width 0, so the layout goes on without it.
static int chordGlyphWidth(qocDrawFontBase* font, int code) {
  qoGlyphMetrics* glyph = font ? font->glyph(code) : nullptr;
  return glyph ? glyph->boxWidth : 0;
}

static int chordHalfUnit(qocDrawFontBase* font) {
  return font ? font->unitWidth() / 2 : 0;
}

// One glyph half a unit after x; answers the half unit and its width.
static int chordPartGlyph(imgData& drawing, int x, int y, int code, int vertical,
                          qocDrawFontBase* font) {
  // The gap is part of the answer, so adding the result to x lands on the right edge of the part.
  // A half unit of 5 and a glyph 12 wide answer 17.
  int g = chordHalfUnit(font);
  drawing.addGlyph(x + g, y, font, code, 1, vertical, 0);
  return g + chordGlyphWidth(font, code);
}

// A number in the digits from base half a unit after x; answers the half
// unit and the digits' width.
static int chordPartDigits(imgData& drawing, int x, int y, int value, qocDrawFontBase* font) {
  qoStr digits = strFormat("%d", value);
  int g = chordHalfUnit(font);
  drawing.addDigits(x + g, y, digits, font, kChordDigitBase, 1, 11);
  return g + drawing.measureDigits(digits, font, kChordDigitBase).width;
}

qocItemChord::qocItemChord() {
  typeCode = 21;
  // The number fields have no initialisers, so this gives them their first values. Called from a
  // constructor, it runs this class's reset even if a derived class overrides it.
  reset();
}

qocItemChord::~qocItemChord() {}

bool qocItemChord::copyFrom(const qocItem& source) {
  qocItem::copyFrom(source);
  const qocItemChord* other = dynamic_cast<const qocItemChord*>(&source);
  // A source that is not a chord gives its base fields only. The self test has to precede the
  // clear, which would otherwise empty the very list to be copied.
  if (!other || other == this) return true;
  pitches.clear();
  for (int i = 0; i < other->pitches.count(); ++i) pitches.append(other->pitches.get(i));
  for (auto field : kChordBlock) this->*field = other->*field;
  return true;
}

// The caller owns the copy and has to test for null, the answer when memory runs out.
qocItem* qocItemChord::clone() const {
  qocItemChord* copy = new (std::nothrow) qocItemChord();
  if (!copy) {
    traceLog("E:%s:%d\n", "qocItemChord", kChordCloneFailed);
    return nullptr;
  }
  copy->copyFrom(*this);
  return copy;
}

int qocItemChord::placementGroup() const {
  return 9;
}

bool qocItemChord::isFreeIncompatible() const {
  return true;
}

bool qocItemChord::onConductorPart() const {
  return true;
}

int qocItemChord::draw(imgData& drawing, int x, int y, qocDrawFontBase* font) {
  drawing.clear();
  int top = y;
  // The root comes first because this call also sets top to the upper edge of its glyph, which
  // drawDim and the tension stack need.
  x += drawNoteName(drawing, x, y, root, rootAlt, 0, top, font);
  // A letter that names no note is drawn as no chord, with nothing after it.
  if (!isChordLetter(root)) return 0;
  int vu = font ? font->unitHeight() : 0;
  // The stack starts at the right edge of the root, raised above the other parts and not placed
  // after them, so this x is kept before the parts move it on.
  int xr = x;
  int ys = top - vu / 2;
  x += drawThird(drawing, x, y, thirdStyle, font);
  x += drawDim(drawing, x, y, dimKind, dimStyle, top, font);
  x += drawFifthBefore(drawing, x, y, fifthAlt, fifthStyle, font);
  // A negative style hides the extension in the drawing only; buildPitches still sounds it.
  if (seventhStyle >= 0) x += drawSeventh(drawing, x, y, extension, seventhAlt, seventhStyle, font);
  x += drawSus(drawing, x, y, sus, font);
  x += drawFifthAfter(drawing, x, y, fifthAlt, fifthStyle, font);
  int wa = drawAdd(drawing, x, y, addTone, addShown, font);
  // An altered fifth joins the tensions as a 5 when its style is 3 or more. Taking 2 off turns
  // styles 3 and 4 into the stack's sign styles 1 and 2.
  const int values[4] = {fifthStyle >= 3 ? 5 : 0, tension9, tension11, tension13};
  const int alterations[4] = {fifthAlt, alt9, alt11, alt13};
  const int styles[4] = {fifthStyle - 2, style9, style11, style13};
  imgMusicGlyph stack;
  drawTensionStack(stack, values, alterations, styles, font);
  // An empty stack is not added, so it does not widen the drawing's box.
  if (stack.items.count() > 0) drawing.addDrawing(xr, ys, stack, 1, 6);
  int bassTop = top;
  drawNoteName(drawing, x + wa, y, bass, bassAlt, 1, bassTop, font);
  return 0;
}

int qocItemChord::drawNoteName(imgData& drawing, int x, int y, int letter, int alteration,
                               int bassFlag, int& top, qocDrawFontBase* font) {
  int start = x;
  int g = chordHalfUnit(font);
  if (bassFlag) {
    // Without a bass even the slash is left out, and top keeps the value the caller gave it.
    if (!isChordLetter(letter)) return 0;
    drawing.addGlyph(x + g, y, font, kChordSlashGlyph, 1, 6, 0);
    x += g + chordGlyphWidth(font, kChordSlashGlyph) + g;
  }
  int name = isChordLetter(letter) ? kChordFirstNameGlyph + letter : kChordNoChordGlyph;
  qoGlyphMetrics* nameGlyph = font ? font->glyph(name) : nullptr;
  drawing.addGlyph(x, y, font, name, 1, 6, 0);
  top = y - (nameGlyph ? nameGlyph->boxHeight : 0);
  x += nameGlyph ? nameGlyph->boxWidth : 0;
  int sign = alteration == -1 ? 265 : alteration == 1 ? 266 : 0;
  // The no-chord glyph takes no sign, whatever the alteration holds.
  if (sign != 0 && isChordLetter(letter)) {
    int raise = nameGlyph ? nameGlyph->accidentalRaise : 0;
    drawing.addGlyph(x + g, y - raise, font, sign, 1, 6, 0);
    x += g + chordGlyphWidth(font, sign);
  }
  return x - start;
}

// The style alone decides the sign, while thirdAlt alone decides the pitch in buildPitches, so a
// minor chord needs both set.
int qocItemChord::drawThird(imgData& drawing, int x, int y, int style, qocDrawFontBase* font) {
  static const int kThirdGlyphs[5] = {0, 264, 263, 270, 271};
  if (style < 1 || style > 4) return 0;
  return chordPartGlyph(drawing, x, y, kThirdGlyphs[style], 11, font);
}

int qocItemChord::drawFifthBefore(imgData& drawing, int x, int y, int alteration, int style,
                                  qocDrawFontBase* font) {
  if (style != 1 || (alteration != -1 && alteration != 1)) return 0;
  return chordPartGlyph(drawing, x, y, alteration == -1 ? 274 : 273, 11, font);
}

// Style 2 has a sign for the raised fifth only; a lowered one draws nothing here.
int qocItemChord::drawFifthAfter(imgData& drawing, int x, int y, int alteration, int style,
                                 qocDrawFontBase* font) {
  if (alteration != 1 || style != 2) return 0;
  return chordPartGlyph(drawing, x, y, 301, 6, font);
}

// Only a 7 can have a quality sign before its digit, chosen by alteration and style together: -1
// with style 2 gives 271, 0 with style 2 gives 270. Pairs not listed show the digit alone, as 6,
// 9, 11 and 13 do.
int qocItemChord::drawSeventh(imgData& drawing, int x, int y, int extension, int alteration,
                              int style, qocDrawFontBase* font) {
  if (extension == 0) return 0;
  int start = x;
  if (extension == 7) {
    int quality = 0;
    if (alteration == -1 && style == 2) quality = 271;
    else if (alteration == 0 && style == 1) quality = 264;
    else if (alteration == 0 && style == 2) quality = 270;
    else if (alteration == 0 && style == 3) quality = 267;
    if (quality != 0) x += chordPartGlyph(drawing, x, y, quality, 11, font);
  }
  x += chordPartDigits(drawing, x, y, extension, font);
  return x - start;
}

// Style 1 sets the sign at y, style 2 at the top of the root name. Kind 2 has a sign in style 2
// only.
int qocItemChord::drawDim(imgData& drawing, int x, int y, int kind, int style, int top,
                          qocDrawFontBase* font) {
  if (kind == 1 && style == 1) return chordPartGlyph(drawing, x, y, 272, 11, font);
  if (kind == 1 && style == 2) return chordPartGlyph(drawing, x, top, 268, 5, font);
  if (kind == 2 && style == 2) return chordPartGlyph(drawing, x, top, 269, 5, font);
  return 0;
}

int qocItemChord::drawSus(imgData& drawing, int x, int y, int value, qocDrawFontBase* font) {
  // Only 1..15 are suspensions; other stored bytes are ignored.
  if (value < 1 || value > 15) return 0;
  int start = x;
  x += chordPartGlyph(drawing, x, y, 275, 11, font);
  // Above 9 the glyph after the digits would be an unrelated sign: the
  // number is drawn in digits instead.
  if (value > 9) x += chordPartDigits(drawing, x, y, value, font);
  else if (value > 1) x += chordPartGlyph(drawing, x, y, kChordDigitBase + value, 11, font);
  return x - start;
}

// The shown flag governs the drawing only: buildPitches sounds the added tone either way.
int qocItemChord::drawAdd(imgData& drawing, int x, int y, int tone, int shown,
                          qocDrawFontBase* font) {
  if (tone == 0 || shown != 1) return 0;
  int start = x;
  x += chordPartGlyph(drawing, x, y, 276, 11, font);
  x += chordPartDigits(drawing, x, y, tone, font);
  return x - start;
}

bool qocItemChord::drawTensionStack(imgData& drawing, const int values[4],
                                    const int alterations[4], const int styles[4],
                                    qocDrawFontBase* font) {
  drawing.clear();
  int n = 0;
  // Counted ahead, since an empty stack must return before any bracket is added and the count
  // later picks the bracket size.
  for (int i = 0; i < 4; ++i) {
    if (values[i] != 0) ++n;
  }
  if (n == 0) return true;
  int hu = font ? font->unitWidth() : 0;
  int y = 0;
  int a = 0;
  int m = 0;
  for (int i = 0; i < 4; ++i) {
    if (values[i] == 0) continue;
    int sign = 0;
    if (styles[i] == 1) sign = alterations[i] == -1 ? 290 : alterations[i] == 1 ? 289 : 0;
    else if (styles[i] == 2) sign = alterations[i] == -1 ? 287 : alterations[i] == 1 ? 288 : 0;
    if (sign != 0) {
      drawing.addGlyph(-hu / 2, y, font, sign, 2, 11, 0);
      int w = chordGlyphWidth(font, sign);
      if (w > a) a = w;
    }
    qoStr digits = strFormat("%d", values[i]);
    qoSize size = drawing.measureDigits(digits, font, kChordSmallDigitBase);
    drawing.addDigits(0, y, digits, font, kChordSmallDigitBase, 1, 11);
    // Rows grow upwards, so y falls by the height of the digits just placed.
    y -= size.height;
    if (size.width > m) m = size.width;
  }
  // The brackets clear the widest sign on the left and the widest digits on the right. With hu 10,
  // signs 8 wide and digits 12 wide, a becomes 13 and the brackets stand at -23 and 17.
  if (a > 0) a += hu / 2;
  // By now y lies above the last row, so half the height leads back down to the middle. The height
  // is read before the brackets join the drawing.
  int centre = y + drawing.size.height / 2;
  // Brackets come in pairs by row count: 303 and 304 for one row, up to 309 and 310 for four.
  drawing.addGlyph(-(a + hu), centre, font, 303 + 2 * (n - 1), 1, 4, 0);
  drawing.addGlyph(m + hu / 2, centre, font, 304 + 2 * (n - 1), 1, 4, 0);
  return true;
}

// Goes by the sounding semitone, with the sign of the alteration choosing the table: F sharp gives
// 6, G flat -6. Rarer spellings merge with their common twin: D sharp is 2 + 1 = 3, which gives
// -3, E flat.
int qocItemChord::noteToFifths(int letter, int alteration) const {
  static const int kLetterSemitones[7] = {0, 2, 4, 5, 7, 9, 11};
  static const int kSharpPlaces[12] = {0, 7, 2, -3, 4, -1, 6, 1, -4, 3, -2, 5};
  static const int kFlatPlaces[12] = {0, -5, 2, -3, 4, -1, -6, 1, -4, 3, -2, -7};
  int semitone = isChordLetter(letter) ? kLetterSemitones[letter] : 0;
  // The second modulo keeps the index in 0..11 for negative sums: C flat is -1, becomes 11 and
  // gives -7.
  int c = ((semitone + alteration) % 12 + 12) % 12;
  return alteration >= 0 ? kSharpPlaces[c] : kFlatPlaces[c];
}

// Folds a place into -7..7 by octaves of fifths (12 steps).
static int foldChordFifths(long long p) {
  // Adding 11 rounds the division up, so the fewest octaves that suffice are taken off: 9 gives 13
  // / 12 = 1 and ends at -3, 20 gives 2 and ends at -4.
  if (p > 7) p -= 12 * ((p - 7 + 11) / 12);
  if (p < -7) p += 12 * ((-7 - p + 11) / 12);
  return (int)p;
}

// A nonzero fifths wins and semitones is then ignored. Otherwise the table gives the steps: C up 3
// semitones is 9 steps, folded to -3, E flat. The sum is made in long long so that large steps
// cannot overflow.
int qocItemChord::transposeFifths(int position, int semitones, int fifths) const {
  static const int kSemitoneFifths[12] = {0, 7, 2, 9, 4, 11, 6, 1, 8, 3, 10, 5};
  if (fifths == 0 && semitones % 12 == 0) return position;
  long long steps = fifths;
  if (fifths == 0) {
    int m = semitones % 12;
    steps = kSemitoneFifths[m < 0 ? -m : m];
    // Downward moves mirror the upward ones: C down 1 is -7, C flat.
    if (semitones < 0) steps = -steps;
  }
  return foldChordFifths((long long)position + steps);
}

// Place -3 reads index 4, letter 2 (E), and being -2 or less it is flat.
bool qocItemChord::fifthsToNote(signed char& letter, signed char& alteration, int position) const {
  static const int kPlaceLetters[15] = {0, 4, 1, 5, 2, 6, 3, 0, 4, 1, 5, 2, 6, 3, 0};
  int p = foldChordFifths(position);
  letter = (signed char)kPlaceLetters[p + 7];
  alteration = (signed char)(p <= -2 ? -1 : p >= 6 ? 1 : 0);
  return true;
}

bool qocItemChord::parseData(qoStr text) {
  // Numbers missing from a short text keep their reset values. A bass of 0 is C, so a chord
  // without a bass has to give -1 as its 24th number.
  reset();
  const char* p = text.text();
  int index = 0;
  while (p && index < kChordDataBytes) {
    const char* end = p;
    while (*end && *end != ',') ++end;
    // A number needs few characters; a longer piece is read by its start.
    char buffer[32];
    int n = (int)(end - p);
    if (n > 31) n = 31;
    for (int i = 0; i < n; ++i) buffer[i] = p[i];
    buffer[n] = '\0';
    this->*kChordBlock[index++] = (signed char)qoStr(buffer).toInt();
    if (*end == '\0') break;
    p = end + 1;
  }
  return true;
}

bool qocItemChord::reset() {
  for (auto field : kChordBlock) this->*field = 0;
  // The loop left the root at 0, which is C; -1 makes it no chord, and buildPitches then just
  // empties the list.
  root = -1;
  return buildPitches(0);
}

bool qocItemChord::buildPitches(int offset) {
  pitches.clear();
  if (!isChordLetter(root)) return true;
  enum { kRoot, kThird, kFifth, kSixth, kSeventh, kNinth, kEleventh, kThirteenth, kTones };
  // Semitones above the root, in the order the notes are listed. C with extension 7 and thirdAlt
  // and seventhAlt at -1 gives 60, 63, 67, 70.
  int tone[kTones] = {0, 4 + thirdAlt, 7 + fifthAlt, 9, 11 + seventhAlt, 14 + alt9, 17 + alt11,
                      21 + alt13};
  bool present[kTones] = {true, true, true, false, false, false, false, false};
  // Only degrees 1..15 are suspensions; other stored bytes are ignored.
  if (sus >= 1 && sus <= 15) tone[kThird] = kChordScale[sus - 1];
  // The cases fall through on purpose: a 13 brings the eleventh, ninth and seventh with it, while
  // a 6 stands alone.
  switch (extension) {
    case 6: present[kSixth] = true; break;
    case 13: present[kThirteenth] = true; [[fallthrough]];
    case 11: present[kEleventh] = true; [[fallthrough]];
    case 9: present[kNinth] = true; [[fallthrough]];
    case 7: present[kSeventh] = true; break;
    default: break;
  }
  switch (addTone) {
    case 6: present[kSixth] = true; break;
    case 9: present[kNinth] = true; break;
    case 11: present[kEleventh] = true; break;
    case 13: present[kThirteenth] = true; break;
    default: break;
  }
  // Comes after the suspension so that a diminished chord overrides it. Kind 1 with a lowered
  // seventh takes 9 semitones, where kind 2 keeps 11 - 1 = 10.
  if (dimKind == 1 || dimKind == 2) {
    tone[kThird] = 3;
    tone[kFifth] = 6;
    if (dimKind == 1 && seventhAlt == -1) tone[kSeventh] = 9;
  }
  if (tension9 != 0) present[kNinth] = true;
  if (tension11 != 0) present[kEleventh] = true;
  if (tension13 != 0) present[kThirteenth] = true;
  // The first seven scale entries double as the letters' semitones above C: E flat is 60 + 4 - 1 =
  // 63.
  int r = 60 + offset + kChordScale[root] + rootAlt;
  for (int i = 0; i < kTones; ++i) {
    if (present[i]) pitches.append(r + tone[i]);
  }
  if (isChordLetter(bass)) pitches.append(60 + offset + kChordScale[bass] + bassAlt - 12);
  return true;
}

// Root and bass move by the same steps, and a missing bass stays missing. A (place 3) up 2
// semitones is place 5, B.
bool qocItemChord::transpose(int semitones, int fifths) {
  if (!isChordLetter(root)) return true;
  fifthsToNote(root, rootAlt, transposeFifths(noteToFifths(root, rootAlt), semitones, fifths));
  if (isChordLetter(bass)) {
    fifthsToNote(bass, bassAlt, transposeFifths(noteToFifths(bass, bassAlt), semitones, fifths));
  }
  return true;
}

bool qocItemChord::writeBinary(qoByteBuffer& out) const {
  out.appendUInt8(0);
  for (auto field : kChordBlock) out.appendInt8(this->*field);
  return !out.failure();
}

bool qocItemChord::readBinary(qoMemReader& in) {
  in.readUInt8();  // one record form in every version
  signed char data[kChordDataBytes];
  // Read into a local array first, so that a short record cannot leave the chord half changed.
  for (int i = 0; i < kChordDataBytes; ++i) data[i] = (signed char)in.readUInt8();
  if (in.failed) {
    traceLog("E:%s:%d\n", "qocItemChord", kChordRecordShort);
    return false;
  }
  for (int i = 0; i < kChordDataBytes; ++i) this->*kChordBlock[i] = data[i];
  return true;
}

bool qocItemChord::setProperty(qoStr key, qoStr value) {
  if (key == "data") {
    parseData(value);
    return true;
  }
  return qocItem::setProperty(key, value);
}
