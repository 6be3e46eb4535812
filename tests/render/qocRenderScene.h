#pragma once
// Test scene for the page renderer's symbols, lyrics and edit overlays: a
// score built through the model's own operations, laid out with the
// screen's music font as the build stages it, an edit manager, the shared
// colours and a white bitmap to draw on. Ink is drawn in pure red and
// lines in pure blue, so a pixel tells which of the two drew it.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "../score/model/qocScoreTestEnv.h"
#include "qoBitmap.h"
#include "qoGlyphMetrics.h"
#include "qoRect.h"
#include "qocBar.h"
#include "qocBeamGroup.h"
#include "qocDrawData.h"
#include "qocDrawFontBmp.h"
#include "qocEditMgr.h"
#include "qocItem.h"
#include "qocItemFactory.h"
#include "qocNoteChord.h"
#include "qocPageRenderer.h"
#include "qocPart.h"
#include "qocPartBar.h"
#include "qocRhythmTools.h"
#include "qocScore.h"
#include "qocSigUnitList.h"

class qocRenderScene : public qocScoreTestEnv {
protected:
  static constexpr COLORREF kWhite = RGB(255, 255, 255);
  static constexpr COLORREF kInk = RGB(255, 0, 0);
  static constexpr COLORREF kLine = RGB(0, 0, 255);

  void SetUp() override {
    qocScoreTestEnv::SetUp();
    const char* stage = getenv("QO_STAGE_DIR");
    if (!stage) GTEST_SKIP() << "QO_STAGE_DIR is not set";
    ASSERT_TRUE(font.load((std::string(stage) + "\\system\\fonts").c_str()));
    ASSERT_TRUE(qocSigUnitList::createGlobal());
    qocSigUnitList::instance()->loadDefaults();
    ASSERT_TRUE(qocRhythmTools::createGlobal());
    qocRhythmTools::instance()->resetDefaultSignature();
    qocEditMgr::setInstance(&manager);
    manager.musicFont = &font;
    data.inkColour = kInk;
    data.lineColour = kLine;
    ASSERT_TRUE(surface.create(kWidth, kHeight));
    clear();
    u = font.unitWidth();
    v = font.unitHeight();
  }

  void TearDown() override {
    qocEditMgr::setInstance(nullptr);
    qocRhythmTools::destroyGlobal();
    qocSigUnitList::destroyGlobal();
    qocScoreTestEnv::TearDown();
  }

  // A conductor part, then one part of each kind given (2 normal, 3 drum),
  // and one section of `bars` counted bars of 50 columns.
  void makeScore(std::initializer_list<int> kinds, int bars) {
    ASSERT_NE(score->appendPart(1), nullptr);
    for (int kind : kinds) {
      qocPart* part = score->appendPart(kind);
      ASSERT_NE(part, nullptr);
      part->shown = 1;
    }
    ASSERT_TRUE(score->insertSection(0, 50, bars));
    layout();
  }

  void layout() { ASSERT_TRUE(score->layout(&font)); }

  // An item made from its item text and placed into the score; answers the
  // score's copy. Rests take their place through the base's keys.
  qocItem* place(int part, int bar, const std::string& text) {
    qocItem* item = qocItemFactory::instance()->createFromText(text.c_str());
    EXPECT_NE(item, nullptr);
    if (!item) return nullptr;
    for (const char* key : {"ix", "iy"}) {
      size_t at = text.find(std::string("\t") + key + "=");
      if (at != std::string::npos) {
        int value = std::atoi(text.c_str() + at + 4);
        item->qocItem::setProperty(key, std::to_string(value).c_str());
      }
    }
    EXPECT_TRUE(score->placeItem(part, bar, item));
    int position = item->startPos, row = item->startRow, type = item->typeCode;
    delete item;
    qocPartBar* content = score->getPart(part)->bar(bar);
    for (int i = content->items.count() - 1; i >= 0; --i) {
      qocItem* placed = content->items.get(i);
      if (placed->startPos == position && placed->startRow == row && placed->typeCode == type)
        return placed;
    }
    return nullptr;
  }

  static std::string note(int ix, int row, int len, const char* extra = "") {
    return "note\tix=" + std::to_string(ix) + "\tiy=" + std::to_string(row) +
           "\tlen=" + std::to_string(len) + extra;
  }

  void clear() { surface.fillBox(0, 0, kWidth, kHeight, kWhite, 0); }

  qocPart* part(int index) { return score->getPart(index); }
  qocBar* bar(int index) { return score->getBar(index); }
  qoPtrList<qocBeamGroup*>& groups(int partIndex, int barIndex) {
    return part(partIndex)->bar(barIndex)->grouping.groups;
  }

  // Pixel classes: glyph ink blended in red, lines filled in blue.
  bool isInk(COLORREF c) const {
    return GetRValue(c) > 200 && GetGValue(c) < 160 && GetBValue(c) < 160;
  }
  bool isLine(COLORREF c) const { return c == kLine; }
  bool isPaper(COLORREF c) const { return c == kWhite; }

  template <class Test>
  int count(int x, int y, int w, int h, Test test) {
    int n = 0;
    for (int j = y; j < y + h; ++j)
      for (int i = x; i < x + w; ++i)
        if (test(surface.getPixel(i, j))) ++n;
    return n;
  }
  int inkIn(int x, int y, int w, int h) {
    return count(x, y, w, h, [this](COLORREF c) { return isInk(c); });
  }
  int lineIn(int x, int y, int w, int h) {
    return count(x, y, w, h, [this](COLORREF c) { return isLine(c); });
  }
  int colourIn(COLORREF colour, int x, int y, int w, int h) {
    return count(x, y, w, h, [colour](COLORREF c) { return c == colour; });
  }
  int markedIn(int x, int y, int w, int h) {
    return count(x, y, w, h, [this](COLORREF c) { return !isPaper(c); });
  }

  // The bounding box of the pixels that pass the test; width 0 when none.
  template <class Test>
  qoRect boxOf(Test test, int x = 0, int y = 0, int w = kWidth, int h = kHeight) {
    int left = x + w, top = y + h, right = x - 1, bottom = y - 1;
    for (int j = y; j < y + h; ++j)
      for (int i = x; i < x + w; ++i)
        if (test(surface.getPixel(i, j))) {
          if (i < left) left = i;
          if (i > right) right = i;
          if (j < top) top = j;
          if (j > bottom) bottom = j;
        }
    if (right < left) return qoRect(0, 0, 0, 0);
    return qoRect(left, top, right - left + 1, bottom - top + 1);
  }
  qoRect inkBox(int x = 0, int y = 0, int w = kWidth, int h = kHeight) {
    return boxOf([this](COLORREF c) { return isInk(c); }, x, y, w, h);
  }
  qoRect lineBox(int x = 0, int y = 0, int w = kWidth, int h = kHeight) {
    return boxOf([this](COLORREF c) { return isLine(c); }, x, y, w, h);
  }

  // The visible box of a glyph drawn at (x, y) (its image's centre point
  // there), one pixel wider on every side.
  static qoRect glyphBox(const qoGlyphMetrics* g, int x, int y) {
    return qoRect(x - g->centreX + g->boxLeft - 1, y - g->centreY + g->boxTop - 1,
                  g->boxWidth + 2, g->boxHeight + 2);
  }
  static bool inside(const qoRect& inner, const qoRect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y &&
           inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
  }

  static constexpr int kWidth = 1200;
  static constexpr int kHeight = 500;
  qocDrawFontBmp font;
  qocDrawData data;
  qocEditMgr manager;
  qocPageRenderer renderer;
  qoBitmap surface;
  int u = 4;
  int v = 4;
};
