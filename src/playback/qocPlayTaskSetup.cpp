/*
 * Runs the two setup phases by way of the shared setup queue. Each begin sets the status text,
 * queues its own messages, starts the queue and asks for a monitor refresh; each step then pumps
 * the queue once. The phases differ only in their text and in what they queue.
 */
#include "qocPlayTaskSetup.h"

#include "qocPlayback.h"
#include "qocPlaybackHost.h"
#include "qocSetupQueue.h"

// A missing queue counts as nothing left to send, so the phase ends at its first poll instead of
// stalling the performance.
static bool pumpQueue() {
  qocSetupQueue* queue = qocSetupQueue::instance();
  return queue && queue->pump();
}

static void requestRefresh() {
  if (qocPlaybackHost* host = qocPlaybackHost::instance()) host->requestMonitorRefresh();
}

qocPlayTaskReset::qocPlayTaskReset(qocPlayback* playbackValue) : playback(playbackValue) {}

bool qocPlayTaskReset::begin() {
  if (playback) playback->status = "ｼｽﾃﾑﾘｾｯﾄ を実行しています";
  if (qocSetupQueue* queue = qocSetupQueue::instance()) {
    queue->queueSystemReset();
    queue->start();
  }
  requestRefresh();
  return true;
}

bool qocPlayTaskReset::step() {
  return pumpQueue();
}

qocPlayTaskChSetup::qocPlayTaskChSetup(qocPlayback* playbackValue) : playback(playbackValue) {}

bool qocPlayTaskChSetup::begin() {
  if (playback) playback->status = "CH ｾｯﾄｱｯﾌﾟを実行しています";
  if (qocSetupQueue* queue = qocSetupQueue::instance()) {
    queue->queueChannelSetup();
    queue->start();
  }
  requestRefresh();
  return true;
}

bool qocPlayTaskChSetup::step() {
  return pumpQueue();
}
