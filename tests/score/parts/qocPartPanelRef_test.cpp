/*
 * Checks that a panel reference makes its panel late, through the installed maker, and owns it
 * from then on. FakeMaker logs the kinds asked for, and the FakePanel it hands out records the
 * part, owner and refreshes that reach it. FakeView supplies the owner window when a part opens
 * its own panel. Maker and view are installed program-wide, so the fixture sets them up before a
 * test and takes them out afterwards.
 */
#include <gtest/gtest.h>

#include <vector>

#include "qoWin.h"
#include "qocItemFactory.h"
#include "qocPartDrum.h"
#include "qocPartNormal.h"
#include "qocPartPanel.h"
#include "qocPartPanelRef.h"
#include "qocScoreView.h"

namespace {

// A panel that only records what the part asks of it.
class FakePanel : public qocPartPanel {
public:
  // The counter belongs to the maker, so a deletion can still be read once the panel itself is
  // gone.
  explicit FakePanel(int* deleted) : deleted(deleted) {}
  ~FakePanel() override { ++*deleted; }
  bool bindPart(qocPart* p) override {
    part = p;
    return true;
  }
  bool openUnder(qoWin* o) override {
    owner = o;
    open = true;
    return true;
  }
  bool isOpen() const override { return open; }
  bool refreshPanel() override {
    ++refreshes;
    return true;
  }
  bool padsShown() const override { return true; }

  int* deleted;
  qocPart* part = nullptr;
  qoWin* owner = nullptr;
  bool open = false;
  int refreshes = 0;
};

// The caller owns the panel it gets; last is a borrowed pointer that dangles as soon as the
// reference deletes its panel. The kind is logged before the refusal, so refused requests count
// too.
class FakeMaker : public qocPartPanelMaker {
public:
  qocPartPanel* makePanel(int partKind) override {
    kinds.push_back(partKind);
    if (refuse) return nullptr;
    last = new FakePanel(&deleted);
    return last;
  }
  std::vector<int> kinds;
  FakePanel* last = nullptr;
  int deleted = 0;
  bool refuse = false;
};

// The main window as the score sees it.
class FakeView : public qocScoreView {
public:
  qoWin* ownerWindow() override { return &window; }
  bool redrawScore() override { return true; }
  qoWin window;
};

class qocPartPanelRefTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(qocItemFactory::createGlobal());
    qocPartPanelMaker::install(&maker);
    qocScoreView::install(&view);
  }
  // Both installs are cleared here because maker and view are members of the fixture and die right
  // after this call.
  void TearDown() override {
    qocScoreView::install(nullptr);
    qocPartPanelMaker::install(nullptr);
    qocItemFactory::destroyGlobal();
  }
  FakeMaker maker;
  FakeView view;
};

TEST(qocPartPanelRef, WithoutAMakerNothingOpens) {
  qocPartPanelMaker* before = qocPartPanelMaker::install(nullptr);
  qocPartPanelRef ref(2);
  qoWin owner;
  // The address of an int poses as a part. This works only while nothing on the way dereferences
  // the pointer.
  int tag = 0;
  EXPECT_TRUE(ref.bindPart(reinterpret_cast<qocPart*>(&tag)));
  EXPECT_FALSE(ref.openUnder(&owner));
  EXPECT_FALSE(ref.isOpen());
  EXPECT_TRUE(ref.refreshPanel());
  EXPECT_FALSE(ref.padsShown());
  qocPartPanelMaker::install(before);
}

TEST_F(qocPartPanelRefTest, PanelIsMadeOnceOnFirstOpeningAndDeletedWithTheRef) {
  qoWin owner;
  int tag = 0;
  qocPart* part = reinterpret_cast<qocPart*>(&tag);
  {
    qocPartPanelRef ref(3);
    EXPECT_FALSE(ref.openUnder(nullptr));  // no owner: nothing is made
    EXPECT_TRUE(maker.kinds.empty());
    EXPECT_TRUE(ref.bindPart(part));
    EXPECT_TRUE(maker.kinds.empty());  // binding alone makes no window
    // The part was bound before there was a panel, so the reference has to remember it and pass it
    // on now.
    ASSERT_TRUE(ref.openUnder(&owner));
    ASSERT_EQ(maker.kinds, std::vector<int>{3});
    FakePanel* panel = maker.last;
    EXPECT_EQ(panel->part, part);
    EXPECT_EQ(panel->owner, &owner);
    EXPECT_TRUE(ref.isOpen());
    EXPECT_TRUE(ref.padsShown());
    EXPECT_TRUE(ref.refreshPanel());
    EXPECT_EQ(panel->refreshes, 1);
    EXPECT_TRUE(ref.bindPart(nullptr));  // reaches the panel once made
    EXPECT_EQ(panel->part, nullptr);
    // Opening again reuses the panel and does not bring back the part bound earlier.
    EXPECT_TRUE(ref.openUnder(&owner));
    EXPECT_EQ(maker.kinds.size(), 1u);
    EXPECT_EQ(panel->part, nullptr);
    EXPECT_EQ(maker.deleted, 0);
  }
  EXPECT_EQ(maker.deleted, 1);
}

TEST_F(qocPartPanelRefTest, RefusedPanelIsAskedForAgain) {
  qoWin owner;
  qocPartPanelRef ref(2);
  maker.refuse = true;
  EXPECT_FALSE(ref.openUnder(&owner));
  EXPECT_FALSE(ref.isOpen());
  maker.refuse = false;
  EXPECT_TRUE(ref.openUnder(&owner));
  EXPECT_EQ(maker.kinds, (std::vector<int>{2, 2}));
}

TEST_F(qocPartPanelRefTest, PartsOpenTheirOwnKindOverTheScoreView) {
  qocPartNormal normal;
  ASSERT_TRUE(normal.showSoundPanel());
  ASSERT_NE(maker.last, nullptr);
  EXPECT_EQ(maker.last->part, &normal);
  EXPECT_EQ(maker.last->owner, &view.window);
  EXPECT_TRUE(normal.soundPanelShown());

  qocPartDrum drum;
  ASSERT_TRUE(drum.showSoundPanel());
  EXPECT_EQ(maker.last->part, &drum);
  EXPECT_TRUE(drum.soundPanelExtra());
  EXPECT_EQ(maker.kinds, (std::vector<int>{2, 3}));

  // Without a view there is no owner, so nothing opens.
  qocScoreView::install(nullptr);
  // A new part is needed, since normal already holds a panel. The count of kinds staying at 2
  // shows that the maker is not even asked.
  qocPartNormal other;
  EXPECT_FALSE(other.showSoundPanel());
  EXPECT_EQ(maker.kinds.size(), 2u);
}

}  // namespace
