// The instrument-settings list's header bar: default columns, check marks
// and visibility per sound mode, the property codes of the marked columns,
// layout, drawing and header clicks, and the columns kept through the
// settings file.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../base/ui/qoBitmapTestUtil.h"
#include "../../score/io/qofTestBytes.h"
#include "qoByteBuffer.h"
#include "qoMemReader.h"
#include "qoPoint.h"
#include "qoaSettings.h"
#include "qocGuiwInstSettings.h"
#include "qocInstColumn.h"
#include "qocInstColumnChecks.h"
#include "qocInstColumnModel.h"
#include "qofSettingsReader.h"
#include "qofSettingsWriter.h"
#include "suRack.h"

namespace instcolumns {

std::vector<int> listed(const qoPtrList<int>& list) {
  std::vector<int> out;
  for (int i = 0; i < list.count(); ++i) out.push_back(list.get(i));
  return out;
}

std::vector<int> idsOf(const qocInstColumnModel& model) {
  std::vector<int> out;
  for (int i = 0; i < model.columns.count(); ++i) out.push_back(model.columns.get(i)->id);
  return out;
}

std::vector<int> checkedIds(const qocInstColumnModel& model, int mode) {
  std::vector<int> out;
  for (int id = -1; id <= 20; ++id)
    if (model.isChecked(mode, id)) out.push_back(id);
  return out;
}

std::vector<int> shownIds(const qocInstColumnModel& model) {
  std::vector<int> out;
  for (int i = 0; i < model.columns.count(); ++i)
    if (model.columns.get(i)->visible == 1) out.push_back(model.columns.get(i)->id);
  return out;
}

// A settings object for the test's length; the clock mode decides which
// check marks a click and the drawing use.
class SettingsScope {
public:
  explicit SettingsScope(int mode) {
    EXPECT_TRUE(qoaSettings::createGlobal());
    qoaSettings::instance()->clockMode = mode;
  }
  ~SettingsScope() { qoaSettings::destroyGlobal(); }
  qoaSettings& settings() { return *qoaSettings::instance(); }
};

TEST(qocInstColumnModel, DefaultColumnsMarksAndVisibility) {
  qocInstColumnModel model;
  ASSERT_TRUE(model.buildDefaultColumns());
  EXPECT_EQ(idsOf(model),
            (std::vector<int>{1, 2, 3, 4, 5, 6, 12, 7, 8, 9, 10, 11, 14, 15, 16, 17, 18, 19}));
  const char* titles[] = {"ﾓﾆﾀ", "設定名", "音程", "演奏ゆらぎ", "ﾍﾞﾛｼﾃｨ", "ｵﾌﾍﾞﾛｼﾃｨ",
                          "ｹﾞｲﾝ", "音源/CH", "PG", "楽器", "VAR", "KEY",
                          "PAN/VOL", "ｾﾝﾄﾞ", "II", "ﾊﾟﾗﾒｰﾀ", "ﾊﾟﾗﾒｰﾀ", "II"};
  for (int i = 0; i < 18; ++i) EXPECT_STREQ(model.columnAt(i)->title.text(), titles[i]) << i;
  EXPECT_EQ(checkedIds(model, 1), (std::vector<int>{7, 9, 11, 14, 17}));
  EXPECT_EQ(checkedIds(model, 2), (std::vector<int>{9, 12, 14, 15}));

  model.defaultVisibility(1);
  EXPECT_EQ(shownIds(model), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 14, 15, 17}));
  model.defaultVisibility(2);
  EXPECT_EQ(shownIds(model), (std::vector<int>{1, 2, 3, 4, 5, 6, 12, 9, 10, 11, 14, 15, 16, 18, 19}));

  // A rebuild replaces the columns and the marks, not adds to them.
  model.setCheck(1, 3, true);
  ASSERT_TRUE(model.buildDefaultColumns());
  EXPECT_EQ(model.columns.count(), 18);
  EXPECT_FALSE(model.isChecked(1, 3));
}

