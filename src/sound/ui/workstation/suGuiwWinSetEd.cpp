#include "suGuiwWinSetEd.h"

#include <windows.h>

#include <new>

#include "muiMain.h"
#include "qoTrace.h"
#include "suGuiwEd.h"
#include "suGuiwEdAudio.h"
#include "suGuiwEdSamp.h"
#include "suGuiwInstView.h"
#include "suInstFile.h"
#include "suPresetStore.h"

namespace {
const char* const kSuGuiwWinSetEdTag = "suGuiwWinSetEd";

// The information view "Audio 楽器".
suGuiwEd* suGuiwWinSetEdView(suInstFile*) { return new (std::nothrow) suGuiwInstView(); }

// The audio instrument editor's maker.
suGuiwEd* suGuiwWinSetEdAudio(suInstFile*) { return new (std::nothrow) suGuiwEdAudio(); }

suGuiwWinSetEd::editorMaker g_suGuiwWinSetEdAudioMaker = suGuiwWinSetEdAudio;

suGuiwEd* suGuiwWinSetEdAudioOf(suInstFile* instrument) { return g_suGuiwWinSetEdAudioMaker(instrument); }

// The sampler editor of the document's kind, with the document's view
// settings and recorder when it has them.
suGuiwEd* suGuiwWinSetEdSampler(suInstFile* instrument) {
  suGuiwEdSamp* editor = new (std::nothrow) suGuiwEdSamp(instrument->kind);
  if (!editor) return nullptr;
  if (suPerfInstFile* perf = dynamic_cast<suPerfInstFile*>(instrument))
    editor->attachSampleData(&perf->sweep, &perf->perfMode);
  return editor;
}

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
  // The document's category is where it is stored (header.kind: 1 work,
  // 2 installed) and its type code the document kind. The first row that
  // matches chooses; any: -1.
  static const struct {
    int state;
    int category;
    int typeFrom, typeTo;
    suGuiwEd* (*make)(suInstFile*);
  } kEditors[] = {
      // Unreadable instruments show what could be read and why not.
      {suInstFile::statePlaceholder, -1, -1, -1, suGuiwWinSetEdView},
      {-1, suPresetStore::kindWork, 1, 1, suGuiwWinSetEdAudioOf},
      {-1, suPresetStore::kindWork, 4, 7, suGuiwWinSetEdSampler},
      // Installed instruments are not edited.
      {-1, suPresetStore::kindInstalled, -1, -1, suGuiwWinSetEdView},
  };
  for (const auto& row : kEditors) {
    if (row.state >= 0 && instrument->state != row.state) continue;
    if (row.category >= 0 && instrument->header.kind != row.category) continue;
    if (row.typeFrom >= 0 && (instrument->kind < row.typeFrom || instrument->kind > row.typeTo))
      continue;
    return row.make(instrument);
  }
  return nullptr;
}

bool suGuiwWinSetEd::closeAll() {
  for (int i = count() - 1; i >= 0; --i) {
    if (suGuiwEd* editor = dynamic_cast<suGuiwEd*>(at(i))) closeBySubject(editor->instrument);
  }
  return true;
}

bool suGuiwWinSetEd::closeBySubject(suInstFile* instrument) {
  suGuiwEd* editor = findEditor(instrument);
  if (!editor) return false;
  // Its destruction takes it out of the set and queues its deletion.
  if (editor->hwnd) return editor->destroyWindow();
  // Never opened: nothing will report it, so it goes now.
  return remove(editor);
}

bool suGuiwWinSetEd::resyncAll() {
  for (int i = 0; i < count(); ++i) {
    if (suGuiwEd* editor = dynamic_cast<suGuiwEd*>(at(i))) editor->updateView();
  }
  return true;
}

bool suGuiwWinSetEd::refreshTitleBySubject(suInstFile* instrument) {
  for (int i = 0; i < count(); ++i) {
    suGuiwEd* editor = dynamic_cast<suGuiwEd*>(at(i));
    if (!editor || editor->instrument != instrument) continue;
    // Only the audio editor's title carries the document's name.
    if (suGuiwEdAudio* audio = dynamic_cast<suGuiwEdAudio*>(editor)) audio->updateTitle();
  }
  return true;
}

bool suGuiwWinSetEd::redrawAll() {
  for (int i = 0; i < count(); ++i) {
    guiWinTool* editor = at(i);
    if (editor->hwnd) editor->redraw();
  }
  return true;
}
