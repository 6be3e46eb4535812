#pragma once
// Score positions: a lyric syllable placed on a lyric line (row) under a
// part's staff at a tick of a bar, reaching on to an end point when it is a
// range, with an input cursor. qocScorePositionBase holds the coordinates
// every position shares; qocScorePosition (kind 1) adds the text and its
// slur, connector and alignment settings and its stored record.

#include "qoStr.h"

class imgData;
class qoByteBuffer;
class qoMemReader;
class qocBar;
class qocDrawFontBmp;
class qocDrawParams;
class qocLyricSurface;
class qocPart;
class qocPositionLayout;
class qocScorePoint;

class qocScorePositionBase {
public:
  qocScorePositionBase();
  qocScorePositionBase(const qocScorePositionBase&) = delete;
  qocScorePositionBase& operator=(const qocScorePositionBase&) = delete;

  virtual ~qocScorePositionBase();
  // The nine coordinates 0; true.
  virtual bool reset();
  // The nine coordinates of other (not its kind); true.
  virtual bool copyFrom(const qocScorePositionBase& other);
  // None for the base.
  virtual qocScorePositionBase* clone() const;
  // The slur flag follows the range unless it was set by hand: the first
  // only turns it on for a range, the second sets it to isRange. True.
  virtual bool slurOnWhenRange();
  virtual bool slurFollowsRange();
  // Where the mark under letter index of this position's text stands: the
  // text laid out at (startTick, row) in the box of barRecord, x the
  // column's middle, y 3 pixels below the text. False, outputs unwritten,
  // without a part, a bar record or such a column.
  virtual bool letterAnchor(int& x, int& y, int x0, int y0, qocPart* part, qocBar* barRecord,
                            int index, qocDrawFontBmp& font);
  // Whether (hitX, hitY) lies on the start letter's mark (which 1) or on the
  // end letter's mark of the position found at the end point (which 2):
  // within the column and up to 6 pixels below the text.
  virtual bool hitLetter(int which, int x0, int y0, int hitX, int hitY, qocPart* part,
                         qocDrawFontBmp& font);
  // Whether a slur is drawn; false for the base.
  virtual bool slurWanted() const;
  virtual bool isJoinKind2() const;
  virtual bool isSlurByHand() const;
  virtual bool isMultiKana() const;
  // The point reset, then the start (end) with its letter index and this
  // position; true.
  virtual bool getStart(qocScorePoint& point);
  virtual bool getEnd(qocScorePoint& point);
  // Bar, tick and letter index from the point; true.
  virtual bool setStart(const qocScorePoint& point);
  virtual bool setEnd(const qocScorePoint& point);
  // Start from the other position's start, or from this one's end when none
  // is given; the end from the other's start, or this one's start. False
  // for the base.
  virtual bool setStartFrom(const qocScorePositionBase* other);
  virtual bool setEndFrom(const qocScorePositionBase* other);
  // The end back on the start. True.
  virtual bool collapse();
  // The end on the start and the indexes over every letter; the base keeps
  // all. True.
  virtual bool spanWholeText();
  virtual bool endAtLastLetter();
  // 1 startIndex, 2 endIndex, else 0.
  virtual int indexOf(int which) const;
  // Characters of the text, a double-byte character once; 0 for the base.
  virtual int characterCount() const;
  // Where the input cursor's mark stands (4 pixels above its cell's
  // anchor); false without a part or a bar record for cursorBar.
  virtual bool cursorAnchor(int& x, int& y, int x0, int y0, qocPart* part, qocDrawFontBmp& font);
  // The point reset, then the cursor with value 0 and this position; true.
  virtual bool getCursor(qocScorePoint& point);
  // Bar and tick from the point; true.
  virtual bool setCursor(const qocScorePoint& point);
  // Within 3 pixels of cursorAnchor in x and in y.
  virtual bool hitCursor(int x0, int y0, int hitX, int hitY, qocPart* part, qocDrawFontBmp& font);
  // Ticks from the start to the end (to the cursor) on the score, counted
  // bars only; 0 when the end lies before the start.
  virtual int ticksToEnd() const;
  virtual int ticksToCursor() const;
  // The piece of the range (of the stretch to the cursor) on the system of
  // the record: results[0] piece x, [1] its width, [2] and [3] its start
  // and end offsets and [4] the span's length, in pixels from the range's
  // start; resultFlags[0] starts here, [1] ends here; the two fractions.
  // False when nothing of it lies on the system or in view, or its length
  // is not positive; the fields written before keep their values.
  virtual bool spanOnSystem(qocDrawParams& system);
  virtual bool cursorSpanOnSystem(qocDrawParams& system);
  // The base ignores the text and answers false.
  virtual bool setText(qoStr text);
  virtual qoStr text() const;
  // The stored record; the base writes and reads one byte. save answers
  // false when the buffer has failed.
  virtual bool save(qoByteBuffer& out) const;
  virtual bool load(qoMemReader& in);
  virtual bool analyseText();
  // The entries drawn with an extension line (join kind 1): they follow the
  // notes they are drawn over rather than a bar of their own.
  virtual bool isJoinKind1() const;
  // A range, or an extension line.
  virtual bool isShown() const;
  // The end (the cursor) lies elsewhere than the start (bar and tick).
  virtual bool isRange() const;
  virtual bool cursorMoved() const;
  // The two stored flags of a syllable; false for the base.
  virtual bool isExtraFlag1() const;
  virtual bool isExtraFlag2() const;
  // The connector's drawing: 2 repeated, else once; 0 for the base.
  virtual int connectorLineKind() const;
  // Start, end and cursor at (bar, tick) on row; the letter indexes stay.
  // True.
  virtual bool setAll(int bar, int tick, int row);
  // The handle under letter value of this entry's text, laid out in the box
  // of the bar record, drawn as the surface's mark (filled with flag) for
  // the system drawn from (x0, y0) on a surface x1 wide and y1 high. False,
  // nothing drawn, when the letter has no place there (letterAnchor) or its
  // mark lies outside the surface. The base has nothing to draw: false.
  virtual bool draw(int x0, int y0, int x1, int y1, qocLyricSurface* surface, qocBar* bar,
                    int value, int flag);
  // The input cursor's handle (cursorAnchor), as draw; false for the base.
  virtual bool drawSecond(int x0, int y0, int x1, int y1, qocLyricSurface* surface, int flag);

