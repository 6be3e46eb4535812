/*
 * Holds one part's notes, slurs and parameter changes and turns them into timeline events. The
 * join and expand steps rework the note list in place: a note that is absorbed or replaced is
 * marked silent, not removed, so pointers to it stay valid and later steps pass over it.
 * applySlurs needs the whole slurs that joinSlurs builds, and emitNotes comes after the note steps
 * because it writes events for whatever is not silent by then. The selection methods find the
 * channel for a note, and the forget methods detach channels whose part, setting, drum or
 * variation is going away.
 */
#include "qocPartPerformer.h"

#include <algorithm>
#include <new>
#include <vector>

#include "qoCurve.h"
#include "qoSerialCounter.h"
#include "qoTrace.h"
#include "qocFlagText.h"
#include "qocItem.h"
#include "qocItemNote.h"
#include "qocItemTr.h"
#include "qocItemTrem.h"
#include "qocPart.h"
#include "qocPartSound.h"
#include "qocPerfChangeTracker.h"
#include "qocPerfEvent.h"
#include "qocPerfKeyRecord.h"
#include "qocPerfLoopRecord.h"
#include "qocPerfNote.h"
#include "qocPerfParamRecord.h"
#include "qocPerfSigRecord.h"
#include "qocPerfSlurRecord.h"
#include "qocRampValues.h"

static const char* const kPerformerTag = "qocPartPerformer";

qocPartPerformer::qocPartPerformer()
    : partIndex(0),
      partIndexCopy(0),
      kind(0),
      transposition(0),
      octaveShift(0),
      mainVariation(0),
      activeLoopClock(nullptr),
      random(&ownRandom) {}

qocPartPerformer::~qocPartPerformer() {
  // The lists only point at these channels; nothing may reach them once
  // the records go.
  moduleChannels.clear();
  channels.clear();
  ::deleteOwnedItems(drumEntries);
  ::deleteOwnedItems(variationEntries);
  ::deleteOwnedItems(barMarks);
  ::deleteOwnedItems(tempoRecords);
  ::deleteOwnedItems(keyRecords);
  ::deleteOwnedItems(sigRecords);
  ::deleteOwnedItems(loopRecords);
  // Whole slurs first: they point at notes, and shapes nothing on delete.
  ::deleteOwnedItems(slurs);
  ::deleteOwnedItems(slurSegments);
  ::deleteOwnedItems(paramRecords);
  ::deleteOwnedItems(notes);
}

static bool playsInGroup(const qocPerfNote* note) {
  return note && !note->silent && !note->grace;
}

// Expects the list in order of writtenStart, since a group ends at the first playing note with
// another start. Starts 0, 0, 480 put two notes in out and return 2, the place to resume. At the
// list's end the result is -1 although out may hold the last chord, so a caller has to look at out
// as well.
int qocPartPerformer::nextChordGroup(qoPtrList<qocPerfNote*>& out, const qoPtrList<qocPerfNote*>& list,
                                     int start) {
  out.clear();
  const qocPerfNote* first = nullptr;
  for (int i = start < 0 ? 0 : start; i < list.count(); ++i) {
    qocPerfNote* note = list.get(i);
    if (!playsInGroup(note)) continue;
    if (!first) {
      first = note;
      out.append(note);
    } else if (note->writtenStart == first->writtenStart) {
      out.append(note);
    } else {
      return i;
    }
  }
  return -1;
}

int qocPartPerformer::nextNoteGroup(qoPtrList<qocPerfNote*>& out, int start) {
  return nextChordGroup(out, notes, start);
}

qocPerfNote* qocPartPerformer::findTieTarget(const qoPtrList<qocPerfNote*>& group, const qocPerfNote* tied) {
  if (!tied) return nullptr;
  for (int i = 0; i < group.count(); ++i) {
    qocPerfNote* note = group.get(i);
    if (!note || note->silent || note->naturalKey != tied->naturalKey) continue;
    // A target with no written accidental carries on the tied note's; a written one has to be the
    // same.
    if (note->writtenAccidental == 0 || note->writtenAccidental == tied->writtenAccidental) return note;
  }
  return nullptr;
}

