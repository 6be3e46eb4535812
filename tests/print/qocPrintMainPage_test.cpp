// The page drawing of the print service: the content rectangle, page
// texts and the page number, and pages outside the list.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qoDraw.h"
#include "qocLayoutPage.h"
#include "qocPrintMain.h"

namespace {

// A surface whose texts measure 40 x 10 and are written down, not drawn.
class TextRecorder : public qoDraw {
public:
  struct Text {
    int x, y;
    std::string text;
  };
  qoSize textSize(qoStr) override {
    qoSize size;
    size.set(40, 10);
    return size;
  }
  bool textOut(int x, int y, qoStr text, COLORREF) override {
    texts.push_back({x, y, text.text() ? text.text() : ""});
    return true;
  }
  bool setFont(const qoFontSpec*) override { return true; }
  std::vector<Text> texts;
};

// A printable area of 1000 x 2000 at (100, 200) inside a 1200 x 2400
// page; the gutter is 50 dots.
class qocPrintMainPageTest : public ::testing::Test {
protected:
  void SetUp() override {
    surface.attach(nullptr, 1200, 2400);
    surface.setMargins(100, 100, 200, 200);
    service.gutterWidthDots = 50;
  }
  qocPrintMain service;
  TextRecorder surface;
};

TEST_F(qocPrintMainPageTest, GutterMovesThePagesOnTheBindingSideAndNarrowsEveryPage) {
  struct Case {
    int method, gutter, parity, x, width;
  } cases[] = {
      {0, 0, 0, 100, 1000}, {0, 0, 1, 100, 1000},  // no gutter
      {0, 1, 0, 150, 950},  {0, 1, 1, 150, 950},   // one-sided: always
      {1, 1, 0, 150, 950},  {1, 1, 1, 100, 950},   // from the front: even pages
      {2, 1, 0, 100, 950},  {2, 1, 1, 150, 950},   // from the back: odd pages
      {3, 1, 0, 100, 950},  {3, 1, 1, 100, 950},   // no such method: never moved
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.method * 100 + c.gutter * 10 + c.parity);
    service.layout.pageLayoutMethod = c.method;
    service.layout.gutterOn = (unsigned char)c.gutter;
    int x = -1, y = -1, w = -1, h = -1;
    ASSERT_TRUE(service.pageOrigin(&surface, c.parity, x, y));
    ASSERT_TRUE(service.pageArea(&surface, w, h));
    EXPECT_EQ(x, c.x);
    EXPECT_EQ(y, 200);
    EXPECT_EQ(w, c.width);
    EXPECT_EQ(h, 2000);
  }
}

TEST_F(qocPrintMainPageTest, PageNumberFormats) {
  struct Case {
    const char* format;
    int number, total;
    const char* text;
  } cases[] = {
      {"n/m", 3, 10, "3/10"},
      {"", 3, 10, "3"},
      {"- n -", 12, 20, "- 12 -"},
      {"Page", 3, 10, "Page"},  // neither 'n' nor 'm': as it stands
      {"mn", 7, 9, "97"},
      // "始" ends in the byte 'n' (0x8E 0x6E): the character stays whole.
      {"始n", 4, 9, "始4"},
      {"頁地m", 1, 2, "頁地2"},  // "地" is 0x92 0x6E
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format);
    service.layout.pageNumberFormat = c.format;
    EXPECT_EQ(std::string(service.pageNumberText(c.number, c.total).text()), c.text);
  }
}

