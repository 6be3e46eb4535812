/*
 * Turns queued note and control events into voices and renders them into one single-channel block,
 * split at each event's frame. renderBlock moves events one at a time from the note queue into
 * m_currentNote, renders up to each event's frame and lets dispatchEvent carry it out;
 * advanceControls walks the control queue in the same way for the mixing. A voice starts in
 * m_playing, may wait in m_held and ends in m_releasing, or goes to m_stolen when its list is
 * full. Controller and slot changes are stored first, then passed to the playing and held voices.
 * Nothing is rendered until setFormat has succeeded, while reservePools is optional.
 */
#include "suVqsInst.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "qoChoiceList.h"
#include "qoTrace.h"
#include "suCmd.h"
#include "suFx.h"
#include "suInstFile.h"
#include "suWaveformVoice.h"

static const char* const kPlayerTag = "suVqsInst";

suVqsInst::suVqsInst()
    : enabled(true),
      instrumentNumber(1),
      sampleRate(44100.0),
      blockSize(4096),
      levels{0.0, 0.0, 0.0, 0.0, 0.0, 0.0},
      port(0),
      channelIndex(0),
      m_instrument(nullptr),
      m_marks{},
      m_output(nullptr) {
  m_noteQueue.setCapacity(eventCapacity);
  m_controlQueue.setCapacity(eventCapacity);
  initVoiceSlots();
  ambience.resetToDefault();
  clearMarks();
}

// Virtual calls made from a destructor run this class's own versions, so an override of
// deleteVoice or detachInstrument in a derived class is not reached from here.
suVqsInst::~suVqsInst() {
  detachInstrument(true);
  m_currentNote.reset();
  m_currentControl.reset();
  // Voices are taken from the end of each list until removeAt answers null, which it has to do for
  // index -1 on an empty list. They must all go here, while the pools they may lie in still exist.
  for (suVoiceList* list : {&m_playing, &m_releasing, &m_held}) {
    while (suVoice* voice = list->removeAt(list->count() - 1)) deleteVoice(voice);
  }
  while (suVoice* voice = m_stolen.removeAt(m_stolen.count() - 1)) deleteVoice(voice);
  // Comes last so that refusals counted since the previous report are still logged before the
  // pools and effects go.
  reportPoolRefusals();
}

// ---- Events, voices and rendering

suCmd* suVqsInst::held(const qocItemHolder& holder) { return dynamic_cast<suCmd*>(holder.object.get()); }

// Carries out the event in m_currentNote and then empties the holder; false means there was no
// event to carry out. The code in the record decides which type it is cast to, so a new event type
// needs a matching case here.
bool suVqsInst::dispatchEvent(suRenderContext* context) {
  suCmd* event = held(m_currentNote);
  if (!event) return false;
  switch (event->code) {
    case 1:
      releaseAll();
      break;
    case 9:
      releaseHeld();
      break;
    case 2: {
      suCmdControl* e = static_cast<suCmdControl*>(event);
      setController(e->target, e->value);
      break;
    }
    case 4: {
      suCmdParam* e = static_cast<suCmdParam*>(event);
      setController3(e->target, e->id, e->value);
      break;
    }
    case 5: {
      suCmdKeyControl* e = static_cast<suCmdKeyControl*>(event);
      setVoiceParamInt(e->target, e->id, e->value);
      break;
    }
    case 6: {
      suCmdKeyParam* e = static_cast<suCmdKeyParam*>(event);
      setVoiceParamReal(e->target, e->id, e->doubleValue());
      break;
    }
    case 7: {
      suCmdNoteOff* e = static_cast<suCmdNoteOff*>(event);
      // Only the first playing voice with this key is dealt with. A key that is already held, or
      // not sounding at all, matches nothing and the event has no effect.
      for (int i = 0; i < m_playing.count(); ++i) {
        suVoice* voice = m_playing.at(i);
        if (voice->key != e->key) continue;
        // A count above 1 absorbs the note-off: from 3, two note-offs lower it to 1 and the third
        // lets the voice go. The voice does not change lists until then.
        if (voice->repeatCount > 1) {
          --voice->repeatCount;
        } else {
          // The voice leaves m_playing before it joins another list, because holdVoice and
          // releaseVoice only append. In two lists at once it would be rendered twice and deleted
          // twice.
          m_playing.removeAt(i);
          if (channel.holdValue() >= 0.5)
            holdVoice(voice);
          else
            releaseVoice(voice);
        }
        break;
      }
      break;
    }
    case 8: {
      suCmdNoteOn* e = static_cast<suCmdNoteOn*>(event);
      int32_t repeats = 0;
      // A key sounds in one voice at a time: the old one, playing or held, fades over
      // takeOverFadeMs while the new one starts. Its repeat count passes to the new voice, and a
      // held voice's count wins over a playing one's.
      if (suVoice* old = m_playing.takeKey(e->key)) {
        repeats = old->repeatCount;
        fadeVoice(old, takeOverFadeMs);
      }
      if (suVoice* old = m_held.takeKey(e->key)) {
        repeats = old->repeatCount;
        fadeVoice(old, takeOverFadeMs);
      }
      // Tested after the take-over, so a note-on without an instrument still fades the key's old
      // voice. Leaving the switch here, or at a failed start below, still reaches the release of
      // the event.
      if (!m_instrument) break;
      const suTemperament* keys = context ? context->keyFrequencies(instrumentNumber) : nullptr;
      // The instrument calls back into makeVoice through the engine pointer to get its voice.
      // Velocity is scaled to 0..1: 127 gives 1.0 and 64 gives about 0.504. A null answer means
      // the note stays silent.
      suToneVoice* made =
          m_instrument->startVoice(this, keys, e->target, e->key, e->variation, e->velocity / 127.0);
      if (!made) break;
      suVoice* voice = dynamic_cast<suVoice*>(made);
      if (!voice) {
        // A factory that did not ask this player for the voice: not one the
        // lists can keep.
        traceLog("E:%s:%d\n", kPlayerTag, __LINE__);
        delete made;
        break;
      }
      // Key, slot, tuning and channel are set before startVoice, so they are in place when the
      // voice's start runs. keys is null when there is no render context.
      voice->repeatCount = repeats;
      voice->key = e->key;
      voice->slotNumber = e->target;
      voice->frequencies = keys;
      voice->attachChannel(&channel);
      startVoice(voice);
      break;
    }
    default:
      break;
  }
  // Emptying the holder lets renderBlock take the next event. If the event stayed, the loop there
  // would find it due again and never end.
  m_currentNote.release();
  return true;
}

