// The header events and the setup bar of the sound modules, one way per
// track layout. The messages come from the rack's module slots.
#include "qocMidiMsgList.h"
#include "qocPartChannel.h"
#include "qocPerfEvent.h"
#include "qocSmfEvent.h"
#include "qocSmfSetup.h"
#include "qocSmfTrack.h"
#include "qocSmfTrackBuilder.h"
#include "suRack.h"
#include "muiSlotMidi.h"

// Also serves as the null check for modules in the loops below.
static bool isMidiSlot(const muiSlotMidi* module) {
  return module && module->sourceKind == 1;
}

int qocSmfTrackBuilder::addHeader(int tick, qoStr title, qoStr copyright) {
  qocSmfTrack* track = firstTrack();
  if (!track) return tick;
  qocPerfEventSig sig;
  sig.numerator = 4;
  sig.denominator = 4;
  track->addTimeSig(tick, &sig);
  qocPerfEventTempo tempo;
  // Signature and tempo stand from here through the setup bar, until the timeline brings its own.
  tempo.bpm = 120.0;
  track->addTempo(tick, &tempo);
  track->addText(tick, smfTextSequenceName, title);
  track->addText(tick, smfTextCopyright, copyright);
  return tick;
}

int qocSmfTrackBuilder::roundHalfBeat(int tick, int timeBase, const qocSmfSetup& settings) const {
  // With a time base of 480 the step is 240, so tick 500 becomes 720. A time base of 1 gives a
  // step of 0, for which roundUp returns the tick unchanged.
  return settings.syncBody ? roundUp(tick, timeBase / 2) : tick;
}

bool qocSmfTrackBuilder::addPortNames(int tick) {
  suRack* rack = suRack::instance();
  // Starts at 1 because the conductor is expected at position 0; the isConductor flag is not
  // looked at.
  for (int i = 1; i < tracks.count(); ++i) {
    qocSmfTrack* track = tracks.get(i);
    muiSlotMidi* module = rack ? rack->findModuleSlot(track->portName) : nullptr;
    // A track whose module is not in the rack, or any track when there is no rack, stays without a
    // name record.
    if (!module) continue;
    track->addText(tick, smfTextTrackName, track->name);
    // Only an external module has an output port to name; other modules' tracks get just the track
    // name.
    if (isMidiSlot(module)) track->addPortName(tick, track->portNumber, module->outputPortName(track->portNumber));
  }
  return true;
}

// Everything shares one track, so the steps run strictly one after another: each batch of messages
// moves tick on by the ticks it used. Resets come first, then the channel setups, then the
// extended ones, with the optional rounding after each stage.
int qocSmfTrackBuilder::buildSetupSingle(int tick, int timeBase, const qocSmfSetup& settings,
                                         qoPtrList<muiSlotMidi*> modules,
                                         qoPtrList<qocPartChannel*> channelSet) {
  qocSmfTrack* track = firstTrack();
  if (!track) return tick;
  qocMidiMsgList messages;
  for (int i = 0; i < modules.count(); ++i) {
    muiSlotMidi* module = modules.get(i);
    if (!isMidiSlot(module)) continue;
    // The one list is reused, so it is emptied before each module; otherwise the earlier modules'
    // messages would be written again.
    messages.deleteOwnedItems();
    module->appendSystemReset(messages);
    tick += track->addSetupMessages(tick, messages, settings);
  }
  tick = roundHalfBeat(tick, timeBase, settings);
  for (int i = 0; i < channelSet.count(); ++i) {
    qocPartChannel* channel = channelSet.get(i);
    muiSlotMidi* module = channel->activeModule();
    if (!module) continue;
    // The prefix ties the instrument name after it to this channel, so it must be added first.
    // Both have the same tick, where the writer keeps the adding order.
    track->addChannelPrefix(tick, channel->midiChannel);
    track->addText(tick, smfTextInstrument, channel->soundName());
    // A channel on a built-in module has its instrument named but sends no setup messages and uses
    // no time.
    if (!isMidiSlot(module)) continue;
    messages.deleteOwnedItems();
    module->appendChannelSetup(messages, channel->portNumber, channel->midiChannel);
    tick += track->addSetupMessages(tick, messages, settings);
  }
  tick = roundHalfBeat(tick, timeBase, settings);
  if (settings.useSetupEx) {
    // A separate pass, so that every channel has its basic setup before the first extended
    // message.
    for (int i = 0; i < channelSet.count(); ++i) {
      qocPartChannel* channel = channelSet.get(i);
      muiSlotMidi* module = channel->activeModule();
      if (!isMidiSlot(module)) continue;
      messages.deleteOwnedItems();
      module->appendChannelSetupExtra(messages, channel->portNumber, channel->midiChannel);
      tick += track->addSetupMessages(tick, messages, settings);
    }
    tick = roundHalfBeat(tick, timeBase, settings);
  }
  return tick;
}

