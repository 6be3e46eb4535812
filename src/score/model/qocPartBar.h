#pragma once
// The content of one bar of one part: the score items placed in the bar,
// the lyric entries sung in it, private copies of its time signatures and
// the staff context in force at its start.
// Each part keeps one per bar of the score's bar list, at the same index.
//
// The items list is kept in item order when asked (sortItems): ascending
// start position, then type code, then row. Ticks: resolution is the bar's
// grid in ticks per quarter note; meterLength turns it into the bar length.
// The bar content owns its items, lyric entries and meter copies.

#include "qoPtrList.h"
#include "qocPartBarAux.h"

class qocItem;
class qocScorePositionBase;

class qocPartBar {
public:
  qocPartBar();
  qocPartBar(const qocPartBar&) = delete;
  qocPartBar& operator=(const qocPartBar&) = delete;

  // Removes the last element of list equal to item; the item is not
  // deleted. True.
  virtual bool removeFromList(qoPtrList<qocItem*>& list, qocItem* item);
  virtual ~qocPartBar();
  // A new content with the grid values, partFlag, copies of the meter
  // copies, a clone of every item (whose owner bar is left unset) and of
  // every lyric entry that is not a range; none when it cannot be
  // allocated.
  virtual qocPartBar* clone() const;
  // Deletes every item and lyric entry and the meter copies; partFlag 0.
  virtual bool clear();
  // While note names and keyboard entry are on (the settings), context
  // becomes startContext followed by the items up to position: accidentals
  // are added, other items taken; else false and context stays.
  virtual bool collectStaffContext(qocPartBarAux& context, int position) const;
  virtual bool clearMeter();
  // The meter copies become clones of other's; hasMeter stays as it is.
  virtual bool copyMeterFrom(const qocPartBar& other);
  // The meter copies become clones of the time signatures (type 6) among
  // the items; hasMeter tells whether there was one.
  virtual bool rebuildMeter();
  // The bar length in ticks at resolution: the sum of the meter copies'
  // durations; 0 without a meter copy.
  virtual int meterLength() const;
  // Every lyric entry starts in bar index; an entry that is not a range
  // ends there too, at its start, and one whose cursor has not moved keeps
  // the cursor at its start. True.
  virtual bool setLyricBar(int index);
  // Adds delta to the three bar indices of every lyric entry. True.
  virtual bool shiftLyricBars(int delta);
  // Removes and deletes the item (the last occurrence); true also when it
  // is not in the list.
  virtual bool removeItem(qocItem* item);
  // Removes and deletes every item at (position, row), whatever its type.
  virtual bool removeItemsAt(int position, int row);
  // Takes the item (its owner bar becomes this content), appended unsorted.
  virtual bool addItem(qocItem* item);
  virtual bool addItemSorted(qocItem* item);
  virtual bool sortItems();
  // The last item at (position, row); none.
  virtual qocItem* findItemAt(int position, int row) const;
  // The first part key signature (type 58) unless a measure rest, rest or
  // note (65..67) comes before it; none.
  virtual qocItem* partKeyItem() const;
  // out = the items starting at position, in list order. True.
  virtual bool itemsAt(qoPtrList<qocItem*>& out, int position) const;
  // The first measure rest (type 65); none.
  virtual qocItem* measureRest() const;
  // Whether an item answers isStandalone false (notes and their marks).
  virtual bool hasNoteLevelItems() const;
  // Takes the entry, appended unsorted; answers it.
  virtual qocScorePositionBase* addLyric(qocScorePositionBase* entry);
  // Hands the entry back without deleting it (last occurrence); none when
  // absent.
  virtual qocScorePositionBase* takeLyric(qocScorePositionBase* entry);
  // Removes and deletes the entry; false when it is not in the list.
  virtual bool removeLyric(qocScorePositionBase* entry);

  qoPtrList<qocItem*> meterCopies;  // owned
  unsigned char hasMeter;  // the bar's own items hold a time signature
  unsigned char partFlag;  // kept and copied, not read here
  qocPartBarAux startContext;  // set by the owning part; not copied by clone
  qoPtrList<qocItem*> items;                 // owned
  qoPtrList<qocScorePositionBase*> lyrics;   // owned
  int resolution;      // ticks per quarter note; 0 until the part sets it
  int endOnset;        // answer of the bar's note grouping
  int sixteenthTicks;  // resolution / 4
  unsigned char extraFlag;  // not copied by clone
};
