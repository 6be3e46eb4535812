// How the sampler editor shows the current sound: the display span and the
// scroll anchor, the waveform area's cursors, the analyser and FFT
// settings, the waveform menu's operations and the common end of a wave
// edit. The analysis itself is the sound's; the editor hands it settings
// and starts the work.
#include "suGuiwEdSamp.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <new>

#include "qoColorSet.h"
#include "qoDraw.h"
#include "qoTrace.h"
#include "qoValueText.h"
#include "qoWinStatus.h"
#include "suAnalysisSet.h"
#include "suTapListener.h"
#include "suCommand.h"
#include "suGuiwTimeDialog.h"
#include "suPerfItem.h"
#include "suPerfMode.h"
#include "suSampleVoice.h"
#include "suSweep.h"
#include "suTemperament.h"
#include "suValueNames.h"
#include "suWs.h"
#include "waveEdit.h"
#include "waveOpContext.h"
#include "waveSample.h"
#include "waveSampleSet.h"

namespace {

const char* const kDisplayTag = "suGuiwEdSamp";

bool displayFail(int line) {
  traceLog("E:%s:%d\n", kDisplayTag, line);
  return false;
}

// Hands the workstation's audio to a sound's analyser settings: the mean
// of the input channels to "IN" (the second engine), of the output to
// "OUT" (the first). Runs on the audio threads; it only feeds the engines.
// A new analysis size for settings that receive audio: set between two
// blocks, where no feed runs.
class suGuiwEdSampBitsCommand : public suCommand {
public:
  suGuiwEdSampBitsCommand(suAnalysisSet* set, int bits)
      : suCommand(suWs::kindOwnCall, set), m_set(set), m_bits(bits) {}
  bool run(suWs*) override { return m_set->setBits(m_bits); }

private:
  suAnalysisSet* m_set;
  int m_bits;
};

class suGuiwEdSampAnalysisTap : public suTapListener {
public:
  explicit suGuiwEdSampAnalysisTap(suAnalysisSet* set) : m_set(set) { tapKind = tapMono; }
  bool onRawInput(const void*, int, double, int) override { return true; }
  bool onRawOutput(const void*, int, double, int) override { return true; }
  bool onMonoInput(const double* block, int frames) override {
    return m_set->analyseSecond(block, frames);
  }
  bool onMonoOutput(const double* block, int frames) override {
    return m_set->analyseFirst(block, frames);
  }

private:
  suAnalysisSet* m_set;
};

constexpr int kSpanAll = 11;
constexpr int kFftStripHeight = 40;
constexpr int kFftStripGap = 2;

// The view width follows the span code: its seconds, or the whole sound
// for "all".
bool applySpanWidth(suPerfItem& sound) {
  const double seconds = sound.wave.zoom >= kSpanAll ? sound.wave.lengthSeconds()
                                                      : suGuiwEdSamp::spanSeconds(sound.wave.zoom);
  return sound.setViewSeconds(seconds);
}

// The sound's selection in frames (held to the wave); false without one.
bool selectedFrames(const suWaveData& wave, int32_t& start, int32_t& count) {
  start = 0;
  count = 0;
  return wave.selection.hasSelection && wave.playRange(start, count, false, false) && count > 0;
}

const suTemperament& displayEqualTuning() {
  static const suTemperament equal;
  return equal;
}

// The largest frame count an inserted stretch may have: what the
// recording size limit (megabytes) allows in the wave's frame size.
int64_t insertLimitFrames(const suWs* ws, const suWaveData& wave) {
  const int64_t megabytes = ws && ws->editorSetting > 0 ? ws->editorSetting : 64;
  const int64_t frameBytes = wave.bytesPerFrame > 0 ? wave.bytesPerFrame : 2;
  return megabytes * 1024 * 1024 / frameBytes;
}

}  // namespace

// ---- Span table

qoStr suGuiwEdSamp::spanName(int index) {
  if (index < 1 || index > kSpanAll) return qoStr();
  return suValueNames().timeName(index);
}

double suGuiwEdSamp::spanSeconds(int index) {
  if (index < 1 || index >= kSpanAll) return 0.0;
  return suValueNames().timeSeconds(index, 0.0);
}

