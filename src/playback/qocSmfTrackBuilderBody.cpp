// The performance converted from the playback timeline, and the ending
// that restores the sound parameters the performance changed.
#include "qocPartChannel.h"
#include "qocPartPerformer.h"
#include "qocPartSound.h"
#include "qocPerfBuilder.h"
#include "qocPerfEvent.h"
#include "qocSmfTrack.h"
#include "qocSmfTrackBuilder.h"

// The start tick is handed on in two ways. The track's tempo, key and signature methods and the
// note methods add the event's own tick themselves, so they get the bare start tick.
// setControlOnChannels and reapplyVolumes take the final position and get the sum.
int qocSmfTrackBuilder::buildBody(int tick, qoPtrList<qocPartChannel*> channels,
                                  qoPtrList<qocPerfEvent*> timeline) {
  int end = tick;
  // Without a track, the key, signature and tempo events are skipped but still count toward the
  // end.
  qocSmfTrack* first = firstTrack();
  for (int i = 0; i < timeline.count(); ++i) {
    qocPerfEvent* event = timeline.get(i);
    switch (event->kind) {
      case kindKey:
        if (first) first->addKeySig(tick, static_cast<qocPerfEventKey*>(event));
        break;
      case kindSig:
        if (first) first->addTimeSig(tick, static_cast<qocPerfEventSig*>(event));
        break;
      case kindTempo:
        if (first) first->addTempo(tick, static_cast<qocPerfEventTempo*>(event));
        break;
      case kindControl: {
        auto* control = static_cast<qocPerfEventControl*>(event);
        if (control->number == 3) {
          if (first) first->addTempoCorrection(tick, control);
        } else if (control->number == 4) {
          if (first) first->addFermata(tick, control);
        } else if (control->number == 5) {
          // The level must be set first, since reapplyVolumes reads it back from each module.
          setMasterLevel(channels, control->value);
          reapplyVolumes(tick + event->tick, channels);
        } else if (control->performer) {
          setControlOnChannels(tick + event->tick, control->performer->channels, control->number,
                               control->value);
        }
        break;
      }
      case kindNoteOff:
        noteOff(tick, static_cast<qocPerfEventNoteOff*>(event));
        break;
      case kindNoteOn:
        noteOn(tick, static_cast<qocPerfEventNoteOn*>(event));
        break;
      default:
        // Bars, beats, loops, the bar's locate anchor and the end: nothing,
        // and they do not make the performance longer.
        continue;
    }
    // Only kinds that leave the switch by break get here. A last note off at 3840 after a start at
    // 1920 gives 5760, whatever bar or end marks follow. A note that was dropped counts too.
    if (tick + event->tick > end) end = tick + event->tick;
  }
  return end;
}

int qocSmfTrackBuilder::addTempo(int tick, int bpm) {
  qocSmfTrack* first = firstTrack();
  if (!first) return tick;
  // A temporary event sends this tempo through the same method as a tempo mark of the timeline.
  qocPerfEventTempo tempo;
  tempo.bpm = bpm;
  first->addTempo(tick, &tempo);
  return tick;
}

int qocSmfTrackBuilder::restoreParameters(int tick, qoPtrList<qocPartChannel*> channelSet) {
  qoPtrList<qocPartChannel*> named;
  // The builder narrows the set to the channels it collects; without one, every channel passed in
  // is looked at.
  if (qocPerfBuilder* builder = qocPerfBuilder::instance()) {
    builder->collectNamedChannels(named, channelSet);
  } else {
    named = channelSet;
  }
  for (int i = 0; i < named.count(); ++i) {
    qocPartChannel* channel = named.get(i);
    qocPartSound* setting = channel->settingId();
    if (!setting) continue;
    // Starts at 1 because index 0 means no parameter, as in setControl.
    for (int index = 1; index <= 40; ++index) {
      if (!channel->parameterChanged(index)) continue;
      // The setting gets the initial value before emitParameter asks it for the message; the other
      // way round the file would repeat the changed value.
      setting->sendParamRaw(index, setting->paramInitialValue(index), false);
      emitParameter(tick, channel, index);
    }
  }
  return tick;
}
