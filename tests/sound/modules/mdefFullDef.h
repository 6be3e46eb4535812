/*
 * Fills one mdefDef with sample records and checks two definitions against each other with gtest
 * expectations. fill works in dependency order: formats and tables come first, then segments with
 * their forms, then the sets, commands, strip columns and pages that point at them by position.
 * expectSameDef walks both definitions list by list and hands nested records to the expectSame
 * helpers. Pointers from two definitions can't be equal, so the helpers turn them into positions,
 * which mean the same thing because the lists referred to are compared too.
 */
#pragma once
// A module definition that holds every kind of stored record, and a deep
// comparison of two definitions. The definition sets every stored field
// away from its default and within its stored width, so a file written
// from it reads back to the same fields: every output form kind with its
// own fields, a none entry among the forms, the four element kinds, the
// three page kinds, references present and absent (dependent ones too),
// texts of 0 and 255 bytes and a memo longer than a short text holds.
// References are compared by the position of their entry in its list, so
// two definitions compare equal when one is read back from the other's
// file.
#include <gtest/gtest.h>

#include <string>

#include "mdefCell.h"
#include "mdefChCommand.h"
#include "mdefChannelBinding.h"
#include "mdefDef.h"
#include "mdefExFormat.h"
#include "mdefFixedControl.h"
#include "mdefGroup.h"
#include "mdefInstBinding.h"
#include "mdefItemBinding.h"
#include "mdefKey.h"
#include "mdefLayoutEntry.h"
#include "mdefListItem.h"
#include "mdefOffset.h"
#include "mdefOutForm.h"
#include "mdefParam.h"
#include "mdefProgram.h"
#include "mdefSegMap.h"
#include "mdefSegment.h"
#include "mdefSetupBlock.h"
#include "mdefSysCommand.h"
#include "mdefTable.h"
#include "mdefTone.h"
#include "mdefVInst.h"
#include "mdefVPerc.h"
#include "mdefValueBinding.h"
#include "mdefVarMsbLsbControl.h"
#include "mdefVarMsbLsbParamSet.h"
#include "mdefVarNoControl.h"
#include "mdefVarNoParamSet.h"

