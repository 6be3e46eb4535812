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
#include "qocNoteGrouper.h"
#include "qocPartBarAux.h"

class qocDrawFontBase;
class qocItem;
class qocPagePartRef;
class qocPart;
class qocScorePositionBase;
class qocUndo;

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
  // Deletes every item and lyric entry, the meter copies and the note
  // groups (they list the deleted notes); partFlag 0.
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
  // A slot with no work of its own. True.
  virtual bool noOperation();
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
  // Every chord of every group of the grouping: its column x = its
  // position x the font's horizontal unit, and so the layout coordinate of
  // each of its notes. True (nothing without a font).
  virtual bool placeGroupedNotes(qocDrawFontBase* font);
  // The onset of a measure rest, rest or note (taken in item order) near
  // the position. Before: the last one starting before it, else 0. At or
  // after: the first one starting at or after it, else the last one's (0
  // without any). After: the first one starting after it, else endOnset.
  // At or before: the last one starting at or before it, else the first
  // one's (0 without any).
  virtual int onsetBefore(int position) const;
  virtual int onsetAtOrAfter(int position) const;
  virtual int onsetAfter(int position) const;
  virtual int onsetAtOrBefore(int position) const;
  // The first measure rest (type 65); none.
  virtual qocItem* measureRest() const;
  // Whether an item answers isStandalone false (notes and their marks).
  virtual bool hasNoteLevelItems() const;
  // Fits the first measure rest between the staff signatures around it: it
  // takes the bar of the context, the last signature before it (position
  // and measured height as its left edge) and the first after it (position
  // and measured width as its right edge), else 0 and rightLimit. True,
  // also without a measure rest.
  virtual bool fitMeasureRest(int rightLimit, qocPagePartRef& context);
  // Removes and deletes every item that answers isStandalone false, from
  // the end, each first recorded in the undo history as removed from part
  // a, bar b (none: not recorded). True.
  virtual bool removeNoteLevelItems(int a, int b, qocUndo* observer);
  // Takes the entry, appended unsorted; answers it.
  virtual qocScorePositionBase* addLyric(qocScorePositionBase* entry);
  // Hands the entry back without deleting it (last occurrence); none when
  // absent.
  virtual qocScorePositionBase* takeLyric(qocScorePositionBase* entry);
  // The first entry in list order at the position on the line; none.
  virtual qocScorePositionBase* findLyric(int position, int line) const;
  // Removes and deletes every entry at the position on the line. True.
  virtual bool removeLyricsAt(int position, int line);
  // Removes and deletes the entry; false when it is not in the list.
  virtual bool removeLyric(qocScorePositionBase* entry);
  // Ties each lyric entry to the nearest note or rest (less than 5
  // position units away); within one line a note takes at most one entry.
  // An entry reaching into a moved entry from elsewhere moves its end with
  // it. An extension-line entry then places its input cursor after its
  // text, measured with font when it is the screen font. True.
  virtual bool snapLyrics(qocPart* part, qocDrawFontBase* font);
  // Among the notes and rests of candidates, the one nearest the position
  // when less than 5 position units away (the earlier on equal distance);
  // none.
  virtual qocItem* nearestNoteOrRest(qoPtrList<qocItem*> candidates, int position) const;
  // Lyric order: line, then anchor position, then serial number. True.
  virtual bool sortLyrics();
  // The grid position of the first item (in start-position order) that
  // starts at or after position, else the bar's end grid position: one
  // past the last item's start, 0 for an empty bar. The print layout
  // gives columns by start position, so the two agree.
  virtual int gridPosition(int position) const;
  // The sum of the notes' and rests' (types 67 and 66) durations at
  // resolution: the time the bar's content fills (a chord counts each of
  // its notes). Other items take no time of their own. 0 for an empty bar.
  virtual int itemSum() const;

  qoPtrList<qocItem*> meterCopies;  // owned
  unsigned char hasMeter;  // the bar's own items hold a time signature
  unsigned char partFlag;  // kept and copied, not read here
  qocPartBarAux startContext;  // set by the owning part; not copied by clone
  qoPtrList<qocItem*> items;                 // owned
  qoPtrList<qocScorePositionBase*> lyrics;   // owned
  int resolution;      // ticks per quarter note; 0 until the part sets it
  int endOnset;        // answer of the bar's note grouping
  int sixteenthTicks;  // resolution / 4
  qocNoteGrouper grouping;  // the beam groups of the bar's notes
  // The bar holds temporary items (qocItem::temporary); the timeline
  // builder clears it when it removes them. Not copied by clone.
  unsigned char extraFlag;
  // Which rebuild of a bar's own time signatures the meter copies came
  // from: rebuildMeter takes a new number (0 for no time signature),
  // copyMeterFrom takes the other's. Equal numbers mean equal meters, so
  // the part's time-signature pass stops where nothing changes any more.
  unsigned meterStamp;
  // The clef offset and the key before, in force at the bar's start, as
  // the part's last key link found them (qocPart::linkKeySignatures).
  signed char keyLinkClef;
  signed char keyLinkPrevious;
};
