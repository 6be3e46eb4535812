/*
 * Checks suToneList, which owns the tones put into it, by filling it with tones that log what they
 * are told and count how many of them are alive. The fixture zeroes that count before a test, then
 * clears the list and expects zero again, so a tone the list forgot to delete fails the test.
 * Order is read back through names(), ownership through live(). Group and wave pointers are
 * made-up addresses for comparison only and must not be followed.
 */
#include "suToneList.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "qoPtrList.h"
#include "suBasicWaveGen.h"
#include "suCountedTestUtil.h"
#include "suPcmTone.h"
#include "suSoundUiUtil.h"

namespace {

// A PCM tone that counts its live instances and the broadcasts it hears,
// with the argument each one carried.
class toneListTone : public suPcmTone, public suLiveCount<toneListTone> {
public:
  explicit toneListTone(const char* n = "") { name = n; }
  // hear() answers true, so && goes on to the base class, and the base's result is what the list
  // sees.
  bool refresh() override { return hear("refresh", nullptr) && suPcmTone::refresh(); }
  bool finish() override { return hear("finish", nullptr) && suPcmTone::finish(); }
  bool setPitch(double hz) override {
    number = hz;
    return hear("setPitch", nullptr) && suPcmTone::setPitch(hz);
  }
  bool scalePitch(double f) override {
    number = f;
    return hear("scalePitch", nullptr) && suPcmTone::scalePitch(f);
  }
  // These four log and stop there. Calling the base versions would hand them addresses with no
  // object behind them.
  bool groupChanged(const suToneGroup* g) override { return hear("groupChanged", g); }
  bool dropGroup(const suToneGroup* g) override { return hear("dropGroup", g); }
  bool waveChanged(const suWaveItem* w) override { return hear("waveChanged", w); }
  bool dropWave(const suWaveItem* w) override { return hear("dropWave", w); }

  std::vector<std::string> heard;
  const void* argument = nullptr;
  double number = 0.0;

private:
  bool hear(const char* what, const void* arg) {
    heard.push_back(what);
    argument = arg;
    return true;
  }
};

// Every test starts with no live tone and must end with none once the
// list is cleared.
class suToneListTest : public ::testing::Test {
protected:
  void SetUp() override { toneListTone::live() = 0; }
  void TearDown() override {
    // The list member is destroyed only after TearDown, so without this clear the count would
    // still include the listed tones.
    list.clear();
    EXPECT_EQ(0, toneListTone::live());
  }
  void fill(std::initializer_list<const char*> names) {
    for (const char* n : names) ASSERT_NE(nullptr, list.append(new toneListTone(n)));
  }
  // The cast holds only for tones that were added as toneListTone. The copy test lists plain
  // suPcmTone objects and therefore reads through list.at().
  toneListTone* tone(int i) { return static_cast<toneListTone*>(list.at(i)); }
  suToneList list;
  std::string names() {
    std::string s;
    for (int i = 0; i < list.count(); ++i) s += std::string(list.at(i)->name.text()) + ",";
    return s;
  }
};

}  // namespace

TEST_F(suToneListTest, broadcastsReachEveryToneOnceWithTheirArgument) {
  suToneGroup* group = reinterpret_cast<suToneGroup*>(0x40);
  suWaveItem* wave = reinterpret_cast<suWaveItem*>(0x80);
  const struct {
    const char* op;
    std::function<bool(suToneList&)> call;
    bool answer;
    const void* argument;
    double number;
  } cases[] = {
      {"refresh", [](suToneList& l) { return l.refreshAll(); }, true, nullptr, 0.0},
      {"finish", [](suToneList& l) { return l.finishAll(); }, true, nullptr, 0.0},
      {"setPitch", [](suToneList& l) { return l.setPitchAll(261.5); }, true, nullptr, 261.5},
      {"scalePitch", [](suToneList& l) { return l.scalePitchAll(0.5); }, true, nullptr, 0.5},
      {"groupChanged", [=](suToneList& l) { return l.groupChangedAll(group); }, true, group, 0.0},
      {"dropGroup", [=](suToneList& l) { return l.dropGroupAll(group); }, true, group, 0.0},
      // Answers false although every tone was told.
      {"waveChanged", [=](suToneList& l) { return l.waveChangedAll(wave); }, false, wave, 0.0},
      {"dropWave", [=](suToneList& l) { return l.dropWaveAll(wave); }, true, wave, 0.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.op);
    list.clear();
    fill({"a", "b", "c"});
    EXPECT_EQ(c.answer, c.call(list));
    for (int i = 0; i < 3; ++i) {
      // A size of 1 shows that the tone was told exactly once, and the ASSERT keeps heard[0] from
      // reading an empty vector.
      ASSERT_EQ(1u, tone(i)->heard.size());
      EXPECT_EQ(c.op, tone(i)->heard[0]);
      EXPECT_EQ(c.argument, tone(i)->argument);
      EXPECT_DOUBLE_EQ(c.number, tone(i)->number);
    }
    // An empty list answers the same.
    suToneList empty;
    EXPECT_EQ(c.answer, c.call(empty));
  }
}