TEST(qocInstColumnModel, ColumnLookupsAndTheMissingId13) {
  qocInstColumnModel model;
  ASSERT_TRUE(model.buildDefaultColumns());
  EXPECT_FALSE(model.setVisible(13, 1));
  EXPECT_FALSE(model.isVisible(13));
  EXPECT_EQ(model.findColumn(13), nullptr);
  EXPECT_EQ(model.columnAt(-1), nullptr);
  EXPECT_EQ(model.columnAt(18), nullptr);
  qocInstColumn* gain = model.findColumn(12);
  ASSERT_NE(gain, nullptr);
  EXPECT_EQ(model.indexOfColumn(gain), 6);
  EXPECT_TRUE(model.setVisible(12, 0));
  EXPECT_FALSE(model.isVisible(12));
  qocInstColumn stranger(3, "x");
  EXPECT_EQ(model.indexOfColumn(&stranger), -1);

  // Inserts are kept inside the list; a spacer has id 0.
  ASSERT_TRUE(model.insertColumn(-5, new qocInstColumn(20, "first")));
  ASSERT_TRUE(model.insertColumn(99, new qocInstColumn(21, "last")));
  ASSERT_TRUE(model.appendSpacer());
  EXPECT_EQ(model.columnAt(0)->id, 20);
  EXPECT_EQ(model.columnAt(19)->id, 21);
  EXPECT_EQ(model.columnAt(20)->id, 0);
  EXPECT_FALSE(model.appendColumn(nullptr));
  EXPECT_TRUE(model.removeAllColumns());
  EXPECT_EQ(model.columns.count(), 0);
}

TEST(qocInstColumnChecks, RangeAndModes) {
  struct Case {
    int mode, column;
    bool setAnswer;
    bool midiAfter, audioAfter;
  } cases[] = {
      {1, 20, false, false, false}, {1, -1, false, false, false}, {2, 20, false, false, false},
      {3, 5, true, false, false},   {0, 5, true, false, false},   {1, 19, true, true, false},
      {2, 0, true, false, true},
  };
  for (const Case& c : cases) {
    qocInstColumnChecks checks;
    EXPECT_EQ(checks.set(c.mode, c.column, true), c.setAnswer) << c.mode << " " << c.column;
    EXPECT_EQ(checks.get(1, c.column), c.midiAfter) << c.mode << " " << c.column;
    EXPECT_EQ(checks.get(2, c.column), c.audioAfter) << c.mode << " " << c.column;
    // Nothing else moved: only the one flag may be set.
    int set = 0;
    for (int m = 1; m <= 2; ++m)
      for (int i = 0; i < 20; ++i) set += checks.get(m, i) ? 1 : 0;
    EXPECT_EQ(set, (c.midiAfter ? 1 : 0) + (c.audioAfter ? 1 : 0)) << c.mode << " " << c.column;
    EXPECT_FALSE(checks.get(3, c.column));
  }
  qocInstColumnChecks checks;
  checks.setAll(2, true);
  EXPECT_TRUE(checks.get(2, 0));
  EXPECT_TRUE(checks.get(2, 19));
  EXPECT_FALSE(checks.get(1, 7));
  EXPECT_FALSE(checks.get(3, 7));
  checks.clear();
  EXPECT_FALSE(checks.get(2, 19));
}

TEST(qocInstColumnModel, PropertyCodesOfTheMarkedShownColumns) {
  struct Case {
    const char* name;
    int mode;
    std::vector<int> marked;  // replaces the default marks
    std::vector<int> hidden;  // hidden after the mode's default visibility
    std::vector<int> codes;
  } cases[] = {
      {"midi 7 and 9", 1, {7, 9}, {}, {1, 2, 14, 15, 21, 46}},
      {"audio nothing", 2, {}, {}, {1, 2, 46, 47, 48}},
      {"hidden marked adds nothing", 1, {7, 9}, {9}, {1, 2, 14, 15, 46}},
      {"column hidden by the mode", 1, {12}, {}, {1, 2, 46}},
      {"sorted with shared codes", 1, {1, 17, 3}, {}, {1, 2, 3, 4, 5, 7, 20, 31, 32, 33, 34, 46}},
      {"audio defaults", 2, {12, 9, 14, 15}, {}, {1, 2, 12, 13, 21, 25, 26, 27, 28, 46, 47, 48}},
  };
  for (const Case& c : cases) {
    qocInstColumnModel model;
    ASSERT_TRUE(model.buildDefaultColumns());
    model.defaultVisibility(c.mode);
    model.checks.clear();
    for (int id : c.marked) model.setCheck(c.mode, id, true);
    for (int id : c.hidden) model.setVisible(id, 0);
    qoPtrList<int> codes;
    codes.append(99);  // emptied first
    ASSERT_TRUE(model.collectPropertyCodes(codes, c.mode));
    EXPECT_EQ(listed(codes), c.codes) << c.name;
  }
}

