#pragma once
// The fixture the score command tests share: a default score from the
// scripted file service, the edit manager whose commands they call and
// whose cursor they point, items put straight into bars, and the newest
// undo entry read back.

#include <vector>

#include "../score/model/qocScoreFileTestEnv.h"
#include "qocEditMgr.h"
#include "qocItem.h"
#include "qocItemFactory.h"
#include "qocPart.h"
#include "qocPartBar.h"
#include "qocScore.h"
#include "qocStructureHost.h"
#include "qocUndo.h"

class qocStructureTestEnv : public qocScoreFileTestEnv {
protected:
  void TearDown() override {
    qocStructureHost::install(previousHost);
    qocScoreFileTestEnv::TearDown();
  }

  // The host the commands see until TearDown puts back the one before.
  void installHost(qocStructureHost* host) { previousHost = qocStructureHost::install(host); }

  qocScoreCommands& commands() { return mgr.commands; }

  // The cursor as tracking leaves it with the pointer in the staff of a
  // part's bar (part -1: off every part).
  void pointAt(int part, int bar) {
    qocCursor& cursor = mgr.cursor;
    cursor.reset();
    cursor.partIndex = part;
    cursor.barIndex = bar;
    cursor.part = score->getPart(part);
    cursor.bar = score->getBar(bar);
    cursor.partBar = cursor.part ? cursor.part->bar(bar) : nullptr;
    cursor.inPart = cursor.part != nullptr;
    cursor.inBar = cursor.bar != nullptr;
    cursor.inStaff = cursor.inPart && cursor.inBar;
  }

  qocItem* make(const char* itemText, int position, int row) {
    qocItem* item = qocItemFactory::instance()->createFromText(itemText);
    if (item) {
      item->startPos = position;
      item->startRow = row;
    }
    return item;
  }

  // Straight into the part's bar, recording nothing.
  qocItem* put(int part, int bar, const char* itemText, int position, int row) {
    qocItem* item = make(itemText, position, row);
    if (item) score->getPart(part)->bar(bar)->addItemSorted(item);
    return item;
  }

  // The kinds of the newest entry: a group's steps, or the step's own kind.
  std::vector<int> newestKinds() const {
    if (score->undo.entries.count() == 0) return {};
    qocUndoStep* entry = score->undo.entries.last();
    qocUndoGroup* group = dynamic_cast<qocUndoGroup*>(entry);
    if (!group) return {entry->kind};
    std::vector<int> kindsOfSteps;
    for (int i = 0; i < group->steps.count(); ++i) kindsOfSteps.push_back(group->steps.get(i)->kind);
    return kindsOfSteps;
  }

  // The newest entry's step of that kind; none when there is none.
  qocUndoStep* newestStep(int kind) const {
    if (score->undo.entries.count() == 0) return nullptr;
    qocUndoStep* entry = score->undo.entries.last();
    qocUndoGroup* group = dynamic_cast<qocUndoGroup*>(entry);
    if (!group) return entry->kind == kind ? entry : nullptr;
    for (int i = 0; i < group->steps.count(); ++i) {
      if (group->steps.get(i)->kind == kind) return group->steps.get(i);
    }
    return nullptr;
  }

  qocEditMgr mgr;
  qocStructureHost* previousHost = nullptr;
};
