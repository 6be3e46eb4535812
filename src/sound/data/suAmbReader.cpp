/*
 * Reads a stored ambience back into its objects. readAmbience takes the levels, then the room,
 * then the points one by one through readRoomItem, and finally the name. Each block opens with a
 * version byte, and fields must be read in stored order, even where the value is dropped. A null
 * reader answers 0 and changes nothing; after a failure the target can be partly filled.
 */
#include "suAmbReader.h"

#include <new>

#include "qoMemReader.h"
#include "qoTrace.h"
#include "suAmbience.h"
#include "suOutputPoint.h"
#include "suRoomItemList.h"
#include "suRoomParams.h"

namespace {

// Smallest stored point: version, empty name, flag, five doubles, flag,
// double, flag.
const int kAmbrPointBytesMin = 1 + 1 + 1 + 5 * 8 + 1 + 8 + 1;

// n doubles into values; 43 at the first one that is not finite.
int ambrReadDoubles(const suCodec& codec, qoMemReader* in, double* values, int n) {
  for (int i = 0; i < n; ++i) {
    values[i] = in->readDouble();
    if (codec.checkFinite(values[i]) != 0) return suCodec::kDamaged;
  }
  return 0;
}

}  // namespace

suAmbReader::suAmbReader() {}

suAmbReader::~suAmbReader() {}

int suAmbReader::readRoomParams(qoMemReader* in, suRoomParams& room) const {
  if (!in) return 0;
  const int version = in->readUInt8();
  double v[7];
  // All seven values are checked before the first setter runs, so a damaged one leaves the room
  // unchanged.
  if (ambrReadDoubles(*this, in, v, 7) != 0) return kDamaged;
  room.setEarSpacing(v[0]);
  room.setRoomRadius(v[1]);
  room.setSpeedOfSound(v[2]);
  room.setExtraValueA(v[3]);
  room.setReferenceLevel(v[4]);
  // Version 0 holds this value at a twentieth of the later scale: a stored 0.5 becomes 10.
  room.setReferenceDistance(version == 0 ? v[5] * 20.0 : v[5]);
  room.setExtraDistance(v[6]);
  // Asked after the setters so that it works from the new values.
  room.maxDelay = room.maxDelayTime();
  return 0;
}

int suAmbReader::readRoomItems(qoMemReader* in, suRoomItemList& points) const {
  if (!in) return 0;
  in->readUInt8();
  points.deleteAll();
  const int n = in->readUInt16();
  // The old points are already deleted here, so a rejected count leaves the list empty. The
  // smallest point takes 53 bytes.
  if (checkCount(in, n, kAmbrPointBytesMin) != 0) return kDamaged;
  for (int i = 0; i < n; ++i) {
    suOutputPoint* point = points.append(new (std::nothrow) suOutputPoint());
    if (!point) {
      traceLog("E:%s:%d\n", "suAmbReader", __LINE__);
      return kDamaged;
    }
    int result = readRoomItem(in, *point);
    // Points read so far stay in the list, including the one that failed.
    if (result != 0) return result;
  }
  return 0;
}

int suAmbReader::readRoomItem(qoMemReader* in, suOutputPoint& point) const {
  if (!in) return 0;
  in->readUInt8();
  point.name = in->readShortString();
  point.enabled = in->readUInt8() != 0;
  double v[5];
  if (ambrReadDoubles(*this, in, v, 5) != 0) return kDamaged;
  point.position.x = v[0];
  point.position.y = v[1];
  point.setSpread(v[2]);
  point.setLevel(v[3]);
  point.setCutoff1(v[4]);
  point.filter1On = in->readUInt8() != 0;
  double cutoff2 = 0.0;
  if (ambrReadDoubles(*this, in, &cutoff2, 1) != 0) return kDamaged;
  point.setCutoff2(cutoff2);
  point.filter2On = in->readUInt8() != 0;
  return 0;
}

int suAmbReader::readAmbience(qoMemReader* in, suAmbience& ambience) const {
  if (!in) return 0;
  const int version = in->readUInt8();
  ambience.enabledPoints.clear();
  double levels[3];
  if (ambrReadDoubles(*this, in, levels, 3) != 0) return kDamaged;
  ambience.setLevel1(levels[0]);
  ambience.setLevel2(levels[1]);
  ambience.setLevel3(levels[2]);
  int result = readRoomParams(in, ambience.room);
  if (result == 0) result = readRoomItems(in, ambience.points);
  if (result != 0) return result;
  // Version 0 has no name, so the ambience keeps the one it had.
  if (version >= 1) ambience.name = in->readShortString();
  // Runs last, once levels, room and points are all in place.
  ambience.update();
  return 0;
}
