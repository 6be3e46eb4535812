#pragma once
// The room of an ambience: a listener with two ears at listenerHeight,
// spaced earSpacing apart along x, and sources placed around them. Turns a
// source position into per-ear arrival times, levels and high cuts, keeps
// sources inside the room and maps positions to and from the ambience
// editor's screen. The setters clamp and store; maxDelay follows only
// through reset and copyFrom.

#include "suPoint3d.h"

class suRoomParams {
public:
  // Runs reset.
  suRoomParams();
  suRoomParams(const suRoomParams& other);
  suRoomParams& operator=(const suRoomParams&) = delete;
  virtual ~suRoomParams();

  // The defaults, then maxDelay = maxDelayTime. True.
  virtual bool reset();
  // The ten values. True.
  virtual bool copyFrom(const suRoomParams& other);
  // A new copy; null without memory.
  virtual suRoomParams* clone() const;
  // (roomRadius + extraDistance) / speedOfSound, at least 0.1 s; 0.1 when
  // the speed is not above 0.
  virtual double maxDelayTime() const;
  virtual bool setEarSpacing(double v);     // 0.01 .. 800
  virtual bool setRoomRadius(double v);     // 1 .. 800
  virtual double roomRadius() const;
  virtual bool setSpeedOfSound(double v);   // 100 .. 3400
  virtual bool setExtraValueA(double v);    // at least 0.5
  virtual bool setReferenceLevel(double v); // at most 0
  virtual bool setReferenceDistance(double v);  // at least 0.01
  virtual bool setExtraDistance(double v);  // 0 .. 100
  virtual bool setExtraValueB(double v);    // at least 0
  // (0, 0, listenerHeight) and the ears earSpacing / 2 to either side.
  virtual suPoint3d listenerCentre() const;
  virtual suPoint3d leftEar() const;
  virtual suPoint3d rightEar() const;
  // Seconds from the source to each ear over its distance plus extra (at
  // least 0), at most maxDelay. False, both 0, when the speed is 0.
  virtual bool arrivalTimes(double* left, double* right, const suPoint3d& source, double extra) const;
  // dB at each ear: referenceLevel - 10 log10 (d / referenceDistance), d
  // the distance plus extra; 0 for a negative d. A d below 0.01 m counts
  // as 0.01 m, so a source at an ear stays finite. True.
  virtual bool levels(double* left, double* right, const suPoint3d& source, double extra) const;
  // Hz: the ear turned away from the source loses 4000 Hz per metre of
  // lateral offset from 20000, clamped to 4000 .. 20000. True.
  virtual bool highCuts(double* left, double* right, const suPoint3d& source) const;
  // Screen position of a point, metres shown over pixels from the centre;
  // answers whether the point lies within metres on both axes. With 0
  // metres or 0 pixels nothing maps: the centre and false.
  virtual bool toScreen(int* outX, int* outY, int centreX, int centreY, int pixels, double metres,
                        const suPoint3d& point) const;
  // The inverse (x and y set; z kept), the same inside test. With 0 metres
  // or 0 pixels the point goes to the centre (x, y 0) and false.
  virtual bool fromScreen(suPoint3d* point, int centreX, int centreY, int pixels, double metres, int x,
                          int y) const;
  // A point further than roomRadius from the origin moves to roomRadius
  // in the same horizontal direction; a positive y becomes 0, so sources
  // stay on the front half. True.
  virtual bool clampSource(suPoint3d* point) const;

  double earSpacing;
  double listenerHeight;
  double radius;  // roomRadius
  double speedOfSound;
  double extraValueA;
  double referenceLevel;
  double referenceDistance;
  double extraDistance;
  double extraValueB;
  double maxDelay;
};
