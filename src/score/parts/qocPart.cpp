/*
 * Keeps one part of a score: its bars and spanning items, names, staff measures, dynamics and the
 * link to its sound. Replacing the content runs through clear(), which empties the position lists
 * before the items go; a copy then rebuilds them. Staff measures are derived from the staff kind
 * or its line code, so they are refreshed after either is copied or set. Sound queries go through
 * soundRef(), which is null here, so this class answers as a part without a sound. The helpers at
 * the end work on a sound reference passed in and on the score's list of sound settings.
 */
#include "qocPart.h"

#include <cmath>
#include <new>

#include "qoCurve.h"
#include "qoTrace.h"
#include "qoValueText.h"
#include "qoaSettings.h"
#include "qocBar.h"
#include "qocDynamicsDef.h"
#include "qocItem.h"
#include "qocItemFactory.h"
#include "qocItemPartKey.h"
#include "qocKeySegment.h"
#include "qocPartBar.h"
#include "qocInstChoice.h"
#include "qocPartSettings.h"
#include "qocPartSound.h"
#include "qocPartSoundList.h"
#include "qocPartSoundMidi.h"
#include "qocPartSoundSu.h"
#include "qocPartSoundRef.h"
#include "qocScore.h"
#include "qocScorePosition.h"
#include "qocSpanHolder.h"
#include "qocStaffGeometry.h"

// The marks that have a velocity, softest first; "mp" is index 6.
static const char* const kDynamicsMarks[] = {"pppppp", "ppppp", "pppp", "ppp", "pp", "p", "mp",
                                             "mf",     "f",     "ff",   "fff", "ffff", "fffff",
                                             "ffffff"};
// Must equal the number of entries in kDynamicsMarks, since the search in dynamicsVelocity() runs
// up to it.
static const int kDynamicsMarkCount = 14;


qocPart::qocPart()
    : partIndex(0),
      kind(0),
      staffKind(2),
      ledgerAbove(4),
      ledgerBelow(4),
      clefCode(0),
      clefPosition(0),
      shown(1),
      shown2(1),
      shown3(0),
      ownDynamics(0),
      instrumentCode(0),
      showLyrics(0),
      lyricLines(1),
      displayCode(0),
      staffFlag(0),
      lineCode(1),
      linesAbove(2),
      linesBelow(2),
      extentAbove(2),
      extentBelow(2),
      partKey(nullptr),
      ledgerSpaceAbove(36),
      ledgerSpaceBelow(32),
      staffSpaceAbove(0),
      staffSpaceBelow(0),
      lyricHeight(0),
      totalHeight(0),
      middleOffset(0),
      topLineOffset(0),
      bottomLineOffset(0),
      lyricOffset(0),
      pageTop(0),
      pageLast(0),
      staffTopA(0),
      marginTopA(0),
      belowStaffA(0),
      lyricTop(0),
      topLineA(0),
      bottomLineA(0),
      layoutFlag(0),
      temporaryItems(0) {
  // Derives lineCode, the line counts and the extents from the kind, replacing the initial values
  // above where the geometry knows it. Inside the constructor this runs the version of this class,
  // even for a derived part.
  setStaffKind(2);
  qocItemFactory* factory = qocItemFactory::instance();
  // Stays null when there is no factory, so users of partKey have to test it, as resetSettings()
  // does through its cast.
  if (factory) partKey = factory->createFromText("part.key");
}

int qocPart::soundInstrumentCode(const qocPartSound* setting) const {
  return setting ? setting->programCode() : 0;
}

char qocPart::dynamicsLetter(qoStr text) const {
  for (int i = 0; i < text.length(); ++i) {
    char c = text.charAt(i);
    if (c == 'f' || c == 'p') return c;
  }
  return 0;
}

