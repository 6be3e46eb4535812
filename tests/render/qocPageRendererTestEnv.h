#pragma once
// Test helper for the page renderer: the score's services (qocScoreTestEnv),
// the staged screen glyph font, the drawing colours, an off-screen surface
// painted in a desk colour no drawing uses, and pixel queries over it.
// Scores are built with the score's own operations and laid out with the
// screen font.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "../score/model/qocScoreTestEnv.h"
#include "qoBitmap.h"
#include "qocBar.h"
#include "qocBracket.h"
#include "qocDrawData.h"
#include "qocDrawFontBmp.h"
#include "qocPage.h"
#include "qocPageRenderer.h"
#include "qocPart.h"

// A colour none of the renderer's drawings uses: what is left of it was not
// drawn over.
const COLORREF kDesk = RGB(0, 128, 255);

// A box of pixels, inclusive; empty when right < left.
struct PixelBox {
  int left = 0, top = 0, right = -1, bottom = -1;
  bool empty() const { return right < left; }
  int width() const { return right - left + 1; }
  int height() const { return bottom - top + 1; }
};

inline std::string stagedFolder() {
  const char* stage = getenv("QO_STAGE_DIR");
  return stage ? std::string(stage) : std::string();
}

class qocPageRendererTestEnv : public qocScoreTestEnv {
protected:
  void SetUp() override {
    qocScoreTestEnv::SetUp();
    stage = stagedFolder();
    if (stage.empty()) GTEST_SKIP() << "QO_STAGE_DIR is not set";
    qoaPath::instance()->installFolder = stage.c_str();
    ASSERT_TRUE(font.load((stage + "\\system\\fonts").c_str()));
    ASSERT_TRUE(surface.create(kSurfaceWidth, kSurfaceHeight));
    surface.clear(kDesk);
  }

  // The conductor part, then `count` normal parts; one section of `bars`
  // counted bars of `length` position units; laid out.
  void buildScore(int count, int bars, int length) {
    ASSERT_NE(score->appendPart(1), nullptr);
    for (int i = 0; i < count; ++i) ASSERT_NE(score->appendPart(2), nullptr);
    ASSERT_TRUE(score->insertSection(0, length, bars));
    relayout();
  }
  // Another section after the last bar.
  void appendSection(int bars, int length) {
    ASSERT_TRUE(score->insertSection(score->bars.count(), length, bars));
    relayout();
  }
  void relayout() {
    score->renumberBars();
    ASSERT_TRUE(score->layout(&font));
  }
  // A bracket of the kind over parts first..last, laid out.
  void addBracket(int kind, int first, int last, const char* text, bool join) {
    qocBracket* bracket = new qocBracket(qoStr(""), qoStr(text), first, last, kind, join ? 1 : 0);
    ASSERT_NE(score->brackets.add(bracket), nullptr);
    relayout();
  }

  COLORREF pixel(int x, int y) { return surface.getPixel(x, y); }
  // Pixels of the colour in the box x..x + w - 1, y..y + h - 1.
  int countColour(int x, int y, int w, int h, COLORREF colour) {
    int n = 0;
    for (int j = y; j < y + h; ++j)
      for (int i = x; i < x + w; ++i)
        if (pixel(i, j) == colour) ++n;
    return n;
  }
  // The box of the pixels in the region that are neither desk nor page
  // colour (ink of any shade).
  PixelBox inkBox(int x, int y, int w, int h) { return inkBoxOf(surface, x, y, w, h); }
  PixelBox inkBoxOf(qoBitmap& bitmap, int x, int y, int w, int h) {
    PixelBox box;
    box.left = INT_MAX;
    box.top = INT_MAX;
    box.right = INT_MIN;
    box.bottom = INT_MIN;
    for (int j = y; j < y + h; ++j) {
      for (int i = x; i < x + w; ++i) {
        COLORREF c = bitmap.getPixel(i, j);
        if (c == kDesk || c == data.pageColour) continue;
        if (i < box.left) box.left = i;
        if (i > box.right) box.right = i;
        if (j < box.top) box.top = j;
        if (j > box.bottom) box.bottom = j;
      }
    }
    if (box.right < box.left) return PixelBox();
    return box;
  }
  // Rows of the region in which every pixel has the colour.
  std::vector<int> fullRows(int x, int y, int w, int h, COLORREF colour) {
    std::vector<int> rows;
    for (int j = y; j < y + h; ++j)
      if (countColour(x, j, w, 1, colour) == w) rows.push_back(j);
    return rows;
  }
  // Columns of the region in which every pixel has the colour.
  std::vector<int> fullColumns(int x, int y, int w, int h, COLORREF colour) {
    std::vector<int> columns;
    for (int i = x; i < x + w; ++i)
      if (countColour(i, y, 1, h, colour) == h) columns.push_back(i);
    return columns;
  }

  static const int kSurfaceWidth = 1600;
  static const int kSurfaceHeight = 700;
  std::string stage;
  qocDrawFontBmp font;
  qocDrawData data;
  qocPageRenderer renderer;
  qoBitmap surface;
};
