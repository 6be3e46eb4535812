#include <gtest/gtest.h>
TEST(qoaUninstall, Builds) {}