// Handles just the two controller events, codes 2 and 4; an event with another code is dropped
// without effect. The holder is emptied in either case so that advanceControls can go on.
bool suVqsInst::dispatchControl() {
  suCmd* event = held(m_currentControl);
  if (!event) return false;
  if (event->code == 2) {
    suCmdControl* e = static_cast<suCmdControl*>(event);
    setController(e->target, e->value);
  } else if (event->code == 4) {
    suCmdParam* e = static_cast<suCmdParam*>(event);
    setController3(e->target, e->id, e->value);
  }
  m_currentControl.release();
  return true;
}

// Like the three methods after it, this changes the voice's state and then appends it to a list.
// None of them takes the voice out of the list it was in; the caller does that.
bool suVqsInst::startVoice(suVoice* voice) {
  if (!voice) return false;
  voice->start();
  return place(m_playing, voice);
}

bool suVqsInst::releaseVoice(suVoice* voice) {
  if (!voice) return false;
  voice->release();
  return place(m_releasing, voice);
}

bool suVqsInst::fadeVoice(suVoice* voice, double ms) {
  if (!voice) return false;
  voice->fade(ms);
  return place(m_releasing, voice);
}

bool suVqsInst::holdVoice(suVoice* voice) {
  if (!voice) return false;
  return place(m_held, voice);
}

// Makes room before appending. The voice that gives way is not deleted at once but fades in
// m_stolen, so the fixed list capacity does not cut a sound off abruptly.
bool suVqsInst::place(suVoiceList& list, suVoice* voice) {
  if (!voice) return false;
  if (list.count() >= suVoiceList::capacity) stealFrom(list);
  return list.append(voice) != nullptr;
}

// Index 0 is the oldest voice, since voices are appended at the end and removal keeps the order.
// That is the choice for the playing and held lists; only the releasing list is searched by
// loudness.
bool suVqsInst::stealFrom(suVoiceList& list) {
  int chosen = 0;
  if (&list == &m_releasing) {
    // A quiet tail is missed least; the list keeps joining order, so the
    // first of equals is the oldest.
    double quietest = list.at(0) ? list.at(0)->loudness() : 0.0;
    for (int i = 1; i < list.count(); ++i) {
      double level = list.at(i)->loudness();
      if (level < quietest) {
        quietest = level;
        chosen = i;
      }
    }
  }
  suVoice* voice = list.removeAt(chosen);
  if (!voice) return false;
  // A damaged rate gives the shortest fade rather than an undefined count.
  double length = stealFadeMs * sampleRate / 1000.0;
  // At 44100 Hz, 5 ms is 220.5 frames, cut to 220. A NaN, an infinity or anything under one frame
  // gives 1, and the 1e6 ceiling keeps the conversion to int in range.
  int frames = std::isfinite(length) && length >= 1.0 ? (int)std::fmin(length, 1e6) : 1;
  // The fades are limited in number too. When adding this voice pushes another out, that one is
  // handed back and deleted here, as nothing else refers to it any more.
  if (suVoice* cut = m_stolen.add(voice, &list == &m_releasing, frames)) deleteVoice(cut);
  return true;
}