// Reduces a mark to a plain run of one letter that the velocity table can hold. "mf" and "mp" pass
// unchanged because they mix letters; "ffz" becomes "ff", "fp" becomes "f", and a text with
// neither letter counts as "f".
qoStr qocPart::normalizeDynamics(qoStr text) const {
  if (text == "mf" || text == "mp") return text;
  char letter = dynamicsLetter(text);
  if (!letter) return qoStr("f");
  int n = 0;
  while (n < text.length() && text.charAt(n) == letter) ++n;
  return text.left(n);
}

qocPart::~qocPart() {
  delete partKey;
  partKey = nullptr;
  clear();
}

bool qocPart::copyFrom(const qocPart& other) {
  // Without this test a self copy would delete its own bars in clear() before they could be
  // cloned.
  if (&other == this) return true;
  copyProperties(other);
  clear();
  for (int i = 0; i < other.bars.count(); ++i) {
    qocPartBar* copy = other.bars.get(i)->clone();
    // A bar that could not be cloned is left out, so the bars after it take an index one lower
    // than in other.
    if (copy) bars.append(copy);
  }
  for (int i = 0; i < other.spanItems.count(); ++i) {
    qocItem* copy = other.spanItems.get(i)->clone();
    if (copy) spanItems.append(copy);
  }
  // Has to follow both loops: clear() emptied the position lists, and the bars and span items they
  // are built from are complete only now.
  rebuildPositionLists();
  return updateStaffLines();
}

// Replaces the lyrics bar by bar, matched by index, and leaves the other content alone. Where
// other has fewer bars, bar() answers null and the surplus bars here end up without lyrics;
// further bars of other are ignored.
bool qocPart::copyAllLyricsFrom(const qocPart& other) {
  if (&other == this) return true;
  for (int b = 0; b < bars.count(); ++b) {
    qocPartBar* content = bars.get(b);
    ::deleteOwnedItems(content->lyrics);
    const qocPartBar* from = other.bar(b);
    for (int i = 0; from && i < from->lyrics.count(); ++i) {
      qocScorePositionBase* copy = from->lyrics.get(i)->clone();
      if (copy) content->addLyric(copy);
    }
  }
  return rebuildPositionLists();
}

// Copies plain values only; partIndex and partKey remain those of this part, and bars are not
// touched. The line counts and extents are copied before updateStaffLines() derives them again, so
// the copied ones stand only when the geometry does not know the line code.
bool qocPart::copyProperties(const qocPart& other) {
  ledgerSpaceAbove = other.ledgerSpaceAbove;
  ledgerSpaceBelow = other.ledgerSpaceBelow;
  name = other.name;
  shortName = other.shortName;
  staffKind = other.staffKind;
  lineCode = other.lineCode;
  linesAbove = other.linesAbove;
  linesBelow = other.linesBelow;
  extentAbove = other.extentAbove;
  extentBelow = other.extentBelow;
  ledgerAbove = other.ledgerAbove;
  ledgerBelow = other.ledgerBelow;
  kind = other.kind;
  clefCode = other.clefCode;
  clefPosition = other.clefPosition;
  showLyrics = other.showLyrics;
  lyricLines = other.lyricLines;
  shown = other.shown;
  shown2 = other.shown2;
  shown3 = other.shown3;
  ownDynamics = other.ownDynamics;
  displayCode = other.displayCode;
  instrumentCode = other.instrumentCode;
  return updateStaffLines();
}

qocPart* qocPart::clone() const {
  return nullptr;
}

bool qocPart::applyBasicSettings(const qocPartSettings& settings) {
  name = settings.name;
  shortName = settings.shortName;
  clefCode = settings.clefCode;
  clefPosition = settings.clefPosition;
  instrumentCode = settings.instrumentCode;
  showLyrics = settings.showLyrics ? 1 : 0;
  lyricLines = settings.lyricLineCount;
  // A part of kind 1 gets no ledger lines. For other kinds the present ledger counts stay, as the
  // settings' own counts are taken over only by applySharedSettings().
  if (kind == 1) {
    ledgerAbove = 0;
    ledgerBelow = 0;
  }
  return setStaffKind(settings.staffKind);
}

