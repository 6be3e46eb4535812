/*
 * Checks an item that shows a dynamics word such as sfz and adds offsets to a velocity and a
 * release value. Items come either from palette text through the factory or straight from the
 * constructor, and the tests then follow them through property rows, drawing, saving and cloning.
 * Parameters are addressed by number: 1 is the instrument selection, 2 the velocity offset and 3
 * the release offset, each with an on/off switch of its own. Saving goes through a byte buffer and
 * loading through a memory reader on the same bytes, so a buffer has to outlive its reader.
 */
#include "qocItemSfz.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "qoByteBuffer.h"
#include "qoCellKinds.h"
#include "qoMemReader.h"
#include "qocItemDrawRecorder.h"
#include "qocItemFactory.h"
#include "qocItemParamList.h"
#include "qocPropInstrument.h"
#include "qocPropSlider.h"

namespace {

// Copies the written range into a vector, so that records compare by content and not by buffer
// address.
std::vector<unsigned char> bytesOfSfz(const qoByteBuffer& out) {
  return std::vector<unsigned char>(out.data, out.data + out.size);
}

// The caller owns the result. It is null when the factory yields nothing or an item of another
// class; such an item is deleted here because the failed cast would otherwise lose the only
// pointer to it.
std::unique_ptr<qocItemSfz> makeSfz(const char* itemText) {
  qocItemFactory factory;
  qocItem* item = factory.createFromText(itemText);
  qocItemSfz* sfz = dynamic_cast<qocItemSfz*>(item);
  if (!sfz) delete item;
  return std::unique_ptr<qocItemSfz>(sfz);
}

// A bare "sfz" leaves the word empty, while an item text with a key but no usable word gets "sfz".
// The offset is clamped before it is added, so velo=300 gives 64 + 127 = 191 and velo=-300 gives
// 64 - 127 = -63.
TEST(qocItemSfz, PaletteWordsSetTextAndOffsets) {
  const struct {
    const char* itemText;
    const char* text;
    int velo;
    int velocity, release;  // after applyOffsets from 64 and 40
  } cases[] = {
      {"sfz", "", 0, 64, 40},
      {"sfz\ttext=sfz\tvelo=50", "sfz", 50, 114, 40},
      {"sfz\ttext=fz\tvelo=45", "fz", 45, 109, 40},
      {"sfz\ttext=rf\tvelo=40", "rf", 40, 104, 40},
      {"sfz\ttext=rinfz\tvelo=40", "rinfz", 40, 104, 40},
      {"sfz\tvelo=-20", "sfz", -20, 44, 40},   // any key gives the word
      {"sfz\ttext=", "sfz", 0, 64, 40},
      {"sfz\tix=4", "sfz", 0, 64, 40},
      {"sfz\tvelo=300", "sfz", 127, 191, 40},  // clamped to the row
      {"sfz\tvelo=-300", "sfz", -127, -63, 40},
      {"sfz\tvelo=abc", "sfz", 0, 64, 40},
  };
  for (const auto& c : cases) {
    std::unique_ptr<qocItemSfz> sfz = makeSfz(c.itemText);
    ASSERT_NE(sfz, nullptr) << c.itemText;
    EXPECT_STREQ(sfz->getProperty("text").text(), c.text) << c.itemText;
    EXPECT_EQ(sfz->param(2), c.velo) << c.itemText;
    EXPECT_EQ(sfz->paramSwitch(2), 1) << c.itemText;  // "velo" leaves the switch on
    // applyOffsets changes both arguments in place, so they start afresh for each case.
    int velocity = 64, release = 40;
    EXPECT_TRUE(sfz->applyOffsets(velocity, release));
    EXPECT_EQ(velocity, c.velocity) << c.itemText;
    EXPECT_EQ(release, c.release) << c.itemText;
  }
}

TEST(qocItemSfz, OffsetsApplyOnlyWhileSwitchedOn) {
  qocItemSfz sfz;
  sfz.setParam(2, 30);
  sfz.setParam(3, -15);
  const struct {
    unsigned char veloOn, offVeloOn;
    int velocity, release;
  } cases[] = {{1, 0, 130, 50}, {1, 1, 130, 35}, {0, 1, 100, 35}, {0, 0, 100, 50}};
  // The offsets are set once, before the loop. The second case switches number 3 back on and still
  // gets 50 - 15 = 35, so switching off keeps the stored value.
  for (const auto& c : cases) {
    sfz.setParamSwitch(2, c.veloOn);
    sfz.setParamSwitch(3, c.offVeloOn);
    int velocity = 100, release = 50;
    sfz.applyOffsets(velocity, release);
    EXPECT_EQ(velocity, c.velocity);  // not limited here: the caller does
    EXPECT_EQ(release, c.release);
  }
}

TEST(qocItemSfz, OffsetsAreClampedToTheirRowsAndSurviveASave) {
  qocItemParamList panel;
  int nextId = 1;
  qocItemSfz sfz;
  for (int number : {2, 3}) {
    std::unique_ptr<qocPropField> row(sfz.makePropertyField(panel, nextId, number));
    qocPropSlider* slider = dynamic_cast<qocPropSlider*>(row.get());
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->slider->minimum, -127);
    EXPECT_EQ(slider->slider->maximum, 127);
    // The values stand on and just beyond both limits. An offset takes one signed byte in the
    // record, so an unclamped 128 would come back as -128 and 255 as -1.
    for (int value : {-1000, -128, -127, -1, 0, 99, 127, 128, 255, 1000}) {
      int expected = value < -127 ? -127 : value > 127 ? 127 : value;
      sfz.setParam(number, value);
      EXPECT_EQ(sfz.param(number), expected) << number << " " << value;
      qoByteBuffer out;
      sfz.writeBinary(out);
      qocItemSfz back;
      qoMemReader in(out.data, out.size);
      ASSERT_TRUE(back.readBinary(in));
      EXPECT_EQ(back.param(number), expected) << number << " " << value;
    }
  }
}

