/*
 * Checks a fixed table of owned objects: holdSharedBuffer hands an object to the table, and
 * freeSharedBuffers deletes what is held and leaves the table empty for reuse. The probes count
 * their deletions in a variable outside themselves, so the count can be read after they are gone.
 * The table outlives a single test, so the fixture empties it before and after each one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qoSharedBuffer.h"
#include "qoTrace.h"
#include "qoTraceCapture.h"

namespace {

// Counts its own deletions, so a double delete or a leak shows.
struct SharedBufferProbe : qoSharedBuffer {
  explicit SharedBufferProbe(int* deaths) : deaths(deaths) {}
  ~SharedBufferProbe() override { ++*deaths; }
  // Points at a local of the test, so the table must be emptied before the test body returns;
  // TearDown would be too late.
  int* deaths;
};

class qoSharedBufferTest : public testing::Test {
protected:
  void SetUp() override { freeSharedBuffers(); }
  void TearDown() override { freeSharedBuffers(); }
};

TEST_F(qoSharedBufferTest, FreeDeletesEveryHeldObjectOnce) {
  int deaths = 0;
  for (int i = 0; i < kSharedSlots; ++i) ASSERT_TRUE(holdSharedBuffer(new SharedBufferProbe(&deaths))) << i;
  EXPECT_EQ(sharedBufferCount(), kSharedSlots);
  freeSharedBuffers();
  EXPECT_EQ(deaths, kSharedSlots);
  EXPECT_EQ(sharedBufferCount(), 0);
  // A second end finds nothing left.
  freeSharedBuffers();
  EXPECT_EQ(deaths, kSharedSlots);
  // The emptied table takes objects again.
  ASSERT_TRUE(holdSharedBuffer(new SharedBufferProbe(&deaths)));
  freeSharedBuffers();
  EXPECT_EQ(deaths, kSharedSlots + 1);
}

TEST_F(qoSharedBufferTest, AFullTableOrNoObjectIsRefusedAndTheCallerKeepsIt) {
  qoTraceCapture trace;
  ASSERT_TRUE(trace.opened);
  int deaths = 0;
  for (int i = 0; i < kSharedSlots; ++i) ASSERT_TRUE(holdSharedBuffer(new SharedBufferProbe(&deaths)));
  // Every slot is taken, so this object stays with the test, which deletes it below.
  SharedBufferProbe* extra = new SharedBufferProbe(&deaths);
  EXPECT_FALSE(holdSharedBuffer(extra));
  EXPECT_FALSE(holdSharedBuffer(nullptr));
  EXPECT_EQ(sharedBufferCount(), kSharedSlots);
  freeSharedBuffers();
  EXPECT_EQ(deaths, kSharedSlots) << "the refused object is not the table's";
  delete extra;
  std::vector<std::string> lines = trace.messages();
  ASSERT_EQ(lines.size(), 2u);
  // Code 2 is the full table and code 1 the null object, in the order of the calls.
  EXPECT_EQ(lines[0], "E:qoSharedBuffer:2");
  EXPECT_EQ(lines[1], "E:qoSharedBuffer:1");
}

TEST_F(qoSharedBufferTest, AnObjectHandedOverTwiceKeepsOneSlot) {
  int deaths = 0;
  SharedBufferProbe* first = new SharedBufferProbe(&deaths);
  SharedBufferProbe* second = new SharedBufferProbe(&deaths);
  ASSERT_TRUE(holdSharedBuffer(first));
  ASSERT_TRUE(holdSharedBuffer(second));
  freeSharedBuffers();
  deaths = 0;
  // Slot 0 free again, the object sits in slot 1 of a fresh run.
  SharedBufferProbe* a = new SharedBufferProbe(&deaths);
  SharedBufferProbe* b = new SharedBufferProbe(&deaths);
  ASSERT_TRUE(holdSharedBuffer(a));
  ASSERT_TRUE(holdSharedBuffer(b));
  // Handing over a held object again answers true but takes no further slot. A second slot would
  // mean a second delete of the same object.
  EXPECT_TRUE(holdSharedBuffer(a));
  EXPECT_TRUE(holdSharedBuffer(b));
  EXPECT_EQ(sharedBufferCount(), 2);
  freeSharedBuffers();
  EXPECT_EQ(deaths, 2);
}

}  // namespace