// The kind is stored even when the geometry does not know it; lines, extents and line code then
// keep their earlier values and the answer is still true.
bool qocPart::setStaffKind(int value) {
  staffKind = value;
  qocStaffGeometry geometry;
  if (!staffGeometryOf(value, geometry)) return true;
  staffFlag = (unsigned char)geometry.flag;
  // Line codes count the staff kinds from 0.
  lineCode = value - 1;
  linesAbove = linesBelow = geometry.lines;
  extentAbove = extentBelow = geometry.extent;
  return true;
}

bool qocPart::updateItemRows() {
  qocScore* score = qocScore::instance();
  // The row rules take the part by its index in the score's part list.
  int index = score ? score->partIndex(this) : -1;
  // Used when there is no score or the part is not in its list, for example a part that has not
  // been inserted yet.
  if (index < 0) index = partIndex;
  for (int b = 0; b < bars.count(); ++b) {
    qocPartBar* content = bars.get(b);
    for (int i = 0; i < content->items.count(); ++i) {
      qocItem* item = content->items.get(i);
      item->startRow = item->adjustY(item->startPos, item->startRow, index, 0);
    }
  }
  return true;
}

// Order matters: first the position lists, then the span items, each reported to the holder while
// its pointer is still valid, and last the bars. Properties such as names and staff kind stay,
// which lets copyFrom() copy them before calling this.
bool qocPart::clear() {
  spanningPositions.clear();
  singlePositions.clear();
  kind1Positions.clear();
  // The current span item must not outlive its part or a replaced content.
  qocSpanHolder* holder = qocSpanHolder::instance();
  for (int i = 0; i < spanItems.count(); ++i) holder->forget(spanItems.get(i));
  ::deleteOwnedItems(spanItems);
  forgetKeyLinks();
  return ::deleteOwnedItems(bars);
}

// Puts the settings back to their starting values and leaves bars and span items as they are.
bool qocPart::resetSettings() {
  kind = 0;
  name.clear();
  setStaffKind(2);
  ledgerAbove = 4;
  ledgerBelow = 4;
  clefCode = 0;
  clefPosition = 0;
  shown3 = 0;
  shown = 1;
  shown2 = 1;
  displayCode = 0;
  // The cast gives null both for a missing key item and for one of another class, so the key
  // values are reset only where they exist.
  qocItemPartKey* key = dynamic_cast<qocItemPartKey*>(partKey);
  if (key) {
    key->orgKey = 0;
    key->key = 0;
  }
  instrumentCode = 0;
  return true;
}

// Works from lineCode, not staffKind, and changes neither. The geometry is asked by staff kind,
// which is one higher: line code 1 looks up kind 2.
bool qocPart::updateStaffLines() {
  if (lineCode == 3) {
    // Not symmetric, unlike setStaffKind(4).
    linesAbove = 3;
    linesBelow = 2;
    extentAbove = 3;
    extentBelow = 2;
    return true;
  }
  qocStaffGeometry geometry;
  if (staffGeometryOf(lineCode + 1, geometry)) {
    linesAbove = linesBelow = geometry.lines;
    extentAbove = extentBelow = geometry.extent;
  }
  return true;
}

bool qocPart::setSoundKind(int) {
  return true;
}

bool qocPart::collectSoundRefs(qoPtrList<qocPartSoundRef*>&) {
  return true;
}

// A drum part counts as unpitched only once it has drums. With drumCount() at 0, as in this class,
// a part of kind 3 is still treated as pitched.
bool qocPart::isPitched() const {
  return kind != 1 && !(isDrum() && drumCount() > 0);
}

bool qocPart::resetSound() {
  return false;
}

bool qocPart::dropMissingSounds(const qocPartSoundList*, const qocPartSoundList*) {
  return true;
}

