#pragma once
// The interpretation of one part: while the timeline builder reads the
// part bar by bar and position by position it hands every item of the
// part to it. It keeps the items in force (signature, clef, key, octave,
// unison, pedal, dynamic, articulation, variation selection, out items,
// loop item), which stay until a later item replaces them, and the items
// of the current position (notes, rests, ties, accents, fermatas, trill,
// tremolo, arpeggio, grace note), which go when the next position begins.
// From that state it answers what the note making asks: pitch corrections,
// velocity, sounding length, spreads, variation and ties. Each performer
// embeds one; it never owns the items it points at.
//
// Units: ticks (ticksPerQuarter per quarter note) for lengths and the
// running position; item positions are position units; offsets written in
// items are 256ths of a quarter note.

#include "qoPtrList.h"
#include "qocPerfNote.h"

class qocBar;
class qocFlagText;
class qocItem;
class qocLoopPatternSet;
class qocPart;
class qocPartChannel;
class qocPartPerformer;
class qocPerfBarRecord;
class qocPerfLoopRecord;
class qocPerfVariationEntry;

class qocPerfInterpret {
public:
  // Number of performance change kinds including the unused kind 0.
  static constexpr int kindCount = 51;

  // Kind values at their table defaults, reference velocity 100, the
  // position's lengths reset, the grace template silent.
  qocPerfInterpret();
  qocPerfInterpret(const qocPerfInterpret&) = delete;
  qocPerfInterpret& operator=(const qocPerfInterpret&) = delete;
  virtual ~qocPerfInterpret();

  // accentAboveFlag, openAbove, accentBelowFlag, openBelow from the marks
  // of the position. True.
  virtual bool recomputeMarks();
  virtual bool clearVariations();
  // 1 for the "accent" symbol (6), 2 for the "circle" (8), else the
  // current articulation mode.
  virtual int articulationModeOf(int symbol) const;
  // The part whose items follow; referenceVelocity := its velocity for
  // "f" (100 without a part). True.
  virtual bool setPart(qocPart* part);
  // Clears the bar record's navigation words and fine (the anchor stays);
  // the first counted bar and an opening bar line of kind 3 or 5 set
  // start-repeat (0x100) and the anchor, a closing bar line of kind 4 or
  // 6 sets end-repeat (0x200). True.
  virtual bool beginBar(qocPerfBarRecord* record, const qocBar* bar);
  // A new bar of the part begins: row accidentals and the x byte go. True.
  virtual bool resetBar();
  // A conductor item met at the part's position: chord and transposition
  // items for every part, navigation marks into the record for part 1
  // only. True.
  virtual bool collectNavigation(int partIndex, int ticksPerQuarter, qocPerfBarRecord* record,
                                 qocItem* item);
  // One item of the part's bar (barLength in ticks). Unknown codes are
  // passed over. True.
  virtual bool collect(qocPartPerformer* performer, int barIndex, int ticksPerQuarter, int barLength,
                       qocPerfBarRecord* record, qocItem* item);
  // Removes the last occurrence of the item from the position's accents.
  virtual bool removeAccent(qocItem* item);
  // Starts the next position (in position units): the position's items
  // go, the lengths reset. True.
  virtual bool beginPosition(int position);
  // Index in rowAccidentals of the item on the row; -1 when none.
  virtual int findRowAccidental(int row) const;
  // Row offset of the clef in force: -6 for the G clefs, 6 for the F
  // clefs, minus the clef's row for the C clef, 0 otherwise.
  virtual int clefShift() const;
  // Accidental code (1 natural, 2 flat, 3 sharp, 4 double flat, 5 double
  // sharp) of the accidental item on the row; 0 without one.
  virtual int rowAccidental(int row) const;
  // Semitones of the clef's octave, the octave line and the shifting
  // unison line in force.
  virtual int octaveShiftSemitones() const;
  // Semitones of the unison doubling in force; 0 none.
  virtual int unisonDoubling() const;
  // Whether some note's key lies outside chordKeys; false for none.
  virtual bool playsOutsideChord(const qoPtrList<qocPerfNote*>& notes) const;
  virtual bool rememberNotes(const qoPtrList<qocPerfNote*>& notes);
  // Sets `tied` on the notes the position's tie items reach. True.
  virtual bool markTies(const qoPtrList<qocPerfNote*>& notes);
  virtual qocPerfNote* findNoteByRow(const qoPtrList<qocPerfNote*>& notes, int row) const;
  virtual bool tieAtNotePosition(const qoPtrList<qocPerfNote*>& notes,
                                 const qoPtrList<qocItem*>& tieItems) const;
  // Starting values of the controller kinds from the part's sound
  // setting; false when the part has none.
  virtual bool loadSoundKinds(qocPart* part);
  // Fills the record's clock from the loop item in force: emptied when the
  // item stops the loop, else the pattern of loopPatterns found by its
  // first text, with the tracks named by its second (every track when it
  // is empty). False without an item, or when no pattern is found (the
  // clock stays).
  virtual bool loadLoop(qocPerfLoopRecord* record);
  // Empties out, then the pedal, pedal-off, articulation, vibrato and soft
  // items and the position's out items in kind order. True.
  virtual bool itemsInForce(qoPtrList<qocItem*>& out) const;
  // The records the selection admits: type 1 the nameless ones, type 2
  // those named by its text or else the nameless ones. True.
  virtual bool filterVariations(qoPtrList<qocPerfVariationEntry*>& out,
                                const qoPtrList<qocPerfVariationEntry*>& records,
                                const qocFlagText* selection) const;
  // Nothing when the selection's flag is 0; otherwise the selection is in
  // force and selectedVariations the records it admits. True.
  virtual bool setVariations(qoPtrList<qocPerfVariationEntry*> records, const qocFlagText* selection);
  // The selection of the first accent at the position; none without.
  virtual const qocFlagText* accentSelection() const;
  // The channel of the record chosen for the note item, variation its
  // number; none when no record fits.
  virtual qocPartChannel* chooseVariation(const qoPtrList<qocPerfVariationEntry*>& records,
                                          qocItem* note, int& variation) const;
  // No item kind reacts to the position. True.
  virtual bool notifyItems(int position);
  // The items in force and the accents add their offsets. True.
  virtual bool addVelocityOffsets(int& velocity, int& releaseVelocity) const;
  // Averaged values (integer division) over the items in force that
  // define them; the default when none does. An accent's gate replaces
  // the items' in gatePercent.
  virtual int gatePercent(int fallback) const;
  virtual int velocitySpreadOf(int fallback) const;
  virtual int timingSpreadOf(int fallback) const;
  virtual int articulationGate(int fallback) const;
  virtual int legatoOverlap(int fallback) const;
  virtual int muteLength(int fallback) const;
  // ticksPerQuarter × value / 256.
  virtual int scale256(int ticksPerQuarter, int value) const;
  // Whether the position has a length (drum parts: either voice).
  virtual bool hasDuration(int partKind) const;
  // ticksPerQuarter × 4 × numerator / denominator of the time signature
  // in force, ticksPerQuarter × 4 without one.
  virtual int barLength(int ticksPerQuarter) const;
  // Adds the rest of the longest note or rest to each running tick. True.
  virtual bool extendToLongest(int& all, int& upper, int& lower) const;
  // Velocity, release velocity, spreads and the sounding start and end of
  // a new note written at writtenStart (ticks). True.
  virtual bool applyToNote(qocPerfNote* note, int ticksPerQuarter, int writtenStart,
                           qocPartChannel* channel, qocItem* noteItem) const;

