/*
 * Helpers for the sound windows: they post records to a window, replace units in effect sets while
 * audio may be running, and fill drop-down lists. Ownership moves with the data: a posted record
 * belongs to the receiver, a displaced unit to the workstation's retire. The list fillers clear
 * first and store each entry's number as its value, and the file-name functions try six patterns
 * to find which ones fit a title.
 */
#include "suSoundUiUtil.h"

#include <windows.h>

#include <cmath>
#include <cstdlib>
#include <new>

#include "muiMain.h"
#include "muiSoundSide.h"
#include "qoChoiceList.h"
#include "qoMessageBox.h"
#include "qoTextScan.h"
#include "qoTrace.h"
#include "suFx.h"
#include "suFxCatalog.h"
#include "suFxSet.h"
#include "suFxWsLink.h"
#include "suValueNames.h"

static const char* const kUiUtilTag = "suSoundUiUtil";

// ---- Value lists

static bool uiListHolds(const qoPtrList<int32_t>& list, int32_t value) {
  for (int i = 0; i < list.count(); ++i) {
    if (list.get(i) == value) return true;
  }
  return false;
}

bool valueListContains(const qoPtrList<int32_t>& list, int32_t value) {
  return uiListHolds(list, value);
}

bool valueListContainsB(const qoPtrList<int32_t>& list, int32_t value) {
  return uiListHolds(list, value);
}

bool valueListContainsC(const qoPtrList<int32_t>& list, int32_t value) {
  return uiListHolds(list, value);
}

// ---- Notifications

// The record goes with the message; when the post fails nobody will free
// it, so it is freed here.
template <class Record>
static bool uiPostRecord(HWND__* window, int command, Record* record, int line) {
  if (!record) {
    traceLog("E:%s:%d\n", kUiUtilTag, line);
    return false;
  }
  // PostMessageA returns without waiting for the window to handle the message, so the record must
  // live on the heap and must not be touched after a successful post.
  if (!PostMessageA(window, WM_COMMAND, MAKEWPARAM((WORD)command, 0), (LPARAM)record)) {
    traceLog("E:%s:%d\n", kUiUtilTag, line);
    delete record;
    return false;
  }
  return true;
}

bool postNotify501(HWND__* window, intptr_t first, int32_t second) {
  if (!window) {
    traceLog("E:%s:%d\n", kUiUtilTag, __LINE__);
    return false;
  }
  // The nothrow form gives null when memory runs out, and uiPostRecord turns that into a logged
  // false.
  suNotice501* record = new (std::nothrow) suNotice501{first, second};
  return uiPostRecord(window, suNotify501, record, __LINE__);
}

bool postNotify502(HWND__* window, void* pointer, int32_t code) {
  if (!window) {
    traceLog("E:%s:%d\n", kUiUtilTag, __LINE__);
    return false;
  }
  suNotice502* record = new (std::nothrow) suNotice502{pointer, code};
  return uiPostRecord(window, suNotify502, record, __LINE__);
}

// ---- Effect sets

suWs* rackWorkstation() {
  muiMain* host = muiMain::instance();
  muiSoundSide* side = host ? host->soundSide() : nullptr;
  return side ? side->rackWorkstation() : nullptr;
}

// A unit that left a set: the audio thread may still be processing it, so
// it goes through the workstation's retire. Without any workstation no
// audio thread can hold it and it is deleted at once.
static void uiRetireUnit(suFx* unit) {
  if (!unit) return;
  suWs* ws = rackWorkstation();
  // When the host offers no workstation, the unit's own one is the remaining way to the thread
  // that may be using it.
  if (!ws) ws = unit->workstation;
  // A false answer means the unit was not taken, so it is still ours to delete.
  if (ws && retireEffect(ws, unit)) return;
  delete unit;
}

