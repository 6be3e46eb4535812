// Recording into the current sound: the whole wave or a stretch of it.
//
// Threads: the document's recorder hears the workstation's blocks through
// a tap listener (registered last, through the queue) on the audio
// threads, where it calls recordDataCallback and recordEndCallback. The
// data callback touches only the sound's display objects (under the
// sound's lock) and the listener's atomic count; it posts the count to the
// window, which hands it to the view. The end callback posts the end of
// the take; finishRecording runs on the interface thread when that message
// arrives. The listener feeds only the source chosen at the start, so one
// thread at most writes the recorder.
#include "suGuiwEdSamp.h"

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <new>

#include "muiSelOutInfo.h"
#include "qoClock.h"
#include "qoMessageBox.h"
#include "qoTrace.h"
#include "sampleType.h"
#include "suPerfItem.h"
#include "suPerfItemList.h"
#include "suPerfMode.h"
#include "suRack.h"
#include "suSoundUiUtil.h"
#include "suSweep.h"
#include "suTapListener.h"
#include "suValueNames.h"
#include "suWs.h"
#include "waveConvert.h"
#include "waveOpContext.h"
#include "waveSample.h"
#include "waveSampleList.h"
#include "waveSampleSet.h"
#include "waveSampleSetList.h"

namespace {

const char* const kRecordTag = "suGuiwEdSamp";
constexpr UINT kRecordMessage = WM_APP + 100;
constexpr int kSourceInput = 1;
constexpr int kSourceOutput = 2;
// How long the interface thread waits for an end callback that has made
// the recorder idle but not yet returned.
constexpr int kEndCallbackWaitMs = 2000;

bool recordFail(int line) {
  traceLog("E:%s:%d\n", kRecordTag, line);
  return false;
}

// Hands the blocks of the source chosen at the start to the document's
// recorder (raw device blocks, as the recorder stores them) and carries
// what the callbacks share with the interface thread.
class suGuiwEdSampRecordTap : public suTapListener {
public:
  suGuiwEdSampRecordTap(suPerfMode* recorder, int source, HWND window, uint32_t number)
      : recorder(recorder), source(source), window(window), number(number) {}
  bool onRawInput(const void* buffer, int frames, double rate, int typeCode) override {
    if (source == kSourceInput && buffer) recorder->feedFirst(buffer, frames, rate, typeCode);
    return true;
  }
  bool onRawOutput(const void* buffer, int frames, double rate, int typeCode) override {
    if (source == kSourceOutput && buffer) recorder->feedSecond(buffer, frames, rate, typeCode);
    return true;
  }
  bool onMonoInput(const double*, int) override { return true; }
  bool onMonoOutput(const double*, int) override { return true; }

  suPerfMode* const recorder;
  const int source;
  const HWND window;
  const uint32_t number;
  std::atomic<int32_t> count{0};            // frames stored so far
  std::atomic<bool> progressPosted{false};  // a progress message is on its way
  std::atomic<bool> ended{false};           // the end callback is over
};

suGuiwEdSampRecordTap* recordTapOf(suTapListener* listener) {
  return static_cast<suGuiwEdSampRecordTap*>(listener);
}

// The rack's answer: no wave-input device chosen (or no rack at all).
bool audioInputMissing() {
  const suRack* rack = suRack::instance();
  return !rack || rack->audioInDevice.kind == muiSelOutInfo::kNone;
}

// The workstation's format index of a source: 1 output, 2 input.
int formatOfSource(int source) { return source == kSourceInput ? 2 : 1; }

// The view lets go of whatever the pointer was doing: a recording must not
// be edited by a drag that started before it.
void dropPointerAction(suGuiwWaveView& view) {
  if (view.activeTool) view.endTool(false);
  view.selecting = false;
  view.panning = false;
  view.rangeBarDragging = false;
  view.gridDragging = false;
  view.stretching = false;
  view.handleDragging = false;
  view.clearMarkerHit();
  view.clearGridHover();
  view.clearMenuTarget();
  view.pressedMarker = nullptr;
  view.pressedGrid = nullptr;
}

// The recorder's takes, in order, as one buffer of the recording's format.
bool gatherTake(const waveRecorder& rec, waveBuffer& take) {
  const int32_t total = rec.recordedFrames;
  const int32_t frameBytes = sampleTypeFrameBytes(rec.typeCode);
  if (total < 1 || frameBytes < 1) return false;
  waveOpContext ctx;
  if (!take.setFormat(rec.sampleRate, rec.typeCode) || !take.resize(ctx, total, false, false) ||
      !take.data)
    return false;
  int32_t done = 0;
  for (int i = 0; i < rec.takes.count() && done < total; ++i) {
    const waveBuffer* piece = rec.takes.get(i);
    if (!piece || !piece->data) continue;
    // Every take holds frames of the recording's own size.
    if (piece->bytesPerFrame != frameBytes) return false;
    const int32_t n = std::min(piece->frameCount, total - done);
    std::memcpy(take.data + static_cast<int64_t>(done) * frameBytes, piece->data,
                static_cast<size_t>(n) * frameBytes);
    done += n;
  }
  return done == total;
}

}  // namespace

