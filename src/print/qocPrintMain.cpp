/*
 * Holds the print service's lists and its printer settings. collectParts decides which parts
 * print; makeSorters and makePartStaves then build one entry per part at the same index, so they
 * must run after it and again whenever parts changes. The device methods keep two global memory
 * handles, deviceMode and deviceNames, that this object frees; paper size and orientation pass
 * through them between the layout record and the printer dialog. One shared object, made by
 * createGlobal, is reached through instance.
 */
#include "qocPrintMain.h"

#include <windows.h>
#include <commdlg.h>

#include <cstddef>
#include <cstring>
#include <new>

#include "qoDrawPrinter.h"
#include "qoTrace.h"
#include "qoaFolderKind.h"
#include "qoaPath.h"
#include "qocBarLayout.h"
#include "qocLayoutItemBank.h"
#include "qocLayoutItemSorter.h"
#include "qocLayoutLine.h"
#include "qocLayoutPage.h"
#include "qocPart.h"
#include "qocScore.h"

static const char* const kPrintMainTag = "qocPrintMain";

// The device mode must reach the paper size field, the last one read or
// written here; a smaller block is refused rather than overrun.
static const SIZE_T kDeviceModeNeeded = offsetof(DEVMODEA, dmPaperSize) + sizeof(short);

static qocPrintMain* g_printMain = nullptr;

// Gives false so that a caller can log and give up in one statement; the number tells which check
// failed.
static bool failed(int line) {
  traceLog("E:%s:%d\n", kPrintMainTag, line);
  return false;
}

template <class T>
static bool deleteAll(qoPtrList<T*>& list) {
  for (int i = 0; i < list.count(); ++i) delete list.get(i);
  list.clear();
  return true;
}

template <class T>
static T* entryAt(const qoPtrList<T*>& list, int index) {
  // Out-of-range indexes give null, so callers may step past either end and test the result.
  return index >= 0 && index < list.count() ? list.get(index) : nullptr;
}

qocPrintMain::qocPrintMain()
    : deviceMode(nullptr),
      deviceNames(nullptr),
      resolutionX(20.0),
      resolutionY(20.0),
      leftMarginDots(0),
      rightMarginDots(0),
      topMarginDots(0),
      bottomMarginDots(0),
      headerSpaceDots(0),
      footerSpaceDots(0),
      gutterWidthDots(0),
      widestSystem(0),
      errorCode(0) {}

qocPrintMain::~qocPrintMain() {
  // Bar layouts go while itemCopies still exists, because their part layouts point to those
  // copies; as a member, it is destroyed after this body.
  clearBarLayouts();
  clearPages();
  clearSystems();
  clearSorters();
  clearPartStaves();
  releaseDeviceBlocks();
}

bool qocPrintMain::collectParts() {
  // Cleared without deleting: the list only borrows the score's parts.
  parts.clear();
  qocScore* score = qocScore::instance();
  if (!score) return failed(30);
  // Goes in first whatever its print flag, because the layout loops take entry 0 as the conductor
  // and start the printed parts at 1.
  if (qocPart* conductor = score->getPart(0)) parts.append(conductor);
  for (int i = 1; i < score->parts.count(); ++i) {
    qocPart* part = score->parts.get(i);
    // The part's second display flag is its print flag.
    if (part->shown2) parts.append(part);
  }
  brackets.copyFrom(score->brackets);
  return true;
}

qocPart* qocPrintMain::partAt(int index) {
  return entryAt(parts, index);
}

bool qocPrintMain::clearSorters() {
  return deleteAll(sorters);
}

bool qocPrintMain::makeSorters() {
  clearSorters();
  // The part layouts point to copies: they go first.
  clearBarLayouts();
  itemCopies.clear();
  for (int i = 0; i < parts.count(); ++i) {
    qocLayoutItemSorter* sorter = new (std::nothrow) qocLayoutItemSorter;
    if (sorter) sorters.append(sorter);
    // The list started empty, so after a good append it holds i + 1 entries. On failure the
    // earlier sorters stay, and sorterAt gives null for the other parts.
    if (!sorter || sorters.count() != i + 1) {
      delete sorter;
      return failed(60);
    }
    sorter->part = parts.get(i);
    // All sorters share this one store, which is why it is emptied once before the loop.
    sorter->setStore(&itemCopies);
  }
  return true;
}

