#include "midiStripGroup.h"

#include <gtest/gtest.h>

#include "../../base/ui/qoCtrlKindTestUtil.h"
#include "midiCtrlChannelValue.h"
#include "midiCtrlProgramSelect.h"
#include "midiModuleChannel.h"
#include "midiStripTestDef.h"

namespace midiStripGroupTest {

using namespace midiStripTestDef;
using ctrlkind::PostBox;
using ctrlkind::Posts;
using ctrlkind::pointAt;

// A value control that counts its own deletion.
class CountedValue : public midiCtrlChannelValue {
public:
  CountedValue(midiModule* module, int* deleted) : midiCtrlChannelValue(module), deleted(deleted) {}
  ~CountedValue() override { ++*deleted; }
  int* deleted;
};

// One strip row of channel 1 of port 1: a label, the program selector and
// a value control laid over the selector's right end. The group routes a
// press on the selector's button to it, finds the control added last at a
// point, and deletes what it holds when cleared or destroyed.
TEST(midiStripGroup, HoldsARowOfStripControlsAndDeletesThem) {
  FakePort fake;
  midiModule module;
  fillStrip(module.definition);
  ASSERT_NE(module.addPort(), nullptr);
  ASSERT_NE(module.addPort(), nullptr);
  midiModuleChannel* channel = module.channelAt(1, 1);

  int deleted = 0;
  {
    midiStripGroup group;
    ASSERT_NE(group.addLabel(qoStr("B 02")), nullptr);
    auto* select = new midiCtrlProgramSelect(&module.definition);
    select->setBounds(10, 20, 120, 24);  // button (85, 23, 42, 18)
    select->bind(channel, channel->currentProgramEntry());
    group.addWithId(select, 300);
    auto* value = new CountedValue(&module, &deleted);
    value->setBounds(120, 20, 40, 24);
    ASSERT_TRUE(value->bindValue(2, channel));
    group.add(value);

    EXPECT_EQ(group.findByKind(midiCtrlProgramSelect::kKind), select);
    EXPECT_EQ(group.childAtPoint(100, 30), select);
    EXPECT_EQ(group.childAtPoint(125, 30), value);  // added last, lies on top
    EXPECT_EQ(group.childAtPoint(200, 30), nullptr);

    PostBox posts;
    qoCtrlEvent event;
    pointAt(event, posts, qoCtrlEvent::kPress, 100, 30);
    EXPECT_EQ(group.onMouseDown(&event), 1);
    EXPECT_EQ(posts.commands(), (Posts{{300, 17}}));
    pointAt(event, posts, qoCtrlEvent::kRelease, 100, 30);
    group.onMouseUp(&event);

    group.clear();
    EXPECT_EQ(deleted, 1);
    EXPECT_EQ(group.count(), 0);
    group.add(new CountedValue(&module, &deleted));
  }
  EXPECT_EQ(deleted, 2);
}

}  // namespace midiStripGroupTest
