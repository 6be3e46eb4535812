/*
 * Links virtual instrument entries to the programs and groups of a module definition, and fills
 * and opens the drop-down lists that edit them. Each list item carries its key as decimal text:
 * the fill functions write it, openUnderCell marks the item with the matching text, and keyAt
 * turns a chosen position back into the number. Key 0 is reserved for the empty item throughout,
 * and nothing is kept between calls.
 */
#include "midiMapListHelper.h"

#include <new>

#include "mdefDef.h"
#include "mdefGroup.h"
#include "mdefGroupList.h"
#include "mdefProgram.h"
#include "mdefProgramList.h"
#include "midiGmNameTable.h"
#include "midiPageHost.h"
#include "qoChoiceList.h"
#include "qoColorSet.h"
#include "qoCtrlListView.h"
#include "qoCtrlType7.h"
#include "qoRect.h"
#include "qoTrace.h"
#include "qoWin.h"
#include "qoWinDropList.h"

mdefProgram* midiMapListHelper::programOf(const mdefDef* definition, int kind, int program,
                                          int bankMsb, int bankLsb) {
  if (!definition) return nullptr;
  return definition->findProgram(kind, program, bankMsb, bankLsb);
}

mdefGroup* midiMapListHelper::groupOf(const mdefDef* definition, const mdefProgram* program) {
  if (!definition || !program || !program->group) return nullptr;
  // Only a group the list still holds is read: a reference the list no
  // longer has must not be followed.
  return definition->instGroups.indexOf(program->group) >= 0 ? program->group : nullptr;
}

qoStr midiMapListHelper::groupName(const mdefGroup* group) { return group ? group->name : qoStr(""); }

bool midiMapListHelper::collectPrograms(qoPtrList<mdefProgram*>& out, const mdefDef* definition,
                                        const mdefGroup* group) {
  out.clear();
  if (!definition) return true;
  for (int i = 0; i < definition->programs.count(); ++i) {
    mdefProgram* program = definition->programs.get(i);
    // Groups are compared by pointer, so a null group selects exactly the programs that have none.
    if (program->group != group) continue;
    // The growth of the count is what shows that the append worked. On failure out keeps the
    // programs gathered so far, so a caller must heed the false result.
    int before = out.count();
    out.append(program);
    if (out.count() == before) {
      traceLog("E:%s:%d\n", "midiMapListHelper", 1);
      return false;
    }
  }
  return true;
}

bool midiMapListHelper::fillCodeChoices(qoChoiceList& choices, const midiGmNameTable& names,
                                        int first, int last) {
  choices.clear();
  // This item is added even when first is greater than last, so the list is never left without its
  // empty choice.
  choices.add(qoStr(""), qoStr("0"), 0);
  for (int code = first; code <= last; ++code)
    choices.add(names.codeName(code), strFormat("%d", code), 0);
  return true;
}

bool midiMapListHelper::fillGroupChoices(qoChoiceList& choices, const mdefDef* definition) {
  choices.clear();
  choices.add(qoStr(""), qoStr("0"), 0);
  for (int i = 0; definition && i < definition->instGroups.count(); ++i) {
    mdefGroup* group = definition->instGroups.get(i);
    // The shift by one keeps group number 0 apart from the empty item: group 0 gets "1" and group
    // 5 gets "6". Whoever reads the key back has to subtract one again.
    choices.add(group->name, strFormat("%d", group->number + 1), 0);
  }
  return true;
}

bool midiMapListHelper::addColumns(qoCtrlListView& view, int count) {
  struct Spec {
    int id;
    const char* title;
    int width;
  };
  static const Spec specs[] = {
      {1, "仮想楽器名", 200},
      {2, "楽器ｸﾞﾙｰﾌﾟ(Gr1)", 150},
      {3, "楽器", 200},
      {4, "ｷｰ", 200},
  };
  view.clear();
  // A count above 4 is capped at the specs available. The columns are taken in order, so a view
  // asking for 3 goes without the key column.
  for (int i = 0; i < count && i < 4; ++i) {
    qoCtrl* element = new (std::nothrow) qoCtrlType7();
    if (!element) {
      traceLog("E:%s:%d\n", "midiMapListHelper", 2);
      return false;
    }
    if (!view.addColumn(specs[i].id, specs[i].title, specs[i].width, element)) {
      traceLog("E:%s:%d\n", "midiMapListHelper", 3);
      return false;
    }
    view.setColumnAlignment(specs[i].id, 1);
    view.setColumnCellSize(specs[i].id, -1, 20);
  }
  view.layoutColumns();
  return view.updateScroll();
}

bool midiMapListHelper::openUnderCell(qoCtrlListView& view, qoWinDropList& list, qoWin* window,
                                      int row, int columnId, int command, int value) {
  // The cell's rectangle is fetched before the list is touched, so a failure here leaves a list
  // that is already open as it was.
  int x = 0, y = 0, w = 0, h = 0;
  if (!window || !view.cellRect(x, y, w, h, row, view.columnById(columnId))) return false;
  // A list still open from an earlier press would hold the mouse capture.
  list.destroyWindow();
  return list.openSelectingValue(window, window, command, qoRect(x, y, w, h),
                                 strFormat("%d", value));
}

int midiMapListHelper::keyAt(const qoChoiceList& choices, int position) {
  // -1 cannot be confused with the empty item's 0, which lets callers tell a bad position from a
  // deliberate empty choice.
  if (position < 0 || position >= choices.count()) return -1;
  return choices.valueAt(position).toInt();
}

bool midiMapListHelper::styleList(qoWinDropList& list) {
  // Without a skin the list keeps its present look and the result is false.
  qoColorSet* style = midiPageHost::skinStyle();
  if (!style) return false;
  return style->applyMarkImage(&list);
}
