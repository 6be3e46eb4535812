/*
 * Brings up the services one after another and takes them down in the reverse order. open stops at
 * the first one that fails and answers false, with the earlier ones still standing.
 */
#include "qoFuzzEnv.h"

#include <windows.h>

#include <string>

#include "qoErrorNumber.h"
#include "qoFuzzTarget.h"
#include "qoMessageBox.h"
#include "qoTrace.h"
#include "qoaPath.h"
#include "qoaSettings.h"
#include "qocFile.h"
#include "qocItemFactory.h"
#include "qocScore.h"
#include "qofDocWriter.h"
#include "suRack.h"

static int answerOk(HWND__*, const char*, const char*, unsigned) { return IDOK; }

bool qoFuzzEnv::open() {
  std::string home = qoFuzzScratch("home");
  CreateDirectoryA(home.c_str(), nullptr);
  // CreateDirectoryA makes one level only, so home comes first; a folder that already exists just
  // fails the call, which is ignored.
  CreateDirectoryA((home + "\\config").c_str(), nullptr);
  qoMessageBoxInstall(answerOk);
  traceOpen((home + "\\trace.log").c_str());
  if (!suRack::createGlobal()) return false;
  if (!qoErrorNumber::open(28, 13, "qomva", "9", "77", "230922", "")) return false;
  if (!qoaSettings::createGlobal() || !qoaPath::createGlobal()) return false;
  // Needs the instance made just above.
  qoaPath::instance()->homeFolder = home.c_str();
  if (!qocItemFactory::createGlobal() || !qocScore::createGlobal()) return false;
  return qocFile::createGlobal();
}

bool qoFuzzEnv::close() {
  qocFile::destroyGlobal();
  qocScore::destroyGlobal();
  qocItemFactory::destroyGlobal();
  qoaPath::destroyGlobal();
  qoaSettings::destroyGlobal();
  qoErrorNumber::close();
  suRack::destroyGlobal();
  return true;
}
