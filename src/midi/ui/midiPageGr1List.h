#pragma once

#include "midiPageDefList.h"

// "Gr1 ﾘｽﾄ": the definition's first instrument group list.
class midiPageGr1List : public midiPageGroupList {
public:
  midiPageGr1List();
  ~midiPageGr1List() override;
  mdefGroupList* boundList() override;
};