TEST(qocInstColumn, ResetAndMeasure) {
  RecordingBitmap bitmap(100, 20);
  bitmap.setFontFace("ＭＳ Ｐゴシック", 9, 0, 0, 1);
  qocInstColumn column(9, "楽器");
  column.visible = 0;
  column.measure(&bitmap);
  EXPECT_EQ(column.area.width, bitmap.textSize("楽器").width + 12);
  EXPECT_GT(column.area.width, 12);
  EXPECT_TRUE(column.reset());
  EXPECT_EQ(column.id, 0);
  EXPECT_EQ(column.title.length(), 0);
  EXPECT_EQ(column.visible, 1);
  column.title = "a long title the spacer ignores";
  column.measure(&bitmap);
  EXPECT_EQ(column.area.width, 8);
}

// Headers in the bar with the test's font: measured widths, one pixel
// apart, hidden columns skipped, below the bar's top line.
TEST(qocInstColumnModel, LayoutPlacesTheShownHeaders) {
  RecordingBitmap bitmap(800, 40);
  bitmap.setFontFace("ＭＳ Ｐゴシック", 9, 0, 0, 1);
  qocInstColumnModel model;
  ASSERT_TRUE(model.buildDefaultColumns());
  model.defaultVisibility(1);
  model.setVisible(2, 0);
  model.insertColumn(1, new qocInstColumn(0, "ignored title"));
  ASSERT_TRUE(model.layout(&bitmap, 10, 5, 700, 24));
  EXPECT_TRUE(model.bar.equalsValues(10, 5, 700, 24));
  int x = 10;
  for (int i = 0; i < model.columns.count(); ++i) {
    qocInstColumn* c = model.columnAt(i);
    if (c->visible != 1) continue;
    int width = c->id == 0 ? 8 : bitmap.textSize(c->title).width + 12;
    EXPECT_TRUE(c->area.equalsValues(x, 9, width, 18))
        << c->id << ": " << c->area.x << " " << c->area.y << " " << c->area.width << " "
        << c->area.height;
    x += width + 1;
  }
  EXPECT_TRUE(model.findColumn(2)->area.equalsValues(0, 0, 0, 0));
  EXPECT_GT(model.findColumn(3)->area.width, 12);
}

// The bar and a marked and an unmarked header as drawn: the calls and
// their colours, and the pixels they leave.
TEST(qocInstColumnModel, HeaderBarColoursFollowTheMarksOfTheClockMode) {
  for (int mode = 1; mode <= 2; ++mode) {
    SettingsScope scope(mode);
    RecordingBitmap bitmap(400, 30);
    bitmap.setFontFace("ＭＳ Ｐゴシック", 9, 0, 0, 1);
    qocInstColumnModel model;
    ASSERT_TRUE(model.buildDefaultColumns());
    model.setAllVisible(0);
    model.setVisible(3, 1);
    model.setVisible(9, 1);
    model.checks.clear();
    model.setCheck(mode, 9, true);
    model.setCheck(3 - mode, 3, true);  // marked only in the other mode
    ASSERT_TRUE(model.layout(&bitmap, 0, 0, 400, 30));
    ASSERT_TRUE(model.drawHeaderBar(&bitmap));
    const qoRect& plain = model.findColumn(3)->area;
    const qoRect& marked = model.findColumn(9)->area;
    qoSize plainText = bitmap.textSize("音程");
    qoSize markedText = bitmap.textSize("楽器");
    char expect[12][128];
    snprintf(expect[0], 128, "fillBox 0 0 400 2 0x828282 0");
    snprintf(expect[1], 128, "fillBox 0 2 400 28 0x505050 0");
    snprintf(expect[2], 128, "textOut %d %d 音程 0xB4B4B4", plain.x + (plain.width - plainText.width) / 2,
             plain.y + (plain.height - plainText.height) / 2);
    snprintf(expect[3], 128, "fillBox %d %d %d %d 0x001E3C 0", marked.x, marked.y, marked.width,
             marked.height);
    snprintf(expect[4], 128, "textOut %d %d 楽器 0x0064C8",
             marked.x + (marked.width - markedText.width) / 2,
             marked.y + (marked.height - markedText.height) / 2);
    snprintf(expect[5], 128, "fillBox %d %d %d %d 0x1E1E1E 2", marked.x + 1, marked.y + 1,
             marked.width - 2, (marked.height - 2) / 2);
    snprintf(expect[6], 128, "rectangle %d %d %d %d 0x001432", marked.x, marked.y, marked.width,
             marked.height);
    std::vector<std::string> want(expect, expect + 7);
    EXPECT_EQ(bitmap.log, want) << "mode " << mode;

    EXPECT_EQ(pixelAt(bitmap, 399, 1), (Rgb{130, 130, 130}));
    EXPECT_EQ(pixelAt(bitmap, 399, 2), (Rgb{80, 80, 80}));
    // An unmarked header has no fill of its own.
    EXPECT_EQ(pixelAt(bitmap, plain.x + 1, plain.y + 1), (Rgb{80, 80, 80}));
    // The marked one: frame, highlighted upper half, plain lower half.
    EXPECT_EQ(pixelAt(bitmap, marked.x, marked.y), (Rgb{50, 20, 0}));
    EXPECT_EQ(pixelAt(bitmap, marked.x + 1, marked.y + 1), (Rgb{90, 60, 30}));
    EXPECT_EQ(pixelAt(bitmap, marked.x + 1, marked.y + marked.height - 2), (Rgb{60, 30, 0}));
  }
}

