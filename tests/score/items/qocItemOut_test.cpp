#include "qocItemOut.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../../base/core/qoByteBufferTestUtil.h"
#include "../../base/core/qoTraceCapture.h"
#include "imgItemFont.h"
#include "imgItemText.h"
#include "qoByteBuffer.h"
#include "qoCellKinds.h"
#include "qoMemReader.h"
#include "qocItemDrawRecorder.h"
#include "qocItemFactory.h"
#include "qocItemParamList.h"
#include "qocPropChoice.h"
#include "qocPropSlider.h"
#include "qocPropText.h"

namespace {

std::unique_ptr<qocItemOut> outFrom(const char* itemText) {
  qocItemFactory factory;
  return std::unique_ptr<qocItemOut>(dynamic_cast<qocItemOut*>(factory.createFromText(itemText)));
}

std::vector<unsigned char> outWritten(const qocItemOut& item) {
  qoByteBuffer out;
  EXPECT_TRUE(item.writeBinary(out));
  return byteBufferContent(out);
}

bool outRead(qocItemOut& item, const std::vector<unsigned char>& record) {
  qoMemReader in(record.data(), (int)record.size());
  return item.readBinary(in);
}

class OutTextRecorder : public qocDrawRecorder {
 public:
  imgItemText* addText(int x, int y, qoStr text, int horizontal, int vertical) override {
    calls.push_back({"text", x, y, 0, horizontal, vertical, 0, 0, text.text()});
    return qocDrawRecorder::addText(x, y, text, horizontal, vertical);
  }
};

// A new control is what reading makes of a control of no kind: volume at
// its default, so that its record reads back as itself.
TEST(qocItemOut, NewControlIsVolumeAtItsDefault) {
  std::unique_ptr<qocItemOut> out = outFrom("out");
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(out->typeCode, 40);
  EXPECT_EQ(out->text, "text");
  EXPECT_EQ(out->paramKind, 17);
  EXPECT_EQ(out->valueSwitch, 1);
  EXPECT_EQ(out->value, 100);
  EXPECT_TRUE(out->isFreeIncompatible());
  qocItemOut back;
  back.setParam(2, 16);
  ASSERT_TRUE(outRead(back, outWritten(*out)));
  EXPECT_EQ(outWritten(back), outWritten(*out));
}

// The palette's names pick the kind and its default value; another name
// keeps the kind, and a kind still unset becomes volume.
TEST(qocItemOut, PrmNamesTheKindWithItsDefault) {
  const struct {
    const char* itemText;
    int kind, value;
  } cases[] = {
      {"out\ttext=VOL\tprm=vol", 17, 100},   {"out\ttext=PAN\tprm=pan", 16, 0},
      {"out\ttext=EXP\tprm=exp", 25, 100},   {"out\ttext=MOD\tprm=mod", 24, 0},
      {"out\ttext=CUTOFF\tprm=cutoff", 26, 0}, {"out\ttext=RESO\tprm=reso", 27, 0},
      {"out\tprm=volume", 17, 100},          {"out\tprm=pan\tnum=9\tprm=xyz", 16, 0},
      {"out\tprm=exp\tnum=50", 25, 50},    {"out\tnum=9\tprm=xyz", 17, 100},
  };
  for (const auto& c : cases) {
    std::unique_ptr<qocItemOut> out = outFrom(c.itemText);
    ASSERT_NE(out, nullptr) << c.itemText;
    EXPECT_EQ(out->paramKind, c.kind) << c.itemText;
    EXPECT_EQ(out->value, c.value) << c.itemText;
  }
  // A control of no kind (set through the kind row) becomes volume.
  qocItemOut none;
  none.setParam(2, 0);
  EXPECT_TRUE(none.setProperty("prm", "xyz"));
  EXPECT_EQ(none.paramKind, 17);
  EXPECT_EQ(none.value, 100);
}

// "text" with an empty value is "text" again; the value is signed for the
// kinds that go below 0.
TEST(qocItemOut, LabelTextsForPanAndVolume) {
  const struct {
    const char* itemText;
    const char* label;
  } cases[] = {
      {"out\ttext=PAN\tprm=pan\tnum=5", "PAN = +5"},
      {"out\ttext=PAN\tprm=pan\tnum=0", "PAN = +0"},
      {"out\ttext=PAN\tprm=pan\tnum=-5", "PAN = -5"},
      {"out\ttext=VOL\tprm=vol\tnum=5", "VOL = 5"},
      {"out\ttext=", "text = 100"},
      {"out\ttext=\tprm=pan", "text = +0"},
  };
  qocTestMusicFont font;
  for (const auto& c : cases) {
    std::unique_ptr<qocItemOut> out = outFrom(c.itemText);
    OutTextRecorder drawing;
    drawing.addGlyph(0, 0, &font, 99, 4, 4, 0);
    EXPECT_EQ(out->draw(drawing, 15, 25, &font), 0);
    EXPECT_EQ(drawing.calls, (std::vector<qocDrawCall>{{"text", 15, 25, 0, 1, 4, 0, 0, c.label}})) << c.itemText;
    ASSERT_NE(drawing.currentFont, nullptr);
    EXPECT_STREQ(drawing.currentFont->font.face.text(), "ＭＳ Ｐゴシック");
    EXPECT_EQ(drawing.currentFont->font.points, 8);
  }
  // An empty text set through the row also draws as "text".
  std::unique_ptr<qocItemOut> out = outFrom("out\tprm=vol\tnum=3");
  out->setParamText(1, "");
  EXPECT_EQ(out->paramText(1), "");
  EXPECT_EQ(out->label(), "text = 3");
}

// The record holds the value in 16 bits: setters keep it within the kind's
// limits (16 bits for a kind without a range).
TEST(qocItemOut, SettersKeepTheValueWithinTheKindsLimits) {
  std::unique_ptr<qocItemOut> out = outFrom("out\tprm=pan\tnum=100");
  EXPECT_EQ(out->value, 63);
  out->setProperty("num", "-40000");
  EXPECT_EQ(out->value, -63);
  out->setParam(2, 17);
  EXPECT_EQ(out->value, 100);
  out->setParam(3, 40000);
  EXPECT_EQ(out->param(3), 127);
  EXPECT_EQ(out->param(2), 17);
  EXPECT_EQ(out->param(4), 0);
  out->setParam(2, 0);
  out->setParam(3, 40000);
  EXPECT_EQ(out->value, 32767);

  std::unique_ptr<qocItemOut> pan = outFrom("out\tprm=pan\tnum=500");
  qocItemOut back;
  ASSERT_TRUE(outRead(back, outWritten(*pan)));
  EXPECT_EQ(back.paramKind, 16);
  EXPECT_EQ(back.value, 63);
}

TEST(qocItemOut, RecordRoundTripsAndAnUnknownKindReadsAsVolume) {
  std::unique_ptr<qocItemOut> out = outFrom("out\ttext=PAN\tprm=pan\tnum=-7");
  out->setParamSwitch(3, 0);
  EXPECT_EQ(out->paramSwitch(3), 0);
  const std::vector<unsigned char> record = {0, 3, 'P', 'A', 'N', 14, 0, 0, 0xF9, 0xFF};
  expectWriterAnswersBufferFailure([&](qoByteBuffer& out2) { return out->writeBinary(out2); }, record);
  qocItemOut back;
  ASSERT_TRUE(outRead(back, record));
  EXPECT_EQ(back.text, "PAN");
  EXPECT_EQ(back.paramKind, 16);
  EXPECT_EQ(back.valueSwitch, 0);
  EXPECT_EQ(back.value, -7);
  EXPECT_EQ(outWritten(back), record);

  std::unique_ptr<qocItem> copy(out->clone());
  qocItemOut* same = dynamic_cast<qocItemOut*>(copy.get());
  ASSERT_NE(same, nullptr);
  EXPECT_EQ(outWritten(*same), record);

  // A stored kind the table does not know: volume at its default.
  ASSERT_TRUE(outRead(back, {0, 1, 'V', 200, 0, 1, 5, 0}));
  EXPECT_EQ(back.text, "V");
  EXPECT_EQ(back.paramKind, 17);
  EXPECT_EQ(back.value, 100);
  // Kind 0 (set through the kind row) is stored as 0 and reads as volume.
  qocItemOut none;
  none.setParam(2, 0);
  back.setParam(2, 16);
  ASSERT_TRUE(outRead(back, outWritten(none)));
  EXPECT_EQ(back.paramKind, 17);
  EXPECT_EQ(back.value, 100);

  // A stored value outside the kind's limits is kept.
  ASSERT_TRUE(outRead(back, {0, 0, 14, 0, 1, 0x2C, 0x01}));
  EXPECT_EQ(back.paramKind, 16);
  EXPECT_EQ(back.value, 300);

  qoTraceCapture log;
  EXPECT_FALSE(outRead(back, {0, 0, 14, 0, 1, 5}));
  EXPECT_EQ(log.messages(), std::vector<std::string>{"E:qocItemOut:2"});
  EXPECT_EQ(back.value, 300);
}

TEST(qocItemOut, RowsTextKindAndValue) {
  std::unique_ptr<qocItemOut> out = outFrom("out\ttext=PAN\tprm=pan");
  qocItemParamList panel;
  int nextId = 100;
  out->buildPropertyFields(panel, nextId);
  ASSERT_EQ(panel.fields.count(), 2);  // the plain list: text and kind
  EXPECT_NE(dynamic_cast<qocPropText*>(panel.fields.get(0)), nullptr);
  qocPropChoice* kind = dynamic_cast<qocPropChoice*>(panel.fields.get(1));
  ASSERT_NE(kind, nullptr);
  ASSERT_EQ(kind->cell->entryCount(), 37);
  EXPECT_EQ(kind->cell->values.get(0), "17");
  EXPECT_EQ(kind->cell->values.get(1), "16");
  for (const char* label : {"ﾃｷｽﾄ", "出力値の種類"}) {
    bool shown = false;
    for (int i = 0; i < panel.cells.count(); ++i)
      if (panel.cells.get(i)->text() == label) shown = true;
    EXPECT_TRUE(shown) << label;
  }
  // Choosing volume resets the value to its default.
  out->value = 20;
  kind->cell->pick(0);
  kind->onCellChanged(kind->cellId);
  EXPECT_EQ(out->paramKind, 17);
  EXPECT_EQ(out->value, 100);

  // The value row: the kind's name and limits.
  out->setParam(2, 16);
  qocPropField* field = out->makePropertyField(panel, nextId, 3);
  qocPropSlider* slider = dynamic_cast<qocPropSlider*>(field);
  ASSERT_NE(slider, nullptr);
  EXPECT_EQ(slider->box->minimum, -63);
  EXPECT_EQ(slider->box->maximum, 63);
  EXPECT_EQ(slider->check->text(), "ﾊﾟﾝﾎﾟｯﾄ");
  delete field;
  EXPECT_EQ(out->makePropertyField(panel, nextId, 4), nullptr);
  EXPECT_EQ(out->propertyGroup(1), 1);
  EXPECT_EQ(out->propertyGroup(2), 1);
  EXPECT_EQ(out->propertyGroup(3), 14);
  EXPECT_EQ(out->propertyGroup(4), 0);
  qoPtrList<int> grouped, shown;
  out->listGroupedProperties(grouped);
  out->listProperties(shown);
  ASSERT_EQ(grouped.count(), 3);
  EXPECT_EQ(grouped.get(2), 3);
  ASSERT_EQ(shown.count(), 2);
}

}  // namespace