// index is moved past the note returned, so calling again with it finds the next note on the row.
qocPerfNote* qocPartPerformer::findByRow(int& index, int row) {
  if (index < 0) index = 0;
  while (index < notes.count()) {
    qocPerfNote* note = notes.get(index++);
    if (playsInGroup(note) && note->row == row) return note;
  }
  return nullptr;
}

// Collects the records that share the start tick of the one at index, which needs them sorted and
// free of null entries; emitChanges sees to both. Once the records are used up it returns fallback
// with out empty, and that empty group ends the loop in emitChanges.
int qocPartPerformer::nextChangeGroup(qoPtrList<qocPerfParamRecord*>& out, int& index, int fallback) {
  out.clear();
  if (index < 0) index = 0;
  if (index >= paramRecords.count()) return fallback;
  const int start = paramRecords.get(index)->startTick;
  while (index < paramRecords.count() && paramRecords.get(index)->startTick <= start)
    out.append(paramRecords.get(index++));
  return start;
}

int qocPartPerformer::timingJitter(int ticksPerQuarter, int spread) {
  // At 480 ticks per quarter a spread of 100 gives a bound of 30, so the shift stays under 30
  // ticks. A spread of 3 gives 0 there, and the early return avoids a remainder by zero.
  const int bound = ticksPerQuarter * spread / 1600;
  if (bound <= 0) return 0;
  return random->next() % bound;
}

int qocPartPerformer::velocityJitter(int spread) {
  if (spread == 0) return 0;
  // Turns the remainder into a reduction: with spread 30, a remainder of 29 becomes 29 * -2 / 3 =
  // -19.
  return random->next() % spread * -2 / 3;
}

bool qocPartPerformer::notesInRange(qoPtrList<qocPerfNote*>& out, int from, int to) {
  out.clear();
  for (int i = 0; i < notes.count(); ++i) {
    qocPerfNote* note = notes.get(i);
    if (!note || note->silent || note->writtenStart < from) continue;
    // The early break needs notes in order of writtenStart. The expand steps and addDoublings
    // append at the end of the list, so after them that order may no longer hold.
    if (note->writtenStart >= to) break;
    out.append(note);
  }
  return true;
}

// Searches backward and leaves index just below the segment found, so repeated calls visit each
// last segment once.
qocPerfSlurRecord* qocPartPerformer::previousLastSegment(int& index) {
  if (index >= slurSegments.count()) index = slurSegments.count() - 1;
  for (; index >= 0; --index) {
    qocPerfSlurRecord* segment = slurSegments.get(index);
    if (segment && segment->last) {
      --index;
      return segment;
    }
  }
  index = -1;
  return nullptr;
}

qocPerfSlurRecord* qocPartPerformer::previousSegmentEndingAt(int index, int tick) {
  if (index >= slurSegments.count()) index = slurSegments.count() - 1;
  for (; index >= 0; --index) {
    qocPerfSlurRecord* segment = slurSegments.get(index);
    if (segment && segment->endTick == tick) return segment;
  }
  return nullptr;
}

// Three sources compete for the selection, a later one overriding: the interpretation's current
// one, the articulation's own text, then the accent's, these two only with their flag set. An
// overriding selection filters variationEntries afresh; otherwise the entries already selected in
// interp are used. When no channel is chosen, mainChannelOf supplies both the channel and the
// variation.
qocPartChannel* qocPartPerformer::selectVariationChannel(qocItem* articulation, int& variation) {
  const qocFlagText* current = interp.variationSelection;
  const qocFlagText* selection = current;
  qocFlagText* own = articulation ? articulation->textRecord() : nullptr;
  if (own && own->flag) selection = own;
  const qocFlagText* accent = interp.accentSelection();
  if (accent && accent->flag) selection = accent;

  qocPartChannel* chosen = nullptr;
  if (selection != current) {
    qoPtrList<qocPerfVariationEntry*> admitted;
    interp.filterVariations(admitted, variationEntries, selection);
    chosen = interp.chooseVariation(admitted, articulation, variation);
  } else if (interp.selectedVariations.count() > 0) {
    qoPtrList<qocPerfVariationEntry*> preselected(interp.selectedVariations);
    chosen = interp.chooseVariation(preselected, articulation, variation);
  }
  if (!chosen) return mainChannelOf(variation);
  return chosen;
}

