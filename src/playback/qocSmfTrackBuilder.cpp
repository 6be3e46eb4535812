/*
 * Holds the track list of one export and turns notes and control changes into data records on
 * those tracks. A channel reaches its track through its smfTrack index, so the tracks must exist
 * and the indexes be assigned before anything is emitted. Control changes pass through setControl,
 * which applies the value to the channel first, and emitParameter then copies the finished message
 * from the channel's sound setting. Notes skip that path and build their three bytes here from the
 * channel's transposition and velocity values.
 */
#include "qocSmfTrackBuilder.h"

#include <new>
#include <vector>

#include "qoTrace.h"
#include "qocPartChannel.h"
#include "qocPartPerformer.h"
#include "qocPartSound.h"
#include "qocPerfEvent.h"
#include "qocSmfEvent.h"
#include "qocSmfTrack.h"
#include "qocSmfWriter.h"
#include "suRack.h"
#include "muiSlotMidi.h"

static const char* const kSmfBuilderTag = "qocSmfTrackBuilder";

// Null counts as not external, so the result of activeModule() can be passed in unchecked.
static bool isExternalModule(const muiSlotMidi* module) {
  return module && module->sourceKind == 1;
}

static int clampTo(int value, int low, int high) {
  return value < low ? low : (value > high ? high : value);
}

qocSmfTrackBuilder::qocSmfTrackBuilder() : scoreTransposition(0) {}

qocSmfTrackBuilder::~qocSmfTrackBuilder() {
  clearTracks();
}

// Delegates to a temporary writer, so the length rule exists in one place only.
int qocSmfTrackBuilder::varLenSize(int value) const {
  qocSmfWriter writer;
  return writer.varLenSize(value);
}

unsigned char* qocSmfTrackBuilder::writeVarLen(unsigned char* out, int value) {
  qocSmfWriter writer;
  return writer.writeVarLen(out, value);
}

int qocSmfTrackBuilder::maxCursor() const {
  int most = 0;
  for (int i = 0; i < tracks.count(); ++i) {
    // The first track's cursor is taken whatever its value, so a list with only negative cursors
    // still yields its real maximum instead of 0.
    if (i == 0 || tracks.get(i)->cursor > most) most = tracks.get(i)->cursor;
  }
  return most;
}

bool qocSmfTrackBuilder::setCursors(int tick) {
  for (int i = 0; i < tracks.count(); ++i) tracks.get(i)->cursor = tick;
  return true;
}

bool qocSmfTrackBuilder::setMasterLevel(qoPtrList<qocPartChannel*> channels, int value) {
  // Divided as a double: 64 gives about 0.504, where an integer division would give 0. Values
  // outside 0..127 end up at 0 or 1.
  double ratio = value / 127.0;
  if (!(ratio >= 0.0)) ratio = 0.0;
  if (ratio > 1.0) ratio = 1.0;
  // No record is written here; the new level reaches the file only through a following
  // reapplyVolumes.
  for (int i = 0; i < channels.count(); ++i) {
    muiSlotMidi* module = channels.get(i)->activeModule();
    if (isExternalModule(module)) module->setVolume(ratio);
  }
  if (suRack* rack = suRack::instance()) rack->setEngineMasterLevel(ratio);
  return true;
}

bool qocSmfTrackBuilder::reapplyVolumes(int tick, qoPtrList<qocPartChannel*> channels) {
  for (int i = 0; i < channels.count(); ++i) {
    qocPartChannel* channel = channels.get(i);
    muiSlotMidi* module = channel->activeModule();
    if (!module) continue;
    // The product is truncated, not rounded: a value of 101 at a module level of 0.5 gives 50.
    const int volume = (int)(channel->controlValue(17) * module->volume());
    setControl(tick, channel, 17, volume);
  }
  return true;
}

bool qocSmfTrackBuilder::setControl(int tick, qocPartChannel* channel, int number, int value) {
  if (!channel || number == 4) return false;
  // The value has to be applied before the message is emitted, because emitParameter is given no
  // value and reads the message from the sound setting.
  if (!channel->applyControl(number, value)) return false;
  const int index = channel->parameterOf(number);
  // Index 0 stands for no parameter: the channel has taken the value, and the answer is true
  // although no record was added.
  if (index != 0) emitParameter(tick, channel, index);
  return true;
}

