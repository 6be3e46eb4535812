#pragma once
// The performance text (type code 36, keyword "text"): a short word such as
// "legato" or "dolce" drawn in the music font's own letter glyphs, in
// normal (style 0) or small letters (1); style 2 is the dynamics style,
// drawn here like style 0. Base of the articulation texts (vibrato, mute,
// articulation switch) and of the playback texts (legato, legatissimo,
// mute), which keep its text, style, keys and drawing.
//
// Keys "text", "font" ("normal", "small", "dyn"). Parameters: text 1 the
// words, 2 the style. Rows (group 1): 1 "ﾃｷｽﾄ", 2 "ｽﾀｲﾙ".
// Record: version 0, the text as a short text, the style as one byte (1
// and 2 kept, anything else 0).

#include "qocItemTextBase.h"

class qocItemText : public qocItemTextBase {
public:
  qocItemText();
  ~qocItemText() override;
  // The base fields, text and style.
  bool copyFrom(const qocItem& source) override;
  qocItem* clone() const override;
  // 9.
  int placementGroup() const override;
  // The free-compatible formats know only the words "legato", "stacc.",
  // "m.stacc." and "stacc.s." (exactly): false for those, true otherwise.
  bool isFreeIncompatible() const override;
  // The text, or "text" when it is empty, in the letters of the style. 0.
  int draw(imgData& drawing, int x, int y, qocDrawFontBase* font) override;
  // 1 the text row, 2 the style choice (0 "標準", 1 "小さい文字").
  qocPropField* makePropertyField(qocItemParamList& panel, int& nextId, int number) override;
  // Rows, group and parameters as qocItemTextBase; the record keeps
  // styles 1 and 2 only.
  bool writeBinary(qoByteBuffer& out) const override;
  // A record cut short is refused (error 3) and leaves the item unchanged.
  bool readBinary(qoMemReader& in) override;
  // See the class comment; another "font" value leaves the style.
  bool setProperty(qoStr key, qoStr value) override;
  // "font" as "normal", "small" or "dyn"; empty for another style.
  qoStr getProperty(qoStr key) const override;

  // style: 0 normal letters, 1 small letters, 2 dynamics style.

protected:
  // Text and style, as the record of every class of the family starts.
  void writeTextFields(qoByteBuffer& out) const;
  // Reads them into the out values, the style decoded.
  static void readTextFields(qoMemReader& in, qoStr& words, int& letterStyle);
  // words at (x, y) in the letters of letterBase: left edge at x, the
  // letters' bottom cell edge at y.
  static void drawWords(imgData& drawing, int x, int y, qoStr words, qocDrawFontBase* font,
                        int letterBase);
  // The music font's first letter glyph for a style (94, or 122 for small
  // letters).
  static int letterBaseFor(qocDrawFontBase* font, int letterStyle);
  // The text row (1) and the style choice (2); none for other numbers.
  qocPropField* makeTextField(qocItemParamList& panel, int& nextId, int number,
                              const char* tag);
};
