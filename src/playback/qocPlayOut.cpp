/*
 * Walks a sorted event list up to a position in frames and passes each event to a handler for its
 * kind. The note handlers work out key, velocity and frame, then deliver to the part's channel or
 * to its active loop clock; the deliveries here make no sound and are there to be overridden. To
 * start in the middle, locate replays the earlier events into the musical state and the stored
 * controls, setPosition places the walk, and allControllersReset sends what was stored.
 * dispatchDue then carries on from eventIndex.
 */
#include "qocPlayOut.h"

#include <climits>

#include "qoaSettings.h"
#include "qocLoopClock.h"
#include "qocLoopEvent.h"
#include "qocLoopNoteSet.h"
#include "qocLoopSequencer.h"
#include "qocPartSound.h"
#include "qocPartChannel.h"
#include "qocPartPerformer.h"
#include "qocPerfBuilder.h"
#include "qocPerfEvent.h"

// Linear: 127 gives 1.0, 64 gives about 0.504, and larger values stay at 1.0.
static double faderLevel(int value) {
  double level = value / 127.0;
  // A value that does not compare as at least 0 gives silence.
  if (!(level >= 0.0)) return 0.0;
  return level > 1.0 ? 1.0 : level;
}

qocPlayOut::qocPlayOut() : kind(0), engine(nullptr), position(0.0), hold(true), ended(true) {
  // Called from a constructor, this runs the reset of this class even if a derived class overrides
  // it.
  reset();
}

qocPlayOut::~qocPlayOut() {}

bool qocPlayOut::onUnit(const qocPerfEventUnit* event) {
  dispUnitNo = event->dispUnitNo;
  return true;
}

bool qocPlayOut::onTempo(const qocPerfEventTempo* event) {
  bpm = event->bpm;
  return recomputeTempo();
}

bool qocPlayOut::onTempoCorrection(const qocPerfEventControl* event) {
  tempoCorrection = qocPerfBuilder::tempoCorrectionFactor(event);
  return recomputeTempo();
}

bool qocPlayOut::onFermata(const qocPerfEventControl* event) {
  fermata = event->value / 100.0;
  return recomputeTempo();
}

bool qocPlayOut::onSig(const qocPerfEventSig* event) {
  sigNumerator = event->numerator;
  sigDenominator = event->denominator;
  return true;
}

bool qocPlayOut::onBeat(const qocPerfEventBeat* event) {
  beat = event->beat;
  beatCount = event->beatCount;
  return true;
}

// In a mode other than 1 and 2 both targets play notes, yet only the audio target answers true
// here, so a shared clock still has a single driver. A target of kind 0 drives none.
bool qocPlayOut::drivesLoops() const {
  const int mode = soundMode();
  return kind == kindAudio ? mode != 1 : kind == kindMidi && mode == 1;
}

// The rows, just started at time 0, begin their first pass at origin
// instead: the clock plays windows of the performance's frames, so a row
// counted from 0 would place the pattern's steps on a grid of the whole
// performance at the loop's tempo, off the loop's own start after any
// other tempo. The first event's time is taken after setTempo, which does
// not move the time already fetched.
static bool qocPlayOutStartRowsAt(qocLoopClock& clock, double origin) {
  for (int i = 0; i < clock.count(); ++i) {
    qocLoopSequencer* row = clock.at(i);
    if (!row || !row->currentEvent) continue;
    row->base = origin;
    // The event's own time is an offset from the row's base: with origin 88200 and a first event
    // at 500, the row's next step falls at 88700.
    row->nextTime = origin + row->currentEvent->time;
  }
  clock.position = origin;
  return true;
}

// A loop that stops being its part's loop ends, at the frame, the notes it
// struck and holds: its steps, which would have ended them, no longer come.
static bool qocPlayOutEndLoopNotes(qocLoopClock* clock, int frame) {
  for (int i = 0; clock && i < clock->count(); ++i) {
    qocLoopSequencer* row = clock->at(i);
    if (!row) continue;
    // A row without an output has nowhere to send note offs, but its lists are still emptied
    // below.
    for (int n = 0; row->output && n < row->sounding.count(); ++n) {
      if (const qocLoopNote* note = row->sounding.at(n)) row->output->postNoteOff(frame, 0, note->note, 0);
    }
    row->sounding.clear();
    row->released.clear();
    row->added.clear();
  }
  return true;
}

