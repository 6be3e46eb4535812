#pragma once
// What the virtual instrument map tests share: a module whose definition
// holds three Gr1 groups and programs with keys, the entries written as
// their numbers, and the views' cell positions.

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "../../base/ui/qoCtrlKindTestUtil.h"
#include "../../base/ui/qoWinTestUtil.h"
#include "guiWinTool.h"
#include "mdefDef.h"
#include "mdefGroup.h"
#include "mdefKey.h"
#include "mdefProgram.h"
#include "mdefVInst.h"
#include "mdefVPerc.h"
#include "midiDrumMapList.h"
#include "midiGmNameTable.h"
#include "midiInstMapList.h"
#include "midiModule.h"
#include "midiPageVirtualInst.h"
#include "qoColorSet.h"
#include "qoCtrlType16.h"
#include "qoCtrlType7.h"

namespace midiVirtualMapTest {

using ctrlkind::PostBox;
using ctrlkind::Posts;
using ctrlkind::pointAt;

// Columns from a view's left: name 0-199, group 200-349, instrument
// 350-549, key 550-749; a 24-pixel header, then 30-pixel rows.
const int kCellX[] = {0, 100, 275, 450, 650};
const int kDropRow = 16;  // a drop-down list's row height

inline std::string vinst(const mdefVInst* e) {
  if (!e) return "-";
  return std::to_string(e->code) + "/" + std::to_string(e->kind) + "/" +
         std::to_string(e->program) + "/" + std::to_string(e->bankMsb) + "/" +
         std::to_string(e->bankLsb);
}

inline std::string vperc(const mdefVPerc* e) {
  if (!e) return "-";
  return std::to_string(e->code) + "/" + std::to_string(e->kind) + "/" +
         std::to_string(e->program) + "/" + std::to_string(e->bankMsb) + "/" +
         std::to_string(e->bankLsb) + "/" + std::to_string(e->note);
}

// Gr1 groups "Pianos" (number 0: Grand 1/1, Bright 1/2), "Silent" (5, no
// programs) and "Drums" (7: Std Kit 2/1 with keys 36 Kick and 38 Snare,
// Room Kit 2/9 with key 40 Clap); Loner 1/80 has no group. The lists are
// filled in an order other than the groups', so definition order shows.
class VirtualMapFixture : public ::testing::Test {
protected:
  void SetUp() override {
    mdefDef& def = module.definition;
    pianos = def.instGroups.appendNew(0, "Pn", "Pianos");
    silent = def.instGroups.appendNew(5, "Si", "Silent");
    drums = def.instGroups.appendNew(7, "Dr", "Drums");
    kit = def.programs.append(new mdefProgram(2, 1, 0, 0, "Std Kit"));
    kit->group = drums;
    kit->keys.append(new mdefKey(36, "BD", "Kick"));
    kit->keys.append(new mdefKey(38, "SD", "Snare"));
    def.programs.append(new mdefProgram(1, 2, 0, 0, "Bright"))->group = pianos;
    def.programs.append(new mdefProgram(1, 1, 0, 0, "Grand"))->group = pianos;
    def.programs.append(new mdefProgram(1, 80, 0, 0, "Loner"));
    room = def.programs.append(new mdefProgram(2, 9, 0, 0, "Room Kit"));
    room->group = drums;
    room->keys.append(new mdefKey(40, "CP", "Clap"));
  }

  midiModule module;
  mdefGroup* pianos = nullptr;
  mdefGroup* silent = nullptr;
  mdefGroup* drums = nullptr;
  mdefProgram* kit = nullptr;
  mdefProgram* room = nullptr;
};

}  // namespace midiVirtualMapTest
