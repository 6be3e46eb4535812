#pragma once
// Base of the parts of a score: one line of the score with its staff, its
// starting clef, its names, one bar content per bar of the score, its span
// items (items with an end point of their own), lists derived from the
// bars' position records (lyric entries), its part key item and its level
// meter. The kinds are qocPartConductor (1: no staff, no sound),
// qocPartNormal (2) and qocPartDrum (3), made by the score's part factory;
// the base itself is never made. The score owns its parts and lays them
// out. Interface thread only.
//
// Units: rows count staff steps downwards from the middle line (even rows
// lines, odd rows spaces); positions are position units within a bar
// (qocBar.h), the unit every item and position record of a bar uses; the
// bar resolution handed to regroupBar is the bar content's grid in ticks
// per quarter note (qocPartBar.h). Keys count sharps, negative for flats.
//
// The part key items keep two keys: orgKey is the key as entered (the
// "key" of the operations below) and key the transposed key that is drawn.

#include "qoPtrList.h"
#include "qoStr.h"
#include "qocBracket.h"
#include "qocLevelMeter.h"

class qocBar;
class qocDragHandle;
class qocDrawFontBase;
class qocDynamicsDef;
class qocInstChoice;
class qocItem;
class qocItemPartKey;
class qocKeySegment;
class qocPartBar;
class qocPartSettings;
class qocPartSound;
class qocPartSoundList;
class qocPartSoundRef;
class qocScorePositionBase;
class qocSpanEndHit;

class qocPart {
public:
  qocPart();
  qocPart(const qocPart&) = delete;
  qocPart& operator=(const qocPart&) = delete;

