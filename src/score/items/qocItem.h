#pragma once
// Base of every score item: every symbol placed in a bar of a part (notes,
// rests, clefs, keys, signatures, tempo marks, dynamics, hairpins, lines,
// articulations, jumps, print and playback controls). It carries what all
// items share (a serial number, the type code, the start and end points,
// the alignment, the cached span) and the virtual operations through which
// the score, the bar content, the editor, the property panel, the drawing
// and the file code handle any item without knowing its class. Every
// concrete item derives from it and replaces what its kind needs; the rest
// keeps the behaviour here.
//
// Units: positions are position units within a bar (0 at the bar's start;
// a bar's length in them is set per bar in the bar list and does not follow
// its time signature); rows are staff positions (0 the middle line, growing
// downwards). Durations are ticks: durationTicks takes the resolution in
// ticks per quarter note, and an item's length is the fraction
// lengthNum / lengthDen of a whole note, so a whole note lasts four times
// the resolution.
//
// Item texts: a keyword, then words separated by TABs, each "key=value" or
// a bare key (a flag, set with an empty value). The item factory reads the
// keyword; setPropertiesFromText applies the words in order.

#include <cstdio>

#include "qoPtrList.h"
#include "qoStr.h"

class imgData;
class qoByteBuffer;
class qoMemReader;
class qoCellChoice;
class qocBar;
class qocDrawArgs;
class qoPoint;
class qocDrawFontBase;
class qocDrawParams;
class qocFlagText;
class qocIntQuad;
class qocItemParamList;
class qocItemPoint;
class qocPagePartRef;
class qocPart;
class qocPositionLayout;
class qocPartBar;
class qocPropField;

class qocItem {
public:
  // Takes the next serial; every field as in the table of the class
  // comment, align 4 (centre), type code 0.
  qocItem();
  qocItem(const qocItem&) = delete;
  qocItem& operator=(const qocItem&) = delete;