TEST(qocInstColumnModel, AClickInvertsTheMarkOfTheCurrentModeOnly) {
  SettingsScope scope(2);
  RecordingBitmap bitmap(800, 30);
  bitmap.setFontFace("ＭＳ Ｐゴシック", 9, 0, 0, 1);
  qocInstColumnModel model;
  ASSERT_TRUE(model.buildDefaultColumns());
  model.defaultVisibility(2);
  ASSERT_TRUE(model.layout(&bitmap, 0, 0, 800, 30));
  const qoRect& gain = model.findColumn(12)->area;
  EXPECT_TRUE(model.clickHeader(qoPoint(gain.x, gain.y)));
  EXPECT_FALSE(model.isChecked(2, 12));
  EXPECT_FALSE(model.isChecked(1, 12));
  EXPECT_TRUE(model.clickHeader(qoPoint(gain.x + gain.width - 1, gain.y + gain.height - 1)));
  EXPECT_TRUE(model.isChecked(2, 12));

  // The gap pixel after a header, the bar's top line and below the
  // headers hit nothing.
  std::vector<int> before2 = checkedIds(model, 2), before1 = checkedIds(model, 1);
  for (qoPoint miss : {qoPoint(gain.x + gain.width, gain.y + 2), qoPoint(gain.x + 2, 1),
                       qoPoint(gain.x + 2, gain.y + gain.height), qoPoint(799, 10)}) {
    EXPECT_FALSE(model.clickHeader(miss)) << miss.x << "," << miss.y;
  }
  // A hidden column's stale area is no header either.
  qoRect stale = model.findColumn(3)->area;
  model.setVisible(3, 0);
  EXPECT_FALSE(model.clickHeader(qoPoint(stale.x + 2, stale.y + 2)));
  EXPECT_EQ(checkedIds(model, 2), before2);
  EXPECT_EQ(checkedIds(model, 1), before1);
}

class qocInstColumnSettingsFile : public ::testing::Test {
protected:
  void SetUp() override {
    path = tempFilePath("qocInstColumns", "0033.qomvacfg");
    DeleteFileA(path.c_str());
    ASSERT_TRUE(suRack::createGlobal());
    ASSERT_TRUE(qoaSettings::createGlobal());
  }
  void TearDown() override {
    qoaSettings::destroyGlobal();
    suRack::destroyGlobal();
    DeleteFileA(path.c_str());
  }
  int save() {
    return qofSettingsWriter().writeFile(path.c_str(), *qoaSettings::instance(), *suRack::instance());
  }
  int load() {
    qoaSettings::instance()->reset();
    return qofSettingsReader().readFile(path.c_str(), *qoaSettings::instance(), *suRack::instance());
  }
  std::string path;
};

// The user's marks and shown columns of both modes come back through the
// settings file into a new panel; the other mode keeps its own.
TEST_F(qocInstColumnSettingsFile, MarksAndShownColumnsSurviveASaveAndLoad) {
  qoaSettings::instance()->clockMode = 1;
  std::vector<int> midiMarks, audioMarks, midiShown, audioShown;
  {
    qocGuiwInstSettings panel;
    ASSERT_TRUE(panel.buildColumns());
    panel.columns.setCheck(1, 7, false);
    panel.columns.setCheck(1, 3, true);
    panel.columns.setCheck(2, 19, true);
    panel.columns.setVisible(8, 0);
    panel.columns.setVisible(10, 1);
    ASSERT_TRUE(panel.storeColumns());
    midiMarks = checkedIds(panel.columns, 1);
    audioMarks = checkedIds(panel.columns, 2);
    midiShown = shownIds(panel.columns);
    // The audio side is shown as its defaults until the user changes it.
    qoaSettings::instance()->clockMode = 2;
    ASSERT_TRUE(panel.buildColumns());
    panel.columns.setVisible(16, 0);
    ASSERT_TRUE(panel.storeColumns());
    audioShown = shownIds(panel.columns);
  }
  EXPECT_EQ(midiMarks, (std::vector<int>{3, 9, 11, 14, 17}));
  EXPECT_EQ(audioShown, (std::vector<int>{1, 2, 3, 4, 5, 6, 12, 9, 10, 11, 14, 15, 18, 19}));
  ASSERT_EQ(save(), 0);
  ASSERT_EQ(load(), 0);
  ASSERT_EQ(qoaSettings::instance()->instColumns.size(), 18u);

  qoaSettings::instance()->clockMode = 1;
  qocGuiwInstSettings panel;
  ASSERT_TRUE(panel.buildColumns());
  EXPECT_EQ(checkedIds(panel.columns, 1), midiMarks);
  EXPECT_EQ(checkedIds(panel.columns, 2), audioMarks);
  EXPECT_EQ(shownIds(panel.columns), midiShown);
  qoaSettings::instance()->clockMode = 2;
  ASSERT_TRUE(panel.buildColumns());
  EXPECT_EQ(shownIds(panel.columns), audioShown);
  EXPECT_EQ(checkedIds(panel.columns, 2), audioMarks);
}