bool suVqsInst::renderVoices(double* block, int n) {
  // Finished voices go before the enabled test, so a disabled player still gives back those that
  // have ended. A voice that ends during this call stays listed until the next one.
  purgeFinished(m_playing);
  purgeFinished(m_releasing);
  purgeFinished(m_held);
  while (suVoice* voice = m_stolen.takeFinished()) deleteVoice(voice);
  if (!enabled || !block || n < 1) return true;
  // The voices share one block, so it starts from zero and each adds its sound to what is there.
  // Voices in m_releasing use renderRelease instead of render.
  std::memset(block, 0, sizeof(double) * (size_t)n);
  for (int i = 0; i < m_playing.count(); ++i) m_playing.at(i)->render(block, n);
  for (int i = 0; i < m_held.count(); ++i) m_held.at(i)->render(block, n);
  for (int i = 0; i < m_releasing.count(); ++i) m_releasing.at(i)->renderRelease(block, n);
  m_stolen.render(block, n);
  return true;
}

bool suVqsInst::releaseAll() {
  // The voices are appended to m_releasing while m_playing still lists them, which leaves the
  // indices steady during the loop. The clear must follow at once so that each voice has one list
  // again.
  for (int i = 0; i < m_playing.count(); ++i) releaseVoice(m_playing.at(i));
  m_playing.clear();
  return releaseHeld();
}

bool suVqsInst::releaseHeld() {
  for (int i = 0; i < m_held.count(); ++i) releaseVoice(m_held.at(i));
  m_held.clear();
  return true;
}

// Fades every playing and held voice of the key, unlike a note-off, which stops at the first match
// and respects the repeat count and the hold controller.
bool suVqsInst::stopKey(int32_t key) {
  for (suVoiceList* list : {&m_playing, &m_held}) {
    // Runs backwards because removeAt closes the gap: the voices that move down have already been
    // looked at.
    for (int i = list->count() - 1; i >= 0; --i) {
      if (list->at(i)->key == key) fadeVoice(list->removeAt(i), takeOverFadeMs);
    }
  }
  return true;
}

// Reaches the playing and held voices only. Those in m_releasing or m_stolen keep the values they
// had when they left.
bool suVqsInst::setVoiceInt(int32_t p, int32_t value) {
  for (int i = 0; i < m_playing.count(); ++i) m_playing.at(i)->takeInt(p, value);
  for (int i = 0; i < m_held.count(); ++i) m_held.at(i)->takeInt(p, value);
  return true;
}

bool suVqsInst::setVoiceReal(int32_t p, double value) {
  for (int i = 0; i < m_playing.count(); ++i) m_playing.at(i)->takeReal(p, value);
  for (int i = 0; i < m_held.count(); ++i) m_held.at(i)->takeReal(p, value);
  return true;
}

// ---- Data, set-up and bindings

bool suVqsInst::copyFrom(const suVqsInst& other) {
  // Copying from itself must stop here, since clearAll would delete the player's own voices and
  // queued events.
  if (&other == this) return true;
  clearAll();
  instrumentNumber = other.instrumentNumber;
  copyChannel(other.channel);
  // The pointer is shared, not duplicated, so both players then use the same instrument, and
  // renaming or muting it through one shows in the other.
  m_instrument = other.m_instrument;
  // The room is one of the part's settings too; it keeps this player's
  // format once the player has one.
  const bool roomOk = ambience.copyFrom(other.ambience);
  if (m_output) ambience.setFormat(sampleRate, blockSize);
  return roomOk;
}

suVqsInst* suVqsInst::clone() const {
  // The copy has no output block and no pools until setFormat and reservePools are called on it.
  // Port, channel index, sample rate and the enabled flag are not taken over by copyFrom, so they
  // keep the constructor's values.
  suVqsInst* copy = new suVqsInst();
  copy->copyFrom(*this);
  return copy;
}

bool suVqsInst::reserved16() { return true; }

bool suVqsInst::reserved17() { return true; }

