#pragma once
// Owns every item copy that the layout item sorters make, so that a copy a
// part layout still points to lives as long as the layout that uses it.
// The print service keeps one for all its sorters and empties it when the
// next layout starts (after its bar layouts are gone) and when it ends; a
// sorter made alone keeps one of its own. Copies that nothing can point to
// any more are given back at once (discard).

class qocItem;

class qocLayoutItemStore {
public:
  qocLayoutItemStore();
  qocLayoutItemStore(const qocLayoutItemStore&) = delete;
  qocLayoutItemStore& operator=(const qocLayoutItemStore&) = delete;
  // Deletes every copy it still holds.
  virtual ~qocLayoutItemStore();

  // A clone of item, held here; none (logged) without item or memory.
  virtual qocItem* copyOf(const qocItem* item);
  // Takes an item made elsewhere; false (logged, item deleted) when it
  // cannot be recorded. None: false.
  virtual bool adopt(qocItem* item);
  // Deletes a copy held here now. An item it does not hold is left alone
  // (false), so nothing is deleted twice.
  virtual bool discard(qocItem* item);
  virtual bool holds(const qocItem* item) const;
  // Deletes every copy. True.
  virtual bool clear();
  virtual int count() const;

private:
  struct Held;
  Held* m_held;
};