  // Text layout and the input cursor, measured with the screen font.
  // The base only resets the layout. A negative indent stands for
  // cellWidth + cellWidth / 4.
  virtual bool fillLayout(qocPositionLayout& layout, int indent, qocDrawFontBmp& font);
  // Where the text is anchored: 1 centred, 2 at the indent, 3 at the indent
  // plus the font's alignIndent. The base answers 1.
  virtual int startAlignFor(int letterKind) const;
  // Where the text ends: 2 for the base.
  virtual int endAlignFor(int letterKind) const;
  virtual bool endAlignIsOne(int letterKind) const;
  // Drawn in place of an empty text: "－" for the base.
  virtual qoStr connectorText() const;
  // The slur of a range's piece on the record's system into the painter,
  // with end marks when the record asks for them; false without the
  // record's part. The base only begins the drawing.
  virtual bool drawSlur(imgData& painter, qocDrawParams& system);
  // A slur over the letters startIndex .. endIndex of one syllable, or the
  // small slur glyph when they stand closer than 1.5 of its widths. The
  // base only begins the drawing.
  virtual bool drawLetterSlur(imgData& painter, qocPositionLayout& layout, qocDrawFontBmp& font);
  // The curve controls of a slur: (2, 1) at the start, (-2, 1) at the end.
  virtual bool slurShape(double startShape[2], double endShape[2]) const;
  // Ticks from the anchor to the first one after the text and its gap:
  // n = right extent + textGap, raised by 1 when not a whole number of
  // columns, then n / cellWidth + 1. 1 when the font has no column width.
  virtual int cellsCovered(qocDrawFontBmp& font);
  // The cursor just after the text on the anchor's bar; clamped. True.
  virtual bool placeCursorAfter(qocDrawFontBmp& font);
  // placeCursorAfter unless the cursor already lies at or after that point.
  // True.
  virtual bool keepCursorAfterText(qocDrawFontBmp& font);
  // A cursor at or past the end of its bar comes back to the bar's last
  // tick; unchanged without a score or a bar record. True.
  virtual bool clampCursor();

