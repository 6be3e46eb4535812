#pragma once
// The score document: everything a score file holds and the views lay out.
// It owns the part list (the conductor part always first), the bar list
// shared by all parts, the undo history, the edit snapshot, the two lists
// of sound settings, the brackets and the document's settings. One
// program-wide instance, created by the program entry last among the
// services (createGlobal) and reached through instance(); opening or
// starting a score empties and refills it, never replaces it. Interface
// thread only.
//
// Units: bar positions and lengths are position units (qocBar.h); part
// indices count the conductor part as 0; sizes are layout pixels.

#include <atomic>

#include "qoChipList.h"
#include "qoNullLock.h"
#include "qoPtrList.h"
#include "qoStr.h"
#include "qocBracketList.h"
#include "qocDynamicsDef.h"
#include "qocItemSig.h"
#include "qocItemTempo.h"
#include "qocListTriple.h"
#include "qocLoopPatternSet.h"
#include "qocPartSoundList.h"
#include "qocPrintLayout.h"
#include "qocTemper.h"
#include "qocTitleBlock.h"
#include "qocUndo.h"

class qoRect;
class qoWin;
class qoWinStatus;
class qocBar;
class qocAttachSnapshot;
class qocBarSnapshot;
class qocBracket;
class qocDrawFontBase;
class qocInstChoice;
class qocItem;
class qocItemPoint;
class qocPage;
class qocPart;
class qocPartBar;
class qocPartSettings;
class qocLyricSurface;
class qocPartSound;
class qocPartSoundRef;
class qocPortChannelList;
class qocInstUsage;
class qocModuleEntry;
class qocModuleInstRef;
class mdefProgram;
class qocScorePositionBase;
class qocSpanSnapshot;
class qocScoreRange;
class qocTransposeRange;

class qocScore {
public:
  // The members, then reset.
  qocScore();
  qocScore(const qocScore&) = delete;
  qocScore& operator=(const qocScore&) = delete;

  // Deletes every page record. True.
  virtual bool clearPages();
  // Empties the document (resetAll) and reads the file at path into it;
  // major and minor are the version the probe found. Without a path, or
  // when the file cannot be read, the default score: answers what
  // createDefault answers then, true after a successful read.
  virtual bool load(qoWinStatus* progress, qoWin* parentWindow, qoStr path, int major, int minor);
  // The default score: a conductor part, two treble and two bass parts,
  // one section of four bars of the default length. False (logged) when
  // the default sound environment is missing or unreadable, or when the
  // conductor part cannot be made.
  virtual bool createDefault(qoWinStatus* progress);
  // Every built-in setting reads the factory instrument chosen for it and
  // not read yet (a new score's parts): Play in AUDIO mode and the WAVE
  // export call it before their first block. Interface thread. True.
  virtual bool bindPendingInstruments();
  // Bar analysis and transposition (qocScoreAnalysis.cpp). The index of a
  // note value: 1 (whole) 0, 2 1, 4 2 ... 64 6; anything else -1.
  virtual int noteValueIndex(int noteValue);
  // resetAll.
  virtual ~qocScore();
  // Empties the document to its state after construction, once the sound
  // side's performance has let go of it (qocScoreSound::releasePerformance).
  // True.
  virtual bool reset();
  // Every part after the conductor part runs its key pass, carries its time
  // signatures from bar to bar, fits its bars to the bar list, lays out its
  // lyric entries and re-analyses from bar 0; then the bar resolutions, the
  // span caches, the bar and rehearsal numbers. True.
  virtual bool updateAllParts();
  // Lays the score out for the music font (qocScoreLayout.cpp): bar x
  // extents, page records cut at section heads, every shown part's band,
  // the brackets, the header widths and the part chips. Never fails.
  virtual bool layout(qocDrawFontBase* font);
  // Whether the free-compatible text formats cannot hold the score: custom
  // brackets, an item they cannot store, or any lyric entry.
  virtual bool hasFreeIncompatibleContent();
  // Whether a part plays through the built-in sound source.
  virtual bool hasAudioPart();
  // Whether a part's built-in setting has an instrument, whatever the play
  // mode: what the WAVE export can render.
  virtual bool hasBuiltinInstrumentPart();
  // load under a progress window, then the document path: openMode 13
  // opens the file as the document, 28 restores a backup and leaves the
  // title alone. A ".ziv" file opened as the document is recorded as
  // "<path without extension>_フリー互換.ziv" (unless the name already ends
  // so), so that saving never writes over it. A file that could not be
  // read leaves the default score without a path (a save must not write
  // it over the file). True; callers judge by the document's content.
  virtual bool openFile(qoWin* parentWindow, qoStr path, int openMode, int major, int minor);
  // createDefault under a progress window.
  virtual bool newDocument();
  // reset, with the sound side (qocScoreSound) stopped before and released
  // after it. True.
  virtual bool resetAll();
  // Rebuilds what derives from the content after it changed as a whole:
  // updateAllParts, bar lines, lyric bars, bar values, every part's keys,
  // meters, state and lyric links, the default time signature and the bar
  // resolutions. True.
  virtual bool refreshAfterLoad();
  // The part's key pass: every part key item learns the clef in force and
  // the key before it. False without the part.
  virtual bool updatePartKeys(int part);
  // The part re-links the bar (and those after it) or all bars to their
  // predecessors' time signatures. False without the part.
  virtual bool relinkPartBar(int part, int bar);
  virtual bool relinkPartAllBars(int part);
  // The conductor part numbers the rehearsal marks into the bar records;
  // false without a conductor part.
  virtual bool renumberRehearsalMarks();
  // Every part re-analyses its clefs, keys and accidentals from the bar on.
  // True.
  virtual bool reanalyseFrom(int bar);
  // The default time signature becomes 4/4, or a copy of the first time
  // signature of bar 1 in the parts after the conductor part. True.
  virtual bool updateFirstTimeSignature();

