#include "qocWaveWriter.h"

#include <windows.h>

#include <cstdio>
#include <new>

#include "pcmKernels.h"
#include "qoFileSafeWriter.h"
#include "qoTrace.h"
#include "qoWinStatus.h"
#include "qocPlayOut.h"
#include "qocWaveExportHost.h"
#include "qocWaveExportSettings.h"
#include "sampleType.h"
#include "suAudioFormat.h"
#include "suFloatGuard.h"
#include "suRack.h"
#include "suWs.h"
#include "waveRiffResult.h"
#include "waveRiffWriter.h"

static const char* const kWaveWriterTag = "qocWaveWriter";
static const char* const kProgressTitle = "オーディオファイルを作成しています。";
static const char* const kPreparingText = "演奏データ作成中";
static const char* const kClosingText = "書き込みを終了しています";

static suWs* rackWorkstation() {
  suRack* rack = suRack::instance();
  return rack ? &rack->workstation : nullptr;
}

qocWaveWriter::qocWaveWriter() : qocWaveWriter(rackWorkstation()) {}

qocWaveWriter::qocWaveWriter(suWs* ws)
    : blockFrames(0), typeCode(0), blockBytes(0), bytesWritten(0), workstation(ws) {
  source.workstation = ws;
}

qocWaveWriter::~qocWaveWriter() {
  freeBuffer();
}

bool qocWaveWriter::freeBuffer() {
  std::vector<unsigned char>().swap(block);
  blockFrames = 0;
  blockBytes = 0;
  return true;
}

bool qocWaveWriter::allocBuffer(const qocWaveExportSettings& settings) {
  freeBuffer();
  typeCode = sampleTypeCode(settings.channels, settings.bits);
  const int frameBytes = settings.bits / 8 * settings.channels;
  // No frames would render nothing and never reach the end of the score.
  if (typeCode == 0 || settings.blockFrames < 1 || frameBytes < 1 ||
      settings.blockFrames > (1 << 27) / frameBytes) {
    traceLog("E:%s:%d\n", kWaveWriterTag, __LINE__);
    return false;
  }
  try {
    block.assign((size_t)settings.blockFrames * frameBytes, 0);
  } catch (const std::bad_alloc&) {
    traceLog("E:%s:%d\n", kWaveWriterTag, __LINE__);
    return false;
  }
  blockFrames = settings.blockFrames;
  blockBytes = blockFrames * frameBytes;
  return true;
}

bool qocWaveWriter::showProgress(qoWinStatus& window) {
  char text[64];
  std::snprintf(text, sizeof text, "%.1lf M Bytes", (double)bytesWritten / 1000000.0);
  return window.setBarText(text);
}

bool qocWaveWriter::prepare(const qocWaveExportSettings& settings) {
  if (!workstation) {
    traceLog("E:%s:%d\n", kWaveWriterTag, __LINE__);
    return false;
  }
  // Nothing live playing left waiting in the workstation's queues.
  workstation->dropEvents();
  workstation->clearMessages();
  source.workstation = workstation;
  if (!source.start(settings.sampleRate, 0)) return false;
  if (!allocBuffer(settings)) {
    source.finish();
    return false;
  }
  bytesWritten = 0;
  return true;
}

bool qocWaveWriter::release() {
  freeBuffer();
  return source.finish();
}

bool qocWaveWriter::renderBlock(bool& ended) {
  // The export renders on the interface thread, which shows its progress
  // between blocks: flush-to-zero and denormals-are-zero only while the
  // performance and the units run.
  suFloatGuard flush;
  const int at = qocPlayOut::frameOf(source.time);
  ended = source.advance(blockFrames);
  return workstation->render(block.data(), blockFrames, typeCode, at);
}

bool qocWaveWriter::putData(qoFileSafeWriter& file, const void* data, int64_t bytes) {
  // Past the size fields the file would claim a wrapped, wrong length.
  if (bytes < 0 || bytesWritten + bytes + riffSizeExtra > riffFieldMax) {
    traceLog("E:%s:%d\n", kWaveWriterTag, __LINE__);
    return false;
  }
  if (!file.write(data, (int)bytes)) {
    traceLog("E:%s:%d\n", kWaveWriterTag, __LINE__);
    return false;
  }
  bytesWritten += bytes;
  return true;
}

