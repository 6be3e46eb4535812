// The factory definitions of the install tree ("MS-GS" and "GS"), which the
// build compiles with the module builder from the generator's own texts:
// found as the rack finds them, holding the General MIDI programs and the
// drum kit, their reset and set-up lists bound to segments and messages,
// their instrument selectors sending the program (and for "GS" the bank),
// and made again byte for byte from the same texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "genModuleTexts.h"
#include "mdefExFormat.h"
#include "mdefChCommand.h"
#include "mdefChannelBinding.h"
#include "mdefGroup.h"
#include "mdefInstBinding.h"
#include "mdefKey.h"
#include "mdefLayoutEntry.h"
#include "mdefMidi.h"
#include "mdefMidiEdit.h"
#include "mdefOutForm.h"
#include "mdefParam.h"
#include "mdefProgram.h"
#include "mdefSegment.h"
#include "mdefSet.h"
#include "mdefSetupBlock.h"
#include "mdefTestUtil.h"
#include "mdefVInst.h"
#include "mdefVPerc.h"
#include "mdefWinBuild.h"
#include "midiGmNameTable.h"

namespace mdefStagedModulesTest {

std::string stagedModules() {
  const char* stage = getenv("QO_STAGE_DIR");
  return stage ? std::string(stage) + "\\system\\module" : std::string();
}

const struct {
  const char* name;
  const char* label;
  bool gsReset;
  bool bankSelect;
} kModules[] = {{"MS-GS", "MIDI", false, false}, {"GS", "GS", true, true}};

// The module's sources as the generator writes them, built by a builder
// into out; true once the file is saved.
bool stagedBuild(mdefTestFolder& folder, const char* name, const char* label, bool gsReset, bool bankSelect) {
  std::string sources = folder.folder("src");
  folder.folder(std::string("src\\") + name);
  for (int i = 0; i < genModuleTexts::kFileCount; ++i)
    folder.file(std::string("src\\") + name + "\\" + genModuleTexts::kFileNames[i]);
  std::string out = folder.folder("out");
  folder.file(std::string("out\\") + name + ".mdef");
  genModuleTexts texts(name, label, gsReset, bankSelect);
  if (!texts.write((sources + "\\" + name).c_str())) return false;
  mdefBoxCapture boxes;
  mdefWinBuild builder;
  builder.setFolders(sources.c_str(), out.c_str());
  const bool built = builder.buildModule(name);
  EXPECT_TRUE(boxes.texts.empty()) << (boxes.texts.empty() ? "" : boxes.texts[0]);
  return built;
}

}  // namespace mdefStagedModulesTest

using namespace mdefStagedModulesTest;

// The rack's lookups: each definition by its name, "GS" also by its short
// name, "MIDI" (the short name a missing module falls back on) only by its
// short name; one port each.
TEST(mdefStagedModules, FoundByNameAndShortName) {
  std::string modules = stagedModules();
  if (modules.empty()) GTEST_SKIP() << "QO_STAGE_DIR is not set";
  mdefSet set;
  ASSERT_TRUE(set.loadFolder(modules.c_str()));
  mdefInfo* msgs = set.findByName("MS-GS");
  mdefInfo* gs = set.findByName("GS");
  ASSERT_NE(msgs, nullptr);
  ASSERT_NE(gs, nullptr);
  EXPECT_EQ(set.findByLabel("GS"), gs);
  EXPECT_EQ(set.findByLabel("MIDI"), msgs);
  EXPECT_EQ(set.findByName("MIDI"), nullptr);
  EXPECT_EQ(msgs->label, "MIDI");
  EXPECT_EQ(gs->label, "GS");
  EXPECT_EQ(msgs->ports, 1);
  EXPECT_EQ(gs->ports, 1);
  EXPECT_GT(msgs->memo.length(), 0);
}

