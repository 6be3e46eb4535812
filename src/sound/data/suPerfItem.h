#pragma once
// One recorded or imported sound of a performance instrument: its wave with
// the marks that become keys, key information and layer descriptor, its
// own release and fixed-pitch switch, the variation set it belongs to (not
// owned), a filter stage, and the analysis view the sampler editor shows
// for it: a waveform strip and a spectrogram over the visible window, with
// spectrum settings and an analysis cursor that trails the wave's cursor
// by analysisOffset seconds. Slot order of the virtual operations is part
// of the contract.
//
// Threads: the model belongs to the interface thread. A recording hands
// its blocks to appendToDisplays / appendBlockToDisplays on the capture
// thread; those, and every operation that redraws the strip or the
// spectrogram or replaces the analysis ring, hold lock, while painting
// takes only the renderer's own lock.

#include <cstdint>

#include "qoLock.h"
#include "qoStr.h"
#include "suFilterStage.h"
#include "suSonogram.h"
#include "suAnalysisSet.h"
#include "suAnalysisSettings.h"
#include "suWaveData.h"
#include "suWaveStrip.h"
#include "waveBuffer.h"
#include "waveCurve.h"
#include "waveKeyInfo.h"
#include "waveRef.h"

class suVarSet;
class waveAudioFormat;
class waveOpContext;

class suPerfItem {
public:
  // Every member's defaults, then updateSpectrogramRange, display level,
  // analysis gain and sensitivity 0, and the settings marked changed.
  suPerfItem();
  // The wave frees its data through a context of its own.
  virtual ~suPerfItem();

  // setSampleRate with the record's rate, a second of silence, and the
  // settings' transform order. False when the silence cannot be had.
  virtual bool setup(waveOpContext& ctx, const waveAudioFormat& format);
  // After reading: the marks rebuilt, the display level, spectrogram range,
  // rates and orders applied again, both analyses and the overview redone.
  virtual bool refreshAfterLoad();
  // The settings' bits (held to 8 .. 12) and the spectrogram's order.
  virtual bool setAnalysisBits(int n);
  // The analysis ring takes the wave's format and 2 x frames frames of
  // silence, and analysisRef views it. False (logged, ring empty) for
  // frames < 1 or without memory.
  virtual bool prepareAnalysisBuffer(int32_t frames);
  // Name, switches (protect and wave marks too), offsets, release,
  // display level, wave, key information, layer, both spectrum settings
  // and the variation set; never the filter stage. False when the wave cannot be copied.
  virtual bool copyFrom(waveOpContext& ctx, const suPerfItem& other);
  // A new item through copyFrom; null on failure.
  virtual suPerfItem* clone() const;
  // The first and second analysis engines take the rate (and clear).
  virtual bool setEngine1Rate(double rate);
  virtual bool setEngine2Rate(double rate);
  // The spectrogram, its range, and the third and fourth engines.
  virtual bool setSampleRate(double rate);
  virtual bool clearWave(waveOpContext& ctx);
  // frames >= 1: 44100 Hz 16-bit mono silence of that length; else the wave
  // is freed and the answer false.
  virtual bool makeSilence(waveOpContext& ctx, int32_t frames);
  // With a view, the strip is cleared and the visible window drawn into it.
  virtual bool renderOverview();
  virtual bool renderStrip();
  // The spectrogram is cleared and the visible window analysed into it.
  virtual bool renderSpectrogram();
  // renderOverview.
  virtual bool refresh();
  // count frames of the reader from its cursor + start: to the strip, and to
  // the spectrogram through the analysis ring, which keeps the frames
  // before them for the analysis. Capture thread. False when a display
  // refuses (a reader of another format than the ring, no ring).
  virtual bool appendToDisplays(const waveRef& reader, int32_t start, int32_t count, bool toStrip,
                                bool toSpectrogram);
  // The same for frames start .. start + frames - 1 of a plain block of the
  // rate and sample type code.
  virtual bool appendBlockToDisplays(const void* samples, int32_t start, int32_t frames,
                                     double rate, int32_t type, bool toStrip, bool toSpectrogram);
  // Cleared; the settings marked changed.
  virtual bool resetSpectrogram();
  // Remembers the view start and width and the spectrogram's frames written
  // and ring positions, which viewStateChanged compares with.
  virtual bool saveViewState();
  virtual bool viewStateChanged() const;
  // Marks and entries to the context, both displays cleared, the wave's
  // format, the analysis ring of frames and the rates: ready to record.
  virtual bool resetAll(waveOpContext& ctx, int32_t frames, double rate, int32_t type);
  // The strip's cursor and the spectrogram's frames written.
  virtual bool setDisplayCursor(int32_t frame);
  virtual bool displayCursorToEnd();
  // The wave's cursor frame minus analysisFramesOf.
  virtual int32_t analysisFrame() const;
  // analysisOffset = max(0, cursor frame - frame) / rate; a rate that is no
  // positive number leaves it as it is (false).
  virtual bool setAnalysisFrame(int32_t frame);
  virtual double analysisViewPosition() const;
  // trunc(rate x analysisOffset); 0 for a rate that is no positive number.
  virtual int32_t analysisFramesOf() const;
  // The fourth engine at the cursor (cleared without one), then
  // updateAnalysisA.
  virtual bool updateAnalysisB();
  // The third engine at the analysis frame while analysisOn, else cleared.
  virtual bool updateAnalysisA();
  // The settings' width code (held to 1 .. 8), then the range.
  virtual bool setSpectrogramValue(int n);
  virtual bool setAnalysisRangeStart(double hz);
  // The window fitted below half the wave's rate, given to the spectrogram.
  virtual bool updateSpectrogramRange();
  // At most the wave's frames, not below 0; both displays' rings span it.
  virtual bool setViewWidth(int32_t frames);
  // setViewWidth of the seconds at the wave's rate; scrolls to the end when
  // the view would pass it.
  virtual bool setViewSeconds(double seconds);
  virtual double getDisplayLevel() const;
  // -1 .. 1; displayFactor = 100^x, the strip's scale.
  virtual bool setDisplayLevel(double x);
  virtual bool setAnalysisGain(double x);
  virtual double analysisGain() const;
  virtual bool setAnalysisSensitivity(double x);
  virtual double analysisSensitivity() const;
  virtual bool clearOwnRelease();
  // 0 .. 20 seconds; ownRelease set.
  virtual bool setReleaseTime(double seconds);
  virtual double getReleaseTime() const;
  virtual bool setReleaseMs(double ms);
  virtual double getReleaseMs() const;
  // "OFF" without a variation set.
  virtual qoStr varSetName() const;
  // The item list's two three-integer broadcasts; no item state depends
  // on them yet. True.
  virtual bool notifyA(int32_t a, int32_t b, int32_t c);
  virtual bool notifyB(int32_t a, int32_t b, int32_t c);

