#pragma once
// The timeline builder: turns the score into performers and the timeline.
// The output targets call the two static operations while they play; both
// read no builder state, so any thread may call them.
//
// Every build starts from nothing: one performer per part (index = part
// index, 0 the conductor part) with its channels, then, unless only the
// performers are asked for, every bar read into a bar sequence and a bar
// record, the play order resolved by the four stages and the timeline
// emitted. The builder owns all of it until the next build or reset; the
// output targets, the locate task and the exports keep non-owning copies
// of the performer and event lists, valid until then. One program-wide
// instance; interface thread only, no lock of its own.
//
// Units: the performance counts ticksPerQuarter (96) ticks per quarter
// note. Item positions in a part bar are position units (qocBar.h);
// readPartBar keys its flushes by them and the bar sequence's position
// maps pair each with the tick where it is played.

#include "qoPtrList.h"
#include "qoStr.h"
#include "qocFlagText.h"
#include "qocPerfRandom.h"

class qocBar;
class qocDrumDef;
class qocDrumList;
class qocItemSlur;
class qocJumpResolver;
class qocMultiRestExpander;
class qocPart;
class qocPartBar;
class qocPartChannel;
class qocPartPerformer;
class qocPartSound;
class qocPerfBarRecord;
class qocPerfBarMark;
class qocPerfBarSequence;
class qocPerfDrumEntry;
class qocPerfEvent;
class qocPerfEventControl;
class qocPerfInterpret;
class qocPerfParamRecord;
class qocPerfSigRecord;
class qocPerfSlurRecord;
class qocPerfTempoRecord;
class qocPerfVariationEntry;
class qocRepeatCountExpander;
class qocRepeatGroup;
class qocRepeatResolver;
class qocScore;
class qocVariation;
class qocVariationList;
class muiSlotMidi;

class qocPerfBuilder {
public:
  static constexpr int ticksPerQuarter = 96;

  // 2 raised to the power value / 100 of a tempo-correction event; 1.0
  // for none.
  static double tempoCorrectionFactor(const qocPerfEventControl* event);
  // Empties the list, then the part controller kinds 10..22 and 24..50 in
  // order (40 numbers); false when the list cannot grow.
  static bool listControllerKinds(qoPtrList<int>& list);

  // ---- The builder object
  // No performers, no timeline, no error; the stage objects made.
  qocPerfBuilder();
  qocPerfBuilder(const qocPerfBuilder&) = delete;
  qocPerfBuilder& operator=(const qocPerfBuilder&) = delete;
  // resetAll, then the play-order lists and the stage objects.
  virtual ~qocPerfBuilder();

  // Each deletes what its lists own and empties them; true.
  virtual bool clearTimeline();
  virtual bool clearBarSequences();
  // barRecords, the three stage lists and playOrder.
  virtual bool clearPlayOrder();
  // The four play-order stages in turn, each reading a copy of the list
  // before it: barRecords to stageList1, stageList2, stageList3 and
  // playOrder. The repeat resolver's faults go to reportError. True.
  virtual bool resolvePlayOrder();
  virtual bool clearDrumRecords();
  virtual bool clearVariationRecords();
  // Empties the performer and event lists of both output targets of the
  // playback controller first, so none keeps a pointer to what goes, then
  // deletes every performer. True.
  virtual bool clearPerformers();
  // Items put into part bars only for the performance are removed and
  // deleted (from each flagged bar's last item to its first) and the
  // flags of their bars and parts cleared; unflagged parts and bars are
  // not looked at. True.
  virtual bool removeTemporaryItems();
  // Reads bar barIndex of one part, merged by position with the conductor
  // bar's items, flushing the bar sequence at every position the part has
  // (last flush with the last flag). Answers the played length in ticks:
  // the largest of 0, the flush outputs and a whole-bar rest's length.
  virtual int readPartBar(qocPerfBarRecord* record, qocPerfBarSequence* sequence,
                          qocPartPerformer* performer, int barIndex, int ticks,
                          qocPartBar* partBar, qocPartBar* conductorBar);

