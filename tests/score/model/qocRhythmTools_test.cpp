#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "qoPtrList.h"
#include "qocItem.h"
#include "qocRhythmTools.h"

namespace {

// A note (67), rest (66) or other item whose parameter 3 is its tuplet.
class RhythmToolsItem : public qocItem {
public:
  RhythmToolsItem(int code, int tuplet) : m_tuplet(tuplet) { typeCode = code; }
  int param(int number) const override { return number == 3 ? m_tuplet : 0; }

private:
  int m_tuplet;
};

struct RhythmToolsCase {
  const char* what;
  std::vector<std::pair<int, int>> items;  // type code, tuplet
  int product;
};

TEST(qocRhythmTools, TupletProductOfTheDistinctTuplets) {
  const RhythmToolsCase cases[] = {
      {"triplets and quintuplets", {{67, 3}, {67, 3}, {66, 5}, {67, 5}}, 15},
      {"two triplet groups", {{67, 3}, {67, 3}, {67, 1}, {67, 3}, {66, 3}}, 3},
      {"no tuplets", {{67, 1}, {66, 1}}, 1},
      {"an empty list", {}, 1},
      {"only notes and rests count", {{6, 3}, {57, 5}, {67, 7}}, 7},
  };
  qocRhythmTools tools;
  for (const RhythmToolsCase& c : cases) {
    std::vector<std::unique_ptr<RhythmToolsItem>> items;
    qoPtrList<qocItem*> list;
    for (const auto& i : c.items) {
      items.emplace_back(new RhythmToolsItem(i.first, i.second));
      list.append(items.back().get());
    }
    EXPECT_EQ(tools.tupletProduct(list), c.product) << c.what;
  }
}

TEST(qocRhythmTools, OneProgramWideService) {
  EXPECT_EQ(qocRhythmTools::instance(), nullptr);
  ASSERT_TRUE(qocRhythmTools::createGlobal());
  EXPECT_NE(qocRhythmTools::instance(), nullptr);
  EXPECT_TRUE(qocRhythmTools::destroyGlobal());
  EXPECT_EQ(qocRhythmTools::instance(), nullptr);
}

}  // namespace
