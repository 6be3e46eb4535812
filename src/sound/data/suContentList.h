#pragma once
// The contents of an instrument document, in order. The list owns its
// contents: deleting through the list destroys the content, take hands it
// out. Interface thread only.

#include "qoStr.h"
#include "suOwnedList.h"

class suInstContent;

class suContentList {
public:
  suContentList();
  suContentList(const suContentList&) = delete;
  suContentList& operator=(const suContentList&) = delete;
  // Destroys every content.
  virtual ~suContentList();

  // Destroys every content and empties the list. True.
  virtual bool deleteAll();
  // Answers the content; null, with the content destroyed, for an index
  // outside 0 .. count or when the list cannot grow.
  virtual suInstContent* insertAt(int index, suInstContent* content);
  virtual suInstContent* append(suInstContent* content);
  // Null outside 0 .. count - 1.
  virtual suInstContent* at(int index) const;
  // The content leaves the list undestroyed; null when there is none.
  virtual suInstContent* take(int index);
  // -1 when absent.
  virtual int indexOf(const suInstContent* content) const;
  // The first content named name; -1 for none.
  virtual int findByName(const qoStr& name) const;
  // False when there is no content at index.
  virtual bool deleteAt(int index);
  int count() const { return m_items.count(); }
  // Exchanges the contents of two lists, allocating nothing: a list built
  // apart is put in force between two blocks.
  void swapWith(suContentList& other) { m_items.swapWith(other.m_items); }

private:
  suOwnedList<suInstContent> m_items;
};
