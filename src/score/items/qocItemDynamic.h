#pragma once
// The dynamic mark (type code 35, keyword "dynamic"): the letters f, p and
// m (and spaces), such as "mf" or "ppp", drawn in the music font's
// dynamics glyphs, optionally in brackets. The mark only carries its text;
// the part's dynamics definition and the performance timeline turn the
// text into a loudness.
//
// Keys: "text". Parameters: text 1 the letters, 2 the bracket flag.
// Record: version 1, the text as a short text, the bracket flag (s8; a
// version-0 record has no flag).

#include "qocItem.h"

class qocItemDynamic : public qocItem {
public:
  // An empty text: the first setDynamicText gives it one.
  qocItemDynamic();
  ~qocItemDynamic() override;
  bool copyFrom(const qocItem& source) override;
  qocItem* clone() const override;
  // 8.
  int placementGroup() const override;
  // The letters left-aligned at (x, y), and with the flag set the brackets
  // 84 and 85 half a unit outside them (also around an empty text). 0.
  int draw(imgData& drawing, int x, int y, qocDrawFontBase* font) override;
  // 1 the text row "ﾃｷｽﾄ", 2 the check box "括弧を表示".
  qocPropField* makePropertyField(qocItemParamList& panel, int& nextId, int number) override;
  // Group 1 for 1 and 2.
  int propertyGroup(int number) const override;
  bool listGroupedProperties(qoPtrList<int>& numbers) const override;
  bool listProperties(qoPtrList<int>& numbers) const override;
  // Number 2: the bracket flag (its low byte).
  bool setParam(int number, int value) override;
  int param(int number) const override;
  // Number 1: through setDynamicText.
  bool setParamText(int number, qoStr value) override;
  qoStr paramText(int number) const override;
  bool writeBinary(qoByteBuffer& out) const override;
  // The stored text is taken as it is, without the letter filter. A record
  // cut short is refused (error 3) and leaves the mark unchanged.
  bool readBinary(qoMemReader& in) override;
  // "text" through setDynamicText; other keys to the base.
  bool setProperty(qoStr key, qoStr value) override;
  qoStr getProperty(qoStr key) const override;

  // Keeps the letters f, p, m and spaces of value in order and drops every
  // other byte; nothing left gives "mf". True.
  virtual bool setDynamicText(qoStr value);
  // 11.
  virtual int styleCode() const;

  qoStr text;
  signed char showBrackets;  // nonzero: brackets around the text
};
