/*
 * Ties a check box, a choice and a text box to the switch, value and text of one item parameter.
 * The constructor notes each id before adding its cell, and onCellChanged() uses those ids to pick
 * which part of the parameter to write.
 */
#include "qocPropInstrument.h"

#include "qoCellKinds.h"
#include "qocItem.h"
#include "qocItemParamList.h"

qocPropInstrument::qocPropInstrument(qocItemParamList* list, int& nextId, qocItem* item, int number)
    : qocPropRowGroup(list, item, number, nextId), check(nullptr), choice(nullptr), name(nullptr) {
  checkId = nextId;
  check = addCheck(list, nextId, "楽器選択", list->labelWidth);
  list->endRow();
  addLabel(list, "ﾀｲﾌﾟ", list->labelWidth);
  choiceId = nextId;
  choice = addChoice(list, nextId, list->valueWidth);
  if (choice) {
    // The entries' values are what setParam receives, and updateEnabled() compares the parameter
    // with 2, so "2" must stay the value of the second entry.
    choice->addEntry("1", "ﾒｲﾝ");
    choice->addEntry("2", "ﾊﾞﾘｴｰｼｮﾝ");
  }
  list->endRow();
  addLabel(list, "ﾊﾞﾘｴｰｼｮﾝ(ﾊﾟｰﾄ)", list->labelWidth);
  textId = nextId;
  name = addTextBox(list, nextId, list->valueWidth);
  list->endRow();
  lastId = nextId - 1;
}

qocPropInstrument::~qocPropInstrument() {}

bool qocPropInstrument::onCellChanged(int id) {
  if (id == checkId) {
    if (check && item->paramSwitchKind(number) != 0) item->setParamSwitch(number, (unsigned char)check->value());
  } else if (id == choiceId) {
    if (choice) item->setParam(number, choice->value());
  } else if (id == textId) {
    if (name) item->setParamText(number, name->text());
  }
  return true;
}

bool qocPropInstrument::load() {
  if (check && item->paramSwitchKind(number) != 0) check->setValue(item->paramSwitch(number));
  if (choice) choice->setValue(item->param(number));
  if (name) name->setText(item->paramText(number));
  return true;
}

bool qocPropInstrument::updateEnabled() {
  unsigned char kind = item->paramSwitchKind(number);
  enable(check, kind != 0);
  // Decided from the item, so a changed cell must be written first. With kind 1 and switch 1,
  // value 2 enables choice and name, value 1 only the choice; switch 0 disables both.
  bool choiceOn = !(kind != 0 && item->paramSwitch(number) == 0);
  enable(choice, choiceOn);
  enable(name, choiceOn && item->param(number) == 2);
  return true;
}
