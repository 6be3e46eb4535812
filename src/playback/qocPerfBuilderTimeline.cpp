// The timeline builder's assembly: the bars laid out in play order, the
// events emitted and sorted, the beats, the voice numbers and the sample
// times.
#include <algorithm>
#include <cmath>
#include <map>
#include <new>
#include <vector>

#include "qoIdPool.h"
#include "qoSerialCounter.h"
#include "qoTrace.h"
#include "qocPartPerformer.h"
#include "qocPerfBarRecord.h"
#include "qocPerfBarSequence.h"
#include "qocPerfBeatClock.h"
#include "qocPerfBuilder.h"
#include "qocPerfEvent.h"
#include "qocPerfKeyRecord.h"
#include "qocPerfLoopRecord.h"
#include "qocPerfNote.h"
#include "qocPerfParamRecord.h"
#include "qocPerfPartSequence.h"
#include "qocPerfSigRecord.h"
#include "qocPerfSlurRecord.h"

// Lays bar-relative records end to end and turns them into one sorted list of timed events.
// assembleTimeline must run before emitTimeline, which reads the lists it fills in the performers,
// and computeSampleTimes needs the finished timeline. The assembly loop, makeBarMarks and
// mergeRecords each keep their own running offset, so all of them must advance by the same
// playedLength or marks and notes would drift apart. Within emitTimeline, beats are derived last,
// from the bar and signature events already in the list.
static const char* const kTimelineTag = "qocPerfBuilderTimeline";

// One bit per pass: pass 1 gives 1, pass 2 gives 2, pass 8 gives 128. Passes outside 1 to 8 have
// no bit in the byte and give 0, which matches no mark.
unsigned char qocPerfBuilder::passMask(int passNumber) {
  if (passNumber < 1 || passNumber > 8) return 0;
  return (unsigned char)(1u << (passNumber - 1));
}

// Events of one tick are ordered by the value of their kind, so changing those values changes
// which of two simultaneous events is handled first.
static bool earlierEvent(const qocPerfEvent* x, const qocPerfEvent* y) {
  if (x->tick != y->tick) return x->tick < y->tick;
  return x->kind < y->kind;
}

// Sorts a copy of the pointers and writes them back into the same slots. The list keeps its length
// and its ownership, and events equal in tick and kind keep the order they were appended in.
bool qocPerfBuilder::sortTimeline(qoPtrList<qocPerfEvent*>& timeline) {
  std::vector<qocPerfEvent*> events;
  events.reserve(timeline.count());
  for (int i = 0; i < timeline.count(); ++i) events.push_back(timeline.get(i));
  std::stable_sort(events.begin(), events.end(), earlierEvent);
  for (int i = 0; i < (int)events.size(); ++i) *timeline.at(i) = events[i];
  return true;
}

// The record list kept of a part sequence for one visit: a part marked for
// the visit's pass plays what is marked for it, any other part what is
// marked for no pass.
static bool keptForPass(unsigned char partMarks, unsigned char recordMarks, unsigned char mask) {
  // If a part is marked with 2, pass 2 plays the records that have bit 2 and drops the unmarked
  // ones, while pass 1 plays just the unmarked ones. A mask of 0 also falls through to the
  // unmarked records.
  if (partMarks & mask) return (recordMarks & mask) != 0;
  return recordMarks == 0;
}

// Appends the clone to the list, or deletes it when the list cannot grow.
template <class R>
static void appendOwned(qoPtrList<R*>& list, R* record) {
  // Null is accepted quietly, so callers can pass on the result of a failed clone without testing
  // it again.
  if (!record) return;
  const int before = list.count();
  list.append(record);
  if (list.count() != before + 1) {
    delete record;
    traceLog("E:%s:%d\n", kTimelineTag, __LINE__);
  }
}

