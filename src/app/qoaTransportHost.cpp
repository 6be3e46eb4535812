/*
 * Forwards requests to the application object or the main window, looking the target up anew on
 * every call, so the host keeps no pointer to either. While the target does not exist, the call
 * does nothing and returns a fallback: false, 1 or a null handle.
 */
#include "qoaTransportHost.h"

#include "qoaMain.h"
#include "qowMain.h"

bool qoaTransportHost::playFrom(int startMode) {
  qoaMain* app = qoaMain::instance();
  return app ? app->playFrom(startMode) : false;
}

bool qoaTransportHost::stopPlayback() {
  qoaMain* app = qoaMain::instance();
  return app ? app->stopPlayback() : false;
}

bool qoaTransportHost::runBackup(HWND owner) {
  qoaMain* app = qoaMain::instance();
  return app ? app->runBackup(owner) : false;
}

// A missing application object counts as no backup running.
bool qoaTransportHost::backupRunning() {
  qoaMain* app = qoaMain::instance();
  return app && app->backupRunning;
}

bool qoaTransportHost::setModified(bool modified) {
  qoaMain* app = qoaMain::instance();
  return app ? app->setModified(modified) : false;
}

bool qoaTransportHost::refreshAll() {
  qowMain* window = qowMain::instance();
  return window ? window->refreshAll() : false;
}

// The fallback is 1, so a caller cannot tell a missing window from a real mode 1.
int qoaTransportHost::keyboardPartMode() {
  qowMain* window = qowMain::instance();
  return window ? window->keyboardPartMode() : 1;
}

bool qoaTransportHost::selectKeyboardPart(bool restore) {
  qowMain* window = qowMain::instance();
  return window ? window->selectKeyboardPart(restore) : false;
}

bool qoaTransportHost::applyModeToInstList() {
  qowMain* window = qowMain::instance();
  return window ? window->applyModeToInstList() : false;
}

bool qoaTransportHost::relayoutScore() {
  qoaMain* app = qoaMain::instance();
  return app ? app->relayoutScore() : false;
}

bool qoaTransportHost::showHint(qoStr text) {
  qowMain* window = qowMain::instance();
  return window ? window->showHint(text) : false;
}

// qosMain installs the window object before createTopLevel runs, so an existing object alone does
// not prove that hwnd is usable.
HWND qoaTransportHost::mainWindow() {
  qowMain* window = qowMain::instance();
  return window ? window->hwnd : nullptr;
}
