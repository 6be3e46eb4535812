#include "qocItemReh.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "qoCellKinds.h"
#include "qoMemReader.h"
#include "qocBar.h"
#include "imgItemRect.h"
#include "qocFontTextRecorder.h"
#include "qocItemFactory.h"
#include "qocItemParamList.h"
#include "qocItemTestRows.h"
#include "qocPagePartRef.h"
#include "qocPart.h"
#include "qocPartBar.h"
#include "qocPropCheck.h"
#include "qocPropChoice.h"
#include "qocPropText.h"
#include "qocScore.h"

namespace {

// The rehearsal fonts as the test font has them: "Bookman Old Style" 14
// points bold, Western character set; box height 24, unit 4.
qocDrawCall rehFontCall() {
  return fontSelectCall("Bookman Old Style", 14, 700, 0);
}

int rehTextWidth(const char* text) {
  qocTestMusicFont font;
  imgData measuring;
  measuring.addFont(font.rehearsalFont2, 1.0);
  return measuring.measureText(text).width;
}

// The box of a figure drawn at (0, 0): at least the box height wide and
// one unit wider than the figure.
int rehBoxWidth(const char* figure) {
  int w = rehTextWidth(figure) + 4;
  return w < 24 ? 24 : w;
}

// A figure drawn at (0, 0): the box font, the box and the figure centred
// in it (none for an empty figure), the text font.
std::vector<qocDrawCall> rehFigureCalls(const char* figure) {
  int w = rehBoxWidth(figure);
  std::vector<qocDrawCall> calls = {rehFontCall(), rectCall(-w / 2, -24, w, 24)};
  if (*figure) calls.push_back(textAddCall(0, -12, figure, 4, 4));
  calls.push_back(rehFontCall());
  return calls;
}

// A score of a conductor part over four bars, in the rehearsal style given.
class qocItemRehScore : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(qocScore::createGlobal());
    score = qocScore::instance();
    for (int i = 0; i < 4; ++i) score->bars.append(new qocBar());
    qocPart* conductor = new qocPart();
    for (int b = 0; b < 4; ++b) conductor->bars.append(new qocPartBar());
    score->parts.append(conductor);
  }
  void TearDown() override { qocScore::destroyGlobal(); }
  // Draws the mark as the layout does in bar.
  std::vector<qocDrawCall> layoutCalls(qocItemReh& mark, int bar, bool* drawn = nullptr) {
    qocPagePartRef context;
    context.font = &font;
    context.barIndex = bar;
    qocFontTextRecorder drawing;
    bool result = mark.drawForLayout(drawing, context, 0, 0);
    if (drawn) *drawn = result;
    return drawing.calls;
  }
  qocScore* score = nullptr;
  qocTestMusicFont font;
};

// Bar 0 holds letter count 3 and sub-number 0: a figure is D, a sub-mark
// C', and with the bar's flag set C.
TEST_F(qocItemRehScore, FigureIsNumberedFromItsBar) {
  qocBar* bar = score->barAt(0);
  bar->rehearsalLetterCount = 3;
  bar->rehearsalSubNumber = 0;
  const struct {
    int style;
    int subSwitch;
    unsigned char flag;
    int number, sub;
    const char* figure;
  } cases[] = {
      {1, 0, 0, 4, 0, "D"}, {1, 1, 0, 3, 1, "C'"}, {1, 0, 1, 3, 0, "C"}, {1, 1, 1, 3, 0, "C"},
      {2, 0, 0, 4, 0, "4"}, {2, 1, 0, 3, 1, "3'"}, {2, 0, 1, 3, 0, "3"},
  };
  for (const auto& c : cases) {
    score->rehearsalStyle = c.style;
    bar->rehearsalFlag = c.flag;
    qocItemReh mark;
    mark.subSwitch = (unsigned char)c.subSwitch;
    EXPECT_EQ(layoutCalls(mark, 0), rehFigureCalls(c.figure)) << c.figure;
    EXPECT_EQ(mark.number, c.number) << c.figure;
    EXPECT_EQ(mark.sub, c.sub) << c.figure;
  }
  // A text mark is not numbered.
  qocItemReh text;
  text.setProperty("disp", "text");
  std::vector<qocDrawCall> calls = layoutCalls(text, 0);
  EXPECT_EQ(calls, (std::vector<qocDrawCall>{rehFontCall(), textAddCall(0, 0, "Intro.", 1, 6)}));
  EXPECT_EQ(text.number, 0);
  EXPECT_EQ(text.sub, 0);
}

