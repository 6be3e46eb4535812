#pragma once
// One item being dragged on the score screen: where it would land (a part
// and a bar by index, its column and row there) and which handles of a
// span item the drag holds. The item belongs to the score; the record does
// not own it.

class qocItem;

class qocDragItem {
public:
  // Every value 0 and no item.
  qocDragItem();
  qocDragItem(const qocDragItem&) = delete;
  qocDragItem& operator=(const qocDragItem&) = delete;
  virtual ~qocDragItem();

  int partIndex;  // 0: the conductor part, shown on the first shown part's staff
  int barIndex;
  int position;   // column in the bar, position units
  int row;
  unsigned char startSelected;  // span item: its start handle is held
  unsigned char endSelected;    // and its end handle
  qocItem* item;  // not owned
};