// A header click on the panel is kept in the settings at once.
TEST_F(qocInstColumnSettingsFile, AHeaderClickReachesTheSettings) {
  qoaSettings::instance()->clockMode = 1;
  qocGuiwInstSettings panel;
  ASSERT_TRUE(panel.buildColumns());
  RecordingBitmap bitmap(800, 30);
  bitmap.setFontFace("ＭＳ Ｐゴシック", 9, 0, 0, 1);
  panel.columns.layout(&bitmap, 0, 0, 800, 30);
  const qoRect& pitch = panel.columns.findColumn(3)->area;
  EXPECT_FALSE(panel.clickHeader(qoPoint(799, 29)));
  EXPECT_TRUE(qoaSettings::instance()->instColumns.empty());
  ASSERT_TRUE(panel.clickHeader(qoPoint(pitch.x + 1, pitch.y + 1)));
  ASSERT_EQ(save(), 0);
  ASSERT_EQ(load(), 0);
  qocGuiwInstSettings reopened;
  ASSERT_TRUE(reopened.buildColumns());
  EXPECT_EQ(checkedIds(reopened.columns, 1), (std::vector<int>{3, 7, 9, 11, 14, 17}));
}

// The column block as stored: the ids through the file's code table (3 is
// stored as 2), and on reading codes without a column and repeated ids
// dropped; a file without entries leaves the defaults.
TEST_F(qocInstColumnSettingsFile, TheStoredColumnBlock) {
  qoaSettings& settings = *qoaSettings::instance();
  qoaSettings::InstColumnState pitch;
  pitch.id = 3;
  pitch.shownAudio = true;
  pitch.checkedMidi = true;
  settings.instColumns.push_back(pitch);
  qoByteBuffer payload;
  ASSERT_EQ(qofSettingsWriter().writePayload(payload, settings, *suRack::instance()), 0);
  // The block follows the window positions (1 + 20 bytes), the frame states
  // (2), the keyboard (5, no assignments) and the main switches (3).
  const int block = 2 + 21 + 2 + 5 + 3;
  std::vector<unsigned char> bytes(payload.data, payload.data + payload.size);
  std::vector<unsigned char> entry(bytes.begin() + block, bytes.begin() + block + 8);
  EXPECT_EQ(entry, (std::vector<unsigned char>{0, 0, 1, 0, 2, 1, 2, 1}));

  // Four entries: code 2 (id 3), code 0 and code 21 (no id), code 2 again.
  std::vector<unsigned char> edited(bytes.begin(), bytes.begin() + block);
  for (unsigned char b : {0, 0, 4, 0, 2, 1, 3, 2, 0, 1, 3, 3, 21, 1, 3, 3, 2, 1, 0, 0})
    edited.push_back(b);
  edited.insert(edited.end(), bytes.begin() + block + 8, bytes.end());
  qoMemReader in(edited.data(), (int)edited.size());
  settings.reset();
  ASSERT_EQ(qofSettingsReader().readPayload(in, settings, *suRack::instance()), 0);
  ASSERT_EQ(settings.instColumns.size(), 1u);
  const qoaSettings::InstColumnState& read = settings.instColumns[0];
  EXPECT_EQ(read.id, 3);
  EXPECT_TRUE(read.shownMidi);
  EXPECT_TRUE(read.shownAudio);
  EXPECT_FALSE(read.checkedMidi);
  EXPECT_TRUE(read.checkedAudio);
}
}  // namespace instcolumns