// Clones the records of each visited bar into the performers, shifted by the ticks played so far,
// and returns the total length. Clones are needed because a repeated bar is read again with
// another offset: with bars of 1920 ticks and the order 0, 1, 0, the records of bar 0 land at 0
// and at 3840.
int qocPerfBuilder::assembleTimeline(qoPtrList<qocPerfBarRecord*> order) {
  makeBarMarks(order);
  mergeSignatures(order);
  mergeTempi(order);
  int offset = 0;
  for (int e = 0; e < order.count(); ++e) {
    const qocPerfBarRecord* entry = order.get(e);
    qocPerfBarSequence* sequence = entry ? barSequenceAt(entry->barIndex) : nullptr;
    if (!sequence) continue;
    const unsigned char mask = passMask(entry->passNumber);
    // Has to come before preparedKeys is read below.
    sequence->prepareKeys();
    for (int k = 0; k < sequence->preparedKeys.count(); ++k) {
      const qocPerfKeyRecord* key = sequence->preparedKeys.get(k);
      // The index comes from the record, not from the loop, so it is checked against the
      // performers before it is used.
      if (!key || key->performerIndex < 0 || key->performerIndex >= performers.count()) continue;
      qocPerfKeyRecord* copy = key->clone();
      if (copy) copy->tick += offset;
      appendOwned(performers.get(key->performerIndex)->keyRecords, copy);
    }
    // Parts and performers are matched by index, and the shorter list sets how many are handled.
    const int parts = std::min(sequence->partSequences.count(), performers.count());
    for (int i = 0; i < parts; ++i) {
      const qocPerfPartSequence* part = sequence->partSequences.get(i);
      qocPartPerformer* performer = performers.get(i);
      if (!part || !performer) continue;
      for (int k = 0; k < part->loopRecords.count(); ++k) {
        // Loop records are copied on every visit; the pass marks are not consulted for them.
        qocPerfLoopRecord* copy = part->loopRecords.get(k)->clone();
        if (copy) copy->tick += offset;
        appendOwned(performer->loopRecords, copy);
      }
    }
    for (int i = 0; i < parts; ++i) {
      const qocPerfPartSequence* part = sequence->partSequences.get(i);
      qocPartPerformer* performer = performers.get(i);
      if (!part || !performer) continue;
      const unsigned char marks = part->passMarks;
      for (int k = 0; k < part->paramRecords.count(); ++k) {
        const qocPerfParamRecord* record = part->paramRecords.get(k);
        if (!keptForPass(marks, record->passFilter, mask)) continue;
        qocPerfParamRecord* copy = record->clone();
        if (copy) {
          // Start and end move together, so the length of the change is kept.
          copy->startTick += offset;
          copy->endTick += offset;
        }
        appendOwned(performer->paramRecords, copy);
      }
      for (int k = 0; k < part->slurRecords.count(); ++k) {
        const qocPerfSlurRecord* record = part->slurRecords.get(k);
        if (!keptForPass(marks, (unsigned char)record->passFilter, mask)) continue;
        qocPerfSlurRecord* copy = record->clone();
        if (copy) {
          copy->startTick += offset;
          copy->endTick += offset;
        }
        appendOwned(performer->slurSegments, copy);
      }
      for (int k = 0; k < part->notes.count(); ++k) {
        const qocPerfNote* note = part->notes.get(k);
        if (!keptForPass(marks, note->xMark, mask)) continue;
        qocPerfNote* copy = note->clone();
        if (copy) {
          // The written and the played times are both bar-relative and must move by the same
          // offset.
          copy->writtenStart += offset;
          copy->writtenEnd += offset;
          copy->start += offset;
          copy->end += offset;
        }
        appendOwned(performer->notes, copy);
      }
    }
    // Bars without a sequence were skipped above and take no time; the two merge walks and the bar
    // marks treat them alike.
    offset += sequence->playedLength;
  }
  return offset;
}

// Marks go to performer 0, one for each visit of a bar, so a repeated bar gets a mark each time
// with the same display number.
bool qocPerfBuilder::makeBarMarks(qoPtrList<qocPerfBarRecord*> order) {
  if (performers.count() == 0) return true;
  qocPartPerformer* conductor = performers.get(0);
  int offset = 0;
  for (int e = 0; e < order.count(); ++e) {
    const qocPerfBarRecord* entry = order.get(e);
    const qocPerfBarSequence* sequence = entry ? barSequenceAt(entry->barIndex) : nullptr;
    // An empty bar gets no mark, as it would share its tick with the bar after it. Its length of 0
    // leaves the offset right.
    if (!sequence || sequence->playedLength == 0) continue;
    qocPerfBarMark* mark = new (std::nothrow) qocPerfBarMark();
    if (mark) {
      mark->tick = offset;
      mark->dispUnitNo = sequence->displayNumber;
    } else {
      traceLog("E:%s:%d\n", kTimelineTag, __LINE__);
    }
    appendOwned(conductor->barMarks, mark);
    offset += sequence->playedLength;
  }
  return true;
}

