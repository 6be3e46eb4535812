#include "suGuiwEd.h"

#include "muiMain.h"
#include "qoColorSet.h"
#include "qoTrace.h"
#include "qocGuiSkin.h"
#include "suGuiwWinSetEd.h"
#include "suInstFile.h"
#include "suWs.h"

namespace {
const char* const kSuGuiwEdTag = "suGuiwEd";

// Without the shared skin (early start-up, tests) the editor still needs a
// look to draw with.
qoColorSet* suGuiwEdStyle() {
  if (qocGuiSkin* skin = qocGuiSkin::instance()) return &skin->darkStyle;
  static qoColorSet plain;
  return &plain;
}

bool suGuiwEdRefreshPanel() {
  if (muiMain* host = muiMain::instance()) return host->refreshSoundPanel();
  return true;
}
}  // namespace

suGuiwEd::suGuiwEd()
    : workstation(nullptr), instrument(nullptr), m_going(false), m_detached(false), m_set(nullptr) {
  className = kSuGuiwEdTag;
  if (muiMain* host = muiMain::instance()) setIcon(host->iconResourceId());
  look = suGuiwEdStyle();
  deleteOnDestroy = true;
}

// An editor deleted while a set still holds it must not stay in the list.
suGuiwEd::~suGuiwEd() {
  if (m_set) m_set->detach(this);
}

bool suGuiwEd::setWorkstation(suWs* ws) {
  workstation = ws;
  return true;
}

bool suGuiwEd::bindSamplerData(suPerfItemList*, suVarSetList*) { return true; }

bool suGuiwEd::attach(qoWin*, suWs* ws, suInstFile* file) {
  setWorkstation(ws);
  instrument = file;
  return true;
}

bool suGuiwEd::hideEditor() {
  if (hwnd) hide();
  if (instrument) {
    instrument->editorHidden = 1;
    instrument->updateFlags();
  }
  suGuiwEdRefreshPanel();
  return true;
}

bool suGuiwEd::setCaption(const qoStr& title, const qoStr& subtitle) {
  if (subtitle.length() == 0) return setTitle(title);
  qoStr text = title;
  text += " - ";
  text += subtitle;
  return setTitle(text);
}

bool suGuiwEd::refresh() {
  beforeOpen();
  return true;
}

bool suGuiwEd::updateView() { return hwnd != nullptr; }

bool suGuiwEd::acceptValue(int) { return true; }

bool suGuiwEd::keepOnClose() { return false; }

bool suGuiwEd::releaseHidden(void*) {
  if (keepOnClose()) return true;
  // A child window destroyed while this editor's own window goes (its
  // destruction closes the children) must not close the editor again.
  if (m_going) return true;
  if (instrument && instrument->editorHidden) closeWindow();
  if (instrument) {
    instrument->editorHidden = 0;
    instrument->updateFlags();
  }
  suGuiwEdRefreshPanel();
  return true;
}

bool suGuiwEd::applyValue(void*) { return true; }

bool suGuiwEd::onDestroying() { return true; }

bool suGuiwEd::onCreate() {
  m_going = false;
  m_detached = false;
  guiWinTool::onCreate();
  return true;
}

bool suGuiwEd::onDestroy() {
  m_going = true;
  // The tool window's destruction runs onDestroying first; the set lets go
  // of the editor after it (once), and the deletion queue deletes it later.
  const bool done = guiWinTool::onDestroy();
  if (!m_detached) {
    m_detached = true;
    // Only the set's own editor of the instrument leaves it: an editor
    // outside the set (taken out already, or a member window of another
    // object) must not take another editor of the same instrument out.
    if (workstation && instrument && workstation->findEditor(instrument) == this) {
      workstation->detachEditor(instrument);
    }
  }
  // The deletion queue frees this object: whatever set still holds it lets
  // go now.
  if (m_set) m_set->detach(this);
  return done;
}

bool suGuiwEd::onClose() {
  if (keepOnClose()) {
    hideEditor();
    return false;  // refused: the window stays
  }
  return guiWinTool::onClose();
}

bool suGuiwEd::closeWindow() {
  if (hwnd && !m_going) destroyWindow();
  return true;
}

bool suGuiwEd::destroyWindow() {
  if (hwnd) m_going = true;
  return guiWinTool::destroyWindow();
}
