/*
 * Checks how a list of preset places is built from folders on disk, put in order, searched and
 * freed. The rebuild tests make folders, let rebuild read them and flatten the list to strings, so
 * one comparison covers kind, names, path and order. The look-up tests fill the list by hand
 * instead, which lets them hold duplicates and names that differ only in case. The installed
 * muiMain is shared state that supplies the sound folder, so each test that swaps it puts the
 * former one back. Ownership is checked by counting live entries.
 */
#include "suSpcList.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "../../base/core/qoTraceCapture.h"
#include "muiMain.h"
#include "qoFileAccess.h"
#include "suCountedTestUtil.h"
#include "suFileTestUtil.h"
#include "suPresetEntry.h"
#include "suTestText.h"

namespace {

// The list handles entries as suPresetEntry, so this count falls only when destruction through the
// base reaches the derived class.
class suCountedPlace : public suPresetEntry, public suLiveCount<suCountedPlace> {};

// An entry as "kind|space|folder|path".
std::string placeText(const suPresetEntry* e) {
  // A null entry becomes text too, so a failed look-up can be compared like a found one.
  if (!e) return "none";
  return std::to_string(e->number) + "|" + str(e->text1) + "|" + str(e->text2) + "|" +
         str(e->text3);
}

std::vector<std::string> placesOf(const suSpcList& list) {
  std::vector<std::string> out;
  for (int i = 0; i < list.count(); ++i) out.push_back(placeText(list.at(i)));
  return out;
}

// A sound folder below a temporary root, with the folders a test names
// made under its "inst" folder.
class suSpcListTest : public ::testing::Test {
protected:
  std::string inst(const std::string& rest = "") const {
    // An empty rest gives the folder itself with no trailing backslash, as the expected paths
    // need.
    return scratch.at("inst") + (rest.empty() ? "" : "\\" + rest);
  }
  // A failed ASSERT_TRUE leaves only this helper; the calling test would go on with the folders
  // made so far.
  void makeFolders(std::initializer_list<const char*> rests) {
    qoFileAccess files;
    for (const char* rest : rests)
      ASSERT_TRUE(files.createFolderPath(qoStr(inst(rest).c_str()))) << rest;
  }
  void makeFile(const std::string& rest) { suFilePut(inst(rest), FsBytes{1, 2, 3}); }