TEST_F(suToneListTest, replaceAtHandsBackTheOldToneOrDeletesTheNewOne) {
  fill({"a", "b"});
  EXPECT_EQ(nullptr, list.replaceAt(0, nullptr));
  // Nothing stands at these positions: the given tone is deleted.
  for (int index : {-1, 2, 7}) {
    EXPECT_EQ(nullptr, list.replaceAt(index, new toneListTone("x")));
    EXPECT_EQ(2, toneListTone::live());
  }
  toneListTone* old = tone(1);
  toneListTone* fresh = new toneListTone("c");
  EXPECT_EQ(old, list.replaceAt(1, fresh));
  EXPECT_EQ(fresh, list.at(1));
  EXPECT_EQ(3, toneListTone::live());  // the old tone is the caller's now
  EXPECT_STREQ("b", old->name.text());
  delete old;
  // A tone the list holds would come back as "old" and be freed while
  // listed: refused, and nothing is deleted.
  toneListTone* a = tone(0);
  EXPECT_EQ(nullptr, list.replaceAt(0, a));
  // fresh stands at position 1, so the refusal covers a tone listed elsewhere, not just one at the
  // position being replaced.
  EXPECT_EQ(nullptr, list.replaceAt(0, fresh));
  EXPECT_EQ(a, list.at(0));
  EXPECT_EQ(fresh, list.at(1));
  EXPECT_EQ(2, toneListTone::live());
}

TEST_F(suToneListTest, positionsAndRemoval) {
  // With an empty list 0 is the only position insertAt accepts. A tone it refuses is deleted,
  // hence the live count of 0.
  EXPECT_EQ(nullptr, list.insertAt(1, new toneListTone("late")));
  EXPECT_EQ(nullptr, list.insertAt(-1, new toneListTone("early")));
  EXPECT_EQ(0, toneListTone::live());
  EXPECT_EQ(nullptr, list.append(nullptr));
  fill({"b", "d"});
  ASSERT_NE(nullptr, list.insertAt(0, new toneListTone("a")));
  ASSERT_NE(nullptr, list.insertAt(2, new toneListTone("c")));
  ASSERT_NE(nullptr, list.insertAt(4, new toneListTone("e")));
  EXPECT_EQ("a,b,c,d,e,", names());
  EXPECT_EQ(nullptr, list.at(-1));
  EXPECT_EQ(nullptr, list.at(5));
  EXPECT_EQ(3, list.indexOf(list.at(3)));
  EXPECT_EQ(-1, list.indexOf(nullptr));

  // Shares its name with a listed tone, so the list must compare addresses. It lives on the stack:
  // a remove() that deleted it would corrupt memory.
  toneListTone stranger("b");
  EXPECT_EQ(-1, list.indexOf(&stranger));
  EXPECT_FALSE(list.remove(&stranger));
  EXPECT_FALSE(list.remove(nullptr));
  EXPECT_FALSE(list.deleteAt(5));
  EXPECT_FALSE(list.deleteAt(-1));
  EXPECT_EQ(6, toneListTone::live());
  // remove() deletes the tone as well as unlisting it. It takes out b, then deleteAt(0) takes out
  // a, and the count drops from 6 to 4.
  EXPECT_TRUE(list.remove(list.at(1)));
  EXPECT_TRUE(list.deleteAt(0));
  EXPECT_EQ("c,d,e,", names());
  EXPECT_EQ(4, toneListTone::live());  // three listed and the stranger
}

TEST_F(suToneListTest, indexByNameAndSortByName) {
  // Half-width katakana lie above 0x80: compared unsigned they follow the
  // Latin letters. Two tones named "b" keep their order.
  fill({"\xb1", "b", "B", "a", "b", "A"});
  toneListTone* firstB = tone(1);
  toneListTone* secondB = tone(4);
  EXPECT_EQ(1, list.indexByName("b"));
  EXPECT_EQ(0, list.indexByName("\xb1"));
  EXPECT_EQ(-1, list.indexByName("c"));
  EXPECT_EQ(-1, list.indexByName(""));
  EXPECT_TRUE(list.sortByName());
  // The order is that of byte values: A and B (0x41, 0x42), then a and b (0x61, 0x62), then 0xb1.
  // Read as signed, 0xb1 would be -79 and sort first.
  EXPECT_EQ("A,B,a,b,b,\xb1,", names());
  EXPECT_EQ(firstB, list.at(3));
  EXPECT_EQ(secondB, list.at(4));
  EXPECT_EQ(6, toneListTone::live());
}