  // Layout (qocScoreLayout.cpp). The position in the shown list of the
  // part whose part index is partIndex; -1 when it is not shown.
  virtual int shownPartIndex(int partIndex);
  // Parts after the conductor part with their print flag set.
  virtual int countPrintedParts();
  // Every bracket learns the shown parts it spans; with one shown part or
  // none every bracket is hidden. True.
  virtual bool mapBracketsToShownParts();
  // Top and bottom y of every shown bracket. True.
  virtual bool placeBrackets(int scaledSize);

  // Bracket bookkeeping. Brackets name a first and a last part index.
  // The part where a new bracket starts: after the given bracket (none: the
  // first part from 1 up that no bracket covers; 1 when all are).
  virtual int nextBracketStartPart(const qocBracket* bracket);
  // A part inserted at index, before it or (after) behind it: square
  // brackets as bracketsOnPartInsertedPlain; a brace around the index
  // decides by the neighbour on that side. True.
  virtual bool bracketsOnPartInserted(int index, bool after);
  // Brackets after the index move down, brackets over it grow. True.
  virtual bool bracketsOnPartInsertedPlain(int index);
  // Brackets after the index move up, brackets over it shrink. True.
  virtual bool bracketsOnPartRemoved(int index);
  // The bracket at bracketIndex copies bracket; false when there is none.
  virtual bool setBracketValue(int bracketIndex, const qocBracket& bracket);
  // The bracket list becomes a copy of brackets. True.
  virtual bool setBracketList(const qocBracketList& list);

  // Bar-range snapshots (qocScoreSnapshots.cpp). Bar indices in a
  // container count from the copied range's first bar.
  // The container holds only a clone of the part; false without the part.
  virtual bool snapshotPart(qocListTriple& container, int partIndex);
  // The container holds bars first..last (only those of the list) with
  // every part's bar content, then the span items and lyric entries that
  // reach into them. True.
  virtual bool snapshotBarRange(qocListTriple& container, int first, int last);
  // A span item with only its end in the range is recorded by its end (at
  // position 1) with its default length. True.
  virtual bool snapshotSpanItems(qocListTriple& container, int first, int last);
  // Places clones of the records' items offset bars on, recorded. True.
  virtual bool restoreSpanItems(int offset, qoPtrList<qocSpanSnapshot*> records);
  // The mode-1 and the slurred lyric entries of the parts after the
  // conductor part anchored in the range. True.
  virtual bool snapshotAttachments(qocListTriple& container, int first, int last);
  // A record of the entry with the length to its end side; none when the
  // part is missing or the anchor lies outside first..last.
  virtual qocAttachSnapshot* snapshotStartAttachment(qocListTriple& container, int partIndex,
                                                     int first, int last,
                                                     const qocScorePositionBase* entry);
  // A record with the length to its start side (0 when the start side lay
  // outside the range); none as above.
  virtual qocAttachSnapshot* snapshotEndAttachment(qocListTriple& container, int partIndex,
                                                   int first, int last,
                                                   const qocScorePositionBase* entry);
  // Places the entries offset bars on, then re-links their sides, recorded.
  // True.
  virtual bool restoreAttachments(int offset, qocListTriple& container);
  // Layout (qocScoreLayout.cpp). Title height and part-name column width
  // for the font. True.
  virtual bool measureHeader(qocDrawFontBase* font);
  // The widest part name, short name or brace label, with its margins.
  virtual int partNameColumnWidth(qocDrawFontBase* font);
  // The rectangle of a row of a part at xOffset pixels into a bar; false
  // when the part or the bar is missing.
  virtual bool itemDrawPosition(qoRect* rect, int xOffset, int row, int partIndex, int barIndex);
  // The page renderer's forwarders for lyric entries (qocScoreLayout.cpp).
  // The range's entry draws with the bar record of the range's bar and the
  // range's value; false without the entry or the bar.
  virtual bool drawLinkedObject(int x0, int y0, int x1, int y1, qocLyricSurface* surface,
                                const qocScoreRange& range, int flag);
  // kind 1: the entry draws with its anchor bar's record and anchor value;
  // 2: the entry the surface shows at its start side draws with the start
  // bar's record and the start value; 3: the entry's second drawing; any
  // other kind false.
  virtual bool drawAttachment(int x0, int y0, int x1, int y1, qocLyricSurface* surface,
                              qocScorePositionBase* entry, int kind, int flag);
  // Item editing and the refresh chain (qocScoreEdit.cpp). Parts and bars
  // by index; positions in position units, rows staff rows. Operations
  // that record undo steps end in WithUndo; a group they open they close.
  //
  // Every part after the conductor part re-lays out bars first..last (all
  // bars) with a copy of the bar list. True.
  virtual bool relayoutBars(int first, int last);
  virtual bool relayoutAllBars();
  // Every measure rest of the bar in the parts after the conductor part
  // takes the count. True.
  virtual bool setMeasureRestCount(int bar, int count);
  // The first such rest's count; 0 when none.
  virtual int measureRestCount(int bar);
  // Every part after the conductor part redoes its drum stems in the bar
  // (in every bar). True.
  virtual bool notifyPartsBarChanged(int value);
  virtual bool notifyPartsBarsChanged();

