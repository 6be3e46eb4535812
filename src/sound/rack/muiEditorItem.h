#pragma once
// The module slot as its editor window (muiWinEditor) sees it: the slot's
// source kind, label record and mark, and the page operations through which
// the window reaches the module's editor page. The slot passes each page
// operation on to its module's page; the defaults here are those of a slot
// without a page (no size, nothing handled). Interface thread only.

#include <cstdint>

#include "muiLabelRecord.h"

class muiWinEditor;
class qoCtrlEvent;
class qoDraw;
class muiSlotMidi;

class muiEditorItem {
public:
  muiEditorItem();
  virtual ~muiEditorItem();

  // The rack's slot this item stands for; none here.
  virtual muiSlotMidi* rackSlot();
  // Closes the module's system editor. True.
  virtual bool closeEditor();
  // False: no page.
  virtual bool pageSize(int& width, int& height);
  virtual bool pageAttach();
  virtual bool pageLayout(int x, int y, int width, int height);
  virtual bool pageUpdate();
  virtual bool pageDraw(qoDraw& target);
  // Non-zero when the page changed; 0 here.
  virtual int pagePress(qoCtrlEvent* event);
  virtual int pageRelease(qoCtrlEvent* event);
  virtual int pageMove(qoCtrlEvent* event);
  virtual int pageWheel(int steps);
  // The text of an in-place edit of the page's control id; false here.
  virtual bool pageTextEdited(muiWinEditor* window, int id, qoStr text);
  // True when the page handled the command; false here.
  virtual bool pageCommand(muiWinEditor* window, int command, intptr_t parameter);

  int sourceKind;  // 1: an external MIDI module
  muiLabelRecord label;
  bool mark;

private:
  muiEditorItem(const muiEditorItem&) = delete;
  muiEditorItem& operator=(const muiEditorItem&) = delete;
};