TEST_F(qocItemRehScore, NumberOutsideTheLettersDrawsAnEmptyBox) {
  qocItemReh mark;
  mark.number = 27;
  qocFontTextRecorder drawing;
  score->rehearsalStyle = 1;
  mark.draw(drawing, 0, 0, &font);
  EXPECT_EQ(drawing.calls, rehFigureCalls(""));
  score->rehearsalStyle = 2;
  mark.draw(drawing, 0, 0, &font);
  EXPECT_EQ(drawing.calls, rehFigureCalls("27"));
  // Primes follow even a figure without a letter; 0 and other styles
  // show no number.
  const struct {
    int style, number, sub;
    const char* figure;
  } cases[] = {{1, 0, 2, "''"}, {1, 26, 0, "Z"}, {1, 1, 0, "A"}, {2, 0, 0, ""}, {3, 5, 1, "'"}, {2, -4, 0, ""}};
  for (const auto& c : cases) {
    score->rehearsalStyle = c.style;
    mark.number = c.number;
    mark.sub = (unsigned char)c.sub;
    mark.draw(drawing, 0, 0, &font);
    EXPECT_EQ(drawing.calls, rehFigureCalls(c.figure)) << c.style << " " << c.number;
  }
}

TEST_F(qocItemRehScore, WideFigureWidensTheBoxAndTheTextFollowsIt) {
  score->rehearsalStyle = 2;
  qocItemReh mark;
  mark.number = 1234567;
  mark.text = "Coda";
  qocFontTextRecorder drawing;
  EXPECT_EQ(mark.draw(drawing, 100, 50, &font), 0);
  int w = rehBoxWidth("1234567");
  ASSERT_GT(w, 24);
  EXPECT_EQ(drawing.calls, (std::vector<qocDrawCall>{rehFontCall(), rectCall(100 - w / 2, 26, w, 24),
                                                     textAddCall(100, 38, "1234567", 4, 4), rehFontCall(),
                                                     textAddCall(100 + w / 2 + 4, 50, "Coda", 1, 6)}));
  // The box is drawn with the font's box pen.
  font.frameLineWidth = 3;
  mark.draw(drawing, 0, 0, &font);
  imgItemRect* box = nullptr;
  for (int i = 0; i < drawing.items.count() && !box; ++i) box = dynamic_cast<imgItemRect*>(drawing.items.get(i));
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->frameWidth, 3);
  // The figure (whose box height was measured in the rehearsal scale) and
  // the text after it are scaled by the rehearsal scale, never by the
  // scale of the other print texts.
  const struct {
    double rehearsal, otherTexts;
    int points;
  } scales[] = {{2.0, 1.0, 28}, {1.0, 3.0, 14}, {1.5, 0.5, 21}};
  for (const auto& c : scales) {
    font.rehearsalScale = c.rehearsal;
    font.printTextScale = c.otherTexts;
    mark.draw(drawing, 0, 0, &font);
    ASSERT_EQ(drawing.calls.size(), 5u);
    EXPECT_EQ(drawing.calls[0], fontSelectCall("Bookman Old Style", c.points, 700, 0)) << c.rehearsal;
    EXPECT_EQ(drawing.calls[3], fontSelectCall("Bookman Old Style", c.points, 700, 0)) << c.rehearsal;
  }
  // A text mark likewise.
  qocItemReh textMark;
  textMark.setProperty("disp", "text");
  textMark.draw(drawing, 0, 0, &font);
  ASSERT_FALSE(drawing.calls.empty());
  EXPECT_EQ(drawing.calls.front(), fontSelectCall("Bookman Old Style", 21, 700, 0));
  // Without a font nothing is drawn.
  mark.draw(drawing, 0, 0, nullptr);
  EXPECT_TRUE(drawing.calls.empty());
}

