#pragma once
// The memo (type code 62, keyword "memo"): a free note in the score, drawn
// in a Japanese interface face ("ＭＳ Ｐゴシック", 12 points, or 8 in the
// small style); an empty memo shows "メモ内容".
//
// Keys: "text"; "font" and "style" take "normal" or "small" (only "font"
// reads back). Parameters: 1 the text, 2 the style. Record (version 0):
// the text (short text) and the style (one byte, 1 kept, else 0).

#include "qocItemTextBase.h"

class qocItemMemo : public qocItemTextBase {
public:
  // Left aligned, no text, normal style.
  qocItemMemo();
  ~qocItemMemo() override;
  bool copyFrom(const qocItem& source) override;
  qocItem* clone() const override;
  // 9.
  int placementGroup() const override;
  bool isFreeIncompatible() const override;
  // The text with its left edge at x and its bottom at y; a style other
  // than 0 and 1 draws nothing. 0.
  int draw(imgData& drawing, int x, int y, qocDrawFontBase* font) override;
  // 1 the text row "メモ内容", 2 the style choice; rows, group and
  // parameters as qocItemTextBase.
  qocPropField* makePropertyField(qocItemParamList& panel, int& nextId, int number) override;
  bool writeBinary(qoByteBuffer& out) const override;
  // A record that ends early is refused (logged, false); the item keeps
  // what it had.
  bool readBinary(qoMemReader& in) override;
  bool setProperty(qoStr key, qoStr value) override;
  qoStr getProperty(qoStr key) const override;

  // style: 0 normal, 1 small.
};