// Only letters that have a glyph count towards the width: "rf" is 16 wide and starts at 100 - 8 =
// 92, while "fx" is 8 wide and starts at 96.
TEST(qocItemSfz, DrawsItsWordInDynamicsLettersCentred) {
  qocTestMusicFont font;
  const struct {
    const char* text;
    std::vector<qocDrawCall> calls;
  } cases[] = {
      {"", {}},
      // s 89, f 86, z 90; 8 wide each, 24 in all, centred on x 100.
      {"sfz", {glyphCall(88, 7, 89, 1, 11), glyphCall(96, 7, 86, 1, 11),
               glyphCall(104, 7, 90, 1, 11)}},
      {"rf", {glyphCall(92, 7, 93, 1, 11), glyphCall(100, 7, 86, 1, 11)}},
      // Letters without a dynamics glyph are left out.
      {"fx", {glyphCall(96, 7, 86, 1, 11)}},
  };
  for (const auto& c : cases) {
    qocItemSfz sfz;
    sfz.text = c.text;
    qocDrawRecorder drawing;
    // A glyph left from earlier drawing; draw has to clear it, which the empty word shows by
    // expecting no calls at all.
    drawing.addGlyph(0, 0, &font, 5, 4, 4, 0);
    EXPECT_EQ(sfz.draw(drawing, 100, 7, &font), 0);
    EXPECT_EQ(drawing.calls, c.calls) << c.text;
  }
}

TEST(qocItemSfz, RecordsRoundTripAndReadTheOlderSelection) {
  std::unique_ptr<qocItemSfz> sfz = makeSfz("sfz\ttext=fz\tvelo=-20");
  sfz->setParamSwitch(3, 1);
  sfz->setParam(3, 12);
  sfz->setParamSwitch(1, 1);
  sfz->setParam(1, 2);
  sfz->setParamText(1, "vn");
  qoByteBuffer out;
  ASSERT_TRUE(sfz->writeBinary(out));
  // Version 1, the length and letters of the word, then switch and value for each offset, with
  // 0xEC being -20 as a signed byte. The instrument selection comes last and ends with its
  // length-prefixed text "vn".
  const std::vector<unsigned char> record = {1, 2, 'f', 'z', 1, 0xEC, 1, 12, 0, 1, 2, 2, 'v', 'n'};
  EXPECT_EQ(bytesOfSfz(out), record);
  qocItemSfz back;
  qoMemReader in(out.data, out.size);
  ASSERT_TRUE(back.readBinary(in));
  qoByteBuffer again;
  // Writing the loaded item again compares the whole stored state at once.
  back.writeBinary(again);
  EXPECT_EQ(bytesOfSfz(again), record);
  EXPECT_TRUE(back.instrument.equals(sfz->instrument));

  // Version 0: the two-byte selection stands before the four offset bytes.
  const unsigned char old[] = {0, 3, 's', 'f', 'z', 1, 4, 1, 0x32, 0, 0};
  // The old selection bytes 1 and 4 become switch 1, value 2 and the text "var4"; the 4 survives
  // only in the text. The next bytes, 1 and 0x32, switch the velocity offset on at 50.
  qocItemSfz fromOld;
  qoMemReader oldIn(old, sizeof old);
  ASSERT_TRUE(fromOld.readBinary(oldIn));
  EXPECT_EQ(oldIn.position, (int)sizeof old);
  EXPECT_STREQ(fromOld.text.text(), "sfz");
  EXPECT_EQ(fromOld.paramSwitch(1), 1);
  EXPECT_EQ(fromOld.param(1), 2);
  EXPECT_STREQ(fromOld.paramText(1).text(), "var4");
  EXPECT_EQ(fromOld.paramSwitch(2), 1);
  EXPECT_EQ(fromOld.param(2), 50);
  EXPECT_EQ(fromOld.paramSwitch(3), 0);

  // Cut short: refused, nothing changed.
  for (int size : {0, 3, 7, 9}) {
    qocItemSfz target;
    target.text = "old";
    // Nine bytes already hold the complete word and both offsets and break off inside the
    // instrument. The target must still keep "old" and 0, so fields may be assigned only once the
    // whole record has been read.
    qoMemReader cut(record.data(), size);
    EXPECT_FALSE(target.readBinary(cut)) << size;
    EXPECT_STREQ(target.text.text(), "old");
    EXPECT_EQ(target.param(2), 0);
    EXPECT_EQ(target.paramSwitch(1), 0);
  }
}

