#pragma once
// The workstation's window set of ambience editors: at most one editor per
// instrument player. open finds the player's editor or makes one, attaches
// it and creates its window; an editor leaves the set when its window is
// destroyed and deletes itself later. Interface thread only.

#include "qoStr.h"
#include "suGuiwWinSet.h"

class qoWin;
class suGuiwAmbience;
class suVqsInst;
class suWs;

class suGuiwWinSetAmb : public suGuiwWinSet {
public:
  suGuiwWinSetAmb();
  ~suGuiwWinSetAmb() override;

  // The player's editor: when its window exists it is restored and
  // activated; else attach(ws, player, name) and its window created under
  // parent (the controller's main window when null). Null for a null
  // player or a failed creation (the editor is then removed and deleted).
  // (openAmbience)
  virtual suGuiwAmbience* open(qoWin* parent, suWs* ws, suVqsInst* player, const qoStr& name);
  // The player's editor, else null (findBySubject).
  virtual suGuiwAmbience* findEditor(const suVqsInst* player) const;
  // closeBySubject for every editor, from the last. True.
  virtual bool closeAll();
  // Destroys the player's editor's window; the editor leaves the set as
  // its window goes (one never opened is removed at once). False when the
  // player has none.
  virtual bool closeBySubject(const suVqsInst* player);
  // The ambience editors keep their controls themselves: true.
  virtual bool resyncAll();
  virtual bool redrawAll();

  // The list operations keep each editor's record of the set that holds
  // it.
  bool insertAt(int index, guiWinTool* window) override;
  bool removeAt(int index) override;
  bool detach(guiWinTool* window) override;

protected:
  const void* keyOf(const guiWinTool* window) const override;
  guiWinTool* create(const void* key) override;
};