qoStr suGuiwEdSamp::recordingCaption() const {
  return qoStr("録音中(") + rangeModeLabel(m_recordTarget) + qoStr(")");
}

bool suGuiwEdSamp::prepareRecording(suPerfItem* sound, int32_t& limitFrames, int& channels,
                                    double& rate, int& typeCode) {
  limitFrames = 0;
  channels = 0;
  rate = 0.0;
  typeCode = 0;
  if (!sound || !workstation || !m_recorder) return recordFail(__LINE__);
  const int source = m_recorder->mode;
  if (source != kSourceInput && source != kSourceOutput) return recordFail(__LINE__);
  const int which = formatOfSource(source);
  const double sourceRate = workstation->rateOf(which);
  const int code = workstation->typeCodeOf(which);
  // The limit divides by the frame size: a type without one records
  // nothing (and the sound keeps its format).
  const int frameBytes = sampleTypeFrameBytes(code);
  if (frameBytes < 1 || !std::isfinite(sourceRate) || !(sourceRate > 0.0))
    return recordFail(__LINE__);
  // The analysis ring reaches back one transform before each block.
  const int32_t ring = std::max<int32_t>(1 << std::max(1, sound->spectrumSettings.bits),
                                         workstation->framesOf(which));
  waveOpContext ctx;
  const bool ready = sound->resetAll(ctx, ring, sourceRate, code);
  waveView().forgetRemoved(ctx);
  if (!ready) return recordFail(__LINE__);
  const int megabytes = workstation->editorSetting > 0 ? workstation->editorSetting : 64;
  limitFrames = pcmFramesForMegabytes(megabytes, code);
  channels = sampleTypeChannels(code);
  rate = sourceRate;
  typeCode = code;
  return m_recorder->startRecording(sourceRate, code, &recordDataCallback, &recordEndCallback,
                                    limitFrames, reinterpret_cast<intptr_t>(this),
                                    reinterpret_cast<intptr_t>(sound));
}

