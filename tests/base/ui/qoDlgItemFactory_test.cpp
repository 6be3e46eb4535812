// The dialog item factory: which kind each operation makes, which fields
// its arguments fill, the defaults it leaves and the ownership mark.
#include "qoDlgItemFactory.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <typeinfo>

#include "qoFrameChoice.h"
#include "qoItemButton.h"
#include "qoItemCheck.h"
#include "qoItemCurveGraph.h"
#include "qoItemLabel.h"
#include "qoItemNumber.h"
#include "qoItemRadio.h"
#include "qoItemRiseFall.h"
#include "qoItemSlider.h"
#include "qoItemTable.h"
#include "qoItemText.h"

namespace {

// Takes the raw pointer a factory call returns into a unique_ptr, so the item is deleted at the
// end of the test or as soon as the variable is assigned again.
std::unique_ptr<qoFrameItem> own(qoFrameItem* item) { return std::unique_ptr<qoFrameItem>(item); }

// Every kind the factory knows, by number: the class made, through its own
// operation and by number.
TEST(qoDlgItemFactory, MakesEveryKindByItsNumber) {
  qoDlgItemFactory factory;
  // One row for each kind. The type is held by reference because type_info cannot be copied;
  // objects named by typeid live for the whole program. The lambdas capture the factory by
  // reference, so it has to be declared before the table and outlive it.
  struct Case {
    int kind;
    const std::type_info& type;
    std::function<qoFrameItem*()> make;
  } cases[] = {
      {3, typeid(qoItemLabel), [&] { return factory.createKind3("", 1); }},
      {4, typeid(qoItemCheck), [&] { return factory.createKind4(""); }},
      {5, typeid(qoItemRadio), [&] { return factory.createKind5(0, ""); }},
      {6, typeid(qoFrameChoice), [&] { return factory.createKind6(); }},
      {7, typeid(qoItemText), [&] { return factory.createKind7(); }},
      {8, typeid(qoItemButton), [&] { return factory.createKind8("", -1); }},
      {9, typeid(qoItemSlider), [&] { return factory.createKind9(-100, 100); }},
      {10, typeid(qoItemNumber), [&] { return factory.createKind10(-100, 100); }},
      {11, typeid(qoItemTable), [&] { return factory.createKind11(); }},
      {12, typeid(qoItemCurveGraph), [&] { return factory.createKind12(-100, 100, 0); }},
      {13, typeid(qoItemRiseFall), [&] { return factory.createKind13(); }},
  };
  // Each kind is made twice, once by its own operation and once by createByKind, and both items
  // must pass the same checks. The null check uses ASSERT because the lines after it dereference
  // the item.
  for (const Case& c : cases) {
    std::unique_ptr<qoFrameItem> made[] = {own(c.make()), own(factory.createByKind(c.kind))};
    for (const std::unique_ptr<qoFrameItem>& item : made) {
      ASSERT_NE(nullptr, item) << c.kind;
      EXPECT_EQ(c.kind, item->kind);
      // typeid on the dereferenced item gives its dynamic type and needs an exact match. A
      // dynamic_cast would also accept a class derived from the expected one.
      EXPECT_EQ(c.type, typeid(*item)) << c.kind;
      EXPECT_TRUE(item->groupOwned) << c.kind;
      EXPECT_EQ(-1, item->id);
    }
  }
}

// The known numbers run from 3 to 13, so 2 and 14 test both edges. An unknown number gives a null
// pointer, which a caller has to check before using the item.
TEST(qoDlgItemFactory, NoItemForNumbersItDoesNotKnow) {
  qoDlgItemFactory factory;
  // 1 and 2 (group box and border) are not made here.
  for (int kind : {-1, 0, 1, 2, 14, 100})
    EXPECT_EQ(nullptr, factory.createByKind(kind)) << kind;
}

// The base constructor leaves the mark off; only the factory sets it.
TEST(qoDlgItemFactory, ItemsMadeElsewhereAreNotMarked) {
  qoItemLabel label;
  EXPECT_FALSE(label.groupOwned);
}

TEST(qoDlgItemFactory, LabelTextAndValues) {
  qoDlgItemFactory factory;
  // This form takes no colour, so the label keeps colour 0; the second argument is the alignment.
  auto ok = own(factory.createKind3("OK", 2));
  qoItemLabel* label = dynamic_cast<qoItemLabel*>(ok.get());
  ASSERT_NE(nullptr, label);
  EXPECT_STREQ("OK", label->text.text());
  EXPECT_EQ(0u, label->colour);
  EXPECT_EQ(2, label->alignment);

  auto pair = own(factory.createKind3Pair("音量", 0x0000FF, 1));
  label = dynamic_cast<qoItemLabel*>(pair.get());
  ASSERT_NE(nullptr, label);
  // The expected bytes are the two characters in Shift-JIS, two bytes each. Written as escapes,
  // they do not depend on the encoding of this source file.
  EXPECT_STREQ("\x89\xB9\x97\xCA", label->text.text());
  EXPECT_EQ(0x0000FFu, label->colour);
  EXPECT_EQ(1, label->alignment);
}

TEST(qoDlgItemFactory, ButtonCheckAndRadio) {
  qoDlgItemFactory factory;
  auto made = own(factory.createKind8("Apply", 2));
  qoItemButton* button = dynamic_cast<qoItemButton*>(made.get());
  ASSERT_NE(nullptr, button);
  EXPECT_STREQ("Apply", button->text.text());
  EXPECT_EQ(2, button->alignment);
  EXPECT_EQ(0, button->pressed);

  // Assigning to made deletes the previous item, so button dangles from here on. Each typed
  // pointer in this test is read only before the next assignment.
  made = own(factory.createKind4("Loop"));
  qoItemCheck* check = dynamic_cast<qoItemCheck*>(made.get());
  ASSERT_NE(nullptr, check);
  EXPECT_STREQ("Loop", check->text.text());
  EXPECT_EQ(0, check->state);

  made = own(factory.createKind5(3, "Minor"));
  qoItemRadio* radio = dynamic_cast<qoItemRadio*>(made.get());
  ASSERT_NE(nullptr, radio);
  EXPECT_EQ(3, radio->group);
  EXPECT_STREQ("Minor", radio->text.text());
  EXPECT_EQ(0, radio->checked);
}

TEST(qoDlgItemFactory, RangesAndValues) {
  qoDlgItemFactory factory;
  // The arguments are the minimum and the maximum, in that order. The value is not an argument and
  // starts at 0.
  auto made = own(factory.createKind10(0, 127));
  qoItemNumber* number = dynamic_cast<qoItemNumber*>(made.get());
  ASSERT_NE(nullptr, number);
  EXPECT_EQ(0, number->minimum);
  EXPECT_EQ(127, number->maximum);
  EXPECT_EQ(0, number->value);

  made = own(factory.createKind9(-64, 63));
  qoItemSlider* slider = dynamic_cast<qoItemSlider*>(made.get());
  ASSERT_NE(nullptr, slider);
  EXPECT_EQ(-64, slider->minimum);
  EXPECT_EQ(63, slider->maximum);
  EXPECT_EQ(0, slider->value);

  made = own(factory.createKind12(0, 200, 75));
  // The third argument goes to the marker alone: 75 must not turn up in the levels or the
  // curvature, which stay 0.
  qoItemCurveGraph* graph = dynamic_cast<qoItemCurveGraph*>(made.get());
  ASSERT_NE(nullptr, graph);
  EXPECT_EQ(0, graph->minimum);
  EXPECT_EQ(200, graph->maximum);
  EXPECT_EQ(75, graph->marker);
  EXPECT_EQ(0, graph->startLevel);
  EXPECT_EQ(0, graph->endLevel);
  EXPECT_EQ(0, graph->curvature);
}

}  // namespace