  // The instrument code a sound setting answers; 0 for none.
  virtual int soundInstrumentCode(const qocPartSound* setting) const;
  // The first 'f' or 'p' of the text; 0 when there is none.
  virtual char dynamicsLetter(qoStr text) const;
  // "mf" and "mp" as they are; otherwise the run of dynamicsLetter at the
  // very start of the text ("sfz" gives the empty text); "f" for a text
  // with neither letter.
  virtual qoStr normalizeDynamics(qoStr text) const;
  // Deletes the part key item, then everything clear deletes.
  virtual ~qocPart();
  // copyProperties, clones of the other's bar contents and span items,
  // the position lists rebuilt. True.
  virtual bool copyFrom(const qocPart& other);
  // Each bar content's lyric entries become clones of every entry of
  // other's bar content at the same index, ranges and extension-line
  // entries included (a bar's clone leaves those out); then the position
  // lists are rebuilt. Bars other lacks keep no entries. True.
  virtual bool copyAllLyricsFrom(const qocPart& other);
  // The layout's ledger spaces, names, staff (the staff flag stays),
  // kind, clef, lyrics, display flags, own-dynamics flag, display code
  // and instrument code; then updateStaffLines. True.
  virtual bool copyProperties(const qocPart& other);
  // A part of the same kind with copyFrom; the base makes none.
  virtual qocPart* clone() const;
  // Names, clef code and row, instrument code, lyrics from the record; a
  // conductor part gets no ledger lines; last the record's staff kind.
  virtual bool applyBasicSettings(const qocPartSettings& settings);
  // 1 no staff, 2 five lines, 3 one line, 4 the fourth kind; another
  // value is only stored. True.
  virtual bool setStaffKind(int staffKind);
  // Every item of every bar takes the row its own row rule gives at its
  // place in this part. True.
  virtual bool updateItemRows();
  // Empties the position lists, deletes every span item and every bar
  // content. True.
  virtual bool clear();
  virtual bool resetSettings();
  // Lines and extents from the line code. True.
  virtual bool updateStaffLines();
  // The sounding kinds switch their sound reference and those of their
  // variations or drums (1 MIDI module, 2 built-in source). True.
  virtual bool setSoundKind(int kind);
  // Appends the sound references of the part and its variations or drums.
  virtual bool collectSoundRefs(qoPtrList<qocPartSoundRef*>& list);
  // False for the conductor part and a drum part with drum definitions.
  virtual bool isPitched() const;
  // The base has no sound: false.
  virtual bool resetSound();
  // Forgets the settings the two lists do not hold. True.
  virtual bool dropMissingSounds(const qocPartSoundList* moduleSettings,
                                 const qocPartSoundList* builtinSettings);
  // Appends the active settings of the part and its variations or drums.
  virtual bool collectActiveSounds(qoPtrList<qocPartSound*>& list);
  // Variations or drums with a usable sound; 0 in the base.
  virtual int soundEntryCount();
  virtual bool refreshSoundPanel();
  // Both settings into the sound reference; false without one.
  virtual bool setSoundSettings(qocPartSound* moduleSetting, qocPartSound* builtinSetting);
  // None for the conductor part.
  virtual qocPartSoundRef* soundRef();
  virtual bool setActiveSound(qocPartSound* setting);
  // Forgets the setting of the current sound output kind. True.
  virtual bool clearOutputKindSound();
  virtual qocPartSound* activeSound() const;
  // The part's own dynamics definition; none for the conductor part.
  virtual qocDynamicsDef* ownDynamicsDef();
  virtual bool setDynamicsDef(const qocDynamicsDef& def);
  // 0..127: the mark's step on the dynamics curve of the part's own
  // definition (when its flag is set) or of the score's; 0 for a mark
  // outside "pppppp" .. "ffffff".
  virtual int dynamicsVelocity(qoStr text);
  // dynamicsVelocity of the item's mark text.
  virtual int itemDynamicsVelocity(const qocItem* item);
  // Semitones; only a normal part keeps one.
  virtual bool setTransposition(int semitones);
  virtual int transposition() const;
  virtual bool setChordOctave(int value);
  virtual int chordOctave() const;
  virtual bool setSoundFlag(unsigned char flag);
  virtual bool soundFlag() const;
  // The active setting holds an instrument of the built-in source.
  virtual bool activeSoundHasInstrument() const;
  // The lyric line count when lyrics are shown, else 0.
  virtual int lyricLineCount() const;
  virtual bool refreshVariations();
  // "in %s" with the pitch name of a transposition; the base: empty.
  virtual qoStr transpositionText(int semitones) const;
  // The name or the short name (see the source), with the transposition
  // text appended when asked; empty for the conductor part.
  virtual qoStr displayName(bool withTransposition, bool preferShort, bool shortOnly) const;
  // The display name (or the active setting's name), " - ", then "DR",
  // the setting's description or "OFF".
  virtual qoStr caption(bool withTransposition, bool preferShort) const;
  // The active setting's caption cut to 12 bytes; empty for the conductor
  // part and a drum part with drums.
  virtual qoStr soundCaption() const;
  // "ﾊﾟｰﾄ %d" with the part index, " - " and the display name.
  virtual qoStr numberedName() const;
  // Numbers the automatic rehearsal marks (type 7 with parameter 1 = 2):
  // barMarks holds one record per bar, whose rehearsal fields are written.
  // True.
  virtual bool numberRehearsalMarks(qoPtrList<qocBar*> barMarks);
  // Every part key item learns the clef in force and the key before it.
  virtual bool linkKeySignatures();
  // The same after a change in bar fromBar: from that bar on, until the
  // state a bar starts with is the one it had (a whole pass when the bars
  // changed in number since the last one). True.
  virtual bool linkKeySignaturesFrom(int fromBar);
  // Bars were inserted or removed: the next key link is a whole pass.
  // True.
  virtual bool forgetKeyLinks();
  virtual bool propagateAllTimeSignatures();
  // A negative last means the last bar. Bars first..last rebuild their
  // time signatures; a bar without its own takes the previous bar's, on
  // to the end of the part. True.
  virtual bool propagateTimeSignatures(int first, int last);
  // The clef, key, transposition and octave line in force at each bar's
  // start, renewed from fromBar (negative: 0) to the last bar; bar 0
  // starts from nothing, a later bar from the context it keeps. False
  // (nothing done) while note names and keyboard entry are off.
  virtual bool propagateCarriedState(int fromBar);
  // The bar's position records learn its index; false without the bar.
  virtual bool renumberBar(int index);
  // The bar's grid (ticks per quarter note, from the score) and its
  // sixteenth; then the bar's notes are grouped at four times the grid
  // (ticks per whole note, two voices in a drum part), endOnset keeps the
  // filled length and each chord its screen column. False without the bar.
  virtual bool regroupBar(int index, int ticksPerQuarter);
  virtual bool isDrum() const;
  virtual int drumCount() const;
  virtual bool applyDrumStemsInBar(int index);
  virtual bool applyDrumStems();
  // -1 up, 1 down; the base always up.
  virtual signed char drumStemOfNote(const qocItem* note) const;
  // The clef (type 57) in force at the point: scanning back from the bar,
  // in the bar itself only items before the position count; none.
  virtual qocItem* clefItemAt(int bar, int position) const;
  // The key-row offset of the clef in force; 0 without one.
  virtual signed char clefKindAt(int bar, int position) const;
  // The entered key of the key item in force; 0 without one.
  virtual int keyAt(int bar, int position) const;
  virtual qocItem* keyItemAt(int bar, int position) const;
  // The transposed key of initialKeyItem; 0 without one.
  virtual int initialTransposedKey() const;
  // The first part key item of bars 0 and 1 before any measure rest, rest
  // or note; none.
  virtual qocItemPartKey* initialKeyItem() const;
  // A note in bars first..last (clamped).
  virtual bool hasNotes(int first, int last) const;
  // By identity; -1 when no bar holds the item.
  virtual int barIndexOfItem(const qocItem* item) const;
  // Scans from fromBar for time signatures, but always answers the last
  // bar's index (-1 without bars).
  virtual int lastBarIndex(int fromBar) const;
  // In place: a negative first becomes 0, a last beyond the bars the last
  // bar index. True.
  virtual bool clampBarRange(int& first, int& last) const;
  // The part key item takes the initial key item's keys, or 0 and, when
  // transposed, the key the transposition leads to from C.
  virtual bool updatePartKey(bool transposed);
  // Every part key item's transposed key from its key (transposed when
  // apply and the transposition is not whole octaves), then
  // linkKeySignatures.
  virtual bool updateTransposedKeys(bool apply);
  // Clones of the other part's key items (their transposed key as key)
  // into the same bars; nothing on a drum part.
  virtual bool copyKeySignaturesFrom(const qocPart& other, bool transposed);
  // From bar 1 on, copies of the other part's time signatures.
  virtual bool copyTimeSignaturesFrom(const qocPart& other);
  virtual bool applyBarLengths(const qoPtrList<qocBar*>& barRecords);
  // Each bar of the clamped range takes the length of the score's bar
  // record with its index: its measure rest (qocPartBar::fitMeasureRest)
  // learns its bar and runs between the staff signatures around it, else
  // to that length. Bars without a record are left alone. True.
  virtual bool applyBarLengthsInRange(const qoPtrList<qocBar*>& barRecords, int first, int last);
  // From bar 1 on, copies of the other part's measure rests.
  virtual bool copyMultiBarRestsFrom(const qocPart& other);
  // The bars first..last (clamped) lay out their position records.
  virtual bool layoutPositions(int first, int last, qocDrawFontBase* font);
  virtual bool layoutAllPositions(qocDrawFontBase* font);
  // The next active record on the line after the point (see the source).
  virtual qocScorePositionBase* findPositionFrom(int bar, int position, int line) const;
  // The first record on the line at or after the point; none.
  virtual qocScorePositionBase* findPositionAtOrAfter(int bar, int position, int line) const;
  // The bar's record starting at the position on the line; none.
  virtual qocScorePositionBase* findPositionAt(int bar, int position, int line) const;
  // A record on the same line whose end is the given record's start.
  virtual qocScorePositionBase* partnerPosition(const qocScorePositionBase* record) const;
  // The record's text indexes (and its partner's second one) within its
  // text. True.
  virtual bool clampTextIndexes(qocScorePositionBase* record);
  virtual bool refreshPositions();
  // Removes and deletes the record from the bar that holds it; false when
  // none does.
  virtual bool removePosition(qocScorePositionBase* record);
  virtual bool shiftPositionsForInsertedBars(int at, int count);
  virtual bool shiftPositionsForRemovedBars(int first, int last);
  // Before bars first..last are removed: records reaching into them are
  // cut back, records starting in them deleted (recorded for undo when
  // asked).
  virtual bool removeBarsFromPositions(int first, int last, bool recordUndo);
  // Spanning records whose end has no record are collapsed to their start.
  virtual bool dropDanglingSpans();
  virtual bool rebuildPositionLists();
  // The page position of the lyric area plus offset, and its height.
  virtual bool lyricArea(int* y, int* height, int offset) const;
  // A new empty bar content at index (0..count); none when it cannot be
  // made or the index is outside.
  virtual qocPartBar* insertBar(int index);
  virtual qocPartBar* appendBar();
  // None outside the list.
  virtual qocPartBar* bar(int index) const;
  // The onset of a note or rest of the bar near the position.
  virtual int noteValueBefore(int bar, int position) const;
  virtual int noteValueFrom(int bar, int position) const;
  virtual int noteValueAfter(int bar, int position) const;
  virtual int noteValueAtOrBefore(int bar, int position) const;
  // In rows: the highest and lowest row the staff with its ledger lines
  // allows (-13 and 13 for five lines and four ledger lines).
  virtual int staffTop() const;
  virtual int staffBottom() const;
  // Every span item updates its cached span. True.
  virtual bool updateSpanItems();
  // The first span item with an end point at (bar, position, row) fills
  // the result; false (end 0) when none.
  virtual bool hitSpanItemEnd(qocSpanEndHit& result, int bar, int position, int row) const;
  virtual qocItem* findSpanItem(int serial) const;
  // The handle query: the first span item starting at (bar, position, row)
  // fills the record with the handle of its shape point (3 the start-side
  // control, kind 1; 4 the end-side one, kind 2), its serial as the
  // number, that place and this part; active is left alone. False, the
  // record untouched, for another shape point or no item there.
  virtual bool findDragHandle(qocDragHandle& handle, int bar, int position, int row,
                              int shapePoint);
  // Removes and deletes every span item with that serial. True.
  virtual bool removeSpanItems(int serial);
  virtual bool shiftSpanItemsForInsertedBars(int at, int count);
  virtual bool shiftSpanItemsForRemovedBars(int first, int last);
  // Before bars first..last are removed: span items reaching into them are
  // cut back, items inside them deleted (recorded for undo when asked).
  virtual bool removeBarsFromSpanItems(int first, int last, bool recordUndo);
  // The key transpositions of a key item (normal part); 0 in the base.
  virtual int keyTransposeValue(qocItemPartKey* keyItem, int mode, int semitones, int fifths,
                                int kind);
  // Transposes a segment of items to a new key (normal part); the base
  // changes nothing and answers the segment's clef offset.
  virtual int transposeItems(qocKeySegment& segment);
  virtual bool setKeyOfItems(qoPtrList<qocItem*> items, int key, int mode, int semitones, int kind);
  // The record reset, then this part's names, staff, clef and lyrics.
  virtual bool writeSettings(qocPartSettings& settings) const;
  // Takes the settings record (the base ignores choice, which may be
  // none); true. The kinds refuse a record of another kind.
  virtual bool applySettings(const qocPartSettings& settings, const qocInstChoice* choice);
  virtual bool bindSoundPanel();
  virtual bool needsSetup() const;
  virtual bool resetLevels();
  // One decay step of the part's level meters (the periodic sound poll);
  // the base has none: false.
  virtual bool tickLevels();
  virtual bool showSoundPanel();
  virtual bool soundPanelShown() const;
  virtual bool soundPanelExtra() const;