bool suGuiwEdSamp::startRecording() {
  // 1.
  if (isAuditioning()) return false;
  if (isRecording()) return true;
  // 2. The device is asked for whichever source is chosen.
  if (audioInputMissing()) {
    qoMessageBox local;
    qoMessageBox* boxes = qoMessageBox::instance() ? qoMessageBox::instance() : &local;
    boxes->info(hwnd, "録音を行うには入力デバイスの設定が必要です。");
    return false;
  }
  // 3.
  suGuiwWaveView& view = waveView();
  dropPointerAction(view);
  suPerfItem* sound = currentSound();
  if (!sound) return false;
  // The end of a take comes back as a message: without a window it would
  // never be finished.
  if (!hwnd || !workstation || !m_recorder) return recordFail(__LINE__);
  // A source that cannot be recorded changes nothing.
  const int source = m_recorder->mode;
  if (source != kSourceInput && source != kSourceOutput) return recordFail(__LINE__);
  if (sampleTypeFrameBytes(workstation->typeCodeOf(formatOfSource(source))) < 1)
    return recordFail(__LINE__);

  suWaveData& wave = sound->wave;
  // 5 (first): the whole sound as it is, so that any failure before the
  // recorder runs puts it back as it was, the stretch included.
  m_recordBackup.reset(wave.clone());
  m_recordMarks.reset(new (std::nothrow) waveSampleList());
  m_recordGrids.reset(new (std::nothrow) waveSampleSetList());
  if (!m_recordBackup || !m_recordMarks || !m_recordGrids) {
    dropRecordBackups();
    return recordFail(__LINE__);
  }
  m_recordSound = sound;
  m_recordList = m_tracks;
  // The stored stretch, held to the frames.
  m_recordStretch = m_targetFound;
  m_recordStart = std::max<int32_t>(0, std::min(m_targetStart, wave.frameCount));
  m_recordRemoved = std::max<int32_t>(0, std::min(m_targetCount, wave.frameCount - m_recordStart));
  waveOpContext ctx;
  bool ready = true;
  // 4.
  if (m_recordStretch && m_recordRemoved > 0) {
    ready = wave.deleteRange(ctx, m_recordStart, m_recordRemoved);
    m_targetCount = 0;
  }
  // 5. The markers and grid points around the stretch, for the splice.
  if (ready) {
    ready = m_recordMarks->assign(ctx, wave.marks) && m_recordGrids->assign(ctx, wave.sets);
    m_recordMarkNumber = wave.currentMarkNumber();
    m_recordGridNumber = wave.currentSetNumber();
    wave.clearCurrentBoth();
  }
  view.forgetRemoved(ctx);
  // 6.
  view.setEditable(false);
  wave.selection.reset();
  // 7.
  int32_t limit = 0;
  int channels = 0;
  double rate = 0.0;
  int typeCode = 0;
  const double before = wave.lengthSeconds();
  if (ready) ready = prepareRecording(sound, limit, channels, rate, typeCode);
  // 9. The placeholder spans what the display shows of the recording: the
  // sound's own span code (no workstation setting holds one for
  // recordings); "all" spans the wave as it was.
  if (ready) {
    const double seconds = suValueNames().timeSeconds(wave.zoom, before);
    const double frames = std::trunc(seconds * rate);
    const int32_t placeholder =
        frames >= 1.0 && frames < static_cast<double>(INT32_MAX) ? static_cast<int32_t>(frames) : 1;
    ready = wave.setFormatAndResize(ctx, placeholder, rate, typeCode) && wave.clear();
  }
  m_recordNumber += 1;
  suGuiwEdSampRecordTap* tap =
      ready ? new (std::nothrow) suGuiwEdSampRecordTap(m_recorder, source, hwnd, m_recordNumber)
            : nullptr;
  if (!tap) {
    // Nothing was recorded yet (no listener): the recorder ends silently
    // and the sound is what it was.
    if (!m_recorder->isIdle()) m_recorder->recorder.reset();
    restoreRecordBackup(sound);
    dropRecordBackups();
    applyEditMode();
    afterEdit(sound, false, true, false);
    return recordFail(__LINE__);
  }
  // 8.
  view.setRecordingLabel(recordingCaption());
  view.setRecordingLimit(limit);
  view.setFormat(rate, typeCode);
  view.setRecordedFrames(0);
  // 9 (rest): the span code stays the sound's.
  sound->refresh();
  wave.scrollToEnd();
  // 10.
  m_recordTap = tap;
  m_recordPending = true;
  showSound(sound);
  sound->refresh();
  recordButton.pressed = true;
  // Last: from here on blocks arrive.
  if (!workstation->postAddTap(tap)) {
    m_recordTap = nullptr;
    m_recordPending = false;
    delete tap;
    m_recorder->recorder.reset();
    recordButton.pressed = false;
    view.clearRecordingStatus();
    restoreRecordBackup(sound);
    dropRecordBackups();
    applyEditMode();
    afterEdit(sound, false, true, false);
    return recordFail(__LINE__);
  }
  return resyncControls();
}

bool suGuiwEdSamp::finishRecording(suPerfItem* sound) {
  suGuiwEdSampRecordTap* tap = recordTapOf(m_recordTap);
  if (!m_recordPending || !tap || !sound || sound != m_recordSound || !m_recorder)
    return recordFail(__LINE__);
  // The takes are read only once no block writes them.
  if (!m_recorder->isIdle()) return recordFail(__LINE__);
  for (int waited = 0; !tap->ended.load() && waited < kEndCallbackWaitMs; ++waited) Sleep(1);
  m_recordPending = false;
  // 1.
  releaseRecordTap();
  suGuiwWaveView& view = waveView();
  waveRecorder& rec = m_recorder->recorder;
  // A sound deleted meanwhile is not written to (it may be gone).
  if (!m_recordList || m_recordList->indexOf(sound) < 0) {
    rec.reset();
    dropRecordBackups();
    view.clearRecordingStatus();
    recordButton.pressed = false;
    applyEditMode();
    updateRecordTarget();
    return recordFail(__LINE__);
  }
  // 2. A take without frames (stopped at once, or every block refused)
  // leaves the sound as it was rather than empty.
  waveBuffer take;
  const int32_t expected = m_recordStretch ? 0 : sound->wave.frameCount;
  bool kept = gatherTake(rec, take);
  rec.reset();  // the takes' memory goes now
  waveOpContext ctx;
  if (kept) kept = sound->wave.takeOver(ctx, take);
  if (kept && sound->wave.frameCount < expected) {
    sound->lock.enter();
    sound->setDisplayCursor(expected);
    sound->lock.leave();
  }
  // 3.
  if (kept && m_recordStretch) kept = spliceRecording(sound);
  if (!kept) restoreRecordBackup(sound);
  view.forgetRemoved(ctx);
  // 4.
  dropRecordBackups();
  view.clearRecordingStatus();
  // 5.
  if (sound == currentSound()) {
    bindWaveViewFormat();
    zoomAll();
  }
  // 6.
  applyChanges(true, kept);
  invalidateFft();
  applyEditMode();
  recordButton.pressed = false;
  updateRecordTarget();
  return kept || recordFail(__LINE__);
}

