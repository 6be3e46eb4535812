// The controls a panel shows: those of every tone first, then the tone's
// own, the extended effects only when asked.
#include "mdefControlList.h"

#include <gtest/gtest.h>

#include <string>

#include "mdefControlBase.h"
#include "mdefTone.h"

namespace {

TEST(mdefControlList, CollectTable) {
  mdefTone piano, organ;
  mdefControlList list;
  // Toneless and toned rows alternate, so the collected order differs from the list order. Both
  // kinds have an extended row, x1 without a tone and px with one.
  const struct {
    const char* name;
    mdefTone* tone;
    unsigned char extended;
  } controls[] = {
      {"p1", &piano, 0}, {"c1", nullptr, 0}, {"x1", nullptr, 1}, {"o1", &organ, 0},
      {"px", &piano, 1}, {"c2", nullptr, 0}, {"p2", &piano, 0},
  };
  for (const auto& c : controls) {
    mdefControlBase* control = list.append(new mdefControlBase(1));
    control->name = c.name;
    control->tone = c.tone;
    control->extended = c.extended;
  }

  const struct {
    const mdefTone* tone;
    bool withExtended;
    const char* names;
  } cases[] = {
      {&piano, false, "c1 c2 p1 p2"},
      {&piano, true, "c1 x1 c2 p1 px p2"},
      {&organ, false, "c1 c2 o1"},
      {nullptr, false, "c1 c2"},
      {nullptr, true, "c1 x1 c2"},
  };
  // Traced for the second case: the toneless controls come first in list order, c1 x1 c2, then the
  // piano's, p1 px p2. The organ's o1 stays out. With no tone given, the toneless part is the
  // whole answer.
  for (const auto& c : cases) {
    qoPtrList<mdefControlBase*> target;
    target.append(list.get(3));  // earlier contents are dropped
    EXPECT_TRUE(list.collect(target, c.tone, c.withExtended));
    std::string names;
    for (int i = 0; i < target.count(); ++i) names += (i ? " " : "") + std::string(target.get(i)->name.text());
    EXPECT_EQ(names, c.names) << (c.tone == &piano ? "piano" : c.tone ? "organ" : "none") << " " << c.withExtended;
  }
  // Collecting takes nothing out of the source list.
  EXPECT_EQ(list.count(), 7);
}

}  // namespace
