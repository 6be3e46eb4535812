/*
 * Implements a pitched part: its sound and variations, and the arithmetic that moves its items
 * from one key to another. A key change is worked out as a number of staff steps between tonic
 * letters, and item rows shift by that number. Accidentals need more than a shift, so they are
 * first recorded relative to the old key and clef, then respelled in the new key once the rows
 * have moved. That order must hold, because the records are read from the unmoved rows. Settings
 * records go out with one entry per variation, and reading one replaces the variations the part
 * had.
 */
#include "qocPartNormal.h"

#include <new>

#include "qoTrace.h"
#include "qocInstChoice.h"
#include "qocItem.h"
#include "qocItemPartKey.h"
#include "qocKeySegment.h"
#include "qocPartSettings.h"
#include "qocPartSound.h"
#include "qocPartSoundList.h"
#include "qocScoreView.h"
#include "qocTrans.h"
#include "qocTransNote.h"
#include "qocVariation.h"
#include "qocVariationSettings.h"

static const int kPartNormalTimeSignature = 6;
static const int kPartNormalClef = 57;
static const int kPartNormalPartKey = 58;
static const int kAccidental = 59;
static const int kPartNormalMeasureRest = 65;
static const int kPartNormalRest = 66;
static const int kPartNormalNote = 67;
// The head of a stroke note with a black head: such notes keep their row.
static const int kStrokeHead = 4;

// Log number of a failed allocation.
static const int kRecordAllocationFailed = 1;

// Pitch names by (semitones + 1200) mod 12; index 0 is never shown.
static const char* const kPitchNames[12] = {"C",  "D♭", "D",  "E♭", "E",  "F",
                                            "G♭", "G",  "A♭", "A",  "B♭", "B"};

// Keys -7..7: the tonic letter (C 0 .. B 6) and its alteration.
static const int kTonicLetters[15] = {0, 4, 1, 5, 2, 6, 3, 0, 4, 1, 5, 2, 6, 3, 0};
// Uses the same index as the letters above, so the two tables must stay in step. Key -2 is index
// 5: letter 6 with alteration -1, B flat. Key 7 is index 14: letter 0 with alteration 1, C sharp.
static const int kTonicAlterations[15] = {-1, -1, -1, -1, -1, -1, 0, 0, 0, 0, 0, 0, 0, 1, 1};

// A key as an index into the key tables; keys beyond seven accidentals are
// taken as the nearest key of the tables.
static int keyIndex(int key) {
  // Both tables have 15 entries, so the clamp keeps the index within 0..14: key 9 is taken as 7
  // and gives 14, key -8 as -7 and gives 0.
  if (key < -7) key = -7;
  if (key > 7) key = 7;
  return key + 7;
}

// The row of C under a clef: G clefs row + 6, F clefs row - 6, the C clef
// its row, the percussion clef 0; other codes keep the offset.
static int clefOffsetOf(const qocItem* clef, int offset) {
  // For example, a clef of code 1 on row 4 puts C on row 10, and one of code 2 on row 4 puts it on
  // row -2.
  switch (clef->param(1)) {
    case 1:
    case 5:
    case 6:
      return clef->startRow + 6;
    case 2:
    case 7:
    case 8:
      return clef->startRow - 6;
    case 3:
      return clef->startRow;
    case 4:
      return 0;
    default:
      return offset;
  }
}

qocPartNormal::qocPartNormal()
    : soundFlagValue(1), transpositionValue(0), chordOctaveValue(0), panel(2) {
  kind = 2;
}

qocPartNormal::~qocPartNormal() {}

bool qocPartNormal::copyFrom(const qocPart& other) {
  if (&other == this) return true;
  qocPart::copyFrom(other);
  // The cast gives null for another kind of part; then only the base fields are taken and the
  // sound, dynamics and variations here stay as they were.
  const qocPartNormal* normal = dynamic_cast<const qocPartNormal*>(&other);
  if (normal) {
    soundFlagValue = normal->soundFlagValue;
    sound.assign(normal->sound);
    dynamics.copyFrom(normal->dynamics);
    variations.copyFrom(normal->variations);
  }
  return true;
}

bool qocPartNormal::copyProperties(const qocPart& other) {
  qocPart::copyProperties(other);
  // Asked through the base class interface, so this needs no cast and takes the values of whatever
  // kind of part is given.
  transpositionValue = other.transposition();
  chordOctaveValue = other.chordOctave();
  return true;
}

qocPart* qocPartNormal::clone() const {
  qocPartNormal* copy = new (std::nothrow) qocPartNormal();
  if (copy) copy->copyFrom(*this);
  return copy;
}

