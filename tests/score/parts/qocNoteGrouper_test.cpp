#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "qocBeamGroup.h"
#include "qocDrawFontBmp.h"
#include "qocItem.h"
#include "qocItemFactory.h"
#include "qocItemNote.h"
#include "qocItemSig.h"
#include "qocNoteChord.h"
#include "qocNoteGrouper.h"
#include "qocPartBar.h"
#include "qocPartDrum.h"
#include "qocPartNormal.h"
#include "qocRhythmTools.h"
#include "qocSigTree.h"
#include "qocSigUnitList.h"

namespace {

// What an item carries before a run: a number no run gives.
const int kUntouched = -9;

// The group number an item was given.
int itemGroupNumber(const qocItem* item) {
  return item->spareInt1;
}

// An item text of a note: position, row, length code, stem ("u", "d").
std::string noteText(int ix, int row, int len, const char* dir = "u", int div = 1) {
  return "note\tix=" + std::to_string(ix) + "\tiy=" + std::to_string(row) +
         "\tlen=" + std::to_string(len) + "\tdiv=" + std::to_string(div) + "\tdir=" + dir;
}

std::string restText(int ix, int row, int len) {
  return "rest\tix=" + std::to_string(ix) + "\tiy=" + std::to_string(row) +
         "\tlen=" + std::to_string(len);
}

class qocNoteGrouperTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(qocItemFactory::createGlobal());
    ASSERT_TRUE(qocSigUnitList::createGlobal());
    qocSigUnitList::instance()->loadDefaults();
    ASSERT_TRUE(qocRhythmTools::createGlobal());
    qocRhythmTools::instance()->resetDefaultSignature();
    input.resolution = 256;
  }
  void TearDown() override {
    qocRhythmTools::destroyGlobal();
    qocSigUnitList::destroyGlobal();
    qocItemFactory::destroyGlobal();
  }

  // An item made from its text, kept by the test and appended to the bar.
  qocItem* add(const std::string& text) {
    qocItem* item = qocItemFactory::instance()->createFromText(text.c_str());
    EXPECT_NE(item, nullptr);
    if (!item) return nullptr;
    owned.emplace_back(item);
    // A rest's text does not move it: its place is set through the base.
    if (item->typeCode == 66) {
      for (const char* key : {"ix", "iy"}) {
        size_t at = text.find(std::string("\t") + key + "=");
        if (at != std::string::npos)
          item->qocItem::setProperty(key, std::to_string(std::stoi(text.substr(at + 4))).c_str());
      }
    }
    item->spareInt1 = kUntouched;
    item->onset = kUntouched;
    item->lengthNum = kUntouched;
    input.items.append(item);
    bar.push_back(item);
    return item;
  }
  // An item of another kind (a note mark) at position 0.
  qocItem* mark(int row) {
    qocItem* item = new qocItem();
    owned.emplace_back(item);
    item->typeCode = 30;
    item->startRow = row;
    input.items.append(item);
    bar.push_back(item);
    return item;
  }
  // A signature n/d whose beat subdivision is the tree text.
  qocItemSig* signature(int n, int d, const char* tree) {
    qocItemSig* sig = new qocItemSig();
    owned.emplace_back(sig);
    sig->setSignature(d, n);
    if (tree) {
      sig->subdivision->clearChildren();
      sig->subdivision->parse(tree);
    }
    input.signatures.append(sig);
    return sig;
  }
  // Every bar item's group: the 1-based index of the group whose chords
  // hold it, 0 for none.
  std::vector<int> groupIndexes() const {
    std::vector<int> found(bar.size(), 0);
    for (int g = 0; g < grouper.groups.count(); ++g) {
      const qocBeamGroup* group = grouper.groups.get(g);
      for (int c = 0; c < group->chords.count(); ++c) {
        const qocNoteChord* chord = group->chords.get(c);
        for (int m = 0; m < chord->members.count(); ++m) {
          for (size_t i = 0; i < bar.size(); ++i) {
            if (bar[i] == chord->members.get(m)->item) found[i] = g + 1;
          }
        }
      }
    }
    return found;
  }
  // Every group carries its number, in itself, its chords and its items;
  // an item in no group keeps what it had.
  void expectNumbers() const {
    std::vector<int> found = groupIndexes();
    for (int g = 0; g < grouper.groups.count(); ++g) {
      const qocBeamGroup* group = grouper.groups.get(g);
      EXPECT_EQ(group->groupNumber, g + 1);
      for (int c = 0; c < group->chords.count(); ++c)
        EXPECT_EQ(group->chords.get(c)->groupNumber, g + 1);
    }
    for (size_t i = 0; i < bar.size(); ++i) {
      if (bar[i]->typeCode != 66 && bar[i]->typeCode != 67) continue;
      EXPECT_EQ(itemGroupNumber(bar[i]), found[i] ? found[i] : kUntouched) << "item " << i;
    }
  }

  qocNoteGrouper grouper;
  qocNoteGrouperInput input;
  std::vector<std::unique_ptr<qocItem>> owned;
  std::vector<qocItem*> bar;  // in the order added
};