  qoPtrList<qocItem*> positionNotes;   // every list and item: not owned
  qoPtrList<qocItem*> rowAccidentals;  // one per row; emptied per bar
  qoPtrList<qocItem*> fermatas;
  qoPtrList<qocItem*> ties;
  qoPtrList<qocItem*> dynamics;        // every dynamic met in the part
  qoPtrList<qocItem*> accents;         // accent, sfz and symbol items
  qocItem* shortestRest;
  qocItem* chord;
  qocItem* strokeNote;
  qocItem* transpose;
  qocItem* clef;
  qocItem* partKey;
  qocItem* signature;
  qocItem* octave;
  qocItem* unison;
  qocItem* pedal;
  qocItem* pedalOff;
  qocItem* dynamic;
  qocItem* articulation;
  qocItem* outItems[kindCount];  // per kind, the out item at the position
  qocItem* soft;
  qocItem* vibrato;
  qocItem* art;
  qocItem* loopItem;
  qocItem* trill;
  qocItem* tremolo;
  qocItem* arpeggio;
  qocPerfNote graceTemplate;  // silent while no grace item was met
  int graceLength;            // ticks
  int graceShift;             // 0..100
  unsigned char xMark;
  qoPtrList<qocPerfNote*> previousNotes;  // not owned
  qoPtrList<qocItem*> previousTies;
  qocItem* previousShortestRest;
  int position;
  int kindValues[kindCount];
  unsigned char kindChanged[kindCount];
  const qocFlagText* variationSelection;  // not owned
  int articulationMode;  // 1 after an "accent" symbol, 2 after a "circle"
  int minAll, minUpper, minLower;  // ticks; -1 none
  int maxAll, maxUpper, maxLower;  // ticks; 0 none
  qocItem* restUpper;
  qocItem* circleAbove;
  qocItem* plusAbove;
  qocItem* accentAbove;
  unsigned char circleAboveOpen, circleAboveClose;
  qocItem* restLower;
  qocItem* circleBelow;
  qocItem* plusBelow;
  qocItem* accentBelow;
  unsigned char circleBelowOpen, circleBelowClose;
  unsigned char openAbove, accentAboveFlag, openBelow, accentBelowFlag;
  unsigned char barStart;  // the position is the bar's first
  unsigned char keyChanged, xPresent, chordChanged, transposeChanged, articulationChanged,
      loopChanged;
  int referenceVelocity;  // velocity without a dynamic in force
  qoPtrList<int> chordKeys;
  qoPtrList<qocPerfVariationEntry*> selectedVariations;  // not owned
  qocPart* part;  // not owned
  // The built score's loop patterns, set by the builder; none before.
  const qocLoopPatternSet* loopPatterns;


  // Read by the direction passes: the conductor's tempo marks, filled by
  // the builder (not owned).
  qoPtrList<qocItem*> tempoMarks;

private:
  bool collectRest(qocItem* item, int ticksPerQuarter, int barLength);
  bool collectNote(qocItem* item, int ticksPerQuarter);
  bool collectMark(qocItem* item, int symbol, int variant);
  bool prepareGrace(qocItem* item, int ticksPerQuarter);
  // Average of the value over the items in force that define it; false
  // when none does. which: 0 gate, 1 overlap, 2 mute length.
  bool averageInForce(int which, int& value) const;
};