// Tracks of different ports run side by side, each at its own cursor, while channels sharing a
// port queue up behind one another on that track. Between the stages all cursors are brought to
// one common tick.
int qocSmfTrackBuilder::buildSetupPerPort(int tick, int timeBase, const qocSmfSetup& settings,
                                          qoPtrList<muiSlotMidi*> modules,
                                          qoPtrList<qocPartChannel*> channelSet) {
  setCursors(tick);
  addPortNames(tick);
  qocMidiMsgList messages;
  for (int i = 0; i < modules.count(); ++i) {
    muiSlotMidi* module = modules.get(i);
    if (!isMidiSlot(module)) continue;
    // The reset goes to the module's first port only.
    qocSmfTrack* track = findPortTrack(module->label.text, 0);
    // A module without a track for port 0 gets no reset.
    if (!track) continue;
    messages.deleteOwnedItems();
    module->appendSystemReset(messages);
    track->cursor += track->addSetupMessages(track->cursor, messages, settings);
  }
  // Channel setup waits for the slowest reset: with cursors at 300 and 500 and rounding to 240,
  // every track goes on at 720. Without this, a port with a short reset would start its channels
  // earlier than the rest.
  tick = roundHalfBeat(maxCursor(), timeBase, settings);
  setCursors(tick);
  for (int i = 0; i < channelSet.count(); ++i) {
    qocPartChannel* channel = channelSet.get(i);
    muiSlotMidi* module = channel->activeModule();
    qocSmfTrack* track = trackOf(channel);
    // A channel whose smfTrack lies outside the list is passed over here, since there is no track
    // to carry its records.
    if (!module || !track) continue;
    track->addChannelPrefix(track->cursor, channel->midiChannel);
    if (!isMidiSlot(module)) continue;
    track->addText(track->cursor, smfTextInstrument, channel->soundName());
    messages.deleteOwnedItems();
    module->appendChannelSetup(messages, channel->portNumber, channel->midiChannel);
    track->cursor += track->addSetupMessages(track->cursor, messages, settings);
  }
  tick = roundHalfBeat(maxCursor(), timeBase, settings);
  // Lines the tracks up again, so that the extended messages begin only after every channel setup
  // has ended.
  setCursors(tick);
  if (settings.useSetupEx) {
    for (int i = 0; i < channelSet.count(); ++i) {
      qocPartChannel* channel = channelSet.get(i);
      muiSlotMidi* module = channel->activeModule();
      qocSmfTrack* track = trackOf(channel);
      if (!isMidiSlot(module) || !track) continue;
      messages.deleteOwnedItems();
      module->appendChannelSetupExtra(messages, channel->portNumber, channel->midiChannel);
      track->cursor += track->addSetupMessages(track->cursor, messages, settings);
    }
    // The cursors are not moved again; the returned tick alone carries the end of the setup.
    tick = roundHalfBeat(maxCursor(), timeBase, settings);
  }
  return tick;
}

// Needs no cursors: within a stage every track starts at the same tick, and only the longest use
// of time moves the tick on. Uses of 120 and 300 ticks from tick 0, rounded to 240, put the next
// stage at 480.
int qocSmfTrackBuilder::buildSetupPerChannel(int tick, int timeBase, const qocSmfSetup& settings,
                                             qoPtrList<muiSlotMidi*> modules,
                                             qoPtrList<qocPartChannel*> channelSet) {
  addPortNames(tick);
  qocMidiMsgList messages;
  int longest = 0;
  for (int i = 0; i < modules.count(); ++i) {
    muiSlotMidi* module = modules.get(i);
    if (!isMidiSlot(module)) continue;
    // Several channel tracks may share the port; the first of them carries the reset, so the
    // module gets it once.
    qocSmfTrack* track = findPortTrack(module->label.text, 0);
    if (!track) continue;
    messages.deleteOwnedItems();
    module->appendSystemReset(messages);
    const int used = track->addSetupMessages(tick, messages, settings);
    if (used > longest) longest = used;
  }
  tick = roundHalfBeat(tick + longest, timeBase, settings);
  // The next stage is measured from the new tick; keeping the old length could add the reset time
  // a second time.
  longest = 0;
  for (int i = 0; i < channelSet.count(); ++i) {
    qocPartChannel* channel = channelSet.get(i);
    muiSlotMidi* module = channel->activeModule();
    qocSmfTrack* track = trackOf(channel);
    if (!module || !track) continue;
    track->addChannelPrefix(tick, channel->midiChannel);
    if (!isMidiSlot(module)) continue;
    track->addText(tick, smfTextInstrument, channel->soundName());
    messages.deleteOwnedItems();
    module->appendChannelSetup(messages, channel->portNumber, channel->midiChannel);
    // tick itself stays put within the loop, so the channels' setups overlap in time instead of
    // queuing.
    const int used = track->addSetupMessages(tick, messages, settings);
    if (used > longest) longest = used;
  }
  tick = roundHalfBeat(tick + longest, timeBase, settings);
  if (settings.useSetupEx) {
    // Cleared again for the same reason as before the channel stage.
    longest = 0;
    for (int i = 0; i < channelSet.count(); ++i) {
      qocPartChannel* channel = channelSet.get(i);
      muiSlotMidi* module = channel->activeModule();
      qocSmfTrack* track = trackOf(channel);
      if (!isMidiSlot(module) || !track) continue;
      messages.deleteOwnedItems();
      module->appendChannelSetupExtra(messages, channel->portNumber, channel->midiChannel);
      const int used = track->addSetupMessages(tick, messages, settings);
      if (used > longest) longest = used;
    }
    tick = roundHalfBeat(tick + longest, timeBase, settings);
  }
  return tick;
}
