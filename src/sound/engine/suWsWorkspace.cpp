// What the workspace records ask of the workstation.
#include "suCommand.h"
#include "suWs.h"

namespace {

// The reset of one channel (1-based): the players on it drop their voices
// and queued events. They belong to the render, so the drain does it, in
// the order the channels were posted. The workstation's own kind: a full
// queue waits rather than dropping it.
class suWsChannelReset : public suCommand {
public:
  explicit suWsChannelReset(int channel) : suCommand(suWs::kindOwnCall), m_channel(channel) {}
  bool run(suWs* ws) override {
    for (int i = 0; i < ws->participants.size(); ++i) {
      suVqsInst* player = ws->participants.at(i);
      if (player->channelIndex + 1 == m_channel) player->clearAll();
    }
    return true;
  }

private:
  int m_channel;
};

}  // namespace

bool suWs::resetChannels() {
  for (int channel = 1; channel <= 7; ++channel) postCommand(new suWsChannelReset(channel));
  return true;
}

bool suWs::setAttenuation(double value) {
  // The master volume is the attenuation the workspace stores; its setter
  // clamps to -1.0 .. 0.0 and refreshes the gains.
  return setMasterVolume(value);
}

suWsServices* suWs::services() {
  return &m_dataServices;
}
