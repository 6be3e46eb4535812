/*
 * Passes playback notices straight to the application object on the interface thread. From another
 * thread, or while no application object exists, it sets a flag instead, and runPending later
 * turns that into the same call; repeated requests in between collapse into one.
 */
#include "qoaPlaybackHost.h"

#include <windows.h>

#include "qoaMain.h"
#include "qowMain.h"

qoaPlaybackHost::qoaPlaybackHost() : interfaceThread(GetCurrentThreadId()) {}

bool qoaPlaybackHost::onInterfaceThread() const {
  return GetCurrentThreadId() == interfaceThread;
}

bool qoaPlaybackHost::updatePlayCommands() {
  qoaMain* app = qoaMain::instance();
  if (app && onInterfaceThread()) return app->updatePlayCommands();
  commandsPending = true;
  return true;
}

bool qoaPlaybackHost::notifyPlaybackStopped() {
  qoaMain* app = qoaMain::instance();
  if (app && onInterfaceThread()) return app->notifyPlaybackStopped();
  stoppedPending = true;
  return true;
}

bool qoaPlaybackHost::requestMonitorRefresh() {
  if (qowMain* window = qowMain::instance()) window->requestMonitorRefresh();
  return true;
}

bool qoaPlaybackHost::showStatusText(qoStr text) {
  if (qowMain* window = qowMain::instance()) window->showStatusText(text);
  return true;
}

bool qoaPlaybackHost::runPending() {
  qoaMain* app = qoaMain::instance();
  if (!app) return true;
  // The flag is cleared before the call, so a request arriving during it stays noted for the next
  // round.
  if (stoppedPending.exchange(false)) app->notifyPlaybackStopped();
  if (commandsPending.exchange(false)) app->updatePlayCommands();
  return true;
}
