#pragma once
// The main-window fixture with what the program entry sets up for the
// score screen: its music font, the page renderer and the picked-item
// marker. For tests that click items in the score.
#include <gtest/gtest.h>

#include "qoaMainWindowTest.h"
#include "qocBar.h"
#include "qocDrawData.h"
#include "qocDrawFontBmp.h"
#include "qocItemGrip.h"
#include "qocPageRenderer.h"
#include "qocScore.h"

class qoaMainScoreScreenTest : public qoaMainWindowTest {
protected:
  explicit qoaMainScoreScreenTest(const char* name) : qoaMainWindowTest(name) {}
  void beforeStart() override {
    ASSERT_TRUE(font.load((install + "\\system\\fonts").c_str()));
    edit.setMusicFont(&font);
    ASSERT_TRUE(qocDrawData::createGlobal());
    ASSERT_TRUE(qocPageRenderer::createGlobal());
    ASSERT_TRUE(qocItemGrip::createGlobal());
  }
  // The font goes before the editor that points at it.
  void afterClose() override {
    qocItemGrip::destroyGlobal();
    qocPageRenderer::destroyGlobal();
    qocDrawData::destroyGlobal();
    edit.setMusicFont(nullptr);
  }
  // The first bar of kind 0 (neither head nor end); -1 when none.
  int firstOrdinaryBar() {
    for (int i = 0; i < score->bars.count(); ++i)
      if (score->getBar(i)->kind == 0) return i;
    return -1;
  }

  qocDrawFontBmp font;
};
