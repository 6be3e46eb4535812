/*
 * Keeps one atomic tally for the whole process, raised for each non-null handle given to made and
 * lowered after a successful delete.
 */
#include "qoGdiCount.h"

#include <windows.h>

#include <atomic>

static std::atomic<long> g_liveGdiObjects(0);

void qoGdiCount::added() { ++g_liveGdiObjects; }

bool qoGdiCount::deleteObject(void* object) {
  if (!object || !DeleteObject(static_cast<HGDIOBJ>(object))) return false;
  --g_liveGdiObjects;
  return true;
}

bool qoGdiCount::deleteDc(void* dc) {
  if (!dc || !DeleteDC(static_cast<HDC>(dc))) return false;
  --g_liveGdiObjects;
  return true;
}

long qoGdiCount::live() { return g_liveGdiObjects.load(); }
