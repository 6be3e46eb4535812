/*
 * Keeps the tone editor's working state and passes shared settings on to the current track. That
 * track is held by an unowned pointer, so work on it goes through liveTrack, which looks it up in
 * the list each time. Reset builds a fresh track list, then ensureTrack and selectTrack pick a
 * track, and refresh applies its level and analyses its cursor. updateTaps and updateTrackTap
 * decide which engines drawSpectra reads, so an engine's switch shows in the drawing after the
 * matching call.
 */
#include "suVoiceSetup.h"

#include <new>

#include "qoColorSet.h"
#include "qoDraw.h"
#include "qoLevel.h"
#include "qoTrace.h"
#include "suToneTrack.h"
#include "suWaveGen.h"

namespace {
// The fourth engine of a track's analysis analyses the track at its cursor.
const int kCursorEngine = 3;
// Engine 0 of the spectrum set is the one labelled "OUT", engine 1 "IN".
const int kOutEngine = 0;
const int kInEngine = 1;
}  // namespace

suVoiceSetup::suVoiceSetup()
    : modeCode(6),
      optionOn(0),
      optionPercent(50),
      trackTap(nullptr),
      inTap(nullptr),
      outTap(nullptr),
      optionRatio(0.0),
      optionLevel(0.0),
      viewCode(2),
      switches{0, 0, 1, 1},
      currentTrack(nullptr),
      pickA(0),
      pickB(0),
      pickC(0),
      frame(nullptr),
      filterFrame(nullptr),
      trailing{0, 0} {
  // A virtual call from a constructor runs this class's own version, so an override in a derived
  // class takes no part here.
  reset();
}

suVoiceSetup::~suVoiceSetup() {}

bool suVoiceSetup::refresh() {
  applyToTrack();
  spectrum.updateWidth();
  return true;
}

bool suVoiceSetup::reset() {
  modeCode = 6;
  optionOn = 0;
  optionPercent = 50;
  trackTap = nullptr;
  inTap = nullptr;
  outTap = nullptr;
  optionRatio = 0.0;
  optionLevel = 0.0;
  viewCode = 2;
  switches[0] = 0;
  switches[1] = 0;
  switches[2] = 1;
  switches[3] = 1;
  params.reset();
  currentTrack = nullptr;
  pickA = 0;
  pickB = 0;
  pickC = 0;
  trailing[0] = 0;
  trailing[1] = 0;
  frame = nullptr;
  filterFrame = nullptr;
  // The borrowed pointers are already null at this point, so none is left pointing at a track that
  // clear removes.
  tracks.clear();
  if (!tracks.addSound()) traceLog("E:%s:%d\n", "suVoiceSetup", __LINE__);
  // This comes before refresh because applyToTrack skips the level and the analysis while no track
  // is current.
  ensureTrack();
  refresh();
  return true;
}

bool suVoiceSetup::copyFrom(const suVoiceSetup&) { return true; }

suVoiceSetup* suVoiceSetup::clone() const {
  suVoiceSetup* copy = new (std::nothrow) suVoiceSetup();
  if (!copy) {
    traceLog("E:%s:%d\n", "suVoiceSetup", __LINE__);
    return nullptr;
  }
  // The constructor has already run reset, so the new set-up has its own track list; the caller
  // receives the bare pointer and must delete it.
  copy->copyFrom(*this);
  return copy;
}

double suVoiceSetup::viewSecondsFor(int code) const {
  const suToneTrack* track = liveTrack();
  return names.timeSeconds(code, track ? track->audio.lengthSeconds() : 0.0);
}

double suVoiceSetup::viewSeconds() const { return viewSecondsFor(modeCode); }

bool suVoiceSetup::setTrackLevel(double level) {
  suToneTrack* track = liveTrack();
  if (!track) return false;
  track->setLevel(level);
  track->applyLevel();
  return true;
}

double suVoiceSetup::trackLevel() const {
  const suToneTrack* track = liveTrack();
  return track ? track->level() : 0.0;
}

