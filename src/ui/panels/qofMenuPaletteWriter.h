#pragma once
// Writes one user palette menu as the container "QOMV-MENU-PALL" 9.00
// ("*.qommenu"): only the menu's groups with their symbol and separator
// cells, since its fixed head and tail entries are made by the menu itself
// when a file is read. The payload is built whole in memory and written in
// one safe step, so a failure at any point keeps the file that was there.
// Made for one call; interface thread only.
//
// Payload: version byte 0; the group list (version 0, 2-byte count, per
// group its entry kind code through pair 45 and the group record); the
// current group as 1 + its position among the groups, 0 for none.
// Group record: version 0, entry base byte 0, key name and label (short
// texts), cell width (2 bytes), the cell list (version 0, 2-byte count, per
// cell its kind code through pair 46 and the cell record) and the selected
// cell as 1 + its position among the stored cells, 0 for none.
// Symbol cell: version 0, entry base 0, the stored item kind (2 bytes; 0
// for an empty cell, and nothing follows), then the item part: version 0,
// span flag (1 when the item reaches to an end point of its own); for a
// span item version 0, its row span (1 byte, signed) and the item's binary
// form, else version 0 and the binary form. Separator cell: version 0 and
// entry base 0.
//
// Result codes: 0 success; 3 the file could not be written (the old file
// stays byte for byte); 14 (15 for a span item) an item's binary form
// could not be written; 16 more than 65535 groups, or cells in a group, for
// the 2-byte counts. Every code but 3 leaves the file untouched.

#include "qoStr.h"
#include "qocUserMenu.h"
#include "qofCodec.h"

class qoByteBuffer;
class qocItem;
class qocUserMenuFramedFace;
class qocUserMenuGroup;
class qocUserMenuSymbolFace;

class qofMenuPaletteWriter : public qofCodec {
public:
  qofMenuPaletteWriter();
  ~qofMenuPaletteWriter() override;

  // Version byte, the group list, the current group's position.
  virtual int writePayload(qoByteBuffer& out, qocUserMenu& menu);
  // The groups in menu order, each with its kind code and record.
  virtual int writeGroupList(qoByteBuffer& out, const qocUserMenuEntryList& groups);
  // The entry base part: one zero byte.
  virtual int writeEntryBase(qoByteBuffer& out);
  virtual int writeGroup(qoByteBuffer& out, const qocUserMenuGroup& group);
  // The symbol and separator cells, each with its kind code and record,
  // then the selected cell's position.
  virtual int writeFaceList(qoByteBuffer& out, const qocUserMenuGroup& group);
  // A cell's entry base part: one zero byte, as a menu entry's.
  virtual int writeFaceBase(qoByteBuffer& out);
  virtual int writeSymbolFace(qoByteBuffer& out, const qocUserMenuSymbolFace& face);
  virtual int writeFramedFace(qoByteBuffer& out, const qocUserMenuFramedFace& face);
  // Version, span flag, then one of the two forms below.
  virtual int writeItemPart(qoByteBuffer& out, const qocItem& item);
  virtual int writeSpanItemPart(qoByteBuffer& out, const qocItem& item);
  virtual int writePlainItemPart(qoByteBuffer& out, const qocItem& item);
  // The whole container at path; see the result codes above.
  virtual int write(qoStr path, qocUserMenu& menu);
};
