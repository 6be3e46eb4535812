/*
 * Runs a MIDI file export as a chain of stages around one running tick. The channels are collected
 * first, then a layout creates the tracks and notes in each channel's smfTrack which one it writes
 * to. Header, optional setup, body and closing margin follow in that order, the setup and body
 * stages handing back the tick where the next begins. Only then are the tracks encoded into a
 * memory image and written to disk. Module and engine levels changed on the way are saved before
 * the first change and restored before the file is written.
 */
#include "qocSmfExport.h"

#include <cstdio>
#include <vector>

#include "midiModule.h"
#include "qoFileSafeWrite.h"
#include "qoTrace.h"
#include "qocPartChannel.h"
#include "qocPartPerformer.h"
#include "qocPerfBuilder.h"
#include "qocPerfDrumEntry.h"
#include "qocPerfEvent.h"
#include "qocPlaybackHost.h"
#include "qocScore.h"
#include "qocSmfSetup.h"
#include "qocSmfTrack.h"
#include "qocSmfTrackBuilder.h"
#include "qocSmfWriter.h"
#include "suRack.h"
#include "muiSlotMidi.h"

static const char* const kSmfExportTag = "qocSmfExport";

namespace {

// The master levels an export finds, put back at its end: the levels it
// sets on the way are for the file only, never for the next playback.
class MasterLevels {
public:
  // Must be constructed before the first setMasterLevel call, or it would record the export's own
  // level instead of the one to put back.
  explicit MasterLevels(qoPtrList<qocPartChannel*> channels) {
    for (int i = 0; i < channels.count(); ++i) {
      muiSlotMidi* slot = channels.get(i)->activeModule();
      if (!slot || slot->sourceKind != 1 || !slot->module) continue;
      bool seen = false;
      // Several channels can share one module, so each module is saved once; the search is linear
      // over the modules saved so far.
      for (const Saved& s : m_modules) seen = seen || s.module == slot->module;
      if (!seen) m_modules.push_back({slot->module, slot->module->fade()});
    }
    suRack* rack = suRack::instance();
    if (!rack) return;
    // A level still waiting for the next audio block is the one in force.
    m_engine = rack->workstation.levelInForce();
  }
  void restore() const {
    for (const Saved& s : m_modules) s.module->setFade(s.level);
    if (suRack* rack = suRack::instance()) rack->setEngineMasterLevel(m_engine);
  }

private:
  struct Saved {
    midiModule* module;
    double level;
  };
  std::vector<Saved> m_modules;
  double m_engine = 1.0;
};

// The performance builder's score takes precedence over the program-wide one. The result can be
// null, which exportFile answers with an empty title and notice and no transposition.
qocScore* exportedScore() {
  qocPerfBuilder* builder = qocPerfBuilder::instance();
  if (builder && builder->score) return builder->score;
  return qocScore::instance();
}

}  // namespace

qocSmfExport::qocSmfExport() {}

qocSmfExport::~qocSmfExport() {}

// The list holds pointers to channels embedded in the performers and their entries, so those must
// outlive every use of it.
bool qocSmfExport::collectChannels(qoPtrList<qocPartChannel*>& channels, qoPtrList<qocPartPerformer*> performers) {
  channels.clear();
  // The first performer is the conductor part's, whatever it holds.
  for (int p = 1; p < performers.count(); ++p) {
    qocPartPerformer* performer = performers.get(p);
    if (!performer) continue;
    if (performer->kind == 2) {
      if (performer->mainChannel.activeModule()) channels.append(&performer->mainChannel);
      for (int v = 0; v < performer->variationEntries.count(); ++v) {
        qocPartChannel* channel = &performer->variationEntries.get(v)->channel;
        if (channel->activeModule()) channels.append(channel);
      }
    } else if (performer->kind == 3) {
      for (int d = 0; d < performer->drumEntries.count(); ++d) {
        qocPartChannel* channel = &performer->drumEntries.get(d)->channel;
        if (channel->activeModule()) channels.append(channel);
      }
    }
  }
  return true;
}

bool qocSmfExport::layoutSingleTrack(qocSmfTrackBuilder& builder, const qocSmfSetup&,
                                     qoPtrList<qocPartChannel*> channels) {
  builder.clearTracks();
  builder.addTrack(qoStr(""), 0, 0);
  for (int i = 0; i < channels.count(); ++i) {
    qocPartChannel* channel = channels.get(i);
    // Index 0 is the track just added after the clear, the only one in this layout.
    if (channel->activeModule()) channel->smfTrack = 0;
  }
  return true;
}

bool qocSmfExport::layoutTrackPerPort(qocSmfTrackBuilder& builder, const qocSmfSetup&,
                                      qoPtrList<qocPartChannel*> channels) {
  builder.clearTracks();
  builder.addConductorTrack();
  for (int i = 0; i < channels.count(); ++i) {
    qocPartChannel* channel = channels.get(i);
    muiSlotMidi* module = channel->activeModule();
    if (!module) continue;
    // Channels with the same module name and port share a track: two on port 0 and one on port 1
    // of a module give two tracks, ending in " A" and " B". The first channel met creates and
    // names the track.
    qocSmfTrack* track = builder.findTrack(channel->moduleName, channel->portNumber, 0);
    if (!track) {
      track = builder.addTrack(channel->moduleName, channel->portNumber, 0);
      if (!track) continue;
      char name[300];
      std::snprintf(name, sizeof name, "%s %c", module->labelText().text(), 'A' + channel->portNumber);
      track->name = qoStr(name);
    }
    channel->smfTrack = track->index;
  }
  return true;
}

