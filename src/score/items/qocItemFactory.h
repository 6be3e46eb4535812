#pragma once
// Makes every score item: by type code, by the item kind stored in
// documents and clipboard records, from the item stream of the older text
// formats, from an item record of the record store, or from an item text
// text ("sig.44", "tempo\tname=Allegro\ttempo=140"). One program-wide
// instance (createGlobal, reached through instance()); every item made
// belongs to the caller, and every failure answers none.
//
// Item texts: the keyword up to the first TAB, CR or LF, compared exactly
// (letter case counts) with the keywords and aliases; an alias makes its
// kind's class and applies its presets before the words of the text, so
// the words can override them.

#include "qofCodec.h"

class qoFsFmt;
class qoStr;
class qocItem;
class qofDataRec195;

class qocItemFactory {
public:
  qocItemFactory();
  qocItemFactory(const qocItemFactory&) = delete;
  qocItemFactory& operator=(const qocItemFactory&) = delete;

  virtual ~qocItemFactory();
  // A new item of the type with its defaults; none for 34, 55, a code
  // outside 3..67, or when it cannot be allocated.
  virtual qocItem* createByCode(int typeCode);
  // The stored kind translated to a type code by the codec, then
  // createByCode; none for a kind that translates to no type.
  virtual qocItem* createFromFileCode(int fileKind);
  // All three streams to position 0; from the first: the start position (4
  // bytes), the start row (1 byte, signed) and the item index of the text
  // formats (2 bytes, signed), which gives the type. The item gets the
  // start position and row.
  virtual qocItem* createFromStream(qoFsFmt& header, qoFsFmt& data, qoFsFmt& params);
  // The record's two data streams to position 0; the item of the record's
  // type with the record's start and end points.
  virtual qocItem* createFromRecord(qofDataRec195& record);
  // The item of the item text's keyword or alias, with the alias's presets
  // and then the text's words applied; none for an unknown keyword.
  virtual qocItem* createFromText(qoStr itemText);

  static qocItemFactory* instance();
  // Replaces an earlier instance; false when it cannot be allocated.
  static bool createGlobal();
  static bool destroyGlobal();

protected:
  qofCodec m_codec;  // used only for the stored-kind translation
};