qocPartChannel* qocPartPerformer::mainChannelOf(int& variation) {
  variation = mainVariation;
  return &mainChannel;
}

qocPerfDrumEntry* qocPartPerformer::findDrumEntry(const qocItem* item, int articulation, int direction) {
  if (!item) return nullptr;
  const qocItemNote* note = dynamic_cast<const qocItemNote*>(item);
  const int head = note ? note->head : 0;
  const int voice = note ? note->dir : 0;
  for (int i = 0; i < drumEntries.count(); ++i) {
    qocPerfDrumEntry* entry = drumEntries.get(i);
    if (!entry || entry->row != item->startRow || entry->head != head || entry->voice != voice ||
        entry->articulation != articulation)
      continue;
    // An entry without articulation is settled by row, head and voice; the direction test applies
    // only to the others. With direction 1, an entry in mode 2 matches only if its voice is -1.
    if (entry->articulation == 0) return entry;
    // Mode 1 wants the entry's voice on the note's side, mode 2 opposite.
    if ((direction == -1 || direction == 1) && (entry->mode == 1 || entry->mode == 2)) {
      const int wanted = entry->mode == 1 ? direction : -direction;
      if (entry->voice == wanted) return entry;
    }
  }
  return nullptr;
}

qocPerfDrumEntry* qocPartPerformer::defaultDrumEntry() {
  return &drumDefault;
}

bool qocPartPerformer::setupDrumKit(qocPart* part) {
  qocPartSound* kit = part ? part->activeSound() : nullptr;
  if (!kit) return false;
  drumDefault.channel.bindToDrumKit(qoStr("default"), this, part, kit);
  if (kit->hasFixedKey()) drumDefault.key = kit->fixedKeyOr69();
  return true;
}

// Starts over from moduleChannels, so a second call adds no drum channel twice. The list holds
// addresses inside the drum records and has to be rebuilt when those change. Variation channels
// are not added here, which is why the forget methods also walk variationEntries.
bool qocPartPerformer::finishChannels() {
  channels.assign(moduleChannels);
  channels.append(&drumDefault.channel);
  for (int i = 0; i < drumEntries.count(); ++i) channels.append(&drumEntries.get(i)->channel);
  return true;
}

// Rebuilds slurs from slurSegments, working from the end. A segment marked last is cloned and its
// start pulled back to that of the segment ending where it begins, until one with segmentIndex 0
// is reached. Segments 0-480 with index 0 and 480-960 marked last give one slur 0-960.
bool qocPartPerformer::joinSlurs() {
  ::deleteOwnedItems(slurs);
  int index = slurSegments.count() - 1;
  while (index >= 0) {
    qocPerfSlurRecord* lastSegment = previousLastSegment(index);
    if (!lastSegment) break;
    qocPerfSlurRecord* whole = lastSegment->clone();
    if (!whole) continue;
    // Each step searches below the segment joined last, so a chain always
    // ends, even through segments of no length.
    const qocPerfSlurRecord* joined = lastSegment;
    int below = index;
    while (whole && joined->segmentIndex != 0) {
      const qocPerfSlurRecord* before = nullptr;
      for (; below >= 0 && !before; --below) {
        qocPerfSlurRecord* segment = slurSegments.get(below);
        if (segment && segment->endTick == whole->startTick) before = segment;
      }
      // A chain that cannot be followed back to segmentIndex 0 yields no slur, rather than one
      // that starts midway.
      if (!before) {
        delete whole;
        whole = nullptr;
        break;
      }
      whole->startTick = before->startTick;
      whole->startFraction = before->startFraction;
      joined = before;
    }
    // Inserted at the front because the walk runs backward; this puts the slurs in segment order
    // again.
    if (whole) slurs.insert(0, whole);
  }
  return true;
}