  qoStr name;
  uint8_t enabled;        // takes part when contents are built
  int32_t code;           // kept and copied
  double displayLevel;    // -1 .. 1
  uint8_t analysisOn;     // the analysis cursor is shown and analysed
  double analysisOffset;  // seconds the analysis cursor trails the wave's cursor
  suWaveData wave;
  waveKeyInfo keyInfo;
  waveCurve layer;
  suFilterStage filter;
  suAnalysisSet spectrumSet;
  suAnalysisSettings spectrumSettings;
  uint8_t ownRelease;  // releaseTime is used
  double releaseTime;  // seconds, 0 .. 20
  uint8_t fixedPitch;  // plays without following the requested pitch
  // The sampler editor's two marks of a track. Kept in memory and copied
  // with the item; the stored item record has no place for them.
  uint8_t protect;   // the user marked the track as not to be changed
  uint8_t waveFlag;  // the user marked the track's wave
  suVarSet* varSet;    // not owned
  waveBuffer analysisBuffer;  // ring of recent frames for the spectrogram
  waveRef analysisRef;        // views analysisBuffer; its cursor is the next frame
  qoLock lock;
  suWaveStrip strip;
  suSonogram spectrogram;
  double displayFactor;  // 100^displayLevel

private:
  suPerfItem(const suPerfItem&) = delete;
  suPerfItem& operator=(const suPerfItem&) = delete;

  // The visible window: its first frame and min(frames, view width).
  void visibleWindow(int32_t& start, int32_t& count) const;
  // Copies count frames from the reader's cursor + start into the analysis
  // ring at its cursor; the cursor stays. Held lock.
  bool writeToRing(const waveRef& reader, int32_t start, int32_t count);

  int32_t m_savedViewStart;
  int32_t m_savedViewWidth;
  int32_t m_savedWritten;
  int32_t m_savedColumns;
};
