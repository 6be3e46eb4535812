#pragma once
// The spacing links of a bar: each asks for a width between two columns,
// which the bar's spacing then keeps.

#include "qoPtrList.h"

class qocItemPlacement;
class qocLayoutColumn;

class qocLayoutLink {
public:
  qocLayoutLink()
      : startColumn(nullptr),
        endColumn(nullptr),
        distance(0),
        width(0),
        startRef(nullptr),
        endRef(nullptr) {}
  virtual ~qocLayoutLink() {}

  qocLayoutColumn* startColumn;  // not owned
  qocLayoutColumn* endColumn;    // not owned
  int distance;                  // end ordinal - start ordinal
  int width;                     // required width
  const qocItemPlacement* startRef;  // not owned
  const qocItemPlacement* endRef;    // not owned
};

class qocLayoutLinkList {
public:
  qocLayoutLinkList();
  qocLayoutLinkList(const qocLayoutLinkList&) = delete;
  qocLayoutLinkList& operator=(const qocLayoutLinkList&) = delete;
  virtual ~qocLayoutLinkList();

  // Deletes every link. True.
  virtual bool clear();
  // A link from start (ordinal 0 without it) to end (its ordinal, or
  // endOrdinal without it); none without memory.
  virtual qocLayoutLink* addLink(qocLayoutColumn* start, qocLayoutColumn* end, int width,
                                 int endOrdinal);
  // The same with the columns of the two placements, which it keeps.
  virtual qocLayoutLink* addLinkBetween(const qocItemPlacement* start,
                                        const qocItemPlacement* end, int width, int endOrdinal);
  // By distance ascending, equal distances by width descending; equal
  // links keep their order.
  virtual bool sortLinks();

  int count() const { return links.count(); }
  qocLayoutLink* link(int i) const { return links.get(i); }

  qoPtrList<qocLayoutLink*> links;  // owned
};