  // Bar list (qocScoreBars.cpp), in table order. Bars by list index,
  // positions and lengths in position units (qocBar.h); the counted axis
  // leaves section heads and ends out.
  // None outside the list.
  virtual qocBar* getBar(int index);
  // start, end and display number of every bar from the kinds and lengths.
  virtual bool renumberBars();
  // y = the part's staff-top y (its middle line), x = the bar's layout x
  // start. Both 0 first; false for a missing part (both 0) or a missing
  // bar (y set, x 0).
  virtual bool barStaffOrigin(int* x, int* y, int partIndex, int barIndex);
  virtual bool printBarNumbers();
  // The counted bar's length becomes the length of new bars; false for a
  // missing bar, a head or an end.
  virtual bool setDefaultBarLength(int index);
  // Another counted bar follows this counted bar before the section end.
  virtual bool hasFollowingBarInSection(int index);

  // Part list. Deletes every part; true.
  virtual bool deleteAllParts();
  // Kind 1 conductor, 2 normal, 3 drum; none for another kind. The part is
  // not put into the list.
  virtual qocPart* createPart(int kind);
  // createPart, appended; none when no part was made.
  virtual qocPart* appendPart(int kind);
  // A new part of the settings' kind, with a bar content per bar and its
  // starting clef in every section head, inserted at index (0..count);
  // none when it cannot be made or the index is outside.
  // settingsArgument (may be none) goes with the settings to the part;
  // soundArgument (may be none) becomes its active sound setting.
  virtual qocPart* insertPart(int index, const qocPartSettings& settings,
                              const qocInstChoice* settingsArgument, qocPartSound* soundArgument);
  // A clone of part with every lyric entry of part, bound to the score's
  // sound settings and analysed again from bar 0 (its bars' staff
  // contexts), inserted at index (0..count); answers the clone, none when
  // it cannot be made.
  virtual qocPart* insertPartObject(int index, const qocPart* part);
  // By index in the part list (0 is the conductor part); none outside it.
  virtual qocPart* getPart(int index);
  // Deletes the part with its items (released first, as deleteBars
  // does); false when there is none.
  virtual bool removePart(int index);
  // -1 when absent.
  virtual int partIndex(const qocPart* part);
  // The conductor part; none for an empty list.
  virtual qocPart* firstPart();