TEST_F(suToneListTest, copyFromClonesAndLinksEachToneToTheMatchingGroup) {
  suToneGroup* g[3] = {reinterpret_cast<suToneGroup*>(0x100), reinterpret_cast<suToneGroup*>(0x200),
                       reinterpret_cast<suToneGroup*>(0x300)};
  suToneGroupRefs src, dst;
  src.append(g[0]);
  src.append(g[1]);
  dst.append(g[2]);
  dst.append(g[0]);
  suToneList source;
  suPcmTone* a = source.append(new suPcmTone());
  a->name = "a";
  a->toneGroup = g[1];
  a->transpose = 7;
  suPcmTone* b = source.append(new suPcmTone());
  b->name = "b";
  fill({"old"});

  // Groups are matched by position. Tone a is in g[1], position 1 of src, and position 1 of dst is
  // g[0], so its clone lands in g[0]. Tone b has no group and its clone gets none.
  EXPECT_TRUE(list.copyFrom(source, &dst, &src));
  EXPECT_EQ(0, toneListTone::live());  // the old tone went
  ASSERT_EQ(2, list.count());
  EXPECT_EQ("a,b,", names());
  EXPECT_NE(a, list.at(0));
  EXPECT_EQ(g[0], list.at(0)->toneGroup);  // position 1 of the destination
  EXPECT_EQ(7, list.at(0)->transpose);
  EXPECT_EQ(nullptr, list.at(1)->toneGroup);
  EXPECT_EQ(suTone::kPcm, list.at(1)->kind);

  // Onto itself: kept as it is.
  suPcmTone* first = list.at(0);
  EXPECT_TRUE(list.copyFrom(list, &dst, &dst));
  EXPECT_EQ(first, list.at(0));
  EXPECT_EQ(2, list.count());
}

TEST_F(suToneListTest, countInGroupCountsTheUngroupedForNull) {
  suToneGroup* g1 = reinterpret_cast<suToneGroup*>(0x100);
  suToneGroup* g2 = reinterpret_cast<suToneGroup*>(0x200);
  fill({"a", "b", "c", "d"});
  tone(0)->toneGroup = g1;
  tone(2)->toneGroup = g1;
  tone(3)->toneGroup = g2;
  EXPECT_EQ(2, list.countInGroup(g1));
  EXPECT_EQ(1, list.countInGroup(g2));
  EXPECT_EQ(1, list.countInGroup(nullptr));
  EXPECT_EQ(0, list.countInGroup(reinterpret_cast<suToneGroup*>(0x300)));
}

TEST_F(suToneListTest, collectRecordsClippedTonesAndTheirGenerators) {
  fill({"a", "b", "c"});
  tone(0)->collect = 1;
  // Tone 1 did not clip as a whole, but its second generator did.
  tone(1)->generators.append(new suBasicWaveGen());
  tone(1)->generators.append(new suBasicWaveGen())->clipped = 1;
  tone(2)->collect = 1;
  qoPtrList<void*> found;
  // Slots 0 and 1 are the caller's and go into each record unchanged; slot 2 receives the tone's
  // position and slot 3 the generator's. The 9s show when a slot is first written: tone 0 is
  // recorded with the caller's 9 still in slot 3, while tone 2, after the generators of tone 1,
  // gets -1.
  int32_t record[4] = {4, 60, 9, 9};
  EXPECT_TRUE(list.collect(found, record));
  const int32_t want[][4] = {{4, 60, 0, 9}, {4, 60, 1, 1}, {4, 60, 2, -1}};
  ASSERT_EQ(3, found.count());
  for (int i = 0; i < 3; ++i) {
    const int32_t* r = static_cast<const int32_t*>(found.get(i));
    for (int k = 0; k < 4; ++k) EXPECT_EQ(want[i][k], r[k]) << i << " " << k;
  }
  // The passed array doubles as the working record, and slot 2 is left at -1 once the search is
  // over.
  EXPECT_EQ(-1, record[2]);
  EXPECT_EQ(4, record[0]);
  EXPECT_EQ(60, record[1]);
  // found holds plain pointers to separate records, which the caller has to free.
  deleteListItems(found);
}