bool copyEffectSetWith(suFxSet& destination, const suFxSet& source, suFx* (*clone)(const suFx*)) {
  // Slot 0 is skipped, and destination slots past the source's end keep their units: with counts 4
  // and 6, slots 1 to 3 are replaced while 4 and 5 stay.
  for (int i = 1; i < source.count(); ++i) {
    suFx* copy = clone(source.get(i));
    if (i >= destination.count()) {
      // set would refuse it and leave it with us; no set ever held it.
      delete copy;
      continue;
    }
    // set hands back the unit it displaced, which may still be in use by the audio thread.
    uiRetireUnit(destination.set(i, copy));
  }
  return true;
}

bool copyEffectSet(suFxSet& destination, const suFxSet& source) {
  return copyEffectSetWith(destination, source, cloneEffect);
}

// ---- Numbers and plain lists

int32_t clampToLimit(double value, int32_t limit, bool useLimit) {
  // A limit of 0 gives 0 even when useLimit is false and the limit would otherwise be ignored.
  if (limit == 0) return 0;
  // blockFrames gives 0 when no link is installed, so positive values then come out as 0.
  if (!useLimit) limit = blockFrames(rackWorkstation());
  // Truncated toward zero, held inside the 32-bit range (NaN counts as 0).
  double t = std::trunc(value);
  int32_t whole = t != t ? 0 : t >= 2147483647.0 ? INT32_MAX : t <= -2147483648.0 ? INT32_MIN : (int32_t)t;
  // Only the upper side is limited: with limit 512, 700.9 gives 512 and -3.7 gives -3.
  return whole < limit ? whole : limit;
}

bool deleteListItems(qoPtrList<void*>& list) {
  // free pairs with the malloc in appendCopy16, so items made with new do not belong in such a
  // list.
  for (int i = 0; i < list.count(); ++i) std::free(list.get(i));
  list.clear();
  return true;
}

int32_t* appendCopy16(qoPtrList<void*>& list, const int32_t record[4]) {
  int32_t* copy = static_cast<int32_t*>(std::malloc(4 * sizeof(int32_t)));
  if (!copy) {
    traceLog("E:%s:%d\n", kUiUtilTag, __LINE__);
    return nullptr;
  }
  for (int k = 0; k < 4; ++k) copy[k] = record[k];
  int before = list.count();
  list.append(copy);
  // The count shows whether append took the pointer; if it did not, the copy has no owner and is
  // freed here.
  if (list.count() != before + 1) {
    traceLog("E:%s:%d\n", kUiUtilTag, __LINE__);
    std::free(copy);
    return nullptr;
  }
  return copy;
}

qoStr vqsIndexPath() {
  muiMain* host = muiMain::instance();
  qoStr folder = host ? host->dataFolder() : qoStr("");
  if (folder.length() == 0) return qoStr("");
  return strFormat("%s\\%04d.vqsindex", folder.text(), 6);
}

// ---- Drop-down fillers

static bool uiFillLabels(qoChoiceList& list, int firstValue, const char* const* labels, int n) {
  list.clear();
  // Values run on from firstValue: starting at 1, three labels get 1, 2 and 3. n must not exceed
  // the length of labels.
  for (int i = 0; i < n; ++i) list.add(qoStr(labels[i]), qoStr(firstValue + i), 0);
  return true;
}

bool fillExpressionSourceCombo(qoChoiceList& list) {
  static const char* const labels[] = {"OFF", "ﾀﾞｲﾅﾐｸｽ", "ｱｸｾﾝﾄ", "ﾉｲｽﾞ", "ﾄｰﾝ"};
  return uiFillLabels(list, 0, labels, 5);
}

bool fillStrengthCombo(qoChoiceList& list) {
  static const char* const labels[] = {"弱", "中", "強"};
  return uiFillLabels(list, 1, labels, 3);
}

bool fillFilterFreqCombo(qoChoiceList& list) {
  suValueNames names;
  list.clear();
  for (int i = 1; i <= 8; ++i) list.add(names.filterPointName(i), qoStr(i), 0);
  return true;
}

bool fillOctaveCombo(qoChoiceList& list) {
  list.clear();
  for (int i = 1; i <= 8; ++i) list.add(strFormat("%d oct", i), qoStr(i), 0);
  return true;
}

