/*
 * Keeps the on/off states of the main window's switches apart from the entries that show them.
 * loadBitmaps reads the pictures and then builds the entries, which start visible and off;
 * refreshAll copies the states into them, and layout has to place them before hitTest can find the
 * right one. A click goes to the installed host when there is one and otherwise straight to setOn,
 * which changes state and entry together. Reloading the pictures replaces the entries but leaves
 * the states alone.
 */
#include "qocMainSw.h"

#include <new>

#include "qoBitmap.h"
#include "qoErrorNumber.h"
#include "qoTrace.h"
#include "qoaFolderKind.h"
#include "qoaPath.h"
#include "qoaSettings.h"
#include "qocMainSwHost.h"
#include "qocMainSwItem.h"

static qocMainSw* g_mainSw = nullptr;
static const char* const kMainSwTag = "qocMainSw";

// The pictures and texts of switches 1..11.
static const char* const kMainSwFiles[qocMainSw::kSwitchCount] = {
    "setup.bmp", "slot.bmp", "art.bmp", "kb.bmp", "part.bmp",    "cursor.bmp",
    "tool.bmp",  "menu.bmp", "seq.bmp", "se.bmp", "vqs-inst.bmp"};
static const char* const kMainSwTexts[qocMainSw::kSwitchCount] = {
    "MIDI セットアップの実行",
    "音源表示ＯＮ／ＯＦＦ",
    "楽器設定リストＯＮ／ＯＦＦ",
    "ソフトウエア鍵盤表示ＯＮ／ＯＦＦ",
    "パートの設定ＯＮ／ＯＦＦ",
    "編集ツールＯＮ／ＯＦＦ",
    "ツールボックスＯＮ／ＯＦＦ",
    "パレットメニューＯＮ／ＯＦＦ",
    "ループシーケンサＯＮ／ＯＦＦ",
    "音源エディタ表示ＯＮ／ＯＦＦ",
    "ＶＱＳリストＯＮ／ＯＦＦ"};
// The bar's order; 5, 9 and 10 have no switch in it.
static const int kMainSwBarOrder[] = {1, 2, 4, 3, 8, 6, 11, 7};
static const int kMainSwSetup = 1;
static const int kMainSwSoundList = 11;
static const int kMainSwToolBox = 7;
// The settings' sound kinds: external MIDI modules, the built-in source.
static const int kMainSwMidiKind = 1;
static const int kMainSwBuiltInKind = 2;

qocMainSw::qocMainSw() {
  for (int id = 0; id <= kSwitchCount; ++id) states[id] = false;
  states[3] = true;
  states[8] = true;
}

qocMainSw::~qocMainSw() {
  deleteAllSwitches();
  deleteBitmaps();
}

bool qocMainSw::loadBitmaps() {
  // Entries point at the pictures: both go before the pictures are read
  // again.
  deleteAllSwitches();
  deleteBitmaps();
  qoaPath* paths = qoaPath::instance();
  qoStr folder = paths ? paths->folder(folderMainSw, false) : qoStr("");
  for (int i = 0; i < kSwitchCount; ++i) {
    qoBitmap* picture = new (std::nothrow) qoBitmap();
    if (picture && picture->loadFile(folder + "\\" + kMainSwFiles[i])) {
      bitmaps.append(picture);
      continue;
    }
    // The picture is not in bitmaps yet, so nothing else would free it; it may also be null here,
    // which delete accepts.
    delete picture;
    if (qoErrorNumber* errors = qoErrorNumber::instance())
      errors->recordError(kMainSwTag, 6, strFormat("%d", i));
    traceLog("E:%s:%d\n", kMainSwTag, 68);
    return false;
  }
  // Entries are made only once all pictures are in, because addSwitch takes the picture pointer at
  // that moment; an entry added earlier would stay without one.
  for (int id : kMainSwBarOrder) {
    qocMainSwItem* entry = addSwitch(id);
    if (entry && id == kMainSwSetup) entry->buttonStyle = true;
  }
  return true;
}

bool qocMainSw::deleteBitmaps() {
  ::deleteOwnedItems(bitmaps);
  return true;
}

bool qocMainSw::deleteAllSwitches() {
  ::deleteOwnedItems(entries);
  return true;
}

qocMainSwItem* qocMainSw::addSwitch(int id, qoStr label) {
  if (id < 0) return nullptr;
  qocMainSwItem* entry = new (std::nothrow) qocMainSwItem();
  if (!entry) {
    traceLog("E:%s:%d\n", kMainSwTag, 200);
    return nullptr;
  }
  entry->id = id;
  entry->label = label;
  // Id 1 has element 0 and id 11 element 10. Testing against the count also covers an entry added
  // while no pictures are loaded.
  entry->bitmap = (id >= 1 && id <= bitmaps.count()) ? bitmaps.get(id - 1) : nullptr;
  entry->size.set(switchSize, switchSize);
  entries.append(entry);
  return entry;
}