// The conductor part numbers its marks into the bar records; the layout
// then draws A, A' (a sub-mark) and B, and a text mark unnumbered.
TEST_F(qocItemRehScore, MarksNumberedThroughTheScore) {
  score->rehearsalStyle = 1;
  qocItemFactory factory;
  const char* itemTexts[] = {"reh\tdisp=alpha", "reh\tdisp=alpha\tsub.sw=1\tsub=1",
                             "reh\tdisp=alpha\ttext=Intro.", "reh\tdisp=text\ttext=Intro."};
  std::vector<qocItemReh*> marks;
  for (int b = 0; b < 4; ++b) {
    qocItemReh* mark = dynamic_cast<qocItemReh*>(factory.createFromText(itemTexts[b]));
    ASSERT_NE(mark, nullptr);
    EXPECT_TRUE(mark->onConductorPart());
    score->getPart(0)->bar(b)->addItem(mark);
    marks.push_back(mark);
  }
  ASSERT_TRUE(score->renumberRehearsalMarks());
  EXPECT_EQ(layoutCalls(*marks[0], 0), rehFigureCalls("A"));
  EXPECT_EQ(layoutCalls(*marks[1], 1), rehFigureCalls("A'"));
  std::vector<qocDrawCall> withText = rehFigureCalls("B");
  withText.push_back(textAddCall(rehBoxWidth("B") / 2 + 4, 0, "Intro.", 1, 6));
  EXPECT_EQ(layoutCalls(*marks[2], 2), withText);
  EXPECT_EQ(layoutCalls(*marks[3], 3), (std::vector<qocDrawCall>{rehFontCall(), textAddCall(0, 0, "Intro.", 1, 6)}));
  // A bar the score does not have: nothing drawn, false.
  bool drawn = true;
  EXPECT_TRUE(layoutCalls(*marks[0], 9, &drawn).empty());
  EXPECT_FALSE(drawn);
}

TEST_F(qocItemRehScore, PalettePictures) {
  score->rehearsalStyle = 1;
  qocItemReh mark;
  mark.number = 5;
  qocFontTextRecorder drawing;
  EXPECT_TRUE(mark.drawWithFont(drawing, &font));
  EXPECT_EQ(drawing.calls, rehFigureCalls("A"));
  mark.subSwitch = 1;
  EXPECT_TRUE(mark.drawWithFont(drawing, &font));
  EXPECT_EQ(drawing.calls, rehFigureCalls("A'"));
  mark.mode = 1;
  mark.text = "Verse";
  EXPECT_TRUE(mark.drawWithFont(drawing, &font));
  EXPECT_EQ(drawing.calls, (std::vector<qocDrawCall>{rehFontCall(), textAddCall(0, 0, "Verse", 1, 6)}));
  EXPECT_EQ(mark.number, 0);
}