std::vector<int> numbersOfSfz(const qoPtrList<int>& list) {
  std::vector<int> numbers;
  for (int i = 0; i < list.count(); ++i) numbers.push_back(list.get(i));
  return numbers;
}

// Number 1 forms group 1, and the two offsets share group 2. A number without a row answers group
// 0 and a null field.
TEST(qocItemSfz, RowsParametersAndCopies) {
  qocItemSfz sfz;
  EXPECT_EQ(sfz.typeCode, 45);
  EXPECT_FALSE(sfz.isStandalone());
  EXPECT_TRUE(sfz.isNoteMark());
  EXPECT_TRUE(sfz.isFreeIncompatible());
  EXPECT_EQ(sfz.textRecord(), &sfz.instrument);
  qoPtrList<int> plain, grouped, groups;
  sfz.listProperties(plain);
  sfz.listGroupedProperties(grouped);
  sfz.listPropertyGroups(groups);
  EXPECT_TRUE(numbersOfSfz(plain).empty());
  EXPECT_EQ(numbersOfSfz(grouped), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(numbersOfSfz(groups), (std::vector<int>{1, 2}));
  EXPECT_EQ(sfz.propertyGroup(1), 1);
  EXPECT_EQ(sfz.propertyGroup(2), 2);
  EXPECT_EQ(sfz.propertyGroup(3), 2);
  EXPECT_EQ(sfz.propertyGroup(4), 0);

  // Declared before the rows, so the panel is destroyed after the fields that were made with it.
  qocItemParamList panel;
  int nextId = 1;
  std::unique_ptr<qocPropField> row1(sfz.makePropertyField(panel, nextId, 1));
  std::unique_ptr<qocPropField> row2(sfz.makePropertyField(panel, nextId, 2));
  std::unique_ptr<qocPropField> row3(sfz.makePropertyField(panel, nextId, 3));
  EXPECT_NE(dynamic_cast<qocPropInstrument*>(row1.get()), nullptr);
  qocPropSlider* velo = dynamic_cast<qocPropSlider*>(row2.get());
  qocPropSlider* offVelo = dynamic_cast<qocPropSlider*>(row3.get());
  ASSERT_NE(velo, nullptr);
  ASSERT_NE(offVelo, nullptr);
  EXPECT_STREQ(velo->check->text().text(), "ﾍﾞﾛｼﾃｨ");
  EXPECT_STREQ(offVelo->check->text().text(), "ｵﾌﾍﾞﾛｼﾃｨ");
  EXPECT_EQ(sfz.makePropertyField(panel, nextId, 4), nullptr);

  // 0 and 4 lie just outside the valid numbers 1 to 3. Setting them reports success but stores
  // nothing, so the return value does not tell whether a number exists.
  for (int number : {0, 4}) {
    EXPECT_TRUE(sfz.setParam(number, 9));
    EXPECT_TRUE(sfz.setParamSwitch(number, 1));
    EXPECT_TRUE(sfz.setParamText(number, "x"));
    EXPECT_EQ(sfz.param(number), 0);
    EXPECT_EQ(sfz.paramSwitch(number), 0);
    EXPECT_STREQ(sfz.paramText(number).text(), "");
  }

  sfz.setPropertiesFromText("text=sffz\tvelo=33\talign=left");
  sfz.setParamSwitch(3, 1);
  sfz.setParam(3, -5);
  sfz.setParamSwitch(1, 1);
  // The copy belongs to the caller and gets a serial of its own, while word, offsets, switches,
  // alignment and instrument must match the source.
  std::unique_ptr<qocItem> copy(sfz.clone());
  qocItemSfz* c = dynamic_cast<qocItemSfz*>(copy.get());
  ASSERT_NE(c, nullptr);
  EXPECT_NE(c->serial, sfz.serial);
  EXPECT_STREQ(c->text.text(), "sffz");
  EXPECT_EQ(c->velo, 33);
  EXPECT_EQ(c->offVeloOn, 1);
  EXPECT_EQ(c->offVelo, -5);
  EXPECT_EQ(c->align, 1);
  EXPECT_TRUE(c->instrument.equals(sfz.instrument));
}

}  // namespace