qocLayoutItemSorter* qocPrintMain::sorterAt(int index) {
  return entryAt(sorters, index);
}

bool qocPrintMain::clearPartStaves() {
  return deleteAll(partStaves);
}

bool qocPrintMain::makePartStaves() {
  clearPartStaves();
  for (int i = 0; i < parts.count(); ++i) {
    qocLayoutItemBank* staff = new (std::nothrow) qocLayoutItemBank;
    if (staff) partStaves.append(staff);
    if (!staff || partStaves.count() != i + 1) {
      delete staff;
      return failed(80);
    }
  }
  return true;
}

qocLayoutItemBank* qocPrintMain::partStaffAt(int index) {
  return entryAt(partStaves, index);
}

bool qocPrintMain::clearBarLayouts() {
  return deleteAll(barLayouts);
}

bool qocPrintMain::clearSystems() {
  return deleteAll(systems);
}

bool qocPrintMain::clearPages() {
  return deleteAll(pages);
}

qocBarLayout* qocPrintMain::previousBarLayout(int index) {
  // Index 0 has no predecessor, and an index equal to the count gives null too, although a last
  // entry exists.
  return index > 0 && index < barLayouts.count() ? barLayouts.get(index - 1) : nullptr;
}

bool qocPrintMain::spareHook1(int, int, int, int, int) {
  return true;
}

bool qocPrintMain::spareHook2(int, int, int, int, int) {
  return true;
}

// Gives true even without fonts; the lack shows later, when chooseFontSet finds no set and the
// layout pass stops with an error code.
bool qocPrintMain::startUp() {
  useDefaultPrinter();
  qoaPath* paths = qoaPath::instance();
  if (!paths) {
    // Without the path service there is no font folder: no font sets.
    failed(120);
    fontList.clear();
    return true;
  }
  fontList.loadFolder(paths->folder(folderFonts, true));
  return true;
}

qocBarLayout* qocPrintMain::barLayoutAt(int index) {
  return entryAt(barLayouts, index);
}

bool qocPrintMain::useDefaultPrinter() {
  releaseDeviceBlocks();
  PRINTDLGA dialog = {};
  dialog.lStructSize = sizeof dialog;
  // Asks for the default printer's blocks without showing a dialog. Both handles must be null on
  // entry, which the zeroed structure ensures.
  dialog.Flags = PD_RETURNDEFAULT;
  if (qoPrintDialogRun(&dialog) && dialog.hDevMode && dialog.hDevNames) {
    deviceMode = dialog.hDevMode;
    deviceNames = dialog.hDevNames;
    // Read into copies, so the layout changes only when the device could be read; a paper size
    // without a code keeps the layout's present one.
    int paper = layout.paper;
    unsigned char portrait = layout.portrait;
    if (readPaperFromDevice(printerName, paper, portrait)) layout.setPaper(paper, portrait);
    return true;
  }
  // No printer installed (or an answer without both blocks): work on
  // empty blocks, which writePaperToDevice fills in.
  if (dialog.hDevMode) GlobalFree(dialog.hDevMode);
  if (dialog.hDevNames && dialog.hDevNames != dialog.hDevMode) GlobalFree(dialog.hDevNames);
  deviceMode = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(DEVMODEA));
  deviceNames = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(DEVNAMES));
  if (!deviceMode || !deviceNames) failed(150);
  return true;
}

bool qocPrintMain::writePaperToDevice(int paper, int portrait) {
  if (!deviceMode || !deviceNames) return failed(187);
  DEVMODEA* mode = static_cast<DEVMODEA*>(GlobalLock(deviceMode));
  if (!mode) return failed(188);
  // Checks the real size of the block before the fields are touched. Each way out after the lock
  // must unlock again.
  if (GlobalSize(deviceMode) < kDeviceModeNeeded) {
    GlobalUnlock(deviceMode);
    return failed(189);
  }
  switch (paper) {
    case 0: mode->dmPaperSize = DMPAPER_A3; break;
    case 1: mode->dmPaperSize = DMPAPER_A4; break;
    case 2: mode->dmPaperSize = DMPAPER_A5; break;
    case 3: mode->dmPaperSize = DMPAPER_B4; break;
    case 4: mode->dmPaperSize = DMPAPER_B5; break;
    // An unknown paper code leaves the device's own paper size in place.
    default: break;
  }
  // The field mask is left as the driver set it.
  mode->dmOrientation = portrait == 1 ? DMORIENT_PORTRAIT : DMORIENT_LANDSCAPE;
  GlobalUnlock(deviceMode);
  return true;
}