bool suVoiceSetup::applyToTrack() {
  suToneTrack* track = liveTrack();
  if (track) {
    track->applyLevel();
    track->analysis.setSensitivity(spectrum.sensitivity);
    track->analyseCursor();
  }
  return updateOptions();
}

bool suVoiceSetup::updateOptions() {
  const suToneTrack* track = liveTrack();
  // Without a track a gain of 1.0 stands in, so the option level can still be worked out.
  const double gain = track ? track->analysis.engines[kCursorEngine].inputGain : 1.0;
  if (optionOn) {
    // 50 percent gives a ratio of 0.5, which is then weighed against the track's gain and the
    // set's level factor.
    optionRatio = optionPercent / 100.0;
    optionLevel = clampedLogRatio(optionRatio, gain, spectrum.levelFactor);
  } else {
    optionRatio = 0.0;
    optionLevel = 0.0;
  }
  return true;
}

bool suVoiceSetup::clearPicks() {
  pickA = 0;
  pickB = 0;
  pickC = 0;
  frame = nullptr;
  filterFrame = nullptr;
  return true;
}

bool suVoiceSetup::drawSpectra(qoDraw& draw, int x, int y, int width, int height,
                               const Palette& palette) {
  const double fromHz = spectrum.rangeStart;
  // The sum is made in double, so a large start and width cannot overflow an int32.
  const double toHz = static_cast<double>(spectrum.rangeStart) + spectrum.rangeWidth;
  // A track tap outlives its track when the track left the list without a
  // new selection: draw it only while some listed track still owns it.
  bool trackTapLive = false;
  for (int i = 0; trackTap && i < tracks.count(); ++i) {
    // Only addresses are compared, so trackTap is not followed until a listed track proves to own
    // that engine.
    if (trackTap == &tracks.at(i)->analysis.engines[kCursorEngine]) trackTapLive = true;
  }
  const struct {
    waveSpectrum* tap;
    COLORREF colour;
  } curves[] = {
      {inTap, palette.input},
      {outTap, palette.output},
      {trackTapLive ? trackTap : nullptr, palette.track},
  };
  for (const auto& c : curves) {
    if (!c.tap) continue;
    // The view pointer is loaded once, so the null test and the drawing use the same one; an
    // engine without a view draws nothing.
    waveSpectrumView* view = c.tap->current.load();
    if (view) view->drawLinear(draw, x, y, width, height, fromHz, toHz, c.colour);
  }
  return true;
}

bool suVoiceSetup::updateTaps(int) {
  waveSpectrum& in = spectrum.engines[kInEngine];
  waveSpectrum& out = spectrum.engines[kOutEngine];
  inTap = in.enabled ? &in : nullptr;
  outTap = out.enabled ? &out : nullptr;
  return true;
}

bool suVoiceSetup::selectTrack(suToneTrack* track) {
  // Null passes this test on purpose, as it is how a caller asks for no current track.
  if (track && tracks.indexOf(track) < 0) {
    traceLog("E:%s:%d\n", "suVoiceSetup", __LINE__);
    return false;
  }
  currentTrack = track;
  if (track) {
    track->applyLevel();
    track->analysis.setSensitivity(spectrum.sensitivity);
  }
  // The tap derives from currentTrack, so it is worked out again after the assignment; selecting
  // null clears it as well.
  return updateTrackTap();
}

bool suVoiceSetup::clearTrack() {
  // Unlike selectTrack with null, this leaves trackTap set, and drawSpectra goes on drawing it
  // while a listed track owns the engine.
  currentTrack = nullptr;
  return true;
}

bool suVoiceSetup::ensureTrack() {
  // A current track that has left the list counts as none here, so the first sound takes its
  // place.
  if (liveTrack()) return true;
  return selectTrack(tracks.firstSound());
}

