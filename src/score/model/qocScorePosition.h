#pragma once
// A lyric syllable (kind 1): the text with its letter analysis, its slur,
// connector and alignment settings, its stored record and its drawing.

#include "qoStr.h"
#include "qocScorePositionBase.h"

class imgData;
class qoByteBuffer;
class qoMemReader;
class qocBar;
class qocDrawFontBmp;
class qocDrawParams;
class qocLyricSurface;
class qocPositionLayout;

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