  virtual ~qocItem();
  // Copies the base fields of source (see below); keeps its own serial,
  // ownerBar and attachedNote. True.
  virtual bool copyFrom(const qocItem& source);
  // A new item of the same class and content with a fresh serial, owned by
  // the caller; none when it cannot be allocated.
  virtual qocItem* clone() const;
  virtual int placementGroup() const;
  virtual int side() const;
  virtual bool setVariant(int variant);
  virtual int variant() const;
  // The bar content that holds the item; none before it is added to one.
  virtual qocPartBar* ownerBar() const;
  virtual qoStr labelText() const;
  virtual int spareValue1() const;
  // spanUnits and spanRows to 0; true.
  virtual bool resetSpanCache();
  // Writes the item's share of a conductor bar's values; the base nothing.
  virtual bool applyFlagsTo(qocBar* target);
  // Marks the bar content of a part; the base nothing.
  virtual bool markTarget(qocPartBar* target);
  virtual bool isStaffSignature() const;
  virtual bool isStandalone() const;
  // typeCode == 67.
  virtual bool isNote() const;
  virtual bool isNoteMark() const;
  virtual bool isPrintControl() const;
  virtual bool isNoteOrRest() const;
  // Whether the item reaches from its start point to its end point (and
  // lives in its part's span list).
  virtual bool isSpan() const;
  // True when the free-compatible text formats cannot hold the item.
  virtual bool isFreeIncompatible() const;
  // True when the item belongs to the conductor part, whatever part the
  // user worked in.
  virtual bool onConductorPart() const;
  virtual bool isClef() const;
  virtual bool spareTest1() const;
  virtual bool spareAccept1(int value);
  virtual bool spareAccept2(int value);
  // The words of an item text (without its keyword), applied left to right
  // through setProperty; true.
  virtual bool setPropertiesFromText(qoStr text);
  virtual bool spareReady();
  // The piece of the item within the parameters' line of bars: writes the
  // results into params and answers whether there is a visible piece.
  // spanUnits must be current (updateSpanCache).
  virtual bool placeInLine(qocDrawParams& params);
  // Draws the item into drawing at (x, y); the base only empties it. 0.
  virtual int draw(imgData& drawing, int x, int y, qocDrawFontBase* font);
  // length in position units, rows the row extent; the base draws nothing.
  virtual int drawSpan(imgData& drawing, int x, int y, int length, int rows, qocDrawFontBase* font);
  // The variants draw at (0, 0): with the font, with the context's font,
  // with the parameters' font. True.
  virtual bool drawWithFont(imgData& drawing, qocDrawFontBase* font);
  virtual bool drawForLayout(imgData& drawing, qocPagePartRef& context, int a, int b);
  virtual bool drawInContext(imgData& drawing, qocPagePartRef& context);
  virtual bool drawInContextAlt(imgData& drawing, qocDrawParams& context);
  virtual bool drawInContextAlt2(imgData& drawing, qocDrawParams& context);
  // The covered size of the item drawn with drawInContext; true.
  virtual bool measure(int& width, int& height, qocPagePartRef& context);
  // The page engine's line ends; the base draws nothing and answers false.
  virtual bool drawLineStart(imgData& drawing, qocDrawArgs* params, int flag);
  virtual bool drawLineEnd(imgData& drawing, qocDrawArgs* params, int flag);
  // The span glyph of the item laid out as placement says (its ends,
  // extra offsets and scale): the base draws drawForLayout with the
  // placement's extra offsets and the span's length in position units
  // taken from the placed ends (endX - startX) at the context font's unit,
  // so a span drawn on a page is as long as the layout placed it; with no
  // placed length (or no font) the item's own length. The base draws at
  // the font's size whatever the scale. True.
  virtual bool drawSpanGlyph(imgData& drawing, qocPagePartRef& context,
                             const qocDrawArgs& placement);
  // The top (bottom) edge of the laid-out span as a line through points in
  // the placement's coordinates, for the items whose edge is not a
  // straight line over the span's ends. The base builds none: false.
  virtual bool buildTopEdge(const qocDrawArgs& placement, qoPtrList<qoPoint>& points);
  virtual bool buildBottomEdge(const qocDrawArgs& placement, qoPtrList<qoPoint>& points);
  virtual int leadOffset(int value, qocPagePartRef* layout);
  // The base answers x (adjustX) or y (adjustY, adjustY2).
  virtual int adjustX(int x, int y, int c, int d);
  virtual int adjustY(int x, int y, int c, int d);
  virtual int adjustY2(int x, int y, int c, int d);
  virtual bool prepareForPart(qocPart* part, int bar);
  virtual bool spareAccept3(int value);
  // The rows of listProperties, made from cell id nextId on and appended
  // to the panel's field list (which owns them); answers the next free id.
  virtual int buildPropertyFields(qocItemParamList& panel, int& nextId);
  // The field of property number, made from cell id nextId on; none for a
  // number without a row.
  virtual qocPropField* makePropertyField(qocItemParamList& panel, int& nextId, int number);
  // The property groups (0..15) that have rows, ascending; true.
  virtual bool listPropertyGroups(qoPtrList<int>& groups) const;
  // 0..15.
  virtual int propertyGroup(int number) const;
  // The property numbers shown group by group; the base empties the list.
  virtual bool listGroupedProperties(qoPtrList<int>& numbers) const;
  // The property numbers shown on one page; the base adds none.
  virtual bool listProperties(qoPtrList<int>& numbers) const;
  // Further numbers counted in group 15; the base empties the list.
  virtual bool listExtraProperties(qoPtrList<int>& numbers) const;
  // How the switch of parameter number behaves: 0 no switch, 1 switchable,
  // 2 switch shown but fixed. The base answers 1.
  virtual unsigned char paramSwitchKind(int number) const;
  virtual bool setParamSwitch(int number, unsigned char on);
  // The base: 1 when the number has no switch (kind 0), else 0.
  virtual unsigned char paramSwitch(int number) const;
  virtual bool setParam(int number, int value);
  virtual int param(int number) const;
  // Points of a compound value: 1 time, 2 the moving value of a one-sided
  // curve, 3 start, 4 end, 5 curve rate.
  virtual bool setParamPoint(int number, int index, int value);
  virtual int paramPoint(int number, int index) const;
  virtual bool setParamText(int number, qoStr text);
  virtual qoStr paramText(int number) const;
  virtual bool lineFlag() const;
  // The class's own record, after the frame that the container code writes
  // (kind, start point and, for span items, the bars and end point); every
  // record starts with its version byte. The base writes version 0 alone.
  // False when the buffer has failed (qoByteBuffer::failure), before or
  // while the record is written.
  virtual bool writeBinary(qoByteBuffer& out) const;
  // Reads the same record back; the base reads and ignores the version.
  virtual bool readBinary(qoMemReader& in);
  // The base knows "ix" (startPos), "iy" (startRow) and "align" ("left",
  // "right", "center"; any other value leaves 12). Any key: true.
  virtual bool setProperty(qoStr key, qoStr value);
  // "align" as set ("left", "right", "center"; empty for 12); other keys
  // (also "ix" and "iy") empty.
  virtual qoStr getProperty(qoStr key) const;
  virtual bool spareSetText(int value, qoStr text);
  virtual int spareTextValue(qoStr text) const;
  // The item's text into out; the base leaves out as it is. True.
  virtual bool itemText(qoStr& out) const;
  // itemText written to an open text file exactly as it is; true.
  virtual bool writeItemText(FILE* stream) const;
  // ticksPerQuarter x 4 x lengthNum / lengthDen (products first). A length
  // without a denominator has no duration: error 1 and 0.
  virtual int durationTicks(int ticksPerQuarter) const;
  // Adds the deltas to the start point; true.
  virtual bool moveStart(int positionDelta, int rowDelta);
  // Adds the deltas to the start point when moveStartPoint is set and to
  // the end point when moveEndPoint is set; true.
  virtual bool movePoints(int positionDelta, int rowDelta, unsigned char moveStartPoint,
                          unsigned char moveEndPoint);
  virtual int noteClass() const;
  virtual int altVariant() const;
  virtual bool setAltVariant(int variant);
  // buildPropertyFields again.
  virtual int buildPropertyFieldsAgain(qocItemParamList& panel, int& nextId);
  // The rows of listGroupedProperties that fall in group, in ascending
  // number order; answers the next free id.
  virtual int buildGroupPropertyFields(qocItemParamList& panel, int& nextId, int group);
  // The item's instrument-selection record; none for the base.
  virtual qocFlagText* textRecord();
  virtual bool spareAccept4(int value);
  // Adds the item's velocity offsets; the base changes nothing. True.
  virtual bool applyOffsets(int& velocity, int& releaseVelocity);
  virtual int spareValue2() const;
  virtual int spareValue3() const;
  virtual int levelA() const;
  virtual int levelB() const;
  virtual int levelC() const;
  virtual bool spareTest2() const;
  virtual bool spareTest3() const;
  virtual bool flagA() const;
  virtual bool flagB() const;
  virtual bool flagC() const;
  virtual bool isTempoMark() const;
  // In position units; the span classes ignore the font.
  virtual int minimumSpan(qocDrawFontBase* unit) const;
  virtual int defaultSpan(qocDrawFontBase* unit) const;
  // From the start point to the end point in position units over the
  // score's bar list; 0 when the end lies before the start.
  virtual int spanLength() const;
  // spanUnits = spanLength, spanRows = endRow - startRow; true.
  virtual bool updateSpanCache();
  // 1 when (bar, position, row) is the start point, else 2 when it is the
  // end point, else 0.
  virtual int endPointAt(int bar, int position, int row) const;
  // which 1 the start point, 2 the end point; the base does nothing. True.
  virtual bool setEndPoint(int which, int bar, int position, int row, qocDrawFontBase* unit);
  // Fills point with the start (1) or end (2) point; other values leave it.
  // True.
  virtual bool getEndPoint(qocItemPoint& point, int which) const;
  // When the span is shorter than minimumSpan, the start point becomes the
  // end point moved back by it (the end point moved forward, for the end)
  // over the score's counted bars; rows stay. True.
  virtual bool keepMinimumByStart(qocDrawFontBase* unit);
  virtual bool keepMinimumByEnd(qocDrawFontBase* unit);
  // The slur's control points; the base has none and answers false.
  virtual bool setShapePoint(int which, qocDrawParams& params, int x, int y, int dx, int dy);
  virtual bool getShapePoint(qocIntQuad& record, int which) const;
  // Puts back a shape point getShapePoint gave (undo of a handle drag);
  // the base has none and answers false.
  virtual bool putShapePoint(const qocIntQuad& record, int which);
  virtual bool drawShape(imgData& target, qocDrawParams& params, int x, int y, int dx, int dy);

