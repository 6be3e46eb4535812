#pragma once

#include "midiPageDefList.h"

// "Gr2 ﾘｽﾄ": the definition's second instrument group list.
class midiPageGr2List : public midiPageGroupList {
public:
  midiPageGr2List();
  ~midiPageGr2List() override;
  mdefGroupList* boundList() override;
};
