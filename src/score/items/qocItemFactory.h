#pragma once
// Makes every score item: by type code, or by the item kind stored in files
// and clipboard records. One program-wide instance (createGlobal, reached
// through instance()); every item made belongs to the caller.

#include "qofCodec.h"

class qocItem;

class qocItemFactory {
public:
  qocItemFactory();
  qocItemFactory(const qocItemFactory&) = delete;
  qocItemFactory& operator=(const qocItemFactory&) = delete;

  virtual ~qocItemFactory();
  // A new item of the type with its defaults; none for a code that names no
  // item class or when it cannot be allocated.
  virtual qocItem* createByCode(int typeCode);
  // The stored kind translated back to a type code, then createByCode; none
  // for a kind that translates to no type.
  virtual qocItem* createByMappedCode(int fileKind);

  static qocItemFactory* instance();
  // Replaces an earlier instance; false when it cannot be allocated.
  static bool createGlobal();
  static bool destroyGlobal();

protected:
  qofCodec m_codec;  // used only for the stored-kind translation
};
