/*
 * Turns a part settings record into a preset payload and hands it to the container writer. Control
 * runs from writePart through writePartPayload to the normal or the drum body, which ends in the
 * variation list or the drum kit. These methods append to the one buffer writePart owns and return
 * a result code, and the first nonzero code travels back up unchanged. The container is written
 * last, so an error while the payload is built never reaches the target file.
 */
#include "qofPartDocWriter.h"

#include "qoByteBuffer.h"
#include "qocDrumKit.h"
#include "qocDrumKitEntry.h"
#include "qocPartSettings.h"
#include "qocVariationSettings.h"
#include "qocVariationSettingsList.h"
#include "qofDocWriter.h"

qofPartDocWriter::qofPartDocWriter() {}

qofPartDocWriter::~qofPartDocWriter() {}

int qofPartDocWriter::writePartPayload(qoByteBuffer& out, const qocPartSettings& settings) {
  out.appendUInt8(0);
  out.appendUInt8((unsigned int)encode15(settings.kind));
  if (settings.kind == 2) return writeNormalBody(out, settings);
  if (settings.kind == 3) return writeDrumBody(out, settings);
  // The kind is stored before it is judged: kind 1 leaves two bytes in the buffer and then returns
  // 12, so a direct caller must drop the buffer on a nonzero result.
  return 12;
}

int qofPartDocWriter::writeNormalBody(qoByteBuffer& out, const qocPartSettings& settings) {
  out.appendUInt8(0);
  out.appendShortString(settings.name);
  out.appendShortString(settings.shortName);
  out.appendInt8(settings.transposition);
  out.appendInt8(settings.chordOctave);
  out.appendUInt8((unsigned int)encode18(settings.staffKind));
  out.appendUInt8((unsigned int)settings.ledgerAbove);
  out.appendUInt8((unsigned int)settings.ledgerBelow);
  out.appendUInt8((unsigned int)encode17(settings.clefCode));
  out.appendInt8(settings.clefPosition);
  out.appendUInt16((unsigned int)encode20(settings.instrumentCode));
  return writeVariationList(out, settings.variations);
}

// Same order as the normal body, but without transposition and chord octave, and with the drum kit
// in place of the variation list. The two layouts part after the short name, so a reader must know
// the kind first.
int qofPartDocWriter::writeDrumBody(qoByteBuffer& out, const qocPartSettings& settings) {
  out.appendUInt8(0);
  out.appendShortString(settings.name);
  out.appendShortString(settings.shortName);
  out.appendUInt8((unsigned int)encode18(settings.staffKind));
  out.appendUInt8((unsigned int)settings.ledgerAbove);
  out.appendUInt8((unsigned int)settings.ledgerBelow);
  out.appendUInt8((unsigned int)encode17(settings.clefCode));
  out.appendInt8(settings.clefPosition);
  out.appendUInt16((unsigned int)encode20(settings.instrumentCode));
  return writeDrumKit(out, settings.drumKit);
}

int qofPartDocWriter::writeVariationList(qoByteBuffer& out, const qocVariationSettingsList& list) {
  // This is the list flag. A list that reads 0 here loses its blank entries on reading, so writing
  // 1 keeps them.
  out.appendUInt8(1);
  // The count is one byte.
  if (list.count() > 255) return 16;
  out.appendUInt8((unsigned int)list.count());
  for (int i = 0; i < list.count(); ++i) {
    int result = writeVariation(out, *list.at(i));
    if (result != 0) return result;
  }
  return 0;
}

int qofPartDocWriter::writeVariation(qoByteBuffer& out, const qocVariationSettings& entry) {
  out.appendUInt8(1);
  out.appendShortString(entry.name);
  out.appendUInt16((unsigned int)encode20(entry.instrumentCode));
  out.appendUInt8((unsigned int)encode22(entry.firstValue));
  out.appendUInt8((unsigned int)encode26(entry.secondValue));
  out.appendShortString(entry.soundVariationName);
  return 0;
}

int qofPartDocWriter::writeDrumKit(qoByteBuffer& out, const qocDrumKit& kit) {
  out.appendUInt8(0);
  // The same one-byte limit as for variations: 255 entries still fit, 256 returns 16.
  if (kit.count() > 255) return 16;
  out.appendUInt8((unsigned int)kit.count());
  for (int i = 0; i < kit.count(); ++i) {
    int result = writeKitEntry(out, *kit.at(i));
    if (result != 0) return result;
  }
  return 0;
}

int qofPartDocWriter::writeKitEntry(qoByteBuffer& out, const qocDrumKitEntry& entry) {
  // Version of the entry layout. The reader leaves fields newer than this byte at their defaults,
  // so a field added at the end needs a higher number here.
  out.appendUInt8(2);
  out.appendUInt8((unsigned int)encode21(0));
  out.appendShortString(entry.name);
  out.appendInt8(entry.row);
  out.appendUInt8((unsigned int)encode22(entry.head));
  out.appendUInt8((unsigned int)encode23(entry.direction));
  out.appendUInt8((unsigned int)encode24(entry.ornament));
  out.appendUInt16((unsigned int)encode20(entry.soundCode));
  out.appendUInt8((unsigned int)encode25(entry.ornamentSide));
  out.appendShortString(entry.variationName);
  out.appendInt8(entry.flag);
  out.appendInt8(entry.receivedNote.noteSet);
  out.appendUInt8((unsigned int)entry.receivedNote.note);
  return 0;
}

int qofPartDocWriter::writePart(qoStr path, const qocPartSettings& settings) {
  qoByteBuffer payload;
  int result = writePartPayload(payload, settings);
  if (result != 0) return result;
  // A buffer that could not grow holds a cut payload: never write it.
  if (payload.failure()) return 3;
  return qofDocWriter::writeContainer(path, "QOMV-0900-PART", false, 9, 5, payload);
}