bool suGuiwEdSamp::spliceRecording(suPerfItem* sound) {
  if (!sound) return false;
  if (!m_recordBackup || !m_recordMarks || !m_recordGrids || !m_recordStretch)
    return recordFail(__LINE__);
  const suWaveData& backup = *m_recordBackup;
  suWaveData& wave = sound->wave;
  const double takeRate = wave.sampleRate;
  // 1. The count divides by the recording's rate: none to divide by
  // splices nothing.
  if (!std::isfinite(takeRate) || !(takeRate > 0.0)) {
    restoreRecordBackup(sound);
    return recordFail(__LINE__);
  }
  waveOpContext ctx;
  // 3. The recording in the backup's rate and type.
  waveBuffer recorded;
  if (!recorded.copyRange(ctx, wave, 0, wave.frameCount) ||
      ((recorded.sampleRate != backup.sampleRate || recorded.typeCode != backup.typeCode) &&
       !waveConvertFormat(ctx, recorded, backup.sampleRate, backup.typeCode))) {
    restoreRecordBackup(sound);
    return recordFail(__LINE__);
  }
  const int32_t n = recorded.frameCount;
  // 2. Head and tail of the wave as it was, around the stretch that left.
  const int32_t head = std::min(m_recordStart, backup.frameCount);
  const int32_t tailStart = std::min(backup.frameCount, head + m_recordRemoved);
  const int32_t tail = backup.frameCount - tailStart;
  const int64_t total = static_cast<int64_t>(head) + n + tail;
  waveBuffer joined;
  const int32_t frameBytes = sampleTypeFrameBytes(backup.typeCode);
  if (total > INT32_MAX || frameBytes < 1 ||
      !joined.setFormat(backup.sampleRate, backup.typeCode) ||
      !joined.resize(ctx, static_cast<int32_t>(total), false, false) ||
      (total > 0 && !joined.data)) {
    restoreRecordBackup(sound);
    return recordFail(__LINE__);
  }
  uint8_t* out = joined.data;
  if (head > 0) std::memcpy(out, backup.data, static_cast<size_t>(head) * frameBytes);
  out += static_cast<int64_t>(head) * frameBytes;
  if (n > 0) std::memcpy(out, recorded.data, static_cast<size_t>(n) * frameBytes);
  out += static_cast<int64_t>(n) * frameBytes;
  if (tail > 0)
    std::memcpy(out, backup.data + static_cast<int64_t>(tailStart) * frameBytes,
                static_cast<size_t>(tail) * frameBytes);
  if (!wave.takeOver(ctx, joined)) {
    restoreRecordBackup(sound);
    return recordFail(__LINE__);
  }
  // 4.
  wave.select(m_recordStart, n);
  // 5.
  if (!wave.marks.assign(ctx, *m_recordMarks) || !wave.sets.assign(ctx, *m_recordGrids)) {
    restoreRecordBackup(sound);
    return recordFail(__LINE__);
  }
  wave.shiftMarks(m_recordStart, n);
  // 6.
  wave.tidyMarks();
  wave.setCurrentMark(wave.markAt(m_recordMarkNumber), false);
  wave.setCurrentSet(wave.setAt(m_recordGridNumber), false);
  wave.clampMarks(ctx);
  wave.refreshMarks();
  waveView().forgetRemoved(ctx);
  // 7.
  return afterEdit(sound, false, false, false);
}

