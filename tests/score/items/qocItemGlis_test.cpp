#include "qocItemGlis.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "qoByteBuffer.h"
#include "qoCellKinds.h"
#include "qoMemReader.h"
#include "qocBar.h"
#include "qocDrawParams.h"
#include "qocItemDrawRecorder.h"
#include "qocItemFactory.h"
#include "qocItemParamList.h"
#include "qocPropChoice.h"
#include "qocPropCurve.h"
#include "qocPropText.h"
#include "qocScore.h"

namespace {

// The fixed-metrics font with wave anchors: glyph 238 (the vertical
// segment) spans 12 from (0, -6) to (0, 6); the other segments from
// (-6, 0) to (6, 0).
class GlisWaveFont : public qocTestMusicFont {
 public:
  bool buildGlyph(qoGlyphMetrics* glyph) override {
    qocTestMusicFont::buildGlyph(glyph);
    int c = glyph->glyphIndex;
    if (c == 238) {
      glyph->anchor1.set(0, -6);
      glyph->anchor2.set(0, 6);
    } else if (c > 238 && c <= 253) {
      glyph->anchor1.set(-6, 0);
      glyph->anchor2.set(6, 0);
    }
    return true;
  }
};

std::vector<unsigned char> bytesOfItemGlis(const qoByteBuffer& out) {
  return std::vector<unsigned char>(out.data, out.data + out.size);
}

// The four sides of a hollow 7 x 7 handle centred on (x, y).
// A handle that is not filled: one framed 7 x 7 square.
std::vector<qocDrawCall> glisHollowHandle(int x, int y) {
  return {rectCall(x - 3, y - 3, 7, 7)};
}

std::vector<qocDrawCall> glisJoin(std::vector<qocDrawCall> a, const std::vector<qocDrawCall>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST(qocItemGlis, NewGlissandoIsAWavySpanWithoutTextOrCurve) {
  qocItemGlis glis;
  EXPECT_EQ(glis.typeCode, 50);
  EXPECT_EQ(glis.lineKind, 2);
  EXPECT_STREQ(glis.text.text(), "");
  EXPECT_EQ(glis.style, 0);
  EXPECT_EQ(glis.curveOn, 0);
  EXPECT_EQ(glis.paramPoint(4, 3), 0);
  EXPECT_TRUE(glis.isSpan());
  EXPECT_TRUE(glis.isFreeIncompatible());
  EXPECT_FALSE(glis.lineFlag());
  EXPECT_EQ(glis.minimumSpan(nullptr), 4);
  EXPECT_EQ(glis.defaultSpan(nullptr), 14);
  EXPECT_EQ(glis.anchorCode(), 12);
}

// A straight glissando with a text draws the line, the text centred over
// it 2 uy above, and hollow handles at both ends.
TEST(qocItemGlis, StraightLineWithTextCentredAboveIt) {
  GlisWaveFont font;
  qocItemFactory factory;
  std::unique_ptr<qocItem> item(factory.createFromText("glis\tline=norm\ttext=gl"));
  qocItemGlis* glis = dynamic_cast<qocItemGlis*>(item.get());
  ASSERT_NE(glis, nullptr);
  EXPECT_EQ(glis->lineKind, 1);
  qocDrawRecorder drawing;
  EXPECT_EQ(glis->drawSpan(drawing, 0, 0, 10, 0, &font), 0);
  // Text 16 wide over 40: 12 either side; g is 94 + 6, l 94 + 11.
  std::vector<qocDrawCall> expected = {lineCall(0, 0, 40, 0), glyphCall(12, -8, 100, 1, 11),
                                       glyphCall(20, -8, 105, 1, 11)};
  expected = glisJoin(glisJoin(expected, glisHollowHandle(0, 0)), glisHollowHandle(40, 0));
  EXPECT_EQ(drawing.calls, expected);

  // Slanting down, the text follows the line at its left end (y 4 there).
  drawing.clear();
  glis->drawSpan(drawing, 0, 0, 10, 4, &font);
  ASSERT_GE(drawing.calls.size(), 3u);
  EXPECT_EQ(drawing.calls[0], lineCall(0, 0, 40, 16));
  EXPECT_EQ(drawing.calls[1], glyphCall(12, -4, 100, 1, 11));
  EXPECT_EQ(drawing.calls[2], glyphCall(20, -4, 105, 1, 11));
}

TEST(qocItemGlis, TextGlyphsFollowTheStyle) {
  GlisWaveFont font;
  const struct {
    int style;
    const char* text;
    std::vector<int> glyphs;
    std::vector<int> xs;  // left edges over an extent of 80
  } cases[] = {
      {0, "Gl.", {100, 105, 121}, {28, 36, 44}},
      {1, "gl.", {128, 133, 121}, {28, 36, 44}},     // small letters from 122
      {0, "a 1", {94, 151}, {28, 44}},                // a blank advances 2 ux
      {2, "z", {119}, {36}},                          // other styles: standard
      {0, "\x83\x65x", {117}, {36}},                  // a double-byte character draws nothing
  };
  for (const auto& c : cases) {
    qocItemGlis glis;
    glis.text = c.text;
    glis.style = c.style;
    qocDrawRecorder drawing;
    EXPECT_TRUE(glis.drawLineText(drawing, 0, 0, 80, 0, &font)) << c.text;
    ASSERT_EQ(drawing.calls.size(), c.glyphs.size()) << c.text;
    for (size_t i = 0; i < c.glyphs.size(); ++i)
      EXPECT_EQ(drawing.calls[i], glyphCall(c.xs[i], -8, c.glyphs[i], 1, 11)) << c.text << " " << i;
  }
}

TEST(qocItemGlis, TextIsLeftOutWhenEmptyOrWiderThanTheLine) {
  GlisWaveFont font;
  qocItemGlis glis;
  qocDrawRecorder drawing;
  EXPECT_FALSE(glis.drawLineText(drawing, 0, 0, 80, 0, &font));
  glis.text = "gliss.";  // 48 wide
  EXPECT_FALSE(glis.drawLineText(drawing, 0, 0, 47, 0, &font));
  EXPECT_FALSE(glis.drawLineText(drawing, 100, 0, 0, 10, &font));  // right to left
  EXPECT_TRUE(drawing.calls.empty());
  EXPECT_TRUE(glis.drawLineText(drawing, 0, 0, 48, 0, &font));
  EXPECT_EQ(drawing.calls.size(), 6u);
  // A vertical line fits only a text that draws nothing; it has no slope
  // to divide by.
  qocItemGlis kana;
  kana.text = "\x83\x65";
  qocDrawRecorder vertical;
  EXPECT_TRUE(kana.drawLineText(vertical, 10, 0, 10, 50, &font));
  EXPECT_TRUE(vertical.calls.empty());
  // Through the whole span drawing: line and handles only.
  glis.lineKind = 1;
  glis.drawSpan(drawing, 0, 0, 11, 0, &font);  // 44 wide
  EXPECT_EQ(drawing.calls,
            glisJoin(glisJoin({lineCall(0, 0, 44, 0)}, glisHollowHandle(0, 0)), glisHollowHandle(44, 0)));
}

TEST(qocItemGlis, WaveSegmentFollowsTheDirection) {
  GlisWaveFont font;
  const struct {
    int x1, y1, x2, y2;
    int glyph;
    const char* what;
  } cases[] = {
      {100, 100, 82, 200, 239, "10 degrees"},
      {100, 100, 0, 91, 246, "95 degrees"},
      {100, 100, 109, 0, 238, "185 degrees"},
      {0, 0, 100, 0, 246, "left to right (270)"},
      {100, 0, 0, 0, 246, "right to left (90)"},
      {0, 0, 0, 100, 238, "straight down (0)"},
  };
  for (const auto& c : cases) {
    qocItemGlis glis;
    qocDrawRecorder drawing;
    EXPECT_TRUE(glis.drawWave(drawing, c.x1, c.y1, c.x2, c.y2, &font)) << c.what;
    double dx = c.x2 - c.x1, dy = c.y2 - c.y1;
    size_t n = (size_t)(std::sqrt(dx * dx + dy * dy) / 12);
    ASSERT_EQ(drawing.calls.size(), n) << c.what;
    for (const auto& call : drawing.calls) {
      EXPECT_EQ(call.code, c.glyph) << c.what;
      EXPECT_EQ(call.h, 12);
      EXPECT_EQ(call.v, 12);
    }
  }
}

// Three segments of 12 in 40 leave 2 at either end; each segment's second
// anchor (6, 0) lies on its point.
TEST(qocItemGlis, WaveSegmentsAreCentredAlongTheLine) {
  GlisWaveFont font;
  qocItemGlis glis;
  qocDrawRecorder drawing;
  EXPECT_TRUE(glis.drawWave(drawing, 0, 0, 40, 0, &font));
  EXPECT_EQ(drawing.calls, (std::vector<qocDrawCall>{glyphCall(-4, 0, 246, 12, 12),
                                                     glyphCall(8, 0, 246, 12, 12),
                                                     glyphCall(20, 0, 246, 12, 12)}));
  // Straight down: the vertical segment's anchor (0, 6) on (0, d).
  drawing.clear();
  EXPECT_TRUE(glis.drawWave(drawing, 0, 0, 0, 24, &font));
  EXPECT_EQ(drawing.calls, (std::vector<qocDrawCall>{glyphCall(0, -6, 238, 12, 12),
                                                     glyphCall(0, 6, 238, 12, 12)}));
}

TEST(qocItemGlis, WaveShorterThanASegmentDrawsTextAndHandlesOnly) {
  GlisWaveFont font;
  qocItemGlis glis;
  glis.text = "g";
  qocDrawRecorder drawing;
  EXPECT_FALSE(glis.drawWave(drawing, 0, 0, 11, 0, &font));
  EXPECT_TRUE(drawing.calls.empty());
  glis.drawSpan(drawing, 0, 0, 2, 0, &font);  // 8 wide
  EXPECT_EQ(drawing.calls, glisJoin(glisJoin({glyphCall(0, -8, 100, 1, 11)}, glisHollowHandle(0, 0)),
                                    glisHollowHandle(8, 0)));
}

// A font whose wave segment has no anchors (length 0) would divide by it.
TEST(qocItemGlis, SegmentWithoutLengthDrawsNoWave) {
  qocTestMusicFont font;
  qocItemGlis glis;
  qocDrawRecorder drawing;
  EXPECT_FALSE(glis.drawWave(drawing, 0, 0, 100, 0, &font));
  EXPECT_FALSE(glis.drawWave(drawing, 0, 0, 100, 0, nullptr));
  EXPECT_TRUE(drawing.calls.empty());
}

TEST(qocItemGlis, DrawUsesTheCachedSpanAndALengthOf0Is14) {
  GlisWaveFont font;
  qocItemGlis glis;
  glis.lineKind = 1;
  qocDrawRecorder drawing;
  glis.spanUnits = 5;
  glis.spanRows = -2;
  glis.draw(drawing, 10, 20, &font);
  ASSERT_FALSE(drawing.calls.empty());
  EXPECT_EQ(drawing.calls[0], lineCall(10, 20, 30, 12));
  glis.spanUnits = 0;
  glis.draw(drawing, 0, 0, &font);
  EXPECT_EQ(drawing.calls[0], lineCall(0, 0, 56, -8));
  // The drawing is emptied first: the line and its two framed handles.
  EXPECT_EQ(drawing.calls.size(), 3u);
}

TEST(qocItemGlis, LaidOutStretchRunsBetweenItsFractions) {
  GlisWaveFont font;
  qocItemGlis glis;
  glis.lineKind = 1;
  glis.spanRows = 4;  // r = 16
  qocDrawParams params;
  params.font = &font;
  params.results[1] = 40;
  params.startFraction = 0.5;
  params.endFraction = 1.0;
  params.resultFlags[0] = 0;  // continues from the line before
  params.resultFlags[1] = 1;
  qocDrawRecorder drawing;
  EXPECT_TRUE(glis.drawInContextAlt(drawing, params));
  EXPECT_EQ(drawing.calls, (std::vector<qocDrawCall>{lineCall(0, 8, 40, 16)}));

  // Handles shown: only the end lies on this line, filled by its flag.
  params.setOverride(0, 1);
  EXPECT_TRUE(glis.drawInContextAlt(drawing, params));
  EXPECT_EQ(drawing.calls, (std::vector<qocDrawCall>{rectCall(37, 13, 7, 7), lineCall(0, 8, 40, 16)}));

  params.resultFlags[0] = 1;
  params.startFraction = 0.0;
  params.setOverride(0, 0);
  glis.text = "g";
  EXPECT_TRUE(glis.drawInContextAlt(drawing, params));
  std::vector<qocDrawCall> expected =
      glisJoin(glisHollowHandle(0, 0), glisHollowHandle(40, 16));
  expected.push_back(lineCall(0, 0, 40, 16));
  expected.push_back(glyphCall(16, -2, 100, 1, 11));  // y 6 at x 16, less 8
  EXPECT_EQ(drawing.calls, expected);
}

TEST(qocItemGlis, PropertyKeys) {
  qocItemGlis glis;
  EXPECT_TRUE(glis.setPropertiesFromText("text=gliss.\tline=norm\tnum.s=-20\tnum.e=30\tnum.c=-5\tix=7"));
  EXPECT_STREQ(glis.getProperty("text").text(), "gliss.");
  EXPECT_EQ(glis.lineKind, 1);
  EXPECT_EQ(glis.paramPoint(4, 3), -20);
  EXPECT_EQ(glis.paramPoint(4, 4), 30);
  EXPECT_EQ(glis.paramPoint(4, 5), -5);
  EXPECT_EQ(glis.curveOn, 0);  // the values alone do not switch the curve on
  EXPECT_EQ(glis.startPos, 7);
  // Unknown line kinds leave it; "line" is not read back.
  glis.setProperty("line", "zigzag");
  EXPECT_EQ(glis.lineKind, 1);
  glis.setProperty("line", "wave");
  EXPECT_EQ(glis.lineKind, 2);
  EXPECT_STREQ(glis.getProperty("line").text(), "");
  EXPECT_STREQ(glis.getProperty("align").text(), "center");
  glis.setProperty("text", "");
  EXPECT_STREQ(glis.text.text(), "");
}

TEST(qocItemGlis, ParametersAndTheirNumbers) {
  qocItemGlis glis;
  EXPECT_TRUE(glis.setParamText(1, "gliss."));
  EXPECT_STREQ(glis.paramText(1).text(), "gliss.");
  EXPECT_TRUE(glis.setParamText(1, ""));
  EXPECT_STREQ(glis.paramText(1).text(), "");  // an empty text stays empty
  EXPECT_TRUE(glis.setParam(2, 1));
  EXPECT_TRUE(glis.setParam(3, 1));
  EXPECT_EQ(glis.param(2), 1);
  EXPECT_EQ(glis.param(3), 1);
  EXPECT_TRUE(glis.setParamSwitch(4, 1));
  EXPECT_EQ(glis.paramSwitch(4), 1);
  EXPECT_TRUE(glis.setParamPoint(4, 3, -127));
  EXPECT_TRUE(glis.setParamPoint(4, 4, 127));
  EXPECT_TRUE(glis.setParamPoint(4, 5, 50));
  EXPECT_EQ(glis.paramPoint(4, 3), -127);
  EXPECT_EQ(glis.paramPoint(4, 4), 127);
  EXPECT_EQ(glis.paramPoint(4, 5), 50);
  // Other numbers are accepted without effect and read 0.
  for (int n : {0, 5, 9}) {
    EXPECT_TRUE(glis.setParam(n, 3));
    EXPECT_TRUE(glis.setParamSwitch(n, 1));
    EXPECT_TRUE(glis.setParamPoint(n, 3, 9));
    EXPECT_TRUE(glis.setParamText(n, "x"));
    EXPECT_EQ(glis.param(n), 0);
    EXPECT_EQ(glis.paramSwitch(n), 0);
    EXPECT_EQ(glis.paramPoint(n, 3), 0);
    EXPECT_STREQ(glis.paramText(n).text(), "");
  }
  EXPECT_EQ(glis.param(1), 0);
  EXPECT_EQ(glis.param(4), 0);

  std::unique_ptr<qocItem> copy(glis.clone());
  qocItemGlis* back = dynamic_cast<qocItemGlis*>(copy.get());
  ASSERT_NE(back, nullptr);
  EXPECT_NE(back->serial, glis.serial);
  EXPECT_EQ(back->style, 1);
  EXPECT_EQ(back->lineKind, 1);
  EXPECT_EQ(back->curveOn, 1);
  EXPECT_EQ(back->paramPoint(4, 3), -127);
  EXPECT_EQ(back->paramPoint(4, 5), 50);
}

TEST(qocItemGlis, PropertyRowsAndGroups) {
  qocItemGlis glis;
  qoPtrList<int> basic, grouped;
  glis.listProperties(basic);
  glis.listGroupedProperties(grouped);
  ASSERT_EQ(basic.count(), 3);
  ASSERT_EQ(grouped.count(), 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(basic.get(i), i + 1);
    EXPECT_EQ(grouped.get(i), i + 1);
  }
  const int groups[][2] = {{0, 0}, {1, 1}, {2, 1}, {3, 1}, {4, 14}, {5, 0}};
  for (const auto& g : groups) EXPECT_EQ(glis.propertyGroup(g[0]), g[1]) << g[0];

  qocItemParamList panel;
  int nextId = 100;
  std::unique_ptr<qocPropField> row1(glis.makePropertyField(panel, nextId, 1));
  EXPECT_NE(dynamic_cast<qocPropText*>(row1.get()), nullptr);
  const struct {
    int number;
    std::vector<std::string> values;
  } choices[] = {{2, {"0", "1"}}, {3, {"1", "2"}}};
  for (const auto& c : choices) {
    std::unique_ptr<qocPropField> row(glis.makePropertyField(panel, nextId, c.number));
    qocPropChoice* choice = dynamic_cast<qocPropChoice*>(row.get());
    ASSERT_NE(choice, nullptr) << c.number;
    ASSERT_EQ(choice->cell->entryCount(), (int)c.values.size());
    for (int i = 0; i < (int)c.values.size(); ++i)
      EXPECT_EQ(std::string(choice->cell->values.get(i).text()), c.values[i]);
  }
  std::unique_ptr<qocPropField> row4(glis.makePropertyField(panel, nextId, 4));
  EXPECT_NE(dynamic_cast<qocPropCurve*>(row4.get()), nullptr);
  EXPECT_EQ(glis.makePropertyField(panel, nextId, 5), nullptr);
}

TEST(qocItemGlis, RecordCarriesTextStyleAndLineButNotTheCurve) {
  qocItemGlis glis;
  glis.text = "gliss.";
  glis.style = 1;
  glis.lineKind = 1;
  glis.setProperty("num.s", "40");
  glis.curveOn = 1;
  qoByteBuffer out;
  ASSERT_TRUE(glis.writeBinary(out));
  EXPECT_EQ(bytesOfItemGlis(out),
            (std::vector<unsigned char>{1, 6, 'g', 'l', 'i', 's', 's', '.', 1, 1}));
  qocItemGlis back;
  qoMemReader in(out.data, out.size);
  ASSERT_TRUE(back.readBinary(in));
  EXPECT_STREQ(back.text.text(), "gliss.");
  EXPECT_EQ(back.style, 1);
  EXPECT_EQ(back.lineKind, 1);
  // The curve is lost on the way through the file.
  EXPECT_EQ(back.paramPoint(4, 3), 0);
  EXPECT_EQ(back.curveOn, 0);

  // Values other than 1 and 2 are written as 0.
  glis.style = 5;
  glis.lineKind = -1;
  qoByteBuffer odd;
  ASSERT_TRUE(glis.writeBinary(odd));
  EXPECT_EQ(odd.data[8], 0);
  EXPECT_EQ(odd.data[9], 0);
}

TEST(qocItemGlis, StoredRecordsOfEveryVersion) {
  const struct {
    std::vector<unsigned char> record;
    bool ok;
    const char* text;
    int style, lineKind;  // before reading: "old", 1, 1
  } cases[] = {
      {{0, 1, 'g', 1}, true, "g", 1, 1},        // version 0: no line kind, it stays
      {{1, 1, 'g', 2, 2}, true, "g", 2, 2},
      {{1, 0, 7, 9}, true, "", 0, 0},           // unknown values read as 0
      {{1, 0, 0xFF, 1}, true, "", 0, 1},        // -1 as a signed style
      {{1, 4, 'g'}, false, "old", 1, 1},        // cut short: refused, unchanged
      {{1, 1, 'g', 1}, false, "old", 1, 1},     // the line kind missing
      {{}, false, "old", 1, 1},
  };
  for (const auto& c : cases) {
    qocItemGlis glis;
    glis.text = "old";
    glis.style = 1;
    glis.lineKind = 1;
    qoMemReader in(c.record.data(), (int)c.record.size());
    EXPECT_EQ(glis.readBinary(in), c.ok) << c.record.size();
    EXPECT_STREQ(glis.text.text(), c.text);
    EXPECT_EQ(glis.style, c.style);
    EXPECT_EQ(glis.lineKind, c.lineKind);
  }
}

// A score of bars 0..5: head (8), four counted bars of 50, end (1).
class GlisScoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(qocScore::createGlobal());
    const int kinds[][2] = {{1, 8}, {0, 50}, {0, 50}, {0, 50}, {0, 50}, {2, 1}};
    for (const auto& k : kinds) {
      qocBar* bar = new qocBar();
      bar->kind = k[0];
      bar->length = k[1];
      qocScore::instance()->bars.append(bar);
    }
    qocScore::instance()->renumberBars();
  }
  void TearDown() override { qocScore::destroyGlobal(); }
};

