#pragma once
// Test helper for items that draw texts in system faces: the item drawing
// recorder that also records every font it selects ("font": the face as
// text, points as code, weight and character set as a and b) and every
// text it adds ("text": anchor, alignment codes and the text).

#include <string>

#include "imgItemFont.h"
#include "imgItemText.h"
#include "qoFontDesc.h"
#include "qocItemDrawRecorder.h"

inline qocDrawCall fontSelectCall(const std::string& face, int points, int weight, int charSet) {
  return {"font", 0, 0, points, 0, 0, weight, charSet, face};
}
inline qocDrawCall textAddCall(int x, int y, const std::string& text, int h, int v) {
  return {"text", x, y, 0, h, v, 0, 0, text};
}

class qocFontTextRecorder : public qocDrawRecorder {
 public:
  using imgData::addFont;
  // Every scaled form ends here with the description it will use.
  imgItemFont* addFont(const qoFontSpec& font) override {
    calls.push_back(fontSelectCall(font.face.text(), font.points, font.weight, font.charSet));
    return qocDrawRecorder::addFont(font);
  }
  imgItemText* addText(int x, int y, qoStr text, int horizontal, int vertical) override {
    calls.push_back(textAddCall(x, y, text.text(), horizontal, vertical));
    return qocDrawRecorder::addText(x, y, text, horizontal, vertical);
  }
};
