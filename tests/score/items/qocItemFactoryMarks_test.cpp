// The item texts of the trill, arpeggio, grace note, pedal, fermata, memo
// and rehearsal marks: the class each makes with the values it sets, and
// the free-compatibility answers.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "qocItemArp.h"
#include "qocItemAtk.h"
#include "qocItemFactory.h"
#include "qocItemFermata.h"
#include "qocItemMemo.h"
#include "qocItemPed.h"
#include "qocItemPedSenza.h"
#include "qocItemReh.h"
#include "qocItemTr.h"

namespace {

// One item text and the answers expected from the item it makes. Each list names just the answers
// checked for that row, so an empty list checks nothing and does not claim that the item lacks
// such values.
struct MarkText {
  const char* itemText;
  // Points to a typeid object, which lives until the program ends, so the table may keep its
  // address.
  const std::type_info* type;
  std::vector<std::pair<const char*, const char*>> keys;  // getProperty
  std::vector<std::pair<int, int>> params;                 // param
  std::vector<std::pair<int, int>> switches;               // paramSwitch
};

// Rows with a bare word pin the defaults; the others show how words change them. Some settings are
// read by two roads: "arp.d" answers "d" for the key dir and 1 for parameter 1, where upward is
// -1. For the trill, parameter 1 is 0 with note.key off, 3 for +1 and 2 for -1, each with
// trans2=1.
const MarkText kMarkTexts[] = {
    {"tr", &typeid(qocItemTr), {{"len", "32"}, {"note.key", "off"}}, {{1, 0}, {2, 32}}, {{3, 0}, {4, 0}}},
    {"tr\tlen=32", &typeid(qocItemTr), {{"len", "32"}}, {{2, 32}}, {}},
    {"tr\tnote.key=+1\ttrans2=1\tlen=32", &typeid(qocItemTr), {{"note.key", "+1"}}, {{1, 3}, {2, 32}}, {}},
    {"tr\tnote.key=-1\ttrans2=1\tlen=32", &typeid(qocItemTr), {{"note.key", "-1"}}, {{1, 2}}, {}},
    {"arp", &typeid(qocItemArp), {{"dir", "u"}, {"len", "8"}}, {{1, -1}, {2, 8}}, {{3, 1}, {5, 0}}},
    {"arp.u", &typeid(qocItemArp), {{"dir", "u"}}, {{1, -1}}, {}},
    {"arp.d", &typeid(qocItemArp), {{"dir", "d"}}, {{1, 1}}, {}},
    {"atk", &typeid(qocItemAtk), {{"len", "32"}, {"short", "0"}}, {{1, 32}, {2, 0}, {4, -25}}, {{3, 0}, {4, 1}}},
    {"atk.s", &typeid(qocItemAtk), {{"short", "1"}}, {{2, 1}}, {}},
    {"atk\tlen=8\tbase=note\tvelo=-25", &typeid(qocItemAtk), {{"len", "8"}}, {{1, 8}, {3, 100}, {4, -25}},
     {{3, 1}}},
    {"atk.s\tlen=32\tbase=atk\tvelo=-25", &typeid(qocItemAtk), {{"short", "1"}}, {{3, 0}, {4, -25}}, {{3, 1}}},
    {"ped", &typeid(qocItemPed), {{"text", ""}}, {{1, 127}}, {{1, 1}, {2, 0}}},
    {"ped.sos", &typeid(qocItemPed), {{"text", "sostenuto ped."}}, {{1, 127}}, {}},
    {"ped.freeze", &typeid(qocItemPed), {{"text", "freeze ped."}}, {}, {}},
    {"ped.senza", &typeid(qocItemPedSenza), {{"text", ""}}, {}, {}},
    {"fermata", &typeid(qocItemFermata), {}, {}, {{1, 1}}},
    {"memo", &typeid(qocItemMemo), {{"text", ""}, {"font", "normal"}, {"align", "left"}}, {{2, 0}}, {}},
    {"memo\ttext=練習番号\tstyle=small", &typeid(qocItemMemo), {{"text", "練習番号"}, {"font", "small"}},
     {{2, 1}}, {}},
    {"reh", &typeid(qocItemReh), {{"text", ""}}, {{1, 2}, {3, 0}, {4, 1}, {5, 0}}, {}},
    {"reh\tdisp=alpha", &typeid(qocItemReh), {}, {{1, 2}}, {}},
    {"reh\tdisp=alpha\tsub.sw=1\tsub=1", &typeid(qocItemReh), {}, {{1, 2}, {3, 1}, {5, 1}}, {}},
    {"reh\tdisp=alpha\ttext=Intro.", &typeid(qocItemReh), {{"text", "Intro."}}, {{1, 2}}, {}},
    {"reh\tdisp=text\ttext=Intro.", &typeid(qocItemReh), {{"text", "Intro."}}, {{1, 1}}, {}},
};

TEST(qocItemFactoryMarks, ItemTextsMakeTheirClassWithTheirValues) {
  qocItemFactory factory;
  for (const MarkText& m : kMarkTexts) {
    // Names the item text in each failure below, since those messages carry just a key or a
    // number.
    SCOPED_TRACE(m.itemText);
    std::unique_ptr<qocItem> item(factory.createFromText(m.itemText));
    ASSERT_NE(item, nullptr);
    // Compares the exact class, so an item of a derived class would fail too. The null check has
    // to come first, because typeid on a dereferenced null pointer throws.
    EXPECT_TRUE(typeid(*item) == *m.type);
    for (const auto& k : m.keys) EXPECT_STREQ(item->getProperty(k.first).text(), k.second) << k.first;
    for (const auto& p : m.params) EXPECT_EQ(item->param(p.first), p.second) << "param " << p.first;
    for (const auto& s : m.switches) EXPECT_EQ(item->paramSwitch(s.first), s.second) << "switch " << s.first;
  }
}

// None of these marks has a place in the free-compatible text formats.
TEST(qocItemFactoryMarks, FreeCompatibleFormatsHoldNoneOfThem) {
  qocItemFactory factory;
  // Type codes of the mark classes in the table above, made here without any words, so the answer
  // is checked on plain default items.
  const struct {
    int code;
    bool incompatible;
  } answers[] = {{7, true}, {28, true}, {30, true}, {31, true}, {32, true}, {33, true}, {49, true}, {62, true}};
  for (const auto& a : answers) {
    std::unique_ptr<qocItem> item(factory.createByCode(a.code));
    ASSERT_NE(item, nullptr) << a.code;
    EXPECT_EQ(item->isFreeIncompatible(), a.incompatible) << a.code;
  }
  // The same question for items made from text, to show that presets and words such as "len=8" do
  // not change the answer.
  for (const MarkText& m : kMarkTexts) {
    std::unique_ptr<qocItem> item(factory.createFromText(m.itemText));
    EXPECT_TRUE(item->isFreeIncompatible()) << m.itemText;
  }
}

}  // namespace