  // The direction passes (qocPerfBuilderDirections.cpp): tempo marks, the
  // parts' directions and the conductor's signatures and tempi become
  // records of the bar sequences. True.
  virtual bool collectConductorState();
  virtual bool collectTempoMarks();
  virtual bool collectAllDirections();
  // ---- Timeline assembly (qocPerfBuilderTimeline.cpp)
  // Pass p of a bar (1..8) selects bit p - 1; 0 for any other pass.
  static unsigned char passMask(int passNumber);
  // Sorts by tick, then kind; events equal in both keep their order.
  static bool sortTimeline(qoPtrList<qocPerfEvent*>& timeline);
  // Lays the bar sequences out in the play order: every performer gets
  // clones of its records with the bar's start added, a visit of pass p
  // taking only the material of that pass (or, in a part not marked for
  // it, the unmarked material). The conductor gets the bar marks, the
  // signatures and the tempi. The total length in ticks.
  virtual int assembleTimeline(qoPtrList<qocPerfBarRecord*> order);
  // A bar mark at the start of every visited bar that has a length. True.
  virtual bool makeBarMarks(qoPtrList<qocPerfBarRecord*> order);
  // The bars' signature or tempo records at their performance ticks; of
  // records at one tick only the last is kept. True.
  virtual bool mergeSignatures(qoPtrList<qocPerfBarRecord*> order);
  virtual bool mergeTempi(qoPtrList<qocPerfBarRecord*> order);
  // Bar, tempo, signature, note, key, loop and control events, the voice
  // numbers, then the beats and END (finishTimeline). True.
  virtual bool emitTimeline(int totalTicks);
  // UNIT and UNIT.NOTE for every bar mark. True.
  virtual bool emitBarEvents(const qoPtrList<qocPerfBarMark*>& marks, qoPtrList<qocPerfEvent*>& out);
  // A TEMPO per record whose tempo differs from the last one emitted.
  virtual bool emitTempoEvents(const qoPtrList<qocPerfTempoRecord*>& records, qoPtrList<qocPerfEvent*>& out);
  // A SIG per record (the last of one tick) that changes the signature.
  virtual bool emitSigEvents(const qoPtrList<qocPerfSigRecord*>& records, qoPtrList<qocPerfEvent*>& out);
  // Sorts, adds every beat of the bars up to the total length, a BEAT
  // 0/0 at the total and END two quarters after it, and sorts again.
  // ticksPerQuarter is 96.0 in a performance. True.
  virtual bool finishTimeline(qoPtrList<qocPerfEvent*>& timeline, int totalTicks, double ticksPerQuarter);
  // Voices 1..64 to the note ons in time order, -1 when all sound; a note
  // off carries its note on's, and frees it for the next note on. True.
  virtual bool assignVoiceNumbers();
  // ---- end of the timeline assembly

  // A drum entry record of the drum definition (drum list index): its
  // channel bound to the drum under its name, appended to the performer's
  // drumEntries; none when it cannot be made.
  virtual qocPerfDrumEntry* makeDrumRecord(qocPartPerformer* performer, qocPart* part, int drumIndex,
                                           qocDrumDef* drum);
  // A variation record likewise, appended to variationEntries.
  virtual qocPerfVariationEntry* makeVariationRecord(qocPartPerformer* performer, qocPart* part,
                                                     qocVariation* variation);
  // The index of the first of drumRecords whose part number is the value;
  // 0 when none.
  virtual int indexOfRecord(int value);
  // Does nothing; true.
  virtual bool emptyHook(qoPtrList<qocPartChannel*> list, qoStr text);
  // The first channel of the list with that destination (name compared as
  // text, port, channel number); none.
  virtual qocPartChannel* findChannel(qoStr name, int port, int channelNumber,
                                      qoPtrList<qocPartChannel*> list);
  // The list element identical to the pointer; none.
  virtual qocPartChannel* findInList(qocPartChannel* element, qoPtrList<qocPartChannel*> list);
  // Whether a channel of the list has the channel's destination.
  virtual bool hasChannel(qoPtrList<qocPartChannel*> list, const qocPartChannel* channel);
  // None for an index outside the bar sequences.
  virtual qocPerfBarSequence* barSequenceAt(int index) const;
  // No effect; true.
  virtual bool spareQuery();

  // ---- The directions of one part (qocPerfBuilderDirections.cpp). Bars
  // are bar indexes, positions position units, values the items' own.
  // The part's span items, dynamics and tempo marks in bar, position and
  // type order become records; false when it has none.
  virtual bool collectPartDirections(qocPerfInterpret* interp, qocPart* part, int performerIndex);
  // A change at the tick where the position is played (for the conductor,
  // where the first part plays it). False when the bar or the performer's
  // part sequence is missing.
  virtual bool addPointDirection(int performerIndex, int kind, int bar, int position, int value);
  // One record per bar the change crosses, each with its share of the
  // whole; the last keeps its end value (1) or, with reset, returns to 0
  // (2). With addLength the change runs up to the end position itself,
  // else to the last position played before it. False when nothing was
  // made; records made before a missing bar stay.
  virtual bool addGradualDirection(int performerIndex, int kind, int startBar, int endBar,
                                   int startPosition, int endPosition, int fromValue, int toValue,
                                   int curvature, bool addLength, bool reset);
  // The slur's segments, one per bar, into the part sequences' slur lists,
  // running from the first note at its start to the note after its end.
  virtual bool addSlur(int performerIndex, const qocItemSlur* slur);
  // New records (the caller owns them); none (logged) when they cannot be
  // allocated.
  virtual qocPerfParamRecord* makeParamRecord(int performerIndex, int kind, int startTick, int endTick,
                                              int bar, int position, int fromValue, int toValue,
                                              int curvature);
  virtual qocPerfSlurRecord* makeSlurRecord(int performerIndex, int segmentIndex, const qocItemSlur* slur);
  // A debug trace line per record of a group other than 0. True.
  virtual bool dumpParamRecords(const qoPtrList<qocPerfParamRecord*>& records);
  // ---- end of the directions

