/*
 * Checks that a qoDrawView shifts drawing calls by its origin and hands them to its target. Most
 * tests use the DrawViewForwarding fixture, whose RecordingDraw target turns each call into one
 * line of text: a test clears the log, calls the view and compares the joined lines with the
 * expected text. The blit and tile tests also fix how a piece is cut to the view's area before it
 * reaches the target. DrawViewPixels repeats the main points on a real bitmap, where the pixels
 * themselves show the shift. The remaining tests cover a view without a target and a target that
 * is not a bitmap.
 */
#include "qoDrawView.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "qoBitmap.h"
#include "qoBitmapTestUtil.h"
#include "qoDraw.h"
#include "qoStr.h"
#include "qoZoomDesc.h"

namespace {

// Background of the bitmap in DrawViewPixels. The ink below differs from it in all three channels,
// so one comparison tells a touched pixel from an untouched one.
const Rgb kDrawViewPaper{255, 255, 255};
const Rgb kDrawViewInk{200, 10, 20};

// A null text() becomes an empty string, because building a std::string from a null pointer is
// undefined.
std::string textOf(qoStr s) { return s.text() ? s.text() : ""; }

// A target that writes down every call that reaches it, arguments in order,
// and draws nothing. Texts measure 41 x 12.
class RecordingDraw : public qoDraw {
public:
  // The null device gives the recorder a size without any GDI surface; the overrides below only
  // write to the log and need none.
  RecordingDraw(int width, int height) { attach(nullptr, width, height); }

  // Puts one space before each argument, for example "focusRect 101 52 30 40". The expected
  // strings in the tests match this format to the character, so a change here breaks all of them.
  void note(const std::string& call, std::initializer_list<long long> args) {
    std::string line = call;
    for (long long a : args) line += " " + std::to_string(a);
    calls.push_back(line);
  }
  // Quotes the text directly after the name, so text t at (105, 55) in colour 7 reads "textOut 't'
  // 105 55 7" and an empty text stays visible as ''.
  void noteText(const std::string& call, qoStr text, std::initializer_list<long long> args) {
    note(call + " '" + textOf(text) + "'", args);
  }

  bool setPixel(int x, int y, COLORREF c) override {
    note("setPixel", {x, y, (long long)c});
    return true;
  }
  COLORREF getPixel(int x, int y) override {
    note("getPixel", {x, y});
    // A fixed answer lets PassesTargetResultsBack see that the view returns the target's value.
    return 0x123456;
  }
  bool line(int x1, int y1, int x2, int y2, COLORREF c) override {
    note("line", {x1, y1, x2, y2, (long long)c});
    return true;
  }
  bool lineWidth(int x1, int y1, int x2, int y2, COLORREF c, int w) override {
    note("lineWidth", {x1, y1, x2, y2, (long long)c, w});
    return true;
  }
  bool rectangle(int x, int y, int w, int h, COLORREF c) override {
    note("rectangle", {x, y, w, h, (long long)c});
    return true;
  }
  bool fillBox(int x, int y, int w, int h, COLORREF c, int mode) override {
    note("fillBox", {x, y, w, h, (long long)c, mode});
    return true;
  }
  qoSize textSize(qoStr text) override {
    noteText("textSize", text, {});
    qoSize s;
    // The odd width makes the rounding of centred text visible: half of 41 is taken as 20.
    s.set(41, 12);
    return s;
  }
  bool textOut(int x, int y, qoStr text, COLORREF c) override {
    noteText("textOut", text, {x, y, (long long)c});
    return true;
  }
  bool textBold(int x, int y, qoStr text, COLORREF c) override {
    noteText("textBold", text, {x, y, (long long)c});
    return true;
  }
  bool textShadow(int x, int y, qoStr text, COLORREF c, COLORREF s) override {
    noteText("textShadow", text, {x, y, (long long)c, (long long)s});
    return true;
  }
  bool textBoldShadow(int x, int y, qoStr text, COLORREF c, COLORREF s) override {
    noteText("textBoldShadow", text, {x, y, (long long)c, (long long)s});
    return true;
  }
  bool textIgnored(int x, int y, qoStr text, COLORREF c) override {
    noteText("textIgnored", text, {x, y, (long long)c});
    return true;
  }
  bool ellipse(int x, int y, int w, int h, COLORREF c) override {
    note("ellipse", {x, y, w, h, (long long)c});
    return true;
  }
  bool fillEllipse(int x, int y, int w, int h, COLORREF c) override {
    note("fillEllipse", {x, y, w, h, (long long)c});
    return true;
  }
  bool circle(int x, int y, int r, COLORREF c) override {
    note("circle", {x, y, r, (long long)c});
    return true;
  }
  bool focusRect(int x, int y, int w, int h) override {
    note("focusRect", {x, y, w, h});
    return true;
  }
  bool blit(int x, int y, qoDraw* src, int sx, int sy, int w, int h, int mode, int p,
            int q) override {
    // A null source gets its own name in the log, so a test can see that the view passed the null
    // on and did not drop the call.
    note(src ? "blit" : "blit(null)", {x, y, sx, sy, w, h, mode, p, q});
    return true;
  }
  bool zoomAll(int x, int y, qoDraw* src, const qoZoomDesc& zoom, int mode, int ignored) override {
    // Of the zoom description only the magnification is logged, and nothing tells the size of the
    // source.
    note(src ? "zoomAll" : "zoomAll(null)", {x, y, zoom.magnification, mode, ignored});
    return true;
  }
  bool zoomBlit(int x, int y, qoDraw* src, int sx, int sy, int w, int h, const qoZoomDesc& zoom,
                int mode, int ignored) override {
    note(src ? "zoomBlit" : "zoomBlit(null)",
         {x, y, sx, sy, w, h, zoom.magnification, mode, ignored});
    return true;
  }
  bool setFontFace(qoStr face, int points, char a, char b, char c) override {
    // The char flags become numbers in the long long list, so they are logged as 1 0 1 and not as
    // characters.
    noteText("setFontFace", face, {points, a, b, c});
    return true;
  }
  bool releaseFont() override {
    note("releaseFont", {});
    return true;
  }