bool qocSmfTrackBuilder::setControlOnChannels(int tick, qoPtrList<qocPartChannel*> channels, int number,
                                              int value) {
  // The single results are ignored, so a channel that refuses the value does not keep the others
  // from getting it.
  for (int i = 0; i < channels.count(); ++i) setControl(tick, channels.get(i), number, value);
  return true;
}

bool qocSmfTrackBuilder::emitParameter(int tick, qocPartChannel* channel, int parameterIndex) {
  qocPartSound* setting = channel ? channel->settingId() : nullptr;
  if (!setting) return false;
  const int length = setting->paramMessageLength(parameterIndex);
  if (length <= 0) return false;
  // The copy is told no size, so the buffer is sized from the setting's own length first.
  std::vector<unsigned char> bytes((size_t)length);
  setting->copyParamMessage(parameterIndex, bytes.data());
  qocSmfTrack* track = trackOf(channel);
  if (!track) return false;
  const int form = setting->paramMessageKind(parameterIndex);
  // Each 3-byte message becomes a record of its own, since a MIDI file needs a delta time before
  // every event. A length of 12 gives records from offsets 0, 3, 6 and 9; the test against length
  // keeps a shorter message from being read past its end.
  if (form == 4 || form == 5) {
    // Four 3-byte channel messages one after another.
    for (int k = 0; k < 4 && 3 * k + 3 <= length; ++k) track->addData(tick, smfShortMessage, &bytes[3 * k], 3);
  } else if (form == 6) {
    // The writer accepts this kind only when the bytes run from F0 to F7; otherwise it leaves the
    // record out.
    track->addData(tick, smfSysEx, bytes.data(), length);
  } else {
    track->addData(tick, smfShortMessage, bytes.data(), length);
  }
  return true;
}

bool qocSmfTrackBuilder::noteOn(int tick, const qocPerfEventNoteOn* event) {
  qocPartChannel* channel = event ? event->channel : nullptr;
  if (!channel || !channel->activeModule()) return false;
  int key = event->key;
  if (channel->transposes()) key += channel->transposition() + scoreTransposition;
  // Checked after transposing, and dropped instead of clamped, as clamping would sound a different
  // pitch: key 120 with +5 from the channel and +4 from the score is 129 and gets no record.
  if (key < 0 || key > 127) return false;
  // The lower limit is 1 because MIDI reads a note on of velocity 0 as a note off.
  const int velocity = clampTo(event->velocity + channel->velocityOffset() + channel->velocityAdjust +
                                   channel->crescendoFor(false),
                               1, 127);
  qocSmfTrack* track = trackOf(channel);
  if (!track) return false;
  // The mask keeps the channel within the low half of the status byte: channel 9 gives 0x99.
  const unsigned char bytes[3] = {(unsigned char)(0x90 + (channel->midiChannel & 0x0F)), (unsigned char)key,
                                  (unsigned char)velocity};
  return track->addData(tick + event->tick, smfNoteOn, bytes, 3);
}

bool qocSmfTrackBuilder::noteOff(int tick, const qocPerfEventNoteOff* event) {
  qocPartChannel* channel = event ? event->channel : nullptr;
  if (!channel || !channel->activeModule()) return false;
  // Must stay the same calculation as in noteOn, with the same scoreTransposition for both.
  // Otherwise the release names another key and the note keeps sounding.
  int key = event->key;
  if (channel->transposes()) key += channel->transposition() + scoreTransposition;
  if (key < 0 || key > 127) return false;
  // Unlike a note on, a release may have velocity 0.
  const int velocity = clampTo(channel->releaseVelocityOffset() + event->velocity, 0, 127);
  qocSmfTrack* track = trackOf(channel);
  if (!track) return false;
  // Its own status byte, never a note on of velocity 0.
  const unsigned char bytes[3] = {(unsigned char)(0x80 + (channel->midiChannel & 0x0F)), (unsigned char)key,
                                  (unsigned char)velocity};
  return track->addData(tick + event->tick, smfNoteOff, bytes, 3);
}

bool qocSmfTrackBuilder::primeChannels(qoPtrList<qocPartChannel*> channels) {
  for (int i = 0; i < channels.count(); ++i) channels.get(i)->loadCurrentParameters();
  return true;
}

