#pragma once
// Reads what suAmbWriter writes, and the older records: an ambience record
// of version 0 has no name, a room record of version 0 stores the
// reference distance in a unit 20 times smaller. Values go through the
// setters of the room and of the points, so a damaged value cannot leave a
// room that divides by 0 or a point with unbounded gain; a double that is
// not finite, or a point count the bytes left cannot hold, ends the read
// with 43 (kDamaged) before anything of it is created. Without a stream
// nothing is read and 0 is answered. The slot order of the virtual
// operations is fixed.

#include "suCodec.h"

class qoMemReader;
class suAmbience;
class suOutputPoint;
class suRoomItemList;
class suRoomParams;

class suAmbReader : public suCodec {
public:
  suAmbReader();
  ~suAmbReader() override;

  // The seven stored values; the room's delay cap follows them.
  // listenerHeight and extraValueB keep what the room holds.
  virtual int readRoomParams(qoMemReader* in, suRoomParams& room) const;
  // Empties the list, then appends and reads each stored point; on an
  // error the points read so far (and the one being read) stay.
  virtual int readRoomItems(qoMemReader* in, suRoomItemList& points) const;
  virtual int readRoomItem(qoMemReader* in, suOutputPoint& point) const;
  // Empties the enabled list; levels, room, points, and from version 1 the
  // name (version 0 keeps the ambience's name); then the ambience updates
  // its enabled list and its points' delays and gains.
  virtual int readAmbience(qoMemReader* in, suAmbience& ambience) const;
};
