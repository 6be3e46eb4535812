#include "suValueNames.h"

#include <gtest/gtest.h>

#include <string>

TEST(suValueNames, FilterPointNamesAndCodesOutsideTheTable) {
  const suValueNames names;
  const struct {
    int code;
    const char* name;
  } cases[] = {{1, "100Hz"}, {3, "400Hz"}, {4, "1kHz"}, {7, "10kHz"}, {8, "20kHz"},
               {0, ""},      {9, ""},      {-1, ""},    {1000, ""}};
  for (const auto& c : cases) {
    qoStr name = names.filterPointName(c.code);
    EXPECT_EQ(std::string(c.name), name.text() ? name.text() : "") << c.code;
  }
}

TEST(suValueNames, FilterKindNamesAndCodesOutsideTheTable) {
  const suValueNames names;
  const struct {
    int code;
    const char* name;
  } cases[] = {{1, "FL"}, {2, "BP"}, {3, "HP"}, {4, "LP"}, {5, "SP1"},
               {6, "SP2"}, {0, ""},  {7, ""},  {-2, ""}};
  for (const auto& c : cases) {
    qoStr name = names.filterKindName(c.code);
    EXPECT_EQ(std::string(c.name), name.text() ? name.text() : "") << c.code;
  }
}
