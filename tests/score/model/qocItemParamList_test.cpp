#include <gtest/gtest.h>

#include <string>

#include "qoCell.h"
#include "qoCellKinds.h"
#include "qoStr.h"
#include "qoWinCellList.h"
#include "qocItem.h"
#include "qocItemFactory.h"
#include "qocItemParamHost.h"
#include "qocItemParamList.h"
#include "qocItemSig.h"
#include "qocItemTempo.h"
#include "qocPropCheck.h"
#include "qocScore.h"

namespace {

// An item whose check-box properties are the numbers it is given; a
// number's group is number / 10, and parameter values are kept.
class ParamListItem : public qocItem {
public:
  // The type code matters only for the refresh after a change; the property numbers decide which
  // fields and tabs appear.
  explicit ParamListItem(std::initializer_list<int> numbers, int code = 57) {
    typeCode = code;
    for (int n : numbers) m_numbers.append(n);
  }
  bool listProperties(qoPtrList<int>& numbers) const override {
    // The caller's list is emptied first, so a list used twice doesn't collect old numbers.
    numbers.clear();
    for (int i = 0; i < m_numbers.count(); ++i) numbers.append(m_numbers.get(i));
    return true;
  }
  bool listGroupedProperties(qoPtrList<int>& numbers) const override { return listProperties(numbers); }
  // Integer division: 31 falls in group 3, and numbers below 10 fall in group 0.
  int propertyGroup(int number) const override { return number / 10; }
  // Each property becomes a check box bound to this item. nextId is handed on by reference, and
  // the tests find the cells numbered from 100 upwards in property order.
  qocPropField* makePropertyField(qocItemParamList& panel, int& nextId, int number) override {
    return new qocPropCheck(&panel, nextId, this, number, "check", false);
  }
  bool setParam(int number, int value) override {
    // The remainder keeps the index within the 100 values for numbers from 0 up; a negative number
    // would fall outside the array.
    values[number % 100] = value;
    return true;
  }
  int param(int number) const override { return values[number % 100]; }

  int values[100] = {};

private:
  qoPtrList<int> m_numbers;
};

// The score's refresh steps in the order the list asks for them.
class ParamListScore : public qocScore {
public:
  // Each step is appended with its arguments, so comparing the one string checks which steps ran,
  // in what order and for which part and bar.
  bool refreshPart(int part) override {
    steps += "part " + std::to_string(part) + ";";
    return true;
  }
  bool refreshBar(int part, int bar) override {
    steps += "bar " + std::to_string(part) + " " + std::to_string(bar) + ";";
    return true;
  }
  bool renumberRehearsalMarks() override {
    steps += "renumber;";
    return true;
  }
  std::string steps;
};

// Sends the refresh calls to the recording score through the targetScore hook.
class ParamListUnderTest : public qocItemParamList {
public:
  ParamListScore* score = nullptr;

protected:
  qocScore* targetScore() override { return score; }
};

// The main window's dialogs answered by script.
class ParamListHost : public qocItemParamHost {
public:
  // The host is installed for exactly its own lifetime. A test therefore decides by scope whether
  // dialogs can be reached.
  ParamListHost() { install(this); }
  ~ParamListHost() override { uninstall(this); }
  // Keeps the item's address so a test can see what the dialog was opened with. A false answer
  // stops the edit before the dialog runs.
  bool prepareSignatureDialog(const qocItem& item) override {
    prepared = &item;
    return accept;
  }
  bool runSignatureDialog(int, int) override { return ok; }
  const qocItem* editedSignature() override { return edited; }
  bool prepareTempoDialog(int tempo, qoStr name) override {
    shownTempo = tempo;
    shownName = name.text();
    return accept;
  }
  bool runTempoDialog(int, int) override { return ok; }
  // Hands over the scripted choice; whether the dialog was confirmed is decided earlier by
  // runTempoDialog.
  bool chosenTempo(int& tempo, qoStr& name) override {
    tempo = chosen;
    name = qoStr(chosenName.c_str());
    return true;
  }
  bool startChordInput() override {
    ++chordStarts;
    return true;
  }

