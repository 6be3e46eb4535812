#pragma once
// Test helper for the performance texts: a drawing recorder that also
// records each letter text an item adds (the text, its first letter and
// first digit glyph and the alignment codes), and the glyph codes a
// drawing holds in order.

#include <string>
#include <vector>

#include "imgItemGlyph.h"
#include "qocItemDrawRecorder.h"

inline qocDrawCall lettersCall(int x, int y, const std::string& text, int firstLetter,
                               int firstDigit, int h, int v) {
  return {"letters", x, y, firstLetter, h, v, firstDigit, 0, text};
}

class qocLetterRecorder : public qocDrawRecorder {
 public:
  int addLetters(int x, int y, qoStr text, qocDrawFontBase* font, int firstLetter,
                 int firstDigit, int horizontal, int vertical) override {
    calls.push_back(lettersCall(x, y, text.text(), firstLetter, firstDigit, horizontal, vertical));
    return qocDrawRecorder::addLetters(x, y, text, font, firstLetter, firstDigit, horizontal,
                                       vertical);
  }
};

// The glyph codes of the drawing's glyph items, in drawing order.
inline std::vector<int> glyphCodesOf(const imgData& drawing) {
  std::vector<int> codes;
  for (int i = 0; i < drawing.items.count(); ++i) {
    const imgItemGlyph* glyph = dynamic_cast<const imgItemGlyph*>(drawing.items.get(i));
    if (glyph && glyph->glyph) codes.push_back(glyph->glyph->glyphIndex);
  }
  return codes;
}
