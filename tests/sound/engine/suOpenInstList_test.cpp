/*
 * Tests a list that owns the instrument documents handed to it and deletes them on removal, on a
 * refused insert and in its destructor. Each test makes heap documents with doc() and passes them
 * over; after a deletion their pointers may still be compared but not followed. TrackedDoc reports
 * its end through a counter that outlives it, so a deletion shows without touching freed memory.
 * The kinds matter: searches and choices skip kind 1, while deletion and format changes reach it
 * as well.
 */
#include "suOpenInstList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../base/core/qoTraceCapture.h"
#include "qoChoiceList.h"
#include "suInstFile.h"
#include "suInstId.h"

namespace {

// Counts its deletion and records the formats it was given.
struct TrackedDoc : suInstFile {
  TrackedDoc(int kind, const char* name, const char* path, int* deleted) : suInstFile(kind), deleted(deleted) {
    header.name = name;
    header.path = path;
  }
  ~TrackedDoc() override {
    // The counter is null where a test does not follow this document's deletion.
    if (deleted) ++*deleted;
  }
  bool setOutputFormat(double rate, int bits, int frames) override {
    // The rate is cut to a whole number, so 48000.0, 24, 512 gives "out 48000 24 512", the form
    // FormatsReachEveryDocument compares.
    calls.push_back("out " + std::to_string((int)rate) + " " + std::to_string(bits) + " " + std::to_string(frames));
    return true;
  }
  bool setInputFormat(double rate, int bits, int frames) override {
    calls.push_back("in " + std::to_string((int)rate) + " " + std::to_string(bits) + " " + std::to_string(frames));
    return true;
  }
  int* deleted;
  std::vector<std::string> calls;
};

// The caller owns the document until a list takes it, so each result must be handed on.
TrackedDoc* doc(int kind, int* deleted = nullptr, const char* name = "", const char* path = "") {
  return new TrackedDoc(kind, name, path, deleted);
}

// With two documents held, index 2 equals the count and appends, while 3 and -1 are refused.
// Ownership passes with the call even then: the refused document is deleted and must not be used
// again.
TEST(suOpenInstList, InsertAtABadIndexDeletesTheDocumentAndChangesNothing) {
  struct Case {
    int index;
    bool kept;
  } cases[] = {{-1, false}, {3, false}, {0, true}, {2, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    suOpenInstList list;
    TrackedDoc* a = doc(4);
    TrackedDoc* b = doc(4);
    list.append(a);
    list.append(b);
    int deleted = 0;
    TrackedDoc* extra = doc(5, &deleted);
    // Starts after the appends, so only what insertAt logs is captured.
    qoTraceCapture log;
    suInstFile* answer = list.insertAt(c.index, extra);
    if (c.kept) {
      EXPECT_EQ(extra, answer);
      EXPECT_EQ(0, deleted);
      EXPECT_EQ(3, list.count());
      EXPECT_EQ(extra, list.at(c.index));
      EXPECT_TRUE(log.messages().empty());
    } else {
      EXPECT_EQ(nullptr, answer);
      EXPECT_EQ(1, deleted);
      ASSERT_EQ(2, list.count());
      EXPECT_EQ(a, list.at(0));
      EXPECT_EQ(b, list.at(1));
      ASSERT_EQ(1u, log.messages().size());
      // Position 0 means the message begins with this prefix; what follows it is left open.
      EXPECT_EQ(0u, log.messages()[0].find("E:suOpenInstList:"));
    }
  }
}

TEST(suOpenInstList, RemovalDeletesOnlyWhatTheListHolds) {
  int deleted = 0;
  suOpenInstList list;
  TrackedDoc* a = doc(4, &deleted);
  TrackedDoc* b = doc(4, &deleted);
  TrackedDoc* c = doc(4, &deleted);
  list.append(a);
  list.append(b);
  list.append(c);
  EXPECT_EQ(1, list.indexOf(b));

  EXPECT_TRUE(list.remove(b));
  EXPECT_EQ(1, deleted);
  EXPECT_EQ(-1, list.indexOf(b));
  EXPECT_EQ(c, list.at(1));

  // Lives on the stack, so the list must refuse it by pointer and never delete it.
  TrackedDoc outside(4, "", "", nullptr);
  EXPECT_FALSE(list.remove(&outside));
  // Two documents are left, so 2 is the first index past the end.
  EXPECT_FALSE(list.removeAt(2));
  EXPECT_FALSE(list.removeAt(-1));
  EXPECT_EQ(nullptr, list.at(2));
  EXPECT_EQ(nullptr, list.at(-1));
  EXPECT_EQ(1, deleted);

  EXPECT_TRUE(list.removeAt(0));
  EXPECT_EQ(2, deleted);
  EXPECT_EQ(c, list.at(0));
}

TEST(suOpenInstList, DeleteAllAndTheDestructorDeleteEveryDocument) {
  int deleted = 0;
  {
    suOpenInstList list;
    for (int i = 0; i < 3; ++i) list.append(doc(4, &deleted));
    EXPECT_TRUE(list.deleteAll());
    EXPECT_EQ(3, deleted);
    EXPECT_EQ(0, list.count());
    // Kind 1 is deleted like the others: 3 from deleteAll plus 2 from the destructor make 5.
    for (int i = 0; i < 2; ++i) list.append(doc(1, &deleted));
  }
  EXPECT_EQ(5, deleted);
}

// The hidden document carries the same id and stands first, yet it is passed over, even once it is
// the only one left.
TEST(suOpenInstList, FindByIdAnswersTheFirstMatchNotOfKindOne) {
  suInstId id;
  ASSERT_TRUE(id.create());
  suInstId other;
  ASSERT_TRUE(other.create());

  suOpenInstList list;
  TrackedDoc* hidden = doc(1);
  TrackedDoc* first = doc(4);
  TrackedDoc* second = doc(5);
  hidden->id.copyFrom(id);
  first->id.copyFrom(id);
  second->id.copyFrom(id);
  list.append(hidden);
  list.append(first);
  list.append(second);

  EXPECT_EQ(first, list.findById(id));
  EXPECT_EQ(nullptr, list.findById(other));
  list.remove(first);
  list.remove(second);
  EXPECT_EQ(nullptr, list.findById(id));
}

TEST(suOpenInstList, FindByPathComparesStoredPathsByteForByte) {
  suOpenInstList list;
  TrackedDoc* hidden = doc(1, nullptr, "", "C:\\snd\\a.vqsinst");
  TrackedDoc* unsaved = doc(4, nullptr, "", "");
  TrackedDoc* saved = doc(4, nullptr, "", "C:\\snd\\a.vqsinst");
  // The second byte of the pair, 0x5c, has the value of a backslash. It must count as plain data,
  // and a path cut off right after it must not match.
  TrackedDoc* kana = doc(5, nullptr, "", "C:\\snd\\\x83\x5c.vqswork");
  list.append(hidden);
  list.append(unsaved);
  list.append(saved);
  list.append(kana);

  struct Case {
    const char* path;
    suInstFile* expected;
  } cases[] = {
      {"C:\\snd\\a.vqsinst", saved},
      {"C:\\SND\\A.VQSINST", nullptr},
      {"", nullptr},
      {"C:\\snd\\\x83\x5c.vqswork", kana},
      {"C:\\snd\\\x83\x5c", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(c.expected, list.findByPath(c.path));
  }
}

// Values are list positions counted from 1, with "0" kept for OFF. Piano at index 1 gives "2" and
// organ at index 3 gives "4", so skipped documents leave gaps.
TEST(suOpenInstList, FillChoicesListsKindsFourAndFiveKeyedByPosition) {
  suOpenInstList list;
  TrackedDoc* piano = doc(4, nullptr, "piano");
  list.append(doc(1, nullptr, "hidden"));
  list.append(piano);
  list.append(doc(6, nullptr, "other"));
  list.append(doc(5, nullptr, "organ"));

  qoChoiceList choices;
  choices.title = "old";
  // This entry has to vanish at the first fill, and each later fill has to replace the one before,
  // or the count would exceed 3.
  choices.add("stale", "9", 1);

  struct Case {
    const suInstFile* selected;
    // Null selects the OFF row; a document that is not offered, like the one of kind 1, selects
    // nothing and gives -1.
    int selectedIndex;
  } cases[] = {{nullptr, 0}, {piano, 1}, {list.at(0), -1}};
  for (const Case& c : cases) {
    ASSERT_TRUE(list.fillChoices(choices, c.selected));
    ASSERT_EQ(3, choices.count());
    EXPECT_STREQ("OFF", choices.labelAt(0).text());
    EXPECT_STREQ("0", choices.valueAt(0).text());
    EXPECT_STREQ("piano", choices.labelAt(1).text());
    EXPECT_STREQ("2", choices.valueAt(1).text());
    EXPECT_STREQ("organ", choices.labelAt(2).text());
    EXPECT_STREQ("4", choices.valueAt(2).text());
    EXPECT_EQ(c.selectedIndex, choices.selectedIndex());
  }
}

TEST(suOpenInstList, FormatsReachEveryDocument) {
  suOpenInstList list;
  TrackedDoc* a = doc(1);
  TrackedDoc* b = doc(4);
  list.append(a);
  list.append(b);
  EXPECT_TRUE(list.setOutputFormatAll(48000.0, 24, 512));
  EXPECT_TRUE(list.setInputFormatAll(22050.0, 16, 1024));
  std::vector<std::string> expected = {"out 48000 24 512", "in 22050 16 1024"};
  EXPECT_EQ(expected, a->calls);
  EXPECT_EQ(expected, b->calls);
}

}  // namespace
