// The synthesizer tone and its item list: copies re-link the items to the
// copy's own settings, clear keeps the items, the list finds, clears and
// forwards by its two keys and in order.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "suCountedTestUtil.h"
#include "suFormantListTestUtil.h"
#include "suSynthItemList.h"
#include "suSynthTone.h"
#include "suTremoloList.h"
#include "suVibratoList.h"

namespace {

// An item that writes what reached it into a shared log and refers to one
// tremolo, re-linked by position like the tone's other references.
class synthTestItem : public suSynthItem, public suLiveCount<synthTestItem> {
public:
  // With a null log, note() drops its text but still answers true, so tests that only count or
  // link items need no log.
  explicit synthTestItem(std::string* log = nullptr, char tag = '?') : m_log(log), m_tag(tag) {}
  // The clone keeps the log pointer and the tag, so it writes to the same log under the same
  // letter. Its tremolo still points into the source's list until remapReferences replaces it.
  suSynthItem* clone() const override {
    synthTestItem* copy = new synthTestItem(m_log, m_tag);
    copy->key = key;
    copy->second = second;
    copy->tremolo = tremolo;
    copy->value1 = value1;
    return copy;
  }
  // Looks up the position of the source item's tremolo in src and takes the entry at that position
  // in dst, so a reference to src's entry 1 becomes dst's entry 1. A missing list, or a tremolo
  // that src does not hold, gives null. The cast needs source to be a synthTestItem as well.
  bool remapReferences(const suSynthItem& source, const suTremoloList* dst,
                       const suTremoloList* src, const suVibratoList*,
                       const suVibratoList*) override {
    const synthTestItem& from = static_cast<const synthTestItem&>(source);
    const int at = src ? src->indexOf(from.tremolo) : -1;
    tremolo = (dst && at >= 0) ? dst->at(at) : nullptr;
    return true;
  }
  const void* key2() const override { return second; }
  bool setFromHandle1(const void* v) override {
    value1 = v;
    return note("h");
  }
  // The "k" in the log is how a test sees that a change of the second key came through this
  // setter.
  bool setFromHandle2(const void* v) override {
    second = v;
    return note("k");
  }
  bool forward6(intptr_t a, intptr_t b, intptr_t c, intptr_t d, intptr_t e, intptr_t f) override {
    return note("6:" + std::to_string(a + b + c + d + e + f));
  }
  bool forwardA() override { return note("A"); }
  bool startFirst() override { return note("S"); }
  bool startOther() override { return note("s"); }
  bool restart() override { return note("r"); }
  // Adding instead of assigning makes out[0] count the items that were reached.
  bool forward2(double* out, int count) override {
    if (out && count > 0) out[0] += 1.0;
    return note("2");
  }
  bool forwardB() override { return note("B"); }
  bool forward4(intptr_t a, intptr_t b, intptr_t c, intptr_t d) override {
    return note("4:" + std::to_string(a + b + c + d));
  }
  bool forwardC() override { return note("C"); }
  // A difference, unlike the sums above, depends on which argument arrives in which place: 9 and 2
  // must give 7.
  bool forward4b(intptr_t a, intptr_t, intptr_t, intptr_t d) override {
    return note("b:" + std::to_string(a - d));
  }

  const void* second = nullptr;
  const void* value1 = nullptr;
  suToneTremolo* tremolo = nullptr;

private:
  bool note(const std::string& what) {
    if (m_log) *m_log += std::string(1, m_tag) + what + " ";
    return true;
  }
  // Not owned and shared with the clones, so the log must outlive them all.
  std::string* m_log;
  char m_tag;
};

// Turns a small number into a pointer that serves only as a key to compare; it must not be
// dereferenced.
const void* synthKey(int n) { return reinterpret_cast<const void*>(static_cast<intptr_t>(n)); }

class suSynthItemListTest : public ::testing::Test {
protected:
  void SetUp() override { synthTestItem::live() = 0; }
  // The list is a member and is destroyed only after TearDown, so it has to be cleared here before
  // the live items can be counted.
  void TearDown() override {
    list.clear();
    EXPECT_EQ(0, synthTestItem::live());
  }
  // Items a, b, c with keys 1, 2, 1 and second keys 10, 20, 20.
  void fill() {
    const char tags[] = {'a', 'b', 'c'};
    // Key 1 sits at positions 0 and 2, and second key 20 at 1 and 2, so a lookup that returns the
    // first match and a clear that must reach both matches can be told apart.
    const int keys[] = {1, 2, 1};
    const int seconds[] = {10, 20, 20};
    for (int i = 0; i < 3; ++i) {
      synthTestItem* item = new synthTestItem(&log, tags[i]);
      item->key = synthKey(keys[i]);
      item->second = synthKey(seconds[i]);
      ASSERT_NE(nullptr, list.append(item));
    }
  }
  suSynthItemList list;
  std::string log;
};

}  // namespace

