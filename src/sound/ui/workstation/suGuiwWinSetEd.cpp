#include "suGuiwWinSetEd.h"

#include <windows.h>

#include <new>

#include "muiMain.h"
#include "qoTrace.h"
#include "suGuiwEd.h"
#include "suGuiwEdAudio.h"
#include "suGuiwInstView.h"
#include "suInstFile.h"
#include "suPresetStore.h"

namespace {
const char* const kSuGuiwWinSetEdTag = "suGuiwWinSetEd";

suGuiwEd* suGuiwWinSetEdNoEditor(suInstFile*) { return nullptr; }

// The audio instrument editor's maker.
suGuiwEd* suGuiwWinSetEdAudio(suInstFile*) { return new (std::nothrow) suGuiwEdAudio(); }

suGuiwWinSetEd::editorMaker g_suGuiwWinSetEdAudioMaker = suGuiwWinSetEdAudio;

// A hidden editor asked for again comes back on screen: the document and
// the sound panel learn that it is no longer hidden.
bool suGuiwWinSetEdShowAgain(suGuiwEd* editor) {
  if (!IsWindowVisible(editor->hwnd)) editor->show(SW_SHOW);
  if (editor->instrument && editor->instrument->editorHidden) {
    editor->instrument->editorHidden = 0;
    editor->instrument->updateFlags();
    if (muiMain* host = muiMain::instance()) host->refreshSoundPanel();
  }
  return editor->activate();
}
}  // namespace

suGuiwWinSetEd::suGuiwWinSetEd() {}

// The editors' windows go while the set is still whole: each one's
// destruction asks this set to detach it.
suGuiwWinSetEd::~suGuiwWinSetEd() { deleteAll(); }

suGuiwEd* suGuiwWinSetEd::openEditor(suWs* ws, suInstFile* instrument) {
  if (!instrument) {
    traceLog("E:%s:%d\n", kSuGuiwWinSetEdTag, __LINE__);
    return nullptr;
  }
  suGuiwEd* editor = findEditor(instrument);
  if (editor && editor->hwnd) {
    suGuiwWinSetEdShowAgain(editor);
    return editor;
  }
  if (!editor) {
    editor = createEditor(instrument);
    if (!editor) return nullptr;
    if (!add(editor)) {
      delete editor;
      return nullptr;
    }
  }
  qoWin* mainWindow = nullptr;
  if (muiMain* host = muiMain::instance()) mainWindow = host->mainWindow();
  editor->attach(mainWindow, ws, instrument);
  // show removes and deletes an editor whose window cannot be made.
  if (!show(editor, mainWindow)) return nullptr;
  return editor;
}

bool suGuiwWinSetEd::insertAt(int index, guiWinTool* window) {
  suGuiwEd* editor = dynamic_cast<suGuiwEd*>(window);
  // An editor held by another set would leave only one of them.
  if (editor && editor->m_set && editor->m_set != this) {
    traceLog("E:%s:%d\n", kSuGuiwWinSetEdTag, __LINE__);
    return false;
  }
  if (!suGuiwWinSet::insertAt(index, window)) return false;
  if (editor) editor->m_set = this;
  return true;
}

bool suGuiwWinSetEd::removeAt(int index) {
  if (suGuiwEd* editor = dynamic_cast<suGuiwEd*>(at(index))) editor->m_set = nullptr;
  return suGuiwWinSet::removeAt(index);
}

bool suGuiwWinSetEd::detach(guiWinTool* window) {
  if (!suGuiwWinSet::detach(window)) return false;
  if (suGuiwEd* editor = dynamic_cast<suGuiwEd*>(window)) editor->m_set = nullptr;
  return true;
}

suGuiwEd* suGuiwWinSetEd::findEditor(suInstFile* instrument) const {
  return instrument ? dynamic_cast<suGuiwEd*>(find(instrument)) : nullptr;
}

suGuiwEd* suGuiwWinSetEd::detachEditor(suInstFile* instrument) {
  suGuiwEd* editor = findEditor(instrument);
  if (!editor) return nullptr;
  detach(editor);
  return editor;
}

suGuiwWinSetEd::editorMaker suGuiwWinSetEd::setAudioEditorMaker(editorMaker maker) {
  editorMaker before = g_suGuiwWinSetEdAudioMaker;
  g_suGuiwWinSetEdAudioMaker = maker ? maker : suGuiwWinSetEdAudio;
  return before;
}

const void* suGuiwWinSetEd::keyOf(const guiWinTool* window) const {
  // The set holds editors only (add is reached through createEditor).
  const suGuiwEd* editor = dynamic_cast<const suGuiwEd*>(window);
  return editor ? editor->instrument : nullptr;
}

guiWinTool* suGuiwWinSetEd::create(const void* key) {
  return createEditor(const_cast<suInstFile*>(static_cast<const suInstFile*>(key)));
}

suGuiwEd* suGuiwWinSetEd::createEditor(suInstFile* instrument) {
  if (!instrument) return nullptr;
  // Unreadable and installed instruments are not edited: they get the
  // read-only information view.
  if (instrument->state == suInstFile::statePlaceholder ||
      instrument->header.kind == suPresetStore::kindInstalled) {
    return new (std::nothrow) suGuiwInstView();
  }
  if (instrument->header.kind != suPresetStore::kindWork) return nullptr;
  if (instrument->kind == 1) return g_suGuiwWinSetEdAudioMaker(instrument);
  // The sampler editors (document kinds 4 to 7) are not here yet.
  return suGuiwWinSetEdNoEditor(instrument);
}
