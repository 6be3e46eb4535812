#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "imgItem.h"
#include "imgMusicGlyph.h"

namespace {

// Remembers the origin it was drawn at and counts its deletion.
class OriginMark : public imgItem {
public:
  OriginMark(std::vector<std::pair<int, int>>* log, int* deleted) : log(log), deleted(deleted) {}
  ~OriginMark() override { ++*deleted; }
  bool draw(qoDraw*, int x, int y, qocDrawFontBmp*, imgData&) override {
    log->push_back({x, y});
    return true;
  }
  std::vector<std::pair<int, int>>* log;
  int* deleted;
};

TEST(imgData, BoxAlwaysHoldsTheOrigin) {
  imgData d;
  EXPECT_EQ(d.width, 0);
  d.extendBox(10, 20);
  EXPECT_EQ(d.leftExtent, 0);
  EXPECT_EQ(d.rightExtent, 10);
  EXPECT_EQ(d.bottomExtent, 20);
  EXPECT_EQ(d.width, 10);
  EXPECT_EQ(d.height, 20);
  imgData e;
  e.extendBox(-5, -3);
  e.extendBox(4, 6);
  EXPECT_EQ(e.leftExtent, 5);
  EXPECT_EQ(e.topExtent, 3);
  EXPECT_EQ(e.width, 9);
  EXPECT_EQ(e.height, 9);
}

TEST(imgData, AlignmentPlacesTheOrigin) {
  const struct {
    int h, v, x, y;
  } cases[] = {{12, 12, 100, 50}, {1, 5, 105, 53}, {2, 6, 100 - 4, 50 - 6}, {4, 4, 100 - 4 + 5, 50 - 4 + 3}, {99, 99, 105, 53}};
  for (const auto& c : cases) {
    std::vector<std::pair<int, int>> log;
    int deleted = 0;
    imgMusicGlyph g;
    g.extendBox(-5, -3);
    g.extendBox(4, 6);
    g.items.append(new OriginMark(&log, &deleted));
    EXPECT_TRUE(g.drawAligned(nullptr, nullptr, 100, 50, c.h, c.v));
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0], std::make_pair(c.x, c.y)) << c.h << "," << c.v;
  }
}

TEST(imgData, ClearDeletesTheItems) {
  std::vector<std::pair<int, int>> log;
  int deleted = 0;
  {
    imgData d;
    d.items.append(new OriginMark(&log, &deleted));
    d.extendBox(3, 3);
    EXPECT_TRUE(d.clear());
    EXPECT_EQ(deleted, 1);
    EXPECT_EQ(d.items.count(), 0);
    EXPECT_EQ(d.width, 0);
    d.items.append(new OriginMark(&log, &deleted));
  }
  EXPECT_EQ(deleted, 2);
}

}  // namespace