// 128 programs of kind 1, program change 0..127 without bank, named by the
// program's numbering, in the "inst" group; then the drum kit (kind 2) in
// the "drum" group with the keys 27..88, each named the same in both
// texts. The virtual instruments and percussion map every code onto them.
TEST(mdefStagedModules, GeneralMidiProgramsAndTheDrumKit) {
  std::string modules = stagedModules();
  if (modules.empty()) GTEST_SKIP() << "QO_STAGE_DIR is not set";
  midiGmNameTable names;
  for (const auto& m : kModules) {
    SCOPED_TRACE(m.name);
    mdefDef d;
    ASSERT_EQ(mdefMidi().load((modules + "\\" + m.name + ".mdef").c_str(), d), 0);
    ASSERT_EQ(d.instGroups.count(), 2);
    const mdefGroup* instGroup = d.instGroups.get(0);
    const mdefGroup* drumGroup = d.instGroups.get(1);
    ASSERT_EQ(d.programs.count(), 129);
    for (int i = 0; i < 128; ++i) {
      const mdefProgram* p = d.programs.get(i);
      EXPECT_EQ(p->kind, 1) << i;
      EXPECT_EQ(p->program, i) << i;
      EXPECT_EQ(p->bankMsb, 0) << i;
      EXPECT_EQ(p->bankLsb, 0) << i;
      EXPECT_EQ(p->name, names.codeName(i + 1)) << i;
      EXPECT_EQ(p->group, instGroup) << i;
      EXPECT_EQ(p->keys.count(), 0) << i;
    }
    EXPECT_EQ(mdefStrOf(d.programs.get(0)->name), "Grand Piano");
    EXPECT_EQ(mdefStrOf(d.programs.get(127)->name), "Gunshot");
    const mdefProgram* kit = d.programs.get(128);
    EXPECT_EQ(kit->kind, 2);
    EXPECT_EQ(kit->program, 0);
    EXPECT_EQ(kit->group, drumGroup);
    EXPECT_EQ(kit->name, names.codeName(129));
    EXPECT_EQ(d.findProgram(2, 0, 0, 0), kit);
    ASSERT_EQ(kit->keys.count(), 62);
    for (int k = 0; k < 62; ++k) {
      const mdefKey* key = kit->keys.get(k);
      EXPECT_EQ(key->note, 27 + k) << k;
      EXPECT_EQ(key->name, names.codeName(131 + k)) << k;
      EXPECT_EQ(key->shortName, key->name) << k;
      EXPECT_GT(key->name.length(), 0) << k;
    }

    // Codes 1..128 play their program, the kit code the kit.
    ASSERT_EQ(d.virtualInsts.count(), 129);
    for (int i = 0; i < 129; ++i) {
      const mdefVInst* v = d.virtualInsts.get(i);
      const mdefProgram* target = d.findProgram(v->kind, v->program, v->bankMsb, v->bankLsb);
      EXPECT_EQ(v->code, i + 1) << i;
      ASSERT_NE(target, nullptr) << i;
      EXPECT_EQ(target->name, names.codeName(v->code)) << i;
    }
    EXPECT_EQ(d.virtualInsts.get(128)->kind, 2);
    // Drum codes 131..192 sound their key on the kit.
    ASSERT_EQ(d.virtualPercs.count(), 62);
    for (int k = 0; k < 62; ++k) {
      const mdefVPerc* v = d.virtualPercs.get(k);
      EXPECT_EQ(v->code, 131 + k) << k;
      EXPECT_EQ(v->note, names.drumKeyOf(v->code)) << k;
      EXPECT_EQ(d.findProgram(v->kind, v->program, v->bankMsb, v->bankLsb), kit) << k;
    }
  }
}

