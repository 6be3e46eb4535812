#include "suCommandWs.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "suCommandTestObjects.h"
#include "suTemperament.h"
#include "suVqsInst.h"
#include "suWs.h"

namespace {

// Something a part setting derives from before the object interface, so
// the setting's own address differs from its interface's: the key the
// players keep is the setting's address.
struct suOtherBase {
  virtual ~suOtherBase() {}
  int filler[4] = {0, 0, 0, 0};
};

struct suTunedSetting : suOtherBase, suWsObject {
  bool setTemperament(const suTemperament* table) override {
    tables.push_back(table);
    return true;
  }
  std::vector<const suTemperament*> tables;
};

class suRetuneTest : public suCommandWindowTest {
protected:
  void SetUp() override {
    suCommandWindowTest::SetUp();
    ws.startUp(0);
    ws.setOutputFormat(44100.0, 16, 64);
    mine.ownerKey = &setting;
    theirs.ownerKey = &other;
    ASSERT_TRUE(ws.addParticipant(&mine));
    ASSERT_TRUE(ws.addParticipant(&theirs));
    ASSERT_EQ(2, ws.participants.size());
    ASSERT_NE(static_cast<const void*>(static_cast<suWsObject*>(&setting)), static_cast<const void*>(&setting));
  }
  void TearDown() override {
    ws.removeAllParticipants();
    suCommandWindowTest::TearDown();
  }
  std::vector<WPARAM> commands() {
    EXPECT_TRUE(nothingSent());
    return posted();
  }
  void queueNotes() {
    mine.events[suVqsInst::noteQueue].postEvent8(10, 0, 60, 100, 0);
    theirs.events[suVqsInst::noteQueue].postEvent8(10, 0, 62, 100, 0);
  }
  suWs ws;
  suVqsInst mine, theirs;
  suTunedSetting setting, other;
};

}  // namespace

// Only the players of the key are reset, the key object takes the first
// tuning table, and the window hears the command id once (1005 for 0).
TEST_F(suRetuneTest, resetsTheKeysPlayersTunesTheKeyAndNotifiesOnce) {
  struct {
    int id;
    WPARAM posted;
  } cases[] = {{0, 1005}, {4321, 4321}};
  for (auto& c : cases) {
    queueNotes();
    std::unique_ptr<suCommandRetune> command(suCommandRetune::make(hwnd, c.id, &setting));
    EXPECT_EQ(suCommand::kindRetune, command->kind);
    EXPECT_EQ(static_cast<const void*>(&setting), command->key());
    EXPECT_TRUE(command->run(&ws));
    EXPECT_EQ(0, mine.events[suVqsInst::noteQueue].count()) << c.id;
    EXPECT_EQ(1, theirs.events[suVqsInst::noteQueue].count()) << c.id;
    ASSERT_EQ(1u, setting.tables.size());
    EXPECT_EQ(ws.temperamentFor(0), setting.tables[0]);
    EXPECT_TRUE(other.tables.empty());
    EXPECT_EQ(std::vector<WPARAM>{c.posted}, commands());
    setting.tables.clear();
    theirs.events[suVqsInst::noteQueue].dropAll();
  }
}

TEST_F(suRetuneTest, nullKeyDoesNothing) {
  queueNotes();
  suCommandRetune command(hwnd, 0, nullptr, nullptr);
  EXPECT_FALSE(command.run(&ws));
  EXPECT_EQ(1, mine.events[suVqsInst::noteQueue].count());
  EXPECT_TRUE(commands().empty());
}

// Posted to the workstation with output idle: its drain runs the command
// before postCommand returns.
TEST_F(suRetuneTest, runsThroughTheWorkstationsDrain) {
  queueNotes();
  ASSERT_TRUE(ws.postCommand(suCommandRetune::make(hwnd, 0, &setting)));
  EXPECT_EQ(0, mine.events[suVqsInst::noteQueue].count());
  EXPECT_EQ(1, theirs.events[suVqsInst::noteQueue].count());
  EXPECT_EQ(1u, setting.tables.size());
  EXPECT_EQ(std::vector<WPARAM>{1005}, commands());
}

// The state block is the command's own copy: the poster may free or reuse
// its block at once.
TEST(suCommandLoadState, keepsItsOwnCopyOfTheBlock) {
  std::vector<unsigned char> block = {1, 2, 3, 4, 5};
  suCommandLoadState command(block.data(), (int)block.size());
  std::fill(block.begin(), block.end(), 0);
  EXPECT_EQ(suCommand::kindLoadState, command.kind);
  ASSERT_EQ(5, command.size());
  EXPECT_EQ(0, std::memcmp(command.data(), "\1\2\3\4\5", 5));
  suCommandLoadState none(nullptr, 10), empty(block.data(), 0);
  EXPECT_EQ(0, none.size());
  EXPECT_EQ(nullptr, none.data());
  EXPECT_EQ(0, empty.size());
}

TEST(suCommandCloseInstrument, carriesTheInstrumentForTheDrain) {
  suInstFile* instrument = reinterpret_cast<suInstFile*>(0x1000);
  suCommandCloseInstrument command(instrument);
  EXPECT_EQ(suCommand::kindCloseInstrument, command.kind);
  EXPECT_EQ(instrument, command.instrument());
  EXPECT_TRUE(command.handsOverObject());
}
