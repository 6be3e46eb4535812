#include "qocEventMgr.h"

#include <gtest/gtest.h>

namespace {

// Counts live events, so the tests see who deletes them.
int g_live = 0;

class CountedEvent : public qocEvent {
public:
  CountedEvent() { ++g_live; }
  ~CountedEvent() override { --g_live; }
};

TEST(qocEventMgr, MadeEventsCarryTheirCode) {
  qocEventMgr mgr;
  qocEvent* event = mgr.makeEvent(12);
  ASSERT_NE(event, nullptr);
  EXPECT_EQ(event->code, 12);
  EXPECT_EQ(event->value1, 0);
  EXPECT_EQ(event->value2, 0);
  EXPECT_EQ(event->value3, 0);
  delete event;
}

TEST(qocEventMgr, SwapsHandOutTheTwoBuffersInTurn) {
  qocEventMgr mgr;
  ASSERT_TRUE(mgr.init());
  ASSERT_EQ(mgr.buffers.count(), 2);
  qocEventBuffer* first = mgr.swap();
  // Posted between the first and the second swap: filed in the buffer the
  // second swap hands out.
  qocEvent* a = mgr.post(mgr.makeEvent(1));
  qocEvent* b = mgr.post(mgr.makeEvent(2));
  EXPECT_NE(a, nullptr);
  qocEventBuffer* second = mgr.swap();
  qocEventBuffer* third = mgr.swap();
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(first, second);
  EXPECT_EQ(third, first);
  EXPECT_EQ(first->events.count(), 0);
  ASSERT_EQ(second->events.count(), 2);
  EXPECT_EQ(second->events.get(0), a);
  EXPECT_EQ(second->events.get(1), b);
  EXPECT_EQ(second->events.get(1)->code, 2);
}

TEST(qocEventMgr, EventsAreDeletedWithTheirBuffers) {
  g_live = 0;
  {
    qocEventMgr mgr;
    ASSERT_TRUE(mgr.init());
    mgr.post(new CountedEvent);
    mgr.post(new CountedEvent);
    EXPECT_EQ(g_live, 2);
    // A second init starts again with two empty buffers.
    ASSERT_TRUE(mgr.init());
    EXPECT_EQ(g_live, 0);
    EXPECT_EQ(mgr.index, 0);
    mgr.post(new CountedEvent);
    mgr.swap();
    mgr.post(new CountedEvent);
    qocEventBuffer* buffer = mgr.swap();
    EXPECT_TRUE(buffer->deleteOwnedItems());
    EXPECT_EQ(buffer->events.count(), 0);
    EXPECT_EQ(g_live, 1);
  }
  EXPECT_EQ(g_live, 0);
}

// Without buffers there is nothing to file into or hand out: no division by
// a count of 0, and the event that cannot be held is deleted.
TEST(qocEventMgr, WithoutBuffersNothingIsHandedOut) {
  g_live = 0;
  qocEventMgr mgr;
  EXPECT_EQ(mgr.swap(), nullptr);
  EXPECT_EQ(mgr.post(new CountedEvent), nullptr);
  EXPECT_EQ(g_live, 0);
  EXPECT_EQ(mgr.post(nullptr), nullptr);

  ASSERT_TRUE(mgr.init());
  EXPECT_NE(mgr.post(new CountedEvent), nullptr);
  mgr.swap();
  EXPECT_TRUE(mgr.clear());
  EXPECT_EQ(g_live, 0);
  EXPECT_EQ(mgr.buffers.count(), 0);
  EXPECT_EQ(mgr.index, 0);
  EXPECT_EQ(mgr.swap(), nullptr);
  EXPECT_EQ(mgr.post(new CountedEvent), nullptr);
  EXPECT_EQ(g_live, 0);
}

}  // namespace