qocMainSwItem* qocMainSw::addSwitch(int id) {
  return addSwitch(id, qoStr(""));
}

bool qocMainSw::removeSwitch(int id) {
  // From the end, so that a removal shifts only entries already looked at and two neighbours with
  // the same id both go.
  for (int i = entries.count() - 1; i >= 0; --i) {
    if (entries.get(i)->id != id) continue;
    delete entries.removeAt(i);
  }
  return true;
}

bool qocMainSw::refreshAll() {
  qoaSettings* settings = qoaSettings::instance();
  // Without settings both sound kinds count as unused, which hides switches 1 and 11.
  const bool midiInUse = settings && settings->isOutputActive(kMainSwMidiKind);
  const bool builtInUse = settings && settings->isOutputActive(kMainSwBuiltInKind);
  for (int id = 1; id <= kSwitchCount; ++id)
    if (qocMainSwItem* entry = findById(id)) entry->on = states[id];
  if (qocMainSwItem* setup = findById(kMainSwSetup)) setup->visible = midiInUse;
  if (qocMainSwItem* list = findById(kMainSwSoundList)) list->visible = builtInUse;
  return true;
}

// Hidden entries take no place, so the row has to be laid out again after refreshAll changes what
// is visible. With the default size and pitch, three visible entries from left 4 in a height of 40
// get x 4, 38 and 72 and y 5; with gap 6 the answer is 112.
int qocMainSw::layout(int height, int left, int gap) {
  if (entries.count() == 0) return 0;
  int x = left;
  for (int i = 0; i < entries.count(); ++i) {
    qocMainSwItem* entry = entries.get(i);
    if (!entry->visible) continue;
    entry->position.x = x;
    entry->position.y = (height - entry->size.height) / 2;
    x += switchPitch;
  }
  return x + gap;
}

bool qocMainSw::click(int x, int y) {
  qocMainSwItem* entry = hitTest(x, y);
  if (!entry) return false;
  const int id = entry->id;
  // Without the exception, a click on switch 1 while it is on would ask for it to go off.
  const bool on = id == kMainSwSetup ? true : !isOn(id);
  if (qocMainSwHost* host = qocMainSwHost::instance())
    host->applySwitch(id, on ? 1 : 0);
  else
    setOn(id, on);
  return true;
}

qocMainSwItem* qocMainSw::hitTest(int x, int y) {
  for (int i = 0; i < entries.count(); ++i) {
    qocMainSwItem* entry = entries.get(i);
    if (!entry->visible) continue;
    const qoPoint& p = entry->position;
    // Right and bottom edges are excluded; with size 30 and pitch 34 this leaves 4 pixels between
    // neighbours that hit nothing.
    if (x >= p.x && x < p.x + entry->size.width && y >= p.y && y < p.y + entry->size.height)
      return entry;
  }
  return nullptr;
}

qocMainSwItem* qocMainSw::findById(int id) {
  if (id < 1 || id > kSwitchCount) return nullptr;
  for (int i = 0; i < entries.count(); ++i)
    if (entries.get(i)->id == id) return entries.get(i);
  return nullptr;
}

bool qocMainSw::setOn(int id, bool on) {
  // Only switching on clears the pair: with 11 on, setOn(7, true) leaves 7 on and 11 off, while
  // setOn(7, false) does not touch 11.
  if (on && (id == kMainSwToolBox || id == kMainSwSoundList)) {
    states[kMainSwToolBox] = false;
    states[kMainSwSoundList] = false;
    // The other one's switch shows it off at once.
    for (int other : {kMainSwToolBox, kMainSwSoundList})
      if (qocMainSwItem* entry = findById(other)) entry->on = false;
  }
  if (id >= 1 && id <= kSwitchCount) states[id] = on;
  if (qocMainSwItem* entry = findById(id)) entry->on = isOn(id);
  return true;
}

bool qocMainSw::isOn(int id) const {
  return id >= 1 && id <= kSwitchCount && states[id];
}

qoStr qocMainSw::tooltip(int id) {
  if (id < 1 || id > kSwitchCount) return qoStr("");
  return qoStr(kMainSwTexts[id - 1]);
}

qocMainSw* qocMainSw::instance() {
  return g_mainSw;
}

bool qocMainSw::createGlobal() {
  // The old instance goes first, so a failed allocation leaves none at all instead of the old one.
  destroyGlobal();
  g_mainSw = new (std::nothrow) qocMainSw();
  return g_mainSw != nullptr;
}

bool qocMainSw::destroyGlobal() {
  delete g_mainSw;
  g_mainSw = nullptr;
  return true;
}