  virtual bool clearBars();
  // count records of the kind and length at index (0..count), with an
  // empty bar content in every part; answers the record now at index. All
  // or nothing: none, with the score unchanged, when the index is outside,
  // count is below 1 or beyond what the list can hold, or a record or bar
  // content could not be made.
  virtual qocBar* insertBars(int index, int count, int kind, int length);
  // Clones of the snapshots' records and bar contents at index (0..count);
  // the snapshots stay as they are. False (error 1308) when a record
  // cannot be cloned: the bars inserted before stay.
  virtual bool insertBarsFromSnapshot(int index, qoPtrList<qocBarSnapshot*> entries);
  // Records and bar contents first..last, both clamped to the list. The
  // editor forgets their lyric entries and the grip lets go of their items
  // first.
  virtual bool deleteBars(int first, int last);
  // Before a bar content is deleted: the editor forgets each of its lyric
  // entries and the item grip lets go of an item of it. True.
  virtual bool releaseBarContent(const qocPartBar* content);
  // Undoes earlier joins, then joins neighbours (never bars 0 and 1):
  // right 4 / left 3 become 6 / 5; right 1 / left 1 lose the left line.
  virtual bool joinBarLines();
  // The section head at or before index; 0 when none.
  virtual int sectionStart(int index);
  // The bar before the next head after index (the last bar when none).
  virtual int sectionEnd(int index);
  // Head (8), count counted bars of length, end (1) from index on; false
  // for an index outside 0..count.
  virtual bool insertSection(int index, int length, int count);
  // The same, with every part's starting clef at position 4 in the head.
  virtual bool insertSectionWithClefs(int index, int length, int count);
  // The same, the head holding clones of the items of sourceHead (an index
  // from before the insertion).
  virtual bool insertSectionCopy(int index, int sourceHead, int length, int count);

  // Every bar content of the target takes clones of the items and lyric
  // entries of sourcePart's bar at the same index (none where the source
  // has no such bar); the target's transposition becomes value and its
  // keys, meters and state follow. False without the target or source.
  virtual bool copyPartContent(int targetPartIndex, const qocPart* sourcePart, int value);
  // Stores the automatic lyric slurs flag and redraws the score. True.
  virtual bool setAutoLyricSlurs(unsigned char flag);
  // kind 2 replaces the item at the place, 3 adds, 5 removes, 6 removes
  // the bar's measure rest, 7 clears its notes; other kinds nothing. True.
  virtual bool applyEdit(int kind, int part, int bar, int position, int row, const qocItem* item);
  // Removes every item at the place, each recorded, in one undo group;
  // false when there is none.
  virtual bool removeItemWithUndo(int part, int bar, int position, int row);
  // The same without undo, re-analysis or transposed-display update; true
  // also when there is no item there.
  virtual bool removeItem(int part, int bar, int position, int row);
  // Removes the one item at copy's place that equals copy (else the last
  // of its type there), with removeItem's follow-ups; the other items at
  // the place stay. False when there is none.
  virtual bool removeAddedItem(int part, int bar, const qocItem* copy);
  virtual bool removeMeasureRestWithUndo(int part, int bar);
  virtual bool removeMeasureRest(int part, int bar);
  // Removes the notes, rests and note marks of the bar, recorded in one
  // group.
  virtual bool clearNotesWithUndo(int part, int bar);
  // True also when there is no such span item.
  virtual bool removeSpanItemWithUndo(int part, int serial);
  virtual bool removeSpanItem(int part, int serial);
  // To the span, measure rest or point placement that fits the item.
  virtual bool addItem(int part, int bar, int position, int row, const qocItem* item);
  // A clone at the place; a measure rest in the bar goes first when the
  // item belongs to the notes. Recorded in one group.
  virtual bool placeItemWithUndo(int part, int bar, int position, int row, const qocItem* item);
  // A clone at the item's own place; false (error 2411) without a clone.
  virtual bool placeItem(int part, int bar, const qocItem* item);
  // Notes, rests and note marks leave the bar; the rest takes the count
  // other parts show in the bar (its own when none).
  virtual bool placeMeasureRestWithUndo(int part, int bar, int position, int row,
                                        const qocItem* item);
  virtual bool placeMeasureRest(int part, int bar, const qocItem* item);
  // A clone from the start point over length position units (0: the
  // item's default) and rowDistance rows; it becomes the current span item.
  virtual bool placeSpanItemWithUndo(int part, int startBar, int startPosition, int row,
                                     int length, int rowDistance, const qocItem* item);
  // A clone carrying serial appended to the part's span items.
  virtual bool restoreSpanItem(int part, int serial, const qocItem* item);
  // Every bar content of every part emptied. True.
  virtual bool deleteAllItems();
  // The last item of the bar content at the place; none.
  virtual qocItem* findItemAt(int part, int bar, int position, int row);
  // Lyrics: entries by bar, anchor position and line.
  // removeLyricWithUndo, then (when nothing was removed, or force)
  // placeLyricWithUndo; none otherwise.
  virtual qocScorePositionBase* toggleLyric(int part, int bar, int position, int line,
                                            const qocScorePositionBase* entry, bool force);
  // A clone at the place, sorted and snapped; none for a part whose lyrics
  // are off.
  virtual qocScorePositionBase* placeLyricWithUndo(int part, int bar, int position, int line,
                                                   const qocScorePositionBase* entry);
  // A clone at the entry's own place; none without the part or the bar.
  virtual qocScorePositionBase* placeLyric(int part, int bar, const qocScorePositionBase* entry);
  // False when there is no entry or the part's lyrics are off.
  virtual bool removeLyricWithUndo(int part, int bar, int position, int line);
  // True also when there is no entry there.
  virtual bool removeLyric(int part, int bar, int position, int line);
  // The entry at the place takes its start side and start value from b
  // and its anchor value from a (undo of a start-side change).
  virtual bool setLyricStartSide(int part, int bar, int position, int line,
                                 const qocScoreRange& a, const qocScoreRange& b);
  // The entry at the place takes its end side from the range.
  virtual bool setLyricEndSide(int part, int bar, int position, int line,
                               const qocScoreRange& range);
  // Every part after the conductor part moves its lyric entries' bars.
  virtual bool shiftLyricsOnInsert(int bar, int count);
  virtual bool shiftLyricsOnRemove(int first, int last);
  virtual bool clipLyricsOnDelete(int first, int last, bool record);
  virtual bool rebuildAllLyricLinks();
  // The entry reaching into entry has its start side reset onto its
  // anchor, recorded; false when none reaches into it.
  virtual bool detachReachingLyric(qocPart* part, const qocScorePositionBase* entry);
  // Replaces the entry at the place (if any) by a clone, recorded, neither
  // snapped nor refreshed; none for a part whose lyrics are off.
  virtual qocScorePositionBase* replaceLyricWithUndo(int part, int bar, int position, int line,
                                                     const qocScorePositionBase* entry);

