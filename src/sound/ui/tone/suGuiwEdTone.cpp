#include "suGuiwEdTone.h"

#include "muiMain.h"
#include "qoPoint.h"
#include "qoTrace.h"
#include "qocGuiSkin.h"
#include "suGuiwEd.h"
#include "suInstFile.h"

suGuiwEdTone::suGuiwEdTone()
    : opener(nullptr), ws(nullptr), instrument(nullptr), content(nullptr), sound(nullptr), key(69) {
  className = "suGuiwEdTone";
  if (muiMain* host = muiMain::instance()) iconId = host->iconResourceId();
  style = 0x02CF0000;  // overlapped, sizing, both boxes, clip children
  layoutFollowsClient = true;
  // The dark style is the one the skin keeps for the sound tool windows.
  if (qocGuiSkin* skin = qocGuiSkin::instance()) look = &skin->darkStyle;
  deleteOnDestroy = true;
}

suGuiwEdTone::~suGuiwEdTone() {}

bool suGuiwEdTone::setWorkstation(suWs* station) {
  ws = station;
  return true;
}

bool suGuiwEdTone::setup(suGuiwEd* editor, suInstContent* holder, suMainKeyNode* tone, int note) {
  if (!editor || note < 0 || note > 127) {
    traceLog("E:%s:%d\n", "suGuiwEdTone", __LINE__);
    return false;
  }
  setWorkstation(editor->workstation);
  opener = editor;
  instrument = editor->instrument;
  content = holder;
  sound = tone;
  key = note;
  return true;
}

bool suGuiwEdTone::markChanged(bool flag) {
  if (!instrument) return false;
  instrument->setModified(flag);
  if (muiMain* host = muiMain::instance()) host->instrumentChanged(instrument);
  return true;
}

suGuiwEd* suGuiwEdTone::owner() const { return opener; }

bool suGuiwEdTone::setTitleParts(const qoStr& text, const qoStr& suffix) {
  qoStr joined = text;
  if (suffix.length() > 0) joined = joined + " - " + suffix;
  return setTitle(joined);
}

bool suGuiwEdTone::refreshAll() {
  refresh();
  return true;
}

bool suGuiwEdTone::isOpen() const { return hwnd != nullptr; }

bool suGuiwEdTone::spareToneHook() { return true; }

bool suGuiwEdTone::addFrame(qoSize& size) {
  // The base adds a dialog frame, narrower than the sizing frame this
  // style has: the client area would come out short of the asked size.
  RECT frame = {0, 0, size.width, size.height};
  if (!AdjustWindowRectEx(&frame, style, FALSE, exStyle)) return guiWinTool::addFrame(size);
  size.width = frame.right - frame.left;
  size.height = frame.bottom - frame.top;
  return true;
}

bool suGuiwEdTone::onDestroy() {
  // The opener lets go of this window (its child window, as the editor
  // base counts them) before the tool window's own destruction, so it
  // never reaches a window on its way out.
  if (opener) opener->releaseHidden(this);
  return guiWinTool::onDestroy();
}