  suFileScratch scratch;
};

TEST_F(suSpcListTest, RebuildListsWorkThenInstalledPlacesSkippingHiddenAndUserSpaces) {
  // Three entries come of this: "-old" is hidden together with what it holds, "User Preset" is no
  // space directly under "System Preset", and "Deep" lies one level below the folders that are
  // listed.
  makeFolders({"Work Preset", "System Preset\\-old\\Inside", "System Preset\\User Preset\\Mine",
               "System Preset\\Strings\\Solo\\Deep"});
  // A file beside the spaces is not a space.
  makeFile("System Preset\\Loose.vqsinst");
  suSpcList list;
  ASSERT_TRUE(list.rebuild());
  EXPECT_EQ((std::vector<std::string>{
                "1|Work Preset||" + inst("Work Preset"),
                "2|Strings||" + inst("System Preset\\Strings"),
                "2|Strings|Solo|" + inst("System Preset\\Strings\\Solo"),
            }),
            placesOf(list));
  // A second rebuild starts afresh.
  ASSERT_TRUE(list.rebuild());
  // Adding to the old entries instead of replacing them would give 6.
  EXPECT_EQ(3, list.count());
}

// Work places come first whatever their names; within a kind the texts
// order by their bytes, so capitals come before small letters; "User
// Preset" and hidden names are skipped only where the level says so.
TEST_F(suSpcListTest, RebuildOrdersByKindThenByBytesOfSpaceFolderAndPath) {
  makeFolders({"Work Preset\\zz", "Work Preset\\Aa", "Work Preset\\-scratch",
               "System Preset\\alpha\\b", "System Preset\\alpha\\User Preset",
               "System Preset\\alpha\\-hidden", "System Preset\\Zeta\\a",
               "System Preset\\Zeta\\B"});
  suSpcList list;
  ASSERT_TRUE(list.rebuild());
  // A space's own entry has an empty folder text, so it sorts ahead of its folders. "Zeta"
  // precedes "alpha" and "B" precedes "a" because capitals have the smaller byte values. "User
  // Preset" stays here as a folder of "alpha".
  EXPECT_EQ((std::vector<std::string>{
                "1|Work Preset||" + inst("Work Preset"),
                "1|Work Preset|Aa|" + inst("Work Preset\\Aa"),
                "1|Work Preset|zz|" + inst("Work Preset\\zz"),
                "2|Zeta||" + inst("System Preset\\Zeta"),
                "2|Zeta|B|" + inst("System Preset\\Zeta\\B"),
                "2|Zeta|a|" + inst("System Preset\\Zeta\\a"),
                "2|alpha||" + inst("System Preset\\alpha"),
                "2|alpha|User Preset|" + inst("System Preset\\alpha\\User Preset"),
                "2|alpha|b|" + inst("System Preset\\alpha\\b"),
            }),
            placesOf(list));
}

// A host whose sound folder holds spaces and folders that differ only in
// letter case, made on the host by the build (QO_SPC_CASE_ROOT).
class suCaseRootHost : public muiMain {
public:
  // install hands back the host it replaces, which the destructor reinstates. m_root is declared
  // before m_before, so the root is already set when this host becomes the installed one.
  explicit suCaseRootHost(const std::string& root)
      : m_root(root), m_before(muiMain::install(this)) {}
  ~suCaseRootHost() override { muiMain::install(m_before); }
  qoStr soundRootFolder() override { return qoStr(m_root.c_str()); }

private:
  std::string m_root;
  muiMain* m_before;
};

TEST(suSpcListCase, NamesDifferingInCaseAreSeparatePlacesInByteOrder) {
  const char* root = getenv("QO_SPC_CASE_ROOT");
  // The test needs folders that differ only in case, which not every file system can hold, so
  // without a prepared root it is skipped, not failed.
  if (!root || !*root) GTEST_SKIP() << "QO_SPC_CASE_ROOT not set";
  suCaseRootHost host(root);
  const std::string inst = std::string(root) + "\\inst";
  suSpcList list;
  ASSERT_TRUE(list.rebuild());
  EXPECT_EQ((std::vector<std::string>{
                "1|Work Preset||" + inst + "\\Work Preset",
                "1|Work Preset|Kit|" + inst + "\\Work Preset\\Kit",
                "1|Work Preset|kit|" + inst + "\\Work Preset\\kit",
                "2|Strings||" + inst + "\\System Preset\\Strings",
                "2|Strings|Solo|" + inst + "\\System Preset\\Strings\\Solo",
                "2|Strings|solo|" + inst + "\\System Preset\\Strings\\solo",
                "2|strings||" + inst + "\\System Preset\\strings",
                "2|strings|x|" + inst + "\\System Preset\\strings\\x",
            }),
            placesOf(list));
  EXPECT_EQ("2|strings|x|" + inst + "\\System Preset\\strings\\x",
            placeText(list.findPlace("strings", "x")));
  EXPECT_EQ(nullptr, list.findPlace("Strings", "x"));
  // Counted from 0: three work entries, then "Strings" with its two folders at 3 to 5, so
  // "strings" is 6.
  EXPECT_EQ(6, list.indexOfSpace("strings"));
  EXPECT_EQ("1|Work Preset|kit|" + inst + "\\Work Preset\\kit",
            placeText(list.findWorkFolder("kit")));
}

// No folder is made here, yet rebuild succeeds: the work space is listed even when nothing is on
// disk, and a missing "System Preset" merely adds nothing.
TEST_F(suSpcListTest, MissingPresetFoldersLeaveOnlyTheWorkSpace) {
  suSpcList list;
  ASSERT_TRUE(list.rebuild());
  EXPECT_EQ((std::vector<std::string>{"1|Work Preset||" + inst("Work Preset")}), placesOf(list));
}

TEST_F(suSpcListTest, WithoutASoundFolderRebuildFailsAndKeepsTheList) {
  muiMain bare;  // its sound folder is empty
  // The EXPECT checks below do not leave the test on failure, so the line that restores this host
  // is still reached.
  muiMain* before = muiMain::install(&bare);
  suSpcList list;
  list.addFolder(0, 1, "Work Preset", "Kept", "X:\\kept");
  qoTraceCapture log;
  EXPECT_FALSE(list.rebuild());
  // Exactly this one message must be traced, its number included, so a change of that number
  // breaks the test.
  EXPECT_EQ((std::vector<std::string>{"E:suSpcList:220"}), log.messages());
  EXPECT_EQ((std::vector<std::string>{"1|Work Preset|Kept|X:\\kept"}), placesOf(list));
  // With no host at all rebuild must fail in the same way, again leaving the one entry alone.
  muiMain::install(nullptr);
  EXPECT_FALSE(list.rebuild());
  EXPECT_EQ(1, list.count());
  muiMain::install(before);
}

// Look-ups answer the first entry in list order and compare exactly.
TEST_F(suSpcListTest, LookUpsAnswerTheFirstExactMatch) {
  suSpcList list;
  // The arguments are index, kind, space, folder and path.
  list.addFolder(0, 2, "Drums", "", "S:\\Drums");
  list.addFolder(1, 2, "Drums", "Kits", "S:\\Drums\\Kits");
  list.addFolder(2, 2, "drums", "", "S:\\drums");
  list.addFolder(3, 1, "Work Preset", "", "W:");
  list.addFolder(4, 1, "Work Preset", "Kits", "W:\\Kits");
  list.addFolder(5, 1, "Work Preset", "Kits", "W:\\Kits2");
  struct Case {
    const char* what;
    const suPresetEntry* found;
    // What the look-up returned; the expected position stands in the separate indexes array.
    int index;
    const char* expected;
  };
  // The look-ups run while this array is initialised, and the pointers belong to the list, so no
  // entry may be removed before the loop below is done.
  const Case cases[] = {
      {"space", list.findSpace("Drums"), list.indexOfSpace("Drums"), "2|Drums||S:\\Drums"},
      {"space by case", list.findSpace("drums"), list.indexOfSpace("drums"), "2|drums||S:\\drums"},
      {"space absent", list.findSpace("DRUMS"), list.indexOfSpace("DRUMS"), "none"},
      {"space prefix", list.findSpace("Drum"), list.indexOfSpace("Drum"), "none"},
      {"place", list.findPlace("Drums", "Kits"), list.indexOfPlace("Drums", "Kits"),
       "2|Drums|Kits|S:\\Drums\\Kits"},
      {"place of space", list.findPlace("Work Preset", ""), list.indexOfPlace("Work Preset", ""),
       "1|Work Preset||W:"},
      {"place by case", list.findPlace("Drums", "kits"), list.indexOfPlace("Drums", "kits"),
       "none"},
      {"place elsewhere", list.findPlace("drums", "Kits"), list.indexOfPlace("drums", "Kits"),
       "none"},
  };
  // Matched to cases by position: a row added or moved there needs the same change here.
  const int indexes[] = {0, 2, -1, -1, 1, 3, -1, -1};
  for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
    EXPECT_EQ(cases[i].expected, placeText(cases[i].found)) << cases[i].what;
    EXPECT_EQ(indexes[i], cases[i].index) << cases[i].what;
    if (cases[i].found) {
      EXPECT_EQ(cases[i].index, list.indexOf(cases[i].found)) << cases[i].what;
    }
  }
  // Only work places answer a work folder: the first one.
  EXPECT_EQ("1|Work Preset|Kits|W:\\Kits", placeText(list.findWorkFolder("Kits")));
  EXPECT_EQ("1|Work Preset||W:", placeText(list.findWorkFolder("")));
  // Removing entry 4 moves the second work "Kits" from 5 to 4, so the same index removes both. The
  // "Kits" left at index 1 is of kind 2 and must not be answered.
  list.removeAt(4);
  list.removeAt(4);
  EXPECT_EQ(nullptr, list.findWorkFolder("Kits"));
}