  // Bar analysis and transposition (qocScoreAnalysis.cpp). Bar 1 is the
  // first bar after the opening section head, where the key column lies.
  // Moves bar 1 right so that every item but the part key items starts at
  // or after width (position units); answers the shift (0 when none was
  // needed; shiftFirstBar runs in any case).
  virtual int alignFirstBarStart(int width);
  // Bar 1 grows by delta, its items in the parts after the conductor part
  // move right by delta and its part key items stand at position 1. False
  // with one bar or none.
  virtual bool shiftFirstBar(int delta);
  // out: none for the conductor part, then every other part's clef in
  // force at the start of the bar (none where it has none). True.
  virtual bool collectClefsAt(qoPtrList<qocItem*>& out, int bar);
  // The widest key signature of bar 1 (7 pixels per accidental) in
  // position units of unitX pixels, rounded up, plus 2. unitX 0 or less
  // (a font that measured nothing) answers 2, logged.
  virtual int keyColumnWidth(int unitX);
  // The conductor part's chord names in bars first..last transpose. True.
  virtual bool transposeChordNames(int first, int last, int semitones, int fifths);
  // One part over a bar range, segment by segment of the key items in
  // force; placeholder keys without accidentals leave bar 1 and bar 1
  // makes room for the widest key. False without the part, or (logged)
  // when no key item can be made.
  virtual bool transposeRange(const qocTransposeRange& range);
  // Whether a part after the conductor part has a part key item in bar 1
  // before its first note or rest.
  virtual bool hasFirstBarKey();
  // The first nonzero entered key of the first key items of the normal
  // parts; 0 when none.
  virtual int firstOrgKey();
  // Every part after the conductor part shows its key by the transposed
  // display flag. True.
  virtual bool pushTransposedDisplay();
  // Every part after the conductor part takes the transposed display flag
  // for its keys; parts whose transposition is not whole octaves are
  // transposed over all bars there and back with it. True.
  virtual bool switchTransposedDisplay(int unitX);

  // Conductor part: the bar record's conductor values are zeroed and
  // written by the items of its bar content; other parts: every item marks
  // its bar content. False when the part or the bar does not exist.
  virtual bool updateBarFromItems(int part, int bar);
  // Every part receives the bar's resolution as that bar's grid; false
  // for a bar outside the list. While load reads a file nothing is
  // regrouped: refreshAfterLoad regroups every bar at its end.
  virtual bool updateBarResolution(int bar);
  virtual bool updateAllBarResolutions();
  // The bar's grid in ticks per quarter note: 256 times each distinct
  // nonzero tuplet product of the parts after the conductor part; 256 for
  // a bar outside the list. Capped (logged) so that the longest bar, 64/1,
  // still counts its ticks in 32 bits.
  virtual int barResolution(int bar);
  // Bars whose content in a part has no grid yet (resolution 0) are left
  // out of the next three. The largest total duration of the shown parts
  // after the conductor part; 0 when none.
  virtual int longestBarDuration(int bar);
  // The note value and tuplet with the largest product among the shown
  // parts after the conductor part; 1.0 and 1 when none is above 1. True.
  virtual bool finestNoteValue(double& value, int& division, int bar);
  // The note value most notes and rests of the bar have, shown parts or
  // not (ties: the longer value); 8 for a bar without them. division 1.
  // True.
  virtual bool commonestNoteValue(double& value, int& division, int bar);