bool qocPartNormal::setSoundKind(int value) {
  sound.setKind(value);
  return variations.setSoundKind(value);
}

bool qocPartNormal::collectSoundRefs(qoPtrList<qocPartSoundRef*>& list) {
  list.append(&sound);
  for (int i = 0; i < variations.count(); ++i) list.append(&variations.at(i)->sound);
  return true;
}

bool qocPartNormal::resetSound() {
  sound.reset();
  for (int i = 0; i < variations.count(); ++i) variations.at(i)->sound.reset();
  return true;
}

bool qocPartNormal::dropMissingSounds(const qocPartSoundList* moduleSettings,
                                      const qocPartSoundList* builtinSettings) {
  dropIfMissing(sound, moduleSettings, builtinSettings);
  return true;
}

bool qocPartNormal::collectActiveSounds(qoPtrList<qocPartSound*>& list) {
  appendActiveSettings(list, sound, variations);
  return true;
}

int qocPartNormal::soundEntryCount() {
  return variations.countActive();
}

bool qocPartNormal::refreshSoundPanel() {
  // The variations are resolved before the panel refreshes, so that it works from their current
  // state.
  variations.resolveAll();
  return panel.refreshPanel();
}

qocPartSoundRef* qocPartNormal::soundRef() {
  return &sound;
}

qocDynamicsDef* qocPartNormal::ownDynamicsDef() {
  return &dynamics;
}

bool qocPartNormal::setDynamicsDef(const qocDynamicsDef& def) {
  return dynamics.copyFrom(def);
}

bool qocPartNormal::setTransposition(int semitones) {
  transpositionValue = semitones;
  return true;
}

int qocPartNormal::transposition() const {
  return transpositionValue;
}

bool qocPartNormal::setChordOctave(int value) {
  chordOctaveValue = value;
  return true;
}

int qocPartNormal::chordOctave() const {
  return chordOctaveValue;
}

bool qocPartNormal::setSoundFlag(unsigned char flag) {
  soundFlagValue = flag;
  return true;
}

bool qocPartNormal::soundFlag() const {
  return soundFlagValue != 0;
}

bool qocPartNormal::refreshVariations() {
  return variations.resolveAll();
}

// The index is semitones + 1200 modulo 12: -2 gives 1198 % 12 = 10, "in B♭". The added 12 and
// second modulo lift a negative remainder into 0..11, so values below -1200 still give a valid
// index: -1201 gives -1, then 11, "in B".
qoStr qocPartNormal::transpositionText(int semitones) const {
  // Transpositions below -1200 semitones are outside the supported range.
  int i = ((semitones + 1200) % 12 + 12) % 12;
  if (i == 0) return qoStr("");
  return strFormat("in %s", kPitchNames[i]);
}

// Only kind value 0 changes the item: it transposes the stored key from its present value, so
// repeated calls add up, and returns the transposed orgKey without storing it. Kind 1 just reads
// the key and kind 2 computes from orgKey. A null item or another kind value gives 0, which is
// also a valid key, so the result cannot serve as an error check.
int qocPartNormal::keyTransposeValue(qocItemPartKey* keyItem, int mode, int semitones, int fifths,
                                     int kindValue) {
  if (!keyItem) return 0;
  qocTrans trans;
  int hint = transposition();
  switch (kindValue) {
    case 0:
      keyItem->key = (signed char)trans.transposeKey(keyItem->key, 1, hint, semitones, fifths);
      return trans.transposeKey(keyItem->orgKey, mode, hint, semitones, fifths);
    case 1:
      return keyItem->key;
    case 2:
      return trans.transposeKey(keyItem->orgKey, mode, hint, semitones, fifths);
    default:
      return 0;
  }
}