// Every command of the reset and set-up lists has its segment, parameter
// and output message; the system reset is GM System On, for "GS" followed
// by the GS reset exclusive; the channels' basic set-up goes through the
// virtual part, the first of the channel segments.
TEST(mdefStagedModules, ResetListsResolveToOutputMessages) {
  std::string modules = stagedModules();
  if (modules.empty()) GTEST_SKIP() << "QO_STAGE_DIR is not set";
  for (const auto& m : kModules) {
    SCOPED_TRACE(m.name);
    mdefDef d;
    ASSERT_EQ(mdefMidi().load((modules + "\\" + m.name + ".mdef").c_str(), d), 0);
    ASSERT_GE(d.chSegments.count(), 1);
    const mdefSegment* part = d.chSegments.get(0);
    EXPECT_EQ(part->name, "v.part");
    EXPECT_EQ(part->label, "Virtual Part");

    const mdefSetupBlock* reset = nullptr;
    const mdefSetupBlock* basic = nullptr;
    ASSERT_EQ(d.commandLists.count(), 2);
    for (int i = 0; i < d.commandLists.count(); ++i) {
      const mdefSetupBlock* block = d.commandLists.get(i);
      if (block->kind == 1) reset = block;
      if (block->kind == 3) basic = block;
      for (int k = 0; k < block->count(); ++k) {
        const mdefSetupStep* step = block->get(k);
        ASSERT_NE(step->segment, nullptr) << i << " " << k;
        ASSERT_NE(step->param, nullptr) << i << " " << k;
        ASSERT_NE(step->outForm, nullptr) << i << " " << k;
        EXPECT_EQ(step->label, step->param->label);
        EXPECT_EQ(step->outForm->name, step->param->name);
        // The step's references point into this definition's own lists.
        EXPECT_GE(d.indexOfSegment(block->scope(), step->segment), 0) << i << " " << k;
        EXPECT_GE(step->segment->indexOf(step->param), 0) << i << " " << k;
        EXPECT_GE(step->segment->outForms.indexOf(step->outForm), 0) << i << " " << k;
      }
    }
    ASSERT_NE(reset, nullptr);
    ASSERT_NE(basic, nullptr);

    const mdefOutForm* gmOn = reset->get(0)->outForm;
    ASSERT_EQ(reset->count(), m.gsReset ? 2 : 1);
    EXPECT_EQ(gmOn->kind, 8);
    ASSERT_NE(gmOn->exFormat, nullptr);
    EXPECT_EQ(mdefStrOf(gmOn->exFormat->format), "F0 7E 7F 09 01 F7");
    if (m.gsReset) {
      const mdefOutForm* gs = reset->get(1)->outForm;
      EXPECT_EQ(gs->kind, 8);
      ASSERT_NE(gs->exFormat, nullptr);
      EXPECT_EQ(mdefStrOf(gs->exFormat->format), "F0 41 10 42 12 { a a a data } sum F7");
      EXPECT_EQ(mdefStrOf(gs->exParts[0]), "40 00 7F");
      EXPECT_EQ(mdefStrOf(gs->exParts[2]), "n");
      EXPECT_EQ(mdefStrOf(reset->get(1)->param->initial), "0");
    }

    // The channel's program first (bank select before it on "GS"), so the
    // set-up bar of a MIDI file and the play start select each part's
    // instrument; then the controllers.
    std::vector<std::string> setup = {"pc", "bend.range", "vol", "pan", "exp", "reb", "cho"};
    if (m.bankSelect) setup.insert(setup.begin(), {"bank.msb", "bank.lsb"});
    ASSERT_EQ(basic->count(), (int)setup.size());
    for (int k = 0; k < basic->count(); ++k) {
      EXPECT_EQ(basic->get(k)->segment, part) << k;
      EXPECT_EQ(mdefStrOf(basic->get(k)->param->name), setup[k]) << k;
    }
    const int pc = m.bankSelect ? 2 : 0;
    EXPECT_EQ(basic->get(pc)->outForm->kind, 4);
    if (m.bankSelect) {
      EXPECT_EQ(basic->get(0)->outForm->kind, 5);
      EXPECT_EQ(mdefStrOf(basic->get(0)->outForm->controller), "0");
      EXPECT_EQ(basic->get(1)->outForm->kind, 5);
      EXPECT_EQ(mdefStrOf(basic->get(1)->outForm->controller), "32");
    }
    EXPECT_EQ(basic->get(pc + 1)->outForm->kind, 6);
    EXPECT_EQ(mdefStrOf(basic->get(pc + 2)->outForm->controller), "7");
  }
}

