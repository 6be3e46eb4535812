/*
 * Keeps effect editor windows, each tied to the effect unit it shows. openFor turns a record and
 * position into a unit, uses that unit as the key for findOrCreate, then has the editor open
 * itself before it is shown. The owner-wide calls walk the windows by index and compare ownerKey
 * instead.
 */
#include "suGuiwWinSetFxInst.h"

#include <new>

#include "qoTrace.h"
#include "qoWin.h"
#include "suFxSetItem.h"
#include "suGuiwFxSetEdInst.h"

namespace {
const char* const kWinSetFxInstTag = "suGuiwWinSetFxInst";
}

suGuiwWinSetFxInst::suGuiwWinSetFxInst() {}

suGuiwWinSetFxInst::~suGuiwWinSetFxInst() {}

bool suGuiwWinSetFxInst::openFor(qoWin* parent, suWs* ws, suFxSetItem* record, int position) {
  suFx* unit = record ? record->effects.get(position) : nullptr;
  // An empty position opens nothing: the editor of no unit would be found
  // again for every empty position.
  if (!unit || position < 1 || !ws) {
    traceLog("E:%s:%d\n", kWinSetFxInstTag, __LINE__);
    return false;
  }
  suGuiwFxSetEdInst* editor = dynamic_cast<suGuiwFxSetEdInst*>(findOrCreate(unit));
  // Null means either no window was made or the one found is of another type.
  if (!editor) {
    traceLog("E:%s:%d\n", kWinSetFxInstTag, __LINE__);
    return false;
  }
  editor->setWindowSet(this);
  // A refused open closes the editor even if it was already open for this unit.
  if (!editor->openFor(parent, ws, record, position)) {
    closeWindow(editor);
    traceLog("E:%s:%d\n", kWinSetFxInstTag, __LINE__);
    return false;
  }
  return show(editor, parent);
}

// Null is refused because keyOf also gives null for an editor whose effect was cleared.
guiWinTool* suGuiwWinSetFxInst::findByEffect(const suFx* effect) const {
  return effect ? find(effect) : nullptr;
}

bool suGuiwWinSetFxInst::closeForOwner(const void* owner) {
  // Counting down keeps the indices still to visit valid when a closed window leaves the set.
  for (int i = count() - 1; i >= 0; --i) {
    suGuiwFxSetEd* editor = dynamic_cast<suGuiwFxSetEd*>(at(i));
    if (!editor || editor->ownerKey() != owner) continue;
    // The unit may go with its record: the editor no longer points at it.
    editor->effect = nullptr;
    closeWindow(editor);
  }
  return true;
}

bool suGuiwWinSetFxInst::retitleForOwner(const void* owner) {
  for (int i = 0; i < count(); ++i) {
    suGuiwFxSetEd* editor = dynamic_cast<suGuiwFxSetEd*>(at(i));
    if (editor && editor->ownerKey() == owner) editor->updateTitle();
  }
  return true;
}

bool suGuiwWinSetFxInst::closeForEach(const std::vector<const void*>& owners) {
  for (const void* owner : owners) closeForOwner(owner);
  return true;
}

const void* suGuiwWinSetFxInst::keyOf(const guiWinTool* window) const {
  const suGuiwFxSetEd* editor = dynamic_cast<const suGuiwFxSetEd*>(window);
  return editor ? editor->effect : nullptr;
}

guiWinTool* suGuiwWinSetFxInst::create(const void*) { return new (std::nothrow) suGuiwFxSetEdInst(); }