bool qocPart::collectActiveSounds(qoPtrList<qocPartSound*>&) {
  return true;
}

int qocPart::soundEntryCount() {
  return 0;
}

bool qocPart::refreshSoundPanel() {
  return false;
}

// Stores both pointers as given, null included, so passing null unlinks that kind. Which of the
// two is in use is not decided here.
bool qocPart::setSoundSettings(qocPartSound* moduleSetting, qocPartSound* builtinSetting) {
  qocPartSoundRef* ref = soundRef();
  if (!ref) return false;
  ref->midiSetting = moduleSetting;
  ref->suSetting = builtinSetting;
  return true;
}

qocPartSoundRef* qocPart::soundRef() {
  return nullptr;
}

bool qocPart::setActiveSound(qocPartSound* setting) {
  qocPartSoundRef* ref = soundRef();
  return ref && ref->setActiveSetting(setting);
}

// Forgets the setting of the output kind now in use; without a sound reference there is nothing to
// forget and the answer is still true.
bool qocPart::clearOutputKindSound() {
  qocPartSoundRef* ref = soundRef();
  if (ref) ref->forgetKind(currentSoundKind());
  return true;
}

qocPartSound* qocPart::activeSound() const {
  // The cast is needed because soundRef() is not const; the reference is only read here.
  qocPartSoundRef* ref = const_cast<qocPart*>(this)->soundRef();
  return ref ? ref->activeSetting() : nullptr;
}

qocDynamicsDef* qocPart::ownDynamicsDef() {
  return nullptr;
}

bool qocPart::setDynamicsDef(const qocDynamicsDef&) {
  return true;
}

// Maps a dynamics text to a velocity of 0 to 127 by placing the mark on a scale of steps and
// reading the curve there. The part's own definition is used only when ownDynamics is set and one
// exists, otherwise the score's. No score or an unknown mark gives 0.
int qocPart::dynamicsVelocity(qoStr text) {
  qocDynamicsDef* def = ownDynamics ? ownDynamicsDef() : nullptr;
  if (!def) {
    qocScore* score = qocScore::instance();
    if (!score) return 0;
    def = &score->dynamics;
  }
  qoStr mark = normalizeDynamics(text);
  int index = -1;
  for (int i = 0; i < kDynamicsMarkCount; ++i) {
    if (mark == kDynamicsMarks[i]) {
      index = i;
      break;
    }
  }
  if (index < 0) return 0;
  int soft = def->softSteps;
  int loud = def->loudSteps;
  int n = soft + loud + 1;
  // "mp" is the step soft, "mf" the step soft + 1.
  int step = soft + index - 6;
  if (step < 0) step = 0;
  if (step > n) step = n;
  double value =
      curveStep(def->softestVelocity, def->loudestVelocity + 1, def->curve, 0.0, 127.0, n, step);
  // Rounds to the nearest whole number. The curve is given loudestVelocity + 1 as its upper value,
  // so a loudest velocity of 127 may lead to 128, which the limit below brings back to 127.
  int velocity = (int)std::floor(value + 0.5);
  if (velocity < 0) velocity = 0;
  if (velocity > 127) velocity = 127;
  return velocity;
}

int qocPart::itemDynamicsVelocity(const qocItem* item) {
  return item ? dynamicsVelocity(item->getProperty("text")) : 0;
}

bool qocPart::setTransposition(int) {
  return false;
}

int qocPart::transposition() const {
  return 0;
}

bool qocPart::setChordOctave(int) {
  return false;
}

int qocPart::chordOctave() const {
  return 0;
}

bool qocPart::setSoundFlag(unsigned char) {
  return true;
}

bool qocPart::soundFlag() const {
  return false;
}

bool qocPart::activeSoundHasInstrument() const {
  qocPartSound* setting = activeSound();
  return setting && setting->hasInstrument();
}

// Hidden lyrics count as 0 lines, while lyricLines keeps its number for when they are shown again.
int qocPart::lyricLineCount() const {
  return showLyrics ? lyricLines : 0;
}

