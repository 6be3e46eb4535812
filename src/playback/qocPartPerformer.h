#pragma once
// The performer of one part: the timeline builder makes one per part (the
// conductor part included) and keeps them in part order. It owns the
// part's sound channels, through which the output targets send every note
// and control of the part: the main channel, the drum kit's default
// channel and one channel per sounding drum definition or variation. It
// embeds the part's interpretation. While the play order is laid out the
// builder fills its record lists with ticks from the performance's start;
// the performer then finishes its notes (ties, slurs, trills, tremolos,
// doublings) and writes its share of the timeline.

#include "qoPtrList.h"
#include "qocPartChannel.h"
#include "qocPerfDrumEntry.h"
#include "qocPerfInterpret.h"
#include "qocPerfRandom.h"

class qoSerialCounter;
class qocDrumDef;
class qocItem;
class qocLoopClock;
class qocPart;
class qocPartSound;
class qocPerfBarMark;
class qocPerfEvent;
class qocPerfKeyRecord;
class qocPerfLoopRecord;
class qocPerfNote;
class qocPerfParamRecord;
class qocPerfSigRecord;
class qocPerfSlurRecord;
class qocPerfTempoRecord;
class qocVariation;

class qocPartPerformer {
public:
  qocPartPerformer();
  qocPartPerformer(const qocPartPerformer&) = delete;
  qocPartPerformer& operator=(const qocPartPerformer&) = delete;
  // Deletes every record of the owned lists.
  virtual ~qocPartPerformer();

  // Empties out and fills it with the next chord group from start: the
  // sounding, non-grace notes sharing the first one's writtenStart. The
  // index after the group; -1 when the list ended first.
  virtual int nextChordGroup(qoPtrList<qocPerfNote*>& out, const qoPtrList<qocPerfNote*>& list, int start);
  virtual int nextNoteGroup(qoPtrList<qocPerfNote*>& out, int start);
  // The first sounding note of the group with the tied note's natural key
  // and no written accidental or the same one; none.
  virtual qocPerfNote* findTieTarget(const qoPtrList<qocPerfNote*>& group, const qocPerfNote* tied);
  // From index on, the first sounding non-grace note on the row; index is
  // left after every note looked at. None at the end.
  virtual qocPerfNote* findByRow(int& index, int row);
  // Empties out, then the parameter records from index that start no
  // later than the one there; index after them. Their start tick, the
  // fallback at the end of the list.
  virtual int nextChangeGroup(qoPtrList<qocPerfParamRecord*>& out, int& index, int fallback);
  // 0..(ticks × spread / 1600 - 1) ticks; 0 when that bound is not positive.
  virtual int timingJitter(int ticksPerQuarter, int spread);
  // 0 for a spread of 0, else (a random number mod spread) × -2 / 3.
  virtual int velocityJitter(int spread);
  // Empties out, then the sounding notes with from <= writtenStart < to,
  // stopping at the first at or past to.
  virtual bool notesInRange(qoPtrList<qocPerfNote*>& out, int from, int to);
  // From index down, the first slur segment marked last; index is left
  // one below it (-1 when none). None.
  virtual qocPerfSlurRecord* previousLastSegment(int& index);
  // From index down, the first slur segment ending at the tick; none.
  virtual qocPerfSlurRecord* previousSegmentEndingAt(int index, int tick);
  // The channel that plays a note under the articulation (the selection
  // in force, the item's own, an accent's); variation its number.
  virtual qocPartChannel* selectVariationChannel(qocItem* articulation, int& variation);

  // variation = mainVariation; answers the main channel.
  virtual qocPartChannel* mainChannelOf(int& variation);
  // The first drum entry on the item's row with its head and voice and
  // the articulation number; a mode-1 or mode-2 entry must also agree
  // with the direction (-1 or 1). None.
  virtual qocPerfDrumEntry* findDrumEntry(const qocItem* item, int articulation, int direction);
  virtual qocPerfDrumEntry* defaultDrumEntry();
  // The default drum channel plays the part's current sound setting as
  // its kit ("default"); a setting with a fixed key gives drumDefault that
  // key. False when the part has no setting (the channel stays unbound).
  virtual bool setupDrumKit(qocPart* part);
  // channels := moduleChannels, then the default drum channel, then every
  // drum entry's channel. True.
  virtual bool finishChannels();

  // The finishing passes over the part's notes, in the builder's order
  // (ticks per quarter where given). True.
  virtual bool joinSlurs();
  virtual bool joinTies();
  virtual bool joinTiesByRow();
  virtual bool expandTrills(int ticksPerQuarter);
  virtual bool expandTremolos(int ticksPerQuarter);
  virtual bool applySlurs();
  virtual bool addDoublings();

  // The part's performance changes as control events, one per tick and
  // changed kind while a ramp moves; every kind with a record is sent at
  // least once. A part starts from its main channel's values, the
  // conductor from zeros. True.
  virtual bool emitChanges(qoPtrList<qocPerfEvent*>& timeline, int endTick, bool conductor);
  // The key, loop, note on and note off events, unsorted; each sounding
  // note gets its serial, its jitter and a length of at least 2 ticks.
  // True.
  virtual bool emitNotes(qoPtrList<qocPerfEvent*>& timeline, qoSerialCounter* serials, int ticksPerQuarter);

  // The object is about to be deleted: every channel bound to it is
  // detached (not enabled, released, unbound), so none keeps a pointer to
  // it. True.
  virtual bool forgetPart(const qocPart* part);
  virtual bool forgetInstrumentSetting(const qocPartSound* setting);
  virtual bool forgetDrum(const qocDrumDef* drum);
  virtual bool forgetVariation(const qocVariation* variation);

  int partIndex;      // 0 the conductor part
  int partIndexCopy;
  int kind;           // 1 conductor, 2 normal, 3 drum; 0 until set
  int transposition;  // semitones added to every computed key
  int octaveShift;    // the part's octave × 12
  // The variation notes on the main channel carry; written by the main
  // channel's bindToPart.
  int mainVariation;
  qoPtrList<qocPerfBarMark*> barMarks;        // conductor only; all owned
  qoPtrList<qocPerfTempoRecord*> tempoRecords;  // conductor only
  qoPtrList<qocPerfKeyRecord*> keyRecords;
  qoPtrList<qocPerfSigRecord*> sigRecords;      // conductor only
  qoPtrList<qocPerfLoopRecord*> loopRecords;
  qoPtrList<qocPerfNote*> notes;                // in play order
  qoPtrList<qocPerfParamRecord*> paramRecords;
  qoPtrList<qocPerfSlurRecord*> slurSegments;   // one per bar of a slur
  qoPtrList<qocPerfSlurRecord*> slurs;          // whole slurs, by joinSlurs
  qocPartChannel mainChannel;
  // Its channel plays a drum part's kit with the kit's default sound.
  qocPerfDrumEntry drumDefault;
  qoPtrList<qocPerfDrumEntry*> drumEntries;            // owned
  qoPtrList<qocPerfVariationEntry*> variationEntries;  // owned
  // One channel per distinct destination among the enabled ones.
  qoPtrList<qocPartChannel*> moduleChannels;  // not owned
  // Every channel that receives the part's controls.
  qoPtrList<qocPartChannel*> channels;  // not owned
  qocPerfInterpret interp;
  // The loop the part's notes go into; set by the output targets.
  qocLoopClock* activeLoopClock;  // not owned
  // The spreads draw from here: the builder's generator of the build, or
  // ownRandom for a performer of its own.
  qocPerfRandom* random;  // not owned
  qocPerfRandom ownRandom;
};