bool fillAnalyserBitsCombo(qoChoiceList& list) {
  list.clear();
  for (int i = 8; i <= 12; ++i) list.add(qoStr(i), qoStr(i), 0);
  return true;
}

bool fillTwoDigitCombo(qoChoiceList& list) {
  list.clear();
  list.add(qoStr("OFF"), qoStr(0), 0);
  for (int i = 1; i <= 8; ++i) list.add(strFormat("%02d", i), qoStr(i), 0);
  return true;
}

// ---- Sample-file naming patterns

qoStr sampleNamePatternLabel(int pattern) {
  static const char* const labels[] = {"ﾉｰﾄ番号.wav",        "ﾉｰﾄ番号 ﾏｰｶ名.wav",
                                       "ﾉｰﾄ番号-ﾏｰｶ名.wav",   "ﾏｰｶ名-ﾉｰﾄ番号.wav",
                                       "ﾏｰｶ名-ﾉｰﾄ番号-*.wav", "*-ﾉｰﾄ番号-ﾏｰｶ名.wav"};
  if (pattern < 1 || pattern > 6) return qoStr("");
  return qoStr(labels[pattern - 1]);
}

bool parseSampleFileName(qoStr& note, qoStr& marker, qoStr title, int pattern) {
  note = "";
  // A pattern that reads no marker, such as 1, leaves the whole title as the marker.
  marker = title;
  // The readers copy a double-byte character whole and stop at a line end.
  const char* p = skipBlanks(title.text());
  qoStr dropped;
  switch (pattern) {
    case 1:
      readWord(p, &note);
      break;
    case 2:
      p = readUntilOrEol(p, ' ', &note);
      readLine(p, &marker);
      break;
    case 3:
      p = readUntilOrEol(p, '-', &note);
      readLine(p, &marker);
      break;
    case 4:
      p = readUntilOrEol(p, '-', &marker);
      readLine(p, &note);
      break;
    case 5:
      p = readUntilOrEol(p, '-', &marker);
      p = readUntilOrEol(p, '-', &note);
      readUntilOrEol(p, '-', &dropped);
      break;
    case 6:
      p = readUntilOrEol(p, '-', &dropped);
      p = readUntilOrEol(p, '-', &note);
      readLine(p, &marker);
      break;
    default:
      break;
  }
  // The length is tested first so that charAt stays in range: "060" passes, "60" and "6a0" do not.
  // On false, note and marker still hold whatever was read.
  if (note.length() != 3) return false;
  for (int i = 0; i < 3; ++i) {
    char c = note.charAt(i);
    if (c < '0' || c > '9') return false;
  }
  return true;
}

bool fillSampleNamePatternList(qoChoiceList& list, qoStr path) {
  list.clear();
  qoStr title = path.fileTitle();
  if (title.length() == 0) return false;
  qoStr note;
  qoStr marker;
  for (int pattern = 1; pattern <= 6; ++pattern) {
    // A title may fit several patterns, so the loop goes on after a match; the stored value is the
    // pattern number.
    if (parseSampleFileName(note, marker, title, pattern)) {
      list.add(sampleNamePatternLabel(pattern), qoStr(pattern), 0);
    }
  }
  return true;
}

qoStr rangeModeLabel(int mode) {
  static const char* const labels[] = {"全体", "位置", "範囲", "ﾏｰｶ", "ｸﾞﾘｯﾄﾞ"};
  if (mode < 1 || mode > 5) return qoStr("");
  return qoStr(labels[mode - 1]);
}

bool refuseDefaultPresetTitle(HWND__* window, const qoStr& title) {
  // True means the title was refused and the user told; for another title nothing is shown.
  if (!(title == "default")) return false;
  const qoStr text = "default への保存は出来ません。別の名前で保存してください。";
  if (qoMessageBox* boxes = qoMessageBox::instance())
    boxes->warning(window, text);
  else
    qoMessageBoxShow(window, text.text(), "", MB_OK | MB_ICONEXCLAMATION | MB_TOPMOST);
  return true;
}
