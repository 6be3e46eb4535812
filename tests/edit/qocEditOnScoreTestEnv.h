#pragma once
// The fixture the edit tests on a laid-out score share: a default score (a
// conductor part, two treble and two bass parts; a header bar, four bars
// of 50 and a closing bar) from the scripted file service, the screen's
// music font (4 x 4 pixels a position and a row) and the fixture's edit
// manager installed as the program's. Each test fixture lays the score out
// and puts back what else it installs.

#include <cstdlib>
#include <string>

#include "../score/model/qocScoreFileTestEnv.h"
#include "qocBar.h"
#include "qocDrawFontBmp.h"
#include "qocEditMgr.h"
#include "qocItem.h"
#include "qocItemFactory.h"
#include "qocPart.h"
#include "qocPartBar.h"
#include "qocScore.h"

class qocEditOnScoreTestEnv : public qocScoreFileTestEnv {
protected:
  void SetUp() override {
    qocScoreFileTestEnv::SetUp();
    const char* stage = getenv("QO_STAGE_DIR");
    ASSERT_NE(stage, nullptr);
    ASSERT_TRUE(font.load((std::string(stage) + "\\system\\fonts").c_str()));
    ASSERT_EQ(font.unitWidth(), 4);
    ASSERT_EQ(font.unitHeight(), 4);
    ASSERT_TRUE(score->newDocument());
    ASSERT_EQ(score->bars.count(), 6);
    previousManager = qocEditMgr::setInstance(&manager);
  }
  void TearDown() override {
    qocEditMgr::setInstance(previousManager);
    qocScoreFileTestEnv::TearDown();
  }

  qocCursor& cursor() { return manager.cursor; }

  // Places an item made from the text into the part's bar through the
  // score; answers the placed item.
  qocItem* place(int p, int b, const char* text, int t, int r) {
    qocItem* made = qocItemFactory::instance()->createFromText(text);
    if (!made) return nullptr;
    made->startPos = t;
    made->startRow = r;
    bool placed = score->placeItem(p, b, made);
    delete made;
    return placed ? score->getPart(p)->bar(b)->findItemAt(t, r) : nullptr;
  }

  qocEditMgr manager;
  qocDrawFontBmp font;
  qocEditMgr* previousManager = nullptr;
};