// Stretches the first note of a tie over the notes it is tied to and silences those. Notes 0-480,
// 480-960 and 960-1440 of one pitch, the first two tied, leave a single note 0-1440. For each link
// only the very next chord is searched, so a chord without the pitch ends the chain.
bool qocPartPerformer::joinTies() {
  qoPtrList<qocPerfNote*> group;
  qoPtrList<qocPerfNote*> following;
  int next = nextNoteGroup(group, 0);
  while (group.count() > 0 && next >= 0) {
    for (int i = 0; i < group.count(); ++i) {
      qocPerfNote* tied = group.get(i);
      if (tied->silent || !tied->tied) continue;
      const qocPerfNote* chainEnd = tied;
      int from = next;
      // The tied flag of the note reached last decides whether the chain goes on, while the pitch
      // is still compared with the first note.
      while (chainEnd->tied && from >= 0) {
        int after = nextNoteGroup(following, from);
        qocPerfNote* target = findTieTarget(following, tied);
        if (!target) break;
        tied->writtenEnd = target->writtenEnd;
        tied->end = target->end;
        target->silent = 1;
        chainEnd = target;
        from = after;
      }
    }
    next = nextNoteGroup(group, next);
  }
  return true;
}

bool qocPartPerformer::joinTiesByRow() {
  qoPtrList<qocPerfNote*> group;
  int next = nextNoteGroup(group, 0);
  while (group.count() > 0 && next >= 0) {
    for (int i = 0; i < group.count(); ++i) {
      qocPerfNote* tied = group.get(i);
      if (tied->silent || !tied->tied) continue;
      const qocPerfNote* chainEnd = tied;
      int from = next;
      while (chainEnd->tied) {
        // Links by row instead of pitch, and the target may lie further ahead than the next chord;
        // from moves on past each note found.
        qocPerfNote* target = findByRow(from, tied->row);
        if (!target) break;
        tied->writtenEnd = target->writtenEnd;
        tied->end = target->end;
        target->silent = 1;
        chainEnd = target;
      }
    }
    next = nextNoteGroup(group, next);
  }
  return true;
}

namespace {
// The four shapes of a repetition: velocity and release velocity
// (-127..127, 0 when off), velocity and timing spread (0..100, -1 when
// off, the channel's).
struct RepeatShapes {
  unsigned char on[4];
  const qocRampValues* ramp[4];
};
}  // namespace

static int shapeAt(const RepeatShapes& shapes, int which, int total, int elapsed) {
  const bool spread = which >= 2;
  // -1 makes emitNotes take the channel's own spread, so a spread that is off must not be given as
  // 0, which would mean no jitter at all.
  if (!shapes.on[which] || !shapes.ramp[which]) return spread ? -1 : 0;
  const qocRampValues* ramp = shapes.ramp[which];
  return (int)curveStep(ramp->start, ramp->end, ramp->rate, spread ? 0 : -127, spread ? 100 : 127, total,
                        elapsed);
}

// Cuts the note's written length into pieces of step ticks, each a clone
// of the note (or, every second piece, of the alternate), shaped by the
// four envelopes. The pieces go to out.
static void repeatNote(const qocPerfNote* note, const qocPerfNote* alternate, int step,
                       const RepeatShapes& shapes, qoPtrList<qocPerfNote*>& out) {
  // total stays that of the whole note, so a piece reads the curves at its place within the full
  // length.
  const int total = note->writtenEnd - note->writtenStart;
  int position = note->writtenStart;
  int remaining = total;
  int elapsed = 0;
  bool second = false;
  // step must be above 0 or remaining would never run out; both callers turn other steps away. The
  // last piece takes what is left: 480 ticks in steps of 200 give 200, 200 and 80.
  while (remaining > 0) {
    if (remaining < step) step = remaining;
    qocPerfNote* piece = (second && alternate ? alternate : note)->clone();
    if (!piece) return;
    piece->silent = 0;
    // The sum may leave 1..127 for now; emitNotes clamps it after adding the jitter.
    piece->velocity = (short)(piece->velocity + shapeAt(shapes, 0, total, elapsed));
    piece->releaseVelocity = (short)(piece->releaseVelocity + shapeAt(shapes, 1, total, elapsed));
    piece->velocitySpread = (short)shapeAt(shapes, 2, total, elapsed);
    piece->timingSpread = (short)shapeAt(shapes, 3, total, elapsed);
    piece->writtenStart = piece->start = position;
    piece->writtenEnd = piece->end = position + step;
    out.append(piece);
    position += step;
    elapsed += step;
    remaining -= step;
    second = !second;
  }
}

