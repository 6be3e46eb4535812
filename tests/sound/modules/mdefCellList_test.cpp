// The lists that create their elements from values: cells, channel strip
// columns, value tables and offset series; the copies of the format and
// output-form lists; and a removed segment or parameter travelling from
// the definition to the bindings of its controls.
#include "mdefCellList.h"

#include <gtest/gtest.h>

#include "mdefCell.h"
#include "mdefDef.h"
#include "mdefExFormat.h"
#include "mdefExFormatList.h"
#include "mdefKind.h"
#include "mdefLayoutEntry.h"
#include "mdefLayoutList.h"
#include "mdefOffset.h"
#include "mdefOffsetList.h"
#include "mdefOutForm.h"
#include "mdefOutFormList.h"
#include "mdefParam.h"
#include "mdefSegment.h"
#include "mdefTable.h"
#include "mdefTableList.h"
#include "mdefValueBinding.h"
#include "mdefVarMsbLsbControl.h"
#include "mdefVarNoControl.h"
#include "qoRect.h"

namespace {

int g_bindingsDeleted = 0;
int g_entriesDeleted = 0;

class CountedBinding : public mdefValueBinding {
public:
  ~CountedBinding() override { ++g_bindingsDeleted; }
  mdefKind* clone() const override {
    CountedBinding* copy = new CountedBinding();
    copy->assign(*this);
    return copy;
  }
};

template <class E>
class CountedEntry : public E {
public:
  ~CountedEntry() override { ++g_entriesDeleted; }
};

class mdefValueLists : public ::testing::Test {
protected:
  void SetUp() override {
    g_bindingsDeleted = 0;
    g_entriesDeleted = 0;
  }
};

TEST_F(mdefValueLists, CellsTakeTheirValuesAndOwnTheirBindings) {
  {
    mdefCellList cells;
    qoRect place;
    place.x = 10;
    place.y = 20;
    place.width = 80;
    place.height = 40;
    mdefCell* knob = cells.appendNew("Rev", &place, new CountedBinding());
    mdefCell* bare = cells.insertNew(0, "Bare", nullptr, nullptr);
    ASSERT_TRUE(knob && bare);
    EXPECT_EQ(cells.indexOf(knob), 1);
    EXPECT_STREQ(knob->label.text(), "Rev");
    EXPECT_EQ(knob->rect.x, 10);
    EXPECT_EQ(knob->rect.height, 40);
    EXPECT_EQ(bare->rect.width, 0);
    EXPECT_EQ(bare->binding, nullptr);

    // A place outside the list: the cell and the binding it took are gone.
    EXPECT_EQ(cells.insertNew(5, "Lost", &place, new CountedBinding()), nullptr);
    EXPECT_EQ(g_bindingsDeleted, 1);
    EXPECT_EQ(cells.count(), 2);

    // A copied list holds clones of its own.
    mdefCellList copy;
    copy.appendNew("old", nullptr, new CountedBinding());
    ASSERT_TRUE(copy.assign(cells));
    EXPECT_EQ(g_bindingsDeleted, 2);
    ASSERT_EQ(copy.count(), 2);
    EXPECT_NE(copy.get(1), knob);
    ASSERT_NE(copy.get(1)->binding, nullptr);
    EXPECT_NE(copy.get(1)->binding, knob->binding);
    EXPECT_EQ(copy.get(1)->rect.width, 80);
    EXPECT_EQ(copy.get(0)->binding, nullptr);

    EXPECT_TRUE(cells.removeAt(1));
    EXPECT_EQ(g_bindingsDeleted, 3);
  }
  // The copy's clone died with its list, once.
  EXPECT_EQ(g_bindingsDeleted, 4);
}

TEST_F(mdefValueLists, CellsPassARemovalToEveryBinding) {
  mdefSegment segment, other;
  mdefParam* vol = segment.append(new mdefParam("vol", "", "n", ""));
  mdefParam* pan = segment.append(new mdefParam("pan", "", "n", ""));
  mdefCellList cells;
  mdefValueBinding* a = new mdefValueBinding();
  mdefValueBinding* b = new mdefValueBinding();
  a->segment = b->segment = &segment;
  a->param = vol;
  b->param = pan;
  cells.appendNew("a", nullptr, a);
  cells.appendNew("none", nullptr, nullptr);
  cells.appendNew("b", nullptr, b);

  EXPECT_TRUE(cells.forgetSecondary(vol));
  EXPECT_EQ(a->param, nullptr);
  EXPECT_EQ(a->segment, &segment);
  EXPECT_EQ(b->param, pan);
  EXPECT_TRUE(cells.forgetPrimary(&other));
  EXPECT_EQ(b->segment, &segment);
  EXPECT_TRUE(cells.forgetPrimary(&segment));
  EXPECT_EQ(b->segment, nullptr);
  EXPECT_EQ(b->param, nullptr);
}

TEST_F(mdefValueLists, ChannelStripColumnsOwnTheirBindings) {
  {
    mdefLayoutList strip;
    mdefLayoutEntry* vol = strip.appendNew("Vol", 40, new CountedBinding());
    mdefLayoutEntry* ch = strip.insertNew(0, "Ch", 24, nullptr);
    ASSERT_TRUE(vol && ch);
    EXPECT_EQ(strip.get(1), vol);
    EXPECT_EQ(vol->width, 40);
    EXPECT_STREQ(ch->label.text(), "Ch");
    EXPECT_EQ(strip.insertNew(3, "Lost", 8, new CountedBinding()), nullptr);
    EXPECT_EQ(g_bindingsDeleted, 1);
    strip.appendNew("Pan", 40, new CountedBinding());
    EXPECT_TRUE(strip.removeAt(1));
    EXPECT_EQ(g_bindingsDeleted, 2);
  }
  EXPECT_EQ(g_bindingsDeleted, 3);
}

TEST_F(mdefValueLists, TablesAreMadeEmptyAndFoundByName) {
  mdefTableList tables;
  mdefTable* pan = tables.appendNew("pan");
  mdefTable* first = tables.insertNew(0, "rev");
  mdefTable* again = tables.appendNew("pan");
  ASSERT_TRUE(pan && first && again);
  EXPECT_EQ(pan->items.count(), 0);
  EXPECT_EQ(tables.findByName("pan"), pan);
  EXPECT_EQ(tables.findByName("rev"), first);
  EXPECT_EQ(tables.findByName("Pan"), nullptr);
  EXPECT_EQ(tables.insertNew(-1, "x"), nullptr);
  EXPECT_EQ(tables.indexOf(again), 2);
}

TEST_F(mdefValueLists, NewOffsetSeriesGenerateAndAreKeptWhateverTheRange) {
  const struct {
    int first, last;
    const char* base;
    const char* step;
    int items;
    const char* lastData;
  } cases[] = {
      {0, 15, "40 10 00", "00 01 00", 16, "40 1F 00"},
      {-1, 3, "00", "01", 0, nullptr},    // range out of bounds
      {0, 128, "00", "01", 0, nullptr},
      {0, 3, "00", "", 0, nullptr},       // no step
      {5, 4, "00", "01", 0, nullptr},     // first above last
      {0, 0, "", "", 0, nullptr},         // as the builder makes its series
  };
  mdefOffsetList list;
  for (const auto& c : cases) {
    mdefOffset* series = list.appendNew("ofs", c.first, c.last, c.base, c.step);
    ASSERT_NE(series, nullptr) << c.first << ".." << c.last;
    EXPECT_EQ(list.get(list.count() - 1), series);
    EXPECT_EQ(series->first, c.first);
    EXPECT_EQ(series->last, c.last);
    EXPECT_STREQ(series->base.text(), c.base);
    EXPECT_STREQ(series->step.text(), c.step);
    ASSERT_EQ(series->items.count(), c.items) << c.first << ".." << c.last;
    if (c.lastData) {
      EXPECT_STREQ(series->items.get(c.items - 1)->data.text(), c.lastData);
    }
  }
  mdefOffset* ch = list.insertNew(1, "ch", 0, 15, "00", "01");
  ASSERT_NE(ch, nullptr);
  EXPECT_EQ(list.findByName("ch"), ch);
  EXPECT_EQ(list.findByName("ofs"), list.get(0));
  EXPECT_EQ(list.insertNew(list.count() + 1, "x", 0, 0, "", ""), nullptr);
}

TEST_F(mdefValueLists, FormatAndOutputFormListsCopyDeeply) {
  mdefExFormatList formats;
  formats.append(new mdefExFormat())->set("gs", "F0 41 dev 42 12 { a data } sum F7");
  formats.append(new mdefExFormat())->set("xg", "F0 43 dev 4C a data F7");
  mdefExFormatList formatCopy;
  formatCopy.append(new CountedEntry<mdefExFormat>());
  ASSERT_TRUE(formatCopy.assign(formats));
  EXPECT_EQ(g_entriesDeleted, 1);
  ASSERT_EQ(formatCopy.count(), 2);
  EXPECT_NE(formatCopy.get(0), formats.get(0));
  EXPECT_STREQ(formatCopy.get(1)->format.text(), "F0 43 dev 4C a data F7");
  formats.get(0)->name = "changed";
  EXPECT_EQ(formatCopy.findByName("gs"), formatCopy.get(0));

  mdefOutFormList forms;
  mdefOutForm* vol = forms.append(new mdefOutForm());
  vol->name = "vol";
  vol->kind = 8;
  vol->exFormat = formats.get(0);
  vol->exParts[0] = "40 10 19";
  mdefOutFormList formCopy;
  formCopy.append(new CountedEntry<mdefOutForm>());
  formCopy.append(new CountedEntry<mdefOutForm>());
  ASSERT_TRUE(formCopy.assign(forms));
  EXPECT_EQ(g_entriesDeleted, 3);
  ASSERT_EQ(formCopy.count(), 1);
  EXPECT_NE(formCopy.get(0), vol);
  EXPECT_EQ(formCopy.get(0)->kind, 8);
  EXPECT_STREQ(formCopy.get(0)->exParts[0].text(), "40 10 19");
  // References are shared, not cloned.
  EXPECT_EQ(formCopy.get(0)->exFormat, formats.get(0));
  EXPECT_EQ(formCopy.findByName("vol"), formCopy.get(0));
}

// Through the real definition: a segment and a parameter about to be
// removed reach a value binding in a system control and one in a channel
// control; bindings on other entries keep theirs.
TEST_F(mdefValueLists, DefinitionForgetReachesSystemAndChannelBindings) {
  mdefDef d;
  mdefSegment* reverb = d.sysSegments.append(new mdefSegment("Reverb", "rev"));
  mdefSegment* part = d.chSegments.append(new mdefSegment("Part", "v.part"));
  mdefParam* time = reverb->append(new mdefParam("time", "", "n", ""));
  mdefParam* level = reverb->append(new mdefParam("level", "", "n", ""));
  mdefParam* vol = part->append(new mdefParam("vol", "", "n", ""));

  mdefVarNoControl* sysControl = new mdefVarNoControl();
  d.sysPages.append(new mdefControlBase(1));  // a control with no cells
  d.sysPages.append(sysControl);
  mdefValueBinding* sysTime = new mdefValueBinding();
  sysTime->segment = reverb;
  sysTime->param = time;
  mdefValueBinding* sysLevel = new mdefValueBinding();
  sysLevel->segment = reverb;
  sysLevel->param = level;
  sysControl->layout.appendNew("time", nullptr, sysTime);
  sysControl->layout.appendNew("level", nullptr, sysLevel);

  mdefVarMsbLsbControl* chControl = new mdefVarMsbLsbControl();
  d.chPages.append(chControl);
  mdefValueBinding* chVol = new mdefValueBinding();
  chVol->segment = part;
  chVol->param = vol;
  mdefValueBinding* chTime = new mdefValueBinding();
  chTime->segment = reverb;
  chTime->param = time;
  chControl->layout.appendNew("vol", nullptr, chVol);
  chControl->layout.appendNew("time", nullptr, chTime);

  EXPECT_TRUE(d.forgetParam(time));
  EXPECT_EQ(sysTime->param, nullptr);
  EXPECT_EQ(sysTime->segment, reverb);
  EXPECT_EQ(chTime->param, nullptr);
  EXPECT_EQ(sysLevel->param, level);
  EXPECT_EQ(chVol->param, vol);

  EXPECT_TRUE(d.forgetSegment(part));
  EXPECT_EQ(chVol->segment, nullptr);
  EXPECT_EQ(chVol->param, nullptr);
  EXPECT_EQ(sysLevel->segment, reverb);

  EXPECT_TRUE(d.forgetSegment(reverb));
  EXPECT_EQ(sysLevel->segment, nullptr);
  EXPECT_EQ(sysLevel->param, nullptr);
  EXPECT_EQ(chTime->segment, nullptr);
}

}  // namespace