// Walks the play order with the assembly's running offset; a held record
// goes out only once a later tick comes, so of the records of one tick the
// last one stays.
template <class R>
static void mergeRecords(const qocPerfBuilder& builder, const qoPtrList<qocPerfBarRecord*>& order,
                         qoPtrList<R*> qocPerfBarSequence::*list, qoPtrList<R*>& out) {
  const R* held = nullptr;
  int heldTick = 0;
  int offset = 0;
  for (int e = 0; e < order.count(); ++e) {
    const qocPerfBarRecord* entry = order.get(e);
    const qocPerfBarSequence* sequence = entry ? builder.barSequenceAt(entry->barIndex) : nullptr;
    if (!sequence) continue;
    const qoPtrList<R*>& records = sequence->*list;
    // A record at tick 480 of a 480-tick bar and one at tick 0 of the next bar both come to 480.
    // The second replaces the first as held, and a single copy goes out.
    for (int k = 0; k < records.count(); ++k) {
      const R* record = records.get(k);
      if (!record) continue;
      const int tick = offset + record->tick;
      if (held && heldTick < tick) {
        // The clone's tick is relative to its bar and is overwritten with the absolute one.
        R* copy = held->clone();
        if (copy) copy->tick = heldTick;
        appendOwned(out, copy);
      }
      held = record;
      heldTick = tick;
    }
    offset += sequence->playedLength;
  }
  // No later tick follows the last held record, so it has to be sent out here.
  if (held) {
    R* copy = held->clone();
    if (copy) copy->tick = heldTick;
    appendOwned(out, copy);
  }
}

// Signatures and tempi differ in nothing but the list they come from, which the member pointer
// selects. The merged list belongs to performer 0.
bool qocPerfBuilder::mergeSignatures(qoPtrList<qocPerfBarRecord*> order) {
  if (performers.count() == 0) return true;
  mergeRecords(*this, order, &qocPerfBarSequence::sigRecords, performers.get(0)->sigRecords);
  return true;
}

bool qocPerfBuilder::mergeTempi(qoPtrList<qocPerfBarRecord*> order) {
  if (performers.count() == 0) return true;
  mergeRecords(*this, order, &qocPerfBarSequence::tempoRecords, performers.get(0)->tempoRecords);
  return true;
}

// Fills the builder's timeline in stages that depend on each other: conductor events, notes, voice
// numbers, changes, then beats and the end. finishTimeline has to come last, since it reads the
// bar and signature events and sorts the whole.
bool qocPerfBuilder::emitTimeline(int totalTicks) {
  if (performers.count() > 0) {
    qocPartPerformer* conductor = performers.get(0);
    emitBarEvents(conductor->barMarks, timeline);
    emitTempoEvents(conductor->tempoRecords, timeline);
    emitSigEvents(conductor->sigRecords, timeline);
  }
  // One counter serves all performers, because assignVoiceNumbers pairs a note's on and off by
  // serial alone and two parts must not share a number.
  qoSerialCounter serials;
  for (int i = 0; i < performers.count(); ++i) performers.get(i)->emitNotes(timeline, &serials, ticksPerQuarter);
  // The pool of voices is common to all parts, so the numbers are given out once every performer's
  // notes are in the list.
  assignVoiceNumbers();
  for (int i = 0; i < performers.count(); ++i) performers.get(i)->emitChanges(timeline, totalTicks, i == 0);
  finishTimeline(timeline, totalTicks, (double)ticksPerQuarter);
  return true;
}

// Each mark yields two events with the same tick and display number. If either allocation fails,
// both are deleted, so a unit is not left without its partner; pairs made earlier stay in the
// list.
bool qocPerfBuilder::emitBarEvents(const qoPtrList<qocPerfBarMark*>& marks, qoPtrList<qocPerfEvent*>& out) {
  for (int i = 0; i < marks.count(); ++i) {
    const qocPerfBarMark* mark = marks.get(i);
    qocPerfEventUnit* unit = new (std::nothrow) qocPerfEventUnit();
    qocPerfEventUnitNote* anchor = new (std::nothrow) qocPerfEventUnitNote();
    if (!unit || !anchor) {
      delete unit;
      delete anchor;
      traceLog("E:%s:%d\n", kTimelineTag, __LINE__);
      return false;
    }
    unit->tick = anchor->tick = mark->tick;
    unit->dispUnitNo = anchor->dispUnitNo = mark->dispUnitNo;
    appendOwned<qocPerfEvent>(out, unit);
    appendOwned<qocPerfEvent>(out, anchor);
  }
  return true;
}