  int barCount() const { return bars.count(); }

  int partIndex;  // position in the score's part list, set by the layout
  int kind;       // 1 conductor, 2 normal, 3 drum
  qoStr name;
  qoStr shortName;
  int staffKind;
  int ledgerAbove;  // ledger-line steps allowed above the staff
  int ledgerBelow;
  int clefCode;      // 0 none, 1 "clef.g" ... 8 "clef.f.d"
  int clefPosition;  // row given to the starting clef item
  unsigned char shown;   // drawn in the score
  unsigned char shown2;  // kept and stored
  unsigned char shown3;  // kept and stored
  unsigned char ownDynamics;  // velocities from ownDynamicsDef
  int instrumentCode;  // 0: the active sound setting's code
  unsigned char showLyrics;
  int lyricLines;
  qocBracket bracket;
  int displayCode;  // 0..8, kept and stored
  unsigned char staffFlag;
  int lineCode;  // 0 none, 1 five lines, 2 one line, 3 the fourth kind
  int linesAbove;
  int linesBelow;
  int extentAbove;
  int extentBelow;
  qoPtrList<qocPartBar*> bars;    // owned, one per bar of the score
  qoPtrList<qocItem*> spanItems;  // owned
  // Views into the bars' position records, rebuilt by
  // rebuildPositionLists: active ranges, active single points, kind 1.
  qoPtrList<qocScorePositionBase*> spanningPositions;
  qoPtrList<qocScorePositionBase*> singlePositions;
  qoPtrList<qocScorePositionBase*> kind1Positions;
  qocItem* partKey;  // owned; made from "part.key"; none without the factory
  qocLevelMeter meter;
  // Layout block, in layout pixels, written by the score's layout. The
  // offsets are inside the part's band, the page values absolute y. The
  // staff is measured from its middle line (row 0), where items stand.
  int ledgerSpaceAbove;  // margin over the staff: (ledgerAbove * 2 + 1) steps
  int ledgerSpaceBelow;  // margin under it: (ledgerBelow * 2 + 1) steps
  int staffSpaceAbove;   // middle line to top line: extentAbove * 2 steps
  int staffSpaceBelow;   // middle line to bottom line: extentBelow * 2 steps
  int lyricHeight;       // 27 per lyric line when lyrics are shown
  int totalHeight;       // the band's height; 0 for the conductor part
  int middleOffset;      // the middle line
  int topLineOffset;     // the top line (upper extent)
  int bottomLineOffset;  // the bottom line
  int lyricOffset;       // the band's bottom, where the lyric area starts
  int pageTop;      // page y of the band's top
  int pageLast;     // page y of the band's last pixel row
  int staffTopA;    // page y of the middle line
  int marginTopA;   // page y of the margin over the staff
  int belowStaffA;  // page y under the margin below the staff
  int lyricTop;     // page y of the lyric area (the band's bottom)
  int topLineA;     // page y of the top line
  int bottomLineA;  // page y of the bottom line
  unsigned char layoutFlag;
  // Some bar holds temporary items (qocPartBar::extraFlag); the timeline
  // builder clears it when it removes them.
  unsigned char temporaryItems;

