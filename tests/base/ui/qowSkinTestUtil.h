#pragma once
// Helpers of the skinned-control tests: a recording drawing target that
// also notes part blits, rectangles and pixels, a style that notes the
// drawing steps it is asked for, and a program-wide skin whose dark style
// holds test pictures of known sizes.
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "qoBitmap.h"
#include "qoCtrlKindTestUtil.h"
#include "qoPoint.h"
#include "qocGuiSkin.h"

namespace skinctl {

typedef std::vector<std::string> Calls;

class SkinDraw : public ctrlkind::DrawLog {
public:
  bool blit(int x, int y, qoDraw* src, int sx, int sy, int w, int h, int mode, int p,
            int q) override {
    auto found = names.find(src);
    note("part %s %d %d from %d %d %dx%d mode %d %d %d",
         found != names.end() ? found->second.c_str() : "?", x, y, sx, sy, w, h, mode, p, q);
    return true;
  }
  bool rectangle(int x, int y, int w, int h, COLORREF c) override {
    note("rect %d %d %d %d %s", x, y, w, h, ctrlkind::colourName(c).c_str());
    return true;
  }
  bool setPixel(int x, int y, COLORREF c) override {
    pixels.push_back({x, y});
    (void)c;
    return true;
  }
  std::vector<std::pair<int, int>> pixels;
};

// A style with distinct colours (field n is a colour the log names) whose
// drawing steps note their arguments.
class SkinStyle : public ctrlkind::LookLog {
public:
  SkinStyle() {
    for (int n = 1; n <= 73; ++n) setFieldColour(n, field(n));
  }
  // The colour of field n: 0xB00000 + n, printed by the log as "B000nn".
  static COLORREF field(int n) { return (COLORREF)(0xB00000 + n); }
  static std::string name(COLORREF c) { return ctrlkind::colourName(c); }
  bool drawLabel(qoDraw* d, int x, int y, int w, int h, qoStr text, int alignment,
                 char disabled) override {
    log(d)->note("label %d %d %d %d '%s' %d %d", x, y, w, h, text.text(), alignment, disabled);
    return true;
  }
  bool drawBarValue(qoDraw* d, int x, int y, int w, int h, int min, int max, int value,
                    char disabled, COLORREF c) override {
    log(d)->note("bar %d %d %d %d %d..%d=%d %d %s", x, y, w, h, min, max, value, disabled,
                 ctrlkind::colourName(c).c_str());
    return true;
  }
  bool drawBarNumber(qoDraw* d, int x, int y, int w, int h, int min, int max, int value,
                     char disabled, COLORREF c) override {
    log(d)->note("number %d %d %d %d %d..%d=%d %d %s", x, y, w, h, min, max, value, disabled,
                 ctrlkind::colourName(c).c_str());
    return true;
  }
  bool drawBarCaption(qoDraw* d, int x, int y, int w, int h, qoBitmap*, qoStr text,
                      char disabled, COLORREF) override {
    log(d)->note("caption %d %d %d %d '%s' %d", x, y, w, h, text.text(), disabled);
    return true;
  }
  bool drawPointerKnob(qoDraw* d, int x, int y, int w, int h, int min, int max, int value,
                       char disabled) override {
    log(d)->note("knob %d %d %d %d %d..%d=%d %d", x, y, w, h, min, max, value, disabled);
    return true;
  }
  bool drawImageKnob(qoDraw* d, int x, int y, int w, int h, int min, int max, int value,
                     char) override {
    log(d)->note("bigknob %d %d %d %d %d..%d=%d", x, y, w, h, min, max, value);
    return true;
  }
  bool drawPanelBox(qoDraw* d, int x, int y, int w, int h, int inset, char pressed,
                    char flat) override {
    log(d)->note("face %d %d %d %d inset %d pressed %d disabled %d", x, y, w, h, inset, pressed,
                 flat);
    return true;
  }
  bool drawSliderTrack(qoDraw* d, const qoPoint& s, const qoPoint& e, int, int, int, char,
                       int min, int max, int value, char) override {
    log(d)->note("track %d,%d-%d,%d %d..%d=%d", s.x, s.y, e.x, e.y, min, max, value);
    return true;
  }
  bool drawScaleSlider(qoDraw* d, int x, int y, int w, int h, int min, int max, int value, int,
                       int, int) override {
    log(d)->note("groove %d %d %d %d %d..%d=%d", x, y, w, h, min, max, value);
    return true;
  }
  bool drawKeyBox(qoDraw* d, int x, int y, int w, int h, qoStr text, COLORREF face,
                  char pressed, char disabled) override {
    log(d)->note("keybox %d %d %d %d '%s' %s %d %d", x, y, w, h, text.text(),
                 ctrlkind::colourName(face).c_str(), pressed, disabled);
    return true;
  }

private:
  static ctrlkind::DrawLog* log(qoDraw* d) { return static_cast<ctrlkind::DrawLog*>(d); }
};

// The program-wide skin for one test; its dark style is a SkinStyle-like
// set of pictures given by slot, named in the log.
class SkinFixture {
public:
  SkinFixture() {
    qocGuiSkin::createGlobal();
    skin = qocGuiSkin::instance();
  }
  ~SkinFixture() { qocGuiSkin::destroyGlobal(); }
  // A picture w x h in slot n of the style, named "p<n>" in the log.
  qoBitmap* put(qoColorSet& style, int n, int w, int h, SkinDraw* log = nullptr) {
    pictures.emplace_back(new qoBitmap(w, h));
    qocGuiSkin::setSlot(style, n, pictures.back().get());
    if (log) log->names[pictures.back().get()] = "p" + std::to_string(n);
    return pictures.back().get();
  }
  qocGuiSkin* skin;
  std::vector<std::unique_ptr<qoBitmap>> pictures;
};

}  // namespace skinctl