TEST_F(GlisScoreTest, EndPointsKeepTheirOwnRowsAndTheMinimumSpan) {
  qocItemGlis glis;
  EXPECT_TRUE(glis.setEndPoint(2, 2, 20, -4, nullptr));
  EXPECT_TRUE(glis.setEndPoint(1, 1, 10, 3, nullptr));
  EXPECT_EQ(glis.startBar, 1);
  EXPECT_EQ(glis.startPos, 10);
  EXPECT_EQ(glis.startRow, 3);
  EXPECT_EQ(glis.endBar, 2);
  EXPECT_EQ(glis.endPos, 20);
  EXPECT_EQ(glis.endRow, -4);
  // Dragging the end before the start leaves 4 units of span.
  EXPECT_TRUE(glis.setEndPoint(2, 1, 5, 0, nullptr));
  EXPECT_EQ(glis.endBar, 1);
  EXPECT_EQ(glis.endPos, 14);
  EXPECT_EQ(glis.startRow, 3);
  EXPECT_EQ(glis.endRow, 0);
  // And the start after the end.
  EXPECT_TRUE(glis.setEndPoint(1, 1, 13, 1, nullptr));
  EXPECT_EQ(glis.startPos, 10);
  EXPECT_EQ(glis.startRow, 1);
  // Other values change nothing.
  EXPECT_TRUE(glis.setEndPoint(3, 4, 4, 4, nullptr));
  EXPECT_EQ(glis.startBar, 1);
  EXPECT_EQ(glis.endBar, 1);
}

}  // namespace
