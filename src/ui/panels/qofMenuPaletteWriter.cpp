/*
 * Serialises a menu's groups, cells and items into one memory buffer through nested calls, and
 * hands the finished payload to the container writer only once the whole tree has succeeded.
 * Control runs from write through writePayload down to the item parts. A nonzero code from a lower
 * level is returned upward at once, and the half-filled buffer is dropped with it. The bytes lie
 * in the order of the calls, so moving an append changes the format.
 */
#include "qofMenuPaletteWriter.h"

#include "qoByteBuffer.h"
#include "qoTrace.h"
#include "qocItem.h"
#include "qocUserMenuFace.h"
#include "qocUserMenuFramedFace.h"
#include "qocUserMenuGroup.h"
#include "qocUserMenuSymbolFace.h"
#include "qofDocWriter.h"

// The number logged after the tag tells the failing place, which the result code alone does not:
// too many groups and too many cells both return 16.
static const char* const kMenuWriterTag = "qofMenuPaletteWriter";
static const char* const kMenuWriterMagic = "QOMV-MENU-PALL";
// The counts are 2-byte fields.
static const int kMenuMostStored = 65535;

qofMenuPaletteWriter::qofMenuPaletteWriter() {}

qofMenuPaletteWriter::~qofMenuPaletteWriter() {}

int qofMenuPaletteWriter::writePayload(qoByteBuffer& out, qocUserMenu& menu) {
  out.appendUInt8(0);
  qocUserMenuEntryList groups;
  menu.collectGroups(groups);
  int result = writeGroupList(out, groups);
  if (result != 0) return result;
  // The position is looked up in the collected list, so menu entries that are not groups do not
  // shift it. A current group at index 2 is stored as 3; none gives -1 and is stored as 0.
  int current = menu.currentGroup ? menu.indexInList(groups, menu.currentGroup) : -1;
  out.appendUInt16((unsigned int)(current + 1));
  return 0;
}

int qofMenuPaletteWriter::writeGroupList(qoByteBuffer& out, const qocUserMenuEntryList& groups) {
  if (groups.count() > kMenuMostStored) {
    traceLog("E:%s:%d\n", kMenuWriterTag, 1);
    return 16;
  }
  out.appendUInt8(0);
  out.appendUInt16((unsigned int)groups.count());
  for (int i = 0; i < groups.count(); ++i) {
    // The cast holds only because collectGroups puts nothing but groups in the list.
    const qocUserMenuGroup* group = static_cast<const qocUserMenuGroup*>(groups.get(i));
    out.appendUInt8((unsigned int)encode45(group->kind));
    int result = writeGroup(out, *group);
    if (result != 0) return result;
  }
  return 0;
}

int qofMenuPaletteWriter::writeEntryBase(qoByteBuffer& out) {
  out.appendUInt8(0);
  return 0;
}

int qofMenuPaletteWriter::writeGroup(qoByteBuffer& out, const qocUserMenuGroup& group) {
  out.appendUInt8(0);
  int result = writeEntryBase(out);
  if (result != 0) return result;
  out.appendShortString(group.groupKey);
  out.appendShortString(group.label);
  out.appendUInt16((unsigned int)group.cellWidth);
  return writeFaceList(out, group);
}

int qofMenuPaletteWriter::writeFaceList(qoByteBuffer& out, const qocUserMenuGroup& group) {
  qocUserMenuFaceList faces;
  // Count, records and selected position must all come from this one filtered list, or the stored
  // position would point at another cell.
  group.collectSavable(faces);
  if (faces.count() > kMenuMostStored) {
    traceLog("E:%s:%d\n", kMenuWriterTag, 2);
    return 16;
  }
  out.appendUInt8(0);
  out.appendUInt16((unsigned int)faces.count());
  for (int i = 0; i < faces.count(); ++i) {
    const qocUserMenuFace* face = faces.get(i);
    out.appendUInt8((unsigned int)encode46(face->kind));
    // Every kind other than kSymbol is cast to the framed type, so collectSavable may let through
    // only those two kinds.
    int result = face->kind == qocUserMenuFace::kSymbol
                     ? writeSymbolFace(out, *static_cast<const qocUserMenuSymbolFace*>(face))
                     : writeFramedFace(out, *static_cast<const qocUserMenuFramedFace*>(face));
    if (result != 0) return result;
  }
  int current = group.selectedCell ? group.indexInList(faces, group.selectedCell) : -1;
  out.appendUInt16((unsigned int)(current + 1));
  return 0;
}

int qofMenuPaletteWriter::writeFaceBase(qoByteBuffer& out) {
  out.appendUInt8(0);
  return 0;
}

int qofMenuPaletteWriter::writeSymbolFace(qoByteBuffer& out, const qocUserMenuSymbolFace& face) {
  out.appendUInt8(0);
  int result = writeFaceBase(out);
  if (result != 0) return result;
  int kind = face.item ? encodeItemKind(face.item->typeCode) : 0;
  out.appendUInt16((unsigned int)kind);
  // A kind the file cannot name reads back as an empty cell, as the
  // stored 0 says; nothing may follow it.
  if (kind == 0) return 0;
  // A nonzero kind implies that face.item is set, which makes this dereference valid.
  return writeItemPart(out, *face.item);
}

int qofMenuPaletteWriter::writeFramedFace(qoByteBuffer& out, const qocUserMenuFramedFace&) {
  out.appendUInt8(0);
  return writeFaceBase(out);
}

int qofMenuPaletteWriter::writeItemPart(qoByteBuffer& out, const qocItem& item) {
  out.appendUInt8(0);
  bool span = item.isSpan();
  // The flag has to precede the form, since only the span form carries a row-span byte before its
  // binary data.
  out.appendUInt8(span ? 1 : 0);
  return span ? writeSpanItemPart(out, item) : writePlainItemPart(out, item);
}

int qofMenuPaletteWriter::writeSpanItemPart(qoByteBuffer& out, const qocItem& item) {
  out.appendUInt8(0);
  out.appendInt8(item.spanRows);
  if (!item.writeBinary(out)) {
    traceLog("E:%s:%d\n", kMenuWriterTag, 3);
    return 15;
  }
  return 0;
}

int qofMenuPaletteWriter::writePlainItemPart(qoByteBuffer& out, const qocItem& item) {
  out.appendUInt8(0);
  if (!item.writeBinary(out)) {
    traceLog("E:%s:%d\n", kMenuWriterTag, 4);
    return 14;
  }
  return 0;
}

int qofMenuPaletteWriter::write(qoStr path, qocUserMenu& menu) {
  qoByteBuffer payload;
  int result = writePayload(payload, menu);
  if (result != 0) return result;
  // The appends are not checked one by one; growth failure is asked for once, before anything
  // reaches the path.
  if (payload.failure()) {
    // The buffer could not grow: nothing complete to write.
    traceLog("E:%s:%d\n", kMenuWriterTag, 5);
    return 3;
  }
  return qofDocWriter::writeContainer(path, kMenuWriterMagic, false, 9, 0, payload);
}
