// A module set up from a definition read back from its file: segments of
// every scope whose output form lists hold none entries (records of no
// kind) build their messages from the forms that are there.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "mdefDef.h"
#include "mdefMidi.h"
#include "mdefMidiEdit.h"
#include "mdefOutForm.h"
#include "mdefParam.h"
#include "mdefSegment.h"
#include "midiModule.h"
#include "midiModuleChannel.h"
#include "midiParamSet.h"

namespace midiModuleFromFileTest {

// Builds a form of kind 5, which goes out as a control change. The name must match the
// parameter's, because the test later looks up the built message by that name.
mdefOutForm* controlChange(const char* name, const char* controller) {
  mdefOutForm* form = new mdefOutForm();
  form->kind = 5;
  form->name = name;
  form->controller = controller;
  return form;
}

// Makes a segment with one parameter and a two-slot form list: one real form and one null. The
// flag puts the null at index 0 or index 1.
mdefSegment* segmentWithNone(const char* name, const char* param, const char* controller, bool noneFirst) {
  mdefSegment* segment = new mdefSegment(qoStr(name), qoStr(name));
  segment->append(new mdefParam(qoStr(param), qoStr(param), qoStr("n"), qoStr("")));
  // The null goes in before the real form is appended or after it, so the index given is the end
  // of the list both times: 0 while it is empty, 1 once it holds the form.
  if (noneFirst) segment->outForms.items.insert(0, nullptr);
  segment->outForms.append(controlChange(param, controller));
  if (!noneFirst) segment->outForms.items.insert(1, nullptr);
  return segment;
}

}  // namespace midiModuleFromFileTest

using namespace midiModuleFromFileTest;

TEST(midiModuleFromFile, NoneOutputFormsReadFromAFileBuildNoMessage) {
  char temp[MAX_PATH];
  GetTempPathA(MAX_PATH, temp);
  // The process id in the name keeps test processes running at the same time from writing to each
  // other's file.
  std::string path = std::string(temp) + "midiModuleFromFile_" + std::to_string(GetCurrentProcessId()) + ".mdef";

  mdefDef written;
  // The null comes first in the system and note segments and last in the channel segment, so both
  // positions go through the file.
  written.sysSegments.append(segmentWithNone("sys", "rev", "91", true));
  written.chSegments.append(segmentWithNone("ch", "vol", "7", false));
  written.noteSegments.append(segmentWithNone("note", "level", "16", true));
  ASSERT_EQ(mdefMidiEdit().save(path.c_str(), written), 0);

  midiModule module;
  int loaded = mdefMidi().load(path.c_str(), module.definition);
  // Deleted before the result is asserted, since a failing ASSERT leaves the test at once and
  // would leave the file behind.
  DeleteFileA(path.c_str());
  ASSERT_EQ(loaded, 0);
  const mdefSegment* ch = module.definition.chSegments.get(0);
  ASSERT_NE(ch, nullptr);
  ASSERT_EQ(ch->outForms.count(), 2);
  // The null must survive the round trip; otherwise the message counts below would say nothing
  // about how set-up treats null forms.
  EXPECT_EQ(ch->outForms.get(1), nullptr);

  ASSERT_TRUE(module.setUp());
  const midiParamSetSystem* sys = module.findGroupByName("sys");
  ASSERT_NE(sys, nullptr);
  // Two slots in the form list give one message, the one for the real form.
  EXPECT_EQ(sys->messages.messages.count(), 1);
  EXPECT_NE(sys->messages.findByName("rev"), nullptr);
  const midiModuleChannel* channel = module.channelAt(0, 0);
  ASSERT_NE(channel, nullptr);
  const midiParamSetChannel* set = channel->channelSetOf(ch);
  ASSERT_NE(set, nullptr);
  EXPECT_EQ(set->messages.messages.count(), 1);
  EXPECT_NE(set->messages.findByName("vol"), nullptr);
}