qoStr suVqsInst::label() const { return qoStr("VQS-INST ") + portChannelText(); }

qoStr suVqsInst::portChannelText() const {
  char text[32];
  // Port 0 with channel index 0 gives "A 01"; port 2 with channel index 9 gives "C 10".
  std::snprintf(text, sizeof text, "%c %02d", 'A' + port, channelIndex + 1);
  return qoStr(text);
}

bool suVqsInst::isSounding() const {
  return m_instrument && (channel.controller(suChannelState::typeMute) == 0 ||
                          channel.controller(suChannelState::typeSolo) != 0);
}

// The mute is kept in the instrument itself, so it applies to each player that shares the
// instrument.
bool suVqsInst::setInstrumentSilent(bool flag) {
  if (!m_instrument) return false;
  m_instrument->setMuted(flag);
  return true;
}

uint8_t suVqsInst::instrumentSilent() const { return m_instrument ? m_instrument->muted : 0; }

bool suVqsInst::reservePools() {
  reportPoolRefusals();
  // The layers are the one kind the key nodes make.
  bool ok = m_voicePool.reserve(sizeof(suVoice), voicePoolSize);
  // The second pool is tried even when the first failed. newVoice and makeVoice test each pool
  // separately, so one can serve while the other falls back to the heap.
  if (!m_layerPool.reserve(sizeof(suWaveformVoice), layerPoolSize)) ok = false;
  return ok;
}

bool suVqsInst::setFormat(double rate, int frames) {
  reportPoolRefusals();
  sampleRate = rate;
  blockSize = frames;
  if (frames < 1 || !output.allocate(frames)) {
    // No block: the workstation sees no frames and does not mix it.
    output.release();
    // The null pointer is what renderBlock tests for a missing block, and callers that kept the
    // address from outputPointer see it as well. The new sample rate stays stored despite the
    // failure.
    m_output = nullptr;
    blockSize = 0;
    traceLog("E:%s:%d\n", kPlayerTag, __LINE__);
    return false;
  }
  output.zero();
  // Set again after each allocation because the buffer may have moved. The address outputPointer
  // hands out stays the same.
  m_output = output.data;
  channel.effects.setFormatAll(rate, frames);
  ambience.setFormat(rate, frames);
  return true;
}

// An event is carried out at its own frame: one that waits from an
// earlier block (its frame at or past that block's end) is not pulled
// forward to the first frame of the next, so notes and controllers start
// where they were posted. A late event goes at once.
bool suVqsInst::renderBlock(suRenderContext* context, int start) {
  // Without a block n is 0 and end equals start: events from before start are still carried out,
  // later ones wait, and nothing is rendered.
  const int n = m_output ? blockSize : 0;
  double* write = m_output;
  int t = start;
  const int end = start + n;
  for (;;) {
    // An event already in the holder from an earlier call comes first. While it waits, no further
    // event is taken, so those queued behind it wait too.
    if (!m_currentNote.object && !m_currentNote.take(m_noteQueue)) break;
    const int time = m_currentNote.value;
    if (time >= end) break;
    // With start 4096 and a 4096-frame block, end is 8192. An event at 4196 first has 100 frames
    // rendered, then write and t move on by 100 and it is carried out; the last 3996 frames follow
    // after the loop. An event at 8192 stays in the holder.
    if (time - t >= 1) {
      renderVoices(write, time - t);
      write += time - t;
      t = time;
    }
    dispatchEvent(context);
  }
  if (end - t > 0) renderVoices(write, end - t);
  return true;
}

// Each positive answer is a stretch the caller can mix with unchanged controls. From position 0
// with limit 4096 and an event at 1000, the first call answers 1000; the second carries the event
// out and answers 3096.
int suVqsInst::advanceControls(int& position, int limit) {
  for (;;) {
    if (!m_currentControl.object && !m_currentControl.take(m_controlQueue)) break;
    const int time = m_currentControl.value;
    if (time >= limit) break;
    const int answer = time - position;
    // Events at or before position are carried out together before any frames are answered, so
    // several at one frame all take effect at once.
    if (answer <= 0) {
      dispatchControl();
      continue;
    }
    position += answer;
    return answer;
  }
  // Once position has reached limit the answer is 0 and position stays put, which tells the caller
  // that the block is done.
  const int answer = limit - position;
  if (answer > 0) position += answer;
  return answer;
}

int suVqsInst::channelCount() const { return 1; }

double** suVqsInst::outputPointer() { return &m_output; }

suEventQueue& suVqsInst::noteQueue() { return m_noteQueue; }

