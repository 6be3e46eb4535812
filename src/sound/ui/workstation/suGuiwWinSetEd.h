#pragma once
// The workstation's instrument-editor window set: at most one editor per
// instrument document. openEditor finds the document's editor or makes the
// one its kind asks for, attaches it and opens it over the controller's
// main window; an editor leaves the set when its window is destroyed
// (detachEditor) and deletes itself later. Interface thread only.

#include "suGuiwWinSet.h"

class suGuiwEd;
class suInstFile;
class suWs;

class suGuiwWinSetEd : public suGuiwWinSet {
public:
  // The maker of a new editor for an instrument document; null when it
  // cannot make one. Replaceable so that the editor of a kind can be
  // supplied from outside.
  typedef suGuiwEd* (*editorMaker)(suInstFile* instrument);

  suGuiwWinSetEd();
  ~suGuiwWinSetEd() override;

  // The instrument's editor, shown again (restored when minimised, brought
  // to the front) when its window exists; else a new one of the document's
  // kind: attach(main window, ws, instrument) and the tool window's open
  // over the main window. Null for a null instrument, a kind that opens
  // nothing, or a failed creation (the new editor is then removed and
  // deleted).
  virtual suGuiwEd* openEditor(suWs* ws, suInstFile* instrument);
  // The instrument's editor, else null.
  virtual suGuiwEd* findEditor(suInstFile* instrument) const;
  // Takes the instrument's editor out of the set without deleting it and
  // answers it; null when there is none.
  virtual suGuiwEd* detachEditor(suInstFile* instrument);

  // The maker of the audio instrument editor (work instrument of document
  // kind 1); answers the one before. Null restores the built-in one.
  static editorMaker setAudioEditorMaker(editorMaker maker);

  // The list operations keep each editor's record of the set that holds
  // it (see suGuiwEd).
  bool insertAt(int index, guiWinTool* window) override;
  bool removeAt(int index) override;
  bool detach(guiWinTool* window) override;

protected:
  const void* keyOf(const guiWinTool* window) const override;
  // createEditor for the instrument the key is.
  guiWinTool* create(const void* key) override;
  // The editor the document's kind and state ask for, else null: the
  // information view for state 5 or location kind 2, the audio editor for
  // a work instrument of kind 1.
  virtual suGuiwEd* createEditor(suInstFile* instrument);
};
