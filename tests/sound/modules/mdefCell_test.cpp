#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "mdefCell.h"
#include "mdefChannelBinding.h"
#include "mdefInstBinding.h"
#include "mdefItemBinding.h"
#include "mdefKind.h"
#include "mdefLayoutEntry.h"
#include "mdefOutForm.h"
#include "mdefParam.h"
#include "mdefSegment.h"
#include "mdefTable.h"
#include "mdefValueBinding.h"

namespace mdefCellTest {

// A binding that can be cloned and records, per object, how often it was
// deleted: a binding deleted twice shows as 2, a leaked one as 0.
class CountedBinding : public mdefKind {
public:
  explicit CountedBinding(std::map<int, int>* deaths) : deaths(deaths), serial(nextSerial()) {
    kind = 3;  // a value control's kind, but no value binding: no table
    (*deaths)[serial] = 0;
  }
  ~CountedBinding() override { ++(*deaths)[serial]; }
  mdefKind* clone() const override { return new CountedBinding(deaths); }

  static int nextSerial() {
    static int serial = 0;
    return ++serial;
  }

  std::map<int, int>* deaths;
  int serial;
};

// Every binding made was deleted exactly once.
void expectEachDeletedOnce(const std::map<int, int>& deaths) {
  for (const auto& entry : deaths) EXPECT_EQ(entry.second, 1) << "binding " << entry.first;
}

int serialOf(const mdefCell& cell) {
  CountedBinding* binding = dynamic_cast<CountedBinding*>(cell.binding);
  return binding ? binding->serial : 0;
}

TEST(mdefCell, ValuesConstructorCopiesLabelAndRectangleAndTakesTheBinding) {
  std::map<int, int> deaths;
  qoRect place(10, 20, 80, 40);
  CountedBinding* binding = new CountedBinding(&deaths);
  {
    mdefCell cell("Level", &place, binding);
    EXPECT_EQ(std::string(cell.label.text()), "Level");
    EXPECT_TRUE(cell.rect.equalsValues(10, 20, 80, 40));
    EXPECT_EQ(cell.binding, binding);
    place.set(0, 0, 1, 1);
    EXPECT_TRUE(cell.rect.equalsValues(10, 20, 80, 40));

    mdefCell bare("", nullptr, nullptr);
    EXPECT_TRUE(bare.rect.equalsValues(0, 0, 0, 0));
    EXPECT_EQ(bare.binding, nullptr);
    EXPECT_EQ(deaths[binding->serial], 0);
  }
  expectEachDeletedOnce(deaths);
  EXPECT_EQ(deaths.size(), 1u);
}

// A copied cell owns a clone of its own: destroying source and copy in
// either order deletes every binding once.
TEST(mdefCell, CloneHoldsItsOwnBindingAndLabel) {
  std::map<int, int> deaths;
  qoRect place(1, 2, 80, 40);
  mdefCell* source = new mdefCell("Pan", &place, new CountedBinding(&deaths));
  mdefCell* copy = source->clone();
  ASSERT_NE(copy, nullptr);
  ASSERT_NE(copy->binding, nullptr);
  EXPECT_NE(copy->binding, source->binding);
  EXPECT_NE(serialOf(*copy), serialOf(*source));
  EXPECT_TRUE(copy->rect.equals(&source->rect));
  EXPECT_EQ(copy->label, source->label);

  mdefCell* copyOfCopy = copy->clone();
  ASSERT_NE(copyOfCopy, nullptr);
  source->label = "changed";
  source->rect.set(0, 0, 0, 0);
  delete source;
  EXPECT_EQ(std::string(copy->label.text()), "Pan");
  EXPECT_TRUE(copy->rect.equalsValues(1, 2, 80, 40));
  delete copyOfCopy;
  delete copy;
  EXPECT_EQ(deaths.size(), 3u);
  expectEachDeletedOnce(deaths);
}

TEST(mdefCell, AssignReplacesTheBindingOnlyWhenTheOtherHasOne) {
  struct Case {
    const char* what;
    int sourceBinding;  // 0 none, 1 cloneable, 2 a channel binding, which has no clone
    bool targetKeeps;   // the target's earlier binding survives
    bool targetHasClone;
  } cases[] = {
      {"other without binding", 0, true, false},
      {"other with a cloneable binding", 1, false, true},
      {"other with a binding that has no clone", 2, false, false},
  };
  for (const Case& c : cases) {
    std::map<int, int> deaths;
    {
      qoRect place(5, 6, 70, 30);
      mdefKind* sourceBinding = c.sourceBinding == 1   ? static_cast<mdefKind*>(new CountedBinding(&deaths))
                                : c.sourceBinding == 2 ? new mdefChannelBinding()
                                                       : nullptr;
      mdefCell source("from", &place, sourceBinding);
      CountedBinding* earlier = new CountedBinding(&deaths);
      int earlierSerial = earlier->serial;
      mdefCell target("to", nullptr, earlier);

      EXPECT_TRUE(target.assign(source)) << c.what;
      EXPECT_EQ(std::string(target.label.text()), "from") << c.what;
      EXPECT_TRUE(target.rect.equalsValues(5, 6, 70, 30)) << c.what;
      EXPECT_EQ(deaths[earlierSerial], c.targetKeeps ? 0 : 1) << c.what;
      if (c.targetKeeps) {
        EXPECT_EQ(target.binding, earlier) << c.what;
      }
      if (c.targetHasClone) {
        ASSERT_NE(target.binding, nullptr) << c.what;
        EXPECT_NE(target.binding, source.binding) << c.what;
      }
      if (!c.targetKeeps && !c.targetHasClone) {
        EXPECT_EQ(target.binding, nullptr) << c.what;
      }
    }
    expectEachDeletedOnce(deaths);
  }
}

TEST(mdefCell, AssignFromItselfKeepsItsBinding) {
  std::map<int, int> deaths;
  {
    mdefCell cell("self", nullptr, new CountedBinding(&deaths));
    mdefKind* held = cell.binding;
    EXPECT_TRUE(cell.assign(cell));
    EXPECT_EQ(cell.binding, held);
    EXPECT_EQ(deaths.begin()->second, 0);
  }
  expectEachDeletedOnce(deaths);
}

// Repeated copies back and forth: whatever the path, no binding is deleted
// twice or left behind.
TEST(mdefCell, EveryBindingIsDeletedOnceThroughRepeatedCopies) {
  std::map<int, int> deaths;
  {
    mdefCell a("a", nullptr, new CountedBinding(&deaths));
    mdefCell b("b", nullptr, new CountedBinding(&deaths));
    mdefCell empty;
    for (int round = 0; round < 4; ++round) {
      a.assign(b);
      b.assign(a);
      a.assign(empty);
      std::unique_ptr<mdefCell> copy(a.clone());
      b.assign(*copy);
    }
    EXPECT_NE(a.binding, b.binding);
  }
  EXPECT_GT(deaths.size(), 2u);
  expectEachDeletedOnce(deaths);
}

TEST(mdefCell, ExtentAddsTheCaptionBelowTheRectangle) {
  mdefTable table("names");
  struct Case {
    const char* what;
    int width, height;
    int binding;  // 0 none, 1 channel, 2 instrument, 3 value, 4 item, 5 kind 3 of another class
    bool withTable;
    int extentWidth, extentHeight;
  } cases[] = {
      {"no binding", 80, 40, 0, false, 80, 56},
      {"item binding with a table", 80, 40, 4, true, 80, 76},
      {"value binding without a table", 80, 40, 3, false, 80, 56},
      {"value binding with a table", 80, 40, 3, true, 80, 76},
      {"item binding without a table", 80, 40, 4, false, 80, 56},
      {"channel binding", 50, 20, 1, false, 50, 36},
      {"instrument binding", 220, 20, 2, false, 220, 36},
      {"kind 3 that is no value binding", 80, 40, 5, false, 80, 56},
      {"empty rectangle", 0, 0, 0, false, 0, 16},
  };
  std::map<int, int> deaths;
  for (const Case& c : cases) {
    mdefKind* binding = nullptr;
    if (c.binding == 1) binding = new mdefChannelBinding();
    if (c.binding == 2) binding = new mdefInstBinding();
    if (c.binding == 3) {
      mdefValueBinding* value = new mdefValueBinding();
      value->table = c.withTable ? &table : nullptr;
      binding = value;
    }
    if (c.binding == 4) {
      mdefItemBinding* item = new mdefItemBinding();
      item->table = c.withTable ? &table : nullptr;
      binding = item;
    }
    if (c.binding == 5) binding = new CountedBinding(&deaths);
    qoRect place(3, 4, c.width, c.height);
    mdefCell cell("", &place, binding);
    int width = -1;
    int height = -1;
    EXPECT_TRUE(cell.extent(width, height)) << c.what;
    EXPECT_EQ(width, c.extentWidth) << c.what;
    EXPECT_EQ(height, c.extentHeight) << c.what;
  }
}

TEST(mdefLayoutEntry, DeletesItsBindingOnce) {
  std::map<int, int> deaths;
  {
    mdefLayoutEntry entry("Vol", 60, new CountedBinding(&deaths));
    EXPECT_EQ(std::string(entry.label.text()), "Vol");
    EXPECT_EQ(entry.width, 60);
    ASSERT_NE(entry.binding, nullptr);
    mdefLayoutEntry bare;
    EXPECT_EQ(bare.binding, nullptr);
    EXPECT_EQ(bare.width, 0);
    EXPECT_EQ(std::string(bare.label.text()), "");
  }
  EXPECT_EQ(deaths.size(), 1u);
  expectEachDeletedOnce(deaths);
}

TEST(mdefKind, KindsAndClonesOfTheBindingClasses) {
  mdefTable table;
  mdefSegment segment;
  mdefParam param;
  struct Case {
    const char* what;
    std::unique_ptr<mdefKind> binding;
    int kind;
    bool clones;
  };
  mdefValueBinding* value = new mdefValueBinding();
  value->segment = &segment;
  value->param = &param;
  value->table = &table;
  mdefItemBinding* item = new mdefItemBinding();
  item->table = &table;
  Case cases[] = {
      {"base", std::unique_ptr<mdefKind>(new mdefKind()), 0, false},
      {"channel", std::unique_ptr<mdefKind>(new mdefChannelBinding()), 1, false},
      {"instrument", std::unique_ptr<mdefKind>(new mdefInstBinding()), 2, false},
      {"value", std::unique_ptr<mdefKind>(value), 3, true},
      {"item", std::unique_ptr<mdefKind>(item), 4, true},
  };
  for (Case& c : cases) {
    EXPECT_EQ(c.binding->kind, c.kind) << c.what;
    std::unique_ptr<mdefKind> copy(c.binding->clone());
    EXPECT_EQ(copy != nullptr, c.clones) << c.what;
    if (copy) {
      EXPECT_NE(copy.get(), c.binding.get()) << c.what;
      EXPECT_EQ(copy->kind, c.kind) << c.what;
    }
  }
  std::unique_ptr<mdefKind> valueCopy(value->clone());
  mdefValueBinding* v = dynamic_cast<mdefValueBinding*>(valueCopy.get());
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v->segment, &segment);
  EXPECT_EQ(v->param, &param);
  EXPECT_EQ(v->table, &table);
  std::unique_ptr<mdefKind> itemCopy(item->clone());
  mdefItemBinding* i = dynamic_cast<mdefItemBinding*>(itemCopy.get());
  ASSERT_NE(i, nullptr);
  EXPECT_EQ(i->table, &table);
}

