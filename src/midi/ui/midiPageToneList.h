#pragma once

#include "midiPageDefList.h"
#include "midiToneList.h"

class mdefToneList;

// "ﾄｰﾝﾘｽﾄ": the definition's tone list, in the order the user gives it. A
// new tone is kind 0, no identifier, "NEW", "新規".
class midiPageToneList : public midiPageDefList {
public:
  midiPageToneList();
  ~midiPageToneList() override;

  bool addEntry(int row) override;
  // Programs drop the tone and the module's channels take their program's
  // tone again before it is destroyed.
  bool deleteEntry(int row) override;
  bool duplicateEntry(int row) override;
  bool attach(midiModule* module) override;
  qoCtrlListView* listView() override;
  bool finishEdit(qoStr text) override;
  // The edited list of the attached definition; none when not attached.
  virtual mdefToneList* boundList();

  midiToneList list;
  midiModule* module;  // not owned; null until attached
};