bool qocPlayOut::onLoop(qocPerfEventLoop* event) {
  if (!event->performer) return false;
  qocLoopClock* before = event->performer->activeLoopClock;
  // Meeting the event of the clock that is already active does not end its notes here; only a
  // change to another clock, or to none, does.
  if (before && before != &event->clock) qocPlayOutEndLoopNotes(before, frameOf(event->time));
  // The clock belongs to the event: both targets configure the same one.
  if (event->clock.count() > 0) {
    event->clock.setRate(sampleRate);
    event->clock.setTempo(tempo);
    qocPlayOutStartRowsAt(event->clock, event->time);
    event->performer->activeLoopClock = &event->clock;
  } else {
    // A clock without rows ends the loop: with no active clock, the part's later notes go to its
    // channel again.
    event->performer->activeLoopClock = nullptr;
  }
  return true;
}

bool qocPlayOut::onMasterFader(const qocPerfEventControl* event) {
  volume = faderLevel(event->value);
  return true;
}

bool qocPlayOut::onPartControl(qocPartChannel*, const qocPerfEventControl*) {
  return true;
}

bool qocPlayOut::onNoteOn(const qocPerfEventNoteOn* event) {
  if (!playsNotes()) return false;
  qocPartChannel* channel = event->channel;
  if (!channel || !channel->canSound()) return false;
  int key = event->key;
  // The part's transposition and the target's own add up: key 60 with -2 and 3 sounds as 61.
  // onNoteOff must form the same sum, or it would end another key than the one struck.
  if (channel->transposes()) key += channel->transposition() + transpose;
  // The channel clamps the sum to 1..127. The crescendo is this target's
  // own: the other may be elsewhere in the performance.
  int velocity = event->velocity + channel->velocityOffset() + channel->velocityAdjust +
                 channel->crescendoFor(kind == kindAudio);
  int frame = frameOf(event->time);
  qocLoopClock* clock = event->performer ? event->performer->activeLoopClock : nullptr;
  // The loop plays the note, through the target that drives it.
  if (clock) return drivesLoops() ? noteOnToLoop(clock, channel, frame, key, velocity, event->flags) : true;
  return noteOnToChannel(channel, frame, event->voiceNumber, key, velocity, event->flags);
}

bool qocPlayOut::onNoteOff(const qocPerfEventNoteOff* event) {
  if (!playsNotes()) return false;
  qocPartChannel* channel = event->channel;
  // Unlike onNoteOn, this does not ask canSound, so a note already struck still has its end
  // delivered if the channel has stopped sounding since.
  if (!channel) return false;
  int key = event->key;
  if (channel->transposes()) key += channel->transposition() + transpose;
  int velocity = event->velocity + channel->releaseVelocityOffset();
  int frame = frameOf(event->time);
  qocLoopClock* clock = event->performer ? event->performer->activeLoopClock : nullptr;
  // As with note on, the target that does not drive the loop answers true and delivers nothing, so
  // the note is not handled twice.
  if (clock) return drivesLoops() ? noteOffToLoop(clock, channel, frame, key, velocity) : true;
  return noteOffToChannel(channel, frame, event->voiceNumber, key, velocity);
}

bool qocPlayOut::noteOnToChannel(qocPartChannel*, int, int, int, int, int) {
  return true;
}

bool qocPlayOut::noteOffToChannel(qocPartChannel*, int, int, int, int) {
  return true;
}

bool qocPlayOut::noteOnToLoop(qocLoopClock*, qocPartChannel*, int, int, int, int) {
  return false;
}

bool qocPlayOut::noteOffToLoop(qocLoopClock*, qocPartChannel*, int, int, int) {
  return false;
}

bool qocPlayOut::applyVolume() {
  return sendVolume(volume);
}

bool qocPlayOut::sendVolume(double) {
  return true;
}

bool qocPlayOut::recomputeTempo() {
  // The three factors are kept apart so that a change to one leaves the others in force: 120 with
  // a correction of 1.1 and a fermata value of 50 gives 120 × 1.1 × 0.5 = 66, and a fermata value
  // of 100 brings back 132.
  tempo = bpm * tempoCorrection * fermata;
  return true;
}

bool qocPlayOut::setEngine(suWs* workstation) {
  engine = workstation;
  return true;
}

// eventIndex and position stay as they were, so after the lists are filled again the walk needs
// setPosition or reset before it starts.
bool qocPlayOut::clearLists() {
  performers.clear();
  events.clear();
  modules.clear();
  return true;
}