int suGuiwEdSamp::spanCovering(double seconds) {
  if (!std::isfinite(seconds)) return kSpanAll;
  return suValueNames().timeCodeFor(seconds);
}

int suGuiwEdSamp::largestSpan(const suPerfItem* sound) const {
  if (!sound) return 1;
  return spanCovering(sound->wave.lengthSeconds());
}

// ---- Span and zoom

bool suGuiwEdSamp::onOpenSpanList() {
  suPerfItem* sound = currentSound();
  if (!sound) return false;
  spanList.choices.clear();
  const int largest = largestSpan(sound);
  for (int i = 1; i <= largest; ++i) spanList.choices.add(spanName(i), strFormat("%d", i), 0);
  return openChoice(spanList, spanField, kSpanListId, std::min(sound->wave.zoom, largest));
}

// Shared end of every span change: new width, anchor kept, view rebound.
static bool suGuiwEdSampSetSpan(suGuiwEdSamp& editor, suPerfItem& sound, int index) {
  const int32_t oldFirst = sound.wave.viewStart;
  const int32_t oldWidth = sound.wave.viewWidth;
  sound.wave.zoom = index;
  applySpanWidth(sound);
  editor.centreOn(oldFirst, oldWidth);
  editor.reloadWaveView();
  editor.resyncControls();
  return true;
}

bool suGuiwEdSamp::onChooseSpan(int index) {
  suPerfItem* sound = currentSound();
  if (!sound) return false;
  if (index < 1 || index > largestSpan(sound)) return displayFail(__LINE__);
  invalidateFft();
  return suGuiwEdSampSetSpan(*this, *sound, index);
}

bool suGuiwEdSamp::zoomStep(int step) {
  suPerfItem* sound = currentSound();
  if (!sound) return false;
  const int index = std::max(1, std::min(largestSpan(sound), sound->wave.zoom - step));
  invalidateFft();
  return suGuiwEdSampSetSpan(*this, *sound, index);
}

bool suGuiwEdSamp::zoomAll() {
  suPerfItem* sound = currentSound();
  if (!sound) return false;
  invalidateFft();
  return suGuiwEdSampSetSpan(*this, *sound, largestSpan(sound));
}

bool suGuiwEdSamp::centreOn(int32_t oldFirst, int32_t oldWidth) {
  suPerfItem* sound = currentSound();
  if (!sound) return false;
  suWaveData& wave = sound->wave;
  int64_t anchor = oldFirst;
  int32_t start = 0, count = 0;
  if (wave.selection.cursorShown) {
    anchor = wave.selection.cursorPosition;
  } else if (selectedFrames(wave, start, count)) {
    anchor = static_cast<int64_t>(start) + count / 2;
  }
  // A view that had no width yet has no place on screen to keep: the
  // anchor becomes the first frame.
  int64_t first = anchor;
  if (oldWidth > 0)
    first = anchor - static_cast<int64_t>(static_cast<double>(wave.viewWidth) *
                                          static_cast<double>(anchor - oldFirst) / oldWidth);
  first = std::max<int64_t>(INT32_MIN, std::min<int64_t>(INT32_MAX, first));
  return wave.setViewStart(static_cast<int32_t>(first));
}

bool suGuiwEdSamp::followViewScroll() {
  suPerfItem* sound = currentSound();
  if (!sound) return false;
  sound->wave.viewStart = waveView().scrollPosition();
  // Grid lines are placed for one scroll position.
  waveView().refreshGrids();
  sound->refresh();
  // The FFT showed the frames that scrolled away.
  invalidateFft();
  return requestRedraw() || true;
}

bool suGuiwEdSamp::refreshViewRange() {
  suPerfItem* sound = currentSound();
  if (!sound) return false;
  const suAnalysisSettings& fft = sound->spectrumSettings;
  wavePane.setFrequencies(fft.referenceHz, fft.fittedStart + fft.rangeWidth);
  return resyncControls() || true;
}

bool suGuiwEdSamp::redrawOrInvalidate() {
  suPerfItem* sound = currentSound();
  if (!sound) return false;
  if (m_recorder && !m_recorder->isIdle()) return invalidateFft();
  return sound->refresh();
}

// ---- FFT

