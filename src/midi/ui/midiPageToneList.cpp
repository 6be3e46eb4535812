/*
 * Edits the tone list of an attached module's definition through a list view. boundList is what
 * the edits depend on: with no definition attached it gives null, and adding, deleting and
 * duplicating answer false. A completed edit ends in showRow with the row it touched. Deletion
 * alone reaches beyond the list, because programs and channels also hold pointers to tones.
 */
#include "midiPageToneList.h"

#include <new>

#include "mdefDef.h"
#include "mdefTone.h"
#include "mdefToneList.h"
#include "midiModule.h"
#include "midiModuleChannel.h"
#include "midiPageHost.h"
#include "qoColorSet.h"
#include "qoTrace.h"

midiPageToneList::midiPageToneList() : midiPageDefList(qoStr("ﾄｰﾝﾘｽﾄ")), module(nullptr) {
  qoColorSet* style = midiPageHost::skinStyle();
  if (style) list.setOwner(style);
  list.setupColumns();
}

midiPageToneList::~midiPageToneList() = default;

qoCtrlListView* midiPageToneList::listView() { return &list; }

mdefToneList* midiPageToneList::boundList() { return definition ? &definition->tones : nullptr; }

bool midiPageToneList::attach(midiModule* target) {
  module = target;
  definition = target ? &target->definition : nullptr;
  list.setList(boundList());
  caption.setText(title);
  return updateButtons(list.selection());
}

bool midiPageToneList::addEntry(int row) {
  mdefToneList* tones = boundList();
  if (!tones) return false;
  // A row equal to count() is already the end. With 3 tones, -1 and 7 both become 3.
  if (row < 0 || row > tones->count()) row = tones->count();
  mdefTone* entry = tones->insertAt(row, mdefTone::makeNew());
  if (!entry) return false;
  return showRow(row);
}

bool midiPageToneList::deleteEntry(int row) {
  mdefToneList* tones = boundList();
  if (!tones) return false;
  mdefTone* entry = tones->get(row);
  if (!entry) return false;
  // The program table reads the programs' tones and each channel keeps
  // its program's: neither may outlive the entry.
  definition->forgetTone(entry);
  // Comes after the programs have dropped the tone, so a channel that takes its program's tone
  // again cannot pick up the same pointer.
  if (module) {
    for (int port = 0; port < module->portCount(); ++port) {
      for (int channel = 0; channel < 16; ++channel) {
        midiModuleChannel* state = module->channelAt(port, channel);
        if (state) state->forgetTone(entry);
      }
    }
  }
  if (!tones->removeAt(row)) return false;
  return showRow(row);
}

bool midiPageToneList::duplicateEntry(int row) {
  mdefToneList* tones = boundList();
  if (!tones) return false;
  mdefTone* source = tones->get(row);
  // Nothing to copy counts as done, not as a failure.
  if (!source) return true;
  mdefTone* fresh = new (std::nothrow) mdefTone();
  if (!fresh) {
    traceLog("E:%s:%d\n", "midiPageToneList", 1);
    return false;
  }
  mdefTone* copy = tones->insertAt(row + 1, fresh);
  if (!copy) return false;
  // Filled before showRow, so the row is shown with its copied content.
  copy->assign(*source);
  return showRow(row + 1);
}

bool midiPageToneList::finishEdit(qoStr text) { return list.commitEdit(text); }
