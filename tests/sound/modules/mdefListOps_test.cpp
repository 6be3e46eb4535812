// The container operations every owning list of a definition shares, run
// over each list class with elements whose destructor is counted, so a
// removal or a reset shows exactly which elements died.
#include "mdefListOps.h"

#include <gtest/gtest.h>

#include "mdefChCommand.h"
#include "mdefChCommandList.h"
#include "mdefControlBase.h"
#include "mdefControlList.h"
#include "mdefExFormat.h"
#include "mdefExFormatList.h"
#include "mdefKey.h"
#include "mdefKeyList.h"
#include "mdefListItem.h"
#include "mdefListItemList.h"
#include "mdefOutForm.h"
#include "mdefOutFormList.h"
#include "mdefProgram.h"
#include "mdefProgramList.h"
#include "mdefSegMap.h"
#include "mdefSegMapList.h"
#include "mdefSegment.h"
#include "mdefSegmentList.h"
#include "mdefSetupBlock.h"
#include "mdefSetupBlockList.h"
#include "mdefSysCommand.h"
#include "mdefSysCommandList.h"
#include "mdefTone.h"
#include "mdefToneList.h"
#include "mdefVarMsbLsbParamList.h"
#include "mdefVarMsbLsbParamSet.h"
#include "mdefVarNoParamList.h"
#include "mdefVarNoParamSet.h"
#include "mdefVInst.h"
#include "mdefVInstList.h"
#include "mdefVPerc.h"
#include "mdefVPercList.h"