bool suVoiceSetup::preferTrack() {
  const suToneTrack* track = liveTrack();
  // An ordinary track that is already current stays current, so repeated calls do not move the
  // selection.
  if (!track || track->kind == suToneTrack::kSound) selectTrack(tracks.firstTrack());
  return true;
}

bool suVoiceSetup::updateTrackTap() {
  suToneTrack* track = liveTrack();
  waveSpectrum* engine = track ? &track->analysis.engines[kCursorEngine] : nullptr;
  trackTap = engine && engine->enabled ? engine : nullptr;
  return true;
}

bool suVoiceSetup::setPickA(int32_t value) {
  pickA = value;
  return true;
}

bool suVoiceSetup::clearPickA() {
  pickA = 0;
  return true;
}

bool suVoiceSetup::setPickB(int32_t value) {
  pickB = value;
  return true;
}

bool suVoiceSetup::clearPickB() {
  pickB = 0;
  return true;
}

bool suVoiceSetup::setPickC(int32_t value) {
  pickC = value;
  return true;
}

bool suVoiceSetup::clearPickC() {
  pickC = 0;
  return true;
}

// ---- Tone editor edit state

uint8_t suVoiceSetup::soundState() const { return trailing[0]; }

bool suVoiceSetup::setSoundState(uint8_t state) {
  trailing[0] = state;
  return true;
}

int32_t suVoiceSetup::editMode() const { return viewCode; }

bool suVoiceSetup::setEditMode(int32_t mode) {
  viewCode = mode;
  return true;
}

bool suVoiceSetup::formantLinked() const { return switches[0] != 0; }

bool suVoiceSetup::setFormantLinked(bool on) {
  switches[0] = on ? 1 : 0;
  return true;
}

int32_t suVoiceSetup::axisStart() const { return spectrum.rangeStartHz(); }

bool suVoiceSetup::setAxisStart(int32_t hz) { return spectrum.setRangeStart(hz); }

bool suVoiceSetup::visibleRange(int32_t* start, int32_t* length) const {
  // Either pointer may be null when the caller wants just one of the two values.
  if (start) *start = spectrum.rangeStart;
  if (length) *length = spectrum.rangeWidth;
  return true;
}

suWaveGen* suVoiceSetup::currentFrame() const { return frame; }

bool suVoiceSetup::setCurrentFrame(suWaveGen* gen) {
  // The pointer is stored without a check and currentFrameKind reads through it, so it must be
  // cleared before the frame's layer is deleted.
  frame = gen;
  return true;
}

int32_t suVoiceSetup::currentFrameKind() const { return frame ? frame->kind : 0; }

suToneLayerSet* suVoiceSetup::currentFilterFrame() const { return filterFrame; }

bool suVoiceSetup::setCurrentFilterFrame(suToneLayerSet* set) {
  filterFrame = set;
  return true;
}

bool suVoiceSetup::clearCurrentFilterFrame() {
  filterFrame = nullptr;
  return true;
}

suToneTrack* suVoiceSetup::liveTrack() const {
  // The list is asked on each call and the pointer itself is not reset, so callers must use the
  // returned value and not currentTrack.
  if (!currentTrack || tracks.indexOf(currentTrack) < 0) return nullptr;
  return currentTrack;
}

// ---- What the frequency graphs read of the edit state.

suFilterStage* suVoiceSetup::bandSource() {
  suToneTrack* track = liveTrack();
  // The filter is part of the track and goes with it, so ask again for each use instead of storing
  // the address.
  return track ? &track->working.filter : nullptr;
}

bool suVoiceSetup::drawTone(qoDraw& draw, int x, int y, int width, int height,
                            const qoColorSet* colours) {
  if (!colours) {
    traceLog("E:%s:%d\n", "suVoiceSetup", __LINE__);
    return false;
  }
  // The values fill Palette by position, so their order must stay input, output, track.
  const Palette palette = {colours->sound.accents[3], colours->sound.curve,
                           colours->sound.accents[2]};
  return drawSpectra(draw, x, y, width, height, palette);
}
