/*
 * Loads a palette menu from a container file. read empties the menu, builds its head and unpacks
 * the file into memory; the other methods then descend from the payload through groups and cells
 * to items, all advancing the same reader, so the order of the reads is the file format. A result
 * of 0 means success, and any other code is passed up unchanged and ends the load. Groups and
 * cells join their owner before their contents are read, so a failed load can leave a partly
 * filled menu.
 */
#include "qofMenuPaletteReader.h"

#include <new>

#include "qoByteBuffer.h"
#include "qoMemReader.h"
#include "qoTrace.h"
#include "qocItem.h"
#include "qocItemFactory.h"
#include "qocUserMenu.h"
#include "qocUserMenuEntry.h"
#include "qocUserMenuFace.h"
#include "qocUserMenuFramedFace.h"
#include "qocUserMenuGroup.h"
#include "qocUserMenuSymbolFace.h"
#include "qofDocReader.h"

static const char* const kMenuReaderTag = "qofMenuPaletteReader";
static const char* const kMenuReaderMagic = "QOMV-MENU-PALL";
static const int kMenuNewestVersion = 900;
// The fewest bytes a stored group (with its kind code) and a stored cell
// (with its kind code) take: a count beyond what the bytes left can hold
// comes from a damaged file and must not make entries.
static const int kMenuLeastGroupBytes = 12;
static const int kMenuLeastFaceBytes = 3;

// 0 while the reader stays inside the block, else 11 (logged at line).
static int menuEnded(qoMemReader& in, int line) {
  // One check often covers several reads, which relies on failed staying set once a read has run
  // past the end.
  if (!in.failed) return 0;
  traceLog("E:%s:%d\n", kMenuReaderTag, line);
  return 11;
}

static int menuCountFits(qoMemReader& in, int count, int leastBytes, int line) {
  int result = menuEnded(in, line);
  if (result != 0) return result;
  // Multiplied as long long so that the product cannot overflow. With 100 bytes left, 8 groups of
  // 12 bytes (96) pass and 9 (108) do not.
  if ((long long)count * leastBytes > (long long)(in.size - in.position)) {
    // Traced under the number after the caller's, so a caller that passes 2 must leave 3 unused
    // elsewhere.
    traceLog("E:%s:%d\n", kMenuReaderTag, line + 1);
    return 11;
  }
  return 0;
}

qofMenuPaletteReader::qofMenuPaletteReader() {}

qofMenuPaletteReader::~qofMenuPaletteReader() {}

int qofMenuPaletteReader::readPayload(qoMemReader& in, qocUserMenu& menu) {
  // Read only to step past it, like the first byte of each nested part; leaving one out would
  // shift everything after it.
  in.readUInt8();
  // Only the head is in the menu at this point, so the count is the offset from a stored group
  // position to an entry index.
  m_headEntries = menu.entries.count();
  int result = readGroupList(in, menu);
  if (result != 0) return result;
  int position = in.readUInt16();
  result = menuEnded(in, 1);
  if (result != 0) return result;
  // The position counts from 1, and 0 means no group. With 3 head entries, position 2 gives index
  // 3 + 2 - 1 = 4, the second group. Position 0 would give the last head entry, which the test
  // below rules out.
  qocUserMenuEntry* entry = menu.entryAt(m_headEntries + position - 1);
  if (position > 0 && entry && entry->kind == qocUserMenuEntry::kGroup)
    menu.selectGroup(static_cast<qocUserMenuGroup*>(entry));
  return 0;
}

int qofMenuPaletteReader::readGroupList(qoMemReader& in, qocUserMenu& menu) {
  in.readUInt8();
  int count = in.readUInt16();
  int result = menuCountFits(in, count, kMenuLeastGroupBytes, 2);
  for (int i = 0; result == 0 && i < count; ++i) {
    int kind = decode45(in.readUInt8());
    result = menuEnded(in, 4);
    if (result != 0) break;
    if (kind != qocUserMenuEntry::kGroup) {
      traceLog("E:%s:%d\n", kMenuReaderTag, 5);
      return 19;
    }
    qocUserMenuGroup* group = new (std::nothrow) qocUserMenuGroup();
    // Appended while still empty, so that the menu already owns the group if reading its contents
    // fails.
    if (!group || !menu.append(group)) {
      traceLog("E:%s:%d\n", kMenuReaderTag, 6);
      // The group may be null here, for which delete does nothing.
      delete group;
      return 11;
    }
    result = readGroup(in, *group);
  }
  return result;
}

int qofMenuPaletteReader::readEntryBase(qoMemReader& in) {
  in.readUInt8();
  return menuEnded(in, 7);
}

int qofMenuPaletteReader::readGroup(qoMemReader& in, qocUserMenuGroup& group) {
  in.readUInt8();
  int result = readEntryBase(in);
  if (result != 0) return result;
  qoStr key = in.readShortString();
  qoStr label = in.readShortString();
  int width = in.readUInt16();
  result = menuEnded(in, 8);
  if (result != 0) return result;
  // Stored only after all three values were read inside the block, so a group cut short before
  // this keeps its defaults.
  group.groupKey = key;
  group.label = label;
  group.cellWidth = width;
  return readFaceList(in, group);
}