  // The next lyric serial number: a counter of its own, apart from the items'
  // serials.
  static int takeSerial();
  // The program's screen font, installed at start-up; records of the
  // earliest versions place their cursor with it. Until one is installed
  // a font of the screen's default measures.
  static void setScreenFont(qocDrawFontBmp* font);
  static qocDrawFontBmp& screenFont();

  int serial;  // taken at construction; orders entries at one position
  int kind;  // 0 for the base, 1 for qocScorePosition
  int startBar;
  int endBar;
  int cursorBar;
  int startTick;
  int endTick;
  int cursorTick;
  int row;         // lyric line under the staff, from 0
  int startIndex;  // character index of the letter where the range starts
  int endIndex;    // character index of the letter where the range ends
};

class qocScorePosition : public qocScorePositionBase {
public:
  qocScorePosition();

  ~qocScorePosition() override;
  // Also the fields below to their defaults.
  bool reset() override;
  // Also texts, flags and codes when other is a qocScorePosition.
  bool copyFrom(const qocScorePositionBase& other) override;
  qocScorePositionBase* clone() const override;
  // Whether the text changed.
  bool setText(qoStr text) override;
  qoStr text() const override;
  // Version 3 of the record: version, text, start and end index (16 bits),
  // four flag bytes (slurByHand, slurShown, extraFlag1, extraFlag2),
  // joinKind, customAlign, startAlign, endAlign, subText, lineKind. Codes
  // outside their sets are stored and read as 0.
  bool save(qoByteBuffer& out) const override;
  // Reads any version up to 3; fields of later versions keep their values
  // and versions 0 and 1 place the cursor after the text with the screen
  // font. A later version is refused (false, nothing read past its
  // number): its items are unknown, so the rest of the stream could not be
  // found.
  bool load(qoMemReader& in) override;
  // multiKana: the text holds kana and more than one letter character.
  bool analyseText() override;
  bool isJoinKind1() const override;
  bool slurOnWhenRange() override;
  bool slurFollowsRange() override;
  // The score's automatic slurs off, or set by hand: slurShown. Else every
  // range, and a single syllable of more than one kana.
  bool slurWanted() const override;
  bool isJoinKind2() const override;
  bool isSlurByHand() const override;
  bool isMultiKana() const override;
  bool setStartFrom(const qocScorePositionBase* other) override;
  bool setEndFrom(const qocScorePositionBase* other) override;
  // Also endIndex on the last letter.
  bool collapse() override;
  bool spanWholeText() override;
  bool endAtLastLetter() override;
  int characterCount() const override;
  bool isExtraFlag1() const override;
  bool isExtraFlag2() const override;
  int connectorLineKind() const override;
  bool fillLayout(qocPositionLayout& layout, int indent, qocDrawFontBmp& font) override;
  // customAlign: endAlign as stored. Else an extension-line entry without
  // kana ends at 2 in the score's mode 2 and at 3 otherwise; others at 3.
  int endAlignFor(int letterKind) const override;
  bool endAlignIsOne(int letterKind) const override;
  bool draw(int x0, int y0, int x1, int y1, qocLyricSurface* surface, qocBar* bar, int value,
            int flag) override;
  bool drawSecond(int x0, int y0, int x1, int y1, qocLyricSurface* surface, int flag) override;
  bool drawSlur(imgData& painter, qocDrawParams& system) override;
  bool drawLetterSlur(imgData& painter, qocPositionLayout& layout, qocDrawFontBmp& font) override;
  // customAlign: startAlign as stored. Else an extension-line entry whose
  // text holds no kana takes 2 when the score aligns extensions by mode 2.
  int startAlignFor(int letterKind) const override;
  // The letters of the text, or "－" when it has none.
  qoStr connectorText() const override;

  qoStr textValue;  // the syllable
  qoStr subText;    // a second text, right of the extension line
  unsigned char multiKana;
  unsigned char slurByHand;  // when set, slurShown alone decides the slur
  unsigned char slurShown;
  int joinKind;  // 0 none, 1 extension line, 2 syllable hyphen
  int lineKind;  // connector drawing: 2 repeated, else once
  unsigned char customAlign;  // when set, the two codes below are used as stored
  int startAlign;             // 1, 2 or 3
  int endAlign;               // 1, 2 or 3
  unsigned char extraFlag1;
  unsigned char extraFlag2;
  unsigned char extraFlag3;  // copied, not stored
};