bool suGuiwEdSamp::runFft() {
  suPerfItem* sound = currentSound();
  if (!sound) return false;
  // Cleared first, so "更新" is grey while and after it runs.
  sound->spectrumSettings.changed = 0;
  updateEnabledStates();
  qoWinStatus progress;
  progress.open(this, "ＦＦＴを実行しています。");
  const bool done = sound->renderSpectrogram();
  progress.close();
  requestRedraw();
  return done || displayFail(__LINE__);
}

bool suGuiwEdSamp::onOpenFftRangeList() {
  suPerfItem* sound = currentSound();
  if (!sound) return false;
  return openChoice(fftRangeList, fftRangeField, kFftRangeListId,
                    sound->spectrumSettings.widthCode);
}

bool suGuiwEdSamp::onChooseFftRange(int index) {
  suPerfItem* sound = currentSound();
  if (!sound) return false;
  if (index < 1 || index > 8) return displayFail(__LINE__);
  sound->setSpectrogramValue(index);
  applyChanges(false, true);
  return resyncControls() || true;
}

// ---- The waveform area

bool suGuiwEdSamp::drawWaveArea(qoDraw& draw) {
  suGuiwWaveView& view = waveView();
  suPerfItem* sound = currentSound();
  view.drawBackground(&draw);
  if (!sound) return true;
  view.drawContent(&draw);
  view.draw(&draw);
  drawAuditionCursor(draw);
  drawAnalysisCursors(draw);
  return true;
}

bool suGuiwEdSamp::drawAuditionCursor(qoDraw& draw) {
  suPerfItem* sound = currentSound();
  if (!sound || !m_audition || m_audition->tag2 != reinterpret_cast<intptr_t>(sound)) return false;
  if (!m_audition->playing) return false;
  const double position = m_audition->playPosition();
  if (!std::isfinite(position) || position < 0.0) return false;
  const double f = sound->wave.viewPosition(static_cast<int32_t>(position));
  if (!(f >= 0.0 && f < 1.0)) return false;
  const COLORREF colour = look ? look->fieldColour(suGuiwWaveView::kHighlightField) : 0xFA7832;
  return waveView().drawPositionLine(&draw, f, qoStr(), colour);
}

bool suGuiwEdSamp::drawAnalysisCursors(qoDraw& draw) {
  suPerfItem* sound = currentSound();
  if (!sound || (m_recorder && !m_recorder->isIdle())) return false;
  const suWaveData& wave = sound->wave;
  if (!wave.selection.cursorShown) return false;
  suGuiwWaveView& view = waveView();
  const double f = wave.viewPosition(wave.selection.cursorPosition);
  if (f >= 0.0 && f < 1.0) {
    const COLORREF label = look ? look->fieldColour(suGuiwWaveView::kTextField) : 0xC8C8C8;
    view.drawPositionSquare(&draw, f, secondsText(wave.cursorSeconds()), label,
                            suGuiwWaveView::kHandleSize);
  }
  if (sound->analysisOn) {
    const double d = sound->analysisViewPosition();
    if (d >= 0.0 && d < 1.0) {
      const COLORREF colour = look ? look->fieldColour(suGuiwWaveView::kLoopLineField) : 0x3296FF;
      view.drawPositionLine(&draw, d, qoStr(), colour);
      view.drawPositionSquare(&draw, d, qoStr(), colour, suGuiwWaveView::kHandleSize);
    }
  }
  return true;
}

// ---- Waveform menu

bool suGuiwEdSamp::clearSelection() {
  suPerfItem* sound = currentSound();
  if (!sound) return false;
  sound->wave.selection.hasSelection = false;
  updateRecordTarget();
  return requestRedraw() || true;
}

