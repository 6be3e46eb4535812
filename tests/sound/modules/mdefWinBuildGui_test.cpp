/*
 * Tests how gui.txt becomes system pages, channel pages and the channel strip of a definition. The
 * fixture guiBuild fills a definition by hand with the segments, messages, tables and lists that
 * pages refer to, then writes a gui.txt and has it read alone, without the other texts of a
 * module. References are compared by pointer, so a find in the wrong scope shows even where the
 * keys are equal. The builder under test is a subclass that records each call of the two list
 * readers before passing it on, which shows that a shared list is loaded once. The last test runs
 * a whole build and compares the saved file with the definition in memory.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mdefCell.h"
#include "mdefChCommand.h"
#include "mdefChannelBinding.h"
#include "mdefControlBase.h"
#include "mdefFixedControl.h"
#include "mdefFullDef.h"
#include "mdefInstBinding.h"
#include "mdefLayoutEntry.h"
#include "mdefMidi.h"
#include "mdefOutForm.h"
#include "mdefParam.h"
#include "mdefSegMap.h"
#include "mdefSegment.h"
#include "mdefSetupBlock.h"
#include "mdefTable.h"
#include "mdefTestUtil.h"
#include "mdefTone.h"
#include "mdefValueBinding.h"
#include "mdefVarMsbLsbControl.h"
#include "mdefVarMsbLsbParamSet.h"
#include "mdefVarNoControl.h"
#include "mdefVarNoParamSet.h"
#include "mdefWinBuild.h"

namespace mdefWinBuildGuiTest {

// A builder that counts how often each list reader runs and what it was
// handed, then reads as the builder does.
class guiCountingBuild : public mdefWinBuild {
public:
  // Records "bank", the list's key, the text passed on and the page's label, then runs the base
  // reader, so that the list still gets its rows.
  bool readBankList(qoStr folder, qoStr listFolder, qoStr passOn, qoStr second,
                    mdefVarMsbLsbParamSet& list) override {
    calls.push_back("bank " + mdefStrOf(listFolder) + " " + mdefStrOf(passOn) + " " + mdefStrOf(second));
    // Held apart from the call text, which tests compare with fixed strings, while this folder
    // differs with the test folder.
    lastFolder = mdefStrOf(folder);
    return mdefWinBuild::readBankList(folder, listFolder, passOn, second, list);
  }
  // The program counterpart of readBankList. Both write to the same vector, so the order between
  // bank and program lists can be checked as well.
  bool readProgramList(qoStr folder, qoStr listFolder, qoStr passOn, qoStr second,
                       mdefVarNoParamSet& list) override {
    calls.push_back("program " + mdefStrOf(listFolder) + " " + mdefStrOf(passOn) + " " + mdefStrOf(second));
    lastFolder = mdefStrOf(folder);
    return mdefWinBuild::readProgramList(folder, listFolder, passOn, second, list);
  }
  // One entry for each reader call, in call order; a page that finds its list already loaded adds
  // none.
  std::vector<std::string> calls;
  std::string lastFolder;
};

// Makes a message that differs from others by its name alone, which is what a control line's
// parameter key is matched with. The caller hands the new object to a segment's message list at
// once.
mdefOutForm* guiFormOf(const char* name) {
  mdefOutForm* form = new mdefOutForm();
  form->kind = 5;
  form->name = name;
  return form;
}

// What the earlier steps read, as the pages refer to it: a system and a
// channel segment of the same key "fx", each with a parameter and its
// message, a message "ghost" without a parameter, a table, a tone, a
// seg.map entry, two reset lists and the instrument commands.
class guiBuild : public ::testing::Test {
protected:
  // Runs before each test on a fresh fixture, so no page or list of one test is seen by another.
  void SetUp() override {
    // The system and the channel segment share the key "fx" and the parameter "rev" on purpose:
    // the page's scope alone decides which one a line means, and the labels "Reverb" and "Part
    // Reverb" tell them apart.
    sysFx = b.definition.sysSegments.append(new mdefSegment("System FX", "fx"));
    sysFx->append(new mdefParam("rev", "Reverb", "n", "0"));
    // Has an empty label and no message, to show that a parameter found with an empty label does
    // not fall back to its key.
    sysFx->append(new mdefParam("bare", "", "n", "0"));
    sysRev = sysFx->outForms.append(guiFormOf("rev"));
    // The reverse of "bare": a message that no parameter of the segment goes with.
    sysGhost = sysFx->outForms.append(guiFormOf("ghost"));
    chFx = b.definition.chSegments.append(new mdefSegment("Part FX", "fx"));
    chFx->append(new mdefParam("rev", "Part Reverb", "n", "0"));
    chFx->append(new mdefParam("type", "Type", "n", "0"));
    chRev = chFx->outForms.append(guiFormOf("rev"));
    table = b.definition.tables.appendNew("onoff");
    tone = b.definition.tones.append(new mdefTone(1, "pn", "PN", "Piano"));
    map = b.definition.segMaps.append(new mdefSegMap("map1"));
    // The names "rs1" and "rs2" are what the third column of a "select" line looks up.
    reset1 = b.definition.commandLists.append(new mdefSetupBlock(1, "rs1", ""));
    reset2 = b.definition.commandLists.append(new mdefSetupBlock(3, "rs2", ""));
    // A fatal failure here keeps the test body from running, so the tests can use these pointers
    // without checking them again.
    ASSERT_TRUE(sysFx && chFx && sysRev && sysGhost && chRev && table && tone && map && reset1 && reset2);
  }
  // Adds the commands the instrument column looks for, by id: 1 is "bank.msb", 2 "bank.lsb" and 3
  // "pc". With the program change, commands holds the ids 1, 2, 3, 1 and commands[2] is "pc";
  // without it, the ids are 1, 2, 1 and commands[2] is the second "bank.msb".
  void addInstCommands(bool withPc) {
    const int ids[] = {1, 2, 3, 1};  // a second "bank.msb" never wins
    for (int id : ids) {
      if (id == 3 && !withPc) continue;
      mdefChCommand* command = b.definition.chCommands.append(new mdefChCommand());
      command->id = id;
      commands.push_back(command);
    }
  }
  // gui.txt of this text, read.
  void read(const std::string& text) {
    // Replaces the text of an earlier call, but the pages already read stay in the definition: a
    // test that reads more than once has to clear them itself.
    mdefWriteText(dir.file("gui.txt"), text);
    EXPECT_TRUE(b.readGui(dir.path.c_str()));
  }
  // Each page class has a layout of its own, so the class has to be found out first. A null page
  // or another class gives an empty list, which a test sees as a wrong count and not as a crash.
  const mdefCellList& cellsOf(const mdefControlBase* page) {
    // Static because a reference to it is returned and has to outlive the call.
    static mdefCellList none;
    if (const mdefFixedControl* f = dynamic_cast<const mdefFixedControl*>(page)) return f->layout;
    if (const mdefVarMsbLsbControl* v = dynamic_cast<const mdefVarMsbLsbControl*>(page)) return v->layout;
    if (const mdefVarNoControl* v = dynamic_cast<const mdefVarNoControl*>(page)) return v->layout;
    return none;
  }
  // "x,y,w,h;" of every cell of a page.
  std::string rectsOf(const mdefControlBase* page) {
    std::string out;
    const mdefCellList& cells = cellsOf(page);
    for (int i = 0; i < cells.count(); ++i) {
      const qoRect& r = cells.get(i)->rect;
      out += std::to_string(r.x) + "," + std::to_string(r.y) + "," + std::to_string(r.width) + "," +
             std::to_string(r.height) + ";";
    }
    return out;
  }
  // Null when there is no such cell or when its binding is of another class; callers check it
  // before use.
  const mdefValueBinding* controlOf(const mdefControlBase* page, int index) {
    const mdefCell* cell = cellsOf(page).get(index);
    return cell ? dynamic_cast<const mdefValueBinding*>(cell->binding) : nullptr;
  }

  mdefTestFolder dir;
  guiCountingBuild b;
  // From here on the pointers refer to objects that SetUp put in b.definition. They serve for
  // comparing by identity.
  mdefSegment* sysFx = nullptr;
  mdefSegment* chFx = nullptr;
  mdefOutForm* sysRev = nullptr;
  mdefOutForm* sysGhost = nullptr;
  mdefOutForm* chRev = nullptr;
  mdefTable* table = nullptr;
  mdefTone* tone = nullptr;
  mdefSegMap* map = nullptr;
  mdefSetupBlock* reset1 = nullptr;
  mdefSetupBlock* reset2 = nullptr;
  // In the order added, so the index follows the ids in addInstCommands.
  std::vector<mdefChCommand*> commands;
};

std::string guiRepeat(const std::string& line, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += line;
  return out;
}

// The same control lines on a fixed page and on a variable page: where
// each control lands. A fixed page wraps after nine places and steps 80
// for a bare "next"; a variable page has no place limit, a bare "next"
// moves nothing, and after a "ret" it keeps the taller row of a control
// with a table.
TEST_F(guiBuild, ControlsArePlacedRowByRow) {
  // The shortest control line: without a width column a knob is 80 wide, and the next control
  // starts 4 further on, at 84.
  const std::string knob = "\tknob\n";
  const std::string tableKnob = "\tknob\t-\tfx\trev\tonoff\n";
  // Each row of cases is read twice, as the body of a fixed and of a variable page. A control's x
  // is the sum of the widths before it plus 4 for each: in "widths" the fade, 180 wide at 84, puts
  // the switch at 84 + 180 + 4 = 268. A number after "next" is added to that, and may be negative:
  // 84 + 30 = 114, then 114 + 84 - 20 = 178.
  const struct {
    const char* what;
    std::string lines;
    // On a fixed page a bare "next" adds 80, so the second knob is at 84 + 80 = 164. A row with a
    // table makes the next step down 80, and the one after is 60 again: 0, 80, 140, 200. An
    // unknown word uses up one of the nine places though it draws nothing, so the knob after eight
    // knobs and "knbo" goes to the next row.
    const char* fixed;
    // On a variable page the step of 80 holds for one more bare "ret": 0, 80, 160, 220. A "ret"
    // with a number does not use it up: after "ret 10" the next bare one goes from 10 to 90. An
    // unknown word leaves no gap.
    const char* variable;
  } cases[] = {
      {"ten knobs", guiRepeat(knob, 10),
       "0,0,80,40;84,0,80,40;168,0,80,40;252,0,80,40;336,0,80,40;420,0,80,40;504,0,80,40;588,0,80,40;"
       "672,0,80,40;0,60,80,40;",
       "0,0,80,40;84,0,80,40;168,0,80,40;252,0,80,40;336,0,80,40;420,0,80,40;504,0,80,40;588,0,80,40;"
       "672,0,80,40;756,0,80,40;"},
      {"a row with a table, bare ret", tableKnob + "\tret\n" + knob + "\tret\n" + knob + "\tret\n" + knob,
       "0,0,80,40;0,80,80,40;0,140,80,40;0,200,80,40;", "0,0,80,40;0,80,80,40;0,160,80,40;0,220,80,40;"},
      {"ret with a number", knob + knob + "\tret\t10\n" + knob + "\tret\n" + knob,
       "0,0,80,40;84,0,80,40;0,10,80,40;0,70,80,40;", "0,0,80,40;84,0,80,40;0,10,80,40;0,70,80,40;"},
      {"ret with a number after a table", tableKnob + "\tret\t10\n" + knob + "\tret\n" + knob,
       "0,0,80,40;0,10,80,40;0,70,80,40;", "0,0,80,40;0,10,80,40;0,90,80,40;"},
      {"bare next", knob + "\tnext\n" + knob + "\tnext\t-\n" + knob,
       "0,0,80,40;164,0,80,40;328,0,80,40;", "0,0,80,40;84,0,80,40;168,0,80,40;"},
      {"next with a number", knob + "\tnext\t30\n" + knob + "\tnext\t-20\n" + knob,
       "0,0,80,40;114,0,80,40;178,0,80,40;", "0,0,80,40;114,0,80,40;178,0,80,40;"},
      {"widths", "\tknob\t-\n\tfade\n\tsw\n\tknob\t100\n\tfade\t50\n",
       "0,0,80,40;84,0,180,40;268,0,80,40;352,0,100,40;456,0,50,40;",
       "0,0,80,40;84,0,180,40;268,0,80,40;352,0,100,40;456,0,50,40;"},
      {"an unknown word takes a place", guiRepeat(knob, 8) + "\tknbo\n" + knob,
       "0,0,80,40;84,0,80,40;168,0,80,40;252,0,80,40;336,0,80,40;420,0,80,40;504,0,80,40;588,0,80,40;"
       "0,60,80,40;",
       "0,0,80,40;84,0,80,40;168,0,80,40;252,0,80,40;336,0,80,40;420,0,80,40;504,0,80,40;588,0,80,40;"
       "672,0,80,40;"},
      {"a wrapped row with a table is 80 high", guiRepeat(knob, 8) + tableKnob + knob,
       "0,0,80,40;84,0,80,40;168,0,80,40;252,0,80,40;336,0,80,40;420,0,80,40;504,0,80,40;588,0,80,40;"
       "672,0,80,40;0,80,80,40;",
       "0,0,80,40;84,0,80,40;168,0,80,40;252,0,80,40;336,0,80,40;420,0,80,40;504,0,80,40;588,0,80,40;"
       "672,0,80,40;756,0,80,40;"},
      {"comments, blank lines and braces take no place",
       "\t{\n" + knob + "\n\t// knob\n" + knob + "}\n" + knob,
       "0,0,80,40;84,0,80,40;", "0,0,80,40;84,0,80,40;"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Reading adds to the pages already there, so without this the second case would find four
    // pages and compare the first case's places.
    b.definition.sysPages.deleteAll();
    // The last case closes its body itself: the first "}" ends the page even after an inner "{",
    // and the knob behind it lies outside, which is why two cells are expected of three knobs.
    read("sys.fix\tx\tFixed\n{\n" + c.lines + "}\nsys.var.no.0201\tprogs\tVar\n{\n" + c.lines + "}\n");
    ASSERT_EQ(b.definition.sysPages.count(), 2);
    EXPECT_EQ(rectsOf(b.definition.sysPages.get(0)), c.fixed);
    EXPECT_EQ(rectsOf(b.definition.sysPages.get(1)), c.variable);
  }
}

// A control line's columns: segment and parameter by key in the page's
// scope, the message of the parameter's name, the table by name, the four
// value texts and the option as written, and the label, else the
// parameter's label, else the parameter key.
TEST_F(guiBuild, ControlColumnsResolveInThePagesScope) {
  // After the control word come width, segment, parameter, table, low, high, two offsets, option
  // and label. A "-" counts as not given: in the second line it leaves the table and the option
  // empty and lets the label fall back to "Reverb".
  read("sys.fix\tx\tS\n{\n"
       "\tknob\t-\tfx\trev\tonoff\t0\t127\tofs.n\t64\top\tMy Label\n"
       "\tsw\t-\tfx\trev\t-\t1\t2\t3\t4\t-\t-\n"
       "\tknob\t-\tfx\tghost\n"
       "\tknob\t-\tfx\tbare\n"
       "\tfade\n"
       "\tknob\t-\tnone\trev\tnotable\n"
       "\ttable\t-\tfx\trev\n"
       "}\n"
       "ch.fix\t-\t-\tx\tC\n{\n"
       "\tfade\t-\tfx\trev\n"
       "}\n");
  ASSERT_EQ(b.definition.sysPages.count(), 1);
  const mdefControlBase* sys = b.definition.sysPages.get(0);
  ASSERT_EQ(cellsOf(sys).count(), 6);  // "table" places nothing on a page
  // One row for each cell, in file order. The last row shows an unknown segment: segment,
  // parameter and message are all missing, and the label is the parameter's key, "rev".
  const struct {
    int type;
    mdefSegment* segment;
    const char* param;  // none when empty
    mdefOutForm* message;
    mdefTable* table;
    const char* label;
    const char* values;  // low|high|offset1|offset2|element
  } expected[] = {
      {1, sysFx, "rev", sysRev, table, "My Label", "0|127|ofs.n|64|op"},
      {3, sysFx, "rev", sysRev, nullptr, "Reverb", "1|2|3|4|"},
      {1, sysFx, "", sysGhost, nullptr, "ghost", "||||"},  // no parameter: the key, the message by name
      {1, sysFx, "bare", nullptr, nullptr, "", "||||"},     // the parameter's empty label stays
      {2, nullptr, "", nullptr, nullptr, "", "||||"},
      {1, nullptr, "", nullptr, nullptr, "rev", "||||"},
  };
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    const mdefValueBinding* v = controlOf(sys, i);
    ASSERT_NE(v, nullptr);
    const auto& e = expected[i];
    // The kind of a binding to a segment's value, whatever the control looks like; the look is in
    // controlType.
    EXPECT_EQ(v->kind, 3);
    EXPECT_EQ(v->controlType, e.type);
    EXPECT_EQ(v->segment, e.segment);
    // A missing parameter is compared as an empty text, so the table needs no separate flag for
    // it.
    EXPECT_EQ(v->param ? mdefStrOf(v->param->name) : std::string(), e.param);
    // The pointer shows that the system segment's "rev" was taken, not the channel's message of
    // the same name.
    EXPECT_EQ(v->outForm, e.message);
    EXPECT_EQ(v->table, e.table);
    EXPECT_EQ(mdefStrOf(cellsOf(sys).get(i)->label), e.label);
    EXPECT_EQ(mdefStrOf(v->low) + "|" + mdefStrOf(v->high) + "|" + mdefStrOf(v->offset1) + "|" +
                  mdefStrOf(v->offset2) + "|" + mdefStrOf(v->element),
              e.values);
  }
  // The channel page finds the channel segment of the same key.
  ASSERT_EQ(b.definition.chPages.count(), 1);
  // The same words "fx" and "rev" as on the system page, now with the channel's segment, message
  // and label.
  const mdefValueBinding* ch = controlOf(b.definition.chPages.get(0), 0);
  ASSERT_NE(ch, nullptr);
  EXPECT_EQ(ch->segment, chFx);
  EXPECT_EQ(ch->outForm, chRev);
  EXPECT_EQ(mdefStrOf(cellsOf(b.definition.chPages.get(0)).get(0)->label), "Part Reverb");
}

// Words have to match exactly, case included; anything else gives 1, the knob. That code does not
// yet put a control on a page: "table" and unknown words get 1 here, yet a page makes no cell of
// them.
TEST_F(guiBuild, ControlTypeWords) {
  const struct {
    const char* word;
    int code;
  } cases[] = {{"sw", 3}, {"knob", 1}, {"fade", 2}, {"table", 1}, {"", 1}, {"SW", 1}, {"fader", 1}};
  for (const auto& c : cases) EXPECT_EQ(b.controlTypeCode(c.word), c.code) << c.word;
}

// The header columns of each page kind: a channel page's tone and effect
// flag first; a fixed page's unused column before its label; a variable
// page's list, label and seg.map entry.
TEST_F(guiBuild, PageHeaders) {
  // The third channel header has a tone key that no tone has and the flag in capitals, so it ends
  // up with no tone and the flag 0. The map name "nomap" likewise leaves no map, and the page is
  // still made.
  read("sys.fix\tunused\tSystem\n{\n}\n"
       "ch.fix\tpn\textend.fx\tunused\tTone Page\n{\n}\n"
       "ch.fix\t-\tnone\tunused\tEvery Tone\n{\n}\n"
       "ch.fix\tpx\tEXTEND.FX\n{\n}\n"
       "sys.var.msb.lsb.0200\tbanks\tBanks\tmap1\n{\n}\n"
       "ch.var.msb.lsb.0200\tpn\textend.fx\tbanks2\tChBanks\tnomap\n{\n}\n"
       "sys.var.no.0201\tprogs\tPrograms\n{\n}\n"
       "ch.var.no.0201\t-\t-\tprogs2\tChProgs\tmap1\n{\n}\n");
  const struct {
    const mdefControlList* pages;
    // Counts within one page list: "Banks" is the fifth header of the text but the second system
    // page, so its index is 1.
    int index;
    // 1 is a fixed page, 2 a page with a bank list, 3 a page with a program list.
    int classCode;
    // 1 for a system page, 2 for a channel page.
    int scope;
    const char* label;
    mdefTone* tone;
    int extended;
    // Compared for the two variable page classes below; for a fixed page the value in the table is
    // not looked at.
    mdefSegMap* map;
  } cases[] = {
      {&b.definition.sysPages, 0, 1, 1, "System", nullptr, 0, nullptr},
      {&b.definition.chPages, 0, 1, 2, "Tone Page", tone, 1, nullptr},
      {&b.definition.chPages, 1, 1, 2, "Every Tone", nullptr, 0, nullptr},
      {&b.definition.chPages, 2, 1, 2, "", nullptr, 0, nullptr},
      {&b.definition.sysPages, 1, 2, 1, "Banks", nullptr, 0, map},
      {&b.definition.chPages, 3, 2, 2, "ChBanks", tone, 1, nullptr},
      {&b.definition.sysPages, 2, 3, 1, "Programs", nullptr, 0, nullptr},
      {&b.definition.chPages, 4, 3, 2, "ChProgs", nullptr, 0, map},
  };
  EXPECT_EQ(b.definition.sysPages.count(), 3);
  EXPECT_EQ(b.definition.chPages.count(), 5);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const mdefControlBase* page = c.pages->get(c.index);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->classCode, c.classCode);
    EXPECT_EQ(page->scope, c.scope);
    EXPECT_EQ(mdefStrOf(page->name), c.label);
    EXPECT_EQ(page->tone, c.tone);
    EXPECT_EQ(page->extended, c.extended);
    if (const mdefVarMsbLsbControl* v = dynamic_cast<const mdefVarMsbLsbControl*>(page)) {
      EXPECT_EQ(v->segMap, c.map);
    }
    if (const mdefVarNoControl* v = dynamic_cast<const mdefVarNoControl*>(page)) {
      EXPECT_EQ(v->segMap, c.map);
    }
  }
  const mdefVarMsbLsbControl* banks = dynamic_cast<const mdefVarMsbLsbControl*>(b.definition.sysPages.get(1));
  const mdefVarNoControl* progs = dynamic_cast<const mdefVarNoControl*>(b.definition.sysPages.get(2));
  ASSERT_TRUE(banks && progs);
  // Lists are stored in the order in which pages first name them, so "banks" comes before "banks2"
  // and "progs" before "progs2".
  EXPECT_EQ(banks->paramSet, b.definition.bankLists.get(0));
  EXPECT_EQ(progs->paramSet, b.definition.programLists.get(0));
  EXPECT_EQ(b.definition.bankLists.count(), 2);
  EXPECT_EQ(b.definition.programLists.count(), 2);
  // The readers are handed the module's folder and, apart from it, the list's own folder name.
  EXPECT_EQ(b.lastFolder, dir.path);
}

// Pages naming one list share it: it is loaded once, by the first page,
// and the label of every later page that differs from the labels so far
// is added after "/".
TEST_F(guiBuild, PagesNamingOneListShareItAndItsLabelsAccumulate) {
  // The folder "other" is not made: its list exists all the same, and its labels are still
  // collected.
  dir.folder("fx");
  mdefWriteText(dir.file("fx\\list.txt"), "00\t01\tfirst\tFirst\n7F\t0A\tsecond\tSecond\n");
  // The labels of bank list "fx" grow page by page: "L1", then "L1/L2". The third page's "L1" is
  // compared with the whole text, not with its parts, so it is added again: "L1/L2/L1". The fourth
  // page's label equals that text and adds nothing.
  read("sys.var.msb.lsb.0200\tfx\tL1\n{\n}\n"
       "ch.var.msb.lsb.0200\t-\t-\tfx\tL2\n{\n}\n"
       "sys.var.msb.lsb.0200\tfx\tL1\n{\n}\n"
       "sys.var.msb.lsb.0200\tfx\tL1/L2/L1\n{\n}\n"
       "sys.var.msb.lsb.0200\tother\t\n{\n}\n"
       "sys.var.msb.lsb.0200\tother\tX\n{\n}\n"
       "sys.var.no.0201\tfx\tP1\n{\n}\n"
       "sys.var.no.0201\tfx\tP2\n{\n}\n");
  ASSERT_EQ(b.definition.bankLists.count(), 2);
  // The program list "fx" is a list of its own, although a bank list has the same name.
  ASSERT_EQ(b.definition.programLists.count(), 1);
  const mdefVarMsbLsbParamSet* fx = b.definition.bankLists.get(0);
  EXPECT_EQ(mdefStrOf(fx->name), "fx");
  ASSERT_EQ(fx->count(), 2);  // its rows read once
  EXPECT_EQ(fx->get(1)->msb, 127);
  EXPECT_EQ(fx->get(1)->lsb, 10);
  EXPECT_EQ(mdefStrOf(fx->labels), "L1/L2/L1");  // the fourth page's label equals the whole label
  EXPECT_EQ(mdefStrOf(b.definition.bankLists.get(1)->labels), "X");  // no "/" after an empty label
  EXPECT_EQ(mdefStrOf(b.definition.programLists.get(0)->labels), "P1/P2");
  // The four pages that name the bank list "fx"; the system pages from index 3 on name "other" or
  // a program list.
  const mdefControlBase* sharing[] = {b.definition.sysPages.get(0), b.definition.chPages.get(0),
                                      b.definition.sysPages.get(1), b.definition.sysPages.get(2)};
  for (const mdefControlBase* p : sharing) {
    const mdefVarMsbLsbControl* page = dynamic_cast<const mdefVarMsbLsbControl*>(p);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->paramSet, fx);
  }
  // Seven of eight headers repeat nothing here but the first of each list: the readers run three
  // times for three lists, each with the label of the first page. The "other" entry ends in a
  // blank because that label is empty.
  const std::vector<std::string> calls = {"bank fx fx L1", "bank other other ", "program fx fx P1"};
  EXPECT_EQ(b.calls, calls);
}

// "select" sets the page's selector; a later one replaces all three
// references, names not found leaving none.
TEST_F(guiBuild, SelectLinesSetTheSelector) {
  // The columns are segment, parameter and reset list. The later lines of the second and third
  // page miss a name on purpose, after a first line that set all three references, so a reference
  // left over from the first line would show.
  read("sys.var.msb.lsb.0200\tbanks\tB\n{\n"
       "\tselect\tfx\trev\trs1\n"
       "}\n"
       "sys.var.msb.lsb.0200\tbanks\tB\n{\n"
       "\tselect\tfx\trev\trs1\n"
       "\tselect\tfx\tnone\trs2\n"
       "}\n"
       "sys.var.no.0201\tprogs\tP\n{\n"
       "\tselect\tfx\trev\trs1\n"
       "\tselect\tmissing\trev\tnone\n"
       "}\n"
       "ch.var.no.0201\t-\t-\tprogs\tP\n{\n"
       "\tselect\tfx\ttype\trs2\n"
       "\tknob\n"
       "}\n");
  const mdefVarMsbLsbControl* first = dynamic_cast<const mdefVarMsbLsbControl*>(b.definition.sysPages.get(0));
  const mdefVarMsbLsbControl* second = dynamic_cast<const mdefVarMsbLsbControl*>(b.definition.sysPages.get(1));
  const mdefVarNoControl* third = dynamic_cast<const mdefVarNoControl*>(b.definition.sysPages.get(2));
  const mdefVarNoControl* channel = dynamic_cast<const mdefVarNoControl*>(b.definition.chPages.get(0));
  ASSERT_TRUE(first && second && third && channel);
  EXPECT_EQ(first->selectSegment, sysFx);
  EXPECT_EQ(first->selectParam, sysFx->get(0));
  EXPECT_EQ(first->selectBlock, reset1);
  EXPECT_EQ(second->selectSegment, sysFx);
  // The segment is found but has no parameter "none"; the other two references are set
  // independently of that.
  EXPECT_EQ(second->selectParam, nullptr);
  EXPECT_EQ(second->selectBlock, reset2);
  // Without a segment there is nowhere to look for "rev", so the parameter is missing too.
  EXPECT_EQ(third->selectSegment, nullptr);
  EXPECT_EQ(third->selectParam, nullptr);
  EXPECT_EQ(third->selectBlock, nullptr);
  // The channel scope again picks the other "fx", the one segment of the two that has a parameter
  // "type".
  EXPECT_EQ(channel->selectSegment, chFx);
  EXPECT_EQ(channel->selectParam, chFx->get(1));
  EXPECT_EQ(channel->selectBlock, reset2);
  EXPECT_TRUE(cellsOf(first).count() == 0 && cellsOf(third).count() == 0);
  EXPECT_EQ(rectsOf(channel), "0,0,80,40;");  // "select" takes no room
}

// The channel strip: columns in order with their widths and bindings; the
// instrument column refers to the first "pc", "bank.msb" and "bank.lsb"
// commands.
TEST_F(guiBuild, ChannelStripColumns) {
  // The commands have to be in the definition before the text is read, since the instrument column
  // takes its references from there.
  addInstCommands(true);
  // Ten lines of the body give eight columns: the comment and the unknown word "note" leave none.
  // The "ch" after the closing "}" belongs to no strip and adds nothing either.
  read("ch.list\tignored\n{\n"
       "\tch\n"
       "\tch\t-\tCh\n"
       "\tch\t40\tChannel\n"
       "\t// a comment\n"
       "\tinst\n"
       "\tinst\t300\tInstrument\n"
       "\tnote\t10\tunknown\n"
       "\tknob\t-\tfx\trev\n"
       "\tfade\t-\tfx\trev\tonoff\t0\t127\t-\t-\t-\tLevel\n"
       "\tsw\n"
       "}\n"
       "\tch\t99\tAfter\n");
  // Widths not given, or given as "-", depend on the word: 50 for "ch", 220 for "inst", 80 for a
  // knob or switch and 180 for a fade.
  const struct {
    const char* label;
    int width;
    // 1 is the channel number's column, 2 the instrument's, 3 a value control.
    int kind;
  } expected[] = {{"", 50, 1},      {"Ch", 50, 1},           {"Channel", 40, 1}, {"", 220, 2},
                  {"Instrument", 300, 2}, {"Part Reverb", 80, 3}, {"Level", 180, 3}, {"", 80, 3}};
  const int n = sizeof(expected) / sizeof(expected[0]);
  ASSERT_EQ(b.definition.chStrip.count(), n);
  for (int i = 0; i < n; ++i) {
    SCOPED_TRACE(i);
    const mdefLayoutEntry* e = b.definition.chStrip.get(i);
    EXPECT_EQ(mdefStrOf(e->label), expected[i].label);
    EXPECT_EQ(e->width, expected[i].width);
    ASSERT_NE(e->binding, nullptr);
    EXPECT_EQ(e->binding->kind, expected[i].kind);
  }
  const mdefInstBinding* inst = dynamic_cast<const mdefInstBinding*>(b.definition.chStrip.get(3)->binding);
  ASSERT_NE(inst, nullptr);
  // The ids were added as 1, 2, 3, 1, so "pc" is commands[2], and "bank.msb" has to be
  // commands[0], not commands[3].
  EXPECT_EQ(inst->pcCommand, commands[2]);
  EXPECT_EQ(inst->bankMsbCommand, commands[0]);
  EXPECT_EQ(inst->bankLsbCommand, commands[1]);
  const mdefValueBinding* knob = dynamic_cast<const mdefValueBinding*>(b.definition.chStrip.get(5)->binding);
  ASSERT_NE(knob, nullptr);
  // The strip looks up keys in the channel scope, as channel pages do.
  EXPECT_EQ(knob->segment, chFx);
  EXPECT_EQ(knob->outForm, chRev);
  const mdefValueBinding* fade = dynamic_cast<const mdefValueBinding*>(b.definition.chStrip.get(6)->binding);
  ASSERT_NE(fade, nullptr);
  EXPECT_EQ(fade->table, table);
  EXPECT_EQ(fade->controlType, 2);
}

// A missing "pc" command leaves that one reference empty; the column is still made and keeps its
// two bank commands.
TEST_F(guiBuild, InstrumentColumnWithoutProgramChange) {
  addInstCommands(false);
  read("ch.list\n{\n\tinst\n}\n");
  ASSERT_EQ(b.definition.chStrip.count(), 1);
  const mdefInstBinding* inst = dynamic_cast<const mdefInstBinding*>(b.definition.chStrip.get(0)->binding);
  ASSERT_NE(inst, nullptr);
  EXPECT_EQ(inst->pcCommand, nullptr);
  EXPECT_EQ(inst->bankMsbCommand, commands[0]);
  EXPECT_EQ(inst->bankLsbCommand, commands[1]);
}

// The file is optional; at the top level comments, unknown words and
// blocks opened by a lone "{" are passed over.
TEST_F(guiBuild, FileLevelLines) {
  // The folder has no gui.txt yet, so this call has to come before the first read, which writes
  // one.
  EXPECT_TRUE(b.readGui(dir.path.c_str()));  // no gui.txt
  EXPECT_EQ(b.definition.sysPages.count() + b.definition.chPages.count() + b.definition.chStrip.count(), 0);
  // "Comment" and "Hidden" must not become pages. A header may be indented, and the unknown word
  // "page" before it does not swallow it.
  read("// sys.fix\tx\tComment\n"
       "\n"
       "{\n"
       "sys.fix\tx\tHidden\n"
       "\t}\n"
       "ch.list\n"
       "}\n"
       "page\tx\tUnknown\n"
       "\tsys.fix\tx\tIndented\n"
       "{\n"
       "\tknob\n"
       "}\n"
       "sys.fix\tx\tLast\n");  // a body ended by the end of the file
  ASSERT_EQ(b.definition.sysPages.count(), 2);
  EXPECT_EQ(mdefStrOf(b.definition.sysPages.get(0)->name), "Indented");
  EXPECT_EQ(rectsOf(b.definition.sysPages.get(0)), "0,0,80,40;");
  EXPECT_EQ(mdefStrOf(b.definition.sysPages.get(1)->name), "Last");
  EXPECT_EQ(b.definition.chStrip.count(), 0);
}

// ---- Through a whole build ----

// A module whose pages and strip refer to segments, messages, commands and
// reset lists of its other texts is built, saved and read back the same.
TEST(mdefWinBuildGuiModule, PagesAndStripSurviveTheBuiltFile) {
  // Unlike the tests above, this one fills nothing by hand: each reference of a page has to be
  // found in what the build read from the module's other texts.
  mdefTestFolder dir;
  const std::string source = dir.folder("src");
  const std::string output = dir.folder("out");
  dir.folder("src\\gui");
  dir.folder("src\\gui\\banks");
  // The folder "fxlist" named in gui.txt has no files here, and cmd.txt has no bank commands; both
  // gaps are checked below.
  const std::vector<std::pair<std::string, std::string>> texts = {
      {"info.txt", "format\t3.00\nname\tPages\nlabel\tPG\n"},
      {"tone.txt", "inst\tpn\tPN\tPiano\n"},
      {"table.txt", "table\tonoff\n{\n\t0\tOff\n\t127\tOn\n}\n"},
      {"seg-map.txt", "seg.map\tmap1\tMap\n{\n\ta\tfx\n}\n"},
      {"banks\\list.txt", "00\t00\thall\tHall\n01\t02\troom\tRoom\n"},
      {"seg.txt",
       "sys\tfx\tEffects\n{\n\trev\tn\t64\tReverb\n\ttype\tn\t0\tType\n}\n"
       "ch\tpart\tPart\n{\n\tvol\tn\t100\tVolume\n\tpan\tn\t64\t-\n}\n"},
      {"out.txt", "sys\tfx\n{\n\trev\tcc\t91\n\ttype\tcc\t80\n}\nch\tpart\n{\n\tvol\tcc\t7\n\tpan\tcc\t10\n}\n"},
      {"cmd.txt", "ch\n{\n\tpc\tpart\tvol\n\tvol\tpart\tvol\n}\n"},
      {"reset.txt", "sys.reset\tReset\n{\n\tfx\trev\t64\n}\n"},
      {"gui.txt",
       "sys.fix\tx\tSystem\n{\n\tknob\t-\tfx\trev\n\tnext\n\tfade\t120\tfx\ttype\t-\t0\t127\n\tret\n\tsw\n}\n"
       "sys.var.no.0201\tfxlist\tFX\n{\n\tselect\tfx\ttype\tReset\n\tknob\t-\tfx\trev\n}\n"
       "ch.var.msb.lsb.0200\tpn\textend.fx\tbanks\tBanks\tmap1\n{\n\tselect\tpart\tvol\tReset\n"
       "\tsw\t-\tpart\tpan\tonoff\n\tret\n\tknob\n}\n"
       "ch.fix\t-\textend.fx\tx\tPart\n{\n\tknob\t-\tpart\tvol\n\tknob\t-\tpart\tpan\t-\t-\t-\t-\t-\t-\tPan\n}\n"
       "ch.list\n{\n\tch\n\tinst\n\tknob\t-\tpart\tvol\n}\n"},
  };
  for (const auto& t : texts) mdefWriteText(dir.file("src\\gui\\" + t.first), t.second);
  mdefWinBuild build;
  build.setFolders(source.c_str(), output.c_str());
  mdefBoxCapture boxes;
  ASSERT_TRUE(build.buildModule("gui"));

  const mdefDef& built = build.definition;
  ASSERT_EQ(built.sysPages.count(), 2);
  ASSERT_EQ(built.chPages.count(), 2);
  ASSERT_EQ(built.chStrip.count(), 3);
  const mdefFixedControl* system = dynamic_cast<const mdefFixedControl*>(built.sysPages.get(0));
  ASSERT_NE(system, nullptr);
  ASSERT_EQ(system->layout.count(), 3);
  // The knob's 80, the gap of 4 and the 80 of a bare "next": 164. The width 120 comes from the
  // fade's own column in place of 180.
  EXPECT_EQ(system->layout.get(1)->rect.x, 164);
  EXPECT_EQ(system->layout.get(1)->rect.width, 120);
  // No control of the first row has a table, so the "ret" goes down by 60.
  EXPECT_EQ(system->layout.get(2)->rect.y, 60);
  const mdefValueBinding* rev = dynamic_cast<const mdefValueBinding*>(system->layout.get(0)->binding);
  ASSERT_TRUE(rev && rev->segment && rev->param && rev->outForm);
  // The controller number of out.txt, kept as text.
  EXPECT_EQ(mdefStrOf(rev->outForm->controller), "91");
  const mdefVarNoControl* fx = dynamic_cast<const mdefVarNoControl*>(built.sysPages.get(1));
  // The page has its program list although no list file exists for it.
  ASSERT_TRUE(fx && fx->selectSegment && fx->selectParam && fx->selectBlock && fx->paramSet);
  const mdefVarMsbLsbControl* banks = dynamic_cast<const mdefVarMsbLsbControl*>(built.chPages.get(0));
  ASSERT_TRUE(banks && banks->tone && banks->segMap && banks->paramSet && banks->selectBlock);
  EXPECT_EQ(banks->extended, 1);
  EXPECT_EQ(banks->paramSet->count(), 2);
  ASSERT_EQ(banks->layout.count(), 2);
  EXPECT_EQ(banks->layout.get(1)->rect.y, 80);  // the switch above has a table
  const mdefInstBinding* inst = dynamic_cast<const mdefInstBinding*>(built.chStrip.get(1)->binding);
  ASSERT_TRUE(inst && inst->pcCommand);
  // cmd.txt defines "pc" and "vol" alone, so the bank reference stays empty.
  EXPECT_EQ(inst->bankMsbCommand, nullptr);

  mdefDef loaded;
  ASSERT_EQ(mdefMidi().load(dir.file("out\\gui.mdef").c_str(), loaded), 0);
  // Set equal so that the title does not count in the comparison of everything else.
  loaded.info.fileTitle = built.info.fileTitle;
  mdefFull::expectSameDef(built, loaded);
}

}  // namespace mdefWinBuildGuiTest
