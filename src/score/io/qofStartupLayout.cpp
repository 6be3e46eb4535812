/*
 * Saves the main window's placement to a small container file and loads it back. Writer and reader
 * mirror each other field by field, and nothing in the payload names its fields, so a change on
 * one side needs the same change on the other. The container frame is left to the document writer
 * and reader.
 */
#include "qofStartupLayout.h"

#include "qoByteBuffer.h"
#include "qoMemReader.h"
#include "qofDocReader.h"
#include "qofDocWriter.h"

static const char* const kStartupMagic = "QOMV-0900-STARTUP";

int qofStartupWriter::writePayload(qoByteBuffer& out, const qofWindowPlacement& placement) {
  out.appendUInt8(0);
  return writePlacement(out, placement);
}

int qofStartupWriter::writePlacement(qoByteBuffer& out, const qofWindowPlacement& placement) {
  out.appendUInt8(0);
  // Low 16 bits of each value, as the format holds them.
  out.appendInt16((int16_t)placement.left);
  out.appendInt16((int16_t)placement.top);
  out.appendInt16((int16_t)placement.width);
  out.appendInt16((int16_t)placement.height);
  out.appendUInt8(placement.maximized ? 1 : 0);
  return 0;
}

int qofStartupWriter::write(qoStr path, const qofWindowPlacement& placement) {
  qoByteBuffer payload;
  int result = writePayload(payload, placement);
  if (result != 0) return result;
  return qofDocWriter::writeContainer(path, kStartupMagic, false, 9, 0, payload);
}

int qofStartupReader::readPayload(qoMemReader& in, qofWindowPlacement& placement) {
  in.readUInt8();
  return readPlacement(in, placement);
}

int qofStartupReader::readPlacement(qoMemReader& in, qofWindowPlacement& placement) {
  in.readUInt8();
  // The fields go into a local first, because the failure flag is looked at only once, after the
  // last read. The caller's placement is replaced by a complete record or not at all.
  qofWindowPlacement read;
  read.left = in.readInt16();
  read.top = in.readInt16();
  read.width = in.readInt16();
  read.height = in.readInt16();
  read.maximized = in.readUInt8() ? 1 : 0;
  if (in.failed) return 11;
  placement = read;
  return 0;
}

int qofStartupReader::read(qoStr path, qofWindowPlacement& placement) {
  qoByteBuffer payload;
  int result = qofDocReader::loadContainer(path, kStartupMagic, false, 900, payload);
  if (result != 0) return result;
  qoMemReader in(payload.data, payload.size);
  return readPayload(in, placement);
}