bool qocPart::refreshVariations() {
  return true;
}

qoStr qocPart::transpositionText(int) const {
  return qoStr("");
}

qoStr qocPart::displayName(bool withTransposition, bool preferShort, bool shortOnly) const {
  if (kind == 1) return qoStr("");
  // This path answers exactly the name asked for, even if empty, and without a transposition. The
  // code below falls back to the other name instead: an empty name with short name "Pf" gives
  // "Pf".
  if (shortOnly) return preferShort ? shortName : name;
  qoStr text;
  if (preferShort) {
    text = shortName.length() ? shortName : name;
  } else {
    text = name.length() ? name : shortName;
  }
  int t = transposition();
  if (t != 0 && withTransposition) {
    if (text.length()) text += " ";
    text += transpositionText(t);
  }
  return text;
}

// Joins the part's name, or else its sound's name, to a description of the sound. A part named
// "Bass" without drums or sound gives "Bass - OFF"; with no name either, the separator is dropped
// and "OFF" remains. Drums take precedence over a sound and give "DR".
qoStr qocPart::caption(bool withTransposition, bool preferShort) const {
  if (kind == 1) return qoStr("");
  qocPartSound* setting = activeSound();
  qoStr text = displayName(withTransposition, preferShort, false);
  if (!text.length() && setting) text = setting->name;
  if (text.length()) text += " - ";
  if (drumCount() > 0) {
    text += "DR";
  } else if (setting) {
    qoStr description;
    setting->displayName(description);
    text += description;
  } else {
    text += "OFF";
  }
  return text;
}

// Unlike caption(), a missing sound gives an empty text here, not "OFF".
qoStr qocPart::soundCaption() const {
  if (kind == 1 || (isDrum() && drumCount() > 0)) return qoStr("");
  qocPartSound* setting = activeSound();
  if (!setting) return qoStr("");
  qoStr text;
  setting->displayName(text);
  return truncateText(text, 12, true);
}

qoStr qocPart::numberedName() const {
  qoStr text = strFormat("ﾊﾟｰﾄ %d", partIndex);
  qoStr label = displayName(false, false, false);
  if (label.length()) {
    text += " - ";
    text += label;
  }
  return text;
}

// Numbers the automatic rehearsal marks from the start of the lists, so barMarks has to begin with
// the part's first bar. Marks in three bars, the second with a nonzero parameter 3, get 1/0, 1/1
// and 2/0 as main and sub number. Bars beyond the shorter list are not touched.
bool qocPart::numberRehearsalMarks(qoPtrList<qocBar*> barMarks) {
  int main = 0;
  int sub = 0;
  for (int b = 0; b < barMarks.count() && b < bars.count(); ++b) {
    qocBar* record = barMarks.get(b);
    qocPartBar* content = bars.get(b);
    record->rehearsalFlag = 0;
    for (int i = 0; i < content->items.count(); ++i) {
      qocItem* item = content->items.get(i);
      // Only items of type 7 whose parameter 1 is 2 are numbered; others keep their parameters.
      if (item->typeCode != 7 || item->param(1) != 2) continue;
      // Only the first automatic mark of a bar advances the numbering.
      if (!record->rehearsalFlag) {
        record->rehearsalFlag = 1;
        if (item->param(3) != 0) {
          ++sub;
        } else {
          ++main;
          sub = 0;
        }
      }
      // Written for each matching mark, so several marks in one bar share the same pair of
      // numbers.
      item->setParam(4, main);
      item->setParam(5, sub);
    }
    // Bars without a mark also receive the running numbers, so a record tells the count reached by
    // its bar; rehearsalFlag tells whether the bar has a mark itself.
    record->rehearsalLetterCount = main;
    record->rehearsalSubNumber = sub;
  }
  return true;
}

bool qocPart::isDrum() const {
  return kind == 3;
}