TEST_F(qocNoteGrouperTest, AnEmptyBarHasNoGroupsAndFillsNothing) {
  EXPECT_EQ(grouper.run(input), 0);
  EXPECT_EQ(grouper.groups.count(), 0);
  input.twoVoices = true;
  EXPECT_EQ(grouper.run(input), 0);
  EXPECT_EQ(grouper.groups.count(), 0);
  EXPECT_TRUE(grouper.isAvailable());
}

// Eight eighths: 4/4 beams them by halves, 3/4 by quarters (its second bar
// takes the last two).
TEST_F(qocNoteGrouperTest, WithoutASignatureTheBarIsGroupedIn44) {
  for (int i = 0; i < 8; ++i) add(noteText(i, 0, 8));
  EXPECT_EQ(grouper.run(input), 256);
  EXPECT_EQ(groupIndexes(), (std::vector<int>{1, 1, 1, 1, 2, 2, 2, 2}));
  expectNumbers();
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(bar[i]->onset, 32 * i);
    EXPECT_EQ(bar[i]->lengthNum, 32);
  }

  signature(3, 4, nullptr);
  EXPECT_EQ(grouper.run(input), 256);
  EXPECT_EQ(groupIndexes(), (std::vector<int>{1, 1, 2, 2, 3, 3, 4, 4}));
  expectNumbers();
}

// Without the program's rhythm tools the run times the voice and falls
// back on a 4/4 of its own.
TEST_F(qocNoteGrouperTest, WithoutTheRhythmToolsTheRunMakesItsOwn44) {
  qocRhythmTools::destroyGlobal();
  for (int i = 0; i < 8; ++i) add(noteText(i, 0, 8));
  EXPECT_EQ(grouper.run(input), 256);
  EXPECT_EQ(groupIndexes(), (std::vector<int>{1, 1, 1, 1, 2, 2, 2, 2}));
  EXPECT_EQ(bar[5]->onset, 160);
}

