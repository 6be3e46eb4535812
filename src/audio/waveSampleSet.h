#pragma once

#include <cstdint>

#include "qoPtrList.h"
#include "qoStr.h"

class waveBeatPoint;
class waveBuffer;

// A tempo mark of a wave: the frame where a beat grid begins, its tempo and
// beat unit, an optional gradual change up to the next enabled set, and the
// beat points the editors place. Answers the frame of any beat, and follows
// the wave's edits through the position operations its list calls.
// Positions are frames of the wave; results that would leave the 32-bit range
// are held at its ends.
class waveSampleSet {
public:
  waveSampleSet();
  // Deletes the beat points.
  virtual ~waveSampleSet();
  // Copies go through assign or clone: the points are owned.
  waveSampleSet(const waveSampleSet&) = delete;
  waveSampleSet& operator=(const waveSampleSet&) = delete;

  // No points, no name, position 0; then resetSettings.
  virtual bool reset();
  // No points; enabled, editor flag clear, quarter beats at 120 without
  // change, kept values 0.0 and 4, beat 0, not linked. True.
  virtual bool resetSettings();
  // Every value but the points and the link; this set's points are deleted.
  virtual bool assign(const waveSampleSet& other);
  // A new set with this one's values (no points); null without memory.
  virtual waveSampleSet* clone() const;
  virtual bool setPosition(int32_t frame);
  // The tempo changes towards endTempo only up to a next set.
  virtual bool isGradual() const;
  // Limited to 1.0 .. 800.0; a value that compares with nothing gives 1.0.
  virtual bool setTempo(double bpm);
  virtual bool setEndTempo(double bpm);
  // After a rate change: position = trunc(position x factor).
  virtual bool scalePositions(double factor);
  // True when the position lies outside first .. first + count - 1 (the
  // list then removes the set); else moves it by -first and answers false.
  virtual bool cropTo(int32_t first, int32_t count);
  // Removing frames first .. first + count - 1: true when the set goes with
  // them (inside the range, but not both at its first and last frame); a set
  // behind the range moves back by count.
  virtual bool removeRangeA(int32_t first, int32_t count);
  // As removeRangeA, but only a set strictly inside the range goes.
  virtual bool removeRangeB(int32_t first, int32_t count);
  // A set behind at moves by count. True.
  virtual bool shiftForInsert(int32_t at, int32_t count);
  virtual bool clearPoints();
  // Takes ownership and answers the point; null (the point deleted) when the
  // list cannot grow.
  virtual waveBeatPoint* addPoint(waveBeatPoint* point);
  // The first point within tolerance frames of frame, or null.
  virtual waveBeatPoint* findPointNear(int32_t frame, int32_t tolerance) const;
  // Index of the first point at frame, or -1.
  virtual int indexOfPointAt(int32_t frame) const;
  // Null outside the list.
  virtual waveBeatPoint* pointAt(int index) const;
  virtual waveBeatPoint* pointForBeat(int32_t beat) const;
  // Frame of the point of the current beat, or -1.
  virtual int32_t currentPointPosition() const;
  // False, beatIndex unchanged, when no point has that beat number.
  virtual bool selectBeat(int32_t beat);
  virtual int32_t currentBeatFrame(double rate) const;
  // Frame of beat n (beat 0 is position) at a sample rate; -1 for n < 0.
  virtual int32_t beatFrame(double rate, int32_t n) const;
  virtual int32_t positionOf() const;
  virtual int32_t offsetOf(int32_t frame) const;
  // Address of the current beat's frame in wave (of position when that beat
  // has no frame) and the frames from there to the wave's end in count;
  // null and 0 when that frame lies outside the wave.
  virtual uint8_t* dataAtCurrentBeat(const waveBuffer& wave, int32_t& count) const;

  unsigned char enabled;     // takes part in the list's chain of sets
  unsigned char editorFlag;  // kept for the editors
  unsigned char locked;      // the editors do not move a locked grid
  qoStr name;
  int32_t position;          // first frame of the grid
  int32_t beatUnit;          // note-length type of one beat (noteTypeBeats)
  double tempo;              // beats per minute at position
  double endTempo;           // beats per minute reached at the next set
  unsigned char tempoChange;
  double keptValue;          // the editors' own; only copied here
  unsigned char keptByte;    // the editors' own; only copied here
  int32_t beatIndex;         // current beat
  int32_t nextPosition;      // position of the next enabled set, by the list
  unsigned char hasNext;
  qoPtrList<waveBeatPoint*> beatPoints;

  // A tempo within the setters' limits.
  static double limitedTempo(double bpm);
};
