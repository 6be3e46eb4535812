#pragma once
// A named stretch of audio in the synthesised-tone document: the tone's own sound
// (kind 1, "ｻｳﾝﾄﾞ") or an ordinary track (kind 2, Tr01, Tr02 ...), with its
// spectrum analysis, its filtered working copy, a view window over that
// copy and an analysis cursor (the cursor of the audio's selection). The
// track's lock guards its audio. Slot order of the virtual operations is
// part of the contract.

#include <cstdint>

#include "qoLock.h"
#include "qoStr.h"
#include "suAnalysisSet.h"
#include "suTrackAudio.h"
#include "suWaveData.h"

class waveOpContext;

class suToneTrack {
public:
  static constexpr int32_t kSound = 1;
  static constexpr int32_t kTrack = 2;

  // What replaceAudio renders from: it names its frame count and rate, then
  // renders itself into the track's audio (64-bit float mono).
  class Source {
  public:
    virtual ~Source();
    virtual int32_t frameCount() const = 0;
    virtual double sampleRate() const = 0;
    virtual bool renderInto(waveBuffer& audio, intptr_t a, intptr_t b) = 0;
  };

  suToneTrack();
  // clearAudio, then the members.
  virtual ~suToneTrack();
  suToneTrack(const suToneTrack&) = delete;
  suToneTrack& operator=(const suToneTrack&) = delete;

  // Name, code, level, the analysis, the working copy's filter settings,
  // the audio (within ctx), then the working copy refiltered. The kind is
  // the new track's own. False (logged) when the audio cannot be copied.
  virtual bool copyFrom(waveOpContext& ctx, const suToneTrack& other);
  // A new track, constructed and copied; null (logged) on failure.
  virtual suToneTrack* clone() const;
  // To the fourth analysis engine and to the working copy's filter.
  virtual bool setSampleRate(double rate);
  // The audio comes from an outside file, or this is the tone's sound.
  virtual bool testExternal() const;
  virtual bool testPlain() const;
  virtual bool clearAudio();
  // clearAudio; false when frames < 1; else frames of silence at the rate
  // in the type. False (logged) for a rate or type the audio refuses.
  virtual bool createSilence(int32_t frames, double rate, int32_t typeCode);
  virtual bool refreshWorking();
  // viewLength = trunc(seconds x rate) (kept within 0 .. int32); fitView
  // when the view reaches past the audio's frames.
  virtual bool setViewSeconds(double seconds);
  // viewStart = frame count - viewLength, not below 0.
  virtual bool fitView();
  // Silence of the source's frame count at its rate (64-bit float mono),
  // the cursor rescaled to the new rate, the source rendered in, the
  // working copy refiltered and the cursor analysed. False (logged, audio
  // unchanged) without a source or for a source with no frames or no
  // positive rate.
  virtual bool replaceAudio(Source* source, intptr_t a, intptr_t b);
  virtual bool applySettings();
  virtual double level() const;
  // -1 .. 1.
  virtual bool setLevel(double value);
  // The strip's scale = 100^level.
  virtual bool applyLevel();
  // x 0 .. 1 across the view.
  virtual bool setCursorAtView(double x);
  // (cursor - viewStart) / viewLength; 0 while there is no view.
  virtual double cursorInView() const;
  // (frame - viewStart) / viewLength; 0 while there is no view.
  virtual double viewFraction(double frame) const;
  virtual bool resetCursor();
  virtual bool clearSelection();
  // Cursor shown: the fourth engine analyses the working copy there; else
  // that engine is cleared.
  virtual bool analyseCursor();
  virtual bool rebuild();

  int32_t kind;  // kTrack
  qoStr name;
  int32_t code;   // 7; the tone editor's
  double levelValue;  // -1 .. 1, 0.0
  suAnalysisSet analysis;
  qoLock lock;
  suWaveData audio;
  suTrackAudio working;
};
