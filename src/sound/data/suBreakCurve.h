#pragma once
// The pitch curve of a tone: breakpoints in whole milliseconds and percent
// kept in time order, the switch and range of the tone editor's pitch panel,
// and the start point whose value the curve starts from.

#include <cstdint>

#include "suOwnedList.h"

class suCurvePoint {
public:
  // Time 0, value 0, curve 0, scaled time 0.
  suCurvePoint();
  virtual ~suCurvePoint();

  // All four fields. True.
  virtual bool copyFrom(const suCurvePoint& other);
  virtual suCurvePoint* clone() const;
  // Whole milliseconds, cut towards 0; anything not >= 0 (NaN too) gives 0,
  // times beyond the int32 range stop at its end. True.
  virtual bool setTime(double seconds);
  // Seconds.
  virtual double time() const;
  // Both kept to -100 .. 100. True.
  virtual bool setValue(int32_t value);
  virtual bool setCurve(int32_t curve);
  virtual double scaledTime() const;

  int32_t milliseconds() const { return m_time; }
  // Anything below 0 gives 0.
  void setMilliseconds(int64_t ms);
  int32_t value() const { return m_value; }
  int32_t curve() const { return m_curve; }
  void setScaledTime(double t) { m_scaledTime = t; }

private:
  int32_t m_time;
  int32_t m_value;
  int32_t m_curve;
  double m_scaledTime;
};

class suBreakCurve {
public:
  // Disabled, range 1.0, one point at 200 ms, value 0, curve -50.
  suBreakCurve();
  suBreakCurve(const suBreakCurve&) = delete;
  suBreakCurve& operator=(const suBreakCurve&) = delete;
  virtual ~suBreakCurve();

  // Switch, range, start point and a clone of every point. False when a
  // point could not be copied.
  virtual bool copyFrom(const suBreakCurve& other);
  // Deletes every listed point (the start point stays). True.
  virtual bool clear();
  virtual suCurvePoint* append(suCurvePoint* point);
  // Takes the point; null, with the point deleted, for an index below 0 or
  // above the count.
  virtual suCurvePoint* insertAt(int32_t index, suCurvePoint* point);
  virtual suCurvePoint* pointAt(int32_t index) const;
  virtual suCurvePoint* last() const;
  // Deletes the point; false outside the list.
  virtual bool removeAt(int32_t index);
  virtual int32_t indexOf(const suCurvePoint* point) const;
  // Each time = trunc(ms x factor), kept at 0 or above. True.
  virtual bool scaleTimes(double factor);
  // Adds trunc(seconds x 1000) ms to every point from index from on. True.
  virtual bool shiftTimes(int32_t from, double seconds);
  // Kept to 0 .. 64; NaN gives 0. True.
  virtual bool setRange(double semitones);
  // Seconds between point a and point b; a missing a counts as 0, a
  // missing b as the end time.
  virtual double interval(int32_t a, int32_t b) const;
  // Seconds; 0 without points.
  virtual double endTime() const;
  // By milliseconds, stable. True.
  virtual bool sort();
  // Every point's scaled time = its time in seconds x factor. True.
  virtual bool setScale(double factor);
  // Scaled time of the last point; 0 without points.
  virtual double scaledEnd() const;

  int32_t count() const { return m_points.count(); }
  double range() const { return m_range; }

  uint8_t enabled;  // 0: the pitch panel's switch
  suCurvePoint startPoint;

private:
  double m_range;
  suOwnedList<suCurvePoint> m_points;
};
