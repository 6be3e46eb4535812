/*
 * Keeps the pointer to the installed host and gives the optional host calls defaults that do
 * nothing.
 */
#include "qocMainSwHost.h"

static qocMainSwHost* g_mainSwHost = nullptr;

qocMainSwHost::~qocMainSwHost() {
  // Destroying a host that has already been replaced must leave its successor installed.
  if (g_mainSwHost == this) g_mainSwHost = nullptr;
}

bool qocMainSwHost::updatePanes() {
  return true;
}

bool qocMainSwHost::showHint(qoStr) {
  return true;
}

qocMainSwHost* qocMainSwHost::instance() {
  return g_mainSwHost;
}

qocMainSwHost* qocMainSwHost::setInstance(qocMainSwHost* host) {
  qocMainSwHost* previous = g_mainSwHost;
  g_mainSwHost = host;
  return previous;
}
