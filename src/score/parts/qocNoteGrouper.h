#pragma once
// The note grouping of one bar: splits the bar's notes and rests into
// voices, builds chords (notes of one voice that start together and last
// equally long), decides stem directions and collects the chords into beam
// groups whose extent follows the beat subdivision of the bar's time
// signature. The groups are kept until the next run; every grouped note and
// rest is given the number of its group (counted from 1).
//
// Ticks: the run counts resolution ticks per whole note (a quarter is
// resolution / 4). Time offsets and durations are the items' onset and
// lengthNum, written by the rhythm tools' voice timing at the start of each
// voice. Chord directions: 0 free, 1 stems up, 2 stems down. Voices: 0 one
// voice (all notes), 1 upper, 2 lower voice of a two-voice (drum) part.
//
// Lists handed in by value are copies of the element pointers; nothing the
// grouper is given is owned by it. Interface thread only; reports no errors.

#include "qoPtrList.h"

class qocBeamGroup;
class qocItem;
class qocNoteChord;
class qocSigTree;

// What one run takes.
struct qocNoteGrouperInput {
  qoPtrList<qocItem*> signatures;  // the time signatures of the bar, in order
  qoPtrList<qocItem*> items;       // the bar's items in bar (position) order
  int resolution = 0;              // ticks per whole note
  bool twoVoices = false;          // drum parts: stems up and down are two voices
};

class qocNoteGrouper {
public:
  qocNoteGrouper() = default;
  qocNoteGrouper(const qocNoteGrouper&) = delete;
  qocNoteGrouper& operator=(const qocNoteGrouper&) = delete;

  // The first chord whose duration equals duration; none.
  virtual qocNoteChord* findChord(const qoPtrList<qocNoteChord*>& chords, int duration);
  // Appends to out the chords of the voice's notes and rests (made here,
  // owned by the caller). In voice 2 a rest on row 0 is left to voice 1.
  virtual bool buildChords(qoPtrList<qocNoteChord*>& out, const qoPtrList<qocItem*>& items, int voice);
  // Gives every chord its assigned direction, set by set of chords that
  // sound together. True.
  virtual bool assignOverlapDirections(const qoPtrList<qocNoteChord*>& chords, int voice);
  // Directions of one set of overlapping chords; answers 1 for one chord or
  // a voice other than 0, else the set's size.
  virtual int directChordSet(qoPtrList<qocNoteChord*> chords, int voice);
  // Removes, from the end backwards, every chord that has ended at time
  // (time offset + duration <= time). True.
  virtual bool dropEndedChords(qoPtrList<qocNoteChord*>& chords, int time);
  // Numbers runs of chords that are alike free (assigned direction 0) or
  // not, from 1. True.
  virtual bool numberRuns(const qoPtrList<qocNoteChord*>& chords);
  // From index on: shortest = the shortest duration of the notes and rests
  // at the next time offset (0 when there is none); answers the index of
  // the first note or rest at another time offset, -1 at the list's end or
  // for an index outside the list.
  virtual int nextTimeStep(int& shortest, const qoPtrList<qocItem*>& items, int index);
  // Collects the chords into groups (committed into the group list); the
  // list is emptied. True.
  virtual bool beamChords(qoPtrList<qocNoteChord*>& chords, const qoPtrList<qocItem*>& signatures,
                          const qoPtrList<qocItem*>& items, int resolution);
  // Chords, directions, runs and groups of one timed voice; false when the
  // voice has no chord.
  virtual bool groupVoice(const qoPtrList<qocItem*>& signatures, const qoPtrList<qocItem*>& items,
                          int resolution, int voice);
  // Distributes the items into the upper and the lower voice (both emptied
  // first), one position at a time. True.
  virtual bool splitVoices(qoPtrList<qocItem*>& upper, qoPtrList<qocItem*>& lower,
                           const qoPtrList<qocItem*>& items);
  // Distributes the items of one position and empties atPosition: stems up
  // go up, stems down down, a note without a direction nowhere; a rest on
  // row 0 to both; a tie to the voice of its note; other items by the sign
  // of their row (row 0 nowhere). True.
  virtual bool splitPositionGroup(qoPtrList<qocItem*>& upper, qoPtrList<qocItem*>& lower,
                                  qoPtrList<qocItem*>& atPosition);
  // The voice (1, 2, or 0 for none) of the note nearest the tie on the side
  // its direction points to, among the notes at the tie's position.
  virtual int tieVoice(const qoPtrList<qocItem*>& atPosition, qocItem* tie);
  // Appends the beat frames of node's units laid one after another over
  // ticks start..end (inclusive), deepest units first; answers the tick
  // after the last frame. A unit of count or unit 0 ends the laying.
  virtual int layFrames(qoPtrList<qocBeamGroup*>& out, const qocSigTree* node, int resolution,
                        int start, int end, int depth);
  // Appends the beat frames of the signatures over the voice's time steps,
  // sorted deepest first, then by window start. True.
  virtual bool buildBeatFrames(qoPtrList<qocBeamGroup*>& out, qoPtrList<qocItem*> signatures,
                               const qoPtrList<qocItem*>& items, int resolution);
  // The first frame whose unit accepts the chord's length code and whose
  // window holds its time offset; none.
  virtual qocBeamGroup* findBeatFrame(const qoPtrList<qocBeamGroup*>& frames, qocNoteChord* chord);
  // Moves into frame the chords of the other flagged frames that start in
  // its window, then unflags it. True.
  virtual bool gatherIntoFrame(qocBeamGroup* frame, const qoPtrList<qocBeamGroup*>& frames);
  // Every flagged frame, deepest first, gathers; then every frame's chords
  // are put in time order. True.
  virtual bool mergeFlaggedFrames(const qoPtrList<qocBeamGroup*>& frames);
  // The first open tuplet frame of that division; none.
  virtual qocBeamGroup* findTupletFrame(const qoPtrList<qocBeamGroup*>& frames, int division);
  // Removes (does not delete) the last frame of that division. True.
  virtual bool dropTupletFrame(qoPtrList<qocBeamGroup*>& frames, int division);
  // Frames with chords are laid out with direction (1 up, 2 down, 0 free)
  // and become numbered groups; empty frames are deleted. frames is
  // emptied. True.
  virtual bool commitFrames(qoPtrList<qocBeamGroup*>& frames, int direction);
  virtual ~qocNoteGrouper();
  // Whether the grouper can run: always.
  virtual bool isAvailable();
  // Deletes every group. True.
  virtual bool clearGroups();
  // Groups the bar; answers the ticks that its longest voice fills. The
  // default 4/4 signature of the rhythm tools stands in for missing
  // signatures.
  virtual int run(const qocNoteGrouperInput& input);
  // The print layout's note spacing of one bar's copies: every entry's
  // column becomes its start position, the key of the bar layout's note
  // columns. list, value and drum flag come from the print service and
  // are not needed for that. Answers the end column: the largest start
  // position + 1, 0 for no entries.
  virtual int assignColumns(qoPtrList<qocItem*> entries, qoPtrList<qocItem*> list, int value,
                            bool drum);

  qoPtrList<qocBeamGroup*> groups;  // owned; group number n is element n - 1

protected:
  // The rhythm tools' voice timing of a copy of items; answers its total.
  int timeVoice(const qoPtrList<qocItem*>& items, int resolution);
  // A completed tuplet frame (or a committed frame) joins the group list
  // and takes its number.
  bool appendGroup(qocBeamGroup* frame, int direction);
};