  // Takes a value and does nothing; 0.
  virtual int unusedValue(int value);
  // Counted lengths of first..last, both clamped to the list.
  virtual int barRangeLength(int first, int last);
  // From (barA, positionA) to (barB, positionB), bars clamped: the rest of
  // bar A, the counted bars between, positionB. Backwards only the two
  // bars count.
  virtual int positionDistance(int barA, int barB, int positionA, int positionB);
  // Every span item of every part recomputes its cached span. True.
  virtual bool updateAllSpanCaches();
  // Moves the point by delta on the counted axis. False off the end (the
  // last column of the bar before the closing end), off the start (bar 0,
  // position 0) and for a bar outside the list (the given point).
  virtual bool advancePosition(int* outBar, int* outPosition, int bar, int position, int delta);
  // The span item's start or end point, then its cached span. False
  // without the part or the item.
  virtual bool setSpanStart(int part, int serial, const qocItemPoint& point);
  virtual bool setSpanEnd(int part, int serial, const qocItemPoint& point);
  // Every part moves its span items for bars inserted or removed, or cuts
  // them at deleted bars (recording the changes when asked). True.
  virtual bool shiftSpansOnInsert(int bar, int count);
  virtual bool shiftSpansOnRemove(int first, int last);
  virtual bool clipSpansOnDelete(int first, int last, bool record);
  // Every part's links, keys, bar states and lyric links again; marks the
  // document modified. True.
  virtual bool refreshAll();
  // The part's links, keys and bar states again; the views redraw. False
  // without the part.
  virtual bool refreshPart(int part);
  // The same for the bar that changed, with its layout and drawing
  // preparation; time signatures and key links are renewed from that bar
  // on as far as they change (bars before it are taken as they stand).
  virtual bool refreshBar(int part, int bar);
  // Keeps a clone of the item (before its properties are edited). False
  // without an item.
  virtual bool holdItemCopy(const qocItem* item);
  // An item-changed step: the kept copy before, the item after; the copy
  // is deleted. False, recording nothing, without the item or without a
  // kept copy.
  virtual bool recordItemChange(int part, int bar, const qocItem* item);
  // The first item at the place of source's type copies source; true also
  // when there is none.
  virtual bool applyItemProperties(int part, int bar, int position, int row, const qocItem* source);
  // The last entry at the place takes copy's contents; true also when
  // there is none.
  virtual bool restoreLyricEntry(int part, int bar, int position, int line,
                                 const qocScorePositionBase* copy);
  // Title texts (qocScoreTitle.cpp). Empties the block's rows, then fills
  // them from the six title texts by the title mode: 1 one line of the
  // title and the quoted rights notice in the left row; 2 the title in the
  // title row and the credit line, rights notice and memo in the right
  // row; any other mode leaves the rows empty. False (logged) when a text
  // cannot be allocated.
  virtual bool buildTitleBlock(qocTitleBlock& block);
  // 1, 2, ... over counted bars; 0 for heads, ends and missing bars.
  virtual int barDisplayNumber(int index);

