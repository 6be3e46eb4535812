#pragma once
// The tool window "エフェクトリスト" of an audio instrument's current
// variation: its named effect sets, bound by the owning editor whenever
// the variation changes. Interface thread only.

#include "suGuiwNameList.h"

class suFxEntryList;
class suFxSetItem;
class suGuiwEdAudio;

class suGuiwSndFx : public suGuiwNameList {
public:
  suGuiwSndFx();
  ~suGuiwSndFx() override;

  bool preferredSize(int& width, int& height) override;  // (780 + 2g) x (230 + 2g)
  bool onCreated() override;
  // The owning editor (not owned). True.
  virtual bool setOwner(suGuiwEdAudio* editor);
  // Stores the list (not owned; null: none), titles the window, refreshes
  // the rows. True.
  virtual bool attachList(suFxEntryList* list);
  // attachList; no set selected without a list, the first for a new list
  // or when none is selected; redrawn. True.
  virtual bool setList(suFxEntryList* list);
  // Selects the record of that row of the bound list (none outside it).
  virtual bool selectAt(int index);
  virtual suFxSetItem* currentRecord() const;
  // Closes the effect editor windows showing one of the record's effects.
  // True.
  virtual bool closeEditorsOf(suFxSetItem* record);
  virtual bool refreshRows();

  suGuiwEdAudio* owner = nullptr;
  suFxEntryList* sets = nullptr;
  // currentIndex: the selected set's row; -1: none

protected:
  int rowCount() const override;
  qoStr rowName(int row) const override;
};