  // accept answers the prepare calls, ok the run calls. They are separate because refusal and
  // cancelling give the list different results.
  bool accept = true;
  bool ok = true;
  const qocItem* prepared = nullptr;
  const qocItem* edited = nullptr;
  int shownTempo = 0;
  std::string shownName;
  int chosen = 140;
  std::string chosenName = "Allegro";
  int chordStarts = 0;
};

TEST(qocItemParamList, PageModeZeroWithoutAnItemShowsOnlyThePicture) {
  qocItemParamList list;
  qoWinCellList owner;
  list.ownerWindow = &owner;
  EXPECT_TRUE(list.rebuild());
  ASSERT_EQ(list.cells.count(), 1);
  // The picture cell is a member of the list itself and always has id 0 here, clear of the
  // property cells that start at 100.
  EXPECT_EQ(list.cellById(0), &list.pictureCell);
  EXPECT_EQ(list.pictureCell.item, nullptr);
  EXPECT_EQ(list.pictureCell.width, 220);
  EXPECT_EQ(list.pictureCell.height, 80);
  EXPECT_EQ(list.pictureCell.stretch, 1);
  EXPECT_EQ(list.fields.count(), 0);
  EXPECT_EQ(owner.tabCount(), 0);
  // A second rebuild keeps the one picture cell (it is not deleted).
  EXPECT_TRUE(list.rebuild());
  EXPECT_EQ(list.cells.count(), 1);
}

TEST(qocItemParamList, PageModeZeroShowsThePictureAndEveryProperty) {
  qocItemParamList list;
  qoWinCellList owner;
  list.ownerWindow = &owner;
  ParamListItem item({12, 31, 5});
  // 31 is the second property, so its value has to turn up in the second cell, 101.
  item.values[31] = 1;
  list.setItemAt(&item, 4, 2);
  EXPECT_EQ(list.barIndex, 4);
  EXPECT_EQ(list.partIndex, 2);
  EXPECT_EQ(list.pictureCell.item, &item);
  list.rebuild();
  ASSERT_EQ(list.fields.count(), 3);
  // Three property cells and the picture.
  EXPECT_EQ(list.cells.count(), 4);
  ASSERT_NE(list.cellById(100), nullptr);
  EXPECT_EQ(list.cellById(101)->value(), 1);  // loaded
  EXPECT_EQ(list.cellById(102)->value(), 0);
  EXPECT_EQ(list.fieldOfCell(102), list.fields.get(2));
  // Without an owner window no fields are made.
  qocItemParamList bare;
  bare.setItem(&item);
  bare.rebuild();
  EXPECT_EQ(bare.fields.count(), 0);
  EXPECT_EQ(bare.cells.count(), 1);
}

TEST(qocItemParamList, GroupsAndTabCodesMapBothWays) {
  // tabs[group] is the tab code of a group, and groups[code] below is the way back.
  const int tabs[16] = {0, 0, 1, 2, 3, 4, 14, 11, 13, 12, 5, 6, 7, 8, 9, 10};
  qocItemParamList list;
  for (int group = 0; group < 16; ++group) EXPECT_EQ(list.groupTabCode(group), tabs[group]) << group;
  const int groups[15] = {1, 2, 3, 4, 5, 10, 11, 12, 13, 14, 15, 7, 9, 8, 6};
  for (int code = 0; code < 15; ++code) {
    EXPECT_EQ(list.tabCodeGroup(code), groups[code]) << code;
    // Only this direction is a full round trip. Groups 0 and 1 share tab code 0, so group 0 would
    // come back as 1; group 6 gives code 14, which leads back to 6.
    EXPECT_EQ(list.groupTabCode(list.tabCodeGroup(code)), code) << code;
  }
  // Out-of-range input gives 0 both ways. No tab code maps to group 0, but 0 is also the valid tab
  // code of groups 0 and 1.
  for (int code : {-1, 15, 99}) EXPECT_EQ(list.tabCodeGroup(code), 0) << code;
  for (int group : {-1, 16}) EXPECT_EQ(list.groupTabCode(group), 0) << group;
}

TEST(qocItemParamList, TheSelectedTabIsKeptAcrossItems) {
  qocItemParamList list;
  qoWinCellList owner;
  list.ownerWindow = &owner;
  // In this mode the properties are split over tabs, one for each group in use, and only the
  // selected group's fields are built.
  list.pageMode = 1;
  // Groups 2 and 5 (tab codes 1 and 4), then 3 and 5, then 2 and 3.
  ParamListItem first({21, 22, 51});
  ParamListItem second({31, 52, 53});
  ParamListItem third({23, 32});
  list.setItem(&first);
  list.rebuild();
  ASSERT_EQ(owner.tabCount(), 2);
  EXPECT_EQ(owner.tabCodes.get(0), 1);
  EXPECT_EQ(owner.tabCodes.get(1), 4);
  EXPECT_EQ(list.cells.count(), 2);  // group 2's two rows, no picture
  EXPECT_EQ(list.minContentWidth, 60);
  // Selecting a tab changes only the owner window's selection. The fields follow at the next
  // rebuild, where group 5 has just one property, 51.
  EXPECT_EQ(owner.selectTabCode(4), 4);
  list.rebuild();
  EXPECT_EQ(list.fields.count(), 1);

  list.setItem(&second);
  list.rebuild();
  // The selection is matched by tab code, not by position. The second item has codes 2 and 4, so
  // code 4 is found again at index 1 and shows the properties 52 and 53.
  EXPECT_EQ(owner.selectedTabCode(), 4);  // group 5 again
  EXPECT_EQ(owner.selectedTab, 1);
  ASSERT_EQ(list.fields.count(), 2);
  // Cell ids start again at 100 after each rebuild, so the same id now has to lead to a field of
  // the new item.
  EXPECT_EQ(list.fieldOfCell(100)->item, &second);

  list.setItem(&third);
  list.rebuild();
  // The third item has groups 2 and 3, codes 1 and 2. Code 4 is missing, so the first tab is
  // taken, with 23 as its only property.
  EXPECT_EQ(owner.selectedTabCode(), 1);  // gone: the first tab
  EXPECT_EQ(list.fields.count(), 1);

  list.clearItem();
  list.rebuild();
  EXPECT_EQ(owner.tabCount(), 0);
  EXPECT_EQ(owner.selectedTab, 0);
  // With no tabs the index rests at 0, but the code is -1, since 0 would be a real tab code.
  EXPECT_EQ(owner.selectedTabCode(), -1);
}

TEST(qocItemParamList, RefreshStepsAfterAChange) {
  struct {
    int code;
    const char* steps;
  } cases[] = {
      {57, "part 2;bar 2 3;"},        // clef: the whole part before the bar
      {6, "part 2;bar 2 3;"},         // time signature
      {58, "part 2;bar 2 3;"},        // part key signature
      {7, "renumber;bar 2 3;"},       // rehearsal mark
      {67, "bar 2 3;"},               // anything else: the bar alone
  };
  for (const auto& c : cases) {
    ParamListUnderTest list;
    ParamListScore score;
    list.score = &score;
    qoWinCellList owner;
    list.ownerWindow = &owner;
    ParamListItem item({1}, c.code);
    // The bar comes first here and the part second, while the recorded steps name the part first:
    // bar 3 of part 2 reads "bar 2 3".
    list.setItemAt(&item, 3, 2);
    list.rebuild();
    // The user ticks the check box.
    qoCellCheck* box = static_cast<qoCellCheck*>(list.cellById(100));
    ASSERT_NE(box, nullptr);
    // The click travels the whole way: the box reports a change to the list, the field writes 1 to
    // property 1 of the item, and the list then refreshes according to the type code.
    box->click();
    EXPECT_EQ(item.values[1], 1) << c.code;
    EXPECT_EQ(score.steps, c.steps) << c.code;
  }
}

TEST(qocItemParamList, CellIdsReachFieldsOnlyWithinTheirRange) {
  ParamListUnderTest list;
  ParamListScore score;
  list.score = &score;
  qoWinCellList owner;
  list.ownerWindow = &owner;
  ParamListItem item({1});
  list.setItem(&item);
  list.rebuild();
  // Commands that lead nowhere still return true, so the empty step string is what shows that no
  // refresh was asked for.
  EXPECT_TRUE(list.onCellCommand(150, qoCell::kChanged));  // owned by no field
  EXPECT_TRUE(list.onCellCommand(200, qoCell::kChanged));
  EXPECT_TRUE(list.onCellCommand(0, qoCell::kClicked));
  EXPECT_TRUE(list.onCellCommand(6, qoCell::kClicked));  // no cell 6
  EXPECT_TRUE(list.onCellCommand(2, qoCell::kClicked));  // no host
  EXPECT_EQ(score.steps, "");
  // From here on a host is installed, and the command with id 2 that did nothing before starts the
  // chord input.
  ParamListHost host;
  EXPECT_TRUE(list.onCellCommand(2, qoCell::kClicked));
  EXPECT_EQ(host.chordStarts, 1);
}

TEST(qocItemParamList, SignatureDetailCopiesTheEditedCopyOnOk) {
  qocItemFactory factory;
  qocItem* shown = factory.createFromText("sig.44");
  qocItem* edited = factory.createFromText("sig.22");
  ASSERT_NE(shown, nullptr);
  ASSERT_NE(edited, nullptr);
  ParamListUnderTest list;
  ParamListScore score;
  list.score = &score;
  list.setItemAt(shown, 1, 1);
  // Without an owner window, or without the main window's dialogs: nothing.
  EXPECT_FALSE(list.editSignatureDetail(shown));
  qoWinCellList owner;
  list.ownerWindow = &owner;
  // The owner window is now set, but no host is installed yet, so the edit still fails.
  EXPECT_FALSE(list.editSignatureDetail(shown));
  {
    ParamListHost host;
    host.edited = edited;
    host.accept = false;  // the dialog refuses the item
    EXPECT_FALSE(list.editSignatureDetail(shown));
    host.accept = true;
    host.ok = false;  // cancelled
    // Cancelling counts as handled and returns true, unlike a refusal, but the item keeps its 4
    // and the score is not refreshed.
    EXPECT_TRUE(list.editSignatureDetail(shown));
    EXPECT_EQ(static_cast<qocItemSig*>(shown)->numerator, 4);
    EXPECT_EQ(score.steps, "");
    host.ok = true;
    // Cell id 1 reaches the same edit as the direct calls above. The values of the edited copy are
    // written into the shown item, which stays the same object, and a time signature refreshes the
    // part before the bar.
    EXPECT_TRUE(list.onCellCommand(1, qoCell::kClicked));
    EXPECT_EQ(host.prepared, shown);
    EXPECT_EQ(static_cast<qocItemSig*>(shown)->numerator, 2);
    EXPECT_EQ(static_cast<qocItemSig*>(shown)->denominator, 2);
    EXPECT_EQ(score.steps, "part 1;bar 1 1;");
  }
  // Both items belong to the test: neither the list nor the host takes them over.
  delete shown;
  delete edited;
}

TEST(qocItemParamList, TempoSelectionTakesTheChosenEntry) {
  ParamListUnderTest list;
  ParamListScore score;
  list.score = &score;
  qoWinCellList owner;
  list.ownerWindow = &owner;
  qocItemTempo mark;
  mark.tempo = 96;
  mark.name = "Andante";
  list.setItem(&mark);
  ParamListHost host;
  // Cell id 3 opens the tempo choice. The dialog is prepared with the mark's present tempo and
  // name, and only then are both replaced by the chosen entry.
  EXPECT_TRUE(list.onCellCommand(3, qoCell::kClicked));
  EXPECT_EQ(host.shownTempo, 96);
  EXPECT_EQ(host.shownName, "Andante");
  EXPECT_EQ(mark.tempo, 140);
  EXPECT_STREQ(mark.name.text(), "Allegro");
  EXPECT_EQ(mark.base, 0);
  // setItem was called without a position, so part and bar are both 0. A tempo mark needs only its
  // bar refreshed.
  EXPECT_EQ(score.steps, "bar 0 0;");
  // A bare number: the beat that followed the time signature becomes a
  // quarter.
  host.chosen = 72;
  // The empty name is what sets base to 4; with the name Allegro it stayed 0.
  host.chosenName = "";
  EXPECT_TRUE(list.selectTempoMark(&mark));
  EXPECT_EQ(mark.tempo, 72);
  EXPECT_EQ(mark.base, 4);
  // Only tempo marks.
  ParamListItem other({1}, 8 + 1);
  EXPECT_FALSE(list.selectTempoMark(&other));
}

}  // namespace