TEST_F(suSynthItemListTest, forwardsReachEveryItemInOrder) {
  fill();
  double out[1] = {0.0};
  struct Case {
    const char* what;
    bool (*run)(suSynthItemList&, double*);
    const char* expected;
  } cases[] = {
      {"forward6", [](suSynthItemList& l, double*) { return l.forward6(1, 2, 3, 4, 5, 6); },
       "a6:21 b6:21 c6:21 "},
      {"forwardA", [](suSynthItemList& l, double*) { return l.forwardA(); }, "aA bA cA "},
      {"startAll", [](suSynthItemList& l, double*) { return l.startAll(); }, "aS bs cs "},
      {"restartOthers", [](suSynthItemList& l, double*) { return l.restartOthers(); }, "br cr "},
      {"forward2", [](suSynthItemList& l, double* o) { return l.forward2(o, 1); }, "a2 b2 c2 "},
      {"forwardB", [](suSynthItemList& l, double*) { return l.forwardB(); }, "aB bB cB "},
      {"forward4", [](suSynthItemList& l, double*) { return l.forward4(1, 2, 3, 4); },
       "a4:10 b4:10 c4:10 "},
      {"forwardC", [](suSynthItemList& l, double*) { return l.forwardC(); }, "aC bC cC "},
      {"forward4b", [](suSynthItemList& l, double*) { return l.forward4b(9, 0, 0, 2); },
       "ab:7 bb:7 cb:7 "},
  };
  for (const Case& c : cases) {
    // Without this, each case would also see the text left by the cases before it.
    log.clear();
    EXPECT_TRUE(c.run(list, out)) << c.what;
    EXPECT_EQ(c.expected, log) << c.what;
  }
  // forward2 ran once over three items, each adding 1.0.
  EXPECT_DOUBLE_EQ(3.0, out[0]);
  suSynthItemList empty;
  EXPECT_TRUE(empty.startAll());
  EXPECT_TRUE(empty.restartOthers());
}

TEST_F(suSynthItemListTest, keysFindAndClearTheirItems) {
  fill();
  EXPECT_EQ(0, list.indexOfKey(synthKey(1)));
  EXPECT_EQ(1, list.indexOfKey(synthKey(2)));
  EXPECT_EQ(-1, list.indexOfKey(synthKey(3)));
  EXPECT_EQ(1, list.indexOfKey2(synthKey(20)));
  EXPECT_EQ(-1, list.indexOfKey2(synthKey(1)));
  // Both items with key 1 lose their key but stay in the list at their positions. No setter is
  // logged for this, so the log checked at the end holds only what clearKey2 caused.
  ASSERT_TRUE(list.dropKey(synthKey(1)));
  EXPECT_FALSE(list.containsKey(synthKey(1)));
  EXPECT_EQ(nullptr, list.at(0)->key);
  EXPECT_EQ(nullptr, list.at(2)->key);
  EXPECT_EQ(synthKey(2), list.at(1)->key);
  ASSERT_TRUE(list.clearKey2(synthKey(20)));
  EXPECT_FALSE(list.containsKey2(synthKey(20)));
  EXPECT_TRUE(list.containsKey2(synthKey(10)));
  EXPECT_EQ("bk ck ", log);  // through the second setter
}

TEST_F(suSynthItemListTest, handlesSetEveryItemOfTheirList) {
  fill();
  suSynthItemHandle handle = {&list, synthKey(77)};
  ASSERT_TRUE(list.setAllFromHandle1(&handle));
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(synthKey(77), static_cast<synthTestItem*>(list.at(i))->value1) << i;
  ASSERT_TRUE(list.setAllFromHandle2(&handle));
  for (int i = 0; i < 3; ++i) EXPECT_EQ(synthKey(77), list.at(i)->key2()) << i;
  suSynthItemHandle none = {nullptr, synthKey(5)};
  EXPECT_TRUE(list.setAllFromHandle1(&none));
  EXPECT_TRUE(list.setAllFromHandle2(nullptr));
}

TEST_F(suSynthItemListTest, removingAndInsertingOwnTheItems) {
  fill();
  suSynthItem* a = list.at(0);
  suSynthItem* c = list.at(2);
  EXPECT_FALSE(list.removeAt(3));
  EXPECT_FALSE(list.removeAt(-1));
  qoPtrList<suSynthItem*> named;
  // The second list only names the items; removeAll deletes them, which takes the live count from
  // 3 to 1.
  named.append(a);
  named.append(c);
  ASSERT_TRUE(list.removeAll(named));
  EXPECT_EQ(1, list.count());
  EXPECT_EQ(1, synthTestItem::live());
  // The pointer now refers to a deleted item and serves only as an address. A new item made before
  // this line could get the same address and be found.
  EXPECT_FALSE(list.remove(a));  // gone already
  // The list takes the item over even when it refuses the position, so the caller must not delete
  // it after a null answer.
  EXPECT_EQ(nullptr, list.insertAt(5, new synthTestItem()));  // deleted
  EXPECT_EQ(1, synthTestItem::live());
  suSynthItem* first = list.insertAt(0, new synthTestItem());
  EXPECT_EQ(0, list.indexOf(first));
  EXPECT_EQ(nullptr, list.at(2));
  EXPECT_TRUE(list.remove(first));
  EXPECT_EQ(1, list.count());
}