bool qocWaveWriter::writeFile(qoStr path, const qocWaveExportSettings& settings) {
  qoWinStatus progress;
  qocWaveExportHost* host = qocWaveExportHost::instance();
  qoWin* owner = host ? host->exportOwnerWindow() : nullptr;
  progress.openFor(owner ? owner->instance : GetModuleHandleA(nullptr), owner ? owner->hwnd : nullptr,
                   kProgressTitle);
  progress.enableCancel("");
  progress.setBarText(kPreparingText);
  if (!prepare(settings)) {
    progress.close();
    return false;
  }
  // Whatever returns before the commit lets the file go: the target stays.
  qoFileSafeWriter file;
  waveRiffWriter riff;
  bool ok = file.begin(path) &&
            riff.writeHeader(file, settings.sampleRate, settings.bits, settings.channels) == waveRiffOk;
  if (!ok) traceLog("E:%s:%d\n", kWaveWriterTag, __LINE__);
  bool interrupted = false;

  if (ok && settings.leadingSeconds > 0) {
    const int frameBytes = settings.bits / 8 * settings.channels;
    std::vector<unsigned char> second;
    try {
      second.resize((size_t)settings.sampleRate * frameBytes);
    } catch (const std::bad_alloc&) {
      traceLog("E:%s:%d\n", kWaveWriterTag, __LINE__);
      ok = false;
    }
    if (ok) pcmFillSilence(second.data(), settings.sampleRate, typeCode);
    for (int s = 0; ok && !interrupted && s < settings.leadingSeconds; ++s) {
      ok = putData(file, second.data(), (int64_t)second.size());
      showProgress(progress);
      interrupted = progress.isCancelled();
    }
  }

  for (bool ended = false; ok && !interrupted && !ended;) {
    // A block the workstation could not render is not written: the export
    // fails as a failed write does, and the old file stays.
    ok = renderBlock(ended);
    if (!ok) traceLog("E:%s:%d\n", kWaveWriterTag, __LINE__);
    if (ok) ok = putData(file, block.data(), blockBytes);
    showProgress(progress);
    interrupted = progress.isCancelled();
  }

  if (ok) progress.setBarText(kClosingText);
  int64_t trailing = (int64_t)(settings.bits / 8) * settings.channels * settings.sampleRate *
                     (int64_t)settings.trailingSeconds;
  interrupted = interrupted || progress.isCancelled();
  while (ok && !interrupted && trailing > 0) {
    bool ended = false;
    if (!renderBlock(ended)) {
      traceLog("E:%s:%d\n", kWaveWriterTag, __LINE__);
      ok = false;
      break;
    }
    const int64_t n = trailing < blockBytes ? trailing : blockBytes;
    ok = putData(file, block.data(), n);
    trailing -= n;
    progress.setPosition(progress.current);
    interrupted = progress.isCancelled();
  }
  release();

  if (ok && riff.finish(file, bytesWritten) != waveRiffOk) ok = false;
  if (ok && !file.commit()) {
    traceLog("E:%s:%d\n", kWaveWriterTag, __LINE__);
    ok = false;
  }
  if (!ok) file.abandon();
  progress.close();
  return ok;
}

bool qocWaveWriter::exportFile(qoStr path, qocWaveExportSettings& settings) {
  if (!workstation) {
    traceLog("E:%s:%d\n", kWaveWriterTag, __LINE__);
    return false;
  }
  suRack* rack = suRack::instance();
  // The device's callback must not render into the workstation while the
  // export does.
  const bool device = rack && workstation == &rack->workstation && rack->audioOutRunning.load();
  suAudioFormat saved;
  saved.assign(workstation->outFormat);
  settings.recompute();
  if (device) rack->stopAudioOut();
  // No device renders now: the output is idle at once, so prepare's drop of
  // what a play left waiting runs before the performance posts its first
  // notes. Left to the first block's drain (the device rendered within the
  // last 2 s), it would drop that block's notes and level with the rest.
  workstation->endOfflineOutput();
  bool ok = workstation->setOutputFormat(settings.sampleRate, settings.bits, settings.blockFrames);
  if (!ok) traceLog("E:%s:%d\n", kWaveWriterTag, __LINE__);
  qocWaveExportHost* host = qocWaveExportHost::instance();
  if (ok) {
    if (host) host->disableExportOwner();
    ok = writeFile(path, settings);
    if (host) host->enableExportOwner();
  }
  workstation->setOutputFormat(saved.rate, saved.bits, saved.frames);
  // The blocks were the export's, not a device's: until a device renders
  // again, commands (a part let go after the export) drain at once.
  workstation->endOfflineOutput();
  if (device) rack->startAudioOut();
  if (host) host->refreshExportOwner();
  return ok;
}