  // Print layout: the item's text measured for the given side (its side()
  // answer) into layout. The base has no text: layout reset, true.
  virtual bool fillPrintLayout(qocPositionLayout& layout, int side, qocDrawFontBase* font);

  // The bar content that holds the item sets itself here when it takes the
  // item; ownerBar() answers it.
  void setOwnerBar(qocPartBar* bar);
  // The next number of the program-wide serial counter that items and
  // lyric entries share: 1, 2, 3, ...
  static int takeSerial();

  int spareInt1;            // stored and copied; the note grouping writes its group number
  int serial;               // unique; a copy keeps its own
  int typeCode;             // 3..67, set by each class
  int startPos;             // start point: position within its bar ("ix")
  int startRow;             // start point: row ("iy")
  int spareInt2;            // stored and copied, never interpreted
  int spareInt3;            // stored and copied, never interpreted
  unsigned char spanFlag;   // volta, rep, oct, unison: reaches its end point
  int align;                // 1 left, 2 right, 4 centre; 12 for an unknown "align"
  unsigned char spareFlag;  // stored and copied, never interpreted
  int startBar;             // start point: bar index
  int endBar;               // end point: bar index
  int endPos;               // end point: position within its bar
  int endRow;               // end point: row
  int spanUnits;            // cached span length in position units
  int spanRows;             // cached endRow - startRow
  int onset;                // running position in its voice (rhythm layout)
  int lengthNum;            // length as lengthNum / lengthDen of a whole note
  int lengthDen;
  qocItem* attachedNote;    // the note a note mark belongs to; not owned
  // Put into a part bar only for a performance; the timeline builder
  // removes such items when its build ends. Not copied.
  unsigned char temporary;
  // The note-spacing column that the print layout gives its own copies
  // (qocNoteGrouper::assignColumns); copied, never stored in files.
  int column;

protected:
  // The span items' end-point rule: which 1 moves the start point, 2 the
  // end point, keeping the minimum span from the point that stays; with
  // rowsTogether both rows take the row (marks drawn level). True.
  bool moveEndPointKeepingMinimum(int which, int bar, int position, int row, qocDrawFontBase* unit,
                                  bool rowsTogether);
  // ticksPerQuarter x 4 x numerator / denominator with the products first.
  // A denominator of 0 is not divided by: the error (tag, check) is logged
  // and the answer is 0. The classes that replace durationTicks use it too.
  static int wholeNoteTicks(int ticksPerQuarter, int numerator, int denominator, const char* tag,
                            int check);