  // What the print layout reads of a part: the number its printed lines
  // sort the visible parts by, the group (0 none, 1..8) whose parts show
  // or hide together, the four spacing settings in staff spaces (above and
  // below the staff, then a second pair) and the optional-value switch.
  int partNumber = 0;
  int groupNumber = 0;
  int spacing[4] = {3, 3, 3, 3};
  unsigned char optionSwitch = 0;
  int optionValue = 1;

private:
  // Every bar holds the key link state a whole pass gave it, and the bars
  // have not changed in number since (forgetKeyLinks).
  bool m_keyLinksKnown = false;

protected:
  // The sound output kind the settings name (1 MIDI modules, 2 built-in).
  static int currentSoundKind();
  // The count of the score's sound settings of the current output kind:
  // where new settings go.
  static int scoreSoundSettingCount();
  // A new sound setting of the current output kind named name, inserted
  // into the score's list at position (clamped to it) for the instrument
  // of choice; none without a score or when it cannot be made.
  static qocPartSound* newScoreSoundSetting(int position, qoStr name, const qocInstChoice& choice);
  // newScoreSoundSetting for the instrument code (choice takes it and its
  // category) made the reference's active setting; position moves past a
  // setting that was made.
  static void giveNewScoreSoundSetting(qocPartSoundRef& ref, int& position, qoStr name,
                                       int instrumentCode, qocInstChoice& choice);
  // Forgets a setting of the reference that its list does not hold (a
  // missing list holds nothing).
  static void dropIfMissing(qocPartSoundRef& ref, const qocPartSoundList* moduleSettings,
                            const qocPartSoundList* builtinSettings);
  static void appendActiveSetting(qoPtrList<qocPartSound*>& list, const qocPartSoundRef& ref);
  // The active settings of own and of each entry's sound reference, in
  // that order; the sounding kinds keep variations or drums as entries.
  template <class Entries>
  static void appendActiveSettings(qoPtrList<qocPartSound*>& list, const qocPartSoundRef& own,
                                   const Entries& entries) {
    appendActiveSetting(list, own);
    for (int i = 0; i < entries.count(); ++i) appendActiveSetting(list, entries.at(i)->sound);
  }
  // The record reset, then kindValue and what the sounding kinds both
  // write: names, staff, ledger lines, clef, lyrics, own-dynamics flag.
  void writeSharedSettings(qocPartSettings& settings, int kindValue) const;
  // Names, clef, lyrics and instrument code from the record, then its staff
  // kind and ledger lines; what every kind takes.
  void applySharedSettings(const qocPartSettings& settings);
  // The items of bar index from the end backwards, then the bars before
  // it: the last item of the type before position in that bar, or in an
  // earlier bar.
  qocItem* lastItemOfTypeBefore(int typeCode, int bar, int position) const;
};
