#pragma once
// Everything one bar of the score produces while the builder reads it: one
// part sequence per performer (index 0 the conductor), the key, signature
// and tempo records, the positions where a part held only a whole rest and
// the bar's conductor items. Ticks count 96 per quarter note from the
// bar's start; the assembly adds the bar's start when it copies the
// records, and the bar keeps its own, so a repeated bar is copied again.
// The conductor part plays no positions of its own: its directions take
// effect at the ticks where the other parts play.

#include "qoPtrList.h"
#include "qocPerfConductorItems.h"

class qocItem;
class qocPartBar;
class qocPartChannel;
class qocPartPerformer;
class qocPerfInterpret;
class qocPerfDrumEntry;
class qocPerfKeyRecord;
class qocPerfNote;
class qocPerfPartSequence;
class qocPerfPoint;
class qocPerfSigRecord;
class qocPerfTempoRecord;

class qocPerfBarSequence {
public:
  qocPerfBarSequence();
  qocPerfBarSequence(const qocPerfBarSequence&) = delete;
  qocPerfBarSequence& operator=(const qocPerfBarSequence&) = delete;
  // clearAll.
  virtual ~qocPerfBarSequence();

  // Deletes every record and part sequence; the conductor items stay.
  // True.
  virtual bool clearAll();
  // False (logged) when it cannot be made.
  virtual bool addWholeRestPoint(int position, int tick);
  // Once the bar is read: each tempo mark learns where the parts first
  // played it (the whole-rest points stand in when no part has a point).
  // True.
  virtual bool endBar();
  // None outside the list. Everything that files records for a performer
  // takes its part sequence through here, so a performer without one
  // drops the records instead of reaching past the list.
  virtual qocPerfPartSequence* partSequenceAt(int index) const;
  // The earliest tick at or after the position over the parts (not the
  // conductor); playedLength when none plays there.
  virtual int conductorTickAt(int position) const;
  // The same, passing over parts that answer 0.
  virtual int conductorTickAtNonZero(int position) const;
  // The latest tick any part played before the position; 0 when none.
  virtual int conductorTickBefore(int position) const;
  // Rebuilds preparedKeys: one key per tick, the lowest performer's, in
  // reading order, all for the conductor. The same list on every call.
  // True.
  virtual bool prepareKeys();

  // ---- The position flush (qocPerfBarSequenceFlush.cpp): what the
  // interpretation collected at one position of a part becomes notes and
  // records. a is the running tick of a normal part, b and c those of a
  // drum part's upper and lower voice (ticks from the bar's start, read
  // and advanced); position is in position units. False, with nothing
  // done and the items kept for the next position, when the position has
  // no length.
  virtual bool flushPosition(qocPartPerformer* performer, qocPerfInterpret* interp,
                             unsigned char startByte, qocPartBar* partBar, int ticksPerQuarter,
                             int barIndex, int position, int& a, int& b, int& c, unsigned char last);
  // The notes of a normal part at tick t, appended to the part sequence
  // and to notes; keyShift is for the grace and trill notes. True.
  virtual bool readNotes(qocPerfPartSequence* part, qoPtrList<qocPerfNote*>& notes,
                         qocPartPerformer* performer, qocPerfInterpret* interp, int position, int tick,
                         int ticksPerQuarter, int keyShift);
  virtual bool readDrumNotes(qocPerfPartSequence* part, qoPtrList<qocPerfNote*>& notes,
                             qocPartPerformer* performer, qocPerfInterpret* interp, int position,
                             int upperTick, int lowerTick, int ticksPerQuarter);
  // A new note record (owned by the caller); fixedKey -1 for a computed
  // key. None when it cannot be allocated.
  virtual qocPerfNote* makeNote(qocPartPerformer* performer, qocPartChannel* channel,
                                qocPerfInterpret* interp, qocItem* noteItem, int fixedKey,
                                int variation, int tick, int ticksPerQuarter);
  // Through the drum entry; none for a note of neither voice.
  virtual qocPerfNote* makeDrumNote(qocPartPerformer* performer, qocPerfDrumEntry* entry,
                                    qocPerfInterpret* interp, qocItem* noteItem, int upperTick,
                                    int lowerTick, int ticksPerQuarter);
  // The keys of the chord in force played by a stroke note. True.
  virtual bool chordRhythm(qocPerfPartSequence* part, qoPtrList<qocPerfNote*>& notes,
                           qocPartPerformer* performer, qocPerfInterpret* interp, int tick,
                           int ticksPerQuarter, int chordShift);
  virtual bool addGraceNote(qocPerfPartSequence* part, qocPerfNote* note, qocPerfInterpret* interp,
                            int keyShift);
  virtual bool addTrillNote(qocPerfPartSequence* part, qocPerfNote* note, qocPerfInterpret* interp,
                            int keyShift);
  // Spreads the notes' starts by the arpeggio's step. True.
  virtual bool applyArpeggio(qoPtrList<qocPerfNote*>& notes, qocItem* arpeggio, int ticksPerQuarter);
  // The earliest start and latest end; false (both 0) without notes.
  virtual bool noteSpan(const qoPtrList<qocPerfNote*>& notes, int& start, int& end) const;
  virtual bool addControlChanges(qocPerfPartSequence* part, qocPartPerformer* performer,
                                 qocPerfInterpret* interp, int tick, unsigned char priority);
  virtual bool ignoreNotes(const qoPtrList<qocPerfNote*>& notes);
  // A kind-4 range per performed fermata over start .. end - 1 (ticks).
  virtual bool addFermataRecords(qocPerfPartSequence* part, qocPartPerformer* performer,
                                 qocPerfInterpret* interp, int startTick, int endTick);
  // Ties the note nearest the tie item's row in its direction. True.
  virtual bool tieNearest(const qoPtrList<qocPerfNote*>& notes, qocItem* tie);
  // ---- end of the position flush

  qocPerfConductorItems conductorItems;
  qoPtrList<qocPerfKeyRecord*> keyRecords;    // all lists owned
  qoPtrList<qocPerfKeyRecord*> preparedKeys;
  qoPtrList<qocPerfSigRecord*> sigRecords;
  qoPtrList<qocPerfTempoRecord*> tempoRecords;
  qoPtrList<qocPerfPartSequence*> partSequences;  // one per performer
  qoPtrList<qocPerfPoint*> wholeRestPoints;
  int barIndex;
  int displayNumber;  // 0 for a bar that is not counted
  int playedLength;   // ticks: the longest part's reading of the bar
};
