/*
 * Exercises a scroll bar and its thin variant: thumb geometry, dragging, the commands posted to
 * the owner and the painted pixels. A press starts a drag, moves turn pixels into scroll units in
 * proportion to the bar's length, and a release ends it. The full bar posts its changes through
 * the PostBox, while the thin one just updates its scroll state. Total, page and position must
 * describe something scrollable before a grab succeeds.
 */
#include "suGuiwScrollBar.h"

#include <gtest/gtest.h>

#include "qoColorSet.h"
#include "suControlTestUtil.h"

namespace {

using namespace sucontrols;

// A 200 x 16 horizontal bar over 1000 units of which 100 are visible.
void setUpBar(suGuiwScrollBar& bar, int position) {
  bar.setId(5);
  bar.setBounds(0, 0, 200, 16);
  bar.scroll.setTotal(1000);
  bar.scroll.setPage(100);
  bar.scroll.setPosition(position);
}

TEST(suGuiwScrollBar, ThumbGeometryOfTheScrollState) {
  suGuiwScrollBar bar;
  setUpBar(bar, 450);
  // Offset is 450 * 200 / 1000 = 90 and length 100 * 200 / 1000 = 20.
  EXPECT_EQ(bar.scroll.thumbOffset(200), 90);
  EXPECT_EQ(bar.scroll.thumbLength(200), 20);
  EXPECT_FALSE(bar.isVertical());
  bar.setBounds(0, 0, 16, 200);
  EXPECT_TRUE(bar.isVertical());
}

TEST(suGuiwScrollBar, DragPostsEachPositionChangeAndStopsAtTheEnd) {
  PostBox box;
  qoCtrlEvent event;
  suGuiwScrollBar bar;
  setUpBar(bar, 450);
  // The press lies off the thumb, which spans 90..109, yet it starts a drag: movement counts
  // relative to the pressed point.
  pointAt(event, box, qoCtrlEvent::kPress, 10, 8);
  EXPECT_EQ(bar.onMouseDown(&event), 1);
  pointAt(event, box, qoCtrlEvent::kMove, 30, 8);
  EXPECT_EQ(bar.onMouseMove(&event), 1);
  // 20 pixels on a 200 pixel bar over 1000 units move the position by 100.
  EXPECT_EQ(bar.scroll.position, 550);
  pointAt(event, box, qoCtrlEvent::kMove, 10, 8);
  EXPECT_EQ(bar.onMouseMove(&event), 1);
  EXPECT_EQ(bar.scroll.position, 450);
  // The low 16 bits carry the signed change, so -100 appears as 65536 - 100 = 65436; the high half
  // is 2. Reading commands() also empties the list, so later checks see just the newer posts.
  EXPECT_EQ(box.commands(), (Posts{{5, 2 * 65536 + 100}, {5, 2 * 65536 + 65436}}));
  // Past the end: total - visible, then nothing more to post.
  pointAt(event, box, qoCtrlEvent::kMove, 190, 8);
  // 180 pixels right of the press asks for 450 + 900 = 1350, which is held at 1000 - 100 = 900.
  // The post carries the real change, 450.
  bar.onMouseMove(&event);
  EXPECT_EQ(bar.scroll.position, 900);
  pointAt(event, box, qoCtrlEvent::kMove, 199, 8);
  // The move is still answered with 1 because the drag goes on, though the position and the posts
  // stay as they were.
  EXPECT_EQ(bar.onMouseMove(&event), 1);
  EXPECT_EQ(box.commands(), (Posts{{5, 2 * 65536 + 450}}));
  EXPECT_EQ(bar.onMouseUp(&event), 2);
  EXPECT_EQ(bar.onMouseUp(&event), 0);
  EXPECT_EQ(bar.onMouseMove(&event), 0);
  // One post for the release, although onMouseUp ran twice: the second call found no drag to end.
  EXPECT_EQ(box.commands(), (Posts{{5, 3}}));
}

TEST(suGuiwScrollBar, OnlyTheFarBandOfAScrollableBarCanBeGrabbed) {
  suGuiwScrollBar bar;
  bar.setBounds(0, 0, 20, 200);
  bar.scroll.setTotal(1000);
  bar.scroll.setPage(100);
  // Across the 20 pixel width, columns 0..3 refuse and 4..19 accept, whatever the position along
  // the bar.
  for (int x = 0; x < 20; ++x) EXPECT_EQ(bar.grab(x, 50), x >= 4) << x;
  EXPECT_TRUE(bar.scroll.dragging);
  // Nothing to scroll: total 0, or all of it visible.
  suGuiwScrollBar empty;
  empty.setBounds(0, 0, 200, 16);
  EXPECT_FALSE(empty.grab(10, 10));
  empty.scroll.setTotal(100);
  empty.scroll.setPage(100);
  EXPECT_FALSE(empty.grab(10, 10));
}

// A drag divides by the bar's length.
TEST(suGuiwScrollBar, ABarOfNoLengthCannotBeGrabbed) {
  PostBox box;
  qoCtrlEvent event;
  suGuiwScrollBar bar;
  setUpBar(bar, 0);
  bar.setBounds(0, 0, 0, 0);
  bar.cornerSize = 0;
  pointAt(event, box, qoCtrlEvent::kPress, 0, 0);
  EXPECT_EQ(bar.onMouseDown(&event), 0);
  pointAt(event, box, qoCtrlEvent::kMove, 50, 0);
  EXPECT_EQ(bar.onMouseMove(&event), 0);
  EXPECT_EQ(bar.scroll.position, 0);
  EXPECT_TRUE(box.commands().empty());
  suGuiwThinScrollBar thin;
  thin.setBounds(0, 0, 0, 8);
  // Total is 1000 from the start here, so with this page there is something to scroll and the zero
  // width alone causes the refusal.
  thin.scroll.setPage(100);
  EXPECT_FALSE(thin.grab(0, 7));
}

TEST(suGuiwScrollBar, VisibleFollowsTheLongerSideWhenAsked) {
  suGuiwScrollBar bar;
  bar.scroll.setTotal(1000);
  bar.setBounds(0, 0, 300, 16);
  EXPECT_EQ(bar.scroll.page, 0);
  bar.visibleFollowsLength = true;
  bar.setBounds(0, 0, 16, 250);
  // The page is set by setBounds from the longer side, 250 here, so the flag has to be on before
  // the bounds change.
  EXPECT_EQ(bar.scroll.page, 250);
}

TEST(suGuiwScrollBar, NothingToScrollShowsOnlyTheTrackColour) {
  qoColorSet look;
  suGuiwScrollBar bar;
  bar.setOwner(&look);
  bar.setBounds(2, 3, 30, 16);
  qoBitmap surface;
  clearSurface(surface, 40, 30, Rgb{255, 255, 255});
  bar.draw(&surface, 0, 0);
  // The bar covers columns 2..31 and rows 3..18, and column 32 is the first one outside it.
  for (int y = 3; y < 19; ++y)
    for (int x = 2; x < 32; ++x) ASSERT_EQ(pixelAt(surface, x, y), (Rgb{50, 50, 50})) << x << y;
  EXPECT_EQ(pixelAt(surface, 32, 3), (Rgb{255, 255, 255}));
  // The corner box lies right of a horizontal bar, below a vertical one.
  bar.drawCorner(&surface, RGB(1, 2, 3));
  EXPECT_EQ(pixelAt(surface, 32, 3), (Rgb{1, 2, 3}));
  EXPECT_EQ(pixelAt(surface, 39, 18), (Rgb{1, 2, 3}));
  EXPECT_EQ(pixelAt(surface, 31, 3), (Rgb{50, 50, 50}));
}

// The custom look and the thin bar: a middle line in the mark colour and a
// 5-row thumb (the custom look's outline without its corner pixels).
TEST(suGuiwScrollBar, FlatLooksDrawLineAndThumb) {
  qoColorSet look;
  suGuiwScrollBar custom;
  setUpBar(custom, 450);
  custom.customLook = true;
  suGuiwThinScrollBar thin;
  thin.scroll.setPage(100);
  thin.scroll.setPosition(450);
  // The colour is what the thumb's top left pixel must show: still the black surface for the
  // custom look, the thumb colour for the thin bar.
  const std::pair<qoCtrl*, Rgb> cases[] = {{&custom, Rgb{0, 0, 0}}, {&thin, Rgb{200, 200, 200}}};
  for (const auto& c : cases) {
    qoCtrl& bar = *c.first;
    bar.setOwner(&look);
    bar.setBounds(0, 0, 200, 15);
    qoBitmap surface;
    clearSurface(surface, 210, 20, Rgb{0, 0, 0});
    bar.draw(&surface, 0, 0);
    EXPECT_EQ(pixelAt(surface, 10, 7), (Rgb{110, 110, 110}));
    // Thumb from 90, 20 wide, rows 5..9: lit rows 6 and 7, plain row 8.
    EXPECT_EQ(pixelAt(surface, 90, 5), c.second);
    EXPECT_EQ(pixelAt(surface, 91, 5), (Rgb{200, 200, 200}));
    EXPECT_EQ(pixelAt(surface, 95, 6), (Rgb{230, 230, 230}));
    EXPECT_EQ(pixelAt(surface, 95, 7), (Rgb{230, 230, 230}));
    EXPECT_EQ(pixelAt(surface, 95, 8), (Rgb{200, 200, 200}));
    EXPECT_EQ(pixelAt(surface, 109, 7), (Rgb{200, 200, 200}));
    // Column 110 is the first past the thumb (90 + 20). The line shows again in row 7, and row 6
    // keeps the surface colour, as these looks fill no track.
    EXPECT_EQ(pixelAt(surface, 110, 7), (Rgb{110, 110, 110}));
    EXPECT_EQ(pixelAt(surface, 110, 6), (Rgb{0, 0, 0}));
  }
}

TEST(suGuiwThinScrollBar, MovesItsThumbSilentlyAndAlwaysAnswersTheRelease) {
  PostBox box;
  qoCtrlEvent event;
  suGuiwThinScrollBar thin;
  EXPECT_EQ(thin.scroll.total, 1000);
  thin.setBounds(10, 0, 100, 10);
  thin.scroll.setPage(100);
  pointAt(event, box, qoCtrlEvent::kRelease, 20, 9);
  EXPECT_EQ(thin.onMouseUp(&event), 2);  // never grabbed
  pointAt(event, box, qoCtrlEvent::kPress, 20, 4);
  EXPECT_EQ(thin.onMouseDown(&event), 0);  // above the thumb rows
  pointAt(event, box, qoCtrlEvent::kPress, 20, 5);
  EXPECT_EQ(thin.onMouseDown(&event), 1);
  pointAt(event, box, qoCtrlEvent::kMove, 30, 5);
  EXPECT_EQ(thin.onMouseMove(&event), 1);
  // 10 pixels on a 100 pixel bar over 1000 units give 100.
  EXPECT_EQ(thin.scroll.position, 100);
  EXPECT_EQ(thin.onMouseUp(&event), 2);
  EXPECT_EQ(thin.onMouseMove(&event), 0);
  EXPECT_TRUE(box.commands().empty());
}

}  // namespace