  // clearTimeline, clearBarSequences, clearPerformers, clearDrumRecords,
  // clearVariationRecords, in this order; the play-order lists stay until
  // the next build. True.
  virtual bool resetAll();
  // The performers of the score and, unless performersOnly, the bar
  // sequences, the play order and the timeline. The error text and the
  // main window's status text are cleared at the start; the status text
  // shows the error text at the end. Always true: a repeat error is
  // reported and the build goes on.
  virtual bool build(qocScore* score, bool performersOnly);
  // clearPerformers, then one performer per part in part order with its
  // kind, transposition, octave shift, channels, drum entries and
  // variation records. True.
  virtual bool makePerformers(qocScore* score);
  // Every event's time in sample frames at the rate (frames per second),
  // from the tempo, tempo corrections and fermatas in force; a change
  // counts from the event after the one carrying it. True.
  virtual bool computeSampleTimes(double sampleRate);
  // errorText := "%s(%d 小節目)" of the text and bar number, the text alone
  // for bar number 0. The last report of a build wins. True.
  virtual bool reportError(int barNumber, qoStr text);
  virtual bool setErrorText(qoStr text);
  // Empty the out list, then append in channel order each distinct
  // active module (none left out), or each channel of a distinct
  // destination with a non-empty name. True.
  virtual bool collectModules(qoPtrList<muiSlotMidi*>& out, qoPtrList<qocPartChannel*> list);
  virtual bool collectNamedChannels(qoPtrList<qocPartChannel*>& out, qoPtrList<qocPartChannel*> list);
  // silenceAll, then the application resets the parts' sounds. True.
  virtual bool stopSoundingAndNotify();
  // The keyboard display's keys all up, then every channel of every
  // performer ends what it sounds. True.
  virtual bool silenceAll();
  // No performer keeps an active loop clock; true.
  virtual bool clearLoopClocks();
  // Every performer's active loop clock plays the window [start, end) of
  // the output's time units. True.
  virtual bool forwardToLoopClocks(double start, double end);
  // The same over a list of performers: the output targets walk their own
  // copy of the list on their threads.
  static bool processLoops(const qoPtrList<qocPartPerformer*>& list, double start, double end);
  // The object is about to be deleted: every performer detaches the
  // channels bound to it. True.
  virtual bool forgetPart(const qocPart* part);
  virtual bool forgetInstrumentSetting(const qocPartSound* setting);
  virtual bool forgetDrum(const qocDrumDef* drum);
  virtual bool forgetVariation(const qocVariation* variation);
  // forgetDrum or forgetVariation for every element, in order. True.
  virtual bool forgetDrums(const qocDrumList* drums);
  virtual bool forgetVariations(const qocVariationList* variations);

  static qocPerfBuilder* instance();
  // The object stays the caller's; answers the one set before.
  static qocPerfBuilder* setInstance(qocPerfBuilder* builder);
  // Makes and sets a program-wide builder (replacing one made here); false
  // when it cannot be allocated.
  static bool createGlobal();
  // Deletes the builder createGlobal made.
  static bool destroyGlobal();

  qocScore* score;  // not owned; the score of the last makePerformers
  qoStr errorText;  // the last build's error; empty when none
  // 0..4: set by the interpretation from the navigation marks, read by the
  // last play-order stage; 0 at the start of every build.
  signed char jumpSelector;
  // Flag 1, the nameless variations, no text: every interpretation's
  // variation selection at the start.
  qocFlagText variationSelection;
  qoPtrList<qocPartPerformer*> performers;  // owned; index = part index
  qoPtrList<qocPerfDrumEntry*> drumRecords;            // owned; never filled
  qoPtrList<qocPerfVariationEntry*> variationRecords;  // owned; never filled
  qoPtrList<qocPerfBarSequence*> barSequences;  // owned; index = bar index
  qoPtrList<qocPerfEvent*> timeline;            // owned; sorted by tick, then kind
  qoPtrList<qocPerfBarRecord*> barRecords;      // owned; one per bar, score order
  qoPtrList<qocPerfBarRecord*> stageList1;      // owned; the stages' outputs
  qoPtrList<qocPerfBarRecord*> stageList2;
  qoPtrList<qocRepeatGroup*> stageList3;
  qoPtrList<qocPerfBarRecord*> playOrder;  // owned; each with its pass number
  qocMultiRestExpander* firstStage;      // owned, all four
  qocRepeatCountExpander* secondStage;
  qocRepeatResolver* repeatResolver;
  qocJumpResolver* lastStage;
  // The spreads' numbers, from a fixed seed at every build.
  qocPerfRandom random;
  // ---- end of the builder object
};