void suGuiwEdSamp::recordDataCallback(const void* frames, int32_t count, double rate,
                                      int32_t typeCode, intptr_t user, intptr_t userArg) {
  suGuiwEdSamp* editor = reinterpret_cast<suGuiwEdSamp*>(user);
  suPerfItem* sound = reinterpret_cast<suPerfItem*>(userArg);
  if (!editor || !sound || count < 1) return;
  suPerfMode* recorder = editor->m_recorder;
  suGuiwEdSampRecordTap* tap = recordTapOf(editor->m_recordTap);
  if (!recorder || !tap) return;
  const bool draw = recorder->modeFlag != 0;
  sound->appendBlockToDisplays(frames, 0, count, rate, typeCode, draw, true);
  if (recorder->isIdle()) return;
  const int32_t taken = tap->count.fetch_add(count) + count;
  if (draw) {
    sound->lock.enter();
    sound->setDisplayCursor(taken);
    sound->lock.leave();
  }
  // One progress message at a time: the window reads the latest count.
  if (!tap->progressPosted.exchange(true))
    PostMessageA(tap->window, kRecordMessage, kRecordProgress, static_cast<LPARAM>(tap->number));
}

uint8_t suGuiwEdSamp::recordEndCallback(intptr_t user, intptr_t, int32_t reason) {
  suGuiwEdSamp* editor = reinterpret_cast<suGuiwEdSamp*>(user);
  if (!editor) return 0;
  if (reason == 1) {
    // The limit is reached: the next block ends the take, this one is
    // dropped so the take keeps what came up to the limit.
    editor->stopRecording();
    return 1;
  }
  suGuiwEdSampRecordTap* tap = recordTapOf(editor->m_recordTap);
  if (!tap) return 0;
  if (!PostMessageA(tap->window, kRecordMessage, kRecordFinished, static_cast<LPARAM>(tap->number)))
    traceLog("E:%s:%d\n", kRecordTag, __LINE__);
  // The last the audio side touches of the editor.
  tap->ended.store(true);
  return 0;
}

bool suGuiwEdSamp::onAppMessage100(WPARAM wParam, LPARAM lParam) {
  suGuiwEdSampRecordTap* tap = recordTapOf(m_recordTap);
  // A message of a take finished already (or of none) changes nothing.
  if (!m_recordPending || !tap || static_cast<uint32_t>(lParam) != tap->number) return true;
  if (wParam == kRecordProgress) {
    tap->progressPosted.store(false);
    waveView().setRecordedFrames(tap->count.load());
    requestRedraw();
    return true;
  }
  if (wParam == kRecordFinished) finishRecording(m_recordSound);
  return true;
}

bool suGuiwEdSamp::closeRecording() {
  if (!m_recordPending || !m_recorder) return true;
  m_recorder->stopRecording();
  // The stop takes effect with the next block; a source that delivers none
  // any more is ended here after kRecorderWaitMs, as that block would have.
  waveRecorder& rec = m_recorder->recorder;
  int32_t seen = rec.offeredFrames;
  uint32_t since = qoTimeMs();
  while (!m_recorder->isIdle()) {
    if (rec.offeredFrames != seen) {
      seen = rec.offeredFrames;
      since = qoTimeMs();
    } else if (qoTimeMs() - since >= static_cast<uint32_t>(kRecorderWaitMs)) {
      traceLog("E:%s:%d\n", kRecordTag, __LINE__);
      rec.requestStop();
      rec.onData(nullptr, 0, rec.sampleRate, rec.typeCode);
      break;
    }
    qoWaitMs(1);
  }
  if (m_recordPending) finishRecording(m_recordSound);
  return true;
}

bool suGuiwEdSamp::restoreRecordBackup(suPerfItem* sound) {
  if (!sound || !m_recordBackup) return recordFail(__LINE__);
  waveOpContext ctx;
  const bool done = sound->wave.copyFrom(ctx, *m_recordBackup);
  waveView().forgetRemoved(ctx);
  sound->setSampleRate(sound->wave.sampleRate);
  if (sound == currentSound()) bindWaveViewFormat();
  return done || recordFail(__LINE__);
}

bool suGuiwEdSamp::dropRecordBackups() {
  m_recordBackup.reset();
  m_recordMarks.reset();
  m_recordGrids.reset();
  m_recordMarkNumber = 0;
  m_recordGridNumber = 0;
  return true;
}

bool suGuiwEdSamp::releaseRecordTap() {
  suTapListener* tap = m_recordTap;
  m_recordTap = nullptr;
  if (!tap) return true;
  // The render may be handing it a block now: it leaves the hub, and is
  // destroyed, between two blocks.
  if (!workstation || !workstation->postRemoveTapAndDestroy(tap, tap)) return recordFail(__LINE__);
  return true;
}