int qocPart::drumCount() const {
  return 0;
}

bool qocPart::applyDrumStemsInBar(int) {
  return true;
}

bool qocPart::applyDrumStems() {
  return true;
}

signed char qocPart::drumStemOfNote(const qocItem*) const {
  return -1;
}

// Either pointer may be null when the caller needs just one value; offset shifts only y.
bool qocPart::lyricArea(int* y, int* height, int offset) const {
  if (y) *y = lyricTop + offset;
  if (height) *height = lyricHeight;
  return true;
}

// An index equal to the bar count appends; one outside 0 to the count answers null and changes
// nothing. Null also means a failed allocation. The new bar belongs to the part, and key links are
// forgotten because the list of bars has changed.
qocPartBar* qocPart::insertBar(int index) {
  if (index < 0 || index > bars.count()) return nullptr;
  qocPartBar* content = new (std::nothrow) qocPartBar();
  if (content) {
    bars.insert(index, content);
    forgetKeyLinks();
  }
  return content;
}

qocPartBar* qocPart::appendBar() {
  return insertBar(bars.count());
}

qocPartBar* qocPart::bar(int index) const {
  if (index < 0 || index >= bars.count()) return nullptr;
  return bars.get(index);
}

// Rows count two per line, negative upwards from row 0, plus one row beyond the outermost line.
// With 2 lines and 4 ledger lines above, this is -2 * 6 - 1 = -13; staffBottom() mirrors it as 13
// for equal counts below.
int qocPart::staffTop() const {
  return -2 * (linesAbove + ledgerAbove) - 1;
}

int qocPart::staffBottom() const {
  return 2 * (linesBelow + ledgerBelow) + 1;
}

int qocPart::keyTransposeValue(qocItemPartKey*, int, int, int, int) {
  return 0;
}

// Moves no item here and hands the segment's clef offset back unchanged.
int qocPart::transposeItems(qocKeySegment& segment) {
  return segment.clefOffset;
}

bool qocPart::setKeyOfItems(qoPtrList<qocItem*>, int, int, int, int) {
  return true;
}

bool qocPart::writeSettings(qocPartSettings& settings) const {
  // Comes first so that fields not written below hold the reset values, not those of an earlier
  // use.
  settings.reset();
  settings.name = name;
  settings.shortName = shortName;
  settings.staffKind = staffKind;
  settings.clefCode = clefCode;
  settings.clefPosition = clefPosition;
  settings.showLyrics = showLyrics;
  settings.lyricLineCount = lyricLines;
  return true;
}

// The instrument choice is not used here; only the shared values are applied, and kind stays as it
// is.
bool qocPart::applySettings(const qocPartSettings& settings, const qocInstChoice*) {
  applySharedSettings(settings);
  return true;
}

bool qocPart::bindSoundPanel() {
  return false;
}

bool qocPart::needsSetup() const {
  return false;
}

bool qocPart::resetLevels() {
  return false;
}

bool qocPart::tickLevels() {
  return false;
}

bool qocPart::showSoundPanel() {
  return false;
}

bool qocPart::soundPanelShown() const {
  return false;
}

bool qocPart::soundPanelExtra() const {
  return false;
}

// The settings' clockMode serves as the sound kind. Kind 1 selects the MIDI settings and is also
// the answer when no settings object exists.
int qocPart::currentSoundKind() {
  qoaSettings* settings = qoaSettings::instance();
  return settings ? settings->clockMode : 1;
}

int qocPart::scoreSoundSettingCount() {
  qocScore* score = qocScore::instance();
  qocPartSoundList* list = score ? score->activeSoundSettingList() : nullptr;
  return list ? list->count() : 0;
}

