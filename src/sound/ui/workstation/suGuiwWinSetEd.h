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
  // The instrument's editor, else null (findBySubject).
  virtual suGuiwEd* findEditor(suInstFile* instrument) const;
  // Takes the instrument's editor out of the set without deleting it and
  // answers it; null when there is none (detachBySubject).
  virtual suGuiwEd* detachEditor(suInstFile* instrument);
  // closeBySubject for every editor, from the last. True.
  virtual bool closeAll();
  // Destroys the instrument's editor's window; the editor leaves the set
  // as its window goes (one never opened is removed at once). False when
  // the instrument has none.
  virtual bool closeBySubject(suInstFile* instrument);
  // Every editor brings its panels up to date (updateView). True.
  virtual bool resyncAll();
  // The instrument's editors rebuild their titles. True.
  virtual bool refreshTitleBySubject(suInstFile* instrument);
  // Every editor with a window redraws. True.
  virtual bool redrawAll();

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
  // The editor the document's state, category (location) and type code
  // (kind) ask for, else null: the information view for state 5 or an
  // installed document, the audio editor for a work document of kind 1,
  // the sampler editor of that kind for a work document of kind 4 to 7.
  virtual suGuiwEd* createEditor(suInstFile* instrument);
};
