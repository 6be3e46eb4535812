// The group box of a control frame: layout modes, the row cursor of the add
// operations, the measured extent, placing the children, hits, ownership and
// the box it draws.
#include "qoFrameGroup.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "qoFrameTestUtil.h"
#include "qoTextScan.h"

#include "qoItemButton.h"
#include "qoItemRadio.h"

using frametest::DrawLog;
using frametest::format;
using frametest::SkinScope;

namespace {

// Counts its destructions and records where it was drawn.
class CountedItem : public qoFrameItem {
public:
  // Both pointers are optional: a null one switches off the counting or the recording. They are
  // borrowed, so the counter and the list have to outlive the item.
  explicit CountedItem(int* deaths = nullptr, std::vector<std::string>* drawn = nullptr)
      : deaths(deaths), drawn(drawn) {}
  ~CountedItem() override {
    if (deaths) ++*deaths;
  }
  bool draw(qoDraw&, int originX, int originY) override {
    // The position is noted relative to the drawing origin, in the order id, x, y, width.
    if (drawn) drawn->push_back(format("%d %d %d %d", id, pos.x - originX, pos.y - originY, size.width));
    return true;
  }
  int* deaths;
  std::vector<std::string>* drawn;
};

// A group whose children come from a function, as a derived group's would.
class BuiltGroup : public qoFrameGroup {
public:
  // layout() calls this each time it rebuilds the children, so builds counts the rebuilds. An
  // empty build leaves the group without children and still answers true.
  bool buildChildren() override {
    ++builds;
    if (build) build(*this);
    return true;
  }
  std::function<void(BuiltGroup&)> build;
  int builds = 0;
};

// Makes a heap item the group has to delete. Items on a test's stack leave groupOwned false, since
// deleting those would be an error.
CountedItem* owned(int* deaths = nullptr) {
  CountedItem* item = new CountedItem(deaths);
  item->groupOwned = true;
  return item;
}

TEST(qoFrameGroup, Defaults) {
  qoFrameGroup group;
  EXPECT_EQ(1, group.kind);
  EXPECT_EQ(0, group.requestedSize.width);
  EXPECT_EQ(0, group.requestedSize.height);
  EXPECT_TRUE(group.expanded);
  EXPECT_FALSE(group.suppressed);
  EXPECT_EQ(20, group.iconSize.width);
  EXPECT_EQ(20, group.iconSize.height);
  EXPECT_TRUE(group.iconShown);
  EXPECT_EQ(2, group.margin);
  EXPECT_EQ(4, group.gap);
  EXPECT_EQ(24, group.titleHeight);
  EXPECT_EQ(0, group.indentWidth);
  EXPECT_EQ(0, group.maxHeight);
  EXPECT_EQ(0, group.groupId);
  EXPECT_EQ(0, group.children.count());
  EXPECT_FALSE(group.laidOut);
  // The base group adds no children and counts that as success; a derived group overrides this
  // hook to fill itself.
  EXPECT_TRUE(group.buildChildren());
  EXPECT_FALSE(group.onChildChanged(1, 0, 0));
}

TEST(qoFrameGroup, LayoutModes) {
  // Each row holds a mode and the margin, gap and title height it sets. Modes 3 and -1 give the
  // same zeros as mode 0, so an unknown mode is accepted and not refused.
  struct Case {
    int mode, margin, gap, title;
  } cases[] = {{1, 2, 4, 24}, {2, 0, 4, 0}, {0, 0, 0, 0}, {3, 0, 0, 0}, {-1, 0, 0, 0}};
  for (const Case& c : cases) {
    qoFrameGroup group;
    EXPECT_TRUE(group.setLayoutMode(c.mode));
    EXPECT_EQ(c.margin, group.margin) << c.mode;
    EXPECT_EQ(c.gap, group.gap) << c.mode;
    EXPECT_EQ(c.title, group.titleHeight) << c.mode;
  }
}

TEST(qoFrameGroup, InnerAreaLeavesMarginAndTitleBand) {
  qoFrameGroup group;
  group.requestedPos.set(10, 20);
  group.requestedSize.set(100, 80);
  group.applyRect();
  // The margin of 2 comes off every side and the title band of 24 off the top: x 10 + 2, y 20 + 2
  // + 24, width 100 - 4, height 80 - 4 - 24.
  EXPECT_EQ(12, group.pos.x);
  EXPECT_EQ(46, group.pos.y);
  EXPECT_EQ(96, group.size.width);
  EXPECT_EQ(52, group.size.height);

  // Mode 2 has neither: the inner area is the rectangle itself.
  group.setLayoutMode(2);
  group.applyRect();
  EXPECT_EQ(10, group.pos.x);
  EXPECT_EQ(20, group.pos.y);
  EXPECT_EQ(100, group.size.width);
  EXPECT_EQ(80, group.size.height);
}

TEST(qoFrameGroup, AddOperationsPlaceChildrenAlongTheRow) {
  qoFrameGroup group;  // gap 4: rows start at x = 4
  // No layout() runs here, so the test puts the cursor at the first row's start itself.
  group.cursor.set(4, 4);
  CountedItem a, b, c, d;
  a.id = 11;
  EXPECT_EQ(&a, group.addChild(50, &a));
  EXPECT_EQ(&b, group.addChildSized(7, 30, 26, &b));
  EXPECT_EQ(11, a.id);  // addChild keeps the item's identifier
  EXPECT_EQ(7, b.id);
  EXPECT_EQ(&group, a.parent);
  EXPECT_EQ(4, a.offset.x);
  EXPECT_EQ(4, a.offset.y);
  EXPECT_EQ(50, a.requestedSize.width);
  // addChild takes only a width; the height stays at the item's default of 20.
  EXPECT_EQ(20, a.requestedSize.height);
  EXPECT_EQ(58, b.offset.x);  // 4 + 50 + 4
  EXPECT_EQ(26, b.requestedSize.height);
  // The cursor stands one gap past the last child, 58 + 30 + 4, ready for the next one. The row
  // height is the larger of 20 and 26.
  EXPECT_EQ(92, group.cursor.x);
  EXPECT_EQ(26, group.rowHeight);

  // -1: 4 pixels below the tallest child of the row.
  EXPECT_TRUE(group.newRow(-1));
  EXPECT_EQ(4, group.cursor.x);
  // 4 + 26 + 4: the old top, the row height and the gap that -1 stands for. Starting a row also
  // resets rowHeight, or the next row would inherit this one's height.
  EXPECT_EQ(34, group.cursor.y);
  EXPECT_EQ(0, group.rowHeight);

  group.addChildWithId(9, 40, &c);
  EXPECT_EQ(9, c.id);
  EXPECT_EQ(34, c.offset.y);
  EXPECT_EQ(20, group.rowHeight);
  // A row child that does not grow the row.
  group.addChildRow(3, 10, 50, &d, false);
  EXPECT_EQ(48, d.offset.x);
  EXPECT_EQ(50, d.requestedSize.height);
  EXPECT_EQ(20, group.rowHeight);
  group.newRow(2);
  EXPECT_EQ(56, group.cursor.y);  // 34 + 2 + 20
  EXPECT_EQ(4, group.children.count());
  // A null item is refused: the answer is null and the list stays as it was.
  EXPECT_EQ(nullptr, group.addChild(10, nullptr));
  EXPECT_EQ(4, group.children.count());
}

TEST(qoFrameGroup, IndentStartsPastTheRowStart) {
  qoFrameGroup group;
  group.indentWidth = 6;
  EXPECT_TRUE(group.indent(10));
  // Gap, indentWidth, the amount asked for and 3 pixels more give 23. The amount holds for the
  // current row only: the new row below falls back to 10.
  EXPECT_EQ(4 + 6 + 10 + 3, group.cursor.x);
  group.newRow(0);
  EXPECT_EQ(10, group.cursor.x);  // gap + indentWidth
}

TEST(qoFrameGroup, LayoutMeasuresTheChildrenWithGapMarginsAndTitle) {
  BuiltGroup group;
  group.build = [](BuiltGroup& g) {
    g.addChildSized(1, 60, 30, owned());
    g.addChild(40, owned());
    g.newRow(-1);
    g.addChildSized(2, 20, 25, owned());
  };
  // layout() runs buildChildren first and then measures what it added. The second row starts at 4
  // + 30 + 4 = 38, below the taller child of the first.
  EXPECT_TRUE(group.layout());
  EXPECT_TRUE(group.laidOut);
  // Right edge: 4 + 60 + 4 + 40 = 108; bottom: 4 + 30 + 4 + 25 = 63.
  EXPECT_EQ(108 + 4 + 4, group.extentWidth);
  // Below the lowest child come one gap, both margins and the title band: 63 + 4 + 4 + 24 = 95.
  // Mode 2 drops margins and title but keeps the gap, hence 67 further down.
  EXPECT_EQ(63 + 4 + 4 + 24, group.extentHeight);

  group.setLayoutMode(2);
  group.layout();
  EXPECT_EQ(108 + 4, group.extentWidth);
  EXPECT_EQ(63 + 4, group.extentHeight);

  // The limit applies to the measured bottom before the gap is added: 63 is cut to 40, and the
  // extent becomes 44.
  group.maxHeight = 40;
  group.layout();
  EXPECT_EQ(40 + 4, group.extentHeight);
  // Three layouts ran and there are still three children, because each one replaces the list and
  // does not add to it.
  EXPECT_EQ(3, group.children.count());
}

TEST(qoFrameGroup, HiddenChildrenTakeNoRoom) {
  BuiltGroup group;
  // Mode 0 has no gap, margin or title, so the extent is exactly that of the visible child.
  // Counting the hidden one would give a width of 530.
  group.setLayoutMode(0);
  group.build = [](BuiltGroup& g) {
    g.addChildSized(1, 30, 10, owned());
    qoFrameItem* wide = g.addChildSized(2, 500, 90, owned());
    wide->hidden = true;
  };
  group.layout();
  EXPECT_EQ(30, group.extentWidth);
  EXPECT_EQ(10, group.extentHeight);
}

TEST(qoFrameGroup, LayoutRebuildsTheChildrenDeletingTheOwnedOnes) {
  int deaths = 0;
  // Declared before the group so that it outlives it. Its groupOwned stays false, so the same
  // object can be added again by each rebuild.
  CountedItem kept(&deaths);
  BuiltGroup group;
  group.build = [&](BuiltGroup& g) {
    g.addChild(10, owned(&deaths));
    g.addChild(10, &kept);
  };
  group.layout();
  EXPECT_EQ(0, deaths);
  group.layout();
  EXPECT_EQ(1, deaths);  // the owned one only
  EXPECT_EQ(2, group.children.count());
  EXPECT_EQ(2, group.builds);
  // Clearing deletes the owned item of the second build, which brings the count to 2, and only
  // drops the pointer to kept.
  group.clearChildren();
  EXPECT_EQ(2, deaths);
  EXPECT_EQ(0, group.children.count());
}

TEST(qoFrameGroup, FullRowSpansTheGroupAndMovesTheRowDown) {
  BuiltGroup group;
  // addFullRow takes its width from extentWidth while the children are being built, so a width has
  // to be there before layout().
  group.extentWidth = 200;  // what the frame gives every group first
  group.build = [](BuiltGroup& g) {
    g.addChild(30, owned());
    CountedItem* row = owned();
    row->requestedSize.height = 40;
    g.addFullRow(row);
    g.addChild(30, owned());
  };
  group.layout();
  qoFrameItem* row = group.children.get(1);
  EXPECT_EQ(4, row->offset.x);
  // The full row goes to the start of the current row, at the same top as the child added before
  // it.
  EXPECT_EQ(4, row->offset.y);
  // The width is 188. With the offset of 4, the gap of 4 and both margins it adds up to 200 again,
  // so measuring returns the width the row was made from.
  EXPECT_EQ(200 - 4 - 8, row->requestedSize.width);
  EXPECT_EQ(4, group.children.get(2)->offset.x);
  // The next row starts right under the full row, 4 + 40, with no gap between them.
  EXPECT_EQ(44, group.children.get(2)->offset.y);
  // The row does not widen the group.
  EXPECT_EQ(200, group.extentWidth);
}

TEST(qoFrameGroup, SetBoundsPlacesChildrenInTheInnerArea) {
  BuiltGroup group;
  group.build = [](BuiltGroup& g) {
    g.addChildSized(1, 50, 20, owned());
    g.addChildSized(2, 30, 20, owned());
  };
  // The children and their offsets come from layout(); setBounds only turns the offsets into
  // positions, so it has to come second.
  group.layout();
  EXPECT_TRUE(group.setBounds(5, 100, 150, 60));
  EXPECT_EQ(5, group.requestedPos.x);
  EXPECT_EQ(150, group.requestedSize.width);
  EXPECT_EQ(7, group.pos.x);
  EXPECT_EQ(126, group.pos.y);
  qoFrameItem* second = group.children.get(1);
  // A child's position is the inner corner plus its offset, here 7 + (4 + 50 + 4) = 65. It is
  // applied at once, so pos matches requestedPos.
  EXPECT_EQ(7 + 58, second->requestedPos.x);
  EXPECT_EQ(126 + 4, second->requestedPos.y);
  EXPECT_EQ(7 + 58, second->pos.x);
  EXPECT_EQ(30, second->size.width);
}

TEST(qoFrameGroup, ChildAtTakesPointsRelativeToTheGroup) {
  BuiltGroup group;
  group.build = [](BuiltGroup& g) {
    g.addChildSized(1, 50, 20, owned());
    g.addChildSized(2, 30, 20, owned());
    g.addChildSized(3, 30, 20, owned())->hidden = true;
  };
  group.layout();
  group.setBounds(0, 10, 200, 60);  // inner area at (2, 36)
  // Points count from the corner of the inner area, not from the outer rectangle: (4, 4) is the
  // first child's own corner. Its last pixel is (53, 23), and x 54 or y 24 is already outside.
  EXPECT_EQ(1, group.childAt(4, 4)->id);
  EXPECT_EQ(1, group.childAt(53, 23)->id);
  EXPECT_EQ(nullptr, group.childAt(54, 4));  // the gap between two children
  EXPECT_EQ(2, group.childAt(58, 4)->id);
  EXPECT_EQ(nullptr, group.childAt(92, 4));  // hidden
  EXPECT_EQ(nullptr, group.childAt(4, 24));
}

// Identifiers need not be unique. With 4 used twice, childById returns the child added first,
// while setChildDisabled changes every child with that identifier.
TEST(qoFrameGroup, ChildrenByIdentifier) {
  qoFrameGroup group;
  CountedItem a, b, c;
  group.addChildWithId(4, 10, &a);
  group.addChildWithId(5, 10, &b);
  group.addChildWithId(4, 10, &c);
  EXPECT_EQ(&a, group.childById(4));
  EXPECT_EQ(nullptr, group.childById(6));
  EXPECT_TRUE(group.setChildDisabled(4, true));
  EXPECT_TRUE(a.disabled);
  EXPECT_FALSE(b.disabled);
  EXPECT_TRUE(c.disabled);
  group.setChildDisabled(4, false);
  EXPECT_FALSE(c.disabled);
}

TEST(qoFrameGroup, OwnerFrameReachesEveryChild) {
  qoFrameGroup group;
  CountedItem a, b;
  group.addChild(10, &a);
  group.addChild(10, &b);
  // A made-up address is enough, as the pointer is only stored and compared. A setOwnerFrame that
  // reached through it would crash here.
  qoWinCtrFrame* frame = reinterpret_cast<qoWinCtrFrame*>(0x2000);
  EXPECT_TRUE(group.setOwnerFrame(frame));
  EXPECT_EQ(frame, group.frame);
  EXPECT_EQ(frame, a.frame);
  EXPECT_EQ(frame, b.frame);
}

TEST(qoFrameGroup, RadiosNeedTheRadioKind) {
  qoFrameGroup group;
  CountedItem plain;
  plain.kind = 5;  // the kind code alone makes no radio button
  group.addChildWithId(3, 10, &plain);
  EXPECT_FALSE(group.checkRadio(1, 3));
  // An unknown identifier gets the same answer as a child that is no radio button, whereas
  // clearing a group without any buttons still succeeds.
  EXPECT_FALSE(group.checkRadio(1, 99));
  EXPECT_TRUE(group.clearRadioGroup(1));
}

TEST(qoFrameGroup, CheckRadioChecksOneButtonOfItsGroup) {
  qoFrameGroup group;
  qoItemRadio a, b, other;
  a.group = 1;
  b.group = 1;
  other.group = 2;
  // One button is checked in each radio group beforehand, so the test sees both the clearing
  // inside group 1 and that group 2 is spared.
  a.checked = 1;
  other.checked = 1;
  group.addChildWithId(10, 20, &a);
  group.addChildWithId(11, 20, &b);
  group.addChildWithId(12, 20, &other);
  EXPECT_TRUE(group.checkRadio(1, 11));
  EXPECT_EQ(0, a.checked);
  EXPECT_EQ(1, b.checked);
  EXPECT_EQ(1, other.checked);  // another radio group is left alone
  group.clearRadioGroup(2);
  EXPECT_EQ(0, other.checked);
}

TEST(qoFrameGroup, RightAlignedButtonGoesAgainstTheRightEdge) {
  qoFrameGroup group;
  qoItemButton left, right;
  right.alignment = 2;
  group.cursor.set(4, 4);
  group.addChild(40, &left);
  group.addChild(30, &right);
  group.setBounds(0, 0, 200, 60);
  EXPECT_EQ(2 + 4, left.pos.x);
  // The inner area runs from 2 to 198, so a button 30 wide starts at 168. Following the row it
  // would have stood at 50.
  EXPECT_EQ(2 + 196 - 30, right.pos.x);
}

TEST(qoFrameGroup, IconCell) {
  qoFrameGroup group;
  group.iconRect.set(100, 10, 22, 22);
  EXPECT_TRUE(group.iconContains(100, 10));
  // A cell of 22 pixels from (100, 10) ends at (121, 31); the right and bottom edges are outside.
  EXPECT_TRUE(group.iconContains(121, 31));
  EXPECT_FALSE(group.iconContains(122, 10));
  group.iconShown = false;
  EXPECT_FALSE(group.iconContains(105, 15));
}

TEST(qoFrameGroup, DrawsTheBoxTitleAndDottedLine) {
  SkinScope skin;
  BuiltGroup group;
  group.title = "Tone";
  group.setBounds(10, 20, 100, 60);
  DrawLog d(200, 120);
  // The origin is subtracted from the group's position, so the box at (10, 20) is drawn at (5,
  // 10). The fill lies one pixel inside the frame, from (6, 11).
  EXPECT_TRUE(group.draw(d, 5, 10));
  COLORREF base = skin->baseColour;
  std::vector<std::string> boxes = d.calls("fillBox");
  ASSERT_EQ(3u, boxes.size());
  EXPECT_EQ(format("fillBox 6 11 98 58 0x%06lX 0", base), boxes[0]);
  EXPECT_EQ("fillBox 6 11 98 2 0x0A0A0A 2", boxes[1]);
  EXPECT_EQ("fillBox 6 11 2 58 0x0A0A0A 2", boxes[2]);
  EXPECT_TRUE(d.has(format("roundFrame3dSmall 5 10 100 60 0x%06lX 0", skin->darkColour)));

  // The text height depends on the installed font, so it is measured here and not written as a
  // number. A height of 12 would put the title at y = 10 + 4 + 2 = 16.
  qoBitmap probe(10, 10);
  probe.setFontFace("MS UI Gothic", 10, 0, 0, 1);
  int th = probe.textSize("Tone").height;
  // Title at inner x (12 - 5) + margin.
  EXPECT_TRUE(d.has(format("textOut 9 %d Tone 0x%06lX", 10 + (20 - th) / 2 + 2, skin->textColour)));
  EXPECT_TRUE(d.has(format("dashedLine 9 32 99 32 0x%06lX 2 2",
                           (COLORREF)colorAddClamped(base, -40))));
  // The box interior in the base colour, its top strip lightened.
  EXPECT_EQ(base, d.getPixel(50, 50));
  // y 12 is the second line of the 2-pixel top strip, where 0x0A, or 10, is added to each colour
  // channel.
  EXPECT_EQ((COLORREF)colorAddClamped(base, 10), d.getPixel(50, 12));
}

TEST(qoFrameGroup, WithoutTitleBandNoTitle) {
  SkinScope skin;
  qoFrameGroup group;
  group.setLayoutMode(2);
  group.title = "Hidden";
  group.setBounds(0, 0, 80, 40);
  DrawLog d(100, 50);
  group.draw(d, 0, 0);
  EXPECT_TRUE(d.calls("textOut").empty());
  EXPECT_TRUE(d.calls("dashedLine").empty());
}

TEST(qoFrameGroup, DrawAllDrawsTheBoxOnlyWithAMargin) {
  SkinScope skin;
  std::vector<std::string> drawn;
  BuiltGroup group;
  group.build = [&](BuiltGroup& g) {
    g.addChildSized(1, 30, 20, new CountedItem(nullptr, &drawn))->groupOwned = true;
    qoFrameItem* hidden = g.addChildSized(2, 30, 20, new CountedItem(nullptr, &drawn));
    hidden->groupOwned = true;
    hidden->hidden = true;
  };
  // The bounds below use extentHeight, so the group has to be measured first.
  group.layout();
  group.setBounds(0, 50, 120, group.extentHeight);
  DrawLog d(150, 150);
  EXPECT_TRUE(group.drawAll(d, 0, 30));
  EXPECT_FALSE(d.calls("roundFrame3dSmall").empty());
  std::vector<std::string> expected = {"1 6 50 30"};  // (2 + 4, 50 + 26 + 4 - 30)
  EXPECT_EQ(expected, drawn);

  drawn.clear();
  group.setLayoutMode(2);
  // The offsets still belong to the former mode until the children are built again. This also
  // deletes the first pair, which is group owned.
  group.layout();
  group.setBounds(0, 50, 120, group.extentHeight);
  DrawLog bare(150, 150);
  group.drawAll(bare, 0, 0);
  EXPECT_TRUE(bare.calls("roundFrame3dSmall").empty());
  EXPECT_EQ(1u, drawn.size());
}

TEST(qoFrameGroup, WithoutSkinNothingIsDrawn) {
  // The skin is program-wide, so one installed elsewhere would make the group draw and the test
  // fail without cause.
  if (qoCtrlSkin::instance()) GTEST_SKIP() << "a skin is installed";
  qoFrameGroup group;
  group.setBounds(0, 0, 50, 50);
  DrawLog d(60, 60);
  // Drawing without a skin still answers true; only the empty log shows that nothing was done.
  EXPECT_TRUE(group.draw(d, 0, 0));
  EXPECT_TRUE(d.log.empty());
}

}  // namespace