// Makes a setting of the current sound kind, names it and inserts it into the score's active list.
// Null comes back when there is no list or no memory. From choice only the module name is read,
// and only for kind 1.
qocPartSound* qocPart::newScoreSoundSetting(int position, qoStr settingName,
                                            const qocInstChoice& choice) {
  qocScore* score = qocScore::instance();
  qocPartSoundList* list = score ? score->activeSoundSettingList() : nullptr;
  if (!list) return nullptr;
  qocPartSound* setting = nullptr;
  if (currentSoundKind() == 1) {
    qocPartSoundMidi* midi = new (std::nothrow) qocPartSoundMidi();
    if (midi) midi->moduleRef.name = choice.moduleName;
    setting = midi;
  } else {
    setting = new (std::nothrow) qocPartSoundSu();
  }
  if (!setting) {
    traceLog("E:%s:%d\n", "qocPart", 1);
    return nullptr;
  }
  setting->name = settingName;
  // Out-of-range positions are moved to the nearest end: in a list of 3, position -1 inserts at 0
  // and position 9 appends at 3.
  if (position < 0) position = 0;
  if (position > list->count()) position = list->count();
  return list->insertAt(position, setting);
}

// Advances position after a success, so repeated calls with the same variable line up their
// settings one after another. On failure position and ref stay as they were, though choice already
// carries the new code. Position should start at 0 or higher: the corrected value is not handed
// back, so -1 would become 0 and the next setting would land before the first.
void qocPart::giveNewScoreSoundSetting(qocPartSoundRef& ref, int& position, qoStr settingName,
                                       int code, qocInstChoice& choice) {
  choice.programCode = code;
  choice.updateCategory();
  qocPartSound* setting = newScoreSoundSetting(position, settingName, choice);
  if (!setting) return;
  ++position;
  ref.setActiveSetting(setting);
}

// Unlinks settings that are no longer in their list: kind 1 is checked against the module list,
// kind 2 against the built-in list. A null list counts as empty, so its setting is dropped too.
void qocPart::dropIfMissing(qocPartSoundRef& ref, const qocPartSoundList* moduleSettings,
                            const qocPartSoundList* builtinSettings) {
  if (ref.midiSetting && !(moduleSettings && moduleSettings->indexOf(ref.midiSetting) >= 0)) {
    ref.forgetKind(1);
  }
  if (ref.suSetting && !(builtinSettings && builtinSettings->indexOf(ref.suSetting) >= 0)) {
    ref.forgetKind(2);
  }
}

void qocPart::appendActiveSetting(qoPtrList<qocPartSound*>& list, const qocPartSoundRef& ref) {
  qocPartSound* setting = ref.activeSetting();
  // A reference without an active setting adds nothing, so this method puts no null into the list.
  if (setting) list.append(setting);
}

// Takes the kind as an argument instead of reading the field, so the caller decides what is
// recorded. Compared with writeSettings() it also stores the kind, the ledger counts and
// ownDynamics.
void qocPart::writeSharedSettings(qocPartSettings& settings, int kindValue) const {
  settings.reset();
  settings.kind = kindValue;
  settings.name = name;
  settings.shortName = shortName;
  settings.staffKind = staffKind;
  settings.ledgerAbove = ledgerAbove;
  settings.ledgerBelow = ledgerBelow;
  settings.clefCode = clefCode;
  settings.clefPosition = clefPosition;
  settings.showLyrics = showLyrics;
  settings.lyricLineCount = lyricLines;
  settings.ownDynamics = ownDynamics;
}

void qocPart::applySharedSettings(const qocPartSettings& settings) {
  name = settings.name;
  shortName = settings.shortName;
  clefCode = settings.clefCode;
  clefPosition = settings.clefPosition;
  showLyrics = settings.showLyrics ? 1 : 0;
  lyricLines = settings.lyricLineCount;
  instrumentCode = settings.instrumentCode;
  // Sets the line counts and extents for the new kind but not the ledger counts, which therefore
  // come from the settings separately.
  setStaffKind(settings.staffKind);
  ledgerAbove = settings.ledgerAbove;
  ledgerBelow = settings.ledgerBelow;
}
