#include "suGuiwEdTone.h"

#include "muiMain.h"
#include "qoTrace.h"
#include "qocGuiSkin.h"
#include "suGuiwEd.h"

suGuiwEdTone::suGuiwEdTone()
    : owner(nullptr), ws(nullptr), instrument(nullptr), content(nullptr), sound(nullptr), key(69) {
  className = "suGuiwEdTone";
  style = 0x02CF0000;  // overlapped, sizing, both boxes, clip children
  layoutFollowsClient = true;
  if (muiMain* host = muiMain::instance()) iconId = host->iconResourceId();
  if (qocGuiSkin* skin = qocGuiSkin::instance()) look = &skin->darkStyle;
  deleteOnDestroy = true;
}

suGuiwEdTone::~suGuiwEdTone() {}

bool suGuiwEdTone::setWorkstation(suWs* station) {
  ws = station;
  return true;
}

bool suGuiwEdTone::setup(suGuiwEd* editor, suInstContent* holder, suKeyNode* node, int note) {
  if (!editor || note < 0 || note > 127) {
    traceLog("E:%s:%d\n", "suGuiwEdTone", __LINE__);
    return false;
  }
  setWorkstation(editor->workstation);
  owner = editor;
  instrument = editor->instrument;
  content = holder;
  sound = node;
  key = note;
  return true;
}

bool suGuiwEdTone::setTitleParts(const qoStr& text, const qoStr& suffix) {
  qoStr joined = text;
  if (suffix.length() > 0) joined = joined + " - " + suffix;
  return setTitle(joined);
}

bool suGuiwEdTone::onDestroy() {
  // The opener lets go of this window (its child window, as the editor
  // base counts them) before the tool window's own destruction, so it
  // never reaches a window on its way out.
  if (owner) owner->releaseHidden(this);
  return guiWinTool::onDestroy();
}