suEventQueue& suVqsInst::controlQueue() { return m_controlQueue; }

bool suVqsInst::clearAll() {
  // The lists own their voices: emptying them without deleting would lose
  // the voices for good.
  for (suVoiceList* list : {&m_playing, &m_releasing, &m_held}) {
    // Until the clear below, the list still points at deleted voices, so nothing may read it in
    // between.
    for (int i = 0; i < list->count(); ++i) deleteVoice(list->at(i));
    list->clear();
  }
  while (suVoice* voice = m_stolen.removeAt(m_stolen.count() - 1)) deleteVoice(voice);
  // The held events are dropped along with the queues. One that was taken but still waiting for
  // its frame would otherwise be carried out in a later block.
  m_currentNote.reset();
  m_currentControl.reset();
  m_noteQueue.dropAll();
  m_controlQueue.dropAll();
  return true;
}

bool suVqsInst::hasVariations() const { return variationCount() != 0; }

int suVqsInst::variationCount() const { return m_instrument ? m_instrument->contentCount() : 0; }

bool suVqsInst::listVariations(qoChoiceList& list) const {
  list.clear();
  if (!m_instrument) return false;
  return m_instrument->fillContentChoices(list);
}

qoStr suVqsInst::variationName() const { return channel.variationName; }

qoStr suVqsInst::variationNameAt(int i) const { return m_instrument ? m_instrument->contentName(i) : qoStr(); }

int suVqsInst::variationIndexOf(const qoStr& name) const {
  return m_instrument ? m_instrument->contentIndex(name) : -1;
}

// A name the instrument does not know is replaced by "normal", and the name that was asked for is
// lost. Without an instrument every name is unknown.
bool suVqsInst::selectVariation(const qoStr& name) {
  channel.variationName = variationIndexOf(name) < 0 ? qoStr("normal") : name;
  return resolveVariation();
}

qoStr suVqsInst::variationNameOrNormal() const {
  return channel.variationName.length() == 0 ? qoStr("normal") : channel.variationName;
}

int32_t suVqsInst::variationIndex() const { return channel.variationIndex; }

// Changes only the index and leaves the stored name alone, even when "normal" stands in for it. If
// that is missing too, the index becomes 0 and the answer is false.
bool suVqsInst::resolveVariation() {
  int index = variationIndexOf(channel.variationName);
  if (index < 0) index = variationIndexOf(qoStr("normal"));
  if (index < 0) {
    channel.variationIndex = 0;
    return false;
  }
  channel.variationIndex = index;
  return true;
}

bool suVqsInst::ensureVariation() {
  if (variationIndexOf(channel.variationName) >= 0) return resolveVariation();
  return selectVariation(qoStr("normal"));
}

// With resolve false both name and index stay as they are, which attachInstrument uses while it
// changes from one instrument to the next.
bool suVqsInst::checkVariation(bool resolve) {
  if (!resolve) return true;
  // Found by name, the index is taken again: another instrument may keep
  // the same variation at another place.
  if (variationIndexOf(channel.variationName) >= 0) return resolveVariation();
  return selectVariation(qoStr("normal"));
}

bool suVqsInst::setChannelName(const qoStr& name) { return channel.setName(name); }

qoStr suVqsInst::channelName() const { return channel.name(); }

bool suVqsInst::setEnabled(bool on, bool flush) {
  enabled = on;
  if (!on) {
    for (double& level : levels) level = 0.0;
    // The release is posted, not done here, because the render call owns the voices. It gets
    // through although the player is already off, since postReleaseAll does not test enabled.
    // Without flush the voices stay in their lists and sound on once the player is enabled again.
    if (flush) postReleaseAll();
  }
  return true;
}

bool suVqsInst::isEnabled() const { return enabled; }

suVoice* suVqsInst::newVoice() {
  // Either kind of voice is given back by the plain delete in deleteVoice, so callers need not
  // know where it came from.
  if (m_voicePool.capacity() > 0) return new (&m_voicePool) suVoice();
  return new suVoice();
}

bool suVqsInst::deleteVoice(suVoice* voice) {
  delete voice;
  return true;
}

bool suVqsInst::purgeFinished(suVoiceList& list) {
  for (int i = 0; i < list.count();) {
    suVoice* voice = list.at(i);
    if (voice->isSounding()) {
      ++i;
    } else {
      // The index does not advance after a removal, because the next voice has moved into place i.
      // Stepping on would skip it.
      list.removeAt(i);
      deleteVoice(voice);
    }
  }
  return true;
}

