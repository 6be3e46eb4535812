/*
 * Serialises an ambience depth first into one buffer: writeAmbience appends its own levels, then
 * hands over to writeRoomParams and writeRoomItems, which calls writeRoomItem for each point. Each
 * record opens with its own version byte, so its layout can change without touching the others.
 * Fields carry no tags, so the order of the append calls is the format itself.
 */
#include "suAmbWriter.h"

#include "qoByteBuffer.h"
#include "suAmbience.h"
#include "suOutputPoint.h"
#include "suRoomItemList.h"
#include "suRoomParams.h"

suAmbWriter::suAmbWriter() {}

suAmbWriter::~suAmbWriter() {}

int suAmbWriter::writeRoomParams(qoByteBuffer* out, const suRoomParams& room) const {
  if (!out) return 0;
  out->appendUInt8(1);
  out->appendDouble(room.earSpacing);
  out->appendDouble(room.roomRadius());
  out->appendDouble(room.speedOfSound);
  out->appendDouble(room.extraValueA);
  out->appendDouble(room.referenceLevel);
  out->appendDouble(room.referenceDistance);
  out->appendDouble(room.extraDistance);
  return 0;
}

int suAmbWriter::writeRoomItems(qoByteBuffer* out, const suRoomItemList& points) const {
  if (!out) return 0;
  out->appendUInt8(0);
  out->appendUInt16(points.count());
  for (int i = 0; i < points.count(); ++i) {
    int result = writeRoomItem(out, *points.at(i));
    // The count is already in the buffer by now, so a non-zero result leaves a truncated list
    // behind that the caller must not keep.
    if (result != 0) return result;
  }
  return 0;
}

int suAmbWriter::writeRoomItem(qoByteBuffer* out, const suOutputPoint& point) const {
  if (!out) return 0;
  out->appendUInt8(0);
  out->appendShortString(point.name);
  out->appendUInt8(point.enabled ? 1 : 0);
  out->appendDouble(point.position.x);
  out->appendDouble(point.position.y);
  out->appendDouble(point.spread);
  out->appendDouble(point.level);
  out->appendDouble(point.cutoff1);
  out->appendUInt8(point.filter1On ? 1 : 0);
  out->appendDouble(point.cutoff2);
  out->appendUInt8(point.filter2On ? 1 : 0);
  return 0;
}

int suAmbWriter::writeAmbience(qoByteBuffer* out, const suAmbience& ambience) const {
  if (!out) return 0;
  out->appendUInt8(1);
  out->appendDouble(ambience.level1);
  out->appendDouble(ambience.level2);
  out->appendDouble(ambience.level3);
  int result = writeRoomParams(out, ambience.room);
  if (result == 0) result = writeRoomItems(out, ambience.points);
  if (result != 0) return result;
  // The name goes last: it is what version 1 has over version 0.
  out->appendShortString(ambience.name);
  return 0;
}
