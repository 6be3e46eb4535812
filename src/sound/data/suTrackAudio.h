#pragma once
// The working copy of a tone track's audio: the track's frames run through
// the track's filter stage, with the view window (first frame and length)
// and the waveform strip that pictures it. The copy's samples, view and
// strip are guarded by its own lock, so a render thread may refilter or
// append while the interface thread paints.

#include <cstdint>

#include "qoLock.h"
#include "suFilterStage.h"
#include "suWaveStrip.h"
#include "waveBuffer.h"

class qoDraw;
class suToneTrack;
class suWaveData;
class waveRenderReq;

class suTrackAudio : public waveBuffer {
public:
  // Receives the range a track hands on (to play or to export it).
  class RangeTarget {
  public:
    virtual ~RangeTarget();
    virtual bool takeRange(const waveBuffer& buffer, int32_t start, int32_t length) = 0;
  };

  // Draws the prepared frames of a working copy into a w x h area.
  class DrawTarget {
  public:
    virtual ~DrawTarget();
    virtual bool drawFrames(const waveRenderReq& frames, int x, int y, int w, int h) = 0;
  };

  suTrackAudio();
  ~suTrackAudio() override;
  suTrackAudio(const suTrackAudio&) = delete;
  suTrackAudio& operator=(const suTrackAudio&) = delete;

  // viewLength = n (at least 0); the strip spans n frames and counts as
  // filled up to the frame count. True.
  virtual bool setViewLength(int32_t n);
  // Only when a differs: kept to frameCount - viewLength, then not below 0.
  virtual bool setViewStart(int32_t a);
  // Under the lock, the strip's paint.
  virtual bool paint(qoDraw* target, int x, int y);
  // Under the lock, assignFrom(the track's audio) then filterFrom(track).
  virtual bool assignAndFilter(suToneTrack* track);
  // Frees the samples.
  virtual bool clearSamples();
  // Clears; true without a source, false (empty) for a source without
  // frames; otherwise the source's rate, type and all its frames.
  virtual bool assignFrom(const suWaveData* audio);
  // Hands this buffer and the range that range() gives to the target;
  // false without a target.
  virtual bool handRange(RangeTarget* target, const suWaveData* source, bool fromCursor);
  // The source's selection (true); else, with fromCursor and the source's
  // cursor shown, the cursor to the end (true); else the whole buffer
  // (false). Always kept within this buffer's frames.
  virtual bool range(int32_t* start, int32_t* length, const suWaveData* source,
                     bool fromCursor) const;
  // The strip's vertical scale.
  virtual bool setScale(double scale);
  // Under the lock: the filter's state reset, then the whole of the track's
  // audio filtered into this buffer (same rate and type) through a scratch
  // block of one second. False (logged) without a track, or when the track's
  // rate is below one frame a second (no scratch block could be made).
  virtual bool filterFrom(const suToneTrack* track);
  // The strip cleared, then frames viewStart .. viewStart +
  // min(viewLength, frameCount) appended to it (clipped to the frames).
  virtual bool redrawStrip();
  // The whole buffer prepared for playback, handed to the target; false
  // without frames or target.
  virtual bool drawWhole(DrawTarget* target, int x, int y, int w, int h);
  // Frames start .. start + length - 1 (clipped), the same way.
  virtual bool drawRange(DrawTarget* target, int32_t start, int32_t length, int x, int y, int w,
                         int h);

  suFilterStage filter;
  int32_t viewStart;   // 0
  int32_t viewLength;  // 0: no view yet
  qoLock lock;
  suWaveStrip strip;
};
