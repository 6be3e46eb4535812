#pragma once
// Writes an ambience as one record: its three levels, its room parameters,
// its output points and its name. A member of the file writer (ambience
// preset files) and of the workspace writer. Every operation answers 0 or
// the first error of a nested record; without a stream nothing is written
// and 0 is answered. The slot order of the virtual operations is fixed.

#include "suCodec.h"

class qoByteBuffer;
class suAmbience;
class suOutputPoint;
class suRoomItemList;
class suRoomParams;

class suAmbWriter : public suCodec {
public:
  suAmbWriter();
  ~suAmbWriter() override;

  // Byte 1, then earSpacing, roomRadius, speedOfSound, extraValueA,
  // referenceLevel, referenceDistance and extraDistance as doubles.
  virtual int writeRoomParams(qoByteBuffer* out, const suRoomParams& room) const;
  // Byte 0, the count as unsigned int16, then each point.
  virtual int writeRoomItems(qoByteBuffer* out, const suRoomItemList& points) const;
  // Byte 0, name, enabled, x, y, spread, level, cutoff 1, filter 1 on,
  // cutoff 2, filter 2 on.
  virtual int writeRoomItem(qoByteBuffer* out, const suOutputPoint& point) const;
  // Byte 1, the three levels, the room, the points, the name.
  virtual int writeAmbience(qoByteBuffer* out, const suAmbience& ambience) const;
};