bool qocPartPerformer::expandTrills(int ticksPerQuarter) {
  qoPtrList<qocPerfNote*> pieces;
  // Pieces are collected aside and appended after the loop, so this pass never visits its own
  // results.
  const int count = notes.count();
  for (int i = 0; i < count; ++i) {
    qocPerfNote* note = notes.get(i);
    if (!note || note->silent || !note->auxNote) continue;
    const qocItemTr* trill = dynamic_cast<const qocItemTr*>(note->trillItem);
    if (!trill) continue;
    // A stored division the item refuses gives no step: the note plays
    // as written rather than never ending.
    const int step = trill->durationTicks(ticksPerQuarter);
    if (step <= 0) continue;
    RepeatShapes shapes = {{(unsigned char)trill->velocitySwitch, (unsigned char)trill->offVelocitySwitch,
                            (unsigned char)trill->velocityJitterSwitch, (unsigned char)trill->timingJitterSwitch},
                           {&trill->velocity, &trill->offVelocity, &trill->velocityJitter, &trill->timingJitter}};
    repeatNote(note, note->auxNote, step, shapes, pieces);
    // The alternating pieces now cover both written notes, so neither may sound by itself.
    note->silent = 1;
    note->auxNote->silent = 1;
  }
  notes.appendAll(pieces);
  return true;
}

bool qocPartPerformer::expandTremolos(int ticksPerQuarter) {
  qoPtrList<qocPerfNote*> pieces;
  const int count = notes.count();
  for (int i = 0; i < count; ++i) {
    qocPerfNote* note = notes.get(i);
    if (!note || note->silent) continue;
    const qocItemTrem* tremolo = dynamic_cast<const qocItemTrem*>(note->tremoloItem);
    if (!tremolo) continue;
    const int step = tremolo->repeatTicks(ticksPerQuarter, note->noteValue);
    if (step <= 0) continue;
    RepeatShapes shapes = {{tremolo->veloOn, tremolo->offVeloOn, tremolo->loudSwayOn, tremolo->timeSwayOn},
                           {&tremolo->veloCurve, &tremolo->offVeloCurve, &tremolo->loudSwayCurve,
                            &tremolo->timeSwayCurve}};
    repeatNote(note, nullptr, step, shapes, pieces);
    note->silent = 1;
  }
  notes.appendAll(pieces);
  return true;
}

bool qocPartPerformer::applySlurs() {
  for (int i = 0; i < slurs.count(); ++i) {
    qocPerfSlurRecord* slur = slurs.get(i);
    if (!slur) continue;
    notesInRange(slur->notes, slur->startTick, slur->endTick);
    if (slur->notes.count() > 0) slur->shapeNotes();
  }
  return true;
}

// With key 60 and doubling 12 the copy gets key 72 and plays beside the original. Copies join
// notes only after the loop, because a copy that kept its doubling would be doubled again on the
// same walk.
bool qocPartPerformer::addDoublings() {
  qoPtrList<qocPerfNote*> doubled;
  for (int i = 0; i < notes.count(); ++i) {
    const qocPerfNote* note = notes.get(i);
    if (!note || note->silent || note->doubling == 0) continue;
    qocPerfNote* copy = note->clone();
    if (!copy) continue;
    copy->key = (unsigned char)(copy->key + note->doubling);
    copy->naturalKey = (unsigned char)(copy->naturalKey + note->doubling);
    doubled.append(copy);
  }
  notes.appendAll(doubled);
  return true;
}

// True when x goes before y: the earlier tick first, then the higher priority, then the smaller
// sort keys and kind. Priority alone runs from high to low.
static bool laterChange(const qocPerfParamRecord* x, const qocPerfParamRecord* y) {
  if (x->startTick != y->startTick) return x->startTick < y->startTick;
  if (x->priority != y->priority) return x->priority > y->priority;
  if (x->sortKey1 != y->sortKey1) return x->sortKey1 < y->sortKey1;
  if (x->sortKey2 != y->sortKey2) return x->sortKey2 < y->sortKey2;
  return x->kind < y->kind;
}

