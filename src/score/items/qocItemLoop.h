#pragma once
// The loop-sequencer control (type code 44, keyword "loop"): from its
// position a loop pattern plays on a track group, or the loop sequencer
// stops. Shown as a small label "SQ:..." in a system typeface: its free
// text when it has one, else the pattern and track group, or "STOP".
//
// Keys: "sw", "play" (decimal), "loop", "tr", "text". Switch 2 the
// pattern row's switch; texts 1 text, 2 loopPattern, 3 trackGroup (rows
// 1..3, group 1; a stop offers only the text row). Stored record: version
// 0, text (short text), loopSwitch (s8), loopPattern, trackGroup (short
// texts), play (s8).

#include "qoStr.h"
#include "qocItem.h"

class qocItemLoop : public qocItem {
public:
  // No texts, switch on, playing.
  qocItemLoop();
  ~qocItemLoop() override;
  // The base fields and the five fields.
  bool copyFrom(const qocItem& source) override;
  // None (logged) when it cannot be allocated.
  qocItem* clone() const override;
  bool isFreeIncompatible() const override;
  // The label in "ＭＳ Ｐゴシック" 8 pt, its left end at x, centred on y. 0.
  int draw(imgData& drawing, int x, int y, qocDrawFontBase* font) override;
  // The text rows "ﾃｷｽﾄ", "ﾙｰﾌﾟﾊﾟﾀｰﾝ", "ﾄﾗｯｸｸﾞﾙｰﾌﾟ".
  qocPropField* makePropertyField(qocItemParamList& panel, int& nextId, int number) override;
  // 1 for 1..3.
  int propertyGroup(int number) const override;
  // 1 when stopping, else 1, 2, 3.
  bool listGroupedProperties(qoPtrList<int>& numbers) const override;
  bool listProperties(qoPtrList<int>& numbers) const override;
  bool setParamSwitch(int number, unsigned char on) override;
  unsigned char paramSwitch(int number) const override;
  bool setParamText(int number, qoStr text) override;
  // Other numbers the empty text.
  qoStr paramText(int number) const override;
  bool writeBinary(qoByteBuffer& out) const override;
  // A record that ends early is refused (logged, false); the item keeps
  // what it had.
  bool readBinary(qoMemReader& in) override;
  // Other keys go to the base. True.
  bool setProperty(qoStr key, qoStr value) override;
  // "text", "loop" and "tr"; other keys ("sw" and "play" too) the base's
  // answer.
  qoStr getProperty(qoStr key) const override;

  // The label: "SQ:" and what the control does.
  virtual qoStr label() const;

  qoStr text;               // shown instead of the pattern when not empty
  signed char loopSwitch;   // the pattern row's switch
  qoStr loopPattern;        // the pattern to play
  qoStr trackGroup;         // the track group that plays it
  signed char play;         // 1 play the pattern, 0 stop
};