bool suGuiwEdSamp::insertSilence(qoWin* owner) {
  if (isAuditioning()) return false;
  suPerfItem* sound = currentSound();
  if (!sound || !owner) return false;
  suWaveData& wave = sound->wave;
  int32_t position = 0, length = 0;
  int32_t start = 0, count = 0;
  const bool selected = selectedFrames(wave, start, count);
  if (selected) {
    position = start;
    length = count;
  } else {
    wave.cursorOrEnd(position);
  }
  double seconds = workstation && workstation->editorFraction > 0.0 ? workstation->editorFraction : 0.1;
  suGuiwTimeDialog dialog;
  dialog.edit(look, "空白時間の挿入", seconds * 1000.0);
  if (dialog.run(*owner) != 1) return false;
  const double entered = dialog.value / 1000.0;
  // The entry is the user's: nothing, less than nothing or more than a
  // recording may hold inserts nothing (a whole-wave range would be freed).
  const double frames = std::isfinite(entered) ? std::trunc(entered * wave.sampleRate + 0.5) : -1.0;
  if (!(frames >= 1.0) || frames > static_cast<double>(insertLimitFrames(workstation, wave)))
    return displayFail(__LINE__);
  waveOpContext ctx;
  bool done = false;
  if (wave.isWhole(position, length)) {
    done = wave.resizeTo(ctx, static_cast<int32_t>(frames)) && wave.clear() && wave.releaseMarks(ctx);
  } else if (position >= 0 && position <= wave.frameCount && length >= 0) {
    if (length > wave.frameCount - position) length = wave.frameCount - position;
    done = true;
    if (length > 0) {
      wave.takeMarksForReplace(ctx, position, length);
      done = waveRemoveRange(ctx, wave, position, length);
    }
    int32_t inserted = 0;
    if (done) done = wave.insertSilence(ctx, position, entered, inserted);
    if (done) {
      wave.shiftMarks(position, inserted);
      wave.tidyMarks();
      done = length > 0 ? wave.select(position, inserted) : wave.select(position + inserted, 0);
    }
  }
  waveView().forgetRemoved(ctx);
  if (!done) return displayFail(__LINE__);
  if (workstation) workstation->editorFraction = entered;
  return afterEdit(sound, true, selected, true);
}

bool suGuiwEdSamp::fadeSelection(int command) {
  suPerfItem* sound = currentSound();
  if (!sound) return false;
  if (command != kMenuFadeIn && command != kMenuFadeOut) return displayFail(__LINE__);
  return waveView().startFadeTool(this, command, &sound->wave);
}

bool suGuiwEdSamp::finishVolumeEdit(int command) {
  suPerfItem* sound = currentSound();
  if (command == kMenuVolumeCancel) return waveView().endTool(false);
  if (command != kMenuVolumeCommit) return displayFail(__LINE__);
  // Nothing drawn is nothing to commit: the sound is not marked changed.
  if (!waveView().activeTool || !waveView().endTool(true)) return false;
  return afterEdit(sound, true, false, false);
}

// Track settings and the reload share their end: the sound takes its own
// rate again and the edit ends as any other.
static bool suGuiwEdSampFinishWaveChange(suGuiwEdSamp& editor, suPerfItem& sound,
                                         waveOpContext& ctx, bool done) {
  editor.waveView().forgetRemoved(ctx);
  if (!done) return false;
  sound.setSampleRate(sound.wave.sampleRate);
  return editor.afterEdit(&sound, true, false, false);
}

bool suGuiwEdSamp::trackSettings() {
  suPerfItem* sound = currentSound();
  if (!sound) return false;
  stopAudition(true);
  waveOpContext ctx;
  const bool done = sound->wave.formatDialog(ctx, this);
  return suGuiwEdSampFinishWaveChange(*this, *sound, ctx, done);
}

bool suGuiwEdSamp::reloadExternal() {
  suPerfItem* sound = currentSound();
  if (!sound) return false;
  stopAudition(true);
  waveOpContext ctx;
  const bool done = sound->wave.reloadExternal(ctx);
  return suGuiwEdSampFinishWaveChange(*this, *sound, ctx, done);
}

bool suGuiwEdSamp::afterEdit(suPerfItem* sound, bool apply, bool keepView, bool fitSpan) {
  if (!sound) return false;
  suWaveData& wave = sound->wave;
  const int fit = spanCovering(wave.lengthSeconds());
  if (keepView) {
    if (wave.zoom > fit) wave.zoom = fit;
  } else {
    if (sound == currentSound()) bindWaveViewFormat();
    if (fitSpan) wave.zoom = fit;
  }
  applySpanWidth(*sound);
  showSound(sound);
  if (sound == currentSound()) {
    reloadWaveView();
    waveView().refreshGrids();
  }
  updateRecordTarget();
  sound->refresh();
  invalidateFft();
  if (apply) applyChanges(true, true);
  return true;
}

