/*
 * Checks that a list of port choices finds, inserts, removes and copies its entries by position
 * and deletes what it owns. Choices go in as raw pointers from new, and the list takes them over,
 * so the tests delete none of them. Lookup by name and port and lookup by pointer are told apart:
 * the first also works on a copied list, the second only on the list that holds that very object.
 * The last test needs no list and covers the text a choice builds for itself.
 */
#include <gtest/gtest.h>

#include <memory>

#include "muiNameIdList.h"
#include "muiPortChoice.h"

namespace {

// A choice that counts its deletions.
int g_nameIdDeleted = 0;
// The list deletes through a muiPortChoice pointer; the count still rises because the base
// destructor is virtual.
class CountedChoice : public muiPortChoice {
public:
  CountedChoice(const char* name, int ports, int port) : muiPortChoice(qoStr(name), 1, ports, port) {}
  ~CountedChoice() override { ++g_nameIdDeleted; }
};

TEST(muiNameIdList, FindsByLabelAndPortWithLetterCaseCounting) {
  muiNameIdList list;
  list.append(new muiPortChoice(qoStr("OFF"), 0, 0, 0));
  list.append(new muiPortChoice(qoStr("SC"), 1, 2, 0));
  list.append(new muiPortChoice(qoStr("SC"), 1, 2, 1));
  list.append(new muiPortChoice(qoStr("SC '2"), 1, 1, 0));
  // Two entries share the label SC, so the port decides: port 1 gives position 2, while port 2
  // matches neither and gives -1.
  const struct {
    const char* name;
    int port;
    int found;
  } cases[] = {{"SC", 0, 1}, {"SC", 1, 2}, {"SC", 2, -1}, {"sc", 0, -1},
               {"SC '2", 0, 3}, {"SC '", 0, -1}, {"", 0, -1}};
  for (const auto& c : cases)
    EXPECT_EQ(list.findByNameAndPort(qoStr(c.name), c.port), c.found) << c.name << " " << c.port;
}

TEST(muiNameIdList, RemovingOutsideTheListDeletesNothing) {
  // The counter is shared by the whole program, so it starts from zero here, even when the tests
  // are repeated in one run.
  g_nameIdDeleted = 0;
  {
    muiNameIdList list;
    list.append(new CountedChoice("A", 1, 0));
    list.append(new CountedChoice("B", 1, 0));
    EXPECT_FALSE(list.removeAt(-1));
    EXPECT_FALSE(list.removeAt(list.count()));
    EXPECT_EQ(g_nameIdDeleted, 0);
    EXPECT_EQ(list.count(), 2);
    EXPECT_TRUE(list.removeAt(0));
    EXPECT_EQ(g_nameIdDeleted, 1);
    ASSERT_EQ(list.count(), 1);
    EXPECT_EQ(list.at(0)->name, qoStr("B"));
    EXPECT_EQ(list.at(1), nullptr);
    EXPECT_EQ(list.at(-1), nullptr);
  }
  // The list deletes what it still holds.
  EXPECT_EQ(g_nameIdDeleted, 2);
}

TEST(muiNameIdList, InsertsBeforeAnIndexKeptWithinTheList) {
  muiNameIdList list;
  muiPortChoice* b = list.insertAt(0, new muiPortChoice(qoStr("B"), 1, 1, 0));
  muiPortChoice* a = list.insertAt(0, new muiPortChoice(qoStr("A"), 1, 1, 0));
  // With A and B in the list, 99 is cut to 2 and D goes last; index 2 then puts C before D, and -5
  // becomes 0.
  muiPortChoice* d = list.insertAt(99, new muiPortChoice(qoStr("D"), 1, 1, 0));
  muiPortChoice* c = list.insertAt(2, new muiPortChoice(qoStr("C"), 1, 1, 0));
  muiPortChoice* first = list.insertAt(-5, new muiPortChoice(qoStr("0"), 1, 1, 0));
  ASSERT_EQ(list.count(), 5);
  const muiPortChoice* order[] = {first, a, b, c, d};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(list.at(i), order[i]) << i;
  EXPECT_EQ(list.insertAt(0, nullptr), nullptr);
  EXPECT_EQ(list.count(), 5);
}

// A copy holds clones: found again by name and port, never by identity.
TEST(muiNameIdList, CopiesHoldClonesFoundByNameAndPort) {
  muiNameIdList source;
  muiPortChoice* off = new muiPortChoice();
  off->displayText = qoStr("OFF");
  source.append(off);
  muiPortChoice* port = new muiPortChoice(qoStr("GS"), 1, 2, 1);
  port->makeDisplayText();
  source.append(port);

  muiNameIdList copy;
  // An entry held beforehand shows that copyFrom replaces the contents instead of adding to them.
  copy.append(new muiPortChoice(qoStr("old"), 1, 1, 0));
  EXPECT_TRUE(copy.copyFrom(source));
  ASSERT_EQ(copy.count(), 2);
  EXPECT_EQ(copy.indexOf(port), -1);
  EXPECT_EQ(source.indexOf(port), 1);
  EXPECT_EQ(copy.findByNameAndPort(qoStr("GS"), 1), 1);
  EXPECT_EQ(copy.findByNameAndPort(qoStr("old"), 0), -1);
  const muiPortChoice* clone = copy.at(1);
  EXPECT_EQ(clone->name, qoStr("GS"));
  EXPECT_EQ(clone->sourceKind, 1);
  EXPECT_EQ(clone->portCount, 2);
  EXPECT_EQ(clone->portIndex, 1);
  EXPECT_EQ(clone->displayText, qoStr("GS B"));
  EXPECT_EQ(copy.at(0)->displayText, qoStr("OFF"));

  // The caller owns what clone returns. Its fields equal those of an entry, yet indexOf answers -1
  // because it compares pointers.
  std::unique_ptr<muiPortChoice> again(clone->clone());
  EXPECT_EQ(copy.indexOf(again.get()), -1);
  EXPECT_EQ(copy.indexOf(nullptr), -1);
}

// The port letter counts from A, so port 3 of 4 reads SC D; with one port or none the name stands
// alone.
TEST(muiPortChoice, DisplayTextNamesThePortOnlyForSeveralPorts) {
  const struct {
    int ports;
    int port;
    const char* text;
  } cases[] = {{1, 0, "SC"}, {0, 0, "SC"}, {2, 0, "SC A"}, {4, 3, "SC D"}};
  for (const auto& c : cases) {
    muiPortChoice choice(qoStr("SC"), 1, c.ports, c.port);
    choice.makeDisplayText();
    EXPECT_EQ(choice.displayText, qoStr(c.text)) << c.ports << " " << c.port;
  }
}

}  // namespace
