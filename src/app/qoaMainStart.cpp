// The application object's part of start-up and its message pumps.
#include <windows.h>

#include "qoClock.h"
#include "qoErrorNumber.h"
#include "qoTrace.h"
#include "qoWin.h"
#include "qoaMain.h"
#include "qoaPath.h"
#include "qoaProductInfo.h"
#include "qocMainSw.h"
#include "qocMuiMain.h"

static const char* const kMainStartTag = "qoaMain";
static const int kStartImageFolder = 2;
static const int kStartUserFolder = 9;
static const int kStartConfigFolder = 10;

// The boxes shown so far; a step that failed after showing its own box
// needs no second one.
static int shownBoxes() {
  qoErrorNumber* errors = qoErrorNumber::instance();
  return errors ? errors->boxCount : 0;
}

// Shows start-up error number unless the failed step showed its own box
// since boxesBefore; the box shown is an S box either way.
static bool startupFailure(qoaMain* app, int boxesBefore, int number) {
  if (shownBoxes() == boxesBefore) {
    qoErrorNumber* errors = qoErrorNumber::instance();
    qoErrorNumber plain;
    (errors ? errors : &plain)->startupError(nullptr, number, false);
  }
  app->initReport = 'S';
  return false;
}

bool qoaMain::init(HINSTANCE__* instance, qoStr commandLine) {
  (void)commandLine;
  initReport = 0;
  instanceHandle = instance;
  qoaPath* paths = qoaPath::instance();
  if (!paths) {
    traceLog("E:%s:%d\n", kMainStartTag, 1);
    return false;
  }
  traceOpen(paths->path(kStartUserFolder, "qomva.log", false).text());
  qoaProductInfo* info = qoaProductInfo::instance();
  qoStr product = info ? info->productName() : qoaProductInfo().productName();
  traceLog("Software Version : %s %s.%s.%s\n", product.text(), kQoaVersionMajor, kQoaVersionMinor,
           kQoaVersionRelease);

  // The environment reports its own install error (I-12 .. I-15).
  if (setup.needsSetup() && !setup.build(0)) {
    traceLog("E:%s:%d\n", kMainStartTag, 170);
    initReport = 'I';
    return false;
  }

  int boxes = shownBoxes();
  qocMainSw* mainSw = qocMainSw::instance();
  if (!mainSw || !mainSw->loadBitmaps()) return startupFailure(this, boxes, 3);

  fileHist.load(paths->path(kStartConfigFolder, "hist-score.txt", false));

  // The store shows its own start-up error (5) for the file it misses.
  boxes = shownBoxes();
  if (!bitmapStore.load()) return startupFailure(this, boxes, 4);

  boxes = shownBoxes();
  if (!menuStyle.iconSheet.loadFile(paths->path(kStartImageFolder, "icon-menu.bmp", false)))
    return startupFailure(this, boxes, 6);
  // From now on every window draws its owner-drawn menu items with it.
  setMenuStyle(&menuStyle);
  menuStyleInstalled = true;

  // A missing category picture is shown by the menu as 8 or 9.
  boxes = shownBoxes();
  if (!palette.build()) return startupFailure(this, boxes, 7);

  eventMgr.init();

  boxes = shownBoxes();
  if (!logo.loadFile(paths->path(kStartImageFolder, "logo.bmp", false)))
    return startupFailure(this, boxes, 10);

  return true;
}

bool qoaMain::startSoundEnvironment() {
  initReport = 0;
  int boxes = shownBoxes();
  qocMuiMain* sound = qocMuiMain::instance();
  if (!sound || !sound->applySoundSettings()) return startupFailure(this, boxes, 27);
  // It shows its own start-up error (11 to 14). After any failure the
  // settings are not written at the end.
  if (!ensureDefaultSoundEnvironment()) {
    initReport = 'S';
    return false;
  }
  environmentLoaded = true;
  return true;
}

bool qoaMain::shutDown() {
  // Only settings a start-up has read are written back.
  if (environmentLoaded) {
    environmentLoaded = false;
    saveEnvironment();
  }
  return true;
}

bool qoaMain::pumpMessageWait() {
  MSG message;
  BOOL got = GetMessageA(&message, nullptr, 0, 0);
  // -1 is a failure, not a message: the structure holds nothing to send.
  if (got == -1) {
    traceLog("E:%s:%d\n", kMainStartTag, 20);
    return true;
  }
  if (got) {
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
  return true;
}

bool qoaMain::pumpMessageWait2() {
  return pumpMessageWait();
}

bool qoaMain::pumpMessagePeek() {
  MSG message;
  if (!PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) return false;
  TranslateMessage(&message);
  DispatchMessageA(&message);
  return true;
}

bool qoaMain::pumpMessagePeekAll() {
  pumpMessagePeek();
  return true;
}

bool qoaMain::waitPumping(unsigned ms) {
  uint32_t start = qoTimeMs();
  while (qoTimeMs() - start < ms) {
    if (!pumpMessagePeek()) SwitchToThread();
  }
  return true;
}