bool qocPrintMain::readPaperFromDevice(qoStr& name, int& paper, unsigned char& portrait) {
  DEVMODEA* mode = deviceMode ? static_cast<DEVMODEA*>(GlobalLock(deviceMode)) : nullptr;
  if (!mode) return failed(200);
  if (GlobalSize(deviceMode) < kDeviceModeNeeded) {
    GlobalUnlock(deviceMode);
    return failed(201);
  }
  // The name field need not end with a NUL when it is full.
  char device[CCHDEVICENAME + 1];
  memcpy(device, mode->dmDeviceName, CCHDEVICENAME);
  device[CCHDEVICENAME] = 0;
  name = device;
  switch (mode->dmPaperSize) {
    case DMPAPER_A3: paper = 0; break;
    case DMPAPER_A4: paper = 1; break;
    case DMPAPER_A5: paper = 2; break;
    case DMPAPER_B4: paper = 3; break;
    case DMPAPER_B5: paper = 4; break;
    default: break;  // letter, A4 small and the rest have no code
  }
  // Anything but landscape reads as portrait, including the 0 of a freshly zeroed block.
  portrait = mode->dmOrientation == DMORIENT_LANDSCAPE ? 0 : 1;
  GlobalUnlock(deviceMode);
  return true;
}

bool qocPrintMain::printerDialog(HWND__* owner, qocPrintLayout& record) {
  // Puts the record's paper into the device block first, so the dialog opens with it.
  if (!writePaperToDevice(record.paper, record.portrait)) return failed(158);
  PRINTDLGA dialog = {};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = owner;
  dialog.hDevMode = deviceMode;
  dialog.hDevNames = deviceNames;
  dialog.Flags = PD_PRINTSETUP;
  bool confirmed = qoPrintDialogRun(&dialog);
  // Comes before the test for a cancel, so handles the dialog replaced are taken over either way.
  // On a cancel the record stays as it was.
  keepDialogBlocks(dialog.hDevMode, dialog.hDevNames);
  if (!confirmed) return false;
  readPaperFromDevice(printerName, record.paper, record.portrait);
  return true;
}

void qocPrintMain::keepDialogBlocks(void* mode, void* names) {
  void* newMode = mode ? mode : deviceMode;
  void* newNames = names ? names : deviceNames;
  void* previous[2] = {deviceMode, deviceNames};
  for (void* block : previous) {
    // A null from the dialog means keep the old block. If it returns a new mode but the same
    // names, the old mode is freed when still valid, and the names block is skipped because it
    // stays in use.
    if (!block || block == newMode || block == newNames) continue;
    // The dialog may have freed a block it replaced; free the rest once.
    if (GlobalFlags(block) != GMEM_INVALID_HANDLE) GlobalFree(block);
  }
  deviceMode = newMode;
  deviceNames = newNames;
}

void qocPrintMain::releaseDeviceBlocks() {
  if (deviceMode) GlobalFree(deviceMode);
  if (deviceNames && deviceNames != deviceMode) GlobalFree(deviceNames);
  // Nulling the handles makes a second call harmless: useDefaultPrinter releases before it asks
  // again, and the destructor releases at the end.
  deviceMode = nullptr;
  deviceNames = nullptr;
}

qocPrintMain* qocPrintMain::instance() {
  return g_printMain;
}

bool qocPrintMain::createGlobal() {
  // An existing service is deleted first, so pointers taken from instance earlier become invalid.
  // startUp is not run here.
  destroyGlobal();
  g_printMain = new (std::nothrow) qocPrintMain();
  return g_printMain != nullptr;
}

bool qocPrintMain::destroyGlobal() {
  delete g_printMain;
  g_printMain = nullptr;
  return true;
}
