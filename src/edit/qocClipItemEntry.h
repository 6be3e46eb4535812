#pragma once
// One copied item of the clip buffer with its placement relative to the
// copied block. The entry owns its item.

class qocItem;

class qocClipItemEntry {
public:
  // Every value 0 and no item.
  qocClipItemEntry();
  qocClipItemEntry(const qocClipItemEntry&) = delete;
  qocClipItemEntry& operator=(const qocClipItemEntry&) = delete;

  // Deletes the item.
  virtual ~qocClipItemEntry();
  // The same values and a clone of the item; none when it cannot be made.
  virtual qocClipItemEntry* clone() const;

  int conductor;   // 0 or 1: the item came from the conductor part
  int partOffset;  // shown-part position relative to the block's middle part
  int bar;         // bar index where the item was (not carried on the clipboard)
  int tickOffset;  // becomes the pasted item's column
  int row;         // becomes the pasted item's row
  int extent;      // length of a span item; becomes the item's spanUnits
  int rowSpan;     // rows from a span item's start to its end; spanRows
  qocItem* item;   // owned
};