// Moves one segment from oldKey to newKey and returns the clef offset in force at its end, so that
// a following segment can start from it. The accidental records come first because they need the
// old rows and the old key.
int qocPartNormal::transposeItems(qocKeySegment& segment) {
  qoPtrList<qocTransNote*> records;
  int clefOffset =
      buildAccidentalRecords(records, segment.items, segment.clefOffset, segment.oldKey);
  int shift = 0;
  if (segment.oldKey != segment.newKey) {
    // Positive steps go up. From key 0 to key 2 upwards the letters go 0 to 1, so the shift is 1
    // and row 5 becomes 4; from key 0 to key -2 downwards the shift is -1 and row 5 becomes 6.
    shift = stepsBetweenKeys(segment.oldKey, segment.newKey, segment.direction);
  }
  if (shift == 0) {
    // The same tonic letter: a whole octave unless the tonic itself rises
    // (upwards) or falls (downwards) by the change of key.
    int d = tonicAlteration(segment.newKey) - tonicAlteration(segment.oldKey);
    // With equal keys d is 0, so upwards gives 7 and downwards -7. From key 0 to key 7 upwards d
    // is 1: C rises to C sharp on the same row, and the shift stays 0. From key 0 to key -7
    // downwards d is -1, and the rows stay as well. Direction 0 leaves the shift at 0.
    if (segment.direction > 0 && d < 1) shift = 7;
    if (segment.direction < 0 && d >= 0) shift = -7;
  }
  for (int i = 0; i < segment.items.count(); ++i) {
    qocItem* item = segment.items.get(i);
    switch (item->typeCode) {
      case kPartNormalTimeSignature:
      case kPartNormalClef:
      case kPartNormalMeasureRest:
      case kPartNormalRest:
        break;
      case kPartNormalPartKey: {
        qocItemPartKey* key = dynamic_cast<qocItemPartKey*>(item);
        // Only orgKey is set; the item's transposed key is left as it was.
        if (key) key->orgKey = (signed char)segment.newKey;
        break;
      }
      case kPartNormalNote:
        if (item->param(5) == kStrokeHead) break;
        item->startRow -= shift;
        break;
      // Accidentals have no case of their own and move here, by the same shift as the notes, so
      // they stay on the row of the notes they stand before.
      default:
        // Rows count downwards: moving up lowers the row.
        item->startRow -= shift;
        break;
    }
  }
  for (int i = 0; i < records.count(); ++i) {
    qocTransNote* record = records.get(i);
    // relAlter was measured against the old key, and the rows are final by now, so the accidental
    // can be spelled again for the new key.
    record->respell(segment.newKey, record->relAlter);
  }
  // The records were allocated for this call alone and the list holds bare pointers, so they must
  // be deleted here.
  deleteAccidentalRecords(records);
  return clefOffset;
}

bool qocPartNormal::setKeyOfItems(qoPtrList<qocItem*> items, int key, int mode, int semitones,
                                  int kindValue) {
  if (kindValue != 1 && kindValue != 2) return false;
  qocTrans trans;
  // The semitones are negated, so the key moves opposite to the given interval. Kind value 1 then
  // stores the moved key in both fields, while kind 2 keeps the given key in orgKey and puts the
  // moved one in key.
  int moved = trans.transposeKey(key, mode, transposition(), -semitones, 0);
  int entered = kindValue == 1 ? moved : key;
  for (int i = 0; i < items.count(); ++i) {
    qocItemPartKey* item = dynamic_cast<qocItemPartKey*>(items.get(i));
    if (!item || item->typeCode != kPartNormalPartKey) continue;
    item->orgKey = (signed char)entered;
    item->key = (signed char)moved;
  }
  // The part's own key item takes the same pair of values, even when the list held no key item.
  qocItemPartKey* own = dynamic_cast<qocItemPartKey*>(partKey);
  if (own) {
    own->orgKey = (signed char)entered;
    own->key = (signed char)moved;
  }
  return true;
}

bool qocPartNormal::writeSettings(qocPartSettings& settings) const {
  writeSharedSettings(settings, 2);
  settings.transposition = transpositionValue;
  settings.chordOctave = chordOctaveValue;
  // Unlike a missing name, 0 is a normal result here: it says that neither the part nor its active
  // sound gives an instrument code.
  settings.instrumentCode = instrumentCode ? instrumentCode : soundInstrumentCode(activeSound());
  for (int i = 0; i < variations.count(); ++i) {
    const qocVariation* variation = variations.at(i);
    qocVariationSettings* entry = new (std::nothrow) qocVariationSettings();
    if (!entry) {
      traceLog("E:%s:%d\n", "qocPartNormal", kRecordAllocationFailed);
      // Variations appended before the failure stay in the record, so after false the list may be
      // partial.
      return false;
    }
    entry->name = variation->partVariation;
    entry->instrumentCode = soundInstrumentCode(variation->sound.activeSetting());
    // applySettings reads these two values back in the same order, so a change here must be made
    // there too.
    entry->firstValue = variation->noteHead;
    entry->secondValue = variation->decoration;
    entry->soundVariationName = variation->soundVariation;
    settings.variations.append(entry);
  }
  return true;
}