// A binding copies only from its own class; the base copies nothing and
// its kind stays.
TEST(mdefKind, AssignAcrossClasses) {
  mdefTable table;
  mdefValueBinding value;
  value.table = &table;
  mdefItemBinding item;
  EXPECT_FALSE(item.assign(value));
  EXPECT_EQ(item.table, nullptr);
  EXPECT_FALSE(value.assign(item));
  EXPECT_EQ(value.table, &table);
  mdefChannelBinding channel;
  EXPECT_TRUE(channel.assign(value));
  EXPECT_EQ(channel.kind, 1);
}

// forgetPrimary drops the segment and with it the parameter, only when
// the segment is the binding's own; forgetSecondary drops the parameter.
TEST(mdefValueBinding, ForgetsOnlyItsOwnSegmentAndParameter) {
  mdefSegment own;
  mdefSegment other;
  mdefParam ownParam;
  mdefParam otherParam;
  mdefTable table;
  mdefOutForm form;
  struct Case {
    const char* what;
    bool primary;
    const void* removed;
    bool keepsSegment, keepsParam;
  } cases[] = {
      {"another segment", true, &other, true, true},
      {"its segment", true, &own, false, false},
      {"no segment", true, nullptr, true, true},
      {"another parameter", false, &otherParam, true, true},
      {"its parameter", false, &ownParam, true, false},
      {"no parameter", false, nullptr, true, true},
  };
  for (const Case& c : cases) {
    mdefValueBinding binding;
    binding.segment = &own;
    binding.param = &ownParam;
    binding.table = &table;
    binding.outForm = &form;
    mdefKind& base = binding;
    bool answer = c.primary ? base.forgetPrimary(static_cast<const mdefSegment*>(c.removed))
                            : base.forgetSecondary(static_cast<const mdefParam*>(c.removed));
    EXPECT_TRUE(answer) << c.what;
    EXPECT_EQ(binding.segment, c.keepsSegment ? &own : nullptr) << c.what;
    EXPECT_EQ(binding.param, c.keepsParam ? &ownParam : nullptr) << c.what;
    EXPECT_EQ(binding.table, &table) << c.what;
    // The form belongs to the segment and goes only with it.
    EXPECT_EQ(binding.outForm, c.keepsSegment ? &form : nullptr) << c.what;
  }
  // The other classes refer to no segment: nothing to clear, true.
  mdefItemBinding item;
  item.table = &table;
  EXPECT_TRUE(item.forgetPrimary(&own));
  EXPECT_TRUE(item.forgetSecondary(&ownParam));
  EXPECT_EQ(item.table, &table);
  mdefKind base;
  EXPECT_TRUE(base.forgetPrimary(&own));
  EXPECT_TRUE(base.forgetSecondary(&ownParam));
}

}  // namespace mdefCellTest
