/*
 * Checks that the counter gives 1, 2, 3, starts again at 1 after reset, and stays at zero once set
 * to zero.
 */
#include <gtest/gtest.h>

#include "qoSerialCounter.h"

TEST(qoSerialCounter, CountsFromOne) {
  qoSerialCounter counter;
  EXPECT_EQ(counter.next(), 1);
  EXPECT_EQ(counter.next(), 2);
  EXPECT_EQ(counter.next(), 3);
  EXPECT_TRUE(counter.reset());
  EXPECT_EQ(counter.next(), 1);
}

TEST(qoSerialCounter, ZeroStaysZero) {
  qoSerialCounter counter;
  counter.value = 0;
  EXPECT_EQ(counter.next(), 0);
  EXPECT_EQ(counter.next(), 0);
}