namespace mdefFull {

// 255 bytes: one single byte, then 127 double-byte characters, so a
// writer that cuts at 255 must keep it whole.
inline qoStr text255() {
  // 1 + 127 * 2 = 255 bytes. The odd first byte shifts the pairs, so a cut at 254 would leave a
  // lead byte without its second half.
  std::string s = "a";
  // Written as hex escapes, so the byte count doesn't depend on the encoding of the source.
  for (int i = 0; i < 127; ++i) s += "\x82\xA0";  // "あ"
  return qoStr(s.c_str());
}

// Sets the fields common to the kinds, appends the form and returns it, so the caller can add what
// its kind needs. Fields not touched keep their defaults, which expectSameForm relies on.
inline mdefOutForm* addForm(mdefSegment* segment, int kind, const char* name) {
  mdefOutForm* form = new mdefOutForm();
  form->kind = kind;
  form->name = name;
  form->label = (std::string("L:") + name).c_str();
  // Odd kinds get an option and even kinds an empty one: kind 5 has "m.fade", kind 4 has none.
  form->option = kind % 2 ? "m.fade" : "";
  segment->outForms.append(form);
  return form;
}

// Every output form kind 3..15 on segment, each with the fields its kind
// stores and nothing else; a none entry between kinds 5 and 6.
inline void addEveryForm(mdefDef& d, mdefSegment* segment) {
  // Needs the formats and offset tables in d already, in the order fill appends them: format 0 is
  // "gs", format 1 has empty texts, and tables 0 to 2 are port, ch and note.
  mdefExFormat* gs = d.exFormats.items.get(0);
  mdefExFormat* plain = d.exFormats.items.get(1);
  mdefOffset* port = d.offsetTables.get(0);
  mdefOffset* channel = d.offsetTables.get(1);
  mdefOffset* note = d.offsetTables.get(2);
  addForm(segment, 3, "bend");
  addForm(segment, 4, "pc");
  addForm(segment, 5, "vol")->controller = "7";
  // The null takes position 3, so rpn lands at 4 and nrpn at 5. Commands and steps address forms
  // by position (0 bend, 1 pc, 2 vol), so a form inserted ahead of these would shift their
  // references.
  segment->outForms.items.append(nullptr);
  mdefOutForm* rpn = addForm(segment, 6, "rpn");
  rpn->paramNumber[0] = "0";
  rpn->paramNumber[1] = "1";
  rpn->dataForm = 1;
  mdefOutForm* nrpn = addForm(segment, 7, "nrpn");
  nrpn->paramNumber[0] = "drum";
  nrpn->paramNumber[1] = "";
  nrpn->dataForm = 2;
  for (int kind = 8; kind <= 15; ++kind) {
    mdefOutForm* ex = addForm(segment, kind, ("ex" + std::to_string(kind)).c_str());
    ex->exParts[0] = "40 01 30";
    // Kinds 8 to 11 leave the middle part at its default; 12 to 15 fill it.
    if (kind >= 12) ex->exParts[1] = "00 01";
    ex->exParts[2] = kind % 2 ? "n4" : "n";
    // Kind 12 has no format: an absent reference among present ones.
    ex->exFormat = kind == 12 ? nullptr : kind == 9 ? plain : gs;
    // Kinds 12 to 15 take offsets like 8 to 11: 13 becomes 9, 15 becomes 11. Kinds 8 and 12 match
    // no branch below and get no offset table.
    int own = kind >= 12 ? kind - 4 : kind;
    if (own == 9) {
      ex->portOffset = port;
      // Kind 13 keeps its port table but has no channel table, so one form holds a present and an
      // absent offset reference side by side.
      ex->channelOffset = kind == 13 ? nullptr : channel;
    } else if (own == 10) {
      ex->channelOffset = channel;
    } else if (own == 11) {
      ex->channelOffset = channel;
      ex->noteOffset = note;
    }
  }
}

// Returns the appended parameter. Later code finds parameters by position in the segment, so the
// order of the addParam calls matters.
inline mdefParam* addParam(mdefSegment* segment, const char* name, const char* label, const char* type,
                           const char* initial, bool variable) {
  mdefParam* param = segment->append(new mdefParam(name, label, type, initial));
  param->variable = variable ? 1 : 0;
  return param;
}

// param and form are positions within segment, which must already hold its entries. With a null
// segment both references become null and the positions are ignored.
inline mdefChCommand* addChCommand(mdefDef& d, int id, mdefSegment* segment, int param, int form,
                                   const char* label) {
  mdefChCommand* c = new mdefChCommand();
  c->id = id;
  c->label = label;
  c->segment = segment;
  c->param = segment ? segment->get(param) : nullptr;
  c->outForm = segment ? segment->outForms.get(form) : nullptr;
  // The texts vary with the id, so filled and empty values both occur: id 9 has element "1" and no
  // offsets, id 10 an empty element and offset1 "ofs.n", id 4 offset2 "-64".
  c->element = id % 2 ? "1" : "";
  c->low = "0";
  c->high = "127";
  c->offset1 = id == 10 ? "ofs.n" : "";
  c->offset2 = id == 4 ? "-64" : "";
  return d.chCommands.append(c);
}

inline mdefCell* addCell(mdefCellList& layout, const char* label, int x, int y, int w, int h, mdefKind* binding) {
  // The rectangle is a local, so its address is good only during the appendNew call.
  qoRect rect(x, y, w, h);
  return layout.appendNew(label, &rect, binding);
}

// Positions work as in addChCommand: a null segment gives a control without parameter and form.
// The texts are the same for each control, and table may be null.
inline mdefValueBinding* valueControl(int type, mdefSegment* segment, int param, int form, mdefTable* table) {
  return new mdefValueBinding(type, segment, segment ? segment->get(param) : nullptr,
                              segment ? segment->outForms.get(form) : nullptr, "2", "0", "127", "ofs.n", "5",
                              table);
}

inline mdefItemBinding* itemControl(int type, mdefListItem* item, mdefTable* table) {
  mdefItemBinding* b = new mdefItemBinding();
  b->controlType = type;
  b->item = item;
  // Type 3 gets an empty text, and the other types a filled one.
  b->text = type == 3 ? "" : "unused";
  b->low = "0";
  b->high = "127";
  b->offset1 = "ofs.n2";
  b->offset2 = "-1";
  b->table = table;
  return b;
}

// Items of a bank or program type and a layout whose item controls refer
// into them (one item control without item), a channel column and a cell
// without binding.
template <class Type>
void fillType(Type* type, mdefTable* table, int items) {
  // Item i gets texts built from its index: for i = 1 they are "sys1", "01", "Item 1" and "10".
  for (int i = 0; i < items; ++i) {
    std::string n = std::to_string(i);
    type->items.append(new mdefListItem(("sys" + n).c_str(), ("0" + n).c_str(), ("Item " + n).c_str(),
                                        std::to_string(i * 10).c_str()));
  }
  // Refers to the last item, so the items have to be appended first and items must be at least 1.
  // With three items this is position 2, while the next cell refers to position 0.
  addCell(type->layout, "Item", 0, 0, 80, 40, itemControl(1, type->items.get(items - 1), table));
  addCell(type->layout, "Fader", 80, 0, 80, 40, itemControl(2, type->items.get(0), nullptr));
  // No item but a table, in a rectangle without size: the item reference can be absent while the
  // table is present.
  addCell(type->layout, "", 160, 0, 0, 0, itemControl(3, nullptr, table));
  // 65535 is the top of the unsigned 16-bit range; the cell has no binding at all.
  addCell(type->layout, "None", 65535, 65535, 1, 1, nullptr);
}

// Resets d, then fills every list.
inline void fill(mdefDef& d) {
  // Starting from an empty definition makes the fixed positions used below (get(0), get(1) and so
  // on) hit the entries appended here, even when d was in use before.
  d.reset();
  mdefInfo& info = d.info;
  info.name = "全部入り音源";
  // The two version numbers sit at the two ends of the unsigned 16-bit range.
  info.versionMajor = 65535;
  info.versionMinor = 0;
  info.label = text255();
  std::string memo;
  // Each round adds 8 bytes, three double-byte characters and CR LF, so 40 rounds give 320 and
  // pass the 255 a short text holds.
  for (int i = 0; i < 40; ++i) memo += "メモ行\r\n";
  info.memo = memo.c_str();  // 320 bytes
  info.vendor.texts[0] = "Vendor";
  info.vendor.texts[5] = text255();
  info.vendor.flag = 0;
  // The ends of the signed 8-bit range, so a reader that takes the byte as unsigned would return
  // 128 instead of -128.
  info.numberA = -128;
  info.numberB = 127;
  info.ports = 2;
  info.noteOffMode = 2;
  info.temperOutMode = 2;
  info.useTone = 1;
  info.useBank = 1;
  info.useChannelExtendFx = 1;

  // The formats come first because addEveryForm and the segments below look them up by position.
  d.exFormats.items.append(new mdefExFormat());
  d.exFormats.items.get(0)->set("gs", "F0 41 dev 42 12 { a a a data } sum F7");
  d.exFormats.items.append(new mdefExFormat());  // both texts empty
  d.exFormats.items.append(new mdefExFormat());
  d.exFormats.items.get(2)->set(text255(), "F0 7F 7F 04 01 data data F7");

  // The item numbers run 0, 127, -5, 0x7FFFFFFF. As the comparison goes by position, a reader that
  // sorted them or lost the sign would fail.
  mdefTable* level = d.tables.appendNew("level");
  level->appendNew(0, "Off");
  level->appendNew(127, "最大");
  level->appendNew(-5, "");
  level->appendNew(0x7FFFFFFF, "big");
  d.tables.appendNew("");  // no items

  // The items differ from what the ranges generate.
  const struct {
    const char* name;
    int first, last;
    const char* base;
    const char* step;
  } offsets[] = {{"port", 0, 3, "10", "01"}, {"ch", 1, 65535, "", "7F"}, {"note", 0, 0, "", ""}};
  // The fields are set one by one on a default object, and the tables end up at positions 0 port,
  // 1 ch and 2 note, the order addEveryForm expects.
  for (const auto& o : offsets) {
    mdefOffset* table = new mdefOffset();
    table->name = o.name;
    table->first = o.first;
    table->last = o.last;
    table->base = o.base;
    table->step = o.step;
    d.offsetTables.items.append(table);
  }
  // port spans 0 to 3 with base "10" but holds items 0 and 65535; were the items rebuilt from the
  // range on reading, the count or the data would differ.
  d.offsetTables.get(0)->appendNew(0, "00");
  d.offsetTables.get(0)->appendNew(65535, "7F 7F");
  d.offsetTables.get(1)->appendNew(9, "");

  // Parameter and form positions of this segment are used below: rev is 0 in both lists and
  // fx.type is 1 in both, which is why get(1) is paired with outForms.get(1).
  mdefSegment* sys = d.sysSegments.append(new mdefSegment("System", "sys"));
  addParam(sys, "rev", "Reverb", "n", "40", false);
  addParam(sys, "fx.type", "", "n*16", "", false);
  addParam(sys, "fx.a", "A", "t*8", "-", true);
  addForm(sys, 5, "rev")->controller = "91";
  addForm(sys, 8, "fx.type")->exFormat = d.exFormats.items.get(0);
  d.sysSegments.append(new mdefSegment("", ""));  // no parameters, no forms

  // Parameter positions used by the commands and controls below: 0 pc, 1 bank.msb, 2 vol, 3 the
  // one with empty texts.
  mdefSegment* part = d.chSegments.append(new mdefSegment("Virtual Part", "v.part"));
  addParam(part, "pc", "Program", "n", "", false);
  addParam(part, "bank.msb", "Bank MSB", "n", "0", false);
  addParam(part, "vol", "音量", "n", "100", false);
  addParam(part, "", "", "", "", false);
  // Puts 14 entries into the form list, the null one included.
  addEveryForm(d, part);
  mdefSegment* fx = d.chSegments.append(new mdefSegment("Effect", "ch.fx"));
  addParam(fx, "type", "Type", "n", "1", false);
  addParam(fx, "depth", "Depth", "n", "64", true);
  addForm(fx, 5, "type")->controller = "12";

  mdefSegment* key = d.noteSegments.append(new mdefSegment("Drum", "note"));
  addParam(key, "level", "Level", "n", "127", false);
  // A form outside the channel segments that uses the shared format and offset tables, so these
  // references are exercised from the note scope as well.
  mdefOutForm* keyForm = addForm(key, 11, "level");
  keyForm->exFormat = d.exFormats.items.get(0);
  keyForm->exParts[0] = "41 00";
  keyForm->channelOffset = d.offsetTables.get(1);
  keyForm->noteOffset = d.offsetTables.get(2);

  mdefSegMap* map = d.segMaps.append(new mdefSegMap("fxmap"));
  map->text = "Effect map";
  // The key equals the set name fillType gives item 0, and the value is the name of the system
  // segment. The second pair has two empty texts, and the second map has no pairs.
  map->append(new mdefSegMapPair("sys0", "sys"));
  map->append(new mdefSegMapPair("", ""));
  d.segMaps.append(new mdefSegMap(""));

  mdefVarMsbLsbParamSet* banks = d.bankLists.append(new mdefVarMsbLsbParamSet("reverb"));
  banks->labels = "Reverb/Rev";
  // append returns the new type, which fillType then fills in place. This one has two items and
  // the level table; the next has one item and no table, so its first two cells refer to the same
  // item.
  fillType(banks->append(new mdefVarMsbLsbType(0, "Room", 1, 0)), level, 2);
  fillType(banks->append(new mdefVarMsbLsbType(65535, "", 127, 127)), nullptr, 1);
  d.bankLists.append(new mdefVarMsbLsbParamSet(""));
  mdefVarNoParamSet* programs = d.programLists.append(new mdefVarNoParamSet("chorus"));
  programs->labels = "";
  fillType(programs->append(new mdefVarNoType(3, "Chorus 1")), level, 3);
  // A type with neither items nor cells, next to one that has three items.
  programs->append(new mdefVarNoType(65535, "empty"));

  mdefTone* gsTone = d.tones.append(new mdefTone(1, "gs", "GS", "GS 音色"));
  mdefTone* drumTone = d.tones.append(new mdefTone(2, "drum", "", text255()));
  d.tones.append(new mdefTone());

  // Group numbers are arbitrary signed values: -7 and 0x7FFFFFFF have to survive as well as 1.
  mdefGroup* piano = d.instGroups.appendNew(1, "Piano", "ピアノ");
  mdefGroup* odd = d.instGroups.appendNew(-7, "", "");
  mdefGroup* category = d.fileGroups.appendNew(0x7FFFFFFF, "Cat", "Category");

  // The three programs mix their optional references: the first has group, category and tone, the
  // second a group only, the third category and tone without a group. The flags 1 and 255 and the
  // keys are spread among them too.
  mdefProgram* p = d.addProgram(1, 0, 0, 0, "Piano 1");
  p->group = piano;
  p->category = category;
  p->tone = gsTone;
  p->flag = 1;
  p = d.addProgram(2, 48, 120, 0, "Drums");
  p->group = odd;
  p->flag = 255;
  // The notes are out of order and include 0 and 255, the ends of a byte; the keys are compared in
  // list order.
  p->keys.append(new mdefKey(27, "HQ", "High Q"));
  p->keys.append(new mdefKey(0, "", ""));
  p->keys.append(new mdefKey(255, "鍵", text255()));
  p = d.addProgram(0, 255, 127, 127, "");
  p->category = category;
  p->tone = drumTone;

  // The codes run 1, 192, 0, so the order of the list shows as well as its values.
  d.virtualInsts.append(new mdefVInst(1, 1, 0, 0, 0));
  d.virtualInsts.append(new mdefVInst(192, 2, 255, 120, 3));
  d.virtualInsts.append(new mdefVInst(0, 0, 7, 8, 9));
  d.virtualPercs.append(new mdefVPerc(129, 2, 48, 120, 0, 36));
  d.virtualPercs.append(new mdefVPerc(0, 0, 255, 255, 255, 255));

  // Channel commands: standard codes whose stored numbers differ, one
  // without parameter and form, one without segment.
  mdefChCommand* pc = addChCommand(d, 3, part, 0, 1, "Program");
  // pc and msb are kept for the channel strip below, whose instrument column is built from them.
  mdefChCommand* msb = addChCommand(d, 1, part, 1, 0, "Bank");
  addChCommand(d, 4, part, 2, 2, "Gain");
  addChCommand(d, 9, part, 3, -1, "Aux");
  // Parameter and form positions differ here, depth at 1 with the form type at 0, so a reader
  // using one number for both would be caught.
  addChCommand(d, 56, fx, 1, 0, "temper");
  // With no segment the two positions have no effect; parameter and form are null.
  addChCommand(d, 10, nullptr, 0, 0, "");

  mdefSysCommand* reset = new mdefSysCommand();
  reset->id = 1;
  reset->label = "Reset";
  reset->segment = sys;
  // Parameter 1 and form 1 of the system segment are both the fx.type entries.
  reset->param = sys->get(1);
  reset->outForm = sys->outForms.get(1);
  reset->element = "0";
  reset->low = "0";
  reset->high = "127";
  reset->offset1 = "1";
  reset->offset2 = "2";
  d.sysCommands.append(reset);
  d.sysCommands.append(new mdefSysCommand());  // no segment, code 0

  d.chStrip.appendNew("Ch", 40, new mdefChannelBinding());
  // Two commands present and one absent; the next column has none of the three.
  d.chStrip.appendNew("Inst", 120, new mdefInstBinding(pc, msb, nullptr));
  d.chStrip.appendNew("Inst2", 65535, new mdefInstBinding(nullptr, nullptr, nullptr));
  // Position 2 is vol among the parameters and among the forms of the segment.
  d.chStrip.appendNew("Vol", 30, valueControl(2, part, 2, 2, level));
  d.chStrip.appendNew("NoSeg", 30, valueControl(1, nullptr, 0, 0, nullptr));
  d.chStrip.appendNew("", 0, nullptr);

  // Command lists of every section code; the channel ones resolve among
  // the channel segments.
  for (int kind = 1; kind <= 6; ++kind) {
    // The block of kind k lands at position k - 1, which the pages use: get(1) is list2 and get(4)
    // is list5. Kind 2 is the one with an empty text.
    mdefSetupBlock* block = d.commandLists.append(
        new mdefSetupBlock(kind, ("list" + std::to_string(kind)).c_str(), kind == 2 ? "" : "text"));
    // Kinds 1 and 2 use the system segment, 5 the effect segment, and 3, 4 and 6 the virtual part.
    mdefSegment* seg = kind <= 2 ? sys : kind == 5 ? fx : part;
    mdefSetupStep* step = block->append(new mdefSetupStep(seg, seg->get(0), seg->outForms.get(0), "64"));
    step->label = ("step" + std::to_string(kind)).c_str();
    // Kind 3 gets three more steps, each missing more: first a step with an empty value, then one
    // with just a segment, then one with no reference at all.
    if (kind == 3) {
      block->append(new mdefSetupStep(seg, seg->get(2), seg->outForms.get(2), ""));
      block->append(new mdefSetupStep(seg, nullptr, nullptr, "1"));  // parameter and form absent
      block->append(new mdefSetupStep(nullptr, nullptr, nullptr, ""));
    }
  }

  // Pages: fixed, bank and program, with the selector triple present and
  // absent, placed value controls in the page's scope.
  mdefFixedControl* fixed = new mdefFixedControl(1, nullptr, 0, "System");
  addCell(fixed->layout, "Reverb", 10, 20, 30, 40, valueControl(1, sys, 0, 0, level));
  // A rectangle of zeros around a control that is still complete, with segment, parameter and
  // form.
  addCell(fixed->layout, "Type", 0, 0, 0, 0, valueControl(3, sys, 1, 1, nullptr));
  d.sysPages.append(fixed);
  mdefVarMsbLsbControl* bankPage = new mdefVarMsbLsbControl(1, gsTone, 0, "Reverb", banks, map);
  // The selector parameter belongs to the selector segment, and the block is list2, whose step
  // uses that same segment.
  bankPage->selectSegment = sys;
  bankPage->selectParam = sys->get(1);
  bankPage->selectBlock = d.commandLists.get(1);
  addCell(bankPage->layout, "Type", 0, 0, 100, 20, valueControl(3, sys, 1, 1, nullptr));
  d.sysPages.append(bankPage);
  // Carries a parameter set but no segment map, the reverse of a page with each optional reference
  // filled.
  mdefVarNoControl* programPage = new mdefVarNoControl(1, nullptr, 1, "", programs, nullptr);
  d.sysPages.append(programPage);  // no selector, no layout

  mdefFixedControl* chFixed = new mdefFixedControl(2, drumTone, 1, "Channel");
  addCell(chFixed->layout, "Vol", 1, 2, 3, 4, valueControl(2, part, 2, 2, level));
  addCell(chFixed->layout, "NoSeg", 1, 2, 3, 4, valueControl(1, nullptr, 0, 0, level));
  addCell(chFixed->layout, "Col", 5, 6, 7, 8, new mdefChannelBinding());
  d.chPages.append(chFixed);
  d.chPages.append(new mdefFixedControl(2, nullptr, 0, ""));  // no cells
  mdefVarNoControl* chProgram = new mdefVarNoControl(2, gsTone, 1, "Chorus", programs, map);
  // All three selector references concern the effect segment: parameter 0 is type, and list5 is
  // the block whose step uses fx.
  chProgram->selectSegment = fx;
  chProgram->selectParam = fx->get(0);
  chProgram->selectBlock = d.commandLists.get(4);
  addCell(chProgram->layout, "Type", 0, 0, 100, 20, valueControl(3, fx, 0, 0, nullptr));
  d.chPages.append(chProgram);
  mdefVarMsbLsbControl* chBank = new mdefVarMsbLsbControl(3, nullptr, 0, "Key", banks, nullptr);
  // The page sits in the channel list but has scope 3, so its segment must be looked up by the
  // page's scope and not by the list that holds it. Parameter and block stay null beside a present
  // segment.
  chBank->selectSegment = key;  // scope 3: the key segments
  chBank->selectParam = nullptr;
  chBank->selectBlock = nullptr;
  d.chPages.append(chBank);
}

// ---- comparison -----------------------------------------------------------

// The position of what a refers to in a's list against that of b.
#define MDEF_SAME_REF(indexA, indexB) EXPECT_EQ(indexA, indexB)

// Uses EXPECT throughout, so one run reports each differing field and not just the first.
inline void expectSameInfo(const mdefInfo& a, const mdefInfo& b) {
  EXPECT_EQ(a.name, b.name);
  EXPECT_EQ(a.versionMajor, b.versionMajor);
  EXPECT_EQ(a.versionMinor, b.versionMinor);
  EXPECT_EQ(a.label, b.label);
  EXPECT_EQ(a.memo, b.memo);
  for (int i = 0; i < mdefVendorInfo::kTextCount; ++i) EXPECT_EQ(a.vendor.texts[i], b.vendor.texts[i]) << i;
  EXPECT_EQ(a.vendor.flag, b.vendor.flag);
  EXPECT_EQ(a.numberA, b.numberA);
  EXPECT_EQ(a.numberB, b.numberB);
  EXPECT_EQ(a.ports, b.ports);
  EXPECT_EQ(a.noteOffMode, b.noteOffMode);
  EXPECT_EQ(a.temperOutMode, b.temperOutMode);
  EXPECT_EQ(a.drumOnEveryPort, b.drumOnEveryPort);
  EXPECT_EQ(a.useTone, b.useTone);
  EXPECT_EQ(a.useBank, b.useBank);
  EXPECT_EQ(a.useProgramPage, b.useProgramPage);
  EXPECT_EQ(a.useGroup2, b.useGroup2);
  EXPECT_EQ(a.useChannelPage, b.useChannelPage);
  EXPECT_EQ(a.useInstPreview, b.useInstPreview);
  EXPECT_EQ(a.useInstKeys, b.useInstKeys);
  EXPECT_EQ(a.useChannelExtendFx, b.useChannelExtendFx);
}

// scope picks the segment list to search; a segment looked up in the wrong scope would not be
// found there.
inline int segIndex(const mdefDef& d, int scope, const mdefSegment* s) {
  return d.indexOfSegment(scope, s);
}
// A parameter has a position only within its segment, so without one the answer is -1 and nothing
// is dereferenced.
inline int paramIndex(const mdefSegment* s, const mdefParam* p) {
  return s ? s->indexOf(p) : -1;
}
inline int formIndex(const mdefSegment* s, const mdefOutForm* f) {
  return s ? s->outForms.indexOf(f) : -1;
}

// The segment, parameter and form triple of a command, step or control.
inline void expectSameTriple(const mdefDef& da, const mdefDef& db, int scope, const mdefSegment* sa,
                             const mdefParam* pa, const mdefOutForm* fa, const mdefSegment* sb,
                             const mdefParam* pb, const mdefOutForm* fb) {
  EXPECT_EQ(segIndex(da, scope, sa), segIndex(db, scope, sb)) << "segment";
  EXPECT_EQ(paramIndex(sa, pa), paramIndex(sb, pb)) << "parameter";
  EXPECT_EQ(formIndex(sa, fa), formIndex(sb, fb)) << "output form";
  // A reference that the file cannot hold must not hide behind -1 == -1.
  EXPECT_EQ(sa == nullptr, sb == nullptr);
  // For instance, a parameter taken from a different segment has no position in sa; if b holds
  // null there, the positions agree and this check is what tells them apart.
  EXPECT_EQ(pa == nullptr, pb == nullptr);
  EXPECT_EQ(fa == nullptr, fb == nullptr);
}

// Serves system and channel commands alike, as both have the fields read here; scope tells which
// segments their references are looked up in.
template <class C>
void expectSameCommand(const mdefDef& da, const mdefDef& db, int scope, const C* a, const C* b) {
  // If one side is null the assertion leaves the function; the next line handles both being null.
  // After that a and b can be read.
  ASSERT_EQ(a == nullptr, b == nullptr);
  if (!a) return;
  EXPECT_EQ(a->id, b->id);
  EXPECT_EQ(a->label, b->label);
  expectSameTriple(da, db, scope, a->segment, a->param, a->outForm, b->segment, b->param, b->outForm);
  EXPECT_EQ(a->element, b->element);
  EXPECT_EQ(a->low, b->low);
  EXPECT_EQ(a->high, b->high);
  EXPECT_EQ(a->offset1, b->offset1);
  EXPECT_EQ(a->offset2, b->offset2);
}

// Compares the fields whatever the kind, so a field that the kind doesn't store must keep its
// default in fill, or it would differ after reading back.
inline void expectSameForm(const mdefDef& da, const mdefDef& db, const mdefOutForm* a, const mdefOutForm* b) {
  ASSERT_EQ(a == nullptr, b == nullptr);
  if (!a) return;
  EXPECT_EQ(a->kind, b->kind);
  EXPECT_EQ(a->name, b->name);
  EXPECT_EQ(a->label, b->label);
  EXPECT_EQ(a->option, b->option);
  EXPECT_EQ(a->controller, b->controller);
  EXPECT_EQ(a->paramNumber[0], b->paramNumber[0]);
  EXPECT_EQ(a->paramNumber[1], b->paramNumber[1]);
  EXPECT_EQ(a->dataForm, b->dataForm);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(a->exParts[i], b->exParts[i]) << i;
  // Formats and offset tables belong to the definition and not to the segment, so each side is
  // looked up in its own definition.
  EXPECT_EQ(da.exFormats.indexOf(a->exFormat), db.exFormats.indexOf(b->exFormat));
  EXPECT_EQ(da.offsetTables.indexOf(a->portOffset), db.offsetTables.indexOf(b->portOffset));
  EXPECT_EQ(da.offsetTables.indexOf(a->channelOffset), db.offsetTables.indexOf(b->channelOffset));
  EXPECT_EQ(da.offsetTables.indexOf(a->noteOffset), db.offsetTables.indexOf(b->noteOffset));
  // The positions above can't tell a null reference from one whose target is missing from the
  // list; these four lines can.
  EXPECT_EQ(a->exFormat == nullptr, b->exFormat == nullptr);
  EXPECT_EQ(a->portOffset == nullptr, b->portOffset == nullptr);
  EXPECT_EQ(a->channelOffset == nullptr, b->channelOffset == nullptr);
  EXPECT_EQ(a->noteOffset == nullptr, b->noteOffset == nullptr);
}

inline void expectSameSegments(const mdefDef& da, const mdefDef& db, int scope) {
  // The list pointers are dereferenced unchecked, so scope has to be one of the three that
  // expectSameDef passes.
  const mdefSegmentList& la = *da.segmentList(scope);
  const mdefSegmentList& lb = *db.segmentList(scope);
  ASSERT_EQ(la.count(), lb.count()) << "scope " << scope;
  for (int i = 0; i < la.count(); ++i) {
    SCOPED_TRACE("segment " + std::to_string(scope) + "/" + std::to_string(i));
    const mdefSegment* a = la.get(i);
    const mdefSegment* b = lb.get(i);
    EXPECT_EQ(a->label, b->label);
    EXPECT_EQ(a->name, b->name);
    // Equal counts are asserted before the loop, because the loop bound comes from a and the same
    // index is used on b.
    ASSERT_EQ(a->count(), b->count());
    for (int k = 0; k < a->count(); ++k) {
      EXPECT_EQ(a->get(k)->name, b->get(k)->name) << k;
      EXPECT_EQ(a->get(k)->label, b->get(k)->label) << k;
      EXPECT_EQ(a->get(k)->valueType, b->get(k)->valueType) << k;
      EXPECT_EQ(a->get(k)->initial, b->get(k)->initial) << k;
      EXPECT_EQ(a->get(k)->variable, b->get(k)->variable) << k;
    }
    ASSERT_EQ(a->outForms.count(), b->outForms.count());
    for (int k = 0; k < a->outForms.count(); ++k) {
      SCOPED_TRACE("form " + std::to_string(k));
      // Reads the entries through items, so a null entry is compared at its own position.
      expectSameForm(da, db, a->outForms.items.get(k), b->outForms.items.get(k));
    }
  }
}

// params: the item list of the bank or program type holding the element;
// none for a page or the channel strip.
inline void expectSameBinding(const mdefDef& da, const mdefDef& db, int scope, const mdefKind* a,
                              const mdefKind* b, const mdefListItemList* paramsA,
                              const mdefListItemList* paramsB) {
  // Dispatches on kind. For kinds other than 2, 3 and 4 the kind itself is the whole comparison.
  ASSERT_EQ(a == nullptr, b == nullptr);
  if (!a) return;
  ASSERT_EQ(a->kind, b->kind);
  if (a->kind == 2) {
    const mdefInstBinding* ia = dynamic_cast<const mdefInstBinding*>(a);
    const mdefInstBinding* ib = dynamic_cast<const mdefInstBinding*>(b);
    // dynamic_cast yields null when the class doesn't fit the kind number; the assertion reports
    // that before anything is dereferenced.
    ASSERT_TRUE(ia && ib);
    // Copies come back, not references: compared by their fields.
    expectSameCommand(da, db, 2, ia->pcCommand, ib->pcCommand);
    // Scope 2 is fixed for these commands, whatever scope the caller passed for the cell.
    expectSameCommand(da, db, 2, ia->bankMsbCommand, ib->bankMsbCommand);
    expectSameCommand(da, db, 2, ia->bankLsbCommand, ib->bankLsbCommand);
  } else if (a->kind == 3) {
    const mdefValueBinding* va = dynamic_cast<const mdefValueBinding*>(a);
    const mdefValueBinding* vb = dynamic_cast<const mdefValueBinding*>(b);
    ASSERT_TRUE(va && vb);
    EXPECT_EQ(va->controlType, vb->controlType);
    // The caller's scope matters here: the same segment position means another segment in another
    // scope.
    expectSameTriple(da, db, scope, va->segment, va->param, va->outForm, vb->segment, vb->param, vb->outForm);
    EXPECT_EQ(va->element, vb->element);
    EXPECT_EQ(va->low, vb->low);
    EXPECT_EQ(va->high, vb->high);
    EXPECT_EQ(va->offset1, vb->offset1);
    EXPECT_EQ(va->offset2, vb->offset2);
    EXPECT_EQ(da.indexOfTable(va->table), db.indexOfTable(vb->table));
    EXPECT_EQ(va->table == nullptr, vb->table == nullptr);
  } else if (a->kind == 4) {
    const mdefItemBinding* ta = dynamic_cast<const mdefItemBinding*>(a);
    const mdefItemBinding* tb = dynamic_cast<const mdefItemBinding*>(b);
    ASSERT_TRUE(ta && tb);
    EXPECT_EQ(ta->controlType, tb->controlType);
    // An item is identified by its position in the items of its own type. Without a list both
    // sides give -1, and the null check on the next line still compares whether an item is set.
    EXPECT_EQ(paramsA ? paramsA->indexOf(ta->item) : -1, paramsB ? paramsB->indexOf(tb->item) : -1);
    EXPECT_EQ(ta->item == nullptr, tb->item == nullptr);
    EXPECT_EQ(ta->text, tb->text);
    EXPECT_EQ(ta->low, tb->low);
    EXPECT_EQ(ta->high, tb->high);
    EXPECT_EQ(ta->offset1, tb->offset1);
    EXPECT_EQ(ta->offset2, tb->offset2);
    EXPECT_EQ(da.indexOfTable(ta->table), db.indexOfTable(tb->table));
    EXPECT_EQ(ta->table == nullptr, tb->table == nullptr);
  }
}

// Cells are matched by position, and scope and the item lists are passed through untouched for the
// bindings.
inline void expectSameCells(const mdefDef& da, const mdefDef& db, int scope, const mdefCellList& a,
                            const mdefCellList& b, const mdefListItemList* paramsA,
                            const mdefListItemList* paramsB) {
  ASSERT_EQ(a.count(), b.count());
  for (int i = 0; i < a.count(); ++i) {
    SCOPED_TRACE("cell " + std::to_string(i));
    const mdefCell* ca = a.get(i);
    const mdefCell* cb = b.get(i);
    EXPECT_EQ(ca->label, cb->label);
    EXPECT_EQ(ca->rect.x, cb->rect.x);
    EXPECT_EQ(ca->rect.y, cb->rect.y);
    EXPECT_EQ(ca->rect.width, cb->rect.width);
    EXPECT_EQ(ca->rect.height, cb->rect.height);
    expectSameBinding(da, db, scope, ca->binding, cb->binding, paramsA, paramsB);
  }
}

inline void expectSameListItems(const mdefListItemList& a, const mdefListItemList& b) {
  ASSERT_EQ(a.count(), b.count());
  for (int i = 0; i < a.count(); ++i) {
    EXPECT_EQ(a.get(i)->setName, b.get(i)->setName) << i;
    EXPECT_EQ(a.get(i)->number, b.get(i)->number) << i;
    EXPECT_EQ(a.get(i)->label, b.get(i)->label) << i;
    EXPECT_EQ(a.get(i)->value, b.get(i)->value) << i;
  }
}

inline void expectSamePages(const mdefDef& da, const mdefDef& db, const mdefControlList& a,
                            const mdefControlList& b) {
  ASSERT_EQ(a.count(), b.count());
  for (int i = 0; i < a.count(); ++i) {
    SCOPED_TRACE("page " + std::to_string(i));
    const mdefControlBase* pa = a.get(i);
    const mdefControlBase* pb = b.get(i);
    // The class decides which casts follow, so a difference here ends the comparison of this page
    // list; the fields after it are checked without stopping.
    ASSERT_EQ(pa->classCode, pb->classCode);
    EXPECT_EQ(pa->scope, pb->scope);
    EXPECT_EQ(pa->name, pb->name);
    EXPECT_EQ(da.indexOfTone(pa->tone), db.indexOfTone(pb->tone));
    EXPECT_EQ(pa->tone == nullptr, pb->tone == nullptr);
    EXPECT_EQ(pa->extended, pb->extended);
    // Taken from a and used for both sides; a differing scope in b has already been reported
    // above.
    int scope = pa->scope;
    if (pa->classCode == 1) {
      const mdefFixedControl* fa = dynamic_cast<const mdefFixedControl*>(pa);
      const mdefFixedControl* fb = dynamic_cast<const mdefFixedControl*>(pb);
      ASSERT_TRUE(fa && fb);
      // The cells of a page have no item list of their own, hence the two nulls.
      expectSameCells(da, db, scope, fa->layout, fb->layout, nullptr, nullptr);
    } else if (pa->classCode == 2) {
      const mdefVarMsbLsbControl* va = dynamic_cast<const mdefVarMsbLsbControl*>(pa);
      const mdefVarMsbLsbControl* vb = dynamic_cast<const mdefVarMsbLsbControl*>(pb);
      ASSERT_TRUE(va && vb);
      // Parameter set and segment map are looked up in the lists of the definition; class 3 does
      // the same below with the program lists in place of the bank lists.
      EXPECT_EQ(da.indexOfBankList(va->paramSet), db.indexOfBankList(vb->paramSet));
      EXPECT_EQ(da.segMaps.indexOf(va->segMap), db.segMaps.indexOf(vb->segMap));
      // A selector has no output form, so nulls fill that place and just the segment and parameter
      // are really compared.
      expectSameTriple(da, db, scope, va->selectSegment, va->selectParam, nullptr, vb->selectSegment,
                       vb->selectParam, nullptr);
      EXPECT_EQ(da.commandLists.indexOf(va->selectBlock), db.commandLists.indexOf(vb->selectBlock));
      expectSameCells(da, db, scope, va->layout, vb->layout, nullptr, nullptr);
    } else if (pa->classCode == 3) {
      const mdefVarNoControl* va = dynamic_cast<const mdefVarNoControl*>(pa);
      const mdefVarNoControl* vb = dynamic_cast<const mdefVarNoControl*>(pb);
      ASSERT_TRUE(va && vb);
      EXPECT_EQ(da.indexOfProgramList(va->paramSet), db.indexOfProgramList(vb->paramSet));
      EXPECT_EQ(da.segMaps.indexOf(va->segMap), db.segMaps.indexOf(vb->segMap));
      expectSameTriple(da, db, scope, va->selectSegment, va->selectParam, nullptr, vb->selectSegment,
                       vb->selectParam, nullptr);
      EXPECT_EQ(da.commandLists.indexOf(va->selectBlock), db.commandLists.indexOf(vb->selectBlock));
      expectSameCells(da, db, scope, va->layout, vb->layout, nullptr, nullptr);
    }
  }
}

// Every stored field and every reference (by position) of a and b; the
// program's list number, the file title, the scratch tone and the default
// programs are not stored and not compared.
inline void expectSameDef(const mdefDef& a, const mdefDef& b) {
  {
    // The braces limit the trace text to this block, so later failures aren't labelled with it.
    SCOPED_TRACE("information");
    expectSameInfo(a.info, b.info);
  }
  ASSERT_EQ(a.exFormats.count(), b.exFormats.count());
  for (int i = 0; i < a.exFormats.count(); ++i) {
    EXPECT_EQ(a.exFormats.items.get(i)->name, b.exFormats.items.get(i)->name) << i;
    EXPECT_EQ(a.exFormats.items.get(i)->format, b.exFormats.items.get(i)->format) << i;
  }
  ASSERT_EQ(a.tables.count(), b.tables.count());
  for (int i = 0; i < a.tables.count(); ++i) {
    const mdefTable* ta = a.tables.get(i);
    const mdefTable* tb = b.tables.get(i);
    EXPECT_EQ(ta->name, tb->name) << i;
    // The count of the inner list is asserted for each table, since the loop below indexes both
    // sides with it.
    ASSERT_EQ(ta->items.count(), tb->items.count()) << i;
    for (int k = 0; k < ta->items.count(); ++k) {
      EXPECT_EQ(ta->get(k)->number, tb->get(k)->number) << i << "/" << k;
      EXPECT_EQ(ta->get(k)->text, tb->get(k)->text) << i << "/" << k;
    }
  }
  ASSERT_EQ(a.offsetTables.count(), b.offsetTables.count());
  for (int i = 0; i < a.offsetTables.count(); ++i) {
    SCOPED_TRACE("offset table " + std::to_string(i));
    const mdefOffset* oa = a.offsetTables.get(i);
    const mdefOffset* ob = b.offsetTables.get(i);
    EXPECT_EQ(oa->name, ob->name);
    EXPECT_EQ(oa->first, ob->first);
    EXPECT_EQ(oa->last, ob->last);
    EXPECT_EQ(oa->base, ob->base);
    EXPECT_EQ(oa->step, ob->step);
    ASSERT_EQ(oa->items.count(), ob->items.count());
    for (int k = 0; k < oa->items.count(); ++k) {
      EXPECT_EQ(oa->get(k)->number, ob->get(k)->number) << k;
      EXPECT_EQ(oa->get(k)->data, ob->get(k)->data) << k;
    }
  }
  // Scopes 1, 2 and 3 are the system, channel and note segments.
  for (int scope = 1; scope <= 3; ++scope) expectSameSegments(a, b, scope);
  ASSERT_EQ(a.segMaps.count(), b.segMaps.count());
  for (int i = 0; i < a.segMaps.count(); ++i) {
    const mdefSegMap* ma = a.segMaps.get(i);
    const mdefSegMap* mb = b.segMaps.get(i);
    EXPECT_EQ(ma->name, mb->name) << i;
    EXPECT_EQ(ma->text, mb->text) << i;
    ASSERT_EQ(ma->count(), mb->count()) << i;
    for (int k = 0; k < ma->count(); ++k) {
      EXPECT_EQ(ma->get(k)->key, mb->get(k)->key) << i << "/" << k;
      EXPECT_EQ(ma->get(k)->value, mb->get(k)->value) << i << "/" << k;
    }
  }
  ASSERT_EQ(a.bankLists.count(), b.bankLists.count());
  for (int i = 0; i < a.bankLists.count(); ++i) {
    SCOPED_TRACE("bank list " + std::to_string(i));
    const mdefVarMsbLsbParamSet* sa = a.bankLists.get(i);
    const mdefVarMsbLsbParamSet* sb = b.bankLists.get(i);
    EXPECT_EQ(sa->name, sb->name);
    EXPECT_EQ(sa->labels, sb->labels);
    ASSERT_EQ(sa->count(), sb->count());
    for (int k = 0; k < sa->count(); ++k) {
      SCOPED_TRACE("bank item " + std::to_string(k));
      const mdefVarMsbLsbType* ta = sa->get(k);
      const mdefVarMsbLsbType* tb = sb->get(k);
      EXPECT_EQ(ta->number, tb->number);
      EXPECT_EQ(ta->name, tb->name);
      EXPECT_EQ(ta->msb, tb->msb);
      EXPECT_EQ(ta->lsb, tb->lsb);
      expectSameListItems(ta->items, tb->items);
      // Passes scope 0 along with the items of each type, so an item control is compared by its
      // position within its own type.
      expectSameCells(a, b, 0, ta->layout, tb->layout, &ta->items, &tb->items);
    }
  }
  ASSERT_EQ(a.programLists.count(), b.programLists.count());
  for (int i = 0; i < a.programLists.count(); ++i) {
    SCOPED_TRACE("program list " + std::to_string(i));
    const mdefVarNoParamSet* sa = a.programLists.get(i);
    const mdefVarNoParamSet* sb = b.programLists.get(i);
    EXPECT_EQ(sa->name, sb->name);
    EXPECT_EQ(sa->labels, sb->labels);
    ASSERT_EQ(sa->count(), sb->count());
    for (int k = 0; k < sa->count(); ++k) {
      SCOPED_TRACE("program item " + std::to_string(k));
      const mdefVarNoType* ta = sa->get(k);
      const mdefVarNoType* tb = sb->get(k);
      EXPECT_EQ(ta->number, tb->number);
      EXPECT_EQ(ta->name, tb->name);
      expectSameListItems(ta->items, tb->items);
      expectSameCells(a, b, 0, ta->layout, tb->layout, &ta->items, &tb->items);
    }
  }
  ASSERT_EQ(a.tones.count(), b.tones.count());
  for (int i = 0; i < a.tones.count(); ++i) {
    EXPECT_EQ(a.tones.get(i)->kind, b.tones.get(i)->kind) << i;
    EXPECT_EQ(a.tones.get(i)->id, b.tones.get(i)->id) << i;
    EXPECT_EQ(a.tones.get(i)->shortName, b.tones.get(i)->shortName) << i;
    EXPECT_EQ(a.tones.get(i)->name, b.tones.get(i)->name) << i;
  }
  // Both group lists go through the same loop; in a failure message 0 stands for the instrument
  // groups and 1 for the file groups.
  const mdefGroupList* groupsA[2] = {&a.instGroups, &a.fileGroups};
  const mdefGroupList* groupsB[2] = {&b.instGroups, &b.fileGroups};
  for (int g = 0; g < 2; ++g) {
    ASSERT_EQ(groupsA[g]->count(), groupsB[g]->count()) << g;
    for (int i = 0; i < groupsA[g]->count(); ++i) {
      EXPECT_EQ(groupsA[g]->get(i)->number, groupsB[g]->get(i)->number) << g << "/" << i;
      EXPECT_EQ(groupsA[g]->get(i)->shortName, groupsB[g]->get(i)->shortName) << g << "/" << i;
      EXPECT_EQ(groupsA[g]->get(i)->name, groupsB[g]->get(i)->name) << g << "/" << i;
    }
  }
  ASSERT_EQ(a.programs.count(), b.programs.count());
  for (int i = 0; i < a.programs.count(); ++i) {
    SCOPED_TRACE("program " + std::to_string(i));
    const mdefProgram* pa = a.programs.get(i);
    const mdefProgram* pb = b.programs.get(i);
    EXPECT_EQ(pa->kind, pb->kind);
    EXPECT_EQ(pa->program, pb->program);
    EXPECT_EQ(pa->bankMsb, pb->bankMsb);
    EXPECT_EQ(pa->bankLsb, pb->bankLsb);
    EXPECT_EQ(pa->name, pb->name);
    EXPECT_EQ(a.indexOfInstGroup(pa->group), b.indexOfInstGroup(pb->group));
    EXPECT_EQ(a.indexOfFileGroup(pa->category), b.indexOfFileGroup(pb->category));
    EXPECT_EQ(a.indexOfTone(pa->tone), b.indexOfTone(pb->tone));
    // As with the triples, the null checks catch a group, category or tone that is set on one side
    // but has no position in its list.
    EXPECT_EQ(pa->group == nullptr, pb->group == nullptr);
    EXPECT_EQ(pa->category == nullptr, pb->category == nullptr);
    EXPECT_EQ(pa->tone == nullptr, pb->tone == nullptr);
    EXPECT_EQ(pa->flag, pb->flag);
    ASSERT_EQ(pa->keys.count(), pb->keys.count());
    for (int k = 0; k < pa->keys.count(); ++k) {
      EXPECT_EQ(pa->keys.get(k)->note, pb->keys.get(k)->note) << k;
      EXPECT_EQ(pa->keys.get(k)->shortName, pb->keys.get(k)->shortName) << k;
      EXPECT_EQ(pa->keys.get(k)->name, pb->keys.get(k)->name) << k;
    }
  }
  ASSERT_EQ(a.virtualInsts.count(), b.virtualInsts.count());
  for (int i = 0; i < a.virtualInsts.count(); ++i) {
    const mdefVInst* va = a.virtualInsts.get(i);
    const mdefVInst* vb = b.virtualInsts.get(i);
    EXPECT_EQ(va->code, vb->code) << i;
    EXPECT_EQ(va->kind, vb->kind) << i;
    EXPECT_EQ(va->program, vb->program) << i;
    EXPECT_EQ(va->bankMsb, vb->bankMsb) << i;
    EXPECT_EQ(va->bankLsb, vb->bankLsb) << i;
  }
  ASSERT_EQ(a.virtualPercs.count(), b.virtualPercs.count());
  for (int i = 0; i < a.virtualPercs.count(); ++i) {
    const mdefVPerc* va = a.virtualPercs.get(i);
    const mdefVPerc* vb = b.virtualPercs.get(i);
    EXPECT_EQ(va->code, vb->code) << i;
    EXPECT_EQ(va->kind, vb->kind) << i;
    EXPECT_EQ(va->program, vb->program) << i;
    EXPECT_EQ(va->bankMsb, vb->bankMsb) << i;
    EXPECT_EQ(va->bankLsb, vb->bankLsb) << i;
    EXPECT_EQ(va->note, vb->note) << i;
  }
  ASSERT_EQ(a.chStrip.count(), b.chStrip.count());
  for (int i = 0; i < a.chStrip.count(); ++i) {
    SCOPED_TRACE("strip column " + std::to_string(i));
    EXPECT_EQ(a.chStrip.get(i)->label, b.chStrip.get(i)->label);
    EXPECT_EQ(a.chStrip.get(i)->width, b.chStrip.get(i)->width);
    // Strip columns lie outside any page, so the channel scope is given directly and there are no
    // item lists.
    expectSameBinding(a, b, mdefDef::kScopeCh, a.chStrip.get(i)->binding, b.chStrip.get(i)->binding, nullptr,
                      nullptr);
  }
  ASSERT_EQ(a.sysCommands.count(), b.sysCommands.count());
  for (int i = 0; i < a.sysCommands.count(); ++i) {
    SCOPED_TRACE("system command " + std::to_string(i));
    expectSameCommand(a, b, mdefDef::kScopeSys, a.sysCommands.get(i), b.sysCommands.get(i));
  }
  ASSERT_EQ(a.chCommands.count(), b.chCommands.count());
  for (int i = 0; i < a.chCommands.count(); ++i) {
    SCOPED_TRACE("channel command " + std::to_string(i));
    expectSameCommand(a, b, mdefDef::kScopeCh, a.chCommands.get(i), b.chCommands.get(i));
  }
  ASSERT_EQ(a.commandLists.count(), b.commandLists.count());
  for (int i = 0; i < a.commandLists.count(); ++i) {
    SCOPED_TRACE("command list " + std::to_string(i));
    const mdefSetupBlock* ba = a.commandLists.get(i);
    const mdefSetupBlock* bb = b.commandLists.get(i);
    EXPECT_EQ(ba->kind, bb->kind);
    EXPECT_EQ(ba->name, bb->name);
    EXPECT_EQ(ba->text, bb->text);
    ASSERT_EQ(ba->count(), bb->count());
    // The block itself tells the scope of its steps. It is taken from a, and the kinds have been
    // compared just above.
    int scope = ba->scope();
    for (int k = 0; k < ba->count(); ++k) {
      SCOPED_TRACE("command " + std::to_string(k));
      const mdefSetupStep* sa = ba->get(k);
      const mdefSetupStep* sb = bb->get(k);
      EXPECT_EQ(sa->label, sb->label);
      EXPECT_EQ(sa->value, sb->value);
      // Each step may lack its segment, or its parameter and form; expectSameTriple covers these
      // cases without dereferencing them.
      expectSameTriple(a, b, scope, sa->segment, sa->param, sa->outForm, sb->segment, sb->param, sb->outForm);
    }
  }
  {
    SCOPED_TRACE("system pages");
    // The pages come last, after the tones, sets, maps and command lists that their positions
    // refer to.
    expectSamePages(a, b, a.sysPages, b.sysPages);
  }
  {
    SCOPED_TRACE("channel pages");
    expectSamePages(a, b, a.chPages, b.chPages);
  }
}

}  // namespace mdefFull