// Sorts the records, feeds them to a tracker group by group, and appends an event for a value that
// differs from the one sent before. Between two groups it steps one tick at a time while the
// tracker is busy, so a ramp becomes a series of events, and jumps ahead once it is idle.
bool qocPartPerformer::emitChanges(qoPtrList<qocPerfEvent*>& timeline, int endTick, bool conductor) {
  if (paramRecords.count() == 0) return true;
  // Stable, so records equal in every key keep the order they were read.
  std::vector<qocPerfParamRecord*> sorted;
  for (int i = 0; i < paramRecords.count(); ++i) {
    if (paramRecords.get(i)) sorted.push_back(paramRecords.get(i));
  }
  std::stable_sort(sorted.begin(), sorted.end(), laterChange);
  paramRecords.clear();
  for (qocPerfParamRecord* record : sorted) paramRecords.append(record);

  qocPerfChangeTracker tracker;
  if (!conductor) tracker.loadStartValues(&mainChannel);
  int index = 0;
  qoPtrList<qocPerfParamRecord*> group;
  qoPtrList<qocPerfParamRecord*> following;
  int tick = nextChangeGroup(group, index, endTick);
  while (group.count() > 0) {
    qocPerfParamRecord* snapshotPoint = tracker.addRecords(group);
    tracker.markActive();
    const int next = nextChangeGroup(following, index, endTick);
    while (tick < next) {
      // A sortKey1 met before gets its saved state back; on first meeting the state is recorded.
      // Both happen before valuesAt, so the values of this tick already reflect a restored state.
      if (snapshotPoint) {
        if (qocPerfSnapshot* saved = tracker.findSnapshot(snapshotPoint->sortKey1))
          tracker.restoreSnapshot(saved);
        else
          tracker.takeSnapshot(snapshotPoint->sortKey1);
      }
      tracker.valuesAt(tick);
      for (int k = 2; k < qocPerfChangeTracker::kindCount; ++k) {
        const int value = tracker.currentValues[k];
        // A mark of 1 forces one event even when the value equals the previous one; it then turns
        // to 2, and from there on only changes count.
        if (tracker.firstMarks[k] == 1) {
          tracker.firstMarks[k] = 2;
        } else if (value == tracker.previousValues[k]) {
          continue;
        }
        qocPerfEventControl* event = new (std::nothrow) qocPerfEventControl(k, value);
        if (!event) {
          traceLog("E:%s:%d\n", kPerformerTag, __LINE__);
          return false;
        }
        event->tick = tick;
        event->performer = this;
        timeline.append(event);
        tracker.markSent(k);
        tracker.previousValues[k] = value;
      }
      // Taking or restoring a snapshot belongs to the group's first tick; repeating it would throw
      // a running ramp back.
      snapshotPoint = nullptr;
      if (tracker.idle()) {
        tick = next;
      } else {
        tracker.removeFinished(tick);
        ++tick;
      }
    }
    // A later group that starts before the tick reached still comes in.
    if (tick < next) tick = next;
    group.assign(following);
  }
  return true;
}