TEST_F(qocNoteGrouperTest, NotesOfOneTimeAndLengthShareAChordAndRestsJoinOnlyNotes) {
  struct Case {
    const char* name;
    std::vector<std::string> items;
    std::vector<int> membersPerChord;  // chords of all groups, in group order
  };
  const Case cases[] = {
      {"two eighths together", {noteText(0, 0, 8), noteText(0, 2, 8), noteText(1, 0, 8)}, {2, 1}},
      {"a rest after the notes joins them",
       {noteText(0, 0, 8), noteText(0, 2, 8), restText(0, 4, 8), noteText(1, 0, 8)},
       {3, 1}},
      {"a rest before the notes stands alone",
       {restText(0, 4, 8), noteText(0, 0, 8), noteText(0, 2, 8), noteText(1, 0, 8)},
       {1, 2, 1}},
      {"two rests never share", {restText(0, 0, 8), restText(0, 0, 8), noteText(1, 0, 8)},
       {1, 1, 1}},
      {"a rest of another length stands alone",
       {noteText(0, 0, 8), restText(0, 4, 4), noteText(1, 0, 8)},
       {1, 1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    input.items.clear();
    bar.clear();
    for (const std::string& text : c.items) add(text);
    grouper.run(input);
    std::vector<int> members;
    for (int g = 0; g < grouper.groups.count(); ++g) {
      const qocBeamGroup* group = grouper.groups.get(g);
      for (int k = 0; k < group->chords.count(); ++k)
        members.push_back(group->chords.get(k)->members.count());
    }
    EXPECT_EQ(members, c.membersPerChord);
    expectNumbers();
  }
}

// Chords that sound together get opposite stems; the longest keeps its
// own and every other one takes the other.
TEST_F(qocNoteGrouperTest, OverlappingChordsTakeOppositeDirections) {
  struct Chord {
    int row;
    int duration;
    int before;  // assigned direction before
    int after;
  };
  struct Case {
    const char* name;
    int voice;
    std::vector<Chord> chords;
    int answer;
  };
  const Case cases[] = {
      {"a lone chord is free in one voice", 0, {{3, 32, 2, 0}}, 1},
      {"a lone chord takes its voice", 2, {{3, 32, 0, 2}}, 1},
      {"eighth above a quarter", 0, {{-2, 32, 0, 1}, {2, 64, 0, 2}}, 2},
      {"quarter above an eighth", 0, {{2, 32, 0, 2}, {-2, 64, 0, 1}}, 2},
      {"the longest overrules the upper half", 0, {{-4, 16, 0, 2}, {-2, 64, 0, 1}, {4, 32, 0, 2}}, 3},
      {"a direction already given is kept by the longest", 0, {{-2, 64, 2, 2}, {2, 32, 0, 1}}, 2},
      {"a voice gives every chord its number", 1, {{-2, 64, 0, 1}, {2, 32, 2, 1}}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::unique_ptr<qocNoteChord>> chords;
    qoPtrList<qocNoteChord*> set;
    for (const Chord& given : c.chords) {
      chords.emplace_back(new qocNoteChord());
      chords.back()->highestRow = given.row;
      chords.back()->duration = given.duration;
      chords.back()->assignedDirection = given.before;
      set.append(chords.back().get());
    }
    EXPECT_EQ(grouper.directChordSet(set, c.voice), c.answer);
    for (size_t i = 0; i < c.chords.size(); ++i)
      EXPECT_EQ(chords[i]->assignedDirection, c.chords[i].after) << "chord " << i;
  }
}

TEST_F(qocNoteGrouperTest, AnEighthAndAQuarterAtOneTimeAreTwoChordsWithOppositeStems) {
  qocItem* eighth = add(noteText(0, -2, 8));
  qocItem* quarter = add(noteText(0, 2, 4));
  EXPECT_EQ(grouper.run(input), 32);
  ASSERT_EQ(grouper.groups.count(), 2);
  const qocNoteChord* first = grouper.groups.get(0)->chords.get(0);
  const qocNoteChord* second = grouper.groups.get(1)->chords.get(0);
  // The stems-down stretch is taken first.
  EXPECT_EQ(first->members.get(0)->item, quarter);
  EXPECT_EQ(first->assignedDirection, 2);
  EXPECT_EQ(second->members.get(0)->item, eighth);
  EXPECT_EQ(second->assignedDirection, 1);
  expectNumbers();
}

// A drum part: stems up and stems down are two voices; a note without a
// direction is neither timed nor grouped, a rest on the middle line counts
// in both voices and is grouped with the upper one.
TEST_F(qocNoteGrouperTest, DrumVoicesSplitByStemAndShareMiddleRests) {
  input.twoVoices = true;
  add(noteText(0, -4, 8, "u"));
  add(noteText(0, 4, 8, "d"));
  qocItem* free = add(noteText(0, 0, 8, "u"));
  static_cast<qocItemNote*>(free)->dir = 0;
  qocItem* rest = add(restText(1, 0, 8));
  add(noteText(2, -4, 8, "u"));
  add(noteText(2, 4, 4, "d"));
  EXPECT_EQ(grouper.run(input), 128);
  EXPECT_EQ(groupIndexes(), (std::vector<int>{1, 2, 0, 1, 1, 3}));
  expectNumbers();
  EXPECT_EQ(free->onset, kUntouched);
  EXPECT_EQ(free->lengthNum, kUntouched);
  EXPECT_EQ(rest->onset, 32);
  EXPECT_EQ(grouper.groups.get(0)->chords.count(), 3);
  EXPECT_EQ(grouper.groups.get(0)->chords.get(1)->assignedDirection, 1);
}

TEST_F(qocNoteGrouperTest, ItemsOfOnePositionGoToTheirVoices) {
  qocItem* up = add(noteText(0, -4, 8, "u"));
  qocItem* down = add(noteText(0, 4, 8, "d"));
  qocItem* free = add(noteText(0, 0, 8, "u"));
  static_cast<qocItemNote*>(free)->dir = 0;
  qocItem* upperRest = add(restText(0, -3, 8));
  qocItem* middleRest = add(restText(0, 0, 8));
  qocItem* lowerRest = add(restText(0, 3, 8));
  qocItem* tieUp = add("tai\tix=0\tiy=-5\tdir=r");
  qocItem* tieDown = add("tai\tix=0\tiy=5\tdir=n");
  qocItem* upperMark = mark(-6);
  qocItem* middleMark = mark(0);
  qocItem* lowerMark = mark(6);
  qocItem* later = add(noteText(3, 4, 8, "d"));
  qoPtrList<qocItem*> upper;
  qoPtrList<qocItem*> lower;
  upper.append(later);  // emptied first
  EXPECT_TRUE(grouper.splitVoices(upper, lower, input.items));
  auto listed = [](const qoPtrList<qocItem*>& list) {
    std::vector<qocItem*> out;
    for (int i = 0; i < list.count(); ++i) out.push_back(list.get(i));
    return out;
  };
  EXPECT_EQ(listed(upper), (std::vector<qocItem*>{up, upperRest, middleRest, tieUp, upperMark}));
  EXPECT_EQ(listed(lower),
            (std::vector<qocItem*>{down, middleRest, lowerRest, tieDown, lowerMark, later}));
  (void)middleMark;
}

TEST_F(qocNoteGrouperTest, ATieBelongsToTheVoiceOfItsNearestNoteOnItsSide) {
  qocItem* a = add(noteText(0, 2, 8, "u"));
  qocItem* b = add(noteText(0, -2, 8, "d"));
  qocItem* c = add(noteText(0, 6, 8, "u"));
  static_cast<qocItemNote*>(c)->dir = 0;
  struct Case {
    int row;
    const char* dir;
    int voice;
  };
  // "r" curves up (-1) and looks at notes at or below it, "n" (1) at notes
  // at or above it.
  const Case cases[] = {
      {0, "r", 1}, {0, "n", 2}, {2, "n", 1}, {-3, "n", 0}, {4, "r", 0}, {7, "r", 0}, {-2, "r", 2},
  };
  for (const Case& t : cases) {
    std::unique_ptr<qocItem> tie(qocItemFactory::instance()->createFromText(
        ("tai\tix=0\tiy=" + std::to_string(t.row) + "\tdir=" + t.dir).c_str()));
    EXPECT_EQ(grouper.tieVoice(input.items, tie.get()), t.voice) << t.row << t.dir;
  }
  // The first of two equally near notes wins; no tie, no voice.
  qoPtrList<qocItem*> two;
  two.append(b);
  two.append(a);
  std::unique_ptr<qocItem> tie(qocItemFactory::instance()->createFromText("tai\tix=0\tiy=0\tdir=r"));
  b->startRow = 2;
  EXPECT_EQ(grouper.tieVoice(two, tie.get()), 2);
  EXPECT_EQ(grouper.tieVoice(two, nullptr), 0);
  EXPECT_EQ(grouper.tieVoice(two, a), 0);
}

TEST_F(qocNoteGrouperTest, TheNextTimeStepGivesItsShortestDuration) {
  struct Step {
    int type;
    int onset;
    int length;
  };
  const std::vector<Step> steps = {{6, 0, 0},   {67, 0, 64}, {66, 0, 32}, {30, 0, 0},
                                   {67, 32, 16}, {67, 48, 8}, {66, 48, 16}};
  qoPtrList<qocItem*> items;
  std::vector<std::unique_ptr<qocItem>> made;
  for (const Step& s : steps) {
    made.emplace_back(new qocItem());
    made.back()->typeCode = s.type;
    made.back()->onset = s.onset;
    made.back()->lengthNum = s.length;
    items.append(made.back().get());
  }
  struct Case {
    int index;
    int shortest;
    int next;
  };
  const Case cases[] = {{0, 32, 4}, {2, 32, 4}, {3, 16, 5}, {4, 16, 5}, {5, 8, -1}, {6, 16, -1},
                        {7, 0, -1}, {-1, 0, -1}};
  for (const Case& c : cases) {
    int shortest = 99;
    EXPECT_EQ(grouper.nextTimeStep(shortest, items, c.index), c.next) << c.index;
    EXPECT_EQ(shortest, c.shortest) << c.index;
  }
  int shortest = 99;
  EXPECT_EQ(grouper.nextTimeStep(shortest, qoPtrList<qocItem*>(), 0), -1);
  EXPECT_EQ(shortest, 0);
}

// Beat windows come from the subdivision tree: each unit spans
// count/unit of a whole note, its own units laid inside it one level
// deeper; top-level windows accept every value.
TEST_F(qocNoteGrouperTest, FramesAreLaidFromTheSubdivisionTree) {
  struct Case {
    const char* tree;  // children of a 4/4 root; "" leaves it without
    int start;
    int end;
    int answer;
    const char* frames;  // depth:unit:start-end, in the order laid
  };
  const Case cases[] = {
      {"4/8{4/16,4/16},4/8{4/16,4/16}", 0, 255, 256,
       "1:16:0-63 1:16:64-127 0:0:0-127 1:16:128-191 1:16:192-255 0:0:128-255"},
      {"2/8", 0, 255, 256, "0:0:0-63 0:0:64-127 0:0:128-191 0:0:192-255"},
      {"4/8", 10, 109, 110, "0:0:10-109"},
      {"2/8{4/32}", 0, 63, 64, "1:32:0-31 1:32:32-63 0:0:0-63"},
      {"", 0, 255, 256, "0:0:0-255"},
      // A unit of count or unit 0 would not advance or would divide by 0:
      // it ends the laying of its window.
      {"0/8,4/8", 0, 255, 0, ""},
      {"4/0", 0, 255, 0, ""},
      {"2/8,0/8", 0, 255, 64, "0:0:0-63"},
      {"4/8{0/16}", 0, 127, 128, "0:0:0-127"},
      {"4/8{2/16,4/0}", 0, 127, 128, "1:16:0-31 0:0:0-127"},
      // A window of one tick lays nothing.
      {"2/8", 5, 5, 5, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tree);
    qocSigTree root;
    root.count = 4;
    root.unit = 4;
    root.parse(c.tree);
    qoPtrList<qocBeamGroup*> frames;
    EXPECT_EQ(grouper.layFrames(frames, &root, 256, c.start, c.end, 0), c.answer);
    std::string text;
    for (int i = 0; i < frames.count(); ++i) {
      const qocBeamGroup* f = frames.get(i);
      if (!text.empty()) text += " ";
      text += std::to_string(f->depth) + ":" + std::to_string(f->unitDenominator) + ":" +
              std::to_string(f->windowStart) + "-" + std::to_string(f->windowEnd);
      EXPECT_EQ(f->flagged, 0);
    }
    EXPECT_EQ(text, c.frames);
    ::deleteOwnedItems(frames);
  }
}

TEST_F(qocNoteGrouperTest, BeatFramesFollowTheSignaturesBarByBarDeepestFirst) {
  // Six quarters against 2/4 then 1/4 taken in turn: 2/4, 1/4, 2/4, 1/4.
  signature(2, 4, "2/8{4/16}");
  signature(1, 4, "1/4");
  for (int i = 0; i < 6; ++i) add(noteText(i, 0, 4));
  grouper.run(input);  // times the items
  // An item that is no time signature in the list is passed over.
  qocItem clef;
  clef.typeCode = 57;
  input.signatures.insert(1, &clef);
  qoPtrList<qocBeamGroup*> frames;
  EXPECT_TRUE(grouper.buildBeatFrames(frames, input.signatures, input.items, 256));
  std::string text;
  for (int i = 0; i < frames.count(); ++i) {
    const qocBeamGroup* f = frames.get(i);
    text += std::to_string(f->depth) + ":" + std::to_string(f->windowStart) + "-" +
            std::to_string(f->windowEnd) + " ";
  }
  EXPECT_EQ(text, "1:0-63 1:64-127 1:192-255 1:256-319 0:0-63 0:64-127 0:128-191 0:192-255 "
                  "0:256-319 0:320-383 ");
  ::deleteOwnedItems(frames);
}

// Quarters in "2/8" units whose own units are "4/16" and "4/32" by turns:
// eighths are beamed per quarter, sixteenths in the "4/16" windows, 32nds
// in the "4/32" windows; the sixteenths' window takes the eighth before
// them from the coarser window.
TEST_F(qocNoteGrouperTest, ShortValuesGoToTheWindowsOfTheirUnit) {
  signature(4, 4, "2/8{4/16},2/8{4/32},2/8{4/16},2/8{4/32}");
  add(noteText(0, 0, 8));
  add(noteText(1, 0, 16));
  add(noteText(2, 0, 16));
  for (int i = 0; i < 8; ++i) add(noteText(3 + i, 0, 32));
  add(noteText(11, 0, 8));
  add(noteText(12, 0, 8));
  add(noteText(13, 0, 4));
  EXPECT_EQ(grouper.run(input), 256);
  EXPECT_EQ(groupIndexes(), (std::vector<int>{1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 5}));
  expectNumbers();
  // Chords in time order inside each group.
  const qocBeamGroup* first = grouper.groups.get(0);
  ASSERT_EQ(first->chords.count(), 3);
  EXPECT_EQ(first->chords.get(0)->timeOffset, 0);
  EXPECT_EQ(first->chords.get(1)->timeOffset, 32);
  EXPECT_EQ(first->chords.get(2)->timeOffset, 48);
}

TEST_F(qocNoteGrouperTest, ShortChordsWithoutAWindowStayUngrouped) {
  // Count or unit 0 everywhere: no window is laid, and the signature's
  // own length is not divided by its 0.
  struct Case {
    int n;
    int d;
    const char* tree;
  };
  const Case cases[] = {{4, 4, "0/8,4/8"}, {4, 4, "4/0"}, {4, 0, nullptr}, {0, 4, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.n) + "/" + std::to_string(c.d));
    input.signatures.clear();
    input.items.clear();
    bar.clear();
    signature(c.n, c.d, c.tree);
    for (int i = 0; i < 4; ++i) add(noteText(i, 0, 8));
    add(noteText(4, 0, 4));
    EXPECT_EQ(grouper.run(input), 192);
    // Only the quarter, which needs no window, is grouped.
    EXPECT_EQ(groupIndexes(), (std::vector<int>{0, 0, 0, 0, 1}));
    expectNumbers();
  }
}

TEST_F(qocNoteGrouperTest, TripletsCompleteAGroupOrAreCommittedCutShort) {
  input.resolution = 768;
  // Three triplet eighths, then a plain eighth.
  for (int i = 0; i < 3; ++i) add(noteText(i, 0, 8, "u", 3));
  add(noteText(3, 0, 8));
  EXPECT_EQ(grouper.run(input), 192);
  EXPECT_EQ(bar[1]->onset, 32);
  EXPECT_EQ(groupIndexes(), (std::vector<int>{1, 1, 1, 2}));
  // The completed group is numbered when it joins the list.
  expectNumbers();
  EXPECT_EQ(grouper.groups.get(0)->division, 3);
  EXPECT_EQ(grouper.groups.get(0)->windowEnd, 95);

  // Two of them only: the open group is still committed.
  input.items.clear();
  bar.clear();
  add(noteText(0, 0, 8, "u", 3));
  add(noteText(1, 0, 8, "u", 3));
  EXPECT_EQ(grouper.run(input), 64);
  EXPECT_EQ(groupIndexes(), (std::vector<int>{1, 1}));
  expectNumbers();
}

// A run without resolution times every value as 0 ticks: no tuplet
// completes (nothing is divided by its 0 length) and nothing hangs.
TEST_F(qocNoteGrouperTest, ABarWithoutResolutionGroupsWithoutDividingByZero) {
  input.resolution = 0;
  add(noteText(0, 0, 8, "u", 3));
  add(noteText(1, 0, 8, "u", 3));
  add(noteText(2, 0, 8));
  EXPECT_EQ(grouper.run(input), 0);
  EXPECT_EQ(groupIndexes()[0], 1);
  expectNumbers();
}

// Four free eighths are one group; a stem given to the second splits the
// run into three stretches, each its own group.
TEST_F(qocNoteGrouperTest, AStemChangeSplitsARun) {
  signature(4, 4, nullptr);
  for (int i = 0; i < 4; ++i) add(noteText(i, 0, 8));
  grouper.run(input);
  EXPECT_EQ(groupIndexes(), (std::vector<int>{1, 1, 1, 1}));

  grouper.clearGroups();
  qoPtrList<qocNoteChord*> chords;
  ASSERT_TRUE(grouper.buildChords(chords, input.items, 0));
  ASSERT_EQ(chords.count(), 4);
  EXPECT_TRUE(grouper.assignOverlapDirections(chords, 0));
  chords.get(1)->assignedDirection = 1;
  EXPECT_TRUE(grouper.numberRuns(chords));
  EXPECT_EQ(chords.get(0)->runNumber, 1);
  EXPECT_EQ(chords.get(1)->runNumber, 2);
  EXPECT_EQ(chords.get(2)->runNumber, 3);
  EXPECT_EQ(chords.get(3)->runNumber, 3);
  EXPECT_TRUE(grouper.beamChords(chords, input.signatures, input.items, 256));
  EXPECT_EQ(chords.count(), 0);
  // Stretches come stems-up first, then by descending run.
  EXPECT_EQ(groupIndexes(), (std::vector<int>{3, 1, 2, 2}));
  expectNumbers();
}

TEST_F(qocNoteGrouperTest, EndedChordsAreDroppedAndRunsNumbered) {
  std::vector<std::unique_ptr<qocNoteChord>> made;
  qoPtrList<qocNoteChord*> chords;
  const int times[][3] = {{0, 32, 0}, {0, 64, 1}, {32, 16, 1}, {48, 8, 0}};
  for (const auto& t : times) {
    made.emplace_back(new qocNoteChord());
    made.back()->timeOffset = t[0];
    made.back()->duration = t[1];
    made.back()->assignedDirection = t[2];
    chords.append(made.back().get());
  }
  EXPECT_TRUE(grouper.numberRuns(chords));
  EXPECT_EQ(made[0]->runNumber, 1);
  EXPECT_EQ(made[1]->runNumber, 2);
  EXPECT_EQ(made[2]->runNumber, 2);
  EXPECT_EQ(made[3]->runNumber, 3);
  EXPECT_TRUE(grouper.dropEndedChords(chords, 48));
  ASSERT_EQ(chords.count(), 2);
  EXPECT_EQ(chords.get(0), made[1].get());
  EXPECT_EQ(chords.get(1), made[3].get());
  EXPECT_EQ(grouper.findChord(chords, 8), made[3].get());
  EXPECT_EQ(grouper.findChord(chords, 7), nullptr);
}

TEST_F(qocNoteGrouperTest, FlaggedFramesMergeDeepestFirst) {
  std::vector<std::unique_ptr<qocNoteChord>> made;
  auto chord = [&](int time) {
    made.emplace_back(new qocNoteChord());
    made.back()->timeOffset = time;
    return made.back().get();
  };
  qocBeamGroup* fine = new qocBeamGroup();
  fine->windowStart = 0;
  fine->windowEnd = 63;
  fine->flagged = 1;
  fine->chords.append(chord(48));
  qocBeamGroup* coarse = new qocBeamGroup();
  coarse->windowStart = 0;
  coarse->windowEnd = 127;
  coarse->flagged = 1;
  coarse->chords.append(chord(0));
  coarse->chords.append(chord(64));
  coarse->chords.append(chord(32));
  qocBeamGroup* unflagged = new qocBeamGroup();
  unflagged->windowStart = 0;
  unflagged->windowEnd = 63;
  unflagged->chords.append(chord(16));
  qoPtrList<qocBeamGroup*> frames;
  frames.append(fine);
  frames.append(coarse);
  frames.append(unflagged);
  EXPECT_TRUE(grouper.mergeFlaggedFrames(frames));
  ASSERT_EQ(fine->chords.count(), 3);
  EXPECT_EQ(fine->chords.get(0), made[1].get());
  EXPECT_EQ(fine->chords.get(1), made[3].get());
  EXPECT_EQ(fine->chords.get(2), made[0].get());
  EXPECT_EQ(fine->flagged, 0);
  ASSERT_EQ(coarse->chords.count(), 1);
  EXPECT_EQ(coarse->chords.get(0), made[2].get());
  EXPECT_EQ(unflagged->chords.count(), 1);
  // The chords belong to the test.
  for (int f = 0; f < frames.count(); ++f) frames.get(f)->chords.clear();

  // Committing drops the frames without chords and numbers the others.
  unflagged->chords.clear();
  fine->chords.append(new qocNoteChord());
  EXPECT_TRUE(grouper.commitFrames(frames, 0));
  EXPECT_EQ(frames.count(), 0);
  ASSERT_EQ(grouper.groups.count(), 1);
  EXPECT_EQ(grouper.groups.get(0), fine);
  EXPECT_EQ(fine->groupNumber, 1);
  EXPECT_TRUE(grouper.clearGroups());
  EXPECT_EQ(grouper.groups.count(), 0);
}

TEST_F(qocNoteGrouperTest, TupletFramesAreFoundAndDroppedByDivision) {
  qocBeamGroup a, b, c;
  a.division = 3;
  b.division = 5;
  c.division = 3;
  qoPtrList<qocBeamGroup*> frames;
  frames.append(&a);
  frames.append(&b);
  frames.append(&c);
  EXPECT_EQ(grouper.findTupletFrame(frames, 3), &a);
  EXPECT_EQ(grouper.findTupletFrame(frames, 7), nullptr);
  EXPECT_TRUE(grouper.dropTupletFrame(frames, 3));
  ASSERT_EQ(frames.count(), 2);
  EXPECT_EQ(frames.get(1), &b);
  EXPECT_TRUE(grouper.dropTupletFrame(frames, 7));
  EXPECT_EQ(frames.count(), 2);
}

// The part regroups a changed bar at four times its grid (ticks per
// quarter), keeps the filled length and places each chord in the screen
// font's columns.
class qocPartRegroupTest : public qocNoteGrouperTest {};

TEST_F(qocPartRegroupTest, ARegroupedBarKeepsItsFilledLengthAndChordColumns) {
  qocPartNormal part;
  part.appendBar();
  qocPartBar* content = part.bar(0);
  const int positions[] = {10, 20, 30, 40};
  for (int ix : positions)
    content->addItem(qocItemFactory::instance()->createFromText(noteText(ix, 0, 8).c_str()));
  EXPECT_TRUE(part.regroupBar(0, 64));
  EXPECT_EQ(content->resolution, 64);
  EXPECT_EQ(content->sixteenthTicks, 16);
  EXPECT_EQ(content->endOnset, 128);
  qocDrawFontBmp font;
  ASSERT_EQ(content->grouping.groups.count(), 1);
  const qocBeamGroup* group = content->grouping.groups.get(0);
  ASSERT_EQ(group->chords.count(), 4);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(group->chords.get(i)->columnX, positions[i] * font.unitWidth());

  // A changed bar: one more eighth, a quarter later in the bar.
  content->addItemSorted(qocItemFactory::instance()->createFromText(noteText(50, 0, 4).c_str()));
  content->addItemSorted(qocItemFactory::instance()->createFromText(noteText(45, 0, 8).c_str()));
  EXPECT_TRUE(part.regroupBar(0, 64));
  EXPECT_EQ(content->endOnset, 224);
  ASSERT_EQ(content->grouping.groups.count(), 3);
  EXPECT_EQ(content->grouping.groups.get(1)->chords.get(0)->columnX, 45 * font.unitWidth());
}

// A drum part groups stems up and down as two voices: an eighth up and a
// quarter down fill a quarter, where one voice fills an eighth.
TEST_F(qocPartRegroupTest, ADrumPartRegroupsInTwoVoices) {
  qocPartDrum drum;
  qocPartNormal normal;
  qocPart* parts[] = {&drum, &normal};
  for (qocPart* part : parts) {
    part->appendBar();
    part->bar(0)->addItem(qocItemFactory::instance()->createFromText(noteText(0, -4, 8, "u").c_str()));
    part->bar(0)->addItem(qocItemFactory::instance()->createFromText(noteText(0, 4, 4, "d").c_str()));
    EXPECT_TRUE(part->regroupBar(0, 64));
    EXPECT_EQ(part->bar(0)->grouping.groups.count(), 2);
  }
  EXPECT_EQ(drum.bar(0)->endOnset, 64);
  EXPECT_EQ(normal.bar(0)->endOnset, 32);
}

}  // namespace
