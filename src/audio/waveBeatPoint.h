#pragma once

#include <cstdint>

// One beat mark of a sample set: the beat's number and the frame it falls
// on. The editors derive their own marks from it; a set deletes its marks
// through the virtual destructor.
class waveBeatPoint {
public:
  waveBeatPoint();
  waveBeatPoint(int32_t beat, int32_t frame);
  virtual ~waveBeatPoint();

  int32_t beat;
  int32_t frame;
};