// The dialog stores a distribution space as "space" or "space/folder".
TEST_F(suSpcListTest, DistributionPlaceIsASpaceOrASpaceSlashFolder) {
  suSpcList list;
  list.addFolder(0, 2, "Drums", "", "S:\\Drums");
  list.addFolder(1, 2, "Drums", "Kits", "S:\\Drums\\Kits");
  list.addFolder(2, 2, "ソロ", "表", "S:\\ソロ\\表");
  // A value without a slash finds the first entry of that space, even one with a folder: "ソロ"
  // gives 2. "Drums/" names an empty folder and so gives the space's own entry, 0.
  const struct {
    const char* value;
    int index;
  } cases[] = {
      {"Drums", 0},       {"Drums/Kits", 1}, {"ソロ/表", 2},  {"ソロ", 2},
      {"Drums/kits", -1}, {"Drums/", 0},     {"/Kits", -1}, {"", -1},
      {"Drums/Kits/x", -1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.index, list.indexOfDistPlace(c.value)) << c.value;
    // For -1 at() returns null, so this one comparison covers found and absent values.
    EXPECT_EQ(list.at(c.index), list.findDistPlace(c.value)) << c.value;
  }
}

TEST_F(suSpcListTest, TheListOwnsItsEntries) {
  // The counter is shared by all objects of the class, so it is zeroed before counting.
  suCountedPlace::live() = 0;
  {
    // The inner block ends the list's life before the last count is taken.
    suSpcList list;
    suPresetEntry* a = list.append(new suCountedPlace());
    suPresetEntry* b = new suCountedPlace();
    // insertAt returns the entry it was given; b takes index 0 and pushes a to 1.
    EXPECT_EQ(b, list.insertAt(0, b));
    // A bad index destroys the entry handed in.
    EXPECT_EQ(nullptr, list.insertAt(3, new suCountedPlace()));
    EXPECT_EQ(nullptr, list.insertAt(-1, new suCountedPlace()));
    EXPECT_EQ(nullptr, list.append(nullptr));
    // Only a and b are left: both entries refused above were destroyed.
    EXPECT_EQ(2, suCountedPlace::live());
    EXPECT_EQ(1, list.indexOf(a));
    for (int index : {-1, 2}) {
      EXPECT_EQ(nullptr, list.at(index));
      EXPECT_FALSE(list.removeAt(index));
    }
    // This entry lives on the stack and was never in the list, so remove must refuse it without
    // destroying it.
    suCountedPlace outside;
    EXPECT_FALSE(list.remove(&outside));
    EXPECT_EQ(-1, list.indexOf(&outside));
    EXPECT_TRUE(list.remove(a));
    EXPECT_EQ(2, suCountedPlace::live());  // one in the list, one on the stack
    EXPECT_EQ(1, list.count());
    list.append(new suCountedPlace());
    EXPECT_TRUE(list.deleteAll());
    EXPECT_EQ(0, list.count());
    // The one still alive is the entry on the stack.
    EXPECT_EQ(1, suCountedPlace::live());
    // Shows that the list can be used after deleteAll and leaves an entry for the destructor to
    // destroy.
    list.append(new suCountedPlace());
  }
  // The destructor destroyed the last one.
  EXPECT_EQ(0, suCountedPlace::live());
}

// addSpace lists the space's folders before inserting the space where asked.
TEST_F(suSpcListTest, AddSpaceAppendsItsFoldersAndPutsTheSpaceAtTheIndex) {
  makeFolders({"Own\\One", "Own\\-no"});
  suSpcList list;
  list.addFolder(0, 1, "Work Preset", "", "W:");
  // "One" is appended behind "W:" first, then the space goes in at 0, so the space and its folder
  // end up on either side of the work entry.
  suPresetEntry* space = list.addSpace(0, 2, "Own", qoStr(inst("Own").c_str()));
  ASSERT_NE(nullptr, space);
  EXPECT_EQ((std::vector<std::string>{"2|Own||" + inst("Own"),
                                      "1|Work Preset||W:", "2|Own|One|" + inst("Own\\One")}),
            placesOf(list));
  // Index 9 is out of range, but by then "One" has been appended again under "Bad", which takes
  // the count from 3 to 4.
  EXPECT_EQ(nullptr, list.addSpace(9, 2, "Bad", qoStr(inst("Own").c_str())));
  // Its folders stay; only the space entry is refused.
  EXPECT_EQ(4, list.count());
}

}  // namespace