bool qocPartPerformer::emitNotes(qoPtrList<qocPerfEvent*>& timeline, qoSerialCounter* serials,
                                 int ticksPerQuarter) {
  for (int i = 0; i < keyRecords.count(); ++i) {
    const qocPerfKeyRecord* record = keyRecords.get(i);
    qocPerfEventKey* event = new (std::nothrow) qocPerfEventKey();
    if (!event) {
      traceLog("E:%s:%d\n", kPerformerTag, __LINE__);
      return false;
    }
    event->tick = record->tick;
    event->key = (signed char)record->key;
    event->min = record->minor;
    timeline.append(event);
  }
  for (int i = 0; i < loopRecords.count(); ++i) {
    const qocPerfLoopRecord* record = loopRecords.get(i);
    qocPerfEventLoop* event = new (std::nothrow) qocPerfEventLoop();
    if (!event) {
      traceLog("E:%s:%d\n", kPerformerTag, __LINE__);
      return false;
    }
    event->tick = record->tick;
    event->performer = this;
    // The event gets its own copy of the clock, which does not include the scheduled queue.
    event->clock.copyFrom(record->clock);
    timeline.append(event);
  }
  for (int i = 0; i < notes.count(); ++i) {
    qocPerfNote* note = notes.get(i);
    if (!note || note->silent) continue;
    int spread = note->timingSpread;
    if (spread < 0) spread = note->channel ? note->channel->settingParameter(4) : 0;
    // The shift is written into the note itself, so running this twice over the same notes would
    // move them twice.
    note->start += timingJitter(ticksPerQuarter, spread);
    // The note off lies a tick before the end and must follow the note on.
    if (note->end - note->start <= 1) note->end = note->start + 2;

    int velocity = note->velocity;
    spread = note->velocitySpread;
    if (spread < 0) spread = note->channel ? note->channel->settingParameter(5) : 0;
    velocity += velocityJitter(spread);
    // Clamped after the jitter: velocity 5 with a jitter of -19 becomes 1, not -14.
    velocity = std::min(127, std::max(1, velocity));
    const int release = std::min(127, std::max(-127, (int)note->releaseVelocity));

    qocPerfEventNoteOn* on = new (std::nothrow) qocPerfEventNoteOn();
    qocPerfEventNoteOff* off = new (std::nothrow) qocPerfEventNoteOff();
    if (!on || !off) {
      delete on;
      delete off;
      traceLog("E:%s:%d\n", kPerformerTag, __LINE__);
      return false;
    }
    // Note-on and note-off share one serial, which ties the pair together; without a counter both
    // get 0.
    on->serial = serials ? serials->next() : 0;
    on->key = (signed char)note->key;
    on->velocity = (signed char)velocity;
    on->flags = (unsigned char)(note->variation & 0xff);
    on->tick = note->start;
    on->performer = this;
    on->channel = note->channel;
    off->serial = on->serial;
    off->key = on->key;
    off->velocity = (signed char)release;
    // For a note that the guard above stretched to 100-102 this gives 101, one tick after its
    // note-on.
    off->tick = note->end - 1;
    off->performer = this;
    off->channel = note->channel;
    timeline.append(on);
    timeline.append(off);
  }
  return true;
}

// Detaching clears the channel's part, so a channel met again in a later loop no longer matches
// and is not released twice.
bool qocPartPerformer::forgetPart(const qocPart* part) {
  if (!part) return true;
  if (mainChannel.part == part) mainChannel.detach();
  for (int i = 0; i < channels.count(); ++i) {
    qocPartChannel* channel = channels.get(i);
    if (channel && channel->part == part) channel->detach();
  }
  for (int i = 0; i < variationEntries.count(); ++i) {
    qocPerfVariationEntry* entry = variationEntries.get(i);
    if (entry && entry->channel.part == part) entry->channel.detach();
  }
  // The interpretation would otherwise keep the deleted part.
  if (interp.part == part) interp.part = nullptr;
  return true;
}

// detach still releases notes and writes held parameters through the setting, so this must be
// called while the setting is alive.
bool qocPartPerformer::forgetInstrumentSetting(const qocPartSound* setting) {
  if (!setting) return true;
  if (mainChannel.soundSetting == setting) mainChannel.detach();
  for (int i = 0; i < channels.count(); ++i) {
    qocPartChannel* channel = channels.get(i);
    if (channel && channel->soundSetting == setting) channel->detach();
  }
  for (int i = 0; i < variationEntries.count(); ++i) {
    qocPerfVariationEntry* entry = variationEntries.get(i);
    if (entry && entry->channel.soundSetting == setting) entry->channel.detach();
  }
  return true;
}

// drumDefault is not visited: setupDrumKit binds it to the kit's setting without a drum
// definition.
bool qocPartPerformer::forgetDrum(const qocDrumDef* drum) {
  if (!drum) return true;
  for (int i = 0; i < drumEntries.count(); ++i) {
    qocPerfDrumEntry* entry = drumEntries.get(i);
    if (entry && entry->channel.drum == drum) entry->channel.detach();
  }
  return true;
}

// The entry stays in variationEntries with its channel unbound, so notes sent to that channel are
// refused until it is bound again.
bool qocPartPerformer::forgetVariation(const qocVariation* variation) {
  if (!variation) return true;
  for (int i = 0; i < variationEntries.count(); ++i) {
    qocPerfVariationEntry* entry = variationEntries.get(i);
    if (entry && entry->channel.variation == variation) entry->channel.detach();
  }
  return true;
}