// ---- Record target

int suGuiwEdSamp::recordTargetKind() const {
  const suPerfItem* sound = currentSound();
  if (!sound) return 1;
  const suWaveData& wave = sound->wave;
  int32_t start = 0, count = 0;
  if (selectedFrames(wave, start, count)) return 3;
  if (wave.selection.cursorShown) return 2;
  if (currentMarker()) return 4;
  if (m_features.hasTempoGrid && wave.currentSet) return 5;
  return 1;
}

bool suGuiwEdSamp::updateRecordTarget() {
  const suPerfItem* sound = currentSound();
  const int kind = recordTargetKind();
  m_recordTarget = kind;
  m_targetStart = 0;
  m_targetCount = 0;
  m_targetFound = false;
  if (sound) {
    const suWaveData& wave = sound->wave;
    switch (kind) {
      case 2:
        m_targetStart = wave.selection.cursorPosition;
        m_targetFound = true;
        break;
      case 3:
        m_targetFound = wave.playRange(m_targetStart, m_targetCount, false, false);
        break;
      case 4: {
        const waveSample* marker = currentMarker();
        m_targetStart = marker->startFrame;
        if (marker->hasEnd && marker->endFrame >= marker->startFrame)
          m_targetCount = marker->endFrame - marker->startFrame + 1;
        m_targetFound = true;
        break;
      }
      case 5:
        m_targetStart = std::max<int32_t>(0, wave.currentSetFrame());
        m_targetFound = true;
        break;
      default:
        break;
    }
  }
  // While recording the caption is the recording's.
  if (!isRecording()) recordButton.setText(recordCaption(kind));
  updateEnabledStates();
  return true;
}

bool suGuiwEdSamp::recordTargetRange(int32_t& start, int32_t& count) const {
  start = m_targetStart;
  count = m_targetCount;
  return m_targetFound;
}

qoStr suGuiwEdSamp::recordCaption(int kind) const {
  static const char* const labels[] = {"全体", "位置", "範囲", "ﾏｰｶ", "ｸﾞﾘｯﾄﾞ"};
  const char* label = kind >= 1 && kind <= 5 ? labels[kind - 1] : labels[0];
  return qoStr("録音(") + qoStr(label) + qoStr(")");
}

// ---- Analyser and FFT rows

bool suGuiwEdSamp::analyserShown() const { return m_view && m_view->flagA; }

bool suGuiwEdSamp::toggleAnalyser() {
  if (analyserShown()) {
    layoutSpectrum();
    // Registered only once the window exists; a hidden row gets no audio.
    if (hwnd && m_analysis)
      registerAnalysis(m_analysis);
    else
      unregisterAnalysis();
  } else {
    unregisterAnalysis();
  }
  resyncControls();
  return true;
}

bool suGuiwEdSamp::registerAnalysis(suAnalysisSet* set) {
  if (set == m_tapped) return true;
  unregisterAnalysis();
  if (!set || !workstation) return true;
  suGuiwEdSampAnalysisTap* tap = new (std::nothrow) suGuiwEdSampAnalysisTap(set);
  if (!tap) return displayFail(__LINE__);
  // postCommand destroys a command it refuses, never the listener.
  if (!workstation->postAddTap(tap)) {
    delete tap;
    return displayFail(__LINE__);
  }
  m_analysisTap = tap;
  m_tapped = set;
  return true;
}

bool suGuiwEdSamp::unregisterAnalysis() {
  suTapListener* tap = m_analysisTap;
  m_analysisTap = nullptr;
  m_tapped = nullptr;
  if (!tap) return true;
  // The render may be feeding it now: it leaves the listeners, and is
  // destroyed, between two blocks.
  if (!workstation || !workstation->postRemoveTapAndDestroy(tap, tap)) return displayFail(__LINE__);
  return true;
}

