// A module whose definition is read from a definition file sets itself up
// and collects the same commands as one whose definition was built in
// memory.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "mdefExFormat.h"
#include "mdefMidi.h"
#include "mdefMidiEdit.h"
#include "mdefSetupBlock.h"
#include "midiModuleTestDef.h"
#include "midiModuleChannel.h"
#include "midiMsgBlock.h"
#include "midiParamValues.h"
#include "qocMidiMsgList.h"

using namespace midiModuleTestDef;

namespace midiModuleReadFileTest {

// fillDefinition's channel segment, a system segment whose reset is a
// system exclusive message of the definition's own template, and command
// lists of the system reset and of the three channel sections.
void fillWithCommands(mdefDef& def) {
  // The returned channel segment already holds the vol, pan and hold parameters and forms that the
  // lists below look up.
  mdefSegment* part = fillDefinition(def);
  mdefExFormat* format = def.exFormats.append(new mdefExFormat());
  format->set("gs", "F0 41 dev 42 12 { a a a data } sum F7");
  mdefSegment* sys = def.sysSegments.append(new mdefSegment(qoStr("System"), qoStr("sys")));
  mdefParam* reset = sys->append(new mdefParam(qoStr("gs.reset"), qoStr("GS Reset"), qoStr("n"), qoStr("")));
  // With kind 8 the form fills the template: exParts[0] supplies the three address bytes and
  // exParts[2] the value. The message is F0 41 dev 42 12 40 00 7F n sum F7, 11 bytes long, with
  // the value at index 8.
  mdefOutForm* resetForm = new mdefOutForm();
  resetForm->kind = 8;
  resetForm->name = "gs.reset";
  resetForm->exFormat = format;
  resetForm->exParts[0] = "40 00 7F";
  resetForm->exParts[2] = "n";
  sys->outForms.append(resetForm);
  // A list of kind 1 is the system reset. The step's last argument, 50, comes back as the
  // collected block's waitText.
  mdefSetupBlock* sysReset = def.commandLists.append(new mdefSetupBlock(1, qoStr("reset"), qoStr("")));
  sysReset->append(new mdefSetupStep(sys, reset, resetForm, qoStr("50")));
  // Kind 3 is the basic channel set-up that collectChannelSetup gathers; kinds 4 and 5 are
  // gathered by collectChannelCommands.
  const struct {
    int kind;
    const char* param;
  } lists[] = {{3, "vol"}, {4, "pan"}, {5, "hold"}};
  for (const auto& l : lists) {
    mdefSetupBlock* block = def.commandLists.append(new mdefSetupBlock(l.kind, qoStr(l.param), qoStr("")));
    // Parameter and form share a name, so the same text finds both halves of the step.
    block->append(new mdefSetupStep(part, part->findParam(qoStr(l.param)), part->outForms.findByName(qoStr(l.param)),
                                    qoStr("")));
  }
}

// Turns a message list into plain byte vectors so that two lists compare by content and order, not
// by pointer. Volume 100 on channel 0, a block of kind 4, becomes B0 07 64 04.
std::vector<Bytes> blocksOf(const qocMidiMsgList& list) {
  std::vector<Bytes> out;
  for (int i = 0; i < list.count(); ++i) {
    Bytes b(list.at(i)->bytes, list.at(i)->bytes + list.at(i)->length);
    b.push_back((unsigned char)list.at(i)->kind);  // the kind counts too
    out.push_back(b);
  }
  return out;
}

TEST(midiModuleReadFile, SetUpFromAReadDefinitionHasItsSegmentsAndCommands) {
  char temp[MAX_PATH];
  GetTempPathA(MAX_PATH, temp);
  std::string path = std::string(temp) + "midiModuleReadFile_" + std::to_string(GetCurrentProcessId()) + ".mdef";
  midiModule built;
  fillWithCommands(built.definition);
  // Saved before either module sets itself up, so both setUp calls start from the definition as it
  // was filled in.
  ASSERT_EQ(mdefMidiEdit().save(path.c_str(), built.definition), 0);
  midiModule read;
  int loaded = mdefMidi().load(path.c_str(), read.definition);
  // Removed before the assertion below, which would otherwise leave the file on disk when loading
  // fails.
  DeleteFileA(path.c_str());
  ASSERT_EQ(loaded, 0);
  ASSERT_TRUE(built.setUp());
  ASSERT_TRUE(read.setUp());

  // The read segments have their values, with their initial values.
  ASSERT_EQ(read.definition.chSegments.count(), 1);
  ASSERT_EQ(read.definition.sysSegments.count(), 1);
  // Segments and parameters are taken from the read definition: loading made its own objects, so
  // pointers from the built one would not identify entries in this module.
  mdefSegment* part = read.definition.chSegments.get(0);
  EXPECT_EQ(part->outForms.count(), 8);
  // The first and last channels of the port stand for the range 0 to 15.
  for (int channel : {0, 15}) {
    midiParamValues* volume = read.channelAt(0, channel)->channelValues(part, part->findParam(qoStr("vol")));
    ASSERT_NE(volume, nullptr) << channel;
    EXPECT_EQ(volume->get(0), 100) << channel;
  }
  mdefSegment* sys = read.definition.sysSegments.get(0);
  EXPECT_NE(read.entryOf(sys, sys->findParam(qoStr("gs.reset"))), nullptr);
  EXPECT_EQ(read.definition.chCommands.count(), built.definition.chCommands.count());

  qocMidiMsgList builtSys, readSys;
  EXPECT_TRUE(built.collectSystemCommands(builtSys));
  EXPECT_TRUE(read.collectSystemCommands(readSys));
  // Has to stop the test on a mismatch, because the next lines index block 0.
  ASSERT_EQ(readSys.count(), 1);
  EXPECT_EQ(readSys.at(0)->kind, midiMsgBlock::kindReset);
  EXPECT_EQ(readSys.at(0)->waitText, qoStr("50"));
  EXPECT_EQ(readSys.at(0)->bytes[0], 0xF0);
  // The closing F7 is found through the block's length, so a message cut short or run on fails
  // here.
  EXPECT_EQ(readSys.at(0)->bytes[readSys.at(0)->length - 1], 0xF7);
  EXPECT_EQ(blocksOf(readSys), blocksOf(builtSys));

  // Channel 9 is included because it is the drum channel, whose mode differs from that of the
  // other two.
  for (int channel : {0, 9, 15}) {
    qocMidiMsgList builtSetup, readSetup, builtMore, readMore;
    EXPECT_TRUE(read.collectChannelSetup(readSetup, 0, channel));
    EXPECT_TRUE(built.collectChannelSetup(builtSetup, 0, channel));
    ASSERT_EQ(readSetup.count(), 1) << channel;
    // The status byte carries the channel: on channel 9 the message is B9 07 64, volume at its
    // initial 100.
    EXPECT_EQ(Bytes(readSetup.at(0)->bytes, readSetup.at(0)->bytes + 3),
              (Bytes{(unsigned char)(0xB0 + channel), 7, 100}));
    EXPECT_EQ(blocksOf(readSetup), blocksOf(builtSetup)) << channel;
    EXPECT_TRUE(read.collectChannelCommands(readMore, 0, channel));
    EXPECT_TRUE(built.collectChannelCommands(builtMore, 0, channel));
    // The volume step of kind 3 is not among these; it was collected by the set-up call above.
    EXPECT_EQ(readMore.count(), 2) << channel;  // pan and hold
    // Comparing with the built module also checks bytes, kinds and order, which the count alone
    // would miss.
    EXPECT_EQ(blocksOf(readMore), blocksOf(builtMore)) << channel;
  }
}

}  // namespace midiModuleReadFileTest
