#pragma once
// One copied item of the clipboard buffer with its place relative to the
// copied block's centre. The record owns its item.

class qocItem;

class qocClipItem {
public:
  // Every value 0 and no item.
  qocClipItem();
  qocClipItem(const qocClipItem&) = delete;
  qocClipItem& operator=(const qocClipItem&) = delete;

  // Deletes the item.
  virtual ~qocClipItem();
  // The same values and a clone of the item; none when it cannot be made.
  virtual qocClipItem* clone() const;

  int conductor;   // 0 or 1: the item came from the conductor part
  int partOffset;  // shown-part position relative to the block's middle part
  int bar;         // bar index where the item was (not carried on the clipboard)
  int tickOffset;  // positions from the block's first bar less its middle position
  int row;
  int extent;      // a span item's length in positions; 0: its own default
  int rowSpan;     // rows from a span item's start to its end
  qocItem* item;   // owned
};