bool suGuiwEdSamp::toggleFftStrip() {
  const bool shown = m_view && m_view->flagB;
  suGuiwWaveView& view = waveView();
  // The strip is the lower panel: the waveform keeps what the strip and
  // its gap leave of the wave area.
  const int area = view.rect.height - suGuiwWaveView::kRulerBand - suGuiwWaveView::kBottomMargin -
                   view.rangeBarHeight();
  wavePane.setSplit(std::max(1, area - kFftStripHeight - kFftStripGap), kFftStripGap);
  view.setLowerPanelShown(shown);
  resyncControls();
  return true;
}

bool suGuiwEdSamp::fftAvailable() const {
  const suPerfItem* sound = currentSound();
  return m_view && m_view->flagB && sound && sound->spectrumSettings.changed;
}

bool suGuiwEdSamp::invalidateFft() {
  suPerfItem* sound = currentSound();
  if (!sound) return false;
  sound->spectrumSettings.markChanged();
  updateEnabledStates();
  return true;
}

bool suGuiwEdSamp::syncThirdCurve() {
  suPerfItem* sound = currentSound();
  suAnalysisSet* settings = sound ? &sound->spectrumSet : m_analysis;
  if (!settings) return false;
  // The delayed curve exists only where the sound shows a cursor to trail.
  settings->engines[2].enabled = sound && sound->analysisOn && sound->wave.selection.cursorShown &&
                                 settings->engines[3].enabled;
  return true;
}

bool suGuiwEdSamp::layoutSpectrum() {
  analyser.applyWidth();
  analyser.startChanged();
  return analyser.setRect(analyser.rect);
}

bool suGuiwEdSamp::attachAnalysis() {
  suPerfItem* sound = currentSound();
  analyser.attachAnalysis(sound ? &sound->spectrumSet : nullptr);
  layoutSpectrum();
  layoutControls();
  resyncControls();
  return true;
}

bool suGuiwEdSamp::isLogScale() const {
  const suPerfItem* sound = currentSound();
  return sound && sound->spectrumSet.logAxis;
}

bool suGuiwEdSamp::setLogScale(bool on) {
  suPerfItem* sound = currentSound();
  if (!sound) return false;
  sound->spectrumSet.logAxis = on ? 1 : 0;
  attachAnalysis();
  applyChanges(false, true);
  return true;
}

bool suGuiwEdSamp::setRange(int index) {
  suPerfItem* sound = currentSound();
  if (!sound) return false;
  if (index < 1 || index > 8) return displayFail(__LINE__);
  sound->spectrumSet.widthCode = index;
  sound->spectrumSet.updateWidth();
  layoutSpectrum();
  resyncControls();
  return true;
}

bool suGuiwEdSamp::setWidth(int index) {
  suPerfItem* sound = currentSound();
  if (!sound) return false;
  if (index < 1 || index > 8) return displayFail(__LINE__);
  sound->spectrumSet.logOctaves = index;
  return attachAnalysis();
}

bool suGuiwEdSamp::setGridNote(int index) {
  suPerfItem* sound = currentSound();
  if (!sound) return false;
  if (index < 0 || index > 127) return displayFail(__LINE__);
  const suTemperament* tuning = workstation ? workstation->temperamentFor(0) : nullptr;
  if (!tuning) tuning = &displayEqualTuning();
  if (!sound->spectrumSet.setReferenceHz(tuning->noteFrequency(index))) return displayFail(__LINE__);
  refreshViewRange();
  applyChanges(false, true);
  return true;
}

bool suGuiwEdSamp::setAnalyserBits(int index) {
  suPerfItem* sound = currentSound();
  if (!sound) return false;
  if (index < suAnalysisSet::kMinBits || index > suAnalysisSet::kMaxBits) return displayFail(__LINE__);
  if (m_tapped == &sound->spectrumSet) {
    // The engines' blocks are reallocated: not while a block feeds them.
    suGuiwEdSampBitsCommand* command =
        new (std::nothrow) suGuiwEdSampBitsCommand(&sound->spectrumSet, index);
    // The setting itself is the sound's at once (no feed reads it), before
    // the queue hands it on: the field and a save before the next block
    // show the chosen size.
    const int before = sound->spectrumSet.bits;
    sound->spectrumSet.bits = index;
    if (!command || !workstation || !workstation->postCommand(command)) {
      sound->spectrumSet.bits = before;
      return displayFail(__LINE__);
    }
  } else if (!sound->spectrumSet.setBits(index)) {
    return displayFail(__LINE__);
  }
  applyChanges(false, true);
  return true;
}

