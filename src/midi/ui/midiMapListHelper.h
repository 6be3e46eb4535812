#pragma once
// What the two virtual instrument map views share: finding an entry's
// program and its Gr1 group in the definition, the drop-down lists' items
// and the columns. No state: every operation is static.

#include "qoPtrList.h"
#include "qoStr.h"

class mdefDef;
class mdefGroup;
class mdefProgram;
class midiGmNameTable;
class qoChoiceList;
class qoCtrlEvent;
class qoCtrlListView;
class qoWin;
class qoWinDropList;

class midiMapListHelper {
public:
  // The program of the four numbers; none without a definition or match.
  static mdefProgram* programOf(const mdefDef* definition, int kind, int program, int bankMsb,
                                int bankLsb);
  // The program's group when the definition's Gr1 list holds it; none
  // otherwise.
  static mdefGroup* groupOf(const mdefDef* definition, const mdefProgram* program);
  // The group's name; "" for none.
  static qoStr groupName(const mdefGroup* group);
  // Emptied, then the programs of that group (none: those without a
  // group) in definition order.
  static bool collectPrograms(qoPtrList<mdefProgram*>& out, const mdefDef* definition,
                              const mdefGroup* group);
  // The empty item (value 0), then codes first..last by name, value the code.
  static bool fillCodeChoices(qoChoiceList& choices, const midiGmNameTable& names, int first,
                              int last);
  // The empty item (value 0), then each Gr1 group, value its number + 1.
  static bool fillGroupChoices(qoChoiceList& choices, const mdefDef* definition);
  // Clears the view and adds the first count of the four columns (name,
  // group, instrument, key), each a left-aligned drop-down field 1 pixel
  // in from both sides and 20 high.
  static bool addColumns(qoCtrlListView& view, int count);
  // The list opened under the row's cell of columnId in window (anchor and
  // target), at least as wide as the cell, the item of value marked.
  static bool openUnderCell(qoCtrlListView& view, qoWinDropList& list, qoWin* window, int row,
                            int columnId, int command, int value);
  // The item's value as a number; -1 for a position outside the list.
  static int keyAt(const qoChoiceList& choices, int position);
  // The skin's mark image on the list, when there is a skin.
  static bool styleList(qoWinDropList& list);
};