TEST(qocItemReh, KeysAndParameters) {
  qocItemFactory factory;
  const struct {
    const char* itemText;
    int mode, subSwitch, number, sub;
    const char* text;
  } cases[] = {
      {"reh", 2, 0, 1, 0, ""},
      {"reh\tdisp=alpha", 2, 0, 1, 0, ""},  // "alpha" is neither "text" nor "fig"
      {"reh\tdisp=alpha\tsub.sw=1\tsub=1", 2, 1, 1, 1, ""},
      {"reh\tdisp=alpha\ttext=Intro.", 2, 0, 1, 0, "Intro."},
      {"reh\tdisp=text\ttext=Intro.", 1, 0, 1, 0, "Intro."},
      {"reh\tdisp=text\tdisp=fig\tno=12", 2, 0, 12, 0, ""},
  };
  for (const auto& c : cases) {
    std::unique_ptr<qocItem> item(factory.createFromText(c.itemText));
    qocItemReh* mark = dynamic_cast<qocItemReh*>(item.get());
    ASSERT_NE(mark, nullptr) << c.itemText;
    EXPECT_EQ(mark->param(1), c.mode) << c.itemText;
    EXPECT_EQ(mark->param(3), c.subSwitch) << c.itemText;
    EXPECT_EQ(mark->param(4), c.number) << c.itemText;
    EXPECT_EQ(mark->param(5), c.sub) << c.itemText;
    EXPECT_STREQ(mark->paramText(2).text(), c.text) << c.itemText;
    EXPECT_STREQ(mark->getProperty("text").text(), c.text) << c.itemText;
    EXPECT_EQ(mark->placementGroup(), c.mode) << c.itemText;
  }
  qocItemReh mark;
  EXPECT_TRUE(mark.isFreeIncompatible());
  EXPECT_TRUE(mark.onConductorPart());
  mark.setParamText(4, "7");
  mark.setParamText(5, "2");
  EXPECT_EQ(mark.number, 7);
  EXPECT_EQ(mark.sub, 2);
  EXPECT_STREQ(mark.paramText(4).text(), "7");
  EXPECT_STREQ(mark.paramText(5).text(), "2");
  mark.setParam(1, 1);
  mark.setParam(3, 1);
  EXPECT_EQ(mark.mode, 1);
  EXPECT_EQ(mark.subSwitch, 1);
  for (int n : {0, 2, 6}) {
    EXPECT_TRUE(mark.setParam(n, 9));
    EXPECT_EQ(mark.param(n), 0) << n;
  }
  for (int n : {1, 3, 6}) {
    EXPECT_TRUE(mark.setParamText(n, "9"));
    EXPECT_STREQ(mark.paramText(n).text(), "") << n;
  }
  EXPECT_STREQ(mark.getProperty("disp").text(), "");
  EXPECT_EQ(mark.adjustX(3, 4, 5, 6), 3);
  EXPECT_EQ(mark.adjustY(3, 4, 5, 6), 4);
}

TEST(qocItemReh, LeadOffsetOfAFigure) {
  qocItemReh mark;
  qocPagePartRef layout;
  layout.barWidth = 41;
  EXPECT_EQ(mark.leadOffset(0, &layout), 20);
  EXPECT_EQ(mark.leadOffset(0, nullptr), 0);
  mark.mode = 1;
  EXPECT_EQ(mark.leadOffset(0, &layout), 0);
}

