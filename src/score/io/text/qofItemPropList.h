#pragma once
// The property entries of one item record, read back from the property
// stream the text readers write, for lookup by property id. The list owns
// its entries.
//
// Stream (little-endian): a count below 0x8000 and that many entries
// (plain layout), or a marker of 0x8000 or more, one skipped byte, a count,
// the entries, an extra count and that many (id, byte) pairs that set the
// extra byte of the first entry of the id (extended layout). An entry is
// id (2), flag (1), form (1) and the value of its form: 1 and 2 one
// unsigned byte, 3 a signed word, 4 two signed words and a signed byte, 5
// a signed byte, 6 and 7 (extended layout only) as 4.
//
// Damaged streams: a count larger than the bytes left can hold is refused
// (nothing is read for it); an entry of form 6 or 7 in the plain layout has
// its five value bytes skipped, so the entries after it stay in step; an
// unknown form ends the list, as does an entry cut short by the end.

#include "qoPtrList.h"

class qoFsFmt;
class qofPropEntry;

class qofItemPropList {
public:
  qofItemPropList();
  qofItemPropList(const qofItemPropList&) = delete;
  qofItemPropList& operator=(const qofItemPropList&) = delete;

  // Reads count plain-layout entries from the stream's position and
  // appends one entry per entry of forms 1 to 5. False when the count is
  // refused or the list ended early.
  virtual bool readEntries(qoFsFmt& stream, int count);
  virtual ~qofItemPropList();
  // Destroys every entry and empties the list. True.
  virtual bool clear();
  // Hands entry to the list; answers it, or none (entry destroyed) when the
  // list cannot grow.
  virtual qofPropEntry* append(qofPropEntry* entry);
  // None outside 0..count-1.
  virtual qofPropEntry* at(int index) const;
  // The first entry of the id; none.
  virtual qofPropEntry* find(int id) const;
  // Reads the whole stream from its start in either layout, after the
  // entries already held. True; what a damaged stream held before the
  // damage is kept.
  virtual bool readAll(qoFsFmt& stream);

  int count() const { return entries.count(); }

  qoPtrList<qofPropEntry*> entries;  // owned

private:
  // Entries of either layout; false when the list ended early.
  bool readEntriesOf(qoFsFmt& stream, int count, bool extended);
  bool readExtraBytes(qoFsFmt& stream);
};