bool suGuiwEdSamp::setFftBits(int index) {
  suPerfItem* sound = currentSound();
  if (!sound) return false;
  if (index < 8 || index > 12) return displayFail(__LINE__);
  if (!sound->setAnalysisBits(index)) return displayFail(__LINE__);
  sound->spectrumSettings.markChanged();
  applyChanges(false, true);
  return true;
}

bool suGuiwEdSamp::showWaveSwitch() {
  const suPerfItem* sound = currentSound();
  return waveView().setMarkerEditLocked(sound && sound->waveFlag);
}

bool suGuiwEdSamp::reloadWaveView() {
  suGuiwWaveView& view = waveView();
  suPerfItem* sound = currentSound();
  if (!sound) {
    view.setWaveStrip(nullptr);
    view.setSelectionModel(nullptr);
    view.setMarkerList(nullptr);
    view.setGridList(nullptr);
    view.takeCurrentItems(nullptr);
    view.setTotalSamples(0);
    view.setVisibleSamples(0);
    view.setScrollPosition(0);
    return requestRedraw() || true;
  }
  suWaveData& wave = sound->wave;
  view.setWaveStrip(&sound->strip);
  view.setSelectionModel(&wave.selection);
  view.setMarkerList(&wave.marks);
  view.setGridList(&wave.sets);
  view.takeCurrentItems(&wave);
  view.setTotalSamples(wave.frameCount);
  view.setVisibleSamples(wave.viewWidth);
  view.setScrollPosition(wave.viewStart);
  view.layout();
  // The grid lines follow the span and the first frame just taken.
  view.refreshGrids();
  return requestRedraw() || true;
}

bool suGuiwEdSamp::bindWaveViewFormat() {
  suPerfItem* sound = currentSound();
  suGuiwWaveView& view = waveView();
  if (!sound) {
    // Nothing to show: the view's own default, 64-bit float mono.
    view.setWaveStrip(nullptr);
    return view.setFormat(44100.0, 5);
  }
  view.setFormat(sound->wave.sampleRate, sound->wave.typeCode);
  view.setWaveStrip(&sound->strip);
  // The displays follow the wave's rate again.
  return sound->setSampleRate(sound->wave.sampleRate);
}

bool suGuiwEdSamp::refreshAnalyserStrip() { return requestRedraw() || true; }

// ---- Analyser drop lists and the waveform menu

bool suGuiwEdSamp::openRangeList(int id) {
  const suPerfItem* sound = currentSound();
  if (!sound) return false;
  return openChoice(linearRangeList, linearRangeField, id, sound->spectrumSet.widthCode);
}

bool suGuiwEdSamp::openWidthList(int id) {
  const suPerfItem* sound = currentSound();
  if (!sound) return false;
  return openChoice(logRangeList, logRangeField, id, static_cast<int>(sound->spectrumSet.logOctaves));
}

bool suGuiwEdSamp::openNoteList(int id) {
  const suPerfItem* sound = currentSound();
  if (!sound) return false;
  const suTemperament* tuning = workstation ? workstation->temperamentFor(0) : nullptr;
  if (!tuning) tuning = &displayEqualTuning();
  return openChoice(noteList, gridNoteField, id, tuning->nearestNote(sound->spectrumSet.referenceHz));
}

bool suGuiwEdSamp::prepareWaveMenu(int id, suPerfItem* sound) {
  // Only the waveform view has a menu; without a sound it has nothing to
  // act on.
  if (id != kWaveViewId) return displayFail(__LINE__);
  if (!sound) return false;
  suGuiwWaveView& view = waveView();
  const suWaveData& wave = sound->wave;
  // A wave whose frames are an outside file's is only copied from.
  view.setReadOnly(wave.usesExternalFile());
  view.trackSettingsItem = wave.isFlagAClear();
  view.externalFileItem = wave.fileRef.hasExternalFile();
  return view.showContextMenu(this);
}

bool suGuiwEdSamp::refreshWaveView() {
  if (hwnd) requestRedraw();
  return true;
}
