#pragma once
// Score positions: a lyric syllable placed on a lyric line (row) under a
// part's staff at a tick of a bar, reaching on to an end point when it is a
// range, with an input cursor. qocScorePositionBase holds the coordinates
// every position shares; qocScorePosition (kind 1) adds the text and its
// slur, connector and alignment settings and its stored record.

#include "qoStr.h"

class qoByteBuffer;
class qoMemReader;
class qocBar;
class qocLyricSurface;
class qocDrawFontBmp;
class qocPositionLayout;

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
  // Draws the entry between (x0, y0) and (x1, y1) on the surface for the
  // bar record, with the value kept with the side drawn; answers whether
  // it drew. The base has nothing to draw: false.
  virtual bool draw(int x0, int y0, int x1, int y1, qocLyricSurface* surface, qocBar* bar,
                    int value, int flag);
  // The entry's second drawing (without a bar record); false for the base.
  virtual bool drawSecond(int x0, int y0, int x1, int y1, qocLyricSurface* surface, int flag);

  // Text layout and the input cursor, measured with the screen font.
  // The base only resets the layout. A negative indent stands for
  // cellWidth + cellWidth / 4.
  virtual bool fillLayout(qocPositionLayout& layout, int indent, qocDrawFontBmp& font);
  // Where the text is anchored: 1 centred, 2 at the indent, 3 at the indent
  // plus the font's alignIndent. The base answers 1.
  virtual int startAlignFor(int letterKind) const;
  // Drawn in place of an empty text: "－" for the base.
  virtual qoStr connectorText() const;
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
  // Reads any version up to 3; fields of later versions keep their values.
  bool load(qoMemReader& in) override;
  // multiKana: the text holds kana and more than one letter character.
  bool analyseText() override;
  bool isJoinKind1() const override;
  bool fillLayout(qocPositionLayout& layout, int indent, qocDrawFontBmp& font) override;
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
