#pragma once
// Live-instance counting for the sound data tests: a test class that
// derives from suLiveCount<itself> counts its instances, so a test can see
// which objects an owner destroyed and which it handed out. suOwnedListTest
// is the fixture of an owning list's tests: each test starts with no live
// item and must end with none once the list is emptied.

#include <gtest/gtest.h>

template <class T>
class suLiveCount {
public:
  static int& live() {
    static int n = 0;
    return n;
  }

protected:
  suLiveCount() { ++live(); }
  suLiveCount(const suLiveCount&) { ++live(); }
  ~suLiveCount() { --live(); }
};

template <class List, class Counted, class Base = ::testing::Test>
class suOwnedListTest : public Base {
protected:
  void SetUp() override {
    Base::SetUp();
    Counted::live() = 0;
  }
  void TearDown() override {
    list.deleteAll();
    EXPECT_EQ(0, Counted::live());
    Base::TearDown();
  }
  List list;
};