bool qocSmfExport::layoutTrackPerChannel(qocSmfTrackBuilder& builder, const qocSmfSetup&,
                                         qoPtrList<qocPartChannel*> channels) {
  builder.clearTracks();
  builder.addConductorTrack();
  for (int i = 0; i < channels.count(); ++i) {
    qocPartChannel* channel = channels.get(i);
    if (!channel->activeModule()) continue;
    // No search here: channels that share a port and MIDI channel still get a track each.
    qocSmfTrack* track = builder.addTrack(channel->moduleName, channel->portNumber, channel->midiChannel);
    if (!track) continue;
    track->name = channel->name;
    channel->smfTrack = track->index;
  }
  return true;
}

bool qocSmfExport::exportFile(qoStr path, const qocSmfSetup& settings, qoPtrList<qocPartPerformer*> performers,
                              qoPtrList<qocPerfEvent*> timeline) {
  qoPtrList<qocPartChannel*> channels;
  collectChannels(channels, performers);
  qocSmfTrackBuilder builder;
  // The layout has to run before any event is added, because the later stages write into the
  // tracks it creates. The same value picks the matching setup builder below.
  const int layout = settings.layout();
  if (layout == 0) {
    layoutSingleTrack(builder, settings, channels);
  } else if (layout == 1) {
    layoutTrackPerPort(builder, settings, channels);
  } else {
    layoutTrackPerChannel(builder, settings, channels);
  }
  qocScore* score = exportedScore();
  builder.scoreTransposition = score ? score->playbackKeyShift.load() : 0;

  const int timeBase = settings.timeBase;
  // Four quarters in ticks, 384 at a time base of 96; the roundings below use this length whatever
  // the time signature.
  const int wholeNote = 4 * timeBase;
  int tick = 0;
  builder.addHeader(tick, score ? score->title : qoStr(""), score ? score->rightsNotice : qoStr(""));

  qoPtrList<muiSlotMidi*> modules;
  qoPtrList<qocPartChannel*> channelSet;
  if (qocPerfBuilder* perf = qocPerfBuilder::instance()) {
    perf->collectModules(modules, channels);
    perf->collectNamedChannels(channelSet, channels);
  }
  // Clears what an earlier playback or export left in the channels' output state before the setup
  // and body are generated.
  for (int i = 0; i < channels.count(); ++i) channels.get(i)->resetOutputState();

  const MasterLevels found(channels);
  builder.setMasterLevel(channelSet, 127);
  if (settings.useSetup) {
    if (layout == 0) {
      tick = builder.buildSetupSingle(tick, timeBase, settings, modules, channelSet);
    } else if (layout == 1) {
      tick = builder.buildSetupPerPort(tick, timeBase, settings, modules, channelSet);
    } else {
      tick = builder.buildSetupPerChannel(tick, timeBase, settings, modules, channelSet);
    }
    // Without setup the tick is still 0 here, so only a written setup needs rounding before the
    // performance starts.
    if (settings.syncBody) tick = builder.roundUp(tick, wholeNote);
  }
  builder.primeChannels(channels);
  builder.applyInitialControls(tick, channels, timeline);
  tick = builder.buildBody(tick, channels, timeline);
  tick = builder.roundUp(tick, wholeNote);

  // The margin is given in seconds, so the tempo is fixed at 120 first: 4 seconds are then 8
  // quarters, or 768 ticks at a time base of 96.
  builder.addTempo(tick, 120);
  // An edited settings file may hold any margin: none below 0, and none
  // beyond what a delta time can hold.
  double margin = builder.msToTicks(settings.endSec * 1000.0, timeBase, 120.0);
  // Written as a negated comparison so that a value that is not a number also becomes 0.
  if (!(margin > 0.0)) margin = 0.0;
  if (margin > qocSmfWriter::maxVarLen) margin = qocSmfWriter::maxVarLen;
  tick += (int)margin;
  // This second tempo event sits at the end of the margin, so the track has an event there and the
  // silence is part of its length.
  builder.addTempo(tick, 120);
  builder.setMasterLevel(channelSet, 127);
  builder.restoreParameters(tick, channelSet);
  // Comes before the encoding and writing, so both failure returns below also leave the levels
  // restored.
  found.restore();
  if (qocPlaybackHost* host = qocPlaybackHost::instance()) host->requestMonitorRefresh();

  qocSmfWriter writer;
  if (!writer.build(builder.tracks, timeBase)) {
    traceLog("E:%s:%d\n", kSmfExportTag, 1);
    return false;
  }
  if (!fileWriteBlockSafely(path, writer.image, writer.size)) {
    traceLog("E:%s:%d\n", kSmfExportTag, 2);
    return false;
  }
  return true;
}