  // Grows with every call until a test clears it. Tests with several steps clear it in between, so
  // that each comparison sees the output of one step.
  std::vector<std::string> calls;
};

// Only width and height matter to the view and the recorder.
class SizedSource : public qoDraw {
public:
  SizedSource(int width, int height) { attach(nullptr, width, height); }
};

// Ends each line with a newline, so an expected text needs one after its last line too, while no
// calls at all give an empty string.
std::string joined(const std::vector<std::string>& calls) {
  std::string all;
  for (const std::string& c : calls) all += c + "\n";
  return all;
}

// A view at (100, 50), 200 x 100, over a 640 x 480 recorder.
class DrawViewForwarding : public ::testing::Test {
protected:
  // attach gives the view the size of its target, so setArea has to come second; in the other
  // order the view would be 640 x 480 again.
  DrawViewForwarding() : target(640, 480) {
    view.attach(&target);
    view.setArea(100, 50, 200, 100);
  }
  // Declared before the view that points to it, so the view is destroyed first.
  RecordingDraw target;
  qoDrawView view;
};

TEST(qoDrawView, NewViewIs640By480AtZeroWithoutTarget) {
  qoDrawView view;
  EXPECT_EQ(view.target(), nullptr);
  EXPECT_EQ(view.width(), 640);
  EXPECT_EQ(view.height(), 480);
  EXPECT_EQ(view.origin().x, 0);
  EXPECT_EQ(view.origin().y, 0);
}

TEST(qoDrawView, AttachTakesTargetSizeAndKeepsOrigin) {
  RecordingDraw target(320, 200);
  qoDrawView view;
  // The origin is set before attach to show that attach replaces the size only.
  view.setOrigin(7, 9);
  EXPECT_TRUE(view.attach(&target));
  EXPECT_EQ(view.target(), &target);
  EXPECT_EQ(view.width(), 320);
  EXPECT_EQ(view.height(), 200);
  EXPECT_EQ(view.origin().x, 7);
  EXPECT_EQ(view.origin().y, 9);
}

// setArea sets position and size, setOrigin only the position, setSize only the size. The area (1,
// 2, 3, 4) thus ends as origin (10, 20) with size 30 x 40.
TEST(qoDrawView, SettersChangeOnlyTheirOwnPart) {
  qoDrawView view;
  view.setArea(1, 2, 3, 4);
  view.setOrigin(10, 20);
  EXPECT_EQ(view.origin().x, 10);
  EXPECT_EQ(view.origin().y, 20);
  EXPECT_EQ(view.width(), 3);
  EXPECT_EQ(view.height(), 4);
  view.setSize(30, 40);
  EXPECT_EQ(view.origin().x, 10);
  EXPECT_EQ(view.width(), 30);
  EXPECT_EQ(view.height(), 40);
}

// Each case compares the whole log of one view call, so an extra call fails as well as a wrong
// number. With the origin at (100, 50), x gains 100 and y gains 50, while widths, heights, radii,
// modes and colours must arrive unchanged.
TEST_F(DrawViewForwarding, TranslatesEveryPositionAndKeepsSizes) {
  const COLORREF c = 0x0A0B0C;
  const COLORREF s = 0x010203;
  // The recorder logs colours in decimal, so the expected text is built from the same conversion.
  const std::string cs = std::to_string(c);
  const std::string ss = std::to_string(s);
  qoZoomDesc zoom;
  zoom.magnification = 3;
  SizedSource src(8, 6);
  struct Case {
    const char* name;
    // The lambdas capture the view, the source and the zoom by reference; they run inside this
    // test, while those objects are alive.
    std::function<void()> call;
    std::string expected;
  };
  // Three kinds of row go beyond a plain shift: fill becomes a fillBox over the whole view,
  // blitAll becomes a blit from (0, 0) with the source's 8 x 6, and the font calls have no
  // position. The fillBox at -5 arrives at 95 with its full width, so the view does not cut boxes
  // at its edge as it does blits.
  const std::vector<Case> cases = {
      {"setPixel", [&] { view.setPixel(1, 2, c); }, "setPixel 101 52 " + cs},
      {"line", [&] { view.line(0, 0, 10, 0, c); }, "line 100 50 110 50 " + cs},
      {"lineWidth", [&] { view.lineWidth(1, 2, 3, 4, c, 5); }, "lineWidth 101 52 103 54 " + cs + " 5"},
      {"rectangle", [&] { view.rectangle(1, 2, 30, 40, c); }, "rectangle 101 52 30 40 " + cs},
      {"fillBox", [&] { view.fillBox(-5, 2, 30, 40, c, 2); }, "fillBox 95 52 30 40 " + cs + " 2"},
      {"fill", [&] { view.fill(c, 5); }, "fillBox 100 50 200 100 " + cs + " 5"},
      {"textBold", [&] { view.textBold(1, 2, "ab", c); }, "textBold 'ab' 101 52 " + cs},
      {"textShadow", [&] { view.textShadow(1, 2, "ab", c, s); },
       "textShadow 'ab' 101 52 " + cs + " " + ss},
      {"textBoldShadow", [&] { view.textBoldShadow(1, 2, "ab", c, s); },
       "textBoldShadow 'ab' 101 52 " + cs + " " + ss},
      {"textIgnored", [&] { view.textIgnored(1, 2, "ab", c); }, "textIgnored 'ab' 101 52 " + cs},
      {"ellipse", [&] { view.ellipse(1, 2, 30, 40, c); }, "ellipse 101 52 30 40 " + cs},
      {"fillEllipse", [&] { view.fillEllipse(1, 2, 30, 40, c); }, "fillEllipse 101 52 30 40 " + cs},
      {"circle", [&] { view.circle(1, 2, 9, c); }, "circle 101 52 9 " + cs},
      {"focusRect", [&] { view.focusRect(1, 2, 30, 40); }, "focusRect 101 52 30 40"},
      {"zoomAll", [&] { view.zoomAll(-7, 2, &src, zoom, 0, 77); }, "zoomAll 93 52 3 0 77"},
      {"blitAll", [&] { view.blitAll(1, 2, &src, 101, 40, 9); }, "blit 101 52 0 0 8 6 101 40 9"},
      {"setFontFace", [&] { view.setFontFace("Arial", 12, 1, 0, 1); }, "setFontFace 'Arial' 12 1 0 1"},
      {"releaseFont", [&] { view.releaseFont(); }, "releaseFont"},
  };
  for (const Case& k : cases) {
    target.calls.clear();
    k.call();
    EXPECT_EQ(joined(target.calls), k.expected + "\n") << k.name;
  }
}

TEST_F(DrawViewForwarding, PassesTargetResultsBack) {
  // The position is shifted before the target is asked: (3, 4) is read at (103, 54).
  EXPECT_EQ(view.getPixel(3, 4), 0x123456u);
  EXPECT_EQ(joined(target.calls), "getPixel 103 54\n");
  qoSize size = view.textSize("abc");
  EXPECT_EQ(size.width, 41);
  EXPECT_EQ(size.height, 12);
}

TEST_F(DrawViewForwarding, TextAnchoredMovesOnlyHorizontally) {
  // The recorder measures 41 wide: centring halves toward zero.
  struct Case {
    int anchor;
    int x;
  };
  // Anchor 1 keeps x at 100 + 5 = 105, 2 subtracts the whole width and gives 64, and 4 subtracts
  // half of it and gives 85. Other values, here 0, 6 and 13, act like 1. The y of 55 is the same
  // for all of them.
  for (const Case& k : {Case{1, 105}, Case{2, 105 - 41}, Case{4, 105 - 20}, Case{0, 105},
                        Case{6, 105}, Case{13, 105}}) {
    target.calls.clear();
    EXPECT_TRUE(view.textAnchored(5, 5, "t", 7, k.anchor));
    EXPECT_EQ(joined(target.calls),
              "textSize 't'\ntextOut 't' " + std::to_string(k.x) + " 55 7\n")
        << "anchor " << k.anchor;
  }
}

// The fourth argument is the flag. With 0 the text takes the first colour, 11, and nothing is
// measured. With 1 the measured box is filled with the third colour, 33, and the text takes the
// second, 22; the box has to come first or it would cover the text.
TEST_F(DrawViewForwarding, LabelBoldDrawsBackgroundOnlyWhenFlagged) {
  view.labelBold(2, 3, "L", 0, 11, 22, 33);
  EXPECT_EQ(joined(target.calls), "textBold 'L' 102 53 11\n");
  target.calls.clear();
  view.labelBold(2, 3, "L", 1, 11, 22, 33);
  EXPECT_EQ(joined(target.calls),
            "textSize 'L'\nfillBox 102 53 41 12 33 0\ntextBold 'L' 102 53 22\n");
}

// A cut on the left or top moves the source start by the lost amount and shortens the piece, while
// a cut on the right or bottom only shortens it. For "offset source", x = -3 turns sx 4 into 7 and
// w 10 into 7, and y = 95 leaves 5 of the view's 100 rows.
TEST_F(DrawViewForwarding, BlitClipsSourceToTheView) {
  SizedSource src(40, 20);
  struct Case {
    const char* name;
    int x, y, sx, sy, w, h;
    std::string expected;  // empty: nothing drawn
  };
  // In "both edges", 400 columns are asked of a source that has 40. The view cuts only against its
  // own area, 400 - 10 = 390 and then 200, and leaves the bounds of the source to the target.
  const std::vector<Case> cases = {
      {"inside", 10, 10, 0, 0, 40, 20, "blit 110 60 0 0 40 20 0 0 0"},
      {"right edge cuts", 170, 10, 0, 0, 40, 20, "blit 270 60 0 0 30 20 0 0 0"},
      {"left edge cuts", -10, 10, 0, 0, 40, 20, "blit 100 60 10 0 30 20 0 0 0"},
      {"bottom edge cuts", 0, 90, 0, 0, 40, 20, "blit 100 140 0 0 40 10 0 0 0"},
      {"top edge cuts", 0, -5, 0, 0, 40, 20, "blit 100 50 0 5 40 15 0 0 0"},
      {"offset source", -3, 95, 4, 2, 10, 10, "blit 100 145 7 2 7 5 0 0 0"},
      {"both edges", -10, 0, 0, 0, 400, 20, "blit 100 50 10 0 200 20 0 0 0"},
      {"right of view", 200, 0, 0, 0, 40, 20, ""},
      {"left of view", -40, 0, 0, 0, 40, 20, ""},
      {"below view", 0, 100, 0, 0, 40, 20, ""},
      {"zero width", 0, 0, 0, 0, 0, 20, ""},
  };
  for (const Case& k : cases) {
    target.calls.clear();
    // A blit that is cut away entirely still answers true.
    EXPECT_TRUE(view.blit(k.x, k.y, &src, k.sx, k.sy, k.w, k.h, 0, 0, 0)) << k.name;
    EXPECT_EQ(joined(target.calls), k.expected.empty() ? "" : k.expected + "\n") << k.name;
  }
}

// Cutting must not disturb the last three arguments, which the view passes on without reading a
// meaning into them.
TEST_F(DrawViewForwarding, BlitPassesModeAndParameters) {
  SizedSource src(4, 4);
  view.blit(0, 0, &src, 0, 0, 4, 4, 106, 33, 0x445566);
  EXPECT_EQ(joined(target.calls), "blit 100 50 0 0 4 4 106 33 " + std::to_string(0x445566) + "\n");
}

// The view counts one source pixel as one view pixel whatever the magnification: x = -10 drops 10
// columns and y = 90 leaves 10 rows, although the zoom is 4. qoDraw::zoomBlit, in contrast,
// divides by the magnification.
TEST_F(DrawViewForwarding, ZoomBlitClipsInUnmagnifiedSourcePixels) {
  SizedSource src(40, 20);
  qoZoomDesc zoom;
  zoom.magnification = 4;
  view.zoomBlit(-10, 90, &src, 0, 0, 40, 20, zoom, 0, 5);
  EXPECT_EQ(joined(target.calls), "zoomBlit 100 140 10 0 30 10 4 0 5\n");
  target.calls.clear();
  EXPECT_TRUE(view.zoomBlit(250, 0, &src, 0, 0, 40, 20, zoom, 0, 5));
  EXPECT_TRUE(target.calls.empty());
}

// A null source has no size, so blitAll and tile pass on a width and height of 0, and the answer
// is the target's. The recorder says true; a qoBitmap says false, as
// NullSourceIsReportedByTheTarget shows.
TEST_F(DrawViewForwarding, NullSourceIsLeftToTheTarget) {
  EXPECT_TRUE(view.blitAll(3, 4, nullptr, 0, 0, 0));
  EXPECT_TRUE(view.zoomBlit(3, 4, nullptr, 0, 0, 5, 5, qoZoomDesc(), 0, 0));
  EXPECT_TRUE(view.tile(nullptr, 0, 0));
  EXPECT_EQ(joined(target.calls),
            "blit(null) 103 54 0 0 0 0 0 0 0\nzoomBlit(null) 103 54 0 0 5 5 1 0 0\n"
            "blit(null) 100 50 0 0 0 0 0 0 0\n");
}

// Pieces of 30 x 30 over 70 x 40 start at columns 0, 30 and 60 and at rows 0 and 30, so the last
// column is 10 wide and the last row 10 high. Mode 2 and parameter 60 reach every piece.
TEST_F(DrawViewForwarding, TileCoversTheViewWithCutPiecesAtTheEdges) {
  view.setSize(70, 40);
  SizedSource src(30, 30);
  EXPECT_TRUE(view.tile(&src, 2, 60));
  EXPECT_EQ(joined(target.calls),
            "blit 100 50 0 0 30 30 2 60 0\n"
            "blit 130 50 0 0 30 30 2 60 0\n"
            "blit 160 50 0 0 10 30 2 60 0\n"
            "blit 100 80 0 0 30 10 2 60 0\n"
            "blit 130 80 0 0 30 10 2 60 0\n"
            "blit 160 80 0 0 10 10 2 60 0\n");
}

// Uses the sizes of the tile test, but the box starts at (5, 6) in the view: the first piece lands
// at (105, 56) and the second band at 56 + 30 = 86.
TEST_F(DrawViewForwarding, TileRectCoversTheBoxBandByBand) {
  SizedSource src(30, 30);
  EXPECT_TRUE(view.tileRect(5, 6, 70, 40, &src, 1, 50));
  // Two full pieces and one 10 wide in the first band of 30 rows, then three
  // pieces 10 rows high.
  EXPECT_EQ(joined(target.calls),
            "blit 105 56 0 0 30 30 1 50 0\n"
            "blit 135 56 0 0 30 30 1 50 0\n"
            "blit 165 56 0 0 10 30 1 50 0\n"
            "blit 105 86 0 0 30 10 1 50 0\n"
            "blit 135 86 0 0 30 10 1 50 0\n"
            "blit 165 86 0 0 10 10 1 50 0\n");
}

// Stepping by a width or height of 0 would never reach the far edge, so such a source has to end
// the tiling before the first step. A mistake here shows as a hang, not as a failed check.
TEST_F(DrawViewForwarding, TilingWithAnEmptySourceEnds) {
  SizedSource wide(30, 0);
  SizedSource high(0, 30);
  EXPECT_TRUE(view.tile(&wide, 0, 0));
  EXPECT_TRUE(view.tile(&high, 0, 0));
  EXPECT_TRUE(view.tileRect(0, 0, 50, 50, &wide, 0, 0));
  EXPECT_TRUE(view.tileRect(0, 0, 50, 50, &high, 0, 0));
  EXPECT_TRUE(target.calls.empty());
}

// The tag is the text size plus 6 and plus 2: 41 + 6 = 47 and 12 + 2 = 14. Alignment 2 makes x the
// right edge. The text starts 3 pixels in and 1 down, at 253 + 3 = 256 and 60 + 1 = 61.
TEST_F(DrawViewForwarding, DrawTagRightAlignedEndsAtX) {
  const COLORREF base = RGB(100, 200, 30);
  qoSize tag = view.drawTag(200, 10, "tag", base, 2, nullptr);
  EXPECT_EQ(tag.width, 47);
  EXPECT_EQ(tag.height, 14);
  // x moves to 200 - 47 = 153; the frame's right edge is 153 + 47 = 200.
  const std::string dark = std::to_string(RGB(10, 110, 0));
  // light is the base plus 50 in each channel, dark the base less 90 and held at 0: the blue of 30
  // would be -60.
  const std::string light = std::to_string(RGB(150, 250, 80));
  EXPECT_EQ(joined(target.calls),
            "textSize 'tag'\n"
            "rectangle 253 60 46 13 " + dark + "\n"
            "rectangle 253 60 47 14 " + dark + "\n"
            "fillBox 254 61 44 11 " + light + " 0\n"
            "textSize 'tag'\n"
            "textOut 'tag' 256 61 0\n");
}

// The icon takes the tag's left end, so the frame moves from 100 to 100 + 16 = 116 and the
// reported width grows by the same 16.
TEST_F(DrawViewForwarding, DrawTagPutsTheIconLeftOfTheFrame) {
  qoBitmap icon(16, 8);
  // A bitmap without a surface is ignored by drawTag, so a failed creation would make the checks
  // below fail for the wrong reason.
  ASSERT_NE(icon.bitmapHandle(), nullptr);
  qoSize tag = view.drawTag(0, 0, "tag", RGB(255, 255, 255), 1, &icon);
  EXPECT_EQ(tag.width, 47 + 16);
  EXPECT_EQ(tag.height, 14);
  // Six calls of a plain tag and the icon's blit as the last one. The assertion also guards the
  // indexed reads that follow.
  ASSERT_EQ(target.calls.size(), 7u);
  EXPECT_EQ(target.calls[1], "rectangle 116 50 46 13 " + std::to_string(RGB(165, 165, 165)));
  EXPECT_EQ(target.calls[3], "fillBox 117 51 44 11 " + std::to_string(RGB(255, 255, 255)) + " 0");
  // Centred vertically: (14 - 8) / 2 = 3; keyed copy.
  EXPECT_EQ(target.calls[6], "blit 100 53 0 0 16 8 100 50 0");
}

// A default-built bitmap has no surface. The tag then looks as if no icon was given: 47 wide, six
// calls, frame at the view's left edge.
TEST_F(DrawViewForwarding, DrawTagIgnoresAnIconWithoutSurface) {
  qoBitmap icon;
  qoSize tag = view.drawTag(0, 0, "tag", RGB(0, 0, 0), 1, &icon);
  EXPECT_EQ(tag.width, 47);
  EXPECT_EQ(target.calls.size(), 6u);
  EXPECT_EQ(target.calls[1], "rectangle 100 50 46 13 0");
}

// Without a target, drawing answers false, getPixel answers CLR_INVALID and sizes are 0 wide.
// Attaching null is answered with false too.
TEST(qoDrawView, WithoutTargetDrawsNothingAndAnswersFalse) {
  qoDrawView view;
  SizedSource src(4, 4);
  EXPECT_FALSE(view.setPixel(0, 0, 0));
  EXPECT_EQ(view.getPixel(0, 0), CLR_INVALID);
  EXPECT_FALSE(view.line(0, 0, 1, 1, 0));
  EXPECT_FALSE(view.fill(0, 0));
  EXPECT_FALSE(view.textAnchored(0, 0, "a", 0, 1));
  EXPECT_FALSE(view.labelBold(0, 0, "a", 1, 0, 0, 0));
  EXPECT_FALSE(view.frame3d(0, 0, 5, 5, 1));
  EXPECT_FALSE(view.blitAll(0, 0, &src, 0, 0, 0));
  EXPECT_FALSE(view.tile(&src, 0, 0));
  EXPECT_FALSE(view.tileRect(0, 0, 9, 9, &src, 0, 0));
  EXPECT_FALSE(view.saveFile("x.bmp"));
  EXPECT_FALSE(view.setKeyColour(0));
  EXPECT_FALSE(view.releaseFont());
  EXPECT_EQ(view.textSize("a").width, 0);
  EXPECT_EQ(view.drawTag(0, 0, "a", 0, 1, nullptr).width, 0);
  EXPECT_FALSE(view.attach(nullptr));
}

// Key colour and file saving need a qoBitmap as target; with another qoDraw the view answers false
// and makes no call on it.
TEST(qoDrawView, BitmapOnlyOperationsRefuseOtherTargets) {
  RecordingDraw target(10, 10);
  qoDrawView view;
  view.attach(&target);
  EXPECT_FALSE(view.setKeyColour(RGB(1, 2, 3)));
  EXPECT_FALSE(view.saveFile("never.bmp"));
  EXPECT_TRUE(target.calls.empty());
}

// Through a view into a real bitmap: the pixels land where the origin says.
class DrawViewPixels : public ::testing::Test {
protected:
  // attach gives the view the full 200 x 100, and the tests that need a smaller or moved view set
  // it themselves.
  DrawViewPixels() : bitmap(200, 100) {
    fillAll(bitmap, kDrawViewPaper);
    view.attach(&bitmap);
  }
  // Reads in bitmap coordinates, not in the view's, so the tests have to add the origin by hand.
  Rgb at(int x, int y) { return pixelAt(bitmap, x, y); }
  qoBitmap bitmap;
  qoDrawView view;
};

TEST_F(DrawViewPixels, UnmovedViewDrawsAtTargetTopLeft) {
  EXPECT_EQ(view.width(), 200);
  EXPECT_EQ(view.height(), 100);
  view.setPixel(3, 4, colourOf(kDrawViewInk));
  EXPECT_EQ(at(3, 4), kDrawViewInk);
  EXPECT_EQ(view.getPixel(3, 4), colourOf(kDrawViewInk));
}

TEST_F(DrawViewPixels, LineIsTranslatedByTheOrigin) {
  view.setArea(100, 50, 80, 40);
  view.line(0, 0, 10, 0, colourOf(kDrawViewInk));
  // The end point belongs to the line: x from 0 to 10 gives the 11 pixels 100 to 110.
  for (int x = 100; x <= 110; ++x) EXPECT_EQ(at(x, 50), kDrawViewInk) << x;
  EXPECT_EQ(at(99, 50), kDrawViewPaper);
  EXPECT_EQ(at(111, 50), kDrawViewPaper);
  EXPECT_EQ(at(0, 0), kDrawViewPaper);
}

TEST_F(DrawViewPixels, FillCoversExactlyTheViewArea) {
  view.setArea(20, 10, 30, 15);
  EXPECT_TRUE(view.fill(colourOf(kDrawViewInk), 0));
  // An area of 30 x 15 at (20, 10) covers columns 20 to 49 and rows 10 to 24. The paper checks sit
  // one pixel outside each edge.
  EXPECT_EQ(at(20, 10), kDrawViewInk);
  EXPECT_EQ(at(49, 24), kDrawViewInk);
  EXPECT_EQ(at(19, 10), kDrawViewPaper);
  EXPECT_EQ(at(50, 24), kDrawViewPaper);
  EXPECT_EQ(at(20, 9), kDrawViewPaper);
  EXPECT_EQ(at(20, 25), kDrawViewPaper);
}

// A source whose column c is red c * 5 and whose row r is green r * 10.
static void paintCoded(qoBitmap& src) {
  // The colour tells which source pixel was copied. It holds for up to 52 columns and 26 rows, as
  // 51 * 5 = 255 and 25 * 10 = 250.
  for (int y = 0; y < src.height(); ++y)
    for (int x = 0; x < src.width(); ++x) putPixel(src, x, y, Rgb{x * 5, y * 10, 0});
}

TEST_F(DrawViewPixels, BlitPastTheRightEdgeCopiesOnlyVisibleColumns) {
  qoBitmap src(40, 10);
  paintCoded(src);
  view.setArea(20, 10, 100, 30);
  EXPECT_TRUE(view.blit(70, 0, &src, 0, 0, 40, 10, 0, 0, 0));
  // Source columns 0 ... 29 at target columns 90 ... 119; the target has room
  // further right, but the view ends at 120.
  EXPECT_EQ(at(90, 10), (Rgb{0, 0, 0}));
  // Red 145 is source column 145 / 5 = 29, the last visible one, and green 90 is row 9.
  EXPECT_EQ(at(119, 19), (Rgb{145, 90, 0}));
  EXPECT_EQ(at(120, 10), kDrawViewPaper);
  EXPECT_EQ(at(89, 10), kDrawViewPaper);
}

TEST_F(DrawViewPixels, BlitPastTheLeftEdgeStartsInsideTheSource) {
  qoBitmap src(40, 10);
  paintCoded(src);
  view.setArea(20, 10, 100, 30);
  EXPECT_TRUE(view.blit(-10, -3, &src, 0, 0, 40, 10, 0, 0, 0));
  // Source columns 10 ... 39 and rows 3 ... 9 at the view's top-left corner.
  EXPECT_EQ(at(20, 10), (Rgb{50, 30, 0}));
  // Red 195 is source column 39 and green 90 is row 9, the far corner of the source.
  EXPECT_EQ(at(49, 16), (Rgb{195, 90, 0}));
  EXPECT_EQ(at(50, 10), kDrawViewPaper);
  EXPECT_EQ(at(19, 10), kDrawViewPaper);
  EXPECT_EQ(at(20, 9), kDrawViewPaper);
  EXPECT_EQ(at(20, 17), kDrawViewPaper);
}

TEST_F(DrawViewPixels, KeyedBlitAllLeavesKeyColourOut) {
  qoBitmap src(4, 1);
  fillAll(src, kDrawViewInk);
  putPixel(src, 1, 0, Rgb{0, 255, 0});
  // The key colour belongs to the source, and mode 100 makes the copy respect it.
  src.setKeyColour(RGB(0, 255, 0));
  view.setOrigin(10, 5);
  view.blitAll(0, 0, &src, 100, 0, 0);
  EXPECT_EQ(at(10, 5), kDrawViewInk);
  EXPECT_EQ(at(11, 5), kDrawViewPaper);
  EXPECT_EQ(at(12, 5), kDrawViewInk);
}

TEST_F(DrawViewPixels, Frame3dUsesSystemColoursAndTheOrigin) {
  const COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT);
  const COLORREF dark = GetSysColor(COLOR_BTNSHADOW);
  // Where both system colours are equal, the test could not tell the sides apart.
  ASSERT_NE(light, dark);
  auto rgb = [](COLORREF c) { return Rgb{GetRValue(c), GetGValue(c), GetBValue(c)}; };
  view.setOrigin(10, 20);
  // The last argument 1 puts the dark colour on the top and left sides, and 0 swaps the two. The
  // box of 30 x 10 at (10, 20) ends at column 39 and row 29.
  view.frame3d(0, 0, 30, 10, 1);
  EXPECT_EQ(at(15, 20), rgb(dark));   // top
  EXPECT_EQ(at(10, 25), rgb(dark));   // left
  EXPECT_EQ(at(39, 25), rgb(light));  // right
  EXPECT_EQ(at(20, 29), rgb(light));  // bottom
  EXPECT_EQ(at(20, 25), kDrawViewPaper);
  view.frame3d(50, 0, 30, 10, 0);
  EXPECT_EQ(at(65, 20), rgb(light));
  EXPECT_EQ(at(89, 25), rgb(dark));
}