// Reads the module each channel uses at this moment, so performers must be filled first and a
// later change of module needs another call. Channels that share a module give one entry.
bool qocPlayOut::collectModules() {
  modules.clear();
  for (int p = 0; p < performers.count(); ++p) {
    qocPartPerformer* performer = performers.get(p);
    if (!performer) continue;
    for (int c = 0; c < performer->moduleChannels.count(); ++c) {
      qocPartChannel* channel = performer->moduleChannels.get(c);
      muiSlotMidi* module = channel ? channel->activeModule() : nullptr;
      if (module && findModule(module) == -1) modules.append(module);
    }
  }
  return true;
}

int qocPlayOut::findModule(const muiSlotMidi* module) const {
  for (int i = 0; i < modules.count(); ++i)
    if (modules.get(i) == module) return i;
  return -1;
}

// Leaves hold and ended set, so the target is not ready to run until setPosition has cleared ended
// and hold is cleared after it. kind and engine are not touched.
bool qocPlayOut::reset() {
  // hold first: the audio callback must not advance while the rest changes.
  hold = true;
  ended = true;
  transpose = 0;
  eventIndex = 0;
  previousPosition = 0.0;
  position = 0.0;
  sampleRate = 44100.0;
  volume = 1.0;
  fermata = 1.0;
  tempoCorrection = 1.0;
  bpm = 120.0;
  // Must follow the three factors above, since tempo is derived from them.
  recomputeTempo();
  dispUnitNo = 1;
  sigNumerator = 4;
  sigDenominator = 4;
  beat = 0;
  beatCount = 0;
  locateVolume = volume;
  return true;
}

bool qocPlayOut::releaseHeld() {
  for (int p = 0; p < performers.count(); ++p) {
    qocPartPerformer* performer = performers.get(p);
    if (!performer) continue;
    for (int c = 0; c < performer->channels.count(); ++c) {
      qocPartChannel* channel = performer->channels.get(c);
      if (channel) channel->resetHeldControls();
    }
  }
  return true;
}

// With store set, the value is only kept in each channel for allControllersReset to send later;
// otherwise it goes to onPartControl at once. An event without a performer reaches no channel and
// answers false.
bool qocPlayOut::controlToChannels(const qocPerfEventControl* event, bool store) {
  qocPartPerformer* performer = event->performer;
  if (!performer) return false;
  for (int c = 0; c < performer->channels.count(); ++c) {
    qocPartChannel* channel = performer->channels.get(c);
    if (!channel) continue;
    if (store) {
      storePartControl(channel, event);
    } else {
      onPartControl(channel, event);
    }
  }
  return true;
}

// Replays on top of the present state and resets nothing itself, so values from an earlier
// position last until an event replaces them; reset and clearStoredControls give a fresh start.
// The list must hold no null entries, as they are read unchecked here and in dispatchDue.
int qocPlayOut::locate(int startUnit) {
  for (int i = 0; i < events.count(); ++i) {
    qocPerfEvent* event = events.get(i);
    switch (event->kind) {
      case kindUnit: onUnit(static_cast<qocPerfEventUnit*>(event)); break;
      case kindSig: onSig(static_cast<qocPerfEventSig*>(event)); break;
      case kindBeat: onBeat(static_cast<qocPerfEventBeat*>(event)); break;
      case kindTempo: onTempo(static_cast<qocPerfEventTempo*>(event)); break;
      case kindLoop: onLoop(static_cast<qocPerfEventLoop*>(event)); break;
      case kindControl: {
        qocPerfEventControl* control = static_cast<qocPerfEventControl*>(event);
        // Numbers 3, 4 and 5 concern the whole performance and go to this target; the other
        // numbers belong to a part's channels.
        if (control->number == 3) {
          onTempoCorrection(control);
        } else if (control->number == 4) {
          onFermata(control);
        } else if (control->number == 5) {
          onLocateFader(control);
        } else {
          controlToChannels(control, true);
        }
        break;
      }
      case kindUnitNote:
        // With anchors for bars 1, 2 and 3 at indexes 0, 40 and 95, a startUnit of 2 answers 41,
        // the first event after the anchor.
        if (static_cast<qocPerfEventUnitNote*>(event)->dispUnitNo >= startUnit) return i + 1;
        break;
      default: break;  // notes, keys and the end are not chased
    }
  }
  return events.count();
}

// Leaves tempo, signature, beat and the loop clocks alone. A count beyond the list stops at its
// end.
bool qocPlayOut::reapplyControls(int count) {
  for (int i = 0; i < count && i < events.count(); ++i) {
    qocPerfEvent* event = events.get(i);
    if (event->kind != kindControl) continue;
    qocPerfEventControl* control = static_cast<qocPerfEventControl*>(event);
    if (control->number == 5) {
      onLocateFader(control);
    } else {
      controlToChannels(control, true);
    }
  }
  return true;
}

