// The interface and command records of the definition file: pages,
// placed controls and their elements, the channel strip, bank and program
// lists, commands and command lists.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "mdefCell.h"
#include "mdefChCommand.h"
#include "mdefChannelBinding.h"
#include "mdefFileFormat.h"
#include "mdefFixedControl.h"
#include "mdefInstBinding.h"
#include "mdefItemBinding.h"
#include "mdefLayoutEntry.h"
#include "mdefListItem.h"
#include "mdefMidi.h"
#include "mdefMidiEdit.h"
#include "mdefOutForm.h"
#include "mdefParam.h"
#include "mdefSegMap.h"
#include "mdefSegment.h"
#include "mdefSetupBlock.h"
#include "mdefSysCommand.h"
#include "mdefTable.h"
#include "mdefTestUtil.h"
#include "mdefTone.h"
#include "mdefValueBinding.h"
#include "mdefVarMsbLsbControl.h"
#include "mdefVarMsbLsbParamSet.h"
#include "mdefVarNoControl.h"
#include "mdefVarNoParamSet.h"
#include "qoByteBuffer.h"
#include "qoMemReader.h"
#include "qoRect.h"

namespace mdefMidiPanelsTest {

// Record operations called on their own, with the definition whose lists
// references are looked up in, as the body's reading and writing set it.
class RecordReader : public mdefMidi {
public:
  // The reader borrows the definition, which in these tests lives on the stack, so the definition
  // must outlive it.
  explicit RecordReader(mdefDef* definition) { m_definition = definition; }
};

// The writing side turns object pointers into positions by finding them in this definition's
// lists; a target the lists do not hold is written as absent.
class RecordWriter : public mdefMidiEdit {
public:
  explicit RecordWriter(const mdefDef* definition) { m_definition = definition; }
};

// A little-endian byte builder for the expected bytes.
struct PanelBytes {
  // Holds everything appended so far; the tests compare it directly or write it out as a file.
  MdefBytes b;
  // Keeps only the low eight bits, so 300 becomes 44, and returns the builder so that calls can be
  // chained in file order.
  PanelBytes& u8(int v) {
    b.push_back((unsigned char)v);
    return *this;
  }
  // The low byte goes first: 300 is 0x012C and gives 2C 01. Wider values are cut to sixteen bits,
  // and -1 gives FF FF.
  PanelBytes& u16(int v) { return u8(v & 0xFF).u8((v >> 8) & 0xFF); }
  // The low half goes first. The high half is shifted as unsigned, so a negative value brings no
  // sign bits into the shift.
  PanelBytes& i32(int v) { return u16(v & 0xFFFF).u16(((unsigned)v >> 16) & 0xFFFF); }
  // A text is one length byte and then its bytes without a terminator. The length counts bytes,
  // not characters, so a Japanese label counts each byte of its encoding. Texts must stay within
  // 255 bytes, because the length is cut to one byte while the loop still appends everything.
  PanelBytes& text(const char* t) {
    u8((int)strlen(t));
    for (const char* p = t; *p; ++p) u8((unsigned char)*p);
    return *this;
  }
  // An absent reference is the single byte 0; a present one is 1 and a two-byte position, so
  // ref(2) gives 01 02 00. The two forms differ in length, which is why expected records must
  // state each reference explicitly.
  PanelBytes& ref(int position) { return position < 0 ? u8(0) : u8(1).u16(position); }
  // Twelve magic bytes and a two-byte zero make 14 bytes, the length at which the cutting test
  // starts.
  PanelBytes& header() {
    for (int i = 0; i < 12; ++i) u8(mdefFileFormat::kMagic[i]);
    return u16(0);
  }
  // The body version and the information record of a fresh definition.
  PanelBytes& freshInfo() {
    // These bytes must equal what a save writes for an untouched definition. If a default there
    // changes, every whole-file comparison in these tests fails together, and this is the place to
    // adapt.
    u8(0);
    u8(0).text("新規 MIDI 音源").u16(1).u16(0).text("NewMIDI").i32(0);
    u8(0);
    for (int i = 0; i < 6; ++i) u8(0);
    i32(1);
    u8(16).u8(31).u8(1).u8(1).u8(1);
    for (int i = 0; i < 9; ++i) u8(0);
    return *this;
  }
  // Both ends are included, so emptyLists(18, 22) appends five empty sections and emptyLists(22,
  // 22) just one. Each is a zero byte and a zero count.
  PanelBytes& emptyLists(int first, int last) {
    for (int s = first; s <= last; ++s) {
      u8(0);
      // The width of the count depends on the section number. Taking the wrong width for one
      // section would shift every byte after it.
      mdefFileFormat::countsInFourBytes(s) ? i32(0) : u16(0);
    }
    return *this;
  }
};

// With nothing written the result is an empty vector, and the data pointer is left out of any
// arithmetic.
MdefBytes bytesOf(const qoByteBuffer& out) {
  return out.size > 0 ? MdefBytes(out.data, out.data + out.size) : MdefBytes();
}

mdefOutForm* newForm(const char* name) {
  mdefOutForm* form = new mdefOutForm();
  form->kind = 5;
  form->name = name;
  return form;
}

// Parameters and output forms are added in step, so position i means the same key in both lists. A
// reference to parameter 2 and form 2 of one segment can therefore be checked with the same
// number.
mdefSegment* addSegment(mdefSegmentList& list, const char* name, int params) {
  mdefSegment* segment = list.append(new mdefSegment(name, name));
  for (int i = 0; i < params; ++i) {
    // For "chB" with three parameters the keys are chB.0, chB.1 and chB.2; the command list
    // layouts expect these keys as text in the file.
    std::string key = std::string(name) + "." + std::to_string(i);
    segment->append(new mdefParam(key.c_str(), key.c_str(), "n", "0"));
    segment->outForms.append(newForm(key.c_str()));
  }
  return segment;
}

// What the records refer to in the earlier sections: kept in memory on
// both sides, so these tests need no other section of the file.
void fillTargets(mdefDef& d) {
  // The order here fixes every position the tests expect: sysB and chB are both at 1, for example.
  // Both the written and the reading definition must be filled by this same function, or the
  // positions would land on other entries.
  addSegment(d.sysSegments, "sysA", 2);
  addSegment(d.sysSegments, "sysB", 1);
  addSegment(d.chSegments, "chA", 2);
  addSegment(d.chSegments, "chB", 3);
  addSegment(d.noteSegments, "keyA", 1);
  d.tables.appendNew("t0");
  d.tables.appendNew("t1");
  d.tones.append(new mdefTone(1, "tone0", "T0", "Tone 0"));
  d.tones.append(new mdefTone(2, "tone1", "T1", "Tone 1"));
  d.segMaps.append(new mdefSegMap("map0"));
  d.segMaps.append(new mdefSegMap("map1"));
}

// Serves both command classes, since they share these field names. A position of -1 leaves the
// parameter or the form empty, and without a segment both are empty whatever the positions say.
template <class T>
T* fillCommand(T* c, int id, mdefSegment* segment, int param, int form, const char* label) {
  c->id = id;
  c->segment = segment;
  // The segment is tested first, so that calls with no segment never go through the null pointer.
  c->param = segment && param >= 0 ? segment->get(param) : nullptr;
  c->outForm = segment && form >= 0 ? segment->outForms.get(form) : nullptr;
  c->label = label;
  // The five texts from here on all differ, so two fields swapped in writing or reading cannot go
  // unnoticed.
  c->element = "2";
  c->low = "0";
  c->high = "127";
  c->offset1 = "ofs.n";
  c->offset2 = "-64";
  return c;
}

// A form of -1 means no output form. The parameter position has no such test, so with a segment
// given it must be a real position; without a segment it is ignored.
mdefValueBinding* valueControl(int type, mdefSegment* segment, int param, int form, mdefTable* table) {
  return new mdefValueBinding(type, segment, segment ? segment->get(param) : nullptr,
                              segment && form >= 0 ? segment->outForms.get(form) : nullptr, "1", "0", "127",
                              "ofs.n2", "", table);
}

// The control's text and second offset are left at their defaults, which the bank item layout
// expects as empty texts.
mdefItemBinding* listControl(int type, mdefListItem* item, mdefTable* table) {
  mdefItemBinding* control = new mdefItemBinding();
  control->controlType = type;
  control->item = item;
  control->low = "0";
  control->high = "100";
  control->offset1 = "ofs.n";
  control->table = table;
  return control;
}

// Without a segment both positions are ignored, so step(nullptr, 0, -1, "") makes a step with no
// references at all.
mdefSetupStep* step(mdefSegment* segment, int param, int form, const char* value) {
  mdefSetupStep* s = new mdefSetupStep(segment, segment ? segment->get(param) : nullptr,
                                       segment && form >= 0 ? segment->outForms.get(form) : nullptr, value);
  return s;
}

// Every record kind of the interface and command sections, with
// references present and absent, codes outside their pairs, and fields
// wider than the file.
void fillPanels(mdefDef& d) {
  // The targets are fetched by position, so fillTargets must have run on this definition first.
  mdefSegment* sysA = d.sysSegments.get(0);
  mdefSegment* sysB = d.sysSegments.get(1);
  mdefSegment* chA = d.chSegments.get(0);
  mdefSegment* chB = d.chSegments.get(1);
  mdefSegment* keyA = d.noteSegments.get(0);

  // The list is kept in a variable because the bank page further down refers to this very object.
  mdefVarMsbLsbParamSet* banks = d.bankLists.append(new mdefVarMsbLsbParamSet("rev"));
  banks->labels = "リバーブ";
  mdefVarMsbLsbType* hall = banks->append(new mdefVarMsbLsbType(1, "Hall", 1, 0x7F));
  hall->items.append(new mdefListItem("rev", "01", "Time", "64"));
  mdefListItem* level = hall->items.append(new mdefListItem("rev", "02.1", "Level", ""));
  qoRect r1(0, 0, 80, 40), r2(80, 0, 80, 40);
  // The control points to the second item, so its stored position is 1; a reader that always took
  // the first item would be found out.
  hall->layout.appendNew("Level", &r1, listControl(2, level, d.tables.get(1)));
  // A cell with a label or rectangle but no control is legal and has to keep its place in the
  // layout.
  hall->layout.appendNew("", &r2, nullptr);
  // An item with no name, parameters or cells covers the empty inner lists.
  banks->append(new mdefVarMsbLsbType(2, "", 0, 0));
  d.bankLists.append(new mdefVarMsbLsbParamSet("empty"));

  mdefVarNoParamSet* programs = d.programLists.append(new mdefVarNoParamSet("cho"));
  // 513 is 0x0201: both bytes are used and differ, so a lost or swapped byte changes the number.
  mdefVarNoType* chorus = programs->append(new mdefVarNoType(513, "Chorus"));
  mdefListItem* rate = chorus->items.append(new mdefListItem("cho", "05", "Rate", "3"));
  chorus->layout.appendNew("Rate", &r1, listControl(1, rate, nullptr));

  // This command and the next are kept because the strip's instrument selector refers to them.
  mdefChCommand* pc = d.chCommands.append(fillCommand(new mdefChCommand(), 3, chA, 1, 1, "Program"));
  mdefChCommand* msb = d.chCommands.append(fillCommand(new mdefChCommand(), 1, chA, 0, -1, "Bank MSB"));
  d.chCommands.append(fillCommand(new mdefChCommand(), 4, chB, 2, 2, "Gain"));
  // No reference is present here, yet the id and the texts must still come back unchanged.
  d.chCommands.append(fillCommand(new mdefChCommand(), 9, nullptr, -1, -1, "Aux"));
  d.sysCommands.append(fillCommand(new mdefSysCommand(), 1, sysB, 0, 0, "Reset"));
  d.sysCommands.append(fillCommand(new mdefSysCommand(), 0, nullptr, -1, -1, ""));

  mdefSetupBlock* reset = d.commandLists.append(new mdefSetupBlock(1, "reset", "GS Reset"));
  reset->append(step(sysB, 0, 0, "0"));
  mdefSetupBlock* extend = d.commandLists.append(new mdefSetupBlock(4, "extend", "拡張"));
  // A step of section 4 points into a channel segment, while the reset list above, of section 1,
  // points into a system segment; between them they use both lookups.
  extend->append(step(chB, 2, 1, "64"));
  extend->append(step(nullptr, 0, -1, ""));
  d.commandLists.append(new mdefSetupBlock(0, "none", ""));

  d.chStrip.appendNew("CH", 24, new mdefChannelBinding());
  // Two of the three selector commands are given and one is absent, so both forms are written
  // within one record.
  d.chStrip.appendNew("音色", 120, new mdefInstBinding(pc, msb, nullptr));
  // A width of 300 needs two bytes; kept in one it would come back as 44.
  d.chStrip.appendNew("Vol", 300, valueControl(2, chB, 1, 1, d.tables.get(0)));
  d.chStrip.appendNew("", 0, nullptr);

  mdefFixedControl* master = new mdefFixedControl(1, nullptr, 0, "Master");
  master->layout.appendNew("Tune", &r2, valueControl(1, sysA, 1, 1, nullptr));
  // This knob has a segment and a parameter but no output form, so the last part of the reference
  // is absent on its own.
  master->layout.appendNew("Knob", &r1, valueControl(3, sysA, 0, -1, d.tables.get(1)));
  d.sysPages.append(master);
  mdefVarMsbLsbControl* bankPage = new mdefVarMsbLsbControl(1, nullptr, 0, "Reverb", banks, d.segMaps.get(1));
  // The selector's segment, parameter and command list are set after construction; each is stored
  // as its own reference.
  bankPage->selectSegment = sysB;
  bankPage->selectParam = sysB->get(0);
  bankPage->selectBlock = reset;
  d.sysPages.append(bankPage);

  mdefVarNoControl* programPage = new mdefVarNoControl(2, d.tones.get(1), 1, "Chorus", programs, nullptr);
  programPage->selectSegment = chA;
  // The segment is set and the parameter is not, which shows that the parts of the selector can be
  // absent independently.
  programPage->selectParam = nullptr;
  programPage->selectBlock = extend;
  programPage->layout.appendNew("Pan", &r1, valueControl(1, chA, 0, 0, nullptr));
  d.chPages.append(programPage);
  // Scope 3 makes the controls of this page look their segments up among the note segments.
  mdefFixedControl* keys = new mdefFixedControl(3, d.tones.get(0), 0, "Keys");
  keys->layout.appendNew("Key", &r1, valueControl(2, keyA, 0, 0, nullptr));
  d.chPages.append(keys);
}

// Sections 9, 10 and 17 to 22 in body order.
int writePanels(mdefMidiEdit& w, qoByteBuffer& out, const mdefDef& d) {
  // Each step runs only if the ones before it answered 0, so the first error code is the one
  // returned and nothing is appended after it.
  int r = w.writeBankLists(out, d.bankLists);
  if (r == 0) r = w.writeProgramLists(out, d.programLists);
  // The strip has no scope of its own in the file, so the caller names the segment list its
  // parameter controls refer to.
  if (r == 0) r = w.writeChStrip(out, d.chStrip, mdefDef::kScopeCh);
  if (r == 0) r = w.writeSysCommands(out, d.sysCommands);
  if (r == 0) r = w.writeChCommands(out, d.chCommands);
  if (r == 0) r = w.writeCommandLists(out, d.commandLists);
  if (r == 0) r = w.writePages(out, d.sysPages);
  if (r == 0) r = w.writePages(out, d.chPages);
  return r;
}

// Must call the sections in the same order as writePanels, since nothing in the bytes says which
// section comes next.
int readPanels(mdefMidi& reader, qoMemReader& in, mdefDef& d) {
  int r = reader.readBankLists(in, d.bankLists);
  if (r == 0) r = reader.readProgramLists(in, d.programLists);
  if (r == 0) r = reader.readChStrip(in, d.chStrip, mdefDef::kScopeCh);
  if (r == 0) r = reader.readSysCommands(in, d.sysCommands);
  if (r == 0) r = reader.readChCommands(in, d.chCommands);
  if (r == 0) r = reader.readCommandLists(in, d.commandLists);
  // Pages come last because they refer by position to bank lists, program lists and command lists,
  // which must already be filled when the positions are looked up.
  if (r == 0) r = reader.readPages(in, d.sysPages);
  if (r == 0) r = reader.readPages(in, d.chPages);
  return r;
}

// Compares the command's own values only. Its segment, parameter and form are left out because
// they point into different definitions; the callers check those by place.
template <class T>
void expectSameCommand(const T& a, const T& b) {
  EXPECT_EQ(a.id, b.id);
  EXPECT_EQ(a.label, b.label);
  EXPECT_EQ(a.element, b.element);
  EXPECT_EQ(a.low, b.low);
  EXPECT_EQ(a.high, b.high);
  EXPECT_EQ(a.offset1, b.offset1);
  EXPECT_EQ(a.offset2, b.offset2);
}

// The whole file of a definition whose only entries are of these sections.
PanelBytes fileWith(const std::function<void(PanelBytes&)>& panels) {
  // The header and information record are supplied here; the callback has to append everything
  // from section 2 to section 22, empty sections included.
  PanelBytes f;
  f.header().freshInfo();
  panels(f);
  return f;
}

// Every record kind written, read back into a definition holding the same
// earlier entries and written again: the same bytes, and every reference
// lands on the entry at the same place of the reading definition's lists.
TEST(mdefMidiPanels, EveryRecordKindComesBackWithItsReferences) {
  mdefDef original;
  fillTargets(original);
  fillPanels(original);
  qoByteBuffer first;
  RecordWriter originalWriter(&original);
  ASSERT_EQ(writePanels(originalWriter, first, original), 0);

  // Only the targets are filled in; everything fillPanels made must come out of the bytes.
  mdefDef read;
  fillTargets(read);
  RecordReader reader(&read);
  qoMemReader in(first.data, first.size);
  ASSERT_EQ(readPanels(reader, in, read), 0);
  // The reader must stop exactly at the end: a field skipped or read twice would leave the
  // position short or fail earlier.
  EXPECT_EQ(in.position, first.size);

  qoByteBuffer second;
  RecordWriter writer(&read);
  ASSERT_EQ(writePanels(writer, second, read), 0);
  // Equal bytes alone would not show a field that is never written, because both buffers would
  // lack it. That is why the fields are checked one by one below.
  EXPECT_EQ(bytesOf(second), bytesOf(first));

  // Bank and program lists with their items' parameters and controls.
  ASSERT_EQ(read.bankLists.count(), 2);
  mdefVarMsbLsbParamSet* banks = read.bankLists.get(0);
  EXPECT_EQ(banks->name, "rev");
  EXPECT_EQ(banks->labels, "リバーブ");
  ASSERT_EQ(banks->count(), 2);
  mdefVarMsbLsbType* hall = banks->get(0);
  EXPECT_EQ(hall->number, 1);
  EXPECT_EQ(hall->name, "Hall");
  EXPECT_EQ(hall->msb, 1);
  EXPECT_EQ(hall->lsb, 0x7F);
  ASSERT_EQ(hall->items.count(), 2);
  EXPECT_EQ(hall->items.get(1)->number, "02.1");
  ASSERT_EQ(hall->layout.count(), 2);
  mdefItemBinding* level = dynamic_cast<mdefItemBinding*>(hall->layout.get(0)->binding);
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(level->item, hall->items.get(1));  // the reading item's own parameter
  EXPECT_EQ(level->table, read.tables.get(1));
  EXPECT_EQ(level->controlType, 2);
  EXPECT_EQ(hall->layout.get(1)->binding, nullptr);
  EXPECT_EQ(hall->layout.get(1)->rect.x, 80);
  mdefVarNoType* chorus = read.programLists.get(0)->get(0);
  EXPECT_EQ(chorus->number, 513);
  EXPECT_EQ(chorus->name, "Chorus");
  EXPECT_EQ(dynamic_cast<mdefItemBinding*>(chorus->layout.get(0)->binding)->item, chorus->items.get(0));

  // Commands resolve in their own scopes; the code stored for "gain" (4)
  // comes back as 4.
  ASSERT_EQ(read.chCommands.count(), 4);
  for (int i = 0; i < 4; ++i) expectSameCommand(*read.chCommands.get(i), *original.chCommands.get(i));
  mdefChCommand* gain = read.chCommands.get(2);
  EXPECT_EQ(gain->id, 4);
  // The comparison is by pointer: chB and sysB both sit at position 1, so only the object tells
  // whether the right list was used.
  EXPECT_EQ(gain->segment, read.chSegments.get(1));
  EXPECT_EQ(gain->param, read.chSegments.get(1)->get(2));
  EXPECT_EQ(gain->outForm, read.chSegments.get(1)->outForms.get(2));
  EXPECT_EQ(read.chCommands.get(3)->segment, nullptr);
  mdefSysCommand* reset = read.sysCommands.get(0);
  EXPECT_EQ(reset->segment, read.sysSegments.get(1));
  EXPECT_EQ(reset->outForm, read.sysSegments.get(1)->outForms.get(0));

  // Command lists: section 1 in the system segments, 4 in the channel
  // segments, an unknown section in none.
  ASSERT_EQ(read.commandLists.count(), 3);
  // The first list has section 1, so position 1 gives sysB here, while the same position gives chB
  // in the list of section 4.
  EXPECT_EQ(read.commandLists.get(0)->get(0)->segment, read.sysSegments.get(1));
  mdefSetupBlock* extend = read.commandLists.get(1);
  EXPECT_EQ(extend->kind, 4);
  EXPECT_EQ(extend->text, "拡張");
  EXPECT_EQ(extend->get(0)->segment, read.chSegments.get(1));
  EXPECT_EQ(extend->get(0)->param, read.chSegments.get(1)->get(2));
  EXPECT_EQ(extend->get(0)->outForm, read.chSegments.get(1)->outForms.get(1));
  EXPECT_EQ(extend->get(0)->value, "64");
  EXPECT_EQ(extend->get(1)->segment, nullptr);

  // The strip: its width cut to two bytes comes back as such.
  ASSERT_EQ(read.chStrip.count(), 4);
  EXPECT_EQ(read.chStrip.get(0)->binding->kind, 1);
  mdefValueBinding* vol = dynamic_cast<mdefValueBinding*>(read.chStrip.get(2)->binding);
  ASSERT_NE(vol, nullptr);
  EXPECT_EQ(vol->segment, read.chSegments.get(1));
  EXPECT_EQ(vol->param, read.chSegments.get(1)->get(1));
  EXPECT_EQ(vol->outForm, read.chSegments.get(1)->outForms.get(1));
  EXPECT_EQ(vol->table, read.tables.get(0));
  EXPECT_EQ(vol->offset1, "ofs.n2");
  EXPECT_EQ(read.chStrip.get(2)->width, 300);
  EXPECT_EQ(read.chStrip.get(3)->binding, nullptr);

  // Pages of the three kinds with their selector triples and scopes.
  ASSERT_EQ(read.sysPages.count(), 2);
  mdefVarMsbLsbControl* bankPage = dynamic_cast<mdefVarMsbLsbControl*>(read.sysPages.get(1));
  ASSERT_NE(bankPage, nullptr);
  EXPECT_EQ(bankPage->name, "Reverb");
  EXPECT_EQ(bankPage->scope, 1);
  // The page must point to the very list held by the read definition, not to an equal one.
  EXPECT_EQ(bankPage->paramSet, read.bankLists.get(0));
  EXPECT_EQ(bankPage->segMap, read.segMaps.get(1));
  EXPECT_EQ(bankPage->selectSegment, read.sysSegments.get(1));
  EXPECT_EQ(bankPage->selectParam, read.sysSegments.get(1)->get(0));
  EXPECT_EQ(bankPage->selectBlock, read.commandLists.get(0));
  ASSERT_EQ(read.chPages.count(), 2);
  mdefVarNoControl* programPage = dynamic_cast<mdefVarNoControl*>(read.chPages.get(0));
  ASSERT_NE(programPage, nullptr);
  EXPECT_EQ(programPage->tone, read.tones.get(1));
  EXPECT_EQ(programPage->extended, 1);
  EXPECT_EQ(programPage->paramSet, read.programLists.get(0));
  EXPECT_EQ(programPage->segMap, nullptr);
  EXPECT_EQ(programPage->selectSegment, read.chSegments.get(0));
  EXPECT_EQ(programPage->selectParam, nullptr);
  // The page was given the second command list, so this finds a reader that ignores the position;
  // the bank page above uses the first.
  EXPECT_EQ(programPage->selectBlock, read.commandLists.get(1));
  mdefFixedControl* keys = dynamic_cast<mdefFixedControl*>(read.chPages.get(1));
  ASSERT_NE(keys, nullptr);
  EXPECT_EQ(keys->scope, 3);
  // Position 0 exists in all three segment lists, and only the page's scope leads to the note
  // segment.
  EXPECT_EQ(dynamic_cast<mdefValueBinding*>(keys->layout.get(0)->binding)->segment, read.noteSegments.get(0));
}

// Byte layouts of single records, as the format lays them out.
TEST(mdefMidiPanels, RecordLayouts) {
  mdefDef d;
  fillTargets(d);
  mdefSegment* sysB = d.sysSegments.get(1);
  mdefSegment* chA = d.chSegments.get(0);
  mdefSegment* chB = d.chSegments.get(1);
  // Positions are found through d, while the records themselves can stand on their own outside its
  // lists.
  RecordWriter w(&d);

  mdefSysCommand sys;
  fillCommand(&sys, 1, sysB, 0, 0, "Reset");
  mdefChCommand gain;
  // The id 4 is stored as 55, the only pair in these cases where the number in memory and in the
  // file differ for a known command.
  fillCommand(&gain, 4, chA, 1, -1, "Gain");
  mdefChCommand foreign;  // a system segment is no channel segment
  // The id 57 has no code in the file and is stored as 0. The segment is not found among the
  // channel segments, so its parameter and form are written as absent too, although both pointers
  // are set.
  fillCommand(&foreign, 57, sysB, 0, 0, "x");
  mdefSetupBlock extend(4, "ext", "");
  extend.append(step(chB, 2, 1, "64"));
  // Section 7 is unknown, so the code is stored as 0 and the step loses its three references; its
  // key text chB.0 and its value are still written.
  mdefSetupBlock unknown(7, "u", "");
  unknown.append(step(chB, 0, 0, ""));
  // The first 300 is the item number and fits its two bytes; the second is the msb, which has one
  // byte and is cut to 300 - 256 = 44.
  mdefVarMsbLsbType bankItem(300, "Hall", 300, 3);
  mdefListItem* level = bankItem.items.append(new mdefListItem("rev", "02", "Lv", "9"));
  // Coordinates are cut to two bytes: -1 becomes 0xFFFF and 70000 becomes 70000 - 65536 = 4464.
  qoRect rect(-1, 70000, 80, 40);
  // Control type 5 is stored as 0, while the item position 0 and the table position 1 are written
  // as usual.
  bankItem.layout.appendNew("L", &rect, listControl(5, level, d.tables.get(1)));
  mdefVarNoType programItem(7, "Ch");
  mdefValueBinding knob(1, chB, chB->get(2), nullptr, "e", "l", "h", "o1", "o2", d.tables.get(0));
  // The parameter and the form are set but the segment is not. Positions inside a segment mean
  // nothing without it, so all three are stored as absent.
  mdefValueBinding noSegment(2, nullptr, chB->get(0), chB->outForms.get(0), "", "", "", "", "", nullptr);
  // Scope 4 is stored as 0, while the extended flag 1 and the tone position 1 are kept.
  mdefFixedControl page(4, d.tones.get(1), 1, "P");

  // The lambdas hold references to the records above, so the table can only be used inside this
  // test. The expected bytes are spelled out by hand and not produced by the writer.
  const struct {
    const char* name;
    std::function<int(qoByteBuffer&)> write;
    PanelBytes expected;
  } cases[] = {
      {"system command", [&](qoByteBuffer& o) { return w.writeSysCommand(o, sys); },
       PanelBytes().u8(0).u8(1).ref(1).ref(0).text("2").text("0").text("127").text("ofs.n").text("-64")
           .text("Reset").ref(0)},
      {"channel command 4 stored as 55", [&](qoByteBuffer& o) { return w.writeChCommand(o, gain); },
       PanelBytes().u8(0).u8(55).ref(0).ref(1).text("2").text("0").text("127").text("ofs.n").text("-64")
           .text("Gain").ref(-1)},
      {"channel command on a system segment", [&](qoByteBuffer& o) { return w.writeChCommand(o, foreign); },
       PanelBytes().u8(0).u8(0).ref(-1).ref(-1).text("2").text("0").text("127").text("ofs.n").text("-64")
           .text("x").ref(-1)},
      {"command list of section 4", [&](qoByteBuffer& o) { return w.writeCommandList(o, extend); },
       PanelBytes().u8(0).u8(4).text("ext").text("").u16(1).u8(0).text("chB.2").text("64").ref(1).ref(2).ref(1)},
      {"command list of an unknown section", [&](qoByteBuffer& o) { return w.writeCommandList(o, unknown); },
       PanelBytes().u8(0).u8(0).text("u").text("").u16(1).u8(0).text("chB.0").text("").ref(-1).ref(-1).ref(-1)},
      {"bank item", [&](qoByteBuffer& o) { return w.writeBankItem(o, bankItem); },
       PanelBytes().u8(0).u16(300).text("Hall").u8(44).u8(3)
           .u8(0).u16(1).u8(0).text("rev").text("02").text("Lv").text("9")
           .u8(0).u16(1).u8(0).text("L").u16(0xFFFF).u16(70000 & 0xFFFF).u16(80).u16(40).u8(1)
           .u8(0).u16(4).u8(0).u8(0).ref(0).text("").text("0").text("100").text("ofs.n").text("").ref(1)},
      {"program item, its text first", [&](qoByteBuffer& o) { return w.writeProgramItem(o, programItem); },
       PanelBytes().u8(0).text("Ch").u16(7).u8(0).u16(0).u8(0).u16(0)},
      {"parameter control", [&](qoByteBuffer& o) { return w.writeElement(o, &knob, 2, nullptr); },
       PanelBytes().u8(0).u16(3).u8(0).u8(1).ref(1).ref(2).text("e").text("l").text("h").text("o1").text("o2")
           .ref(0).ref(-1)},
      {"parameter control without segment", [&](qoByteBuffer& o) { return w.writeElement(o, &noSegment, 2, nullptr); },
       PanelBytes().u8(0).u16(3).u8(0).u8(2).ref(-1).ref(-1).text("").text("").text("").text("").text("")
           .ref(-1).ref(-1)},
      {"fixed page of scope 4", [&](qoByteBuffer& o) { return w.writePage(o, &page); },
       PanelBytes().u8(0).u8(1).text("P").u8(0).u8(1).ref(1).u8(0).u8(0).u16(0)},
  };
  for (const auto& c : cases) {
    // A new buffer for each case, because the write methods append to what is already there.
    qoByteBuffer out;
    EXPECT_EQ(c.write(out), 0) << c.name;
    EXPECT_EQ(bytesOf(out), c.expected.b) << c.name;
  }
}

// The layouts of the edge cases through the whole file, and what they read
// back as.
TEST(mdefMidiPanels, EdgeCasesInTheFile) {
  mdefTestFolder folder;
  std::string path = folder.file("edge.mdef");

  // A channel column and an instrument selector without commands.
  mdefDef strip;
  strip.chStrip.appendNew("CH", 20, new mdefChannelBinding());
  strip.chStrip.appendNew("Inst", 90, new mdefInstBinding());
  ASSERT_EQ(mdefMidiEdit().save(path.c_str(), strip), 0);
  PanelBytes expected = fileWith([](PanelBytes& f) {
    // The strip is section 17, so the empty sections before it end at 16 and those after it begin
    // at 18.
    f.emptyLists(2, 16);
    f.u8(0).u16(2);
    // Label and width are followed by a 1 for "has an element", then the element's version and its
    // two-byte kind 1; a channel column adds just one more byte of its own.
    f.u8(0).text("CH").u16(20).u8(1).u8(0).u16(1).u8(0);
    // The last three zeros are the selector's three absent commands, one byte each.
    f.u8(0).text("Inst").u16(90).u8(1).u8(0).u16(2).u8(0).u8(0).u8(0).u8(0);
    f.emptyLists(18, 22);
  });
  EXPECT_EQ(mdefBytesOf(path), expected.b);
  mdefDef read;
  ASSERT_EQ(mdefMidi().load(path.c_str(), read), 0);
  ASSERT_EQ(read.chStrip.count(), 2);
  mdefInstBinding* selector = dynamic_cast<mdefInstBinding*>(read.chStrip.get(1)->binding);
  ASSERT_NE(selector, nullptr);
  EXPECT_EQ(selector->pcCommand, nullptr);
  EXPECT_EQ(selector->bankMsbCommand, nullptr);
  EXPECT_EQ(selector->bankLsbCommand, nullptr);
  // Absent commands must not leave empty copies behind in the definition.
  EXPECT_EQ(read.selectorCommands.count(), 0);
  EXPECT_EQ(read.chStrip.get(0)->binding->kind, 1);

  // An empty fixed page; a bank page whose list the definition does not
  // hold, with a parameter control whose segment is none.
  mdefDef pages;
  pages.sysPages.append(new mdefFixedControl(1, nullptr, 0, "Empty"));
  // This list is not added to pages.bankLists, so the writer finds no position for it and stores
  // the reference as absent.
  mdefVarMsbLsbParamSet stray("stray");
  mdefVarMsbLsbControl* bankPage = new mdefVarMsbLsbControl(2, nullptr, 1, "Bank", &stray, nullptr);
  qoRect rect(8, 16, 64, 32);
  mdefSegment straySegment("s", "s");
  // The parameter belongs to a segment outside the definition, and the control names no segment at
  // all; the control must be stored without parameter or form.
  mdefParam* strayParam = straySegment.append(new mdefParam("p", "p", "n", ""));
  bankPage->layout.appendNew("K", &rect, new mdefValueBinding(1, nullptr, strayParam, nullptr, "", "", "", "", "", nullptr));
  pages.chPages.append(bankPage);
  ASSERT_EQ(mdefMidiEdit().save(path.c_str(), pages), 0);
  expected = fileWith([](PanelBytes& f) {
    // System pages are section 21 and channel pages section 22, so everything up to 20 is empty.
    f.emptyLists(2, 20);
    f.u8(0).u16(1).u8(0).u8(1).text("Empty").u8(1).u8(0).u8(0).u8(0).u8(0).u16(0);
    // The page record starts with version, kind 2, label, scope 2 and extended 1, followed by an
    // absent tone.
    f.u8(0).u16(1).u8(0).u8(2).text("Bank").u8(2).u8(1).u8(0);
    f.u8(0).u8(0).u8(0).u8(0).u8(0).u8(0);  // list, map and the selector triple absent
    f.u8(0).u16(1).u8(0).text("K").u16(8).u16(16).u16(64).u16(32).u8(1);
    f.u8(0).u16(3).u8(0).u8(1).u8(0).u8(0).text("").text("").text("").text("").text("").u8(0).u8(0);
  });
  EXPECT_EQ(mdefBytesOf(path), expected.b);
  mdefDef readPages;
  ASSERT_EQ(mdefMidi().load(path.c_str(), readPages), 0);
  ASSERT_EQ(readPages.sysPages.count(), 1);
  EXPECT_EQ(readPages.sysPages.get(0)->classCode, 1);
  EXPECT_EQ(readPages.sysPages.get(0)->name, "Empty");
  mdefVarMsbLsbControl* readBank = dynamic_cast<mdefVarMsbLsbControl*>(readPages.chPages.get(0));
  ASSERT_NE(readBank, nullptr);
  // What was stored as absent comes back as null; the load does not treat a bank page without its
  // list as an error.
  EXPECT_EQ(readBank->paramSet, nullptr);
  mdefValueBinding* control = dynamic_cast<mdefValueBinding*>(readBank->layout.get(0)->binding);
  ASSERT_NE(control, nullptr);
  EXPECT_EQ(control->segment, nullptr);
  EXPECT_EQ(control->param, nullptr);
  EXPECT_EQ(control->outForm, nullptr);
  EXPECT_EQ(readBank->layout.get(0)->rect.width, 64);
}

// A command list's section picks the segment list its commands' positions
// are read in: position 0 names another segment in each list.
TEST(mdefMidiPanels, ACommandListResolvesInTheScopeOfItsSection) {
  mdefDef d;
  fillTargets(d);
  // Sections 1 and 2 look in the system segments, and 3, 4 and 6 in the channel segments. Sections
  // 0 and 9 look nowhere, so their steps get no references.
  const struct {
    int section;
    mdefSegment* expected;
  } cases[] = {{1, d.sysSegments.get(0)}, {2, d.sysSegments.get(0)}, {3, d.chSegments.get(0)},
               {4, d.chSegments.get(0)},  {6, d.chSegments.get(0)},  {0, nullptr},
               {9, nullptr}};
  for (const auto& c : cases) {
    PanelBytes record;
    // One step with segment position 0, parameter 1 and form 1: for section 1 that is sysA with
    // sysA.1, for section 3 chA with chA.1.
    record.u8(0).u8(c.section).text("n").text("t").u16(1).u8(0).text("l").text("v").ref(0).ref(1).ref(1);
    qoMemReader in(record.b.data(), (int)record.b.size());
    mdefSetupBlock block;
    ASSERT_EQ(RecordReader(&d).readCommandList(in, block), 0) << c.section;
    ASSERT_EQ(block.count(), 1);
    // The unknown section 9 is read as 0 and not kept as it was.
    EXPECT_EQ(block.kind, c.section == 9 ? 0 : c.section);
    mdefSetupStep* s = block.get(0);
    EXPECT_EQ(s->segment, c.expected) << c.section;
    EXPECT_EQ(s->param, c.expected ? c.expected->get(1) : nullptr) << c.section;
    EXPECT_EQ(s->outForm, c.expected ? c.expected->outForms.get(1) : nullptr) << c.section;
    EXPECT_EQ(in.position, (int)record.b.size()) << c.section;  // dependent positions read all the same
  }
}

// A list control holds a position in its item's parameter list; on a page
// or in the strip there is no such list, and it reads with no parameter.
TEST(mdefMidiPanels, AListControlOutsideAnItemGetsNoParameter) {
  mdefDef d;
  mdefListItemList params;
  params.append(new mdefListItem("a", "01", "A", "1"));
  params.append(new mdefListItem("a", "02", "B", "2"));
  PanelBytes element;
  // Element kind 4 is the list control; it has control type 3 and points to position 1 of the
  // parameter list.
  element.u8(0).u16(4).u8(0).u8(3).ref(1).text("t").text("").text("").text("").text("").ref(-1);
  // The same bytes are read with a list and without one. Both entries are cast so that the braces
  // hold a single pointer type.
  for (const mdefListItemList* list : {(const mdefListItemList*)&params, (const mdefListItemList*)nullptr}) {
    qoMemReader in(element.b.data(), (int)element.b.size());
    mdefKind* read = nullptr;
    ASSERT_EQ(RecordReader(&d).readElement(in, &read, 2, list), 0);
    mdefItemBinding* control = dynamic_cast<mdefItemBinding*>(read);
    ASSERT_NE(control, nullptr);
    // Position 1 gives the second parameter; without a list the position is still consumed, as the
    // end position below shows.
    EXPECT_EQ(control->item, list ? params.get(1) : nullptr);
    EXPECT_EQ(control->controlType, 3);
    EXPECT_EQ(control->text, "t");
    EXPECT_EQ(in.position, (int)element.b.size());
    // readElement hands a new object to the caller, and no layout takes it over here, so the test
    // must free it.
    delete read;
  }
  // Written from a page: stored absent.
  mdefItemBinding onPage;
  onPage.item = params.get(0);
  qoByteBuffer out;
  // With a null parameter list there is nothing to find the item in, although the control does
  // point to one.
  ASSERT_EQ(RecordWriter(&d).writeListControl(out, onPage, nullptr), 0);
  // Byte 0 is the version and byte 1 the control type, so byte 2 says whether a position follows.
  EXPECT_EQ(bytesOf(out)[2], 0);
}

// The selector's commands are stored as copies; reading makes new ones,
// apart from the channel command list, owned by the definition, and a
// reset or a new load frees them.
TEST(mdefMidiPanels, SelectorCommandsComeBackAsCopiesTheDefinitionOwns) {
  mdefTestFolder folder;
  std::string path = folder.file("selector.mdef");
  mdefDef d;
  mdefChCommand* pc = d.chCommands.append(fillCommand(new mdefChCommand(), 3, nullptr, -1, -1, "PC"));
  mdefChCommand* msb = d.chCommands.append(fillCommand(new mdefChCommand(), 1, nullptr, -1, -1, "MSB"));
  mdefChCommand* lsb = d.chCommands.append(fillCommand(new mdefChCommand(), 2, nullptr, -1, -1, "LSB"));
  d.chStrip.appendNew("Inst", 90, new mdefInstBinding(pc, msb, lsb));
  // Both selectors share one lsb command. Three commands in the first and one in the second make
  // the four copies expected after loading.
  d.chStrip.appendNew("Inst2", 90, new mdefInstBinding(nullptr, nullptr, lsb));
  ASSERT_EQ(mdefMidiEdit().save(path.c_str(), d), 0);

  mdefDef read;
  // The second pass loads into the definition already filled by the first; copies that were kept
  // and not replaced would make eight.
  for (int load = 0; load < 2; ++load) {
    ASSERT_EQ(mdefMidi().load(path.c_str(), read), 0);
    // The copies must not join the channel commands, or every save and load would make that list
    // longer.
    ASSERT_EQ(read.chCommands.count(), 3);
    ASSERT_EQ(read.selectorCommands.count(), 4) << load;  // a new load replaces the copies
    mdefInstBinding* selector = dynamic_cast<mdefInstBinding*>(read.chStrip.get(0)->binding);
    ASSERT_NE(selector, nullptr);
    mdefChCommand* copies[3] = {selector->pcCommand, selector->bankMsbCommand, selector->bankLsbCommand};
    const mdefChCommand* originals[3] = {pc, msb, lsb};
    for (int i = 0; i < 3; ++i) {
      ASSERT_NE(copies[i], nullptr);
      EXPECT_EQ(read.chCommands.indexOf(copies[i]), -1);
      // Copies are collected in the order pc, msb, lsb, one selector after the other. The second
      // selector's only command is therefore at position 3.
      EXPECT_EQ(read.selectorCommands.get(i), copies[i]);
      expectSameCommand(*copies[i], *originals[i]);
    }
    mdefInstBinding* second = dynamic_cast<mdefInstBinding*>(read.chStrip.get(1)->binding);
    EXPECT_EQ(second->pcCommand, nullptr);
    EXPECT_NE(second->bankLsbCommand, selector->bankLsbCommand);  // each selector its own copy
    EXPECT_EQ(second->bankLsbCommand, read.selectorCommands.get(3));
  }
  // Saved again, the copies give the same file.
  std::string again = folder.file("again.mdef");
  // The commands are written by value inside the selector, so it makes no difference to the file
  // that they are now separate objects.
  ASSERT_EQ(mdefMidiEdit().save(again.c_str(), read), 0);
  EXPECT_EQ(mdefBytesOf(again), mdefBytesOf(path));
  read.reset();
  EXPECT_EQ(read.selectorCommands.count(), 0);
}

// Reading: a page of a kind other than 1 to 3 ends the load with 20015,
// the pages before it kept; an element of an unknown kind is no element
// and the reading goes on after it.
TEST(mdefMidiPanels, UnknownKindsWhileReading) {
  mdefTestFolder folder;
  std::string path = folder.file("kinds.mdef");
  // Ten bytes make one complete page, so it can be put before and after the bad one without
  // shifting anything.
  const int fixedPage[] = {0, 1, 0, 2, 0, 0, 0, 0, 0, 0};  // kind 1, empty label, scope 2, no controls
  // 0 and 4 are the values just outside the known kinds, and 255 is the largest the byte can hold.
  for (int pageKind : {0, 4, 255}) {
    PanelBytes f = fileWith([&](PanelBytes& b) {
      b.emptyLists(2, 21);
      // Three pages are announced: a good one, the unknown one and another good one.
      b.u8(0).u16(3);
      for (int v : fixedPage) b.u8(v);
      b.u8(0).u8(pageKind).text("never read");
      for (int v : fixedPage) b.u8(v);
    });
    mdefWriteBytes(path, f.b);
    mdefDef d;
    EXPECT_EQ(mdefMidi().load(path.c_str(), d), mdefFileFormat::kUnknownPageRead) << pageKind;
    // Exactly one page is kept: the one before the error stays, and the valid one after it is not
    // reached.
    EXPECT_EQ(d.chPages.count(), 1) << pageKind;
  }

  // Element kinds 0 and 7 in two cells of a fixed page, a channel column
  // in the third: no element, no error, the column read.
  PanelBytes f = fileWith([](PanelBytes& b) {
    b.emptyLists(2, 20);
    b.u8(0).u16(1).u8(0).u8(1).text("F").u8(1).u8(0).u8(0).u8(0);
    b.u8(0).u16(3);
    // An unknown element consists of its version and kind alone, so the next cell must start right
    // after the kind. The reader takes no further bytes for it.
    b.u8(0).text("a").u16(1).u16(2).u16(3).u16(4).u8(1).u8(0).u16(0);
    b.u8(0).text("b").u16(1).u16(2).u16(3).u16(4).u8(1).u8(0).u16(7);
    // The kind 1 column has one byte more than the unknown elements. It is read correctly only if
    // the two cells before it ended where they should.
    b.u8(0).text("c").u16(1).u16(2).u16(3).u16(4).u8(1).u8(0).u16(1).u8(0);
    b.emptyLists(22, 22);
  });
  mdefWriteBytes(path, f.b);
  mdefDef d;
  ASSERT_EQ(mdefMidi().load(path.c_str(), d), 0);
  mdefFixedControl* page = dynamic_cast<mdefFixedControl*>(d.sysPages.get(0));
  ASSERT_NE(page, nullptr);
  // Cells with unknown elements stay in the layout without a control, so the third cell keeps its
  // place.
  ASSERT_EQ(page->layout.count(), 3);
  EXPECT_EQ(page->layout.get(0)->binding, nullptr);
  EXPECT_EQ(page->layout.get(1)->binding, nullptr);
  ASSERT_NE(page->layout.get(2)->binding, nullptr);
  EXPECT_EQ(page->layout.get(2)->binding->kind, 1);
  EXPECT_EQ(page->layout.get(2)->label, "c");
}

// Writing: an element or a page this format has no record for stops the
// save with its code after the record's first bytes; no file is made and
// an earlier file stays as it was.
TEST(mdefMidiPanels, UnknownKindsStopTheSaveAndWriteNoFile) {
  mdefTestFolder folder;
  qoRect rect(0, 0, 10, 10);
  const struct {
    const char* name;
    std::function<void(mdefDef&)> fill;
    int code;
  } cases[] = {
      {"strip element of the base class",
       [](mdefDef& d) { d.chStrip.appendNew("x", 1, new mdefKind()); }, 20011},
      {"page control of the base class",
       [&](mdefDef& d) {
         // The bad control sits inside a page, so its code has to pass up through the layout and
         // the page list to the save.
         mdefFixedControl* page = new mdefFixedControl(1, nullptr, 0, "p");
         page->layout.appendNew("x", &rect, new mdefKind());
         d.sysPages.append(page);
       },
       20011},
      {"bank item control of the base class",
       [&](mdefDef& d) {
         // The deepest case: the control is in a cell of an item of a bank list, and the same code
         // must arrive unchanged.
         mdefVarMsbLsbParamSet* set = d.bankLists.append(new mdefVarMsbLsbParamSet("b"));
         set->append(new mdefVarMsbLsbType(1, "t", 0, 0))->layout.appendNew("x", &rect, new mdefKind());
       },
       20011},
      {"page of the base class", [](mdefDef& d) { d.chPages.append(new mdefControlBase(4)); }, 20012},
      {"page of class 0", [](mdefDef& d) { d.sysPages.append(new mdefControlBase()); }, 20012},
      {"fixed page of another class code",
       [](mdefDef& d) {
         // The object is a real fixed page, but its class code is overwritten. The save refuses
         // it, so the C++ type alone does not make a page writable.
         mdefFixedControl* page = new mdefFixedControl(1, nullptr, 0, "p");
         page->classCode = 5;
         d.chPages.append(page);
       },
       20012},
  };
  for (const auto& c : cases) {
    mdefDef d;
    c.fill(d);
    // The same name serves every case, which works only because no case may create the file.
    std::string fresh = folder.file("fresh.mdef");
    EXPECT_EQ(mdefMidiEdit().save(fresh.c_str(), d), c.code) << c.name;
    EXPECT_EQ(GetFileAttributesA(fresh.c_str()), INVALID_FILE_ATTRIBUTES) << c.name;
    std::string old = folder.file("old.mdef");
    // Three recognisable bytes stand in for an earlier file; a save that opened the target before
    // all records were built would change them.
    mdefWriteBytes(old, MdefBytes{1, 2, 3});
    EXPECT_EQ(mdefMidiEdit().save(old.c_str(), d), c.code) << c.name;
    EXPECT_EQ(mdefBytesOf(old), (MdefBytes{1, 2, 3})) << c.name;
  }

  // Where the record stops: after the element's version and kind, after
  // the page's common part.
  mdefDef d;
  // The tone is added so that the page's reference has position 0 to be found at.
  d.tones.append(new mdefTone(1, "t", "t", "t"));
  RecordWriter w(&d);
  qoByteBuffer element;
  mdefKind base;
  EXPECT_EQ(w.writeElement(element, &base, 2, nullptr), 20011);
  // The version byte and the two-byte kind 0 of the base class are already in the buffer when the
  // error is returned; the buffer is not rolled back.
  EXPECT_EQ(bytesOf(element), (MdefBytes{0, 0, 0}));
  qoByteBuffer page;
  mdefControlBase other(4);
  other.name = "N";
  other.scope = 2;
  other.tone = d.tones.get(0);
  EXPECT_EQ(w.writePage(page, &other), 20012);
  // The class code 4 is stored as 0, and label, scope, extended flag and tone follow before the
  // writer stops.
  EXPECT_EQ(bytesOf(page), PanelBytes().u8(0).u8(0).text("N").u8(2).u8(0).ref(0).b);
}

// A file of these sections cut at every byte: each cut answers 20002 past
// the header, and nothing half read is kept.
TEST(mdefMidiPanels, ACutAnywhereIsRefused) {
  mdefTestFolder folder;
  mdefDef d;
  mdefChCommand* pc = d.chCommands.append(fillCommand(new mdefChCommand(), 3, nullptr, -1, -1, "PC"));
  // One command is used in two places of the selector, which makes two separate copies on reading.
  d.chStrip.appendNew("Inst", 90, new mdefInstBinding(pc, pc, nullptr));
  mdefVarNoParamSet* set = d.programLists.append(new mdefVarNoParamSet("p"));
  mdefVarNoType* type = set->append(new mdefVarNoType(1, "t"));
  qoRect rect(1, 2, 3, 4);
  // The item is appended inside the call and the control points to it, so the type's layout refers
  // to its own first parameter.
  type->layout.appendNew("c", &rect, listControl(1, type->items.append(new mdefListItem("p", "1", "l", "v")), nullptr));
  d.commandLists.append(new mdefSetupBlock(3, "b", "t"))->append(step(nullptr, 0, -1, "1"));
  mdefVarNoControl* page = new mdefVarNoControl(2, nullptr, 0, "pg", set, nullptr);
  // The page refers to the command list and the program list, so cuts also fall among its
  // references.
  page->selectBlock = d.commandLists.get(0);
  page->layout.appendNew("col", &rect, new mdefChannelBinding());
  d.chPages.append(page);
  d.sysCommands.append(fillCommand(new mdefSysCommand(), 1, nullptr, -1, -1, "R"));
  std::string whole = folder.file("whole.mdef");
  ASSERT_EQ(mdefMidiEdit().save(whole.c_str(), d), 0);
  MdefBytes bytes = mdefBytesOf(whole);
  mdefDef full;
  // The uncut file must load first; only then do the failures below come from the cutting.
  ASSERT_EQ(mdefMidi().load(whole.c_str(), full), 0);
  ASSERT_EQ(full.selectorCommands.count(), 2);

  std::string cut = folder.file("cut.mdef");
  // Starts with the bare header and ends one byte short of the whole file, so that even a single
  // missing last byte has to be noticed.
  for (size_t n = 14; n < bytes.size(); ++n) {
    mdefWriteBytes(cut, MdefBytes(bytes.begin(), bytes.begin() + n));
    // A new definition for each length, so nothing left from a longer or shorter cut can hide a
    // half-read entry.
    mdefDef r;
    ASSERT_EQ(mdefMidi().load(cut.c_str(), r), 20002) << n;
    // Whatever was kept was kept whole.
    if (r.chStrip.count() == 1) {
      // The msb is the second command of the selector. Finding a strip entry without it would mean
      // the entry was added before its record was complete.
      mdefInstBinding* selector = dynamic_cast<mdefInstBinding*>(r.chStrip.get(0)->binding);
      ASSERT_NE(selector, nullptr) << n;
      EXPECT_NE(selector->bankMsbCommand, nullptr) << n;
    }
    // The copies must go together with the selector they belong to: a cut between the two commands
    // may leave none, but never one.
    EXPECT_EQ(r.selectorCommands.count(), r.chStrip.count() ? 2 : 0) << n;
    if (r.chPages.count() == 1) {
      EXPECT_EQ(dynamic_cast<mdefVarNoControl*>(r.chPages.get(0))->layout.count(), 1) << n;
    }
    if (r.programLists.count() == 1) {
      // A program list may enter the definition only when its item and that item's cells are
      // complete.
      EXPECT_EQ(r.programLists.get(0)->get(0)->layout.count(), 1) << n;
    }
  }
}

// Counts are checked against the bytes left before anything is made, and
// a list too long for its two bytes is refused when writing.
TEST(mdefMidiPanels, CountsBeyondTheFileOrTheField) {
  mdefTestFolder folder;
  std::string path = folder.file("count.mdef");
  // Each count claims far more entries than there are bytes left: 65535 bank items, 40000 steps
  // and 60000 pages, with next to nothing behind them.
  const struct {
    const char* name;
    std::function<void(PanelBytes&)> lists;
  } cases[] = {
      {"bank items", [](PanelBytes& b) { b.emptyLists(2, 8).u8(0).u16(1).u8(0).text("b").text("").u16(0xFFFF); }},
      {"command steps",
       [](PanelBytes& b) { b.emptyLists(2, 19).u8(0).u16(1).u8(0).u8(1).text("").text("").u16(40000); }},
      {"pages", [](PanelBytes& b) { b.emptyLists(2, 20).u8(0).u16(60000).u8(0).u8(1); }},
  };
  for (const auto& c : cases) {
    PanelBytes f = fileWith(c.lists);
    mdefWriteBytes(path, f.b);
    mdefDef d;
    EXPECT_EQ(mdefMidi().load(path.c_str(), d), 20002) << c.name;
    // For bank items and steps the bad count is inside a record, so the list around it must be
    // dropped as well.
    EXPECT_EQ(d.bankLists.count() + d.commandLists.count() + d.sysPages.count(), 0) << c.name;
  }
  mdefDef d;
  mdefSetupBlock* block = d.commandLists.append(new mdefSetupBlock(1, "long", ""));
  // 65536 steps are one more than a two-byte count can hold; cut to two bytes the count would be
  // 0.
  for (int i = 0; i < 65536; ++i) block->append(new mdefSetupStep());
  EXPECT_EQ(mdefMidiEdit().save(path.c_str(), d), mdefFileFormat::kListTooLong);
  // One step less gives 65535, or 0xFFFF, the largest count that fits, and the same definition can
  // now be saved.
  block->removeAt(0);
  EXPECT_EQ(mdefMidiEdit().save(path.c_str(), d), 0);
}

}  // namespace mdefMidiPanelsTest
