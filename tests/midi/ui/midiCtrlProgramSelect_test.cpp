#include "midiCtrlProgramSelect.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "../../base/ui/qoCtrlKindTestUtil.h"
#include "mdefProgram.h"
#include "midiModuleChannel.h"
#include "midiStripTestDef.h"

namespace midiCtrlProgramSelectTest {

using namespace midiStripTestDef;
using ctrlkind::DrawLog;
using ctrlkind::PostBox;
using ctrlkind::Posts;
using ctrlkind::pointAt;

// A module with two ports on the fake device; the selector at
// (10, 20, 120, 24) has its "選択" button at (85, 23, 42, 18).
class ProgramSelectFixture : public ::testing::Test {
protected:
  void SetUp() override {
    fillStrip(module.definition);
    for (int i = 0; i < 2; ++i) {
      midiModulePort* port = module.addPort();
      ASSERT_NE(port, nullptr);
      port->setPortName(qoStr("Fake MIDI 1"));
    }
    fake.forget();
    select.setId(300);
    select.setBounds(10, 20, 120, 24);
  }
  midiModuleChannel* channel(int port, int n) { return module.channelAt(port, n); }
  int press(PostBox& posts, int x, int y) {
    qoCtrlEvent event;
    pointAt(event, posts, qoCtrlEvent::kPress, x, y);
    return select.onMouseDown(&event);
  }

  FakePort fake;
  midiModule module;
  midiCtrlProgramSelect select{&module.definition};
};

// The button asks for a program for the bound channel: port × 16 +
// channel; the text, an unbound selector, a locked or disabled one take
// nothing and post nothing.
TEST_F(ProgramSelectFixture, TheButtonPostsTheChannelsKey) {
  PostBox posts;
  struct Case {
    int port, channel;
    bool bound, extended, disabled;
    int x;
    int taken;
    LPARAM key;
  };
  const Case cases[] = {
      {1, 1, true, false, false, 100, 1, 17}, {0, 0, true, false, false, 100, 1, 0},
      {1, 15, true, false, false, 100, 1, 31}, {0, 9, true, false, false, 126, 1, 9},
      {1, 1, true, false, false, 40, 0, 0},    {1, 1, false, false, false, 100, 0, 0},
      {1, 1, true, true, false, 100, 0, 0},    {1, 1, true, false, true, 100, 0, 0},
  };
  for (const Case& c : cases) {
    midiModuleChannel* bound = channel(c.port, c.channel);
    bound->extendFx = c.extended ? 1 : 0;
    if (c.bound)
      select.bind(bound, bound->currentProgramEntry());
    else
      select.unbind();
    select.setDisabled(c.disabled);
    EXPECT_EQ(press(posts, c.x, 30), c.taken) << c.port << " " << c.channel << " " << c.x;
    EXPECT_EQ(posts.commands(), c.taken ? (Posts{{300, c.key}}) : Posts{}) << c.port << " " << c.channel;
  }
}

// The field sits where the control is put and shows the name of the
// program entry it was given or last refreshed; none shows "".
TEST_F(ProgramSelectFixture, ShowsTheCurrentProgramsName) {
  auto shownText = [this]() {
    DrawLog log;
    select.draw(&log, 0, 0);
    for (const std::string& call : log.calls)
      if (call.compare(0, 8, "text 18 ") == 0) {
        const size_t open = call.find('\'');
        return call.substr(open, call.rfind('\'') - open + 1);
      }
    return std::string("(none)");
  };
  EXPECT_EQ(select.field.rect.x, 10);
  EXPECT_EQ(select.field.rect.width, 120);
  EXPECT_EQ(shownText(), "''");

  select.bind(channel(0, 0), nullptr);
  EXPECT_EQ(shownText(), "''");
  EXPECT_TRUE(select.refreshProgram());
  EXPECT_EQ(shownText(), "'Piano 2'");

  // A program set through the selector is sent, and shown once refreshed.
  mdefProgram organ(1, 9, 0, 0, qoStr("Organ"));
  EXPECT_TRUE(select.setProgram(organ));
  EXPECT_EQ(fake.sent(), (std::vector<Bytes>{{0xB0, 0, 0}, {0xB0, 32, 0}, {0xC0, 9}}));
  EXPECT_EQ(shownText(), "'Piano 2'");
  select.refreshProgram();
  EXPECT_EQ(shownText(), "'Organ'");
  fake.forget();
  EXPECT_TRUE(select.send());
  EXPECT_EQ(fake.sent(), (std::vector<Bytes>{{0xB0, 0, 0}, {0xB0, 32, 0}, {0xC0, 9}}));

  select.unbind();
  EXPECT_EQ(shownText(), "''");
  EXPECT_FALSE(select.refreshProgram());
  EXPECT_FALSE(select.setProgram(organ));
  EXPECT_FALSE(select.send());
}

}  // namespace midiCtrlProgramSelectTest