// The number passed as line is the event code, not a source line: a refused note-on logs
// "W:suVqsInst:8".
bool suVqsInst::posted(bool ok, int line) {
  // A lost note-off would leave its voice sounding: the poster hears of it.
  if (!ok) traceLog("W:%s:%d\n", kPlayerTag, line);
  return ok;
}

bool suVqsInst::postReleaseAll() { return posted(m_noteQueue.postEvent1(0), 1); }

bool suVqsInst::postReleaseHeld() { return posted(m_noteQueue.postEvent9(0), 9); }

bool suVqsInst::playNote(int32_t key, int32_t level) { return playNoteLevel(key, level, variationIndex()); }

// Posted for frame 0, which is never later than the start of a block at frame 0 or beyond, so the
// note does not wait for a frame of its own.
bool suVqsInst::playNoteLevel(int32_t key, int32_t level, int32_t variation) {
  return postNoteOn(0, 0, key, level, variation);
}

bool suVqsInst::stopNote(int32_t key, int32_t level) { return postNoteOff(0, 0, key, level); }

// The numbered getters 1 to 4 answer a controller's default, minimum, maximum and display offset;
// 5 to 7 answer the channel's second default, minimum and maximum.
int32_t suVqsInst::channelValue1(int type) const { return channel.defaultOf(type); }

int32_t suVqsInst::channelValue2(int type) const { return channel.minimumOf(type); }

int32_t suVqsInst::channelValue3(int type) const { return channel.maximumOf(type); }

int32_t suVqsInst::channelValue4(int type) const { return channel.displayOffsetOf(type); }

// The value must be stored first, because controllerChanged reads it back from the channel. That
// call is made whether or not the channel accepted the value.
bool suVqsInst::setController(int type, int32_t value) {
  const bool ok = channel.setController(type, value);
  controllerChanged(type);
  return ok;
}

int32_t suVqsInst::controller(int type) const { return channel.controller(type); }

bool suVqsInst::copyChannel(const suChannelState& other) {
  const bool ok = channel.copyFrom(other);
  // Only the hold controller is followed up: if the copied state has it off, the held voices are
  // released. Other copied values are not sent to voices already sounding.
  controllerChanged(suChannelState::typeHold);
  return ok;
}

int32_t suVqsInst::channelValue5(int type) const { return channel.default2Of(type); }

int32_t suVqsInst::channelValue6(int type) const { return channel.minimum2Of(type); }

int32_t suVqsInst::channelValue7(int type) const { return channel.maximum2Of(type); }

bool suVqsInst::setController2(int type, int32_t value) {
  const bool ok = channel.setController2(type, value);
  controllerChanged(type);
  return ok;
}

int32_t suVqsInst::controller2(int type) const { return channel.controller2(type); }

bool suVqsInst::setController3(int type, int32_t lo, int32_t hi) {
  const bool ok = channel.setController3(type, lo, hi);
  controllerChanged(type);
  return ok;
}

double suVqsInst::controller3(int type) const { return channel.controller3(type); }

// Passes a stored controller value on to the playing and held voices and marks it as changed. The
// numbers given to setVoiceReal are the voices' own parameter numbers. Types without a case are
// only marked; the mix controls among them are read straight from the channel through the header's
// mix getters.
bool suVqsInst::controllerChanged(int type) {
  const double value = channel.value(type);
  switch (type) {
    case suChannelState::typeBend:
    case suChannelState::typeBendRange:
      // Bend and bend range share one voice parameter, so a change to either sends the combined
      // value again.
      setVoiceReal(2, channel.combinedBend());
      break;
    case suChannelState::typeModulation:
      // When modulation returns to exactly 0 the voices are retuned before they receive the new
      // value.
      if (value == 0.0) retuneVoices();
      setVoiceReal(11, value);
      break;
    case suChannelState::typeHold:
      // The same 0.5 limit decides in dispatchEvent whether a note-off holds or releases, so a
      // voice kept by the controller is let go as soon as the controller counts as off.
      if (channel.holdValue() < 0.5) releaseHeld();
      break;
    case suChannelState::typeExpression:
      setVoiceReal(27, value);
      break;
    case suChannelState::typeAccent:
      setVoiceReal(37, value);
      break;
    case suChannelState::typeNoise:
      setVoiceReal(59, value);
      break;
    case suChannelState::typeTone:
      setVoiceReal(48, value);
      break;
    case suChannelState::typeModRate:
      setVoiceReal(12, value);
      break;
    case suChannelState::typeModDepth:
      setVoiceReal(13, value);
      break;
    default:
      break;
  }
  mark(type);
  return true;
}

