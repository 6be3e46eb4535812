#include "qoaMain.h"
#include "qocLoopClock.h"
#include "qocLoopClockMaker.h"
#include "qocMuiMain.h"
#include "midiUiWindows.h"
#include "suCtrlStyleSource.h"
#include "suRackStopRequest.h"

#include <new>

#include "qoStr.h"
#include "qoaPath.h"
#include "qoaProductInfo.h"
#include "qocFile.h"
#include "qocGuiwPartPanels.h"
#include "qocScore.h"
#include "qoWin.h"
#include "qowMain.h"
#include "qowMenu.h"
#include "qowMenuDropDown.h"

static qoaMain* g_main = nullptr;
static qocGuiwPartPanels* g_panels = nullptr;
// Whether the product information was made here rather than by the program.
static bool g_ownsProductInfo = false;

qoaMain::qoaMain()
    : initReport(0),
      instanceHandle(nullptr),
      quitFlag(false),
      itemSerial(0),
      positionSerial(0),
      meterDecaySuspended(true),
      editGroupOpen(false),
      bulkChange(false),
      resetOnExit(),
      currentPartIndex(0),
      currentPart(nullptr),
      backupRunning(false) {}

qoaMain::~qoaMain() {
  // The windows go with their objects.
  delete symbolMenu;
  delete symbolDropDown;
  // No window may draw a menu item with a style that is gone.
  if (menuStyleInstalled) setMenuStyle(nullptr);
  bitmapStore.unload();
}

int qoaMain::nextItemSerial() {
  return ++itemSerial;
}

int qoaMain::nextPositionSerial() {
  return ++positionSerial;
}

const qocBitmapStore* qoaMain::listStyle() {
  return &bitmapStore;
}

qoBitmap* qoaMain::interfaceBitmap(int field) {
  if (field < 0 || field >= qocBitmapStore::kBitmapCount) return nullptr;
  return bitmapStore.bitmaps[field];
}

qoBitmap* qoaMain::interfaceExtraBitmap(int index) {
  if (index < 0 || index >= bitmapStore.extras.count()) return nullptr;
  return bitmapStore.extras.get(index);
}

// The picture the renderer blits for each chip: the layout sizes the chips
// by the same one.
static const int kPartChipPicture = 2;

bool qoaMain::partChipBitmapSize(int* width, int* height) {
  qoBitmap* picture = interfaceExtraBitmap(kPartChipPicture);
  if (!picture || picture->width() <= 0 || picture->height() <= 0) return false;
  if (width) *width = picture->width();
  if (height) *height = picture->height();
  return true;
}

qoStr qoaMain::composeTitle() const {
  qocScore* score = qocScore::instance();
  qoStr path = score ? score->filePath : qoStr("");
  qoStr name = path.length() == 0 ? qoStr("新規") : path;
  qoStr marker = score && score->modified ? qoStr(" *") : qoStr("");
  qoaProductInfo* info = qoaProductInfo::instance();
  qoStr product = info ? info->productName() : qoaProductInfo().productName();
  return product + " " + kQoaVersionMajor + "." + kQoaVersionMinor + " - [" +
         name.fileTitle() + "]" + marker;
}

bool qoaMain::setDocumentTitle(qoStr path, bool saved) {
  qocScore* score = qocScore::instance();
  if (score) {
    if (saved) score->modified = 0;
    score->filePath = path;
  }
  title = composeTitle();
  qowMain* window = qowMain::instance();
  if (window) window->setTitle(title);
  if (saved) {
    fileHist.add(path);
    qoaPath* paths = qoaPath::instance();
    if (paths) fileHist.save(paths->path(10, "hist-score.txt", false));
    // The recent-files submenu lists the path just recorded.
    if (window) window->fillRecentFilesMenu();
  }
  return true;
}

bool qoaMain::setModified(bool modified) {
  qocScore* score = qocScore::instance();
  if (!score) return true;
  unsigned char flag = modified ? 1 : 0;
  if (score->modified == flag) return true;
  score->modified = flag;
  return setDocumentTitle(score->filePath, false);
}

bool qoaMain::suspendMeters() {
  meterDecaySuspended = true;
  return true;
}