  // Sound settings. Kind 1 the MIDI list, 2 the built-in list; none else.
  virtual qocPartSoundList* soundSettingList(int kind);
  // The list of the settings object's sound-source kind.
  virtual qocPartSoundList* activeSoundSettingList();
  // Every setting of both lists learns its index. True.
  virtual bool renumberSoundSettings();
  // Each shown count becomes at most the count of its list and at most 4.
  virtual bool clampShownSoundSettingCounts();
  // The flag goes to the active list (its play and solo switching).
  virtual bool setActiveSoundListFlag(int flag);
  // The rest of the sound settings (qocScoreSoundSettings.cpp). The active
  // list is that of the settings object's sound-source kind (1 MIDI
  // modules, 2 built-in source); lookups outside it answer none, -1, 0 or
  // false. Port and channel are 0-based; channel index 9 is MIDI channel 10.
  // The position in the active list; -1 when absent or without the list.
  virtual int soundSettingIndex(const qocPartSound* setting);
  virtual int soundSettingCount();
  // A new setting of the active kind, not inserted; none (logged) when it
  // cannot be made or the kind is neither 1 nor 2.
  virtual qocPartSound* newSoundSetting();
  virtual qocPartSound* soundSetting(int index);
  // Takes the setting into the active list at index (0..count); outside
  // that range, or without the list, the setting is deleted: none.
  virtual qocPartSound* insertSoundSettingObject(int index, qocPartSound* setting);
  // Deletes the active list's entry; false outside it.
  virtual bool removeSoundSetting(int index);
  // Whether the active list's entry is bound; false outside it.
  virtual bool soundSettingState(int index);
  // The first MIDI setting on the module, port and channel of binding.
  virtual qocPartSound* findMidiSoundSetting(const qocModuleInstRef& binding);
  // An empty MIDI list gets a bound setting on the default module, port 0,
  // channel 0; an empty built-in list a bound built-in setting. True.
  virtual bool ensureSoundSettings();
  // A setting of the active kind named name for the entry (kind 1: the
  // module's instrument on a channel allocateChannel chooses; 3: a
  // built-in instrument), bound; not inserted. None when it cannot be made.
  virtual qocPartSound* createSoundSetting(qoStr name, const qocModuleEntry& entry);
  // createSoundSetting inserted into the active list at index (0..count).
  virtual qocPartSound* insertSoundSetting(int index, qoStr name, const qocModuleEntry& entry);
  // A set entry (kind 129) inserts every member from index on, each under
  // its own name, when expand is set (the first one answers; none without
  // expand); other entries as insertSoundSetting.
  virtual qocPartSound* insertSoundSettingExpanded(int index, qoStr name,
                                                   const qocModuleEntry& entry, bool expand);
  // The number in the definition of the rack's module moduleName of the
  // instrument its General-MIDI map plays for code (1..128 programs, 129
  // and above drums), as module entries carry it; -1 without the module,
  // a map entry for the code or a program of the definition for it.
  virtual int moduleInstrumentNumber(qoStr moduleName, int code);
  // Chooses a port and channel on the binding's module for an instrument
  // of the kind (1 instrument, 2 drum set) and values, avoiding those the
  // score's other MIDI settings on that module use. False when no new
  // channel was given: a missing module or one without ports (port 0,
  // channel 0), no free channel (binding unchanged), or a shared drum
  // channel. flag is not read: the module's own drum flag decides.
  virtual bool allocateChannel(qocModuleInstRef& binding, int kind, const mdefProgram& values,
                               int flag);
  // used: one byte per (port, channel), entry = port * 16 + channel, length
  // entries. Entry 9 (port 0, channel 9) is kept for drum sets.
  virtual bool chooseMelodicChannel(qocModuleInstRef& binding, const unsigned char* used, int length,
                                    int kind, const mdefProgram& values, bool drumOnEveryPort);
  virtual bool chooseDrumChannel(qocModuleInstRef& binding, const unsigned char* used, int length,
                                 int kind, const mdefProgram& values, bool drumOnEveryPort);
  // Empties out, then appends the MIDI list's and/or the built-in list's
  // settings (not owned by out). True.
  virtual bool collectSoundSettings(qoPtrList<qocPartSound*>& out, bool midi, bool builtin);
  virtual bool collectActiveSoundSettings(qoPtrList<qocPartSound*>& out);
  // Every setting of the active list binds itself, or releases it. True.
  virtual bool bindSoundSettings();
  virtual bool releaseSoundSettings();
  // Every part switches its sound references to the kind, then the loop
  // patterns take it. True.
  virtual bool setSoundKind(int kind);
  // The shown count of the active kind; 0 for any other kind.
  virtual bool setShownSoundSettingCount(int value);
  virtual int shownSoundSettingCount();
  // Every built-in setting hands the value to its instrument. True.
  virtual bool setBuiltinSoundValue(int value);
  // Every MIDI setting on that module releases and forgets it. True.
  virtual bool forgetMidiModule(qoStr moduleName);
  // The table sized to the module's instruments with their names and drum
  // marks, the instruments of the active settings on that module marked
  // used, then finished. Without the module: emptied, true.
  virtual bool collectModuleUsage(qocInstUsage& usage, qoStr moduleName);
  // Empties out, then appends every part's sound references. True.
  virtual bool collectPartSoundRefs(qoPtrList<qocPartSoundRef*>& out);
  // Every sound reference of the parts forgets the setting (before the
  // setting leaves its list). True.
  virtual bool applyToPartSoundRefs(const qocPartSound* setting);
  // Some part, drum or variation refers to the setting (either kind).
  virtual bool isSoundSettingUsed(const qocPartSound* setting);
  // Deletes the active list's setting at index with nothing of the score
  // left pointing at it (applyToPartSoundRefs first); false outside the
  // list.
  virtual bool deleteSoundSetting(int index);
  // The four sound-state calls to every part, the conductor included:
  // the sound panel binds again, the level meters decay one step, the
  // panel refreshes, the level meters reset. True.
  virtual bool notifyPartsSoundSync();
  virtual bool notifyPartsSoundPoll();
  virtual bool notifyPartsSoundRefresh();
  virtual bool notifyPartsSoundReset();