bool suVqsInst::initVoiceSlots() {
  for (int n = 0; n < voiceSlotCount; ++n) {
    m_slots[n].number = n;
    m_slots[n].reset();
  }
  return true;
}

// Voice-slot numbers arrive in posted events: outside 0 .. 63 they reach
// no slot.
suVoiceSlot* suVqsInst::voiceParams(int n) { return n >= 0 && n < voiceSlotCount ? &m_slots[n] : nullptr; }

int32_t suVqsInst::voiceParamA(int n, int p) const {
  return n >= 0 && n < voiceSlotCount ? m_slots[n].isSet(p) : 0;
}

// The slot keeps the value whether or not a voice is sounding in it. False means a slot number out
// of range or a value the slot refused, and then no voice is touched.
bool suVqsInst::setVoiceParamInt(int n, int p, int32_t value) {
  suVoiceSlot* slot = voiceParams(n);
  if (!slot || !slot->setInt(p, value)) return false;
  return applyVoiceParamInt(n, p);
}

int32_t suVqsInst::voiceParamInt(int n, int p) const {
  return n >= 0 && n < voiceSlotCount ? m_slots[n].intValue(p) : 0;
}

bool suVqsInst::applyVoiceParamInt(int n, int p) {
  suVoiceSlot* slot = voiceParams(n);
  if (!slot) return false;
  for (suVoiceList* list : {&m_playing, &m_held}) {
    // The voice gets the value as the slot holds it, not as the caller passed it. At most one
    // voice in each list, the one findSlot answers, receives it.
    if (suVoice* voice = list->findSlot(n)) voice->takeInt(p, slot->intValue(p));
  }
  return true;
}

bool suVqsInst::setVoiceParamReal(int n, int p, double value) {
  suVoiceSlot* slot = voiceParams(n);
  if (!slot || !slot->setReal(p, value)) return false;
  return applyVoiceParamReal(n, p);
}

double suVqsInst::voiceParamReal(int n, int p) const {
  return n >= 0 && n < voiceSlotCount ? m_slots[n].realValue(p) : 0.0;
}

bool suVqsInst::applyVoiceParamReal(int n, int p) {
  suVoiceSlot* slot = voiceParams(n);
  if (!slot) return false;
  for (suVoiceList* list : {&m_playing, &m_held}) {
    if (suVoice* voice = list->findSlot(n)) voice->takeReal(p, slot->realValue(p));
  }
  return true;
}

bool suVqsInst::retuneVoices() {
  for (int i = 0; i < m_playing.count(); ++i) m_playing.at(i)->retune();
  for (int i = 0; i < m_held.count(); ++i) m_held.at(i)->retune();
  return true;
}

suFx* suVqsInst::replaceEffect(int i, suFx* unit) {
  if (i < 0 || i >= channel.effectCount()) return nullptr;
  return channel.setEffectAt(i, unit);
}

int suVqsInst::effectCount() const { return channel.effectCount(); }

bool suVqsInst::openAmbienceWindow(suRenderContext* host, const char* title) {
  // Without a host no window is shown, yet the answer is still true; the other host calls in this
  // class do the same.
  if (host) host->showAmbienceWindow(this, title);
  return true;
}

uint8_t suVqsInst::channelFlag() const { return channel.flag; }

bool suVqsInst::openParamWindow(suRenderContext* host, int n, const char* title) {
  if (host) host->showParamWindow(this, n, title, true);
  return true;
}

bool suVqsInst::clearMarks() {
  for (uint8_t& m : m_marks) m = 0;
  return true;
}

// Mark 0 is set along with any other, so one look at it tells whether anything changed. Marks stay
// set until clearMarks.
bool suVqsInst::mark(int type) {
  if (type < 0 || type >= markCount) return false;
  m_marks[type] = 1;
  m_marks[0] = 1;
  return true;
}

uint8_t suVqsInst::markAt(int type) const { return type >= 0 && type < markCount ? m_marks[type] : 0; }

bool suVqsInst::postController(int time, int type, int32_t value) {
  // The mix controls (pan, volume, sends) change between the workstation's
  // sub-blocks; everything else with the notes.
  const bool mix = type >= suChannelState::typePan && type <= suChannelState::typeAux;
  // The range test needs the mix types to stay next to each other, from typePan to typeAux. As two
  // queues are used, the posting order of a mix control and a note is not kept; only their frames
  // place them.
  return posted((mix ? m_controlQueue : m_noteQueue).postEvent2(time, type, value), 2);
}

