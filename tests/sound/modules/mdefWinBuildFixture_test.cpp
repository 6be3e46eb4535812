// One module folder holding every text the builder reads: it builds, its
// file loads back as the definition the build made, and each text's
// content is where it belongs.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "mdefFullDef.h"
#include "mdefMidi.h"
#include "mdefTestUtil.h"
#include "mdefWinBuild.h"

namespace mdefWinBuildFixtureTest {

// The keys in list order as "note:name" joined by blanks, so the test sees the sorting as well as
// the content. A null program gives a marker text: a lookup that finds nothing then shows up as a
// plain text difference and not as a crash.
static std::string fixtureKeysOf(const mdefProgram* program) {
  std::string s;
  if (!program) return "<no program>";
  for (int i = 0; i < program->keys.count(); ++i) {
    const mdefKey* k = program->keys.get(i);
    if (!s.empty()) s += " ";
    s += std::to_string(k->note) + ":" + mdefStrOf(k->name);
  }
  return s;
}

// One "set/number/label=value;" for each item, in list order. Empty parts stay visible: the blank
// line of efx\first.txt comes out as "efx/00/=0;".
static std::string fixtureItemsOf(const mdefListItemList& items) {
  std::string s;
  for (int i = 0; i < items.count(); ++i) {
    const mdefListItem* item = items.get(i);
    s += mdefStrOf(item->setName) + "/" + mdefStrOf(item->number) + "/" + mdefStrOf(item->label) + "=" +
         mdefStrOf(item->value) + ";";
  }
  return s;
}

// The texts of the module "full", by file name below its folder.
static std::vector<std::pair<std::string, std::string>> fixtureTexts() {
  // The texts refer to one another by key, so a key changed in one has to change in the others.
  // For example gui.txt names the segment "part" of seg.txt, the tables of table.txt, the reset
  // list "GS Reset" of reset.txt and the folders "efx" and "prog".
  return {
      {"info.txt", "format\t3.00\nname\tFixture\nlabel\tFIX\nversion\t1.2\nports\t2\nmemo\n{\nfirst line\n}\n"},
      {"table.txt", "table\tonoff\n{\n\t0\tOff\n\t1\tOn\n}\ntable\tpanv\n{\n\t0\tLeft\n\t64\tCentre\n}\n"},
      {"tone.txt", "// kind\tname\ninst\tpf\tPf\tPiano\ndrum\tkit\tKit\tDrums\n"},
      {"inst-group.txt", "no\tkind\tshort\tname\n1\tinst\tPiano\tPiano Group\n2\tdrum\tDrums\tDrum Group\n"
                         "0\tdrum\tGM2\tGM2 Kits\n"},
      {"inst-program.txt", "group\tpc\tmsb\tlsb\tname\n1\t1\t0\t0\tGrand\n1\t2\t8\t0\tBright\n2\t1\t120\t0\tStandard\n"},
      {"inst-key.txt", "group\tpc\tmsb\tlsb\tnote\tname\n2\t1\t120\t0\t36\tKick\n2\t1\t120\t0\t38\tSnare\n"},
      {"sd50-insts\\S 9 Bank Drum Kit.txt", "1 Power 86 0 17 Kits\n2 Ring 86 0 25 Synth\n"},
      {"sd50-notes\\K GM2 Kits.txt", "MSB:120/LSB:0/PC:1\nHigh Q\nSlap\n"},
      {"intgr7-insts\\I 4 kit Drum Sets.txt", "No. Name MSB LSB PC\n1 Std 104 0 1 Kits\n"},
      {"intgr7-notes\\N 4 Kits.txt", "1. Std\nSnare\n-----\nKick\n"},
      {"ofs.txt", "ch\n{\n\t1\t00\n\t2\t01\n}\n"},
      {"seg.txt",
       "sys\tsys\n{\n\treset\tn\t0\tGS Reset\n\tmaster\tn\t127\tMaster\n}\n"
       "ch\tpart\n{\n\tlevel\tn\t100\tLevel\n\tpc\tn\t0\tPC\n\tcut\tn\t64\t-\n}\n"
       "note\tkey\n{\n\tpitch\tn\t64\tPitch\n}\n"},
      {"seg-map.txt", "seg.map\tmap1\tMap One\n{\n\ta\tAlpha\n\tb\tBeta\n}\n"},
      {"out.txt",
       "ex.fmt\n{\n\tgs\tF0 41 dev 42 12 { a data } sum F7\n}\n"
       "sys\tsys\n{\n\treset\tex\tgs\t40 00 7F\tn\n\tmaster\tex\tgs\t40 00 04\tn\n}\n"
       "ch\tpart\n{\n\tlevel\tcc\t7\n\tpc\tpc\n\tcut\tnrpn\t1\t20\tmsb\n}\n"
       "note\tkey\n{\n\tpitch\tcc\t1\n}\n"},
      {"cmd.txt",
       "sys\n{\n\treset\tsys\treset\n}\n"
       "ch\n{\n\tvol\tpart\tlevel\n\tpc\tpart\tpc\n}\n"},
      {"reset.txt",
       "sys.reset\tGS Reset\n{\n\tsys\treset\t0\n\tsys\tmaster\t100\n}\n"
       "ch.basic\tChannels\n{\n\tpart\tlevel\t100\n}\n"},
      {"vinst.txt", "1\tinst\t1\t0\t0\n"},
      {"vperc.txt", "1036\tdrum\t1\t120\t0\t36\n"},
      {"gui.txt",
       "// pages\n"
       "sys.fix\tunused\tSystem\n{\n"
       "\tknob\t-\tsys\tmaster\t-\t0\t127\t0\t0\t-\tMaster\n"
       "\tsw\t-\tsys\treset\tonoff\t0\t1\t0\t0\n"
       "}\n"
       "ch.fix\tpf\textend.fx\tunused\tChannel\n{\n"
       "\tknob\t-\tpart\tlevel\n"
       "\tret\n"
       "\tfade\t-\tpart\tcut\tpanv\n"
       "}\n"
       "ch.var.msb.lsb.0200\tkit\t-\tefx\tEffect\tmap1\n{\n"
       "\tselect\tpart\tlevel\tGS Reset\n"
       "\tknob\t-\tpart\tlevel\n"
       "}\n"
       "sys.var.msb.lsb.0200\tefx\tOther\tnomap\n{\n}\n"
       "sys.var.no.0201\tprog\tProgram\tmap1\n{\n"
       "\tknob\t-\tsys\tmaster\n"
       "}\n"
       "ch.list\n{\n"
       "\tch\n"
       "\tinst\t-\tInst\n"
       "\tknob\t60\tpart\tlevel\t-\t0\t127\t0\t0\t-\tVol\n"
       "}\n"},
      {"efx\\list.txt", "7F\t0A\tfirst\tFirst Type\n/ comment\n05\t00\tsecond\tSecond Type\n"},
      {"efx\\first.txt",
       "no\tlow\thigh\tbase\tofs\t-\ttype\tlabel\ttable\n"
       "5\t0\t127\t0\tofs.n\t-\tfade\tLevel\tpanv\n"
       "\n"
       "5=2\t0\t1\t-12\tofs.n\t-\tsw\tDepth\tonoff\n"},
      {"prog\\list.txt", "1\tp1\tProg One\n2\tp2\tProg Two\n"},
      {"prog\\p1.txt",
       "type\tno\tlabel\ttable\t-\tlow\thigh\tbase\tofs1\tofs2\n"
       "sw\t12=0\tChorus\tonoff\t-\t0\t1\t0\tofs.n\tofs.n2\n"
       "// comment\n"
       "table\t3\tRate\t-\t-\t0\t127\t-12\tofs.n\n"},
  };
}

// One build feeds two kinds of checks: first the saved file against the definition in memory, then
// single values of that definition, text by text. The expected counts and numbers below come
// straight from fixtureTexts, so a row added there usually changes a count here.
TEST(mdefWinBuildFixture, EveryTextBuildsSavesAndLoadsBack) {
  mdefTestFolder dir;
  dir.folder("src");
  dir.folder("out");
  // The module folder and its subfolders are made before the loop below writes files into them.
  dir.folder("src\\full");
  for (const char* sub : {"sd50-insts", "sd50-notes", "intgr7-insts", "intgr7-notes", "efx", "prog"}) {
    dir.folder(std::string("src\\full\\") + sub);
  }
  for (const auto& text : fixtureTexts()) mdefWriteText(dir.file("src\\full\\" + text.first), text.second);
  // Set up before the build, so that the message texts of the build itself are collected; a build
  // of complete texts is expected to show none.
  mdefBoxCapture boxes;
  mdefWinBuild b;
  b.setFolders((dir.path + "\\src").c_str(), (dir.path + "\\out").c_str());
  ASSERT_TRUE(b.buildModule("full"));
  EXPECT_TRUE(boxes.texts.empty());
  const mdefDef& d = b.definition;

  mdefDef loaded;
  ASSERT_EQ(mdefMidi().load(dir.file("out\\full.mdef").c_str(), loaded), 0);
  // The title is made equal before the comparison, so a difference in it between the built and the
  // loaded definition does not count.
  loaded.info.fileTitle = d.info.fileTitle;
  mdefFull::expectSameDef(d, loaded);

  // info.txt
  EXPECT_EQ(mdefStrOf(d.info.name), "Fixture");
  EXPECT_EQ(mdefStrOf(d.info.label), "FIX");
  EXPECT_EQ(d.info.ports, 2);
  // table.txt, tone.txt
  ASSERT_EQ(d.tables.count(), 2);
  const mdefTable* onoff = d.tables.findByName("onoff");
  const mdefTable* panv = d.tables.findByName("panv");
  ASSERT_NE(panv, nullptr);
  // The argument is the entry's position, not its value: "Centre" is the second entry of "panv"
  // and has the value 64.
  EXPECT_EQ(mdefStrOf(panv->textAt(1)), "Centre");
  ASSERT_EQ(d.tones.count(), 2);
  EXPECT_EQ(d.tones.findByName("kit")->kind, 2);
  // inst-group.txt, inst-program.txt, inst-key.txt and the drum list of the
  // second family, its keys sorted in
  EXPECT_EQ(mdefStrOf(d.instGroups.get(0)->name), "Piano Group");
  // The arguments are group, program, msb and lsb, in the column order of inst-program.txt: the
  // row "1 2 8 0 Bright".
  EXPECT_EQ(mdefStrOf(d.programs.findByKey(1, 2, 8, 0)->name), "Bright");
  // Two sources meet in one program. The line "MSB:120/LSB:0/PC:1" names the address of
  // "Standard", and the names after it are numbered from note 27: High Q is 27 and Slap 28. They
  // come before notes 36 and 38 of inst-key.txt.
  EXPECT_EQ(fixtureKeysOf(d.programs.findByKey(2, 1, 120, 0)), "27:High Q 28:Slap 36:Kick 38:Snare");
  // the instrument lists of both families and the first family's drum list
  const mdefProgram* power = d.programs.findByKey(2, 17, 86, 0);
  ASSERT_NE(power, nullptr);
  EXPECT_EQ(mdefStrOf(power->name), "Power");
  // The 4 is the number in both intgr7 file names, which ties the drum list to the instrument
  // list. The tone expected below is the one with the key "kit", the word after the 4 in the
  // instrument file's name.
  const mdefGroup* kits = d.fileGroups.findByNumber(4);
  ASSERT_NE(kits, nullptr);
  const mdefProgram* std1 = d.programs.findByCategory(kits, 1);
  ASSERT_NE(std1, nullptr);
  EXPECT_EQ(std1->tone, d.tones.findByName("kit"));
  // Notes count from 22 here, and the line of dashes uses up a note without making a key: Snare is
  // 22, the dashes 23, Kick 24.
  EXPECT_EQ(fixtureKeysOf(std1), "22:Snare 24:Kick");
  // ofs.txt, seg.txt, seg-map.txt, out.txt, cmd.txt, reset.txt
  EXPECT_EQ(d.offsetTables.count(), 1);
  EXPECT_EQ(d.sysSegments.count(), 1);
  EXPECT_EQ(d.chSegments.count(), 2);  // the virtual part first
  EXPECT_EQ(d.noteSegments.count(), 1);
  ASSERT_EQ(d.segMaps.count(), 1);
  EXPECT_EQ(d.segMaps.get(0)->pairs.count(), 2);
  EXPECT_EQ(d.exFormats.count(), 1);
  EXPECT_EQ(d.sysCommands.count(), 1);
  EXPECT_EQ(d.chCommands.count(), 2);
  ASSERT_EQ(d.commandLists.count(), 2);
  // The lists keep the order of reset.txt, so the first is "GS Reset" with its two "sys" lines.
  EXPECT_EQ(d.commandLists.get(0)->count(), 2);
  // vinst.txt, vperc.txt
  EXPECT_EQ(d.virtualInsts.count(), 1);
  EXPECT_EQ(d.virtualPercs.count(), 1);

  // gui.txt: pages of every kind and the channel strip
  ASSERT_EQ(d.sysPages.count(), 3);
  ASSERT_EQ(d.chPages.count(), 2);
  EXPECT_EQ(d.sysPages.get(0)->classCode, 1);
  EXPECT_EQ(mdefStrOf(d.sysPages.get(0)->name), "System");
  const mdefFixedControl* chFix = dynamic_cast<const mdefFixedControl*>(d.chPages.get(0));
  ASSERT_NE(chFix, nullptr);
  EXPECT_EQ(chFix->tone, d.tones.findByName("pf"));
  EXPECT_EQ(chFix->extended, 1);
  // The knob and the fade; the "ret" between them moves the place but makes no cell.
  EXPECT_EQ(chFix->layout.count(), 2);
  const mdefVarMsbLsbControl* bankPage = dynamic_cast<const mdefVarMsbLsbControl*>(d.chPages.get(1));
  ASSERT_NE(bankPage, nullptr);
  EXPECT_EQ(bankPage->segMap, d.segMaps.get(0));
  // The third column of "select" finds the reset list by its name, blank included: "GS Reset".
  EXPECT_EQ(bankPage->selectBlock, d.commandLists.get(0));
  const mdefVarNoControl* programPage = dynamic_cast<const mdefVarNoControl*>(d.sysPages.get(2));
  ASSERT_NE(programPage, nullptr);
  EXPECT_EQ(d.chStrip.count(), 3);

  // list.txt and the item control files: one bank list named by two pages,
  // read once; one program list
  ASSERT_EQ(d.bankLists.count(), 1);
  const mdefVarMsbLsbParamSet* banks = d.bankLists.get(0);
  EXPECT_EQ(bankPage->paramSet, banks);
  // The labels follow the order of the pages in gui.txt: the channel page "Effect" comes before
  // the system page "Other".
  EXPECT_EQ(mdefStrOf(banks->labels), "Effect/Other");
  // The "/ comment" line of efx\list.txt makes no entry.
  ASSERT_EQ(banks->count(), 2);
  const mdefVarMsbLsbType* first = banks->get(0);
  // The bank numbers in list.txt are hexadecimal: "7F" is 127 and "0A" is 10.
  EXPECT_EQ(first->msb, 127);
  EXPECT_EQ(first->lsb, 10);
  // Each value is the base plus the offset word, "ofs.n" being 64: 0 + 64 = 64 and -12 + 64 = 52.
  // The blank line between the two rows is an item of its own, so all three lines count.
  EXPECT_EQ(fixtureItemsOf(first->items), "efx/05/Level=64;efx/00/=0;efx/05.2/Depth=52;");
  ASSERT_EQ(first->layout.count(), 3);
  const mdefItemBinding* level = dynamic_cast<const mdefItemBinding*>(first->layout.get(0)->binding);
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(level->item, first->items.get(0));
  EXPECT_EQ(level->controlType, 2);
  EXPECT_EQ(level->table, panv);
  // The blank line's knob holds the second place, so "Depth" stands in the third: 2 * 84 = 168.
  EXPECT_EQ(first->layout.get(2)->rect.x, 168);
  EXPECT_EQ(mdefStrOf(first->layout.get(2)->label), "Depth");
  EXPECT_EQ(banks->get(1)->items.count(), 0);  // its control file is missing

  ASSERT_EQ(d.programLists.count(), 1);
  const mdefVarNoParamSet* programs = d.programLists.get(0);
  EXPECT_EQ(programPage->paramSet, programs);
  ASSERT_EQ(programs->count(), 2);
  // Both offset words add to the base: 0 + 64 + 8192 = 8256 for "Chorus", and -12 + 64 = 52 for
  // "Rate". Unlike in the bank file, the comment line between them leaves no item.
  EXPECT_EQ(fixtureItemsOf(programs->get(0)->items), "prog/12.0/Chorus=8256;prog/03/Rate=52;");
  const mdefItemBinding* chorus = dynamic_cast<const mdefItemBinding*>(programs->get(0)->layout.get(0)->binding);
  ASSERT_NE(chorus, nullptr);
  EXPECT_EQ(chorus->controlType, 3);
  EXPECT_EQ(chorus->table, onoff);
  EXPECT_EQ(mdefStrOf(chorus->offset2), "ofs.n2");
  // The type word "table" in a program file gives a knob, code 1.
  EXPECT_EQ(dynamic_cast<const mdefItemBinding*>(programs->get(0)->layout.get(1)->binding)->controlType, 1);
}

}  // namespace mdefWinBuildFixtureTest
