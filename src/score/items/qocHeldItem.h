#pragma once
// The one item the program holds as its current item (the item picked up
// for moving or editing). It does not own the item: whoever deletes an
// item that may be held releases it here first. One program-wide instance
// (createGlobal, instance()). Interface thread only.

class qocItem;

class qocHeldItem {
public:
  // Holds nothing.
  qocHeldItem();
  qocHeldItem(const qocHeldItem&) = delete;
  qocHeldItem& operator=(const qocHeldItem&) = delete;

  virtual ~qocHeldItem();
  // Replaces what was held; none holds nothing. True.
  virtual bool hold(qocItem* item);
  // None when nothing is held.
  virtual qocItem* item() const;
  // Holds nothing afterwards. True.
  virtual bool release();

  static qocHeldItem* instance();
  // Replaces an earlier instance; false when it cannot be allocated.
  static bool createGlobal();
  static bool destroyGlobal();

private:
  qocItem* m_item;  // not owned
};