bool qocPerfBuilder::emitTempoEvents(const qoPtrList<qocPerfTempoRecord*>& records, qoPtrList<qocPerfEvent*>& out) {
  const qocPerfTempoRecord* last = nullptr;
  for (int i = 0; i < records.count(); ++i) {
    const qocPerfTempoRecord* record = records.get(i);
    // Bars may begin with a carried-in copy of the tempo in force, so the merged list repeats
    // values. Tempi of 120, 120 and 90 give two events, 120 and 90.
    if (last && record->bpm == last->bpm) continue;
    qocPerfEventTempo* event = new (std::nothrow) qocPerfEventTempo();
    if (!event) {
      traceLog("E:%s:%d\n", kTimelineTag, __LINE__);
      return false;
    }
    event->tick = record->tick;
    event->bpm = record->bpm;
    appendOwned<qocPerfEvent>(out, event);
    last = record;
  }
  return true;
}

bool qocPerfBuilder::emitSigEvents(const qoPtrList<qocPerfSigRecord*>& records, qoPtrList<qocPerfEvent*>& out) {
  // Of the records of one tick the last counts.
  std::vector<const qocPerfSigRecord*> kept;
  for (int i = 0; i < records.count(); ++i) {
    const qocPerfSigRecord* record = records.get(i);
    // A record whose tick does not lie after the last kept one takes its place, which leaves the
    // kept ticks strictly rising.
    if (!kept.empty() && kept.back()->tick >= record->tick)
      kept.back() = record;
    else
      kept.push_back(record);
  }
  const qocPerfEventSig* last = nullptr;
  for (const qocPerfSigRecord* record : kept) {
    // Compared with the last event sent out, so a signature repeated at a bar start makes no event
    // unless one of the three fields differs.
    if (last && last->numerator == record->numerator && last->denominator == record->denominator &&
        last->hukugou == record->hukugou)
      continue;
    qocPerfEventSig* event = new (std::nothrow) qocPerfEventSig();
    if (!event) {
      traceLog("E:%s:%d\n", kTimelineTag, __LINE__);
      return false;
    }
    event->tick = record->tick;
    event->numerator = record->numerator;
    event->denominator = record->denominator;
    event->hukugou = record->hukugou;
    appendOwned<qocPerfEvent>(out, event);
    last = event;
  }
  return true;
}

// Releases the clock's beats that lie before the tick. A clock without a
// beat length (no signature seen) has no beats to give.
static void releaseBeatsBefore(qocPerfBeatClock& clock, double tick, std::vector<qocPerfEvent*>& beats) {
  // A beat length of 0 would also keep the loop below from moving on.
  if (!clock.active || clock.beatLength <= 0.0) return;
  // A beat exactly on the tick is held back, because the event there may start a new bar or
  // signature that takes over the clock.
  while (clock.current < tick) {
    if (qocPerfEventBeat* beat = clock.makeBeat()) beats.push_back(beat);
    clock.advance();
  }
}

// The running clock gives its beats up to where the pending bar or
// signature starts, then the pending clock runs on.
static void takeOverPending(qocPerfBeatClock& running, qocPerfBeatClock& pending,
                            std::vector<qocPerfEvent*>& beats) {
  releaseBeatsBefore(running, pending.current, beats);
  // The copy has to be made before the pending clock is switched off, or the running one would be
  // inactive too.
  running.copyFrom(pending);
  pending.active = 0;
}

// Two clocks produce the beats: one runs, the other collects the next bar or signature until its
// tick has passed. Beats are kept in a separate vector during the walk, so the event list does not
// change while it is being read.
bool qocPerfBuilder::finishTimeline(qoPtrList<qocPerfEvent*>& events, int totalTicks, double ticksPerQuarter) {
  sortTimeline(events);
  qocPerfBeatClock running;
  qocPerfBeatClock pending;
  std::vector<qocPerfEvent*> beats;
  for (int i = 0; i < events.count(); ++i) {
    const qocPerfEvent* event = events.get(i);
    // Bars and signatures of one tick all reach the pending clock before
    // it takes over.
    if (pending.active && event->tick > pending.current) takeOverPending(running, pending, beats);
    releaseBeatsBefore(running, event->tick, beats);
    if (event->kind == kindUnit) {
      pending.onUnit(*event);
    } else if (event->kind == kindSig) {
      if (const qocPerfEventSig* sig = dynamic_cast<const qocPerfEventSig*>(event))
        pending.onSig(*sig, ticksPerQuarter);
    }
  }
  // The last bar may have no later event to trigger the change of clocks, so a clock still pending
  // takes over here.
  if (pending.active) takeOverPending(running, pending, beats);
  // With beats every 480 ticks and a total of 1920, this gives those up to 1440; the one at 1920
  // is left to the closing beat.
  releaseBeatsBefore(running, totalTicks, beats);

  qocPerfEventBeat* closing = new (std::nothrow) qocPerfEventBeat();
  qocPerfEventEnd* end = new (std::nothrow) qocPerfEventEnd();
  if (closing) {
    closing->tick = totalTicks;
    closing->beat = 0;
    closing->beatCount = 0;
    beats.push_back(closing);
  }
  for (qocPerfEvent* beat : beats) appendOwned(events, beat);
  if (end) {
    // The end lies two quarters past the music: a total of 1920 with 480 ticks per quarter puts it
    // at 2880.
    end->tick = totalTicks + (int)(2 * ticksPerQuarter);
    appendOwned<qocPerfEvent>(events, end);
  }
  if (!closing || !end) traceLog("E:%s:%d\n", kTimelineTag, __LINE__);
  // Beats and the end were appended behind everything else, so the list must be sorted again.
  sortTimeline(events);
  return true;
}

