#pragma once
// Reads a user palette menu file, the container "QOMV-MENU-PALL" up to
// 9.00 that qofMenuPaletteWriter writes (its header gives the layout). The
// menu is emptied and given its head entries for the file's title before
// the file is opened; the groups are appended as they are read; the tail
// entries follow only a read that succeeded. A failed read leaves the menu
// as far as it got: the head and the groups and cells read until then.
// Every count is checked against the bytes left before anything is made
// for it, and every text against the block. Made for one call; interface
// thread only.
//
// Result codes: 0 success; frame codes 4, 5, 6 (newer than 9.00), 10
// (stored length zero or less), 11 (checksum, or a payload that ends
// early or holds more entries than bytes); 14 (15 for a span item) an
// item's binary form could not be read; 18 a stored item kind makes no
// item; 19 a stored entry kind that is no group; 20 a stored cell kind
// other than symbol (1) and separator (2).

#include "qoStr.h"
#include "qofCodec.h"

class qoMemReader;
class qocItem;
class qocUserMenu;
class qocUserMenuFramedFace;
class qocUserMenuGroup;
class qocUserMenuSymbolFace;

class qofMenuPaletteReader : public qofCodec {
public:
  qofMenuPaletteReader();
  ~qofMenuPaletteReader() override;

  // Version byte, the group list, the current group's position.
  virtual int readPayload(qoMemReader& in, qocUserMenu& menu);
  // Appends each group to the menu, then reads its record into it.
  virtual int readGroupList(qoMemReader& in, qocUserMenu& menu);
  virtual int readEntryBase(qoMemReader& in);
  virtual int readGroup(qoMemReader& in, qocUserMenuGroup& group);
  // Appends each cell to the group, then reads its record into it.
  virtual int readFaceList(qoMemReader& in, qocUserMenuGroup& group);
  virtual int readFaceBase(qoMemReader& in);
  // An item made for the stored kind is the cell's only after its part
  // was read whole.
  virtual int readSymbolFace(qoMemReader& in, qocUserMenuSymbolFace& face);
  virtual int readFramedFace(qoMemReader& in, qocUserMenuFramedFace& face);
  virtual int readItemPart(qoMemReader& in, qocItem& item);
  virtual int readSpanItemPart(qoMemReader& in, qocItem& item);
  virtual int readPlainItemPart(qoMemReader& in, qocItem& item);
  // The whole file into menu; see the result codes above.
  virtual int read(qoStr path, qocUserMenu& menu);

private:
  // The menu's entries before its first group: the group positions
  // stored in the file count from behind them.
  int m_headEntries = 0;
};