bool qocPlayOut::setPosition(int index) {
  // This also refuses the number of events, which locate answers when no anchor qualifies; ended
  // then keeps its value.
  if (index < 0 || index >= events.count()) return false;
  previousPosition = 0.0;
  // dispatchDue takes only times strictly before position, so the event at index is not due until
  // the position moves on.
  position = events.get(index)->time;
  eventIndex = index;
  ended = false;
  return true;
}

bool qocPlayOut::clearStoredControls() {
  for (int p = 0; p < performers.count(); ++p) {
    qocPartPerformer* performer = performers.get(p);
    if (!performer) continue;
    for (int c = 0; c < performer->channels.count(); ++c) {
      qocPartChannel* channel = performer->channels.get(c);
      if (channel) channel->clearStoredControls();
    }
  }
  locateVolume = 1.0;
  return true;
}

bool qocPlayOut::onLocateFader(const qocPerfEventControl* event) {
  // Kept apart from volume, so replaying old fader events does not change the level in use.
  locateVolume = faderLevel(event->value);
  return true;
}

bool qocPlayOut::storePartControl(qocPartChannel* channel, const qocPerfEventControl* event) {
  return channel->storeControl(event->number, event->value);
}

bool qocPlayOut::allControllersReset() {
  sendVolume(locateVolume);
  qoPtrList<int> numbers;
  qocPerfBuilder::listControllerKinds(numbers);
  for (int p = 0; p < performers.count(); ++p) {
    qocPartPerformer* performer = performers.get(p);
    if (!performer) continue;
    for (int c = 0; c < performer->channels.count(); ++c) {
      qocPartChannel* channel = performer->channels.get(c);
      if (!channel) continue;
      // Each listed kind is resent on each channel without a check here whether locating stored a
      // value for it.
      for (int n = 0; n < numbers.count(); ++n) channel->resendControl(numbers.get(n));
    }
  }
  return true;
}

bool qocPlayOut::dispatchDue() {
  // Read once, because position is atomic and may change during the walk; the whole batch then has
  // one limit.
  const double now = position;
  while (eventIndex < events.count()) {
    qocPerfEvent* event = events.get(eventIndex);
    // The list is sorted, so the first event not yet due ends the walk. At position 4410 an event
    // at 4409.5 runs, and one at exactly 4410 waits for the next call.
    if (!(event->time < now)) break;
    switch (event->kind) {
      case kindUnit: onUnit(static_cast<qocPerfEventUnit*>(event)); break;
      case kindSig: onSig(static_cast<qocPerfEventSig*>(event)); break;
      case kindBeat: onBeat(static_cast<qocPerfEventBeat*>(event)); break;
      case kindTempo: onTempo(static_cast<qocPerfEventTempo*>(event)); break;
      case kindLoop:
        if (drivesLoops()) onLoop(static_cast<qocPerfEventLoop*>(event));
        break;
      case kindControl: {
        qocPerfEventControl* control = static_cast<qocPerfEventControl*>(event);
        if (control->number == 3) {
          onTempoCorrection(control);
        } else if (control->number == 4) {
          onFermata(control);
        } else if (control->number == 5) {
          onMasterFader(control);
        } else {
          controlToChannels(control, false);
        }
        break;
      }
      case kindNoteOff: onNoteOff(static_cast<qocPerfEventNoteOff*>(event)); break;
      case kindNoteOn: onNoteOn(static_cast<qocPerfEventNoteOn*>(event)); break;
      // This leaves only the switch: events after the end that are already due are still
      // dispatched in this call.
      case kindEnd: ended = true; break;
      default: break;  // keys, anchors and unknown kinds
    }
    ++eventIndex;
  }
  return true;
}

int qocPlayOut::soundMode() {
  qoaSettings* settings = qoaSettings::instance();
  return settings ? settings->clockMode : 1;
}

bool qocPlayOut::playsNotes() const {
  const int mode = soundMode();
  // Written as two exclusions, so a mode other than 1 and 2 lets both targets play.
  return !((mode == 1 && kind != kindMidi) || (mode == 2 && kind != kindAudio));
}

int qocPlayOut::frameOf(double time) {
  // Truncated; a time beyond the 32-bit range stops at its end.
  if (!(time > -2147483648.0)) return time != time ? 0 : INT_MIN;
  if (!(time < 2147483647.0)) return INT_MAX;
  // The cast drops the fraction towards zero: 4409.9 gives 4409 and -0.7 gives 0.
  return (int)time;
}