bool suVqsInst::postVoiceInt(int time, int32_t f1, int32_t f2, int32_t f3, int32_t f4) {
  return posted(m_noteQueue.postEvent5(time, f1, f2, f3, f4), 5);
}

bool suVqsInst::postVoiceReal(int time, int32_t f1, int32_t f2, int32_t f3, int32_t f4, int32_t f5) {
  return posted(m_noteQueue.postEvent6(time, f1, f2, f3, f4, f5), 6);
}

bool suVqsInst::postNoteOn(int time, int32_t f1, int32_t key, int32_t level, int32_t variation) {
  if (!enabled) return false;
  return posted(m_noteQueue.postEvent8(time, f1, key, level, variation), 8);
}

// Note-offs are refused while the player is disabled as well, so the flush of setEnabled is what
// releases keys let go in the meantime.
bool suVqsInst::postNoteOff(int time, int32_t f1, int32_t key, int32_t level) {
  if (!enabled) return false;
  return posted(m_noteQueue.postEvent7(time, f1, key, level), 7);
}

suInstFile* suVqsInst::attachInstrument(suInstFile* instrument, bool resolve) {
  // Detached without resolving: with no instrument bound, a resolve would reset the variation name
  // to "normal", and the new instrument could no longer be searched for the old name.
  suInstFile* before = detachInstrument(false);
  m_instrument = instrument;
  checkVariation(resolve);
  // The former instrument goes back to the caller, as the player does not own it. Voices already
  // sounding are left in their lists.
  return before;
}

suInstFile* suVqsInst::detachInstrument(bool resolve) {
  suInstFile* before = m_instrument;
  m_instrument = nullptr;
  checkVariation(resolve);
  return before;
}

// For an instrument that is going away: a player bound to another one, or to none, stays unchanged
// and answers false.
bool suVqsInst::detachIfBound(suInstFile* instrument) {
  if (!instrument || instrument != m_instrument) return false;
  detachInstrument(true);
  return true;
}

int32_t suVqsInst::instrumentValue1() const { return m_instrument ? m_instrument->header.program : 0; }

int32_t suVqsInst::instrumentValue2() const { return m_instrument ? m_instrument->header.category : 0; }

bool suVqsInst::addToHost(suRenderContext* host, qoChoiceList& item) {
  item.clear();
  if (host) host->addHostItems(item, m_instrument);
  return true;
}

bool suVqsInst::useHostItem(suRenderContext* host, int n) {
  if (host) host->assignHostItem(n, this);
  return true;
}

qoStr suVqsInst::instrumentName() const { return m_instrument ? m_instrument->header.name : qoStr(); }

qoStr suVqsInst::instrumentNameOrNone() const {
  return m_instrument ? m_instrument->header.name : qoStr("no sound");
}

bool suVqsInst::renameInstrument(const qoStr& name) {
  if (!m_instrument) return false;
  m_instrument->header.name = name;
  return true;
}

// ---- The instrument's voice factory

bool suVqsInst::useCode(int32_t code) { return stopKey(code); }

suToneVoice* suVqsInst::makeVoice(int32_t a) {
  suVoice* voice = newVoice();
  if (!voice) return nullptr;
  voice->slotNumber = a;
  // The pool is set here, before the voice reaches the instrument, so that the layers made for it
  // can already come from there. Without a pool the voice keeps its own setting.
  if (m_layerPool.capacity() > 0) voice->layers.layerPool = &m_layerPool;
  return voice;
}

// The setting the instrument sees through the engine interface is the sample rate last given to
// setFormat, or 44100 before that.
double suVqsInst::currentSetting() const { return sampleRate; }

// ---- Outside the slots

suInstFile* suVqsInst::instrument() const { return m_instrument; }

int suVqsInst::insertTailFrames() const { return channel.effects.maxTailFrames(); }

bool suVqsInst::reportPoolRefusals() {
  // The inserts' refused blocks too: the render thread only counted them.
  bool clean = true;
  // Starts at 1, the first position that setFormat gives a format. Each unit's report is called
  // before clean is tested, so one unit's refusals do not stop the later ones from reporting.
  for (int i = 1; i < channel.effects.count(); ++i)
    if (suFx* unit = channel.effects.get(i)) clean = unit->reportRefusedBlocks() && clean;
  // Both counts are taken before either is tested, so neither is left over for the next report.
  const int voices = m_voicePool.takeRefused();
  const int layers = m_layerPool.takeRefused();
  if (voices == 0 && layers == 0) return clean;
  // Notes that stayed silent or thin: more sounding at once than the pools
  // hold.
  traceLog("E:%s:%d\n", kPlayerTag, __LINE__);
  return false;
}