bool qoaMain::resumeMeters() {
  if (meterDecaySuspended) meterDecaySuspended = false;
  return true;
}

bool qoaMain::updateEditCommands() {
  return updatePlayCommands();
}

qoaMain* qoaMain::instance() {
  return g_main;
}

// The rack stops playback through the application before it destroys a
// module.
namespace {
struct qoaRackStop : suRackStopRequest {
  bool stopPlayback() override { return g_main ? g_main->stopPlayback() : true; }
} g_rackStop;

// The sound windows' select fields paint with the store's control-style
// colours, which lie above their library.
struct qoaCtrlStyle : suCtrlStyleSource {
  suCtrlColours ctrlColours() override {
    if (!g_main) return defaults();
    const ctrlStyleColours& c = g_main->bitmapStore.ctrlStyle;
    return suCtrlColours{c.frame, c.innerFrame, c.text, c.lockedText};
  }
} g_ctrlStyle;

// The external modules open their channel windows through the MIDI
// windows library, which lies above the modules.
midiUiWindows g_midiWindows;

// The score's loop patterns preview through a loop clock, whose class lies
// above their library.
struct qoaLoopClocks : qocLoopClockMaker {
  qocLoopPatternTarget* makeClock() override { return new (std::nothrow) qocLoopClock(); }
} g_loopClocks;
}  // namespace

bool qoaMain::createGlobal() {
  destroyGlobal();
  // The score file service comes before the application object, which
  // opens the first document through it.
  if (!qocFile::createGlobal()) return false;
  g_main = new (std::nothrow) qoaMain();
  if (!g_main) {
    destroyGlobal();
    return false;
  }
  g_panels = new (std::nothrow) qocGuiwPartPanels(g_main);
  if (!g_panels) {
    destroyGlobal();
    return false;
  }
  if (!qoaProductInfo::instance()) {
    if (!qoaProductInfo::createGlobal()) {
      destroyGlobal();
      return false;
    }
    g_ownsProductInfo = true;
  }
  qocScoreHost::install(g_main);
  qocInterfaceBitmapSource::install(g_main);
  qocPartChipSource::install(g_main);
  qocPartPanelMaker::install(g_panels);
  qocStructureHost::install(g_main);
  qocCursorHost::install(g_main);
  qocPlaybackHost::install(&g_main->playbackHost);
  qocTransportHost::install(&g_main->transportHost);
  qocScoreSound::install(&g_main->scoreSound);
  qocLoopClockMaker::install(&g_loopClocks);
  suRackStopRequest::install(&g_rackStop);
  suCtrlStyleSource::install(&g_ctrlStyle);
  midiModuleWindows::install(&g_midiWindows);
  return true;
}

bool qoaMain::destroyGlobal() {
  qocPartPanelMaker::uninstall(g_panels);
  if (g_ownsProductInfo) qoaProductInfo::destroyGlobal();
  g_ownsProductInfo = false;
  qocScoreHost::uninstall(g_main);
  qocInterfaceBitmapSource::uninstall(g_main);
  qocPartChipSource::uninstall(g_main);
  qocStructureHost::uninstall(g_main);
  qocCursorHost::uninstall(g_main);
  if (g_main) qocPlaybackHost::uninstall(&g_main->playbackHost);
  if (g_main) qocTransportHost::uninstall(&g_main->transportHost);
  if (g_main) qocScoreSound::uninstall(&g_main->scoreSound);
  qocLoopClockMaker::uninstall(&g_loopClocks);
  // The sound side passes score requests on to the application's: not
  // once it is gone.
  if (g_main && qocMuiMain::instance()) qocMuiMain::instance()->forgetScoreSound(&g_main->scoreSound);
  suRackStopRequest::uninstall(&g_rackStop);
  suCtrlStyleSource::uninstall(&g_ctrlStyle);
  // No channel window outlives the application's windows.
  g_midiWindows.closeAll();
  midiModuleWindows::uninstall(&g_midiWindows);
  delete g_panels;
  g_panels = nullptr;
  delete g_main;
  g_main = nullptr;
  qocFile::destroyGlobal();
  return true;
}
