#include "suGuiwWinSetAmb.h"

#include <windows.h>

#include <new>

#include "qoTrace.h"
#include "suGuiwAmbience.h"

namespace {
const char* const kSuGuiwWinSetAmbTag = "suGuiwWinSetAmb";
}

suGuiwWinSetAmb::suGuiwWinSetAmb() {}

// The editors' windows go while the set is still whole: each one's
// destruction asks this set to detach it.
suGuiwWinSetAmb::~suGuiwWinSetAmb() { deleteAll(); }

suGuiwAmbience* suGuiwWinSetAmb::open(qoWin* parent, suWs* ws, suVqsInst* player, const qoStr& name) {
  if (!player) {
    traceLog("E:%s:%d\n", kSuGuiwWinSetAmbTag, __LINE__);
    return nullptr;
  }
  suGuiwAmbience* editor = dynamic_cast<suGuiwAmbience*>(findOrCreate(player));
  if (!editor) {
    traceLog("E:%s:%d\n", kSuGuiwWinSetAmbTag, __LINE__);
    return nullptr;
  }
  if (editor->hwnd) {
    // findOrCreate activated it; a minimised one comes back first.
    if (IsIconic(editor->hwnd)) ShowWindow(editor->hwnd, SW_RESTORE);
    editor->activate();
    return editor;
  }
  editor->attach(ws, player, name);
  // show removes and deletes an editor whose window cannot be made.
  if (!show(editor, parent)) return nullptr;
  return editor;
}

suGuiwAmbience* suGuiwWinSetAmb::findEditor(const suVqsInst* player) const {
  return player ? dynamic_cast<suGuiwAmbience*>(find(player)) : nullptr;
}

bool suGuiwWinSetAmb::closeAll() {
  for (int i = count() - 1; i >= 0; --i) {
    if (suGuiwAmbience* editor = dynamic_cast<suGuiwAmbience*>(at(i))) closeBySubject(editor->player());
  }
  return true;
}

bool suGuiwWinSetAmb::closeBySubject(const suVqsInst* player) {
  suGuiwAmbience* editor = findEditor(player);
  if (!editor) return false;
  // Its destruction takes it out of the set and queues its deletion.
  if (editor->hwnd) return editor->destroyWindow();
  return remove(editor);
}

bool suGuiwWinSetAmb::resyncAll() { return true; }

bool suGuiwWinSetAmb::redrawAll() { return true; }

bool suGuiwWinSetAmb::insertAt(int index, guiWinTool* window) {
  suGuiwAmbience* editor = dynamic_cast<suGuiwAmbience*>(window);
  // An editor held by another set would leave only one of them.
  if (editor && editor->m_set && editor->m_set != this) {
    traceLog("E:%s:%d\n", kSuGuiwWinSetAmbTag, __LINE__);
    return false;
  }
  if (!suGuiwWinSet::insertAt(index, window)) return false;
  if (editor) editor->m_set = this;
  return true;
}

bool suGuiwWinSetAmb::removeAt(int index) {
  if (suGuiwAmbience* editor = dynamic_cast<suGuiwAmbience*>(at(index))) editor->m_set = nullptr;
  return suGuiwWinSet::removeAt(index);
}

bool suGuiwWinSetAmb::detach(guiWinTool* window) {
  if (!suGuiwWinSet::detach(window)) return false;
  if (suGuiwAmbience* editor = dynamic_cast<suGuiwAmbience*>(window)) editor->m_set = nullptr;
  return true;
}

const void* suGuiwWinSetAmb::keyOf(const guiWinTool* window) const {
  const suGuiwAmbience* editor = dynamic_cast<const suGuiwAmbience*>(window);
  return editor ? editor->player() : nullptr;
}

guiWinTool* suGuiwWinSetAmb::create(const void*) { return new (std::nothrow) suGuiwAmbience(); }