bool qocSmfTrackBuilder::applyInitialControls(int tick, qoPtrList<qocPartChannel*> channels,
                                              qoPtrList<qocPerfEvent*> timeline) {
  for (int i = 0; i < timeline.count(); ++i) {
    const qocPerfEvent* event = timeline.get(i);
    // Relies on the timeline being in ascending tick order: the first event after tick 0 ends the
    // scan.
    if (event->tick > 0) break;
    if (event->kind != kindControl) continue;
    const auto* control = static_cast<const qocPerfEventControl*>(event);
    // The master level concerns all the channels passed in, other controls only those of the
    // event's performer.
    if (control->number == 5) {
      setMasterLevel(channels, control->value);
      reapplyVolumes(tick + event->tick, channels);
    } else if (control->performer) {
      setControlOnChannels(tick + event->tick, control->performer->channels, control->number, control->value);
    }
  }
  return true;
}

bool qocSmfTrackBuilder::spareTracks() {
  for (int i = 0; i < tracks.count(); ++i) tracks.get(i)->spare();
  return true;
}

bool qocSmfTrackBuilder::clearTracks() {
  // Channels keep their smfTrack index, but with the list empty trackOf answers null for them.
  for (int i = 0; i < tracks.count(); ++i) delete tracks.get(i);
  tracks.clear();
  return true;
}

qocSmfTrack* qocSmfTrackBuilder::addConductorTrack() {
  // The empty name and zero keys are only fillers; the finders skip the track by its isConductor
  // flag. firstTrack goes by position alone, so this track must be added first if it is to receive
  // the tempo and signature events.
  qocSmfTrack* track = addTrack(qoStr(""), 0, 0);
  if (track) track->isConductor = 1;
  return track;
}

qocSmfTrack* qocSmfTrackBuilder::addTrack(qoStr portName, int portNumber, int channelKey) {
  qocSmfTrack* track = new (std::nothrow) qocSmfTrack();
  if (!track) {
    traceLog("E:%s:%d\n", kSmfBuilderTag, 1);
    return nullptr;
  }
  track->index = tracks.count();
  track->portName = portName;
  track->portNumber = portNumber;
  track->channelKey = channelKey;
  const int before = tracks.count();
  tracks.append(track);
  // append's result is not used; an unchanged count shows that the list did not take the track,
  // which then has to be deleted here.
  if (tracks.count() == before) {
    traceLog("E:%s:%d\n", kSmfBuilderTag, 2);
    delete track;
    return nullptr;
  }
  return track;
}

qocSmfTrack* qocSmfTrackBuilder::findTrack(qoStr portName, int portNumber, int channelKey) const {
  for (int i = 0; i < tracks.count(); ++i) {
    qocSmfTrack* track = tracks.get(i);
    if (!track->isConductor && track->portName == portName && track->portNumber == portNumber &&
        track->channelKey == channelKey)
      return track;
  }
  return nullptr;
}

// Ignores the channel key, so where several tracks share a port the earliest one is found.
qocSmfTrack* qocSmfTrackBuilder::findPortTrack(qoStr portName, int portNumber) const {
  for (int i = 0; i < tracks.count(); ++i) {
    qocSmfTrack* track = tracks.get(i);
    if (!track->isConductor && track->portName == portName && track->portNumber == portNumber) return track;
  }
  return nullptr;
}

// With a length of 240, tick 500 gives 480 + 240 = 720. Tick -500 gives below = -720 and so -480;
// the extra step down is needed because integer division truncates toward zero.
int qocSmfTrackBuilder::roundUp(int tick, int length) const {
  if (length <= 0) return tick;
  if (tick % length == 0) return tick;
  // Toward the next multiple also for a negative tick.
  const int below = tick < 0 ? (tick / length - 1) * length : tick / length * length;
  return below + length;
}

// 500 ms at 120 beats per minute and a time base of 480 are 480 ticks, one beat.
double qocSmfTrackBuilder::msToTicks(double milliseconds, int timeBase, double bpm) const {
  return bpm * timeBase * milliseconds / 60000.0;
}

qocSmfTrack* qocSmfTrackBuilder::firstTrack() const {
  return tracks.count() > 0 ? tracks.get(0) : nullptr;
}

qocSmfTrack* qocSmfTrackBuilder::trackOf(const qocPartChannel* channel) const {
  if (!channel || channel->smfTrack < 0 || channel->smfTrack >= tracks.count()) return nullptr;
  return tracks.get(channel->smfTrack);
}
