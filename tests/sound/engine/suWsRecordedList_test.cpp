#include "suWsRecordedList.h"

#include <gtest/gtest.h>

#include "../../base/core/qoTraceCapture.h"
#include "suWsObject.h"

namespace {

struct suCountedObject : suWsObject {
  explicit suCountedObject(int* deaths) : died(deaths) {}
  ~suCountedObject() override { ++*died; }
  int* died;
};

}  // namespace

// The list keeps each object once, in the order taken; null is refused
// with its line.
TEST(suWsRecordedList, takesEachObjectOnce) {
  int deaths = 0;
  suWsRecordedList list;
  suCountedObject* a = new suCountedObject(&deaths);
  suCountedObject* b = new suCountedObject(&deaths);
  EXPECT_TRUE(list.take(a));
  EXPECT_TRUE(list.take(b));
  EXPECT_TRUE(list.take(a));
  EXPECT_EQ(2, list.count());
  EXPECT_EQ(a, list.at(0));
  EXPECT_EQ(b, list.at(1));
  EXPECT_EQ(nullptr, list.at(2));
  EXPECT_EQ(nullptr, list.at(-1));
  qoTraceCapture log;
  EXPECT_FALSE(list.take(nullptr));
  ASSERT_EQ(1u, log.messages().size());
  EXPECT_EQ("E:suWsRecordedList:1", log.messages()[0]);
  EXPECT_EQ(2, list.count());
  EXPECT_EQ(0, deaths);
}

// What the list holds it destroys (clear, or with itself); what it hands
// back is the caller's again and survives both.
TEST(suWsRecordedList, destroysWhatItHoldsAndNothingItHandedBack) {
  int deaths = 0;
  suCountedObject* kept = new suCountedObject(&deaths);
  {
    suWsRecordedList list;
    for (int i = 0; i < 20; ++i) ASSERT_TRUE(list.take(new suCountedObject(&deaths)));  // past the first room
    ASSERT_TRUE(list.take(kept));
    EXPECT_TRUE(list.release(kept));
    EXPECT_FALSE(list.release(kept));
    EXPECT_FALSE(list.contains(kept));
    EXPECT_FALSE(list.release(nullptr));
    EXPECT_EQ(20, list.count());
    EXPECT_TRUE(list.clear());
    EXPECT_EQ(0, list.count());
    EXPECT_EQ(20, deaths);
    ASSERT_TRUE(list.take(new suCountedObject(&deaths)));
  }
  EXPECT_EQ(21, deaths);
  delete kept;
  EXPECT_EQ(22, deaths);
}