TEST_F(suSynthItemListTest, copyFromClonesEveryItem) {
  fill();
  suSynthItemList copy;
  ASSERT_TRUE(copy.copyFrom(list));
  ASSERT_EQ(3, copy.count());
  for (int i = 0; i < 3; ++i) {
    EXPECT_NE(list.at(i), copy.at(i));
    EXPECT_EQ(list.at(i)->key, copy.at(i)->key);
  }
  EXPECT_EQ(6, synthTestItem::live());
  // Copying a list onto itself has to keep its items; clearing the target first would delete the
  // very items to be cloned.
  ASSERT_TRUE(copy.copyFrom(copy));
  EXPECT_EQ(3, copy.count());
  ASSERT_TRUE(copy.clear());
  EXPECT_EQ(3, synthTestItem::live());
}

TEST(suSynthTone, sustainsOnlyWithEntriesAndASustainingEnvelope) {
  struct Case {
    bool entries, sustainingEnvelope, expected;
  } cases[] = {{false, true, false}, {true, false, false}, {true, true, true}, {false, false, false}};
  for (const Case& c : cases) {
    suSynthTone tone;
    if (c.sustainingEnvelope) tone.envelope.append(new suEnvPoint(2.0, 0.5, 0.0));
    if (c.entries) tone.nodes.append(new suSynthNode());
    EXPECT_EQ(c.expected, tone.isSustained()) << c.entries << c.sustainingEnvelope;
  }
}

TEST(suSynthTone, copyRelinksItemsAndClearKeepsThem) {
  // No fixture resets these shared counters. The inner scope below ends both tones before the
  // final counts are taken.
  synthTestItem::live() = 0;
  suCountedTremolo::live() = 0;
  {
    std::unique_ptr<suSynthTone> source(new suSynthTone());
    for (const char* n : {"Tr01", "Tr02"}) source->tremolos.append(new suCountedTremolo(n));
    synthTestItem* item = new synthTestItem();
    // The second tremolo is used so that a re-link that simply took the first entry would fail.
    item->tremolo = source->tremolos.at(1);
    source->items.append(item);
    source->nodes.append(new suSynthNode());
    source->auxFlag = 1;
    source->setGain(0.5);
    std::unique_ptr<suTone> copy(source->clone(nullptr, nullptr));
    ASSERT_NE(nullptr, copy);
    suSynthTone* synth = dynamic_cast<suSynthTone*>(copy.get());
    ASSERT_NE(nullptr, synth);
    // With the source gone, the checks below can only be met by what the copy owns, and the live
    // counts belong to the copy alone.
    source.reset();
    EXPECT_EQ(1, synth->auxFlag);
    EXPECT_DOUBLE_EQ(0.5, synth->gain);
    ASSERT_EQ(1, synth->items.count());
    EXPECT_EQ(synth->tremolos.at(1),
              static_cast<synthTestItem*>(synth->items.at(0))->tremolo);
    EXPECT_EQ(1, synth->nodes.count());
    ASSERT_TRUE(synth->clear());
    EXPECT_EQ(0, synth->nodes.count());
    EXPECT_EQ(1, synth->items.count());  // the items stay
    EXPECT_EQ(0, synth->tremolos.count());
    EXPECT_EQ(1, synthTestItem::live());
  }
  EXPECT_EQ(0, synthTestItem::live());
  EXPECT_EQ(0, suCountedTremolo::live());
}

TEST(suSynthTone, refreshTimesTheEntriesAndScalePitchReachesThem) {
  suSynthTone tone;
  for (int pos : {100, 300}) {
    suSynthNode* node = tone.nodes.append(new suSynthNode());
    node->position = pos;
  }
  ASSERT_TRUE(tone.refresh());
  // The first entry lasts until the second begins: 300 - 100 = 200. The second starts at its own
  // position.
  EXPECT_EQ(200, tone.nodes.at(0)->span);
  EXPECT_EQ(300, tone.nodes.at(1)->start);
  EXPECT_EQ(200, tone.nodes.at(0)->enabledGap);
  tone.setBaseFrequency(100.0);
  ASSERT_TRUE(tone.scalePitch(1.5));
  EXPECT_DOUBLE_EQ(150.0, tone.baseFrequency);
}