// The channel strip's instrument selector, as the reader gives it back:
// program change on the virtual part's "pc", for "GS" also bank select MSB
// (control 0) and LSB (control 32) on "bank.msb" and "bank.lsb", and for
// "MS-GS" no bank commands; the channel's standard commands 1 to 3 are the
// same, so a program choice sends what the selector shows.
TEST(mdefStagedModules, InstrumentSelectorsCarryTheProgramCommands) {
  std::string modules = stagedModules();
  if (modules.empty()) GTEST_SKIP() << "QO_STAGE_DIR is not set";
  for (const auto& m : kModules) {
    SCOPED_TRACE(m.name);
    mdefDef d;
    ASSERT_EQ(mdefMidi().load((modules + "\\" + m.name + ".mdef").c_str(), d), 0);
    const mdefSegment* part = d.chSegments.get(0);
    ASSERT_EQ(d.chStrip.count(), 2);
    ASSERT_NE(d.chStrip.get(0)->binding, nullptr);
    EXPECT_EQ(d.chStrip.get(0)->binding->kind, 1);
    EXPECT_EQ(d.chStrip.get(0)->width, 50);
    const mdefLayoutEntry* column = d.chStrip.get(1);
    ASSERT_NE(column->binding, nullptr);
    ASSERT_EQ(column->binding->kind, 2);
    EXPECT_EQ(column->width, 220);
    const mdefInstBinding* selector = static_cast<const mdefInstBinding*>(column->binding);

    const struct {
      const mdefChCommand* command;
      int id;
      const char* param;
      int kind;
      const char* controller;
      bool present;
    } rows[] = {
        {selector->pcCommand, 3, "pc", 4, "", true},
        {selector->bankMsbCommand, 1, "bank.msb", 5, "0", m.bankSelect},
        {selector->bankLsbCommand, 2, "bank.lsb", 5, "32", m.bankSelect},
    };
    for (const auto& row : rows) {
      SCOPED_TRACE(row.param);
      if (!row.present) {
        EXPECT_EQ(row.command, nullptr);
        continue;
      }
      ASSERT_NE(row.command, nullptr);
      EXPECT_EQ(row.command->id, row.id);
      EXPECT_EQ(row.command->segment, part);
      ASSERT_NE(row.command->param, nullptr);
      EXPECT_EQ(mdefStrOf(row.command->param->name), row.param);
      ASSERT_NE(row.command->outForm, nullptr);
      EXPECT_EQ(row.command->outForm->kind, row.kind);
      EXPECT_EQ(mdefStrOf(row.command->outForm->controller), row.controller);
      EXPECT_EQ(part->outForms.indexOf(row.command->outForm) >= 0, true);
      EXPECT_EQ(mdefStrOf(row.command->low), "0");
      EXPECT_EQ(mdefStrOf(row.command->high), "127");
    }

    // The channel's standard commands: exactly the selector's, in order.
    ASSERT_EQ(d.chCommands.count(), m.bankSelect ? 3 : 1);
    for (int i = 0; i < d.chCommands.count(); ++i) {
      const mdefChCommand* c = d.chCommands.get(i);
      const mdefChCommand* shown = c->id == 3 ? selector->pcCommand : c->id == 1 ? selector->bankMsbCommand
                                                                     : selector->bankLsbCommand;
      ASSERT_NE(shown, nullptr) << i;
      EXPECT_EQ(c->outForm, shown->outForm) << i;
      EXPECT_EQ(c->param, shown->param) << i;
    }
    EXPECT_EQ(d.info.useBank, m.bankSelect ? 1 : 0);
  }
}

// The texts the generator writes build the staged file again, byte for
// byte, without a warning.
TEST(mdefStagedModules, TheGeneratorsTextsBuildTheSameFile) {
  std::string modules = stagedModules();
  if (modules.empty()) GTEST_SKIP() << "QO_STAGE_DIR is not set";
  for (const auto& m : kModules) {
    SCOPED_TRACE(m.name);
    mdefTestFolder folder;
    ASSERT_TRUE(stagedBuild(folder, m.name, m.label, m.gsReset, m.bankSelect));
    MdefBytes built = mdefBytesOf(folder.path + "\\out\\" + m.name + ".mdef");
    ASSERT_FALSE(built.empty());
    EXPECT_EQ(built, mdefBytesOf(modules + "\\" + m.name + ".mdef"));
  }
}

// The texts are Shift-JIS with Windows line ends once written, and every
// one the builder reads is there; the two modules differ only where the GS
// reset and the bank select are.
TEST(mdefStagedModules, TheTextsOfBothModules) {
  genModuleTexts msgs("MS-GS", "MIDI", false, false);
  genModuleTexts gs("GS", "GS", true, true);
  for (int i = 0; i < genModuleTexts::kFileCount; ++i) {
    const char* file = genModuleTexts::kFileNames[i];
    EXPECT_GT(gs.text(file).length(), 0) << file;
    const bool differs = std::string(file) == "info.txt" || std::string(file) == "reset.txt" ||
                         std::string(file) == "seg.txt" || std::string(file) == "out.txt" ||
                         std::string(file) == "cmd.txt";
    EXPECT_EQ(msgs.text(file) != gs.text(file), differs) << file;
  }
  EXPECT_EQ(gs.text("no-such.txt").length(), 0);
  // "ドラムセット" in Shift-JIS.
  EXPECT_NE(mdefStrOf(gs.text("inst-group.txt")).find("\x83\x68\x83\x89\x83\x80\x83\x5A\x83\x62\x83\x67"),
            std::string::npos);

  mdefTestFolder folder;
  std::string sources = folder.folder("GS");
  for (int i = 0; i < genModuleTexts::kFileCount; ++i)
    folder.file(std::string("GS\\") + genModuleTexts::kFileNames[i]);
  ASSERT_TRUE(gs.write(sources.c_str()));
  MdefBytes info = mdefBytesOf(sources + "\\info.txt");
  std::string infoText(info.begin(), info.end());
  EXPECT_EQ(infoText.rfind("format\t3.00\r\n", 0), 0u);
  EXPECT_NE(infoText.find("label\tGS\r\n"), std::string::npos);
}
