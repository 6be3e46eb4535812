/*
 * Supplies the answers of a slot that has no editor page: page operations report false, and mouse
 * and wheel input reports 0. Derived slots override what they support.
 */
#include "muiEditorItem.h"

muiEditorItem::muiEditorItem() : sourceKind(0), mark(false) {}

muiEditorItem::~muiEditorItem() {}

muiSlotMidi* muiEditorItem::rackSlot() { return nullptr; }

bool muiEditorItem::closeEditor() { return true; }

// Leaves both sizes unwritten, so a caller must check the result before using them.
bool muiEditorItem::pageSize(int&, int&) { return false; }

bool muiEditorItem::pageAttach() { return false; }

bool muiEditorItem::pageLayout(int, int, int, int) { return false; }

bool muiEditorItem::pageUpdate() { return false; }

bool muiEditorItem::pageDraw(qoDraw&) { return false; }

int muiEditorItem::pagePress(qoCtrlEvent*) { return 0; }

int muiEditorItem::pageRelease(qoCtrlEvent*) { return 0; }

int muiEditorItem::pageMove(qoCtrlEvent*) { return 0; }

int muiEditorItem::pageWheel(int) { return 0; }

bool muiEditorItem::pageTextEdited(muiWinEditor*, int, qoStr) { return false; }

bool muiEditorItem::pageCommand(muiWinEditor*, int, intptr_t) { return false; }