// Walks the notes in time order, takes a number from the pool at each note-on and gives it back at
// the matching note-off. The sort has to come first, or a number could be asked for before an
// earlier note has returned its own.
bool qocPerfBuilder::assignVoiceNumbers() {
  sortTimeline(timeline);
  qoIdPool pool(64, 1);
  std::map<int, qocPerfEventNoteOn*> sounding;
  for (int i = 0; i < timeline.count(); ++i) {
    qocPerfEvent* event = timeline.get(i);
    if (event->kind == kindNoteOn) {
      qocPerfEventNoteOn* on = dynamic_cast<qocPerfEventNoteOn*>(event);
      if (!on) continue;
      on->voiceNumber = (signed char)pool.take();
      sounding[on->serial] = on;
    } else if (event->kind == kindNoteOff) {
      qocPerfEventNoteOff* off = dynamic_cast<qocPerfEventNoteOff*>(event);
      if (!off) continue;
      auto found = sounding.find(off->serial);
      // An off without a sounding on keeps its number unchanged and releases nothing.
      if (found == sounding.end()) continue;
      off->voiceNumber = found->second->voiceNumber;
      sounding.erase(found);
      // -1 marks a note that got no number, so there is nothing to return to the pool.
      if (off->voiceNumber != -1) pool.release(off->voiceNumber);
    }
  }
  return true;
}

// Converts ticks to samples piece by piece: within a stretch of steady tempo, time is the distance
// from a base tick times the samples per tick. The timeline must be sorted by tick before this
// runs.
bool qocPerfBuilder::computeSampleTimes(double sampleRate) {
  double tempo = 120.0;
  double fermata = 1.0;
  double correction = 1.0;
  double scale = 0.0;
  double baseTime = 0.0;
  double baseTick = 0.0;
  // Starts as true so that the first event sets the scale; until then it is 0, and the first event
  // gets time 0 whatever its tick.
  bool dirty = true;
  for (int i = 0; i < timeline.count(); ++i) {
    qocPerfEvent* event = timeline.get(i);
    event->time = (event->tick - baseTick) * scale + baseTime;
    if (dirty) {
      dirty = false;
      // At 44100 samples per second, tempo 120 and both factors 1, a tick lasts 229.6875 samples,
      // so 96 ticks take 22050, half a second. A factor below 1 makes ticks longer.
      scale = sampleRate / (tempo * correction * fermata) / 96.0 * 60.0;
      // The base moves along with the scale, so time already counted stays as it is and the new
      // scale covers just the ticks after this event.
      baseTime = event->time;
      baseTick = event->tick;
    }
    if (event->kind == kindTempo) {
      const qocPerfEventTempo* change = dynamic_cast<const qocPerfEventTempo*>(event);
      // A tempo of 0 or less would break the division above and is ignored, leaving the one before
      // it in force.
      if (change && change->bpm > 0) {
        tempo = change->bpm;
        dirty = true;
      }
    } else if (event->kind == kindControl) {
      const qocPerfEventControl* control = dynamic_cast<const qocPerfEventControl*>(event);
      if (control && control->number == 3) {
        correction = tempoCorrectionFactor(control);
        dirty = true;
      } else if (control && control->number == 4 && control->value >= 1) {
        // The value is a percentage: 50 gives 0.5 and doubles the length of a tick. Values below 1
        // are ignored, which keeps the divisor from becoming 0.
        fermata = control->value / 100.0;
        dirty = true;
      }
    }
  }
  return true;
}
