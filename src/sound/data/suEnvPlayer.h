#pragma once
// Players that turn a tone's curves into one value per sample. Callers
// drive them with a rising sample clock: setup once, then valueAt at 0, 1,
// 2, ... (or at sparser rising positions for a drawing). Each call completes
// at most one segment, and the next segment starts at that call's clock, so
// sparse queries stretch every segment by up to one query step.
// The curves are not owned and must outlive the player.

#include <cstdint>

class suEnvelope;
class suBreakCurve;

// Plays a volume curve: levels 0 .. 1, starting at 0 at clock 0 and holding
// the last point's level after it.
class suEnvPlayer {
public:
  suEnvPlayer();
  virtual ~suEnvPlayer();

  // Starts the next segment at clock now (samples). True.
  virtual bool advance(double now);
  // curve may be null (the player then answers 0); useStoredTimes reads the
  // points' own times, otherwise their scaled times. Rewinds.
  virtual bool setup(const suEnvelope* curve, double sampleRate, bool useStoredTimes);
  // Back to the start of the curve at clock 0. True.
  virtual bool rewind();
  virtual double valueAt(double now);

  const suEnvelope* curve;
  double sampleRate;  // 44100.0
  bool useStoredTimes;
  int32_t nextIndex;
  int32_t count;
  double previousTime;  // seconds
  double segmentStart;  // samples
  double segmentLength;  // samples
  double curvature;
  double startLevel;
  double endLevel;
};

// Plays a pitch curve: levels -1 .. 1 from the curve's start point, ending
// at 0 when its last point's time has passed. The owner turns the value v
// into a pitch factor 2^(v x rangeOctaves) while active is true.
class suEnvPlayerKey {
public:
  suEnvPlayerKey();
  virtual ~suEnvPlayerKey();

  // Starts the next segment at clock now; past the last point it clears
  // active. True.
  virtual bool advance(double now);
  // curve may be null (the player then answers 0 and is inactive). Rewinds.
  virtual bool setup(const suBreakCurve* curve, double sampleRate, bool useStoredTimes);
  // Back to the start point at clock 0; active again when the curve is
  // switched on. True.
  virtual bool rewind();
  virtual double valueAt(double now);

  const suBreakCurve* curve;
  double sampleRate;  // 44100.0
  bool useStoredTimes;
  bool active;
  int32_t nextIndex;
  int32_t count;
  double previousTime;
  double segmentStart;
  double segmentLength;
  double curvature;
  double startLevel;
  double endLevel;
  double rangeOctaves;  // 1/12; the curve's range / 12 after setup, 1.0 without a curve
};
