// The playback texts: legato and staccato (qocItemTLegato), legatissimo
// (qocItemTLegatis) and mute (qocItemMute).
#include "qocItemTLegato.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "qoByteBuffer.h"
#include "qoCellKinds.h"
#include "qoMemReader.h"
#include "qocItemFactory.h"
#include "qocItemLetterRecorder.h"
#include "qocItemMute.h"
#include "qocItemParamList.h"
#include "qocItemTLegatis.h"
#include "qocPropSlider.h"

namespace {

// Copies the buffer into a vector so that records compare by content and a mismatch prints its
// bytes.
std::vector<unsigned char> bytesOfPlaybackText(const qoByteBuffer& out) {
  return std::vector<unsigned char>(out.data, out.data + out.size);
}

// The local factory is gone when this returns, so the item has to stand on its own. The text is a
// keyword, then key=value pairs parted by tabs.
std::unique_ptr<qocItem> makePlaybackText(const char* itemText) {
  qocItemFactory factory;
  return std::unique_ptr<qocItem>(factory.createFromText(itemText));
}

// The saved record read back into a fresh item of the same class.
std::unique_ptr<qocItem> savedAndRead(qocItem& item) {
  qoByteBuffer out;
  EXPECT_TRUE(item.writeBinary(out));
  qocItemFactory factory;
  // The class is picked from the item's typeCode, so a code that leads to another class shows up
  // as a refused record or as different values.
  std::unique_ptr<qocItem> back(factory.createByCode(item.typeCode));
  qoMemReader in(out.data, out.size);
  // The check of back keeps a null item from being read. The expectation does not stop the test,
  // so callers still receive the item after a refused read.
  EXPECT_TRUE(back && back->readBinary(in));
  return back;
}

// The three level and flag pairs split the playback values by kind: A is the gate of legato and
// the staccatos, B the overlap of legatissimo, C the time of mute. A kind leaves the other two
// pairs at 0 and false, and a plain text answers so for all three.
TEST(qocItemTLegato, PlaybackValuesAnswerThroughLevelsAndFlags) {
  const struct {
    const char* itemText;
    int levelA, levelB, levelC;
    bool flagA, flagB, flagC;
  } cases[] = {
      {"t.legato", 100, 0, 0, true, false, false},
      {"t.stacc.m", 75, 0, 0, true, false, false},
      {"t.stacc", 50, 0, 0, true, false, false},
      {"t.stacc.s", 25, 0, 0, true, false, false},
      {"t.legatis", 0, 128, 0, false, true, false},
      {"mute", 0, 0, 0, false, false, true},
      {"text", 0, 0, 0, false, false, false},
  };
  for (const auto& c : cases) {
    std::unique_ptr<qocItem> item = makePlaybackText(c.itemText);
    ASSERT_NE(item, nullptr) << c.itemText;
    EXPECT_EQ(item->levelA(), c.levelA) << c.itemText;
    EXPECT_EQ(item->levelB(), c.levelB) << c.itemText;
    EXPECT_EQ(item->levelC(), c.levelC) << c.itemText;
    EXPECT_EQ(item->flagA(), c.flagA) << c.itemText;
    EXPECT_EQ(item->flagB(), c.flagB) << c.itemText;
    EXPECT_EQ(item->flagC(), c.flagC) << c.itemText;
  }

  // Switching the value off, and the other values, through the parameters.
  qocItemTLegato legato;
  // The switch goes off before the value is set, which shows that the two are independent: levelA
  // still answers 60 while flagA is false.
  legato.setParamSwitch(3, 0);
  legato.setParam(3, 60);
  legato.setParamSwitch(4, 1);
  legato.setParam(4, -30);
  EXPECT_EQ(legato.levelA(), 60);
  EXPECT_FALSE(legato.flagA());
  EXPECT_EQ(legato.param(4), -30);
  EXPECT_EQ(legato.paramSwitch(4), 1);
  qocItemMute mute;
  mute.setParam(3, 200);
  mute.setParamSwitch(3, 0);
  EXPECT_EQ(mute.levelC(), 200);
  EXPECT_FALSE(mute.flagC());
  qocItemTLegatis legatis;
  // Setting only the value leaves the switch as it was, and a new legatissimo has it on, so flagB
  // stays true.
  legatis.setParam(3, 64);
  EXPECT_EQ(legatis.levelB(), 64);
  EXPECT_TRUE(legatis.flagB());
}

// Every value set beyond its row stores the row's limit, which a saved
// record keeps; the limits are those of the rows themselves.
TEST(qocItemTLegato, ValuesAreClampedToTheirRowsAndSurviveASave) {
  // The limits stand here a second time on purpose: the test holds the slider's range and the
  // clamping in setParam to the same numbers, so changing one of them alone fails.
  const struct {
    const char* keyword;
    int number;
    int minimum, maximum;
  } cases[] = {
      {"t.legato", 3, 0, 100},
      {"t.legato", 4, -256, 256},
      {"t.legatis", 3, 0, 256},
      {"mute", 3, 0, 256},
  };
  for (const auto& c : cases) {
    std::unique_ptr<qocItem> item = makePlaybackText(c.keyword);
    qocItemParamList panel;
    int nextId = 10;
    // The caller owns the row that makePropertyField returns, hence the unique_ptr. The cast to
    // qocPropSlider gives access to the slider's own limits.
    std::unique_ptr<qocPropField> row(item->makePropertyField(panel, nextId, c.number));
    qocPropSlider* slider = dynamic_cast<qocPropSlider*>(row.get());
    ASSERT_NE(slider, nullptr) << c.keyword << " " << c.number;
    ASSERT_NE(slider->slider, nullptr);
    EXPECT_EQ(slider->slider->minimum, c.minimum) << c.keyword << " " << c.number;
    EXPECT_EQ(slider->slider->maximum, c.maximum) << c.keyword << " " << c.number;

    // Both limits, values just outside and far outside them, and the middle. For the gate, 0 to
    // 100, these are 0, 100, 101, 150, 100000, -1, -100000 and 50.
    const int given[] = {c.minimum, c.maximum, c.maximum + 1, c.maximum + 50, 100000,
                         c.minimum - 1, -100000, (c.minimum + c.maximum) / 2};
    for (int value : given) {
      int expected = value < c.minimum ? c.minimum : value > c.maximum ? c.maximum : value;
      // A value out of range is not refused: setParam answers true and stores the limit, so 101
      // for the gate becomes 100 and -1 becomes 0.
      EXPECT_TRUE(item->setParam(c.number, value));
      EXPECT_EQ(item->param(c.number), expected) << c.keyword << " " << value;
      // The save is repeated for each value because the record's fields are narrow: the gate has
      // one byte and the other values two, and an unclamped 100000 fits neither.
      std::unique_ptr<qocItem> back = savedAndRead(*item);
      ASSERT_NE(back, nullptr);
      EXPECT_EQ(back->param(c.number), expected) << c.keyword << " " << value;
    }
  }
}

// Without the clamp 150 would be written as the byte 0x96, which reads back as -106, since the
// gate is a signed byte.
TEST(qocItemTLegato, GateOf150IsSavedAs100) {
  std::unique_ptr<qocItem> item = makePlaybackText("t.legato");
  item->setParam(3, 150);
  qoByteBuffer out;
  item->writeBinary(out);
  // In order: version 0, text length 6, the text, style 0, gate switch 1, gate 100, end switch 0,
  // and the end offset in two bytes.
  EXPECT_EQ(bytesOfPlaybackText(out),
            (std::vector<unsigned char>{0, 6, 'l', 'e', 'g', 'a', 't', 'o', 0, 1, 100, 0, 0, 0}));
  std::unique_ptr<qocItem> back = savedAndRead(*item);
  EXPECT_EQ(back->param(3), 100);
  EXPECT_EQ(back->levelA(), 100);
}

// After version, text and style, legatissimo and mute store a switch and one 16-bit value, low
// byte first, so 128 is written as 128, 0. Style is 0 unless a font is named: small gives 1 and
// dyn gives 2.
TEST(qocItemTLegato, RecordsRoundTripByteForByte) {
  const struct {
    const char* itemText;
    std::vector<unsigned char> record;
  } cases[] = {
      {"t.stacc", {0, 6, 's', 't', 'a', 'c', 'c', '.', 0, 1, 50, 0, 0, 0}},
      {"t.stacc\tfont=small", {0, 6, 's', 't', 'a', 'c', 'c', '.', 1, 1, 50, 0, 0, 0}},
      {"t.legatis", {0, 8, 'l', 'e', 'g', 'a', 't', 'i', 's', '.', 0, 1, 128, 0}},
      {"mute\tfont=dyn", {0, 4, 'm', 'u', 't', 'e', 2, 1, 0, 0}},
  };
  for (const auto& c : cases) {
    std::unique_ptr<qocItem> item = makePlaybackText(c.itemText);
    qoByteBuffer out;
    ASSERT_TRUE(item->writeBinary(out));
    EXPECT_EQ(bytesOfPlaybackText(out), c.record) << c.itemText;
    std::unique_ptr<qocItem> back = savedAndRead(*item);
    // Writing the item that was read back a second time shows that reading lost nothing the record
    // holds.
    qoByteBuffer again;
    back->writeBinary(again);
    EXPECT_EQ(bytesOfPlaybackText(again), c.record) << c.itemText;
  }

  // Every field set to something other than its default.
  qocItemTLegato legato;
  legato.setPropertiesFromText("text=ab\tfont=small");
  legato.setParamSwitch(3, 0);
  legato.setParam(3, 7);
  legato.setParamSwitch(4, 1);
  legato.setParam(4, -256);
  qoByteBuffer out;
  legato.writeBinary(out);
  // The gate switch is 0 yet its value 7 is kept, and -256 is 0xFF00, written low byte first as
  // 0x00, 0xFF.
  EXPECT_EQ(bytesOfPlaybackText(out),
            (std::vector<unsigned char>{0, 2, 'a', 'b', 1, 0, 7, 1, 0x00, 0xFF}));
  std::unique_ptr<qocItem> back = savedAndRead(legato);
  EXPECT_STREQ(back->paramText(1).text(), "ab");
  EXPECT_EQ(back->param(2), 1);
  EXPECT_EQ(back->paramSwitch(3), 0);
  EXPECT_EQ(back->param(3), 7);
  EXPECT_EQ(back->paramSwitch(4), 1);
  EXPECT_EQ(back->param(4), -256);
}

// Reading keeps what a record holds, even beyond a row's range, and does
// not look at the version.
TEST(qocItemTLegato, ReadingKeepsStoredValues) {
  // Version 7, a text of one letter, style 5, gate switch on, gate 0x96, end switch on, end offset
  // 0x0400. As a signed byte 0x96 is 150 - 256 = -106, and 0x0400 is 1024.
  const unsigned char legatoRecord[] = {7, 1, 'x', 5, 1, 0x96, 1, 0x00, 0x04};
  qocItemTLegato legato;
  qoMemReader in(legatoRecord, sizeof legatoRecord);
  ASSERT_TRUE(legato.readBinary(in));
  EXPECT_EQ(legato.param(2), 0);     // style 5 reads as 0
  EXPECT_EQ(legato.param(3), -106);  // the byte as it stands
  EXPECT_EQ(legato.param(4), 1024);
  // Version 3, an empty text, style 2, switch off, then 0x03E8, which is 1000 and well above the
  // row's limit of 256.
  const unsigned char muteRecord[] = {3, 0, 2, 0, 0xE8, 0x03};
  qocItemMute mute;
  qoMemReader muteIn(muteRecord, sizeof muteRecord);
  ASSERT_TRUE(mute.readBinary(muteIn));
  EXPECT_EQ(mute.levelC(), 1000);
  EXPECT_FALSE(mute.flagC());
  EXPECT_EQ(mute.style, 2);
}

// A reader has to take in the whole record before it stores a field. In the first row text, style
// and gate are complete and only the last byte is absent, yet none of them may reach the item.
TEST(qocItemTLegato, RecordCutShortIsRefusedAndChangesNothing) {
  const struct {
    const char* keyword;
    std::vector<unsigned char> record;
  } cases[] = {
      {"t.legato", {0, 1, 'a', 0, 1, 20, 1, 5}},  // the end offset's second byte
      {"t.legato", {0, 1, 'a', 0}},
      {"t.legatis", {0, 1, 'a', 0, 0, 9}},
      {"mute", {0, 1, 'a', 0, 0}},
  };
  for (const auto& c : cases) {
    std::unique_ptr<qocItem> item = makePlaybackText(c.keyword);
    qoMemReader in(c.record.data(), (int)c.record.size());
    EXPECT_FALSE(item->readBinary(in)) << c.keyword;
    // A second item made from the same keyword supplies the defaults to compare with, so the test
    // need not list them for each kind.
    std::unique_ptr<qocItem> fresh = makePlaybackText(c.keyword);
    EXPECT_STREQ(item->paramText(1).text(), fresh->paramText(1).text()) << c.keyword;
    // Legatissimo and mute have no number 4. Both items answer alike for it, so one loop serves
    // the three kinds.
    for (int number = 2; number <= 4; ++number) {
      EXPECT_EQ(item->param(number), fresh->param(number)) << c.keyword << " " << number;
      EXPECT_EQ(item->paramSwitch(number), fresh->paramSwitch(number)) << c.keyword;
    }
  }
}

// Turns the list into a vector so that its count and order are compared in one step.
std::vector<int> numbersOfPlaybackText(const qoPtrList<int>& list) {
  std::vector<int> numbers;
  for (int i = 0; i < list.count(); ++i) numbers.push_back(list.get(i));
  return numbers;
}

// The plain list stops at the text item's rows 1 and 2, and the playback rows appear just in the
// grouped list. They belong to group 3, while text and style are in group 1.
TEST(qocItemTLegato, RowsGroupsAndLabels) {
  const struct {
    const char* keyword;
    std::vector<int> grouped, groups;
    std::vector<const char*> labels;  // rows 3 and on
  } cases[] = {
      {"t.legato", {1, 2, 3, 4}, {1, 3}, {"ｹﾞｰﾄ", "終了時刻"}},
      {"t.legatis", {1, 2, 3}, {1, 3}, {"次に重なる長さ"}},
      {"mute", {1, 2, 3}, {1, 3}, {"演奏時間"}},
  };
  for (const auto& c : cases) {
    std::unique_ptr<qocItem> item = makePlaybackText(c.keyword);
    qoPtrList<int> plain, grouped, groups;
    item->listProperties(plain);
    item->listGroupedProperties(grouped);
    item->listPropertyGroups(groups);
    EXPECT_EQ(numbersOfPlaybackText(plain), (std::vector<int>{1, 2})) << c.keyword;
    EXPECT_EQ(numbersOfPlaybackText(grouped), c.grouped) << c.keyword;
    EXPECT_EQ(numbersOfPlaybackText(groups), c.groups) << c.keyword;
    EXPECT_EQ(item->propertyGroup(1), 1);
    EXPECT_EQ(item->propertyGroup(2), 1);
    EXPECT_EQ(item->placementGroup(), 9);

    qocItemParamList panel;
    int nextId = 1;
    for (size_t i = 0; i < c.labels.size(); ++i) {
      // The playback rows start at 3, so label i belongs to row 3 + i.
      int number = 3 + (int)i;
      EXPECT_EQ(item->propertyGroup(number), 3);
      std::unique_ptr<qocPropField> row(item->makePropertyField(panel, nextId, number));
      qocPropSlider* slider = dynamic_cast<qocPropSlider*>(row.get());
      ASSERT_NE(slider, nullptr);
      ASSERT_NE(slider->check, nullptr);
      EXPECT_STREQ(slider->check->text().text(), c.labels[i]) << c.keyword;
    }
    // The first number past the last row: 5 for legato, 4 for the other two. It gives no field and
    // group 0, which marks a number the item does not know.
    int after = 3 + (int)c.labels.size();
    EXPECT_EQ(item->makePropertyField(panel, nextId, after), nullptr);
    EXPECT_EQ(item->propertyGroup(after), 0);
    // Rows 1 and 2 are the text item's.
    std::unique_ptr<qocPropField> row1(item->makePropertyField(panel, nextId, 1));
    EXPECT_NE(row1, nullptr);
  }
}

TEST(qocItemTLegato, UnknownNumbersChangeNothingAndCopiesKeepAll) {
  qocItemTLegato legato;
  // Number 1 is the text, which has neither a value nor a switch, so it behaves here like the
  // unknown numbers 0, 5 and 9: the setters answer true and the getters give 0.
  for (int number : {0, 1, 5, 9}) {
    EXPECT_TRUE(legato.setParam(number, 42));
    EXPECT_TRUE(legato.setParamSwitch(number, 0));
    EXPECT_EQ(legato.param(number), 0);
    EXPECT_EQ(legato.paramSwitch(number), 0);
  }
  // The getters give 0 for these numbers whatever happened, so the fields themselves are checked
  // to see that no call wrote into one of them.
  EXPECT_EQ(legato.style, 0);
  EXPECT_EQ(legato.gate, 100);
  EXPECT_EQ(legato.gateSwitch, 1);
  // Number 2 is the style, which is no text: the call answers true, stores nothing and reads back
  // empty.
  EXPECT_TRUE(legato.setParamText(2, "x"));
  EXPECT_STREQ(legato.paramText(2).text(), "");

  legato.setPropertiesFromText("text=portato\tfont=small\tix=3");
  legato.setParam(3, 80);
  legato.setParamSwitch(4, 1);
  legato.setParam(4, 12);
  // The fields checked on the copy were moved off their defaults first, so one that clone leaves
  // out shows up. The cast checks that the copy keeps its class.
  std::unique_ptr<qocItem> copy(legato.clone());
  qocItemTLegato* c = dynamic_cast<qocItemTLegato*>(copy.get());
  ASSERT_NE(c, nullptr);
  EXPECT_STREQ(c->text.text(), "portato");
  EXPECT_EQ(c->style, 1);
  EXPECT_EQ(c->startPos, 3);
  EXPECT_EQ(c->gate, 80);
  EXPECT_EQ(c->endSwitch, 1);
  EXPECT_EQ(c->endOffset, 12);

  qocItemTLegatis legatis;
  // The value 9 and the switched-off flag both differ from a new legatissimo's 128 and true, so
  // the copy cannot pass on defaults.
  legatis.setParam(3, 9);
  legatis.setParamSwitch(3, 0);
  std::unique_ptr<qocItem> legatisCopy(legatis.clone());
  EXPECT_EQ(legatisCopy->levelB(), 9);
  EXPECT_FALSE(legatisCopy->flagB());
  EXPECT_NE(dynamic_cast<qocItemTLegatis*>(legatisCopy.get()), nullptr);
  qocItemMute mute;
  mute.setParam(3, 33);
  std::unique_ptr<qocItem> muteCopy(mute.clone());
  EXPECT_EQ(muteCopy->levelC(), 33);
  EXPECT_NE(dynamic_cast<qocItemMute*>(muteCopy.get()), nullptr);
}

TEST(qocItemTLegato, MuteDrawsItsWord) {
  qocTestMusicFont font;
  std::unique_ptr<qocItem> item = makePlaybackText("mute");
  qocLetterRecorder drawing;
  item->draw(drawing, 0, 0, &font);
  // One expected call means that the word is drawn and nothing else, such as the playing time.
  EXPECT_EQ(drawing.calls, (std::vector<qocDrawCall>{lettersCall(0, 0, "mute", 94, 150, 1, 11)}));
}

}  // namespace
