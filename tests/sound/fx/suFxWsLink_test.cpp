#include "suFxWsLink.h"

#include <gtest/gtest.h>

#include "suTestFx.h"

namespace {

// Records what reaches the workstation's side.
class fxRecordingLink : public suFxWsLink {
public:
  bool attachEffect(suWs* ws, suFx* unit) override {
    attachedWs = ws;
    attached = unit;
    return answer;
  }
  bool retireEffect(suWs* ws, suFx* unit) override {
    retiredWs = ws;
    retired = unit;
    return answer;
  }
  suWs* attachedWs = nullptr;
  suFx* attached = nullptr;
  suWs* retiredWs = nullptr;
  suFx* retired = nullptr;
  bool answer = true;
};

// Puts back whatever link was installed before the test.
struct fxLinkGuard {
  fxLinkGuard() : saved(suFxWsLink::installed()) {}
  ~fxLinkGuard() { suFxWsLink::install(saved); }
  suFxWsLink* saved;
};

}  // namespace

TEST(suFxWsLink, WithoutALinkNothingIsAttachedOrTaken) {
  fxLinkGuard guard;
  suFxWsLink::install(nullptr);
  suTestFx unit(2);
  suWs* ws = reinterpret_cast<suWs*>(&unit);  // never touched
  EXPECT_FALSE(attachEffect(ws, &unit));
  EXPECT_FALSE(retireEffect(ws, &unit));
  EXPECT_EQ(nullptr, unit.inputs);
  EXPECT_EQ(nullptr, unit.workstation);
}

TEST(suFxWsLink, TheInstalledLinkGetsTheWorkstationAndTheUnit) {
  fxLinkGuard guard;
  fxRecordingLink link;
  EXPECT_TRUE(suFxWsLink::install(&link));
  EXPECT_EQ(&link, suFxWsLink::installed());
  suTestFx unit(1);
  suWs* ws = reinterpret_cast<suWs*>(&link);  // an address only
  EXPECT_TRUE(attachEffect(ws, &unit));
  EXPECT_EQ(ws, link.attachedWs);
  EXPECT_EQ(&unit, link.attached);
  EXPECT_TRUE(retireEffect(ws, &unit));
  EXPECT_EQ(ws, link.retiredWs);
  EXPECT_EQ(&unit, link.retired);
  // The link's refusal reaches the caller.
  link.answer = false;
  EXPECT_FALSE(attachEffect(ws, &unit));
  EXPECT_FALSE(retireEffect(ws, &unit));
}