// Outer positions follow the side of the spread, centre ones stay; 1 and
// 3 are at the top, 2 and 4 at the bottom.
TEST_F(qocPrintMainPageTest, PageTextPositionsByLayoutMethodAndParity) {
  const int left = 100, right = 100 + 1000 - 40, centre = 100 + (1000 - 40) / 2;
  const int top = 200, bottom = 200 + 2000 - 10;
  struct Case {
    int method, parity, position, x, y;
  } cases[] = {
      {0, 0, 1, right, top},   {0, 1, 1, right, top},   {0, 0, 2, right, bottom},
      {0, 1, 2, right, bottom}, {0, 0, 3, centre, top},  {0, 1, 4, centre, bottom},
      {1, 0, 1, right, top},   {1, 1, 1, left, top},    {1, 0, 2, right, bottom},
      {1, 1, 2, left, bottom}, {1, 1, 3, centre, top},  {1, 0, 4, centre, bottom},
      {2, 0, 1, left, top},    {2, 1, 1, right, top},   {2, 0, 2, left, bottom},
      {2, 1, 2, right, bottom}, {2, 0, 3, centre, top}, {2, 1, 4, centre, bottom},
  };
  qoFontSpec font;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.method * 100 + c.parity * 10 + c.position);
    service.layout.pageLayoutMethod = c.method;
    surface.texts.clear();
    ASSERT_TRUE(service.drawPageText(&surface, 100, 200, 1000, 2000, c.parity, c.position, "7",
                                     1.0, font, 0));
    ASSERT_EQ(surface.texts.size(), 1u);
    EXPECT_EQ(surface.texts[0].x, c.x);
    EXPECT_EQ(surface.texts[0].y, c.y);
  }
}

// A service with ten empty pages and an image of a known printable area.
class PagedService : public qocPrintMain {
public:
  explicit PagedService(int count) {
    for (int i = 0; i < count; ++i) {
      qocLayoutPage* page = new qocLayoutPage();
      page->pageIndex = i;
      pages.append(page);
    }
    pageImage.begin(210.0, 297.0, 6.35, 512.0, 512.0, &musicFont);
    pageImage.setMargins(200, 200, 200, 200);
  }
  // The texts of the page image as they replay.
  std::vector<TextRecorder::Text> replayedTexts() {
    TextRecorder target;
    target.attach(nullptr, pageImage.width(), pageImage.height());
    pageImage.drawTo(&target, 0, 0, 0);
    return target.texts;
  }
};

TEST(qocPrintMainLayoutPage, PageNumberOfTheThirdOfTenAndBothFreeTexts) {
  PagedService service(10);
  service.layout.pageNumberFormat = "n/m";
  service.layout.pageNumberPosition = 3;
  service.layout.text1 = "first";
  service.layout.text1Position = 2;
  service.layout.text2 = "second";
  service.layout.text2Position = 4;
  ASSERT_TRUE(service.layoutPage(2));
  std::vector<TextRecorder::Text> texts = service.replayedTexts();
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[0].text, "3/10");
  EXPECT_EQ(texts[1].text, "first");
  EXPECT_EQ(texts[2].text, "second");
  // Centre top, outer bottom, centre bottom of the printable area.
  EXPECT_EQ(texts[0].y, 200);
  EXPECT_GT(texts[1].y, 200 + 5987 - 400 - 200);

  // The first page number shifts the numbers.
  service.layout.firstPageNumber = 5;
  ASSERT_TRUE(service.layoutPage(2));
  EXPECT_EQ(service.replayedTexts()[0].text, "7/10");
}

TEST(qocPrintMainLayoutPage, TextsAtPositionZeroAreNotDrawn) {
  PagedService service(1);
  service.layout.pageNumberPosition = 0;
  service.layout.text1Position = 0;
  service.layout.text2Position = 0;
  ASSERT_TRUE(service.layoutPage(0));
  EXPECT_TRUE(service.replayedTexts().empty());
}

TEST(qocPrintMainLayoutPage, PageOutsideTheListAnswersFalseWithAnEmptyImage) {
  PagedService service(10);
  ASSERT_TRUE(service.layoutPage(0));
  EXPECT_FALSE(service.replayedTexts().empty());
  for (int page : {10, -1, 11}) {
    ASSERT_TRUE(service.layoutPage(0));
    EXPECT_FALSE(service.layoutPage(page));
    EXPECT_TRUE(service.replayedTexts().empty());
  }
}

}  // namespace