  // Notes and rests share their notated value (length code len, tuplet
  // division div, dots), so its rules live here once.
  //
  // The drawn value is the rhythm tools' display value
  // (qocRhythmTools::displayValue); where that is 0 (drawn shorter than a
  // 64th, or a len of 0) the tuplet is dropped: div becomes 1 and the
  // answer is len.
  static signed char fitWrittenValue(signed char len, signed char& div);
  // A len or div reaches the voice timing as a divisor, so it must be at
  // least 1. Otherwise logs error storedCode (a value read from a file) or
  // warning editCode under tag, and answers false.
  static bool acceptNoteDivisor(int value, bool fromFile, const char* tag, int storedCode,
                                int editCode);
  // A choice row of parameter number with its label, appended through
  // field (none when it cannot be allocated); answers the row's choice
  // cell for its entries, none without a row.
  qoCellChoice* addChoiceField(qocItemParamList& panel, int& nextId, int number, const char* label,
                               qocPropField** field);
  // The rows of the notated value: 1 the length (label, with the seven
  // names of lengthNames for the codes 1, 2, 4 ... 64), 2 the dots (none to
  // 4), 3 the tuplet (none, 2 to 16). None for other numbers.
  qocPropField* makeNoteValueField(qocItemParamList& panel, int& nextId, int number,
                                   const char* label, const char* const lengthNames[7]);

private:
  qocPartBar* m_ownerBar;  // not owned
};