bool qocPartNormal::applySettings(const qocPartSettings& settings, const qocInstChoice* choice) {
  if (settings.kind != 2) return false;
  const qocInstChoice* given = choice && choice->kind == 1 ? choice : nullptr;
  variations.clear();
  // The staff comes before the variations; they do not depend on it.
  applySharedSettings(settings);
  ownDynamics = settings.ownDynamics ? 1 : 0;
  transpositionValue = settings.transposition;
  chordOctaveValue = settings.chordOctave;
  qocInstChoice working;
  // A local copy for the loop, so the caller's choice stays unchanged; it goes unused when no
  // choice of kind 1 was given.
  working.assign(given);
  int position = scoreSoundSettingCount();
  for (int i = 0; i < settings.variations.count(); ++i) {
    const qocVariationSettings* entry = settings.variations.at(i);
    qocVariation* variation = new (std::nothrow) qocVariation();
    if (!variation) {
      traceLog("E:%s:%d\n", "qocPartNormal", kRecordAllocationFailed);
      break;
    }
    variation->partVariation = entry->name;
    variation->noteHead = entry->firstValue;
    variation->decoration = entry->secondValue;
    variation->soundVariation = entry->soundVariationName;
    // A new variation sounds through the current output, like its part.
    variation->sound.setKind(currentSoundKind());
    // Added before the check below, so a variation without an instrument code, or without a
    // choice, still joins the part.
    variations.add(variation);
    if (!given || entry->instrumentCode == 0) continue;
    giveNewScoreSoundSetting(variation->sound, position, entry->name, entry->instrumentCode,
                             working);
  }
  return true;
}

bool qocPartNormal::bindSoundPanel() {
  return panel.bindPart(this);
}

bool qocPartNormal::needsSetup() const {
  if (sound.isMidiReady()) return true;
  for (int i = 0; i < variations.count(); ++i) {
    if (variations.at(i)->sound.isMidiReady()) return true;
  }
  return false;
}

bool qocPartNormal::resetLevels() {
  meter.reset();
  for (int i = 0; i < variations.count(); ++i) variations.at(i)->level.reset();
  return true;
}

bool qocPartNormal::tickLevels() {
  meter.tick();
  for (int i = 0; i < variations.count(); ++i) variations.at(i)->level.tick();
  return true;
}

bool qocPartNormal::showSoundPanel() {
  // Binding comes first, so the panel belongs to this part when it opens.
  panel.bindPart(this);
  return panel.openUnder(qocScoreView::owner());
}

bool qocPartNormal::soundPanelShown() const {
  return panel.isOpen();
}

int qocPartNormal::stepsBetweenKeys(int fromKey, int toKey, int direction) const {
  int a = tonicLetter(fromKey);
  int b = tonicLetter(toKey);
  if (direction > 0) return b >= a ? b - a : b - a + 7;
  if (direction < 0) return b <= a ? b - a : b - a - 7;
  return 0;
}

int qocPartNormal::tonicLetter(int key) const {
  return kTonicLetters[keyIndex(key)];
}

bool qocPartNormal::deleteAccidentalRecords(qoPtrList<qocTransNote*>& records) {
  for (int i = 0; i < records.count(); ++i) delete records.get(i);
  return records.clear();
}

// Gathers the notes on the accidental's row up to the next accidental, on whatever row that one
// stands. A negative start counts as 0.
bool qocPartNormal::collectAccidentalNotes(qocTransNote* record, qoPtrList<qocItem*> items,
                                           int from, int row) {
  if (!record) return false;
  for (int i = from < 0 ? 0 : from; i < items.count(); ++i) {
    qocItem* item = items.get(i);
    if (item->typeCode == kAccidental) break;
    if (item->typeCode == kPartNormalNote && item->startRow == row) record->followers.append(item);
  }
  return true;
}

// Walks the items in list order with a running clef offset, so each accidental is measured under
// the last clef before it; the list must therefore be in playing order. The offset passed in holds
// until the first clef, and the last one is returned.
int qocPartNormal::buildAccidentalRecords(qoPtrList<qocTransNote*>& records,
                                          qoPtrList<qocItem*> items, int clefOffset, int key) {
  for (int i = 0; i < items.count(); ++i) {
    qocItem* item = items.get(i);
    if (item->typeCode == kPartNormalClef) {
      clefOffset = clefOffsetOf(item, clefOffset);
    } else if (item->typeCode == kAccidental) {
      qocTransNote* record = new (std::nothrow) qocTransNote();
      if (!record) {
        traceLog("E:%s:%d\n", "qocPartNormal", kRecordAllocationFailed);
        // Only this accidental goes without a record: transposeItems still moves it, but does not
        // respell it.
        continue;
      }
      record->relativeAlter(key, clefOffset, item->startRow, item->param(1));
      record->refRow = clefOffset;
      record->accidental = item;
      // Starts one past the accidental, because the scan stops at any accidental and would
      // otherwise end at this one at once.
      collectAccidentalNotes(record, items, i + 1, item->startRow);
      records.append(record);
    }
  }
  return clefOffset;
}

int qocPartNormal::tonicAlteration(int key) const {
  return kTonicAlterations[keyIndex(key)];
}
