#pragma once
// The amplitude envelope of a tone: breakpoints of (time in seconds, level,
// curvature) kept in time order, with the scaled time (the players' unit,
// for instance samples) that setScale writes into each point.

#include <cstdint>

#include "suOwnedList.h"

class suEnvPoint {
public:
  // Time 0, level 1.0, curvature 0, scaled time 0.
  suEnvPoint();
  // Stored as given, unlimited; scaled time 0.
  suEnvPoint(double time, double level, double curve);
  virtual ~suEnvPoint();

  // All four fields. True.
  virtual bool copyFrom(const suEnvPoint& other);
  // A new point with this one's fields.
  virtual suEnvPoint* clone() const;
  // Anything not >= 0 (NaN too) gives 0. True.
  virtual bool setTime(double seconds);
  virtual double time() const;
  // Kept to 0 .. 1; NaN gives 0. True.
  virtual bool setLevel(double level);
  // Kept to -1 .. 1; NaN gives -1. True.
  virtual bool setCurve(double curve);
  virtual double scaledTime() const;

  double level() const { return m_level; }
  double curve() const { return m_curve; }
  void setScaledTime(double t) { m_scaledTime = t; }

private:
  double m_time;
  double m_level;
  double m_curve;
  double m_scaledTime;
};

class suEnvelope {
public:
  // The three default points (0.05, 1.0, -0.2), (0.2, 0.5, -0.4),
  // (1.0, 0.0, -0.4).
  suEnvelope();
  suEnvelope(const suEnvelope&) = delete;
  suEnvelope& operator=(const suEnvelope&) = delete;
  virtual ~suEnvelope();

  // The three settings and a clone of every point. False when a point
  // could not be copied.
  virtual bool copyFrom(const suEnvelope& other);
  // Deletes every point. True.
  virtual bool clear();
  // Takes the point; null (point deleted) when it cannot be kept.
  virtual suEnvPoint* append(suEnvPoint* point);
  // Takes the point; null, with the point deleted, for an index below 0 or
  // above the count.
  virtual suEnvPoint* insertAt(int32_t index, suEnvPoint* point);
  virtual suEnvPoint* pointAt(int32_t index) const;
  // Deletes the point; false outside the list.
  virtual bool removeAt(int32_t index);
  // -1 when absent.
  virtual int32_t indexOf(const suEnvPoint* point) const;
  // Every time multiplied by factor (kept at 0 or above). True.
  virtual bool scaleTimes(double factor);
  // Adds seconds to the time of every point from index from on (kept at 0
  // or above). True.
  virtual bool shiftTimes(int32_t from, double seconds);
  // True when the last point holds a level above 0.
  virtual bool sustains() const;
  virtual double timeFactor(double key = 0.0) const;
  // Time of point b minus time of point a; a missing a counts as 0, a
  // missing b as the end time.
  virtual double interval(int32_t a, int32_t b) const;
  // Time of the last point; 0 without points.
  virtual double endTime() const;
  // By time, stable; times closer than 10 microseconds count as equal.
  virtual bool sort();
  // Every point's scaled time = time x factor. True.
  virtual bool setScale(double factor);
  // Scaled time of the last point; 0 without points.
  virtual double scaledEnd() const;
  virtual double scaledEndFor(double key) const;

  int32_t count() const { return m_points.count(); }

  // Kept and copied for the players and editors that read them; the tone
  // files do not store them.
  int32_t setting1;  // 60
  int32_t setting2;  // 0
  int32_t setting3;  // 0

private:
  suOwnedList<suEnvPoint> m_points;
};