  // ---- The playback module's port and channel slots
  // Empties the list; with the module of that name in the rack, sixteen
  // slots per port named after the module's channels, channel 9 marked
  // drum when the MIDI module plays drums there on every port, and the
  // slot of every sound reference of the parts whose active MIDI setting
  // names the module marked in use; then every slot refreshed. True.
  virtual bool fillPortChannels(qocPortChannelList& list, qoStr moduleName);
  // ---- end of port and channel slots

  // Same as getBar; kept for the callers written before the bar list.
  qocBar* barAt(int index) { return getBar(index); }

  // None before createGlobal and after destroyGlobal.
  static qocScore* instance();
  // Replaces an earlier instance; false when it cannot be allocated.
  static bool createGlobal();
  static bool destroyGlobal();

  // Entered by the score screen's painting and the commands that insert
  // bars; it never blocks.
  qoNullLock documentLock;
  qoPtrList<qocPart*> parts;  // owned; 0 is the conductor part
  qoPtrList<qocBar*> bars;    // owned; one per bar of the score
  qocUndo undo;
  qocListTriple snapshot;
  qocItem* heldItem;  // owned: a copy taken before an item's properties are edited
  qoPtrList<qocPart*> shownParts;  // views into parts, rebuilt by layout
  qoPtrList<qocPage*> pages;       // owned, rebuilt by layout
  int shownPartsHeight;
  int pagesWidth;
  int layoutBottom;
  int partsTop;
  int partsBottom;
  int firstStaffTop;
  int lastStaffBottom;
  // The repeat test window's two results and the expected answer; kept
  // while the program runs, not touched by reset.
  qoStr repeatResult;
  qoStr repeatResultQ;
  qoStr repeatAnswer;
  // The local time of the last save as "YYYYMMDDhhmmss"; empty for a
  // score never saved. The score file writes and reads it; it also names
  // the backup copy of an opened file.
  qoStr saveTime;
  unsigned char modified;  // shown as " *" in the window title
  qoStr documentPath;
  qoStr filePath;  // the open file, set by the application's title
  int titleMode;   // 0 none, 1 one line, 2 title with credit lines
  qocItemTempo defaultTempo;  // applies before the first tempo mark
  qocItemSig defaultSignature;  // applies before the first time signature
  int repeatMethod;
  int key;  // the score's key, kept and stored with the score options
  std::atomic<int> playbackKeyShift;  // semitones, -24..24; read by the timer thread
  int shownMidiSettingCount;     // at most 4
  int shownBuiltinSettingCount;  // at most 4
  // Parts whose transposition is not whole octaves show written-pitch
  // key signatures.
  unsigned char transposedDisplay;
  qocTemper temperament;
  qocPartSoundList midiSettings;     // of qocPartSoundMidi
  qocPartSoundList builtinSettings;  // of qocPartSoundSu
  qocDynamicsDef dynamics;
  qocBracketList brackets;
  unsigned char autoLyricSlurs;
  int syllableAlignment;
  qocLoopPatternSet loopPatterns;
  qocPrintLayout printLayout;
  qoChipList partChips;
  qoStr title;
  qoStr lyricist;
  qoStr composer;
  qoStr arranger;
  qoStr rightsNotice;
  qoStr memo;
  qocTitleBlock titleBlock;  // the laid-out heading, filled from the texts
  int defaultBarLength;  // position units given to new bars
  int rehearsalStyle;    // 1 letters, 2 digits
  int topMargin;
  int bottomMargin;
  int pageHeadWidth;
  int pageTailWidth;
  int titleHeight;
  int headGap;
  int partNameWidth;  // the part-name column, laid out
  int bracketColumnWidth;
  int reservedWidth;
  int drumLabelWidth;
  int nameColumnCopy;

  // The item text of the clef a staff starts with (clef codes 1..8),
  // null for any other code.
  static const char* startingClefText(int clefCode);

private:
  // The settings object's module for new parts, or the sound rack's
  // default module when the rack has none of that name.
  qoStr defaultMidiModuleName();
  // Whether the last load read its file (rather than making the default
  // score in its place).
  bool m_fileRead;
  // The vertical unit of the last layout: the height of one staff row.
  int m_layoutUnitY;
  // While a file is read and refreshed, bars are not regrouped until the
  // last pass of refreshAfterLoad, which regroups every bar once its items
  // are sorted and its meter is linked: each earlier grouping would be
  // thrown away unread.
  bool m_regroupDeferred;
};