namespace {

// Shared by all tests here. Only Counted elements raise it, so a test that reads it must first set
// it to 0.
int g_deleted = 0;

// An element of list L whose deletion is counted.
template <class E>
class Counted : public E {
public:
  // The override compiles only if E has a virtual destructor, which is also what lets a list that
  // deletes through an E pointer reach this count.
  ~Counted() override { ++g_deleted; }
};

// A typed test takes a single type per run, so the list class and its element class travel
// together in one.
template <class L, class E>
struct ListCase {
  typedef L List;
  typedef E Element;
};

template <class C>
class mdefListProtocol : public ::testing::Test {
protected:
  typedef typename C::List List;
  typedef typename C::Element Element;
  void SetUp() override { g_deleted = 0; }
  // Returned as a plain Element pointer, the form the lists take. The caller must hand it to a
  // list, which then owns it, even when the list refuses the place.
  Element* make() { return new Counted<Element>(); }
};

// The protocol test is compiled and run once for each pair. A list class added here needs the same
// operations, a reachable items member and an element that can be built without arguments.
typedef ::testing::Types<
    ListCase<mdefExFormatList, mdefExFormat>, ListCase<mdefToneList, mdefTone>,
    ListCase<mdefProgramList, mdefProgram>, ListCase<mdefSegmentList, mdefSegment>,
    ListCase<mdefSegMapList, mdefSegMap>, ListCase<mdefVarMsbLsbParamList, mdefVarMsbLsbParamSet>,
    ListCase<mdefVarNoParamList, mdefVarNoParamSet>, ListCase<mdefControlList, mdefControlBase>,
    ListCase<mdefSysCommandList, mdefSysCommand>, ListCase<mdefChCommandList, mdefChCommand>,
    ListCase<mdefSetupBlockList, mdefSetupBlock>, ListCase<mdefKeyList, mdefKey>,
    ListCase<mdefOutFormList, mdefOutForm>, ListCase<mdefListItemList, mdefListItem>,
    ListCase<mdefVInstList, mdefVInst>, ListCase<mdefVPercList, mdefVPerc>>
    AllLists;
TYPED_TEST_SUITE(mdefListProtocol, AllLists);

TYPED_TEST(mdefListProtocol, InsertGetIndexRemoveAndDelete) {
  typedef typename TestFixture::Element Element;
  int survivors = 0;
  {
    // The inner block ends the list's life before the last check, so that its destructor can be
    // counted.
    typename TestFixture::List list;
    Element* a = list.append(this->make());
    Element* c = list.append(this->make());
    // c was appended second, so inserting at 1 puts b between the two and moves c to place 2.
    Element* b = list.insertAt(1, this->make());
    ASSERT_TRUE(a && b && c);
    ASSERT_EQ(list.count(), 3);
    EXPECT_EQ(list.get(0), a);
    EXPECT_EQ(list.get(1), b);
    EXPECT_EQ(list.get(2), c);

    // Outside the list: none, and nothing removed.
    for (int index : {-1, 3}) {
      EXPECT_EQ(list.get(index), nullptr) << index;
      EXPECT_FALSE(list.removeAt(index)) << index;
    }
    EXPECT_EQ(list.count(), 3);
    EXPECT_EQ(g_deleted, 0);

    EXPECT_EQ(list.indexOf(c), 2);
    EXPECT_EQ(list.indexOf(nullptr), -1);
    // A plain Element and not a Counted one, so its end at the close of the block does not disturb
    // the count.
    Element stranger;
    EXPECT_EQ(list.indexOf(&stranger), -1);
    // The same pointer twice (never done by the system, but the answer is
    // the first place).
    list.items.append(a);
    EXPECT_EQ(list.indexOf(a), 0);
    // The extra pointer must go before the list next deletes anything, or a would be deleted
    // twice. Removing it through items drops the slot without deleting the element, which the
    // count of 1 below confirms.
    list.items.removeAt(3);

    // Removing deletes that one element and closes the gap.
    EXPECT_TRUE(list.removeAt(1));
    // The removed element is b, and c moves down from place 2 to place 1.
    EXPECT_EQ(g_deleted, 1);
    ASSERT_EQ(list.count(), 2);
    EXPECT_EQ(list.get(1), c);

    // An index past the end refuses the entry and deletes it: the list
    // took it over, and nothing handed over leaks.
    EXPECT_EQ(list.insertAt(5, this->make()), nullptr);
    EXPECT_EQ(list.insertAt(-1, this->make()), nullptr);
    // One deletion from removeAt and one for each of the two refused entries.
    EXPECT_EQ(g_deleted, 3);
    // A null entry is turned away and takes up no place, so the count stays at 2.
    EXPECT_EQ(list.append(nullptr), nullptr);
    EXPECT_EQ(list.count(), 2);

    EXPECT_TRUE(list.deleteAll());
    EXPECT_EQ(list.count(), 0);
    // The three deletions so far plus a and c, the two elements still held.
    EXPECT_EQ(g_deleted, 5);
    list.append(this->make());
    list.append(this->make());
    // Stands at 5 here. The two elements just appended show that the list can be used again after
    // deleteAll, and the end of the block should bring the count to 7.
    survivors = g_deleted;
  }
  // The list's own end deletes what it still holds.
  EXPECT_EQ(g_deleted, survivors + 2);
}

// Name lookups: which text each list compares, and the first of two equal
// ones wins.
template <class L, class E>
void expectFindsByName(qoStr E::*member, qoStr E::*other) {
  // The texts are passed as pointers to members, so one body serves every list class whichever
  // field it looks up by.
  L list;
  E* first = list.append(new E());
  E* second = list.append(new E());
  E* third = list.append(new E());
  first->*member = "vol";
  second->*member = "pan";
  third->*member = "pan";
  // These are decoys. A lookup that read the other text would answer first for "pan" and second
  // for "vol", the reverse of what is expected.
  if (other) {
    // The other text of an element is never looked at.
    first->*other = "pan";
    second->*other = "vol";
  }
  EXPECT_EQ(list.findByName("pan"), second);
  EXPECT_EQ(list.findByName("vol"), first);
  // The next checks rule out a match that ignores case, a match on a mere beginning, and an empty
  // text that matches whatever comes first.
  EXPECT_EQ(list.findByName("Vol"), nullptr);
  EXPECT_EQ(list.findByName("vo"), nullptr);
  EXPECT_EQ(list.findByName(""), nullptr);
}

TEST(mdefListFind, ByNameComparesTheNamingTextOnly) {
  // Segments by identifier, never their label; tones by id, never name.
  expectFindsByName<mdefSegmentList, mdefSegment>(&mdefSegment::name, &mdefSegment::label);
  // Run twice for tones, so that each of their two other texts serves as the decoy once.
  expectFindsByName<mdefToneList, mdefTone>(&mdefTone::id, &mdefTone::name);
  expectFindsByName<mdefToneList, mdefTone>(&mdefTone::id, &mdefTone::shortName);
  expectFindsByName<mdefExFormatList, mdefExFormat>(&mdefExFormat::name, &mdefExFormat::format);
  expectFindsByName<mdefSegMapList, mdefSegMap>(&mdefSegMap::name, &mdefSegMap::text);
  expectFindsByName<mdefSetupBlockList, mdefSetupBlock>(&mdefSetupBlock::name, &mdefSetupBlock::text);
  expectFindsByName<mdefOutFormList, mdefOutForm>(&mdefOutForm::name, &mdefOutForm::label);
  expectFindsByName<mdefVarNoParamList, mdefVarNoParamSet>(&mdefVarNoParamSet::name,
                                                           &mdefVarNoParamSet::labels);
  expectFindsByName<mdefVarMsbLsbParamList, mdefVarMsbLsbParamSet>(&mdefVarMsbLsbParamSet::name,
                                                                   &mdefVarMsbLsbParamSet::labels);
}

TEST(mdefListFind, CommandsByNumberTheFirstOfTwo) {
  mdefChCommandList ch;
  mdefSysCommandList sys;
  const int ids[] = {11, 3, 11};
  mdefChCommand* chFound[3];
  mdefSysCommand* sysFound[3];
  for (int i = 0; i < 3; ++i) {
    chFound[i] = ch.append(new mdefChCommand());
    chFound[i]->id = ids[i];
    sysFound[i] = sys.append(new mdefSysCommand());
    // Maps 11, 3, 11 to 0, 1, 0, so the system commands repeat a number at the same places as the
    // channel commands.
    sysFound[i]->id = ids[i] == 3 ? 1 : 0;
  }
  EXPECT_EQ(ch.findByNumber(11), chFound[0]);
  EXPECT_EQ(ch.findByNumber(3), chFound[1]);
  EXPECT_EQ(ch.findByNumber(0), nullptr);
  // Here 0 is an ordinary number that can be found, while the channel list above has no entry with
  // it and answers null.
  EXPECT_EQ(sys.findByNumber(0), sysFound[0]);
  EXPECT_EQ(sys.findByNumber(1), sysFound[1]);
  EXPECT_EQ(sys.findByNumber(2), nullptr);
}

TEST(mdefListFind, ListItemsByBothTexts) {
  mdefListItemList items;
  mdefListItem* a = items.append(new mdefListItem("rev", "1", "Time", "64"));
  mdefListItem* b = items.append(new mdefListItem("rev", "2", "Level", "0"));
  mdefListItem* c = items.append(new mdefListItem("cho", "1", "Rate", "3"));
  // Repeats the pair of b with another label. The lookup must still stop at b, which comes first.
  items.append(new mdefListItem("rev", "2", "Again", "9"));
  EXPECT_EQ(items.findByTexts("rev", "1"), a);
  EXPECT_EQ(items.findByTexts("rev", "2"), b);
  EXPECT_EQ(items.findByTexts("cho", "1"), c);
  EXPECT_EQ(items.findByTexts("cho", "2"), nullptr);
  // The same two texts in the other order match nothing: each is compared with its own field.
  EXPECT_EQ(items.findByTexts("1", "rev"), nullptr);
}

TEST(mdefListCopy, ListItemsAssignAndCloneGiveIndependentItems) {
  // Plain tests do not pass through the fixture's SetUp, so the count is cleared by hand.
  g_deleted = 0;
  mdefListItemList source;
  source.append(new mdefListItem("rev", "1", "Time", "64"));
  source.append(new mdefListItem("cho", "2", "Rate", "3"));
  mdefListItemList target;
  // Three old elements against two in the source, so a copy that only overwrote the places it
  // needed would leave one behind.
  target.append(new Counted<mdefListItem>());
  target.append(new Counted<mdefListItem>());
  target.append(new Counted<mdefListItem>());

  ASSERT_TRUE(target.assign(source));
  EXPECT_EQ(g_deleted, 3);  // nothing of the earlier contents is left
  ASSERT_EQ(target.count(), 2);
  for (int i = 0; i < 2; ++i) {
    // Different pointers with equal texts: each item was copied, not shared. Sharing would have
    // both lists delete the same item.
    EXPECT_NE(target.get(i), source.get(i));
    EXPECT_EQ(target.get(i)->setName, source.get(i)->setName);
    EXPECT_EQ(target.get(i)->number, source.get(i)->number);
    EXPECT_EQ(target.get(i)->label, source.get(i)->label);
    EXPECT_EQ(target.get(i)->value, source.get(i)->value);
  }
  source.get(0)->label = "changed";
  EXPECT_STREQ(target.get(0)->label.text(), "Time");

  // Cloned after the label was changed, so the copy shows "changed" while target keeps "Time".
  mdefListItemList* copy = source.clone();
  ASSERT_NE(copy, nullptr);
  ASSERT_EQ(copy->count(), 2);
  EXPECT_NE(copy->get(1), source.get(1));
  EXPECT_STREQ(copy->get(0)->label.text(), "changed");
  EXPECT_STREQ(copy->get(1)->value.text(), "3");
  // The caller owns what clone returns. Deleting it must leave the source with its two items.
  delete copy;
  EXPECT_EQ(source.count(), 2);
}

// A copied list of parameter sets holds its own sets, types and items,
// and nothing of what it held before.
TEST(mdefListCopy, ParameterSetListsCopyEveryLevel) {
  g_deleted = 0;
  mdefVarNoParamList numbers;
  mdefVarNoParamSet* fx = numbers.append(new mdefVarNoParamSet("fx"));
  fx->labels = "Effect";
  // append returns the type it took in, which lets the item be added in the same statement. The
  // second type stays without items, so an empty inner list is copied as well.
  fx->append(new mdefVarNoType(1, "Hall"))->items.append(new mdefListItem("fx", "1", "Time", "64"));
  fx->append(new mdefVarNoType(2, "Room"));
  mdefVarNoParamList numberCopy;
  numberCopy.append(new Counted<mdefVarNoParamSet>());
  ASSERT_TRUE(numberCopy.assign(numbers));
  EXPECT_EQ(g_deleted, 1);
  ASSERT_EQ(numberCopy.count(), 1);
  mdefVarNoParamSet* copied = numberCopy.get(0);
  EXPECT_NE(copied, fx);
  EXPECT_STREQ(copied->labels.text(), "Effect");
  ASSERT_EQ(copied->types.count(), 2);
  // The pointers are compared at the level of sets, types and items in turn, since a copy could be
  // deep at one level and shared at the next.
  EXPECT_NE(copied->types.get(0), fx->types.get(0));
  EXPECT_EQ(copied->findByNumber(2)->name, qoStr("Room"));
  ASSERT_EQ(copied->types.get(0)->items.count(), 1);
  EXPECT_NE(copied->types.get(0)->items.get(0), fx->types.get(0)->items.get(0));
  // Changes the deepest value in the source. The copy must still read "64".
  fx->types.get(0)->items.get(0)->value = "0";
  EXPECT_STREQ(copied->types.get(0)->items.get(0)->value.text(), "64");

  mdefVarMsbLsbParamList pairs;
  mdefVarMsbLsbParamSet* rev = pairs.append(new mdefVarMsbLsbParamSet("rev"));
  rev->append(new mdefVarMsbLsbType(1, "Plate", 2, 44))->items.append(new mdefListItem("rev", "2", "Level", "100"));
  // The number list above was copied with assign; this one goes through clone, so both ways are
  // checked down to the items.
  mdefVarMsbLsbParamList* pairCopy = pairs.clone();
  ASSERT_NE(pairCopy, nullptr);
  ASSERT_EQ(pairCopy->count(), 1);
  EXPECT_NE(pairCopy->get(0), rev);
  // Finds the type by its last two constructor arguments, 2 and 44, while its number is the first,
  // 1.
  mdefVarMsbLsbType* type = pairCopy->get(0)->findByMsbLsb(2, 44);
  ASSERT_NE(type, nullptr);
  EXPECT_NE(type, rev->types.get(0));
  EXPECT_EQ(type->number, 1);
  EXPECT_EQ(type->items.findByTexts("rev", "2")->label, qoStr("Level"));
  delete pairCopy;
  // Still readable after the copy is gone, so deleting the copy took none of the source's items
  // with it.
  EXPECT_EQ(rev->types.get(0)->items.count(), 1);
}

TEST(mdefListCompare, TextsAsUnsignedBytesPrefixFirst) {
  // The pair "z" and "\x80" decides how bytes are read: 0x7a is below 0x80 as unsigned, but a
  // signed char would make the second negative and turn the order round.
  const struct {
    const char* a;
    const char* b;
    int sign;
  } cases[] = {
      {"", "", 0},        {"a", "a", 0},     {"", "a", -1},      {"ab", "abc", -1},
      {"abc", "ab", 1},   {"B", "b", -1},    {"b", "B", 1},      {"z", "\x80", -1},
      {"\xff", "\x80", 1}, {"ba", "ab", 1},  {"\x82\xa0", "\x82\xa0", 0},
  };
  for (const auto& c : cases) {
    int answer = mdefCompareTexts(c.a, c.b);
    // Only the sign of the answer is compared, so any negative or positive size will do: -7
    // becomes 0 - 1 = -1.
    EXPECT_EQ((answer > 0) - (answer < 0), c.sign) << "'" << c.a << "' vs '" << c.b << "'";
  }
  // Both ends of the int range, where comparing by subtraction would overflow. For example,
  // 2147483647 - (-1) does not fit an int and could come out negative.
  EXPECT_LT(mdefCompareNumbers(-2147483647 - 1, 2147483647), 0);
  EXPECT_GT(mdefCompareNumbers(2147483647, -1), 0);
  EXPECT_EQ(mdefCompareNumbers(-5, -5), 0);
}

}  // namespace