int qofMenuPaletteReader::readFaceList(qoMemReader& in, qocUserMenuGroup& group) {
  in.readUInt8();
  int count = in.readUInt16();
  int result = menuCountFits(in, count, kMenuLeastFaceBytes, 9);
  for (int i = 0; result == 0 && i < count; ++i) {
    int kind = decode46(in.readUInt8());
    result = menuEnded(in, 11);
    if (result != 0) break;
    if (kind == qocUserMenuFace::kSymbol) {
      qocUserMenuSymbolFace* face = new (std::nothrow) qocUserMenuSymbolFace();
      // Leaves the loop with result still 0; the comparison of the cell count below then reports
      // the failed allocation.
      if (!face) break;
      // The group owns the cell from here on, so a failed read has nothing to free.
      group.addCell(face);
      result = readSymbolFace(in, *face);
    } else if (kind == qocUserMenuFace::kFramed) {
      qocUserMenuFramedFace* face = new (std::nothrow) qocUserMenuFramedFace();
      if (!face) break;
      group.addCell(face);
      result = readFramedFace(in, *face);
    } else {
      traceLog("E:%s:%d\n", kMenuReaderTag, 12);
      return 20;
    }
  }
  if (result != 0) return result;
  if (group.cells.count() < count) {
    // A cell could not be allocated.
    traceLog("E:%s:%d\n", kMenuReaderTag, 13);
    return 11;
  }
  int position = in.readUInt16();
  result = menuEnded(in, 14);
  if (result != 0) return result;
  // Counts from 1 with 0 for none, so position 1 selects cell 0; cellAt answers none for a
  // position past the last cell.
  if (position > 0) group.selectedCell = group.cellAt(position - 1);
  return 0;
}

int qofMenuPaletteReader::readFaceBase(qoMemReader& in) {
  in.readUInt8();
  return menuEnded(in, 15);
}

int qofMenuPaletteReader::readSymbolFace(qoMemReader& in, qocUserMenuSymbolFace& face) {
  in.readUInt8();
  int result = readFaceBase(in);
  if (result != 0) return result;
  int kind = in.readUInt16();
  result = menuEnded(in, 16);
  // A kind of 0 stands for a cell without an item and ends here with result 0.
  if (result != 0 || kind == 0) return result;
  qocItemFactory* factory = qocItemFactory::instance();
  qocItem* item = factory ? factory->createFromFileCode(kind) : nullptr;
  if (!item) {
    traceLog("E:%s:%d\n", kMenuReaderTag, 17);
    return 18;
  }
  result = readItemPart(in, *item);
  if (result != 0) {
    // The cell takes the item over only in setItem below, so until then a failure has to delete it
    // here.
    delete item;
    return result;
  }
  return face.setItem(item) ? 0 : 11;
}

int qofMenuPaletteReader::readFramedFace(qoMemReader& in, qocUserMenuFramedFace&) {
  in.readUInt8();
  return readFaceBase(in);
}

int qofMenuPaletteReader::readItemPart(qoMemReader& in, qocItem& item) {
  in.readUInt8();
  int span = in.readUInt8();
  int result = menuEnded(in, 18);
  if (result != 0) return result;
  return span != 0 ? readSpanItemPart(in, item) : readPlainItemPart(in, item);
}

int qofMenuPaletteReader::readSpanItemPart(qoMemReader& in, qocItem& item) {
  in.readUInt8();
  // The cast makes the byte signed, so 255 is read as -1 row.
  int rows = (int8_t)in.readUInt8();
  int result = menuEnded(in, 19);
  if (result != 0) return result;
  item.spanRows = rows;
  if (!item.readBinary(in)) {
    traceLog("E:%s:%d\n", kMenuReaderTag, 20);
    return 15;
  }
  // Checked again because readBinary has moved the reader on since the last check.
  return menuEnded(in, 21);
}

int qofMenuPaletteReader::readPlainItemPart(qoMemReader& in, qocItem& item) {
  in.readUInt8();
  int result = menuEnded(in, 22);
  if (result != 0) return result;
  if (!item.readBinary(in)) {
    // Its own code, 14 against 15 in readSpanItemPart, tells which of the two item forms could not
    // be read.
    traceLog("E:%s:%d\n", kMenuReaderTag, 23);
    return 14;
  }
  return menuEnded(in, 24);
}

int qofMenuPaletteReader::read(qoStr path, qocUserMenu& menu) {
  // Emptied and headed before the file is opened, so that whatever fails
  // the menu never mixes the old content with the new.
  menu.clear();
  if (!menu.buildHead(path.fileTitle())) {
    traceLog("E:%s:%d\n", kMenuReaderTag, 25);
    return 11;
  }
  qoByteBuffer payload;
  int result =
      qofDocReader::loadContainer(path, kMenuReaderMagic, false, kMenuNewestVersion, payload);
  if (result != 0) return result;
  qoMemReader in(payload.data, payload.size);
  result = readPayload(in, menu);
  if (result != 0) return result;
  // The tail comes after the groups; added earlier it would be counted in m_headEntries and would
  // stand before them. A load that fails before this point leaves the menu without it.
  if (!menu.buildTail()) {
    traceLog("E:%s:%d\n", kMenuReaderTag, 26);
    return 11;
  }
  return 0;
}