// Number and sub-number are not stored: a record reads back as number 1
// and sub-number 0 until the layout numbers it.
TEST(qocItemReh, RecordRoundTripsByteForByte) {
  qocItemReh mark;
  EXPECT_EQ(recordOf(mark), (std::vector<unsigned char>{0, 2, 0, 0}));
  mark.setProperty("disp", "text");
  mark.setProperty("sub.sw", "1");
  mark.setProperty("text", "Intro.");
  mark.number = 9;
  mark.sub = 3;
  std::vector<unsigned char> record = recordOf(mark);
  EXPECT_EQ(record, (std::vector<unsigned char>{0, 1, 1, 6, 'I', 'n', 't', 'r', 'o', '.'}));
  qocItemReh back;
  back.number = 4;
  back.sub = 2;
  qoMemReader in(record.data(), (int)record.size());
  ASSERT_TRUE(back.readBinary(in));
  EXPECT_EQ(back.number, 1);
  EXPECT_EQ(back.sub, 0);
  EXPECT_EQ(back.mode, 1);
  EXPECT_EQ(recordOf(back), record);
  std::unique_ptr<qocItem> copy(mark.clone());
  qocItemReh* twin = dynamic_cast<qocItemReh*>(copy.get());
  ASSERT_NE(twin, nullptr);
  EXPECT_EQ(twin->number, 9);
  EXPECT_EQ(twin->sub, 3);
  EXPECT_EQ(recordOf(*twin), record);
  // Modes other than 1 and 2 are stored and read as 0; a short record
  // changes nothing.
  mark.mode = 5;
  EXPECT_EQ(recordOf(mark)[1], 0);
  record[1] = 7;
  qoMemReader odd(record.data(), (int)record.size());
  ASSERT_TRUE(back.readBinary(odd));
  EXPECT_EQ(back.mode, 0);
  qoMemReader shortIn(record.data(), (int)record.size() - 1);
  EXPECT_FALSE(back.readBinary(shortIn));
  EXPECT_EQ(back.mode, 0);
  EXPECT_STREQ(back.text.text(), "Intro.");
}

TEST(qocItemReh, SubMarkChoicesAndPrimes) {
  qocItemReh mark;
  EXPECT_STREQ(mark.subText(0).text(), "");
  EXPECT_STREQ(mark.subText(3).text(), "'''");
  EXPECT_STREQ(mark.subText(-2).text(), "");
  qoCellChoice list;
  list.addEntry("9", "old");
  EXPECT_TRUE(mark.fillSubChoices(list));
  ASSERT_EQ(list.entryCount(), 5);
  const char* values[] = {"0", "1", "2", "3", "4"};
  const char* labels[] = {"なし", "'", "''", "'''", "''''"};
  for (int i = 0; i < 5; ++i) {
    EXPECT_STREQ(list.values.get(i).text(), values[i]);
    EXPECT_STREQ(list.labels.get(i).text(), labels[i]);
  }
}

TEST(qocItemReh, PropertyRows) {
  qocItemReh mark;
  qoPtrList<int> basic, grouped;
  mark.listProperties(basic);
  mark.listGroupedProperties(grouped);
  ASSERT_EQ(basic.count(), 3);
  ASSERT_EQ(grouped.count(), 3);
  EXPECT_EQ(grouped.get(2), 3);
  const int groups[][2] = {{0, 0}, {1, 1}, {2, 1}, {3, 1}, {4, 0}};
  for (const auto& g : groups) EXPECT_EQ(mark.propertyGroup(g[0]), g[1]) << g[0];
  qocItemParamList panel;
  int nextId = 100;
  std::unique_ptr<qocPropField> mode(mark.makePropertyField(panel, nextId, 1));
  qocPropChoice* choice = dynamic_cast<qocPropChoice*>(mode.get());
  ASSERT_NE(choice, nullptr);
  ASSERT_EQ(choice->cell->entryCount(), 2);
  EXPECT_STREQ(choice->cell->values.get(0).text(), "1");
  EXPECT_STREQ(choice->cell->labels.get(0).text(), "テキスト");
  EXPECT_STREQ(choice->cell->values.get(1).text(), "2");
  EXPECT_STREQ(choice->cell->labels.get(1).text(), "記号");
  std::unique_ptr<qocPropField> text(mark.makePropertyField(panel, nextId, 2));
  EXPECT_NE(dynamic_cast<qocPropText*>(text.get()), nullptr);
  std::unique_ptr<qocPropField> sub(mark.makePropertyField(panel, nextId, 3));
  EXPECT_NE(dynamic_cast<qocPropCheck*>(sub.get()), nullptr);
  EXPECT_EQ(rowTexts(panel), (std::vector<std::string>{"表示方法", "ﾃｷｽﾄ", "枝番"}));
  EXPECT_EQ(mark.makePropertyField(panel, nextId, 4), nullptr);
}

}  // namespace
