#pragma once
// Score positions: a lyric syllable placed on a lyric line (row) under a
// part's staff at a tick of a bar, reaching on to an end point when it is a
// range, with an input cursor. qocScorePositionBase holds the coordinates
// every position shares; qocScorePosition (kind 1) adds the text and its
// slur, connector and alignment settings and its stored record.

#include "qoStr.h"

class qoByteBuffer;
class qoMemReader;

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
