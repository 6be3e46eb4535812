#pragma once
// The two setup phases of a performance whose sound setup changed: the
// system reset of every module of the rack (state 5), then the setup of
// every port's channels (state 7). Each fills the setup message queue,
// starts it and pumps it on every step until everything is sent.
// Multimedia timer thread, under the controller's lock.

#include "qocPlayTask.h"

class qocPlayback;

class qocPlayTaskReset : public qocPlayTask {
public:
  explicit qocPlayTaskReset(qocPlayback* playback);
  // Status "ｼｽﾃﾑﾘｾｯﾄ を実行しています", the resets queued and started.
  bool begin() override;
  // The queue's pump: true while something is left to send.
  bool step() override;

  qocPlayback* playback;
};

class qocPlayTaskChSetup : public qocPlayTask {
public:
  explicit qocPlayTaskChSetup(qocPlayback* playback);
  // Status "CH ｾｯﾄｱｯﾌﾟを実行しています", the channel setup queued and
  // started.
  bool begin() override;
  bool step() override;

  qocPlayback* playback;
};