TEST_F(DrawViewPixels, CentredTextIsCentredOnTheTranslatedPoint) {
  view.setOrigin(100, 50);
  view.setFontFace("Arial", 12, 0, 0, 0);
  qoSize size = view.textSize("WWWW");
  ASSERT_GT(size.width, 8);
  view.textAnchored(5, 5, "WWWW", RGB(0, 0, 0), 4);
  // Start values outside the bitmap: without any ink right stays at -1 and the assertion below the
  // loop fails.
  int left = 1000, right = -1;
  for (int y = 0; y < bitmap.height(); ++y)
    for (int x = 0; x < bitmap.width(); ++x)
      if (!(at(x, y) == kDrawViewPaper)) {
        left = std::min(left, x);
        right = std::max(right, x);
      }
  ASSERT_GE(right, left);
  // The ink lies inside [105 - w / 2, 105 + w / 2) and reaches both sides of 105.
  EXPECT_GE(left, 105 - size.width / 2);
  EXPECT_LT(right, 105 - size.width / 2 + size.width);
  EXPECT_LT(left, 105);
  EXPECT_GT(right, 105);
  EXPECT_TRUE(view.releaseFont());
  // The font set through the view is held by the bitmap, so releasing it through the view must
  // clear it there.
  EXPECT_EQ(bitmap.font(), nullptr);
}

TEST_F(DrawViewPixels, KeyColourAndSaveFileReachTheBitmap) {
  EXPECT_TRUE(view.setKeyColour(RGB(1, 2, 3)));
  EXPECT_EQ(bitmap.keyColour(), RGB(1, 2, 3));
  ScratchFolder folder;
  std::string path = folder.file("view.bmp");
  EXPECT_TRUE(view.saveFile(path.c_str()));
  EXPECT_NE(GetFileAttributesA(path.c_str()), INVALID_FILE_ATTRIBUTES);
}

// The view hands the null on and the bitmap refuses it, so both the false and the log line come
// from the target.
TEST_F(DrawViewPixels, NullSourceIsReportedByTheTarget) {
  LogCapture log;
  EXPECT_FALSE(view.blit(0, 0, nullptr, 0, 0, 5, 5, 0, 0, 0));
  EXPECT_TRUE(log.has("E:qoDraw:341"));
}

}  // namespace
