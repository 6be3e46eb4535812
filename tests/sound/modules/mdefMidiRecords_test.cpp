// The records of the information, instrument and parameter sections of a
// module definition file: exclusive formats, value tables, offset tables,
// segments with their parameters and output forms, segment maps, tones,
// groups, programs with their keys and references, virtual instruments
// and percussion.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "../../base/core/qoTraceCapture.h"
#include "mdefExFormat.h"
#include "mdefFileFormat.h"
#include "mdefGroup.h"
#include "mdefMidi.h"
#include "mdefMidiEdit.h"
#include "mdefOffset.h"
#include "mdefOutForm.h"
#include "mdefParam.h"
#include "mdefSegMap.h"
#include "mdefSegment.h"
#include "mdefTable.h"
#include "mdefTestUtil.h"
#include "mdefTone.h"
#include "mdefVInst.h"
#include "mdefVPerc.h"
#include "qoMemReader.h"

namespace {

// A little-endian byte builder for records written by hand.
struct RecBytes {
  // Each method appends to this buffer and returns the builder, so one record can be written as a
  // single chain in file order.
  MdefBytes b;
  // The cast keeps the low eight bits, so an int that is too wide wraps as the narrow file fields
  // do: 300 becomes 44.
  RecBytes& u8(int v) {
    b.push_back((unsigned char)v);
    return *this;
  }
  // The low byte goes first, so 513 (0x0201) is written as 01 02. Bits above the sixteenth are
  // dropped.
  RecBytes& u16(int v) { return u8(v & 0xFF).u8((v >> 8) & 0xFF); }
  // The upper half is shifted as unsigned, so a negative value gives its two's complement bytes:
  // -1 becomes FF FF FF FF.
  RecBytes& i32(int v) { return u16(v & 0xFFFF).u16(((unsigned)v >> 16) & 0xFFFF); }
  // One length byte and then the raw bytes, with no terminator. The length must not pass 255,
  // because 256 would be written as length 0 with 256 bytes after it and every later field would
  // be read from the wrong place.
  RecBytes& text(const std::string& t) {
    u8((int)t.size());
    for (char c : t) u8((unsigned char)c);
    return *this;
  }
  // A reference is a presence byte and, when that is 1, the position of the target in its list. A
  // negative position writes the single byte 0 with nothing after it, so an absent reference is
  // shorter than a present one. 0xFFFF is a positive int here and is written as a present
  // position.
  RecBytes& ref16(int position) { return position < 0 ? u8(0) : u8(1).u16(position); }
  RecBytes& ref32(int position) { return position < 0 ? u8(0) : u8(1).i32(position); }
  RecBytes& add(const RecBytes& other) {
    b.insert(b.end(), other.b.begin(), other.b.end());
    return *this;
  }
};

// A whole file of a fresh definition whose sections listed in parts hold
// the given bytes (version byte and count included); every other section
// is an empty list.
MdefBytes recFileWith(const std::vector<std::pair<int, RecBytes>>& parts) {
  // The bytes from here to the section loop must equal what the writer makes of a default mdefDef,
  // because the layout test compares whole files. A changed default there needs the same change
  // here.
  RecBytes f;
  for (int i = 0; i < 12; ++i) f.u8(mdefFileFormat::kMagic[i]);
  f.u16(0).u8(0);
  f.u8(0).text("新規 MIDI 音源").u16(1).u16(0).text("NewMIDI").i32(0);
  f.u8(0);
  for (int i = 0; i < 6; ++i) f.u8(0);
  f.i32(1).u8(16).u8(31).u8(1).u8(1).u8(1);
  for (int i = 0; i < 9; ++i) f.u8(0);
  // Sections go out in ascending number whatever order parts lists them in. A part numbered
  // outside 2 to 22 would be dropped silently.
  for (int s = 2; s <= 22; ++s) {
    bool given = false;
    for (const auto& part : parts)
      if (part.first == s) {
        f.add(part.second);
        given = true;
      }
    // An empty section is a version byte and a zero count, but the width of the count depends on
    // the section: 5 bytes in all for a 4-byte count, 3 for a 2-byte one. The wrong width would
    // shift every section after it.
    if (!given) mdefFileFormat::countsInFourBytes(s) ? f.u8(0).i32(0) : f.u8(0).u16(0);
  }
  return f.b;
}

// Saves under one fixed name in the test's folder, so a second call replaces the first file and
// earlier output has to be kept through the returned bytes. The save code is reported only when
// result is given, and the file is read back whatever the code was.
MdefBytes recSaved(mdefTestFolder& folder, const mdefDef& d, int* result = nullptr) {
  std::string path = folder.file("saved.mdef");
  int code = mdefMidiEdit().save(path.c_str(), d);
  if (result) *result = code;
  return mdefBytesOf(path);
}

// Uses a file name of its own, so loading hand-made bytes leaves the output of recSaved alone. It
// returns the load code, and d holds whatever was read before a failure.
int recLoad(mdefTestFolder& folder, const MdefBytes& bytes, mdefDef& d) {
  std::string path = folder.file("load.mdef");
  mdefWriteBytes(path, bytes);
  return mdefMidi().load(path.c_str(), d);
}

// 255 is the longest text a one-byte length can announce, so this one must pass through a save
// uncut.
std::string rec255() {
  // 127 double-byte characters and one single byte: exactly 255 bytes.
  std::string text;
  for (int i = 0; i < 127; ++i) text += "\x82\xA0";
  return text + "z";
}

// Sets every text and number field whatever the kind is, so a test can see which of them the
// writer leaves out. The four reference fields stay as the constructor made them. The form is a
// bare allocation, which callers hand to an outForms list.
mdefOutForm* recForm(int kind, const char* name) {
  mdefOutForm* form = new mdefOutForm();
  form->kind = kind;
  form->name = name;
  form->label = (std::string("label of ") + name).c_str();
  form->option = "m.fade";
  form->controller = "7";
  form->paramNumber[0] = "h:01";
  form->paramNumber[1] = "drum";
  form->dataForm = 2;
  form->exParts[0] = "40 01";
  form->exParts[1] = "10";
  form->exParts[2] = "n";
  return form;
}

// A form with only the fields its kind stores set, so it comes back whole.
mdefOutForm* recStoredForm(int kind, const char* name) {
  mdefOutForm* form = recForm(kind, name);
  // The conditions from here on mirror what each kind stores. Kind 5 keeps the controller, kinds 6
  // and 7 the parameter number and data form, kinds 8 and up the first and third exclusive parts,
  // and kinds 12 and up the middle part too. Kind 9, for example, keeps parts 0 and 2, and kind 13
  // keeps all three. A field left set by mistake would come back empty and fail the round trip.
  if (kind != 5) form->controller = "";
  if (kind != 6 && kind != 7) {
    form->paramNumber[0] = form->paramNumber[1] = "";
    form->dataForm = 0;
  }
  if (kind < 8) form->exParts[0] = form->exParts[2] = "";
  if (kind < 12) form->exParts[1] = "";
  return form;
}

// Every record kind of these sections, every output form kind, a none
// output form, references present and absent (one to a group outside the
// definition), texts of 0 and 255 bytes.
void recFillAll(mdefDef& d) {
  d.exFormats.append(new mdefExFormat())->set("roland", "F0 41 dev 42 12 { a data } sum F7");
  d.exFormats.append(new mdefExFormat())->set("", "");

  mdefTable* onOff = d.tables.appendNew("onoff");
  onOff->appendNew(0, "OFF");
  onOff->appendNew(1, "ON");
  // A negative number below the 16-bit range shows that item numbers keep all four bytes and their
  // sign.
  onOff->appendNew(-70000, rec255().c_str());
  d.tables.appendNew("");

  d.offsetTables.appendNew("ch", 0, 15, "10", "01");  // items generated
  mdefOffset* port = d.offsetTables.appendNew("port", 1, 2, "", "");
  port->base = "base";
  port->step = "step";
  // The highest number that fits the 2-byte item field.
  port->appendNew(65535, "7F 7F");
  port->appendNew(0, "");
  d.offsetTables.appendNew("note", 0, 0, "", "");

  mdefSegment* sys = d.sysSegments.append(new mdefSegment("System", "sys.common"));
  sys->append(new mdefParam("vol", "Volume", "n", "h:7F"));
  mdefParam* varParam = sys->append(new mdefParam("name", "", "t*8", ""));
  varParam->variable = 1;
  // Thirteen forms, named f3 to f15 after their kinds, so that a test can find one by name even
  // after the none entry has shifted positions.
  for (int kind = 3; kind <= 15; ++kind) {
    mdefOutForm* form = sys->outForms.append(recStoredForm(kind, ("f" + std::to_string(kind)).c_str()));
    // The references each kind stores: one absent among them.
    int tail = kind >= 12 ? kind - 4 : kind;
    // Kinds 12 to 15 store the same references as kinds 8 to 11, which is why tail folds them
    // together: kind 13 is handled as 9. The modulo spreads the targets over the list, so a
    // mixed-up position shows. Kind 15, for example, gets format 15 % 2 = 1.
    if (tail >= 8) form->exFormat = d.exFormats.get(kind % 2);
    // Of these kinds, 9 and 13 have a port table: table 0 for kind 9 and table 1 for kind 13.
    if (tail == 9) form->portOffset = d.offsetTables.get(kind % 3);
    if (tail >= 9) form->channelOffset = d.offsetTables.get((kind + 1) % 3);
    // Kinds 11 and 15 have a note table. Kind 11 is given none, so both the absent and the present
    // form of the reference are written.
    if (tail == 11) form->noteOffset = kind == 11 ? nullptr : d.offsetTables.get(2);
  }
  // The entry goes between f6 and f7, so f7 and the later forms each move up by one and the list
  // has 14 entries.
  sys->outForms.items.insert(4, nullptr);  // a none entry keeps its place
  d.chSegments.append(new mdefSegment("", ""));
  mdefSegment* note = d.noteSegments.append(new mdefSegment("Drum", "note.drum"));
  note->append(new mdefParam("level", "Level", "n", ""));
  note->outForms.append(recStoredForm(5, "level"));

  mdefSegMap* map = d.segMaps.append(new mdefSegMap("bank.map"));
  map->text = "Bank";
  map->append(new mdefSegMapPair("a", "sys.common"));
  map->append(new mdefSegMapPair("", ""));
  d.segMaps.append(new mdefSegMap(""));

  d.tones.append(new mdefTone(1, "piano", "Pf", "Piano"));
  d.tones.append(new mdefTone(2, "drum", "Dr", "Drums"));
  d.tones.append(new mdefTone(0, "", "", ""));

  d.instGroups.appendNew(1, "Piano", "Piano family");
  d.instGroups.appendNew(-3, "", "");
  d.fileGroups.appendNew(17, "Cat", "Category");

  mdefProgram* grand = d.addProgram(1, 0, 0, 0, "Grand");
  grand->group = d.instGroups.get(1);
  grand->category = d.fileGroups.get(0);
  grand->tone = d.tones.get(2);
  grand->flag = 3;
  d.addProgram(2, 127, 120, 1, "")->keys.append(new mdefKey(36, "BD", "Bass Drum"));
  // Static because the program keeps a bare pointer to the group after this function returns. The
  // group is in neither list of the definition, so it has no position that could be stored.
  static mdefGroup outside(9, "Out", "Outside");
  d.addProgram(1, 5, 0, 0, "outside")->group = &outside;

  d.virtualInsts.append(new mdefVInst(1, 1, 0, 0, 0));
  d.virtualInsts.append(new mdefVInst(192, 2, 127, 121, 3));
  d.virtualPercs.append(new mdefVPerc(130, 2, 0, 120, 0, 36));
  d.virtualPercs.append(new mdefVPerc(35, 1, 255, 1, 2, 127));
}

void recExpectSameForm(const mdefDef& da, const mdefOutForm* a, const mdefDef& db, const mdefOutForm* b) {
  // A fatal assertion in a helper leaves only that helper. The segment loop that called it goes on
  // to the next form, so one failure does not hide the others. After this check, a null a means
  // that b is null too.
  ASSERT_EQ(a == nullptr, b == nullptr);
  if (!a) return;
  EXPECT_EQ(a->kind, b->kind);
  EXPECT_EQ(a->name, b->name);
  EXPECT_EQ(a->label, b->label);
  EXPECT_EQ(a->option, b->option);
  EXPECT_EQ(a->controller, b->controller) << a->kind;
  EXPECT_EQ(a->paramNumber[0], b->paramNumber[0]) << a->kind;
  EXPECT_EQ(a->paramNumber[1], b->paramNumber[1]) << a->kind;
  EXPECT_EQ(a->dataForm, b->dataForm) << a->kind;
  for (int i = 0; i < 3; ++i) EXPECT_EQ(a->exParts[i], b->exParts[i]) << a->kind << " " << i;
  // The two definitions own different objects, so pointers cannot be compared. The position within
  // each one's own list is what the file stores and what has to agree.
  EXPECT_EQ(da.exFormats.indexOf(a->exFormat), db.exFormats.indexOf(b->exFormat)) << a->kind;
  EXPECT_EQ(da.offsetTables.indexOf(a->portOffset), db.offsetTables.indexOf(b->portOffset)) << a->kind;
  EXPECT_EQ(da.offsetTables.indexOf(a->channelOffset), db.offsetTables.indexOf(b->channelOffset)) << a->kind;
  EXPECT_EQ(da.offsetTables.indexOf(a->noteOffset), db.offsetTables.indexOf(b->noteOffset)) << a->kind;
}

void recExpectSameSegments(const mdefDef& da, const mdefSegmentList& a, const mdefDef& db, const mdefSegmentList& b) {
  // Both definitions are passed along with the lists because the forms refer to formats and offset
  // tables that belong to the definition, not to the segment.
  ASSERT_EQ(a.count(), b.count());
  for (int s = 0; s < a.count(); ++s) {
    const mdefSegment* x = a.get(s);
    const mdefSegment* y = b.get(s);
    EXPECT_EQ(x->label, y->label);
    EXPECT_EQ(x->name, y->name);
    ASSERT_EQ(x->count(), y->count());
    for (int p = 0; p < x->count(); ++p) {
      EXPECT_EQ(x->get(p)->name, y->get(p)->name);
      EXPECT_EQ(x->get(p)->label, y->get(p)->label);
      EXPECT_EQ(x->get(p)->valueType, y->get(p)->valueType);
      EXPECT_EQ(x->get(p)->initial, y->get(p)->initial);
      EXPECT_EQ(x->get(p)->variable, y->get(p)->variable);
    }
    ASSERT_EQ(x->outForms.count(), y->outForms.count());
    for (int f = 0; f < x->outForms.count(); ++f) recExpectSameForm(da, x->outForms.get(f), db, y->outForms.get(f));
  }
}

// Fields and references of every record of these sections; a reference
// compares by the position of its entry in its own definition.
void recExpectSameRecords(const mdefDef& a, const mdefDef& b) {
  // Each count is checked with a fatal assertion before its list is walked, so the index below
  // stays valid for both sides. A mismatch ends the whole comparison, and the sections after it
  // are then not looked at.
  ASSERT_EQ(a.exFormats.count(), b.exFormats.count());
  for (int i = 0; i < a.exFormats.count(); ++i) {
    EXPECT_EQ(a.exFormats.get(i)->name, b.exFormats.get(i)->name);
    EXPECT_EQ(a.exFormats.get(i)->format, b.exFormats.get(i)->format);
  }
  ASSERT_EQ(a.tables.count(), b.tables.count());
  for (int i = 0; i < a.tables.count(); ++i) {
    const mdefTable* x = a.tables.get(i);
    const mdefTable* y = b.tables.get(i);
    EXPECT_EQ(x->name, y->name);
    ASSERT_EQ(x->items.count(), y->items.count());
    for (int k = 0; k < x->items.count(); ++k) {
      EXPECT_EQ(x->get(k)->number, y->get(k)->number);
      EXPECT_EQ(x->get(k)->text, y->get(k)->text);
    }
  }
  ASSERT_EQ(a.offsetTables.count(), b.offsetTables.count());
  for (int i = 0; i < a.offsetTables.count(); ++i) {
    const mdefOffset* x = a.offsetTables.get(i);
    const mdefOffset* y = b.offsetTables.get(i);
    EXPECT_EQ(x->name, y->name);
    EXPECT_EQ(x->first, y->first);
    EXPECT_EQ(x->last, y->last);
    EXPECT_EQ(x->base, y->base);
    EXPECT_EQ(x->step, y->step);
    ASSERT_EQ(x->items.count(), y->items.count());
    for (int k = 0; k < x->items.count(); ++k) {
      EXPECT_EQ(x->get(k)->number, y->get(k)->number);
      EXPECT_EQ(x->get(k)->data, y->get(k)->data);
    }
  }
  recExpectSameSegments(a, a.sysSegments, b, b.sysSegments);
  recExpectSameSegments(a, a.chSegments, b, b.chSegments);
  recExpectSameSegments(a, a.noteSegments, b, b.noteSegments);
  ASSERT_EQ(a.segMaps.count(), b.segMaps.count());
  for (int i = 0; i < a.segMaps.count(); ++i) {
    EXPECT_EQ(a.segMaps.get(i)->name, b.segMaps.get(i)->name);
    EXPECT_EQ(a.segMaps.get(i)->text, b.segMaps.get(i)->text);
    ASSERT_EQ(a.segMaps.get(i)->count(), b.segMaps.get(i)->count());
    for (int k = 0; k < a.segMaps.get(i)->count(); ++k) {
      EXPECT_EQ(a.segMaps.get(i)->get(k)->key, b.segMaps.get(i)->get(k)->key);
      EXPECT_EQ(a.segMaps.get(i)->get(k)->value, b.segMaps.get(i)->get(k)->value);
    }
  }
  ASSERT_EQ(a.tones.count(), b.tones.count());
  for (int i = 0; i < a.tones.count(); ++i) {
    EXPECT_EQ(a.tones.get(i)->kind, b.tones.get(i)->kind);
    EXPECT_EQ(a.tones.get(i)->id, b.tones.get(i)->id);
    EXPECT_EQ(a.tones.get(i)->shortName, b.tones.get(i)->shortName);
    EXPECT_EQ(a.tones.get(i)->name, b.tones.get(i)->name);
  }
  // Pairs the two group lists so that one loop checks both.
  const mdefGroupList* groups[2][2] = {{&a.instGroups, &b.instGroups}, {&a.fileGroups, &b.fileGroups}};
  for (auto& pair : groups) {
    ASSERT_EQ(pair[0]->count(), pair[1]->count());
    for (int i = 0; i < pair[0]->count(); ++i) {
      EXPECT_EQ(pair[0]->get(i)->number, pair[1]->get(i)->number);
      EXPECT_EQ(pair[0]->get(i)->shortName, pair[1]->get(i)->shortName);
      EXPECT_EQ(pair[0]->get(i)->name, pair[1]->get(i)->name);
    }
  }
  ASSERT_EQ(a.programs.count(), b.programs.count());
  for (int i = 0; i < a.programs.count(); ++i) {
    const mdefProgram* x = a.programs.get(i);
    const mdefProgram* y = b.programs.get(i);
    EXPECT_TRUE(x->isSame(y)) << i;
    EXPECT_EQ(x->name, y->name);
    EXPECT_EQ(x->flag, y->flag);
    // A group outside the definition and a missing group must give the same answer here. The third
    // program from recFillAll depends on it, since its group is set in the original and null after
    // the load.
    EXPECT_EQ(a.indexOfInstGroup(x->group), b.indexOfInstGroup(y->group)) << i;
    EXPECT_EQ(a.indexOfFileGroup(x->category), b.indexOfFileGroup(y->category)) << i;
    EXPECT_EQ(a.indexOfTone(x->tone), b.indexOfTone(y->tone)) << i;
    ASSERT_EQ(x->keys.count(), y->keys.count());
    for (int k = 0; k < x->keys.count(); ++k) {
      EXPECT_EQ(x->keys.get(k)->note, y->keys.get(k)->note);
      EXPECT_EQ(x->keys.get(k)->shortName, y->keys.get(k)->shortName);
      EXPECT_EQ(x->keys.get(k)->name, y->keys.get(k)->name);
    }
  }
  ASSERT_EQ(a.virtualInsts.count(), b.virtualInsts.count());
  for (int i = 0; i < a.virtualInsts.count(); ++i) {
    const mdefVInst* x = a.virtualInsts.get(i);
    const mdefVInst* y = b.virtualInsts.get(i);
    // Comparing the fields as one vector makes a failure print the whole record from both sides.
    EXPECT_EQ(std::vector<int>({x->code, x->kind, x->program, x->bankMsb, x->bankLsb}),
              std::vector<int>({y->code, y->kind, y->program, y->bankMsb, y->bankLsb}));
  }
  ASSERT_EQ(a.virtualPercs.count(), b.virtualPercs.count());
  for (int i = 0; i < a.virtualPercs.count(); ++i) {
    const mdefVPerc* x = a.virtualPercs.get(i);
    const mdefVPerc* y = b.virtualPercs.get(i);
    EXPECT_EQ(std::vector<int>({x->code, x->kind, x->program, x->bankMsb, x->bankLsb, x->note}),
              std::vector<int>({y->code, y->kind, y->program, y->bankMsb, y->bankLsb, y->note}));
  }
}

}  // namespace

TEST(mdefMidiRecords, EveryRecordComesBackWithItsFieldsAndReferences) {
  mdefTestFolder folder;
  mdefDef original;
  recFillAll(original);
  // Starts at a value other than 0, so the check below cannot pass unless the save code was really
  // written.
  int result = -1;
  MdefBytes first = recSaved(folder, original, &result);
  ASSERT_EQ(result, 0);

  mdefDef read;
  ASSERT_EQ(recLoad(folder, first, read), 0);
  // This checks the fields, while the second save at the end of the test checks the bytes. The
  // byte check also catches a difference in a field that the comparison does not look at.
  recExpectSameRecords(original, read);
  // The one difference: a group outside the definition is stored as absent.
  EXPECT_EQ(read.programs.get(2)->group, nullptr);
  // References land on the entries of the definition read, not elsewhere.
  EXPECT_EQ(read.programs.get(0)->group, read.instGroups.get(1));
  EXPECT_EQ(read.programs.get(0)->tone, read.tones.get(2));
  EXPECT_EQ(read.sysSegments.get(0)->outForms.get(4), nullptr);
  // f15 was given format 15 % 2 = 1, so it must point to the second format of the definition that
  // was read.
  EXPECT_EQ(read.sysSegments.get(0)->outForms.findByName("f15")->exFormat, read.exFormats.get(1));
  EXPECT_EQ(read.programs.get(0)->number, 0);

  // Saving what was read must give the same file byte for byte, so a load and save without edits
  // changes nothing.
  EXPECT_EQ(recSaved(folder, read), first);
}

// Records written by hand from the file's layout, then compared with what
// the writer makes of the same entries; each file also reads back.
TEST(mdefMidiRecords, RecordsAreStoredInTheFileLayout) {
  mdefTestFolder folder;
  // The fill functions are plain function pointers, so the lambdas below cannot capture. Whatever
  // an entry needs has to be made inside them or be static.
  struct Case {
    const char* what;
    void (*fill)(mdefDef&);
    std::vector<std::pair<int, RecBytes>> sections;
  };
  std::vector<Case> cases;

  {  // exclusive formats: a 255-byte template and empty texts
    RecBytes s;
    // The section's version byte and 2-byte count come first, then each record with a version byte
    // of its own before its two texts. The second record is just three zero bytes.
    s.u8(0).u16(2).u8(0).text("gs").text(rec255()).u8(0).text("").text("");
    cases.push_back({"exclusive formats",
                     [](mdefDef& d) {
                       d.exFormats.append(new mdefExFormat())->set("gs", rec255().c_str());
                       d.exFormats.append(new mdefExFormat());
                     },
                     {{2, s}}});
  }
  {  // a value table: its item count has no version byte and counts in 4 bytes
    RecBytes s;
    s.u8(0).u16(1).u8(0).text("sw").i32(2).u8(0).i32(-1).text("off").u8(0).i32(127).text("on");
    cases.push_back({"value table",
                     [](mdefDef& d) {
                       mdefTable* t = d.tables.appendNew("sw");
                       t->appendNew(-1, "off");
                       t->appendNew(127, "on");
                     },
                     {{3, s}}});
  }
  {  // an offset table: range, base and step, then items of 2-byte values
    RecBytes s;
    s.u8(0).u16(1).u8(0).text("ch").u16(200).u16(3).text("10").text("01").u16(1).u8(0).u16(513).text("42");
    cases.push_back({"offset table",
                     [](mdefDef& d) {
                       // The range runs from 200 down to 3. It is stored as given, neither swapped
                       // nor refused, and 513 needs both bytes of the item number.
                       mdefOffset* o = d.offsetTables.appendNew("ch", 200, 3, "10", "01");
                       o->appendNew(513, "42");
                     },
                     {{4, s}}});
  }
  {  // a segment: label before name, parameter label before its name; the
     // message kinds 4, 6, 7, 13 and a none entry
    RecBytes s;
    s.u8(0).u16(1).u8(0).text("Sys").text("sys.a");
    // Unlike the items of a value table, the parameter list has a version byte before its 4-byte
    // count. The last byte is the variable flag.
    s.u8(0).i32(1).u8(0).text("Vol").text("vol").text("n").text("64").u8(1);
    // The output form list also has a version byte and a 4-byte count, and the none entry is
    // counted. The kind is stored less 2, so 4 is written as 2 and 13 as 11, which leaves 0 free
    // to mean no form.
    s.u8(0).i32(5);
    // kind 4: name, label and tail text only
    s.u8(0).u8(2).text("f4").text("label of f4").text("m.fade").u8(0);
    // kinds 6 and 7: the same fields
    s.u8(0).u8(4).text("f6").text("label of f6").text("m.fade").u8(0).text("h:01").text("drum").u8(2);
    s.u8(0).u8(5).text("f7").text("label of f7").text("m.fade").u8(0).text("h:01").text("drum").u8(2);
    // A none entry is a version byte and kind 0 with no texts behind it, so it takes two bytes.
    s.u8(0).u8(0);
    // kind 13: three parts, the format, the port and channel tables
    s.u8(0).u8(11).text("f13").text("label of f13").text("m.fade").u8(0).text("40 01").text("10").text("n");
    // Format 0, port table 0 and channel table 1, each as a presence byte and a 2-byte position.
    s.ref16(0).ref16(0).ref16(1);
    // The references above are positions in these two lists, so both sections have to be in the
    // file. They have lower numbers than the segments and therefore come before them.
    RecBytes formats, offsets;
    formats.u8(0).u16(1).u8(0).text("x").text("F0 F7");
    offsets.u8(0).u16(2);
    offsets.u8(0).text("a").u16(0).u16(0).text("").text("").u16(0);
    offsets.u8(0).text("b").u16(0).u16(0).text("").text("").u16(0);
    cases.push_back({"segment",
                     [](mdefDef& d) {
                       d.exFormats.append(new mdefExFormat())->set("x", "F0 F7");
                       d.offsetTables.appendNew("a", 0, 0, "", "");
                       d.offsetTables.appendNew("b", 0, 0, "", "");
                       mdefSegment* seg = d.sysSegments.append(new mdefSegment("Sys", "sys.a"));
                       seg->append(new mdefParam("vol", "Vol", "n", "64"))->variable = 1;
                       // recForm sets fields that these kinds do not store. The expected bytes
                       // leave them out, so the comparison also proves that the writer drops them.
                       seg->outForms.append(recForm(4, "f4"));
                       seg->outForms.append(recForm(6, "f6"));
                       seg->outForms.append(recForm(7, "f7"));
                       seg->outForms.items.insert(3, nullptr);
                       mdefOutForm* ex = seg->outForms.append(recForm(13, "f13"));
                       ex->exFormat = d.exFormats.get(0);
                       ex->portOffset = d.offsetTables.get(0);
                       ex->channelOffset = d.offsetTables.get(1);
                       ex->noteOffset = d.offsetTables.get(0);  // kind 13 stores none
                     },
                     {{2, formats}, {4, offsets}, {5, s}}});
  }
  {  // a segment map in the key segments' neighbour section
    RecBytes s;
    // The pair count is two bytes with no version byte in front, yet each pair starts with one.
    s.u8(0).u16(1).u8(0).text("m").text("Map").u16(1).u8(0).text("k").text("seg");
    cases.push_back({"segment map",
                     [](mdefDef& d) {
                       mdefSegMap* m = d.segMaps.append(new mdefSegMap("m"));
                       m->text = "Map";
                       m->append(new mdefSegMapPair("k", "seg"));
                     },
                     {{8, s}}});
  }
  {  // tone, groups, a program with all three references, one whose group
     // lies outside the definition, virtual instrument and percussion
    RecBytes tones, inst, file, programs, vinst, vperc;
    tones.u8(0).u16(1).u8(0).u8(2).text("id").text("S").text("Name");
    inst.u8(0).u16(2).u8(0).i32(1).text("P").text("Piano").u8(0).i32(2).text("O").text("Organ");
    file.u8(0).u16(1).u8(0).i32(-1).text("").text("");
    programs.u8(0).i32(2);
    // The fields in order are kind, program, bank MSB, bank LSB and name, then the group and
    // category with 4-byte positions, the tone with a 2-byte one, the flag, and a key list of
    // version byte and count. Group 1 is the second group, and 44 and 1 are what is left of 300
    // and 257.
    programs.u8(0).u8(1).u8(44).u8(1).u8(255).text("p").ref32(1).ref32(0).ref16(0).u8(7).u8(0).u16(0);
    // All three references are absent, so each takes one byte. The group is absent although the
    // program has one, because that group is not in the list.
    programs.u8(0).u8(0).u8(1).u8(0).u8(0).text("").ref32(-1).ref32(-1).ref16(-1).u8(0).u8(0).u16(0);
    vinst.u8(0).i32(1).u8(0).i32(192).u8(2).u8(1).u8(2).u8(3);
    // The entry is built with code 193 and kind 3, and both are stored as 0. The other values are
    // kept.
    vperc.u8(0).i32(1).u8(0).i32(0).u8(0).u8(4).u8(5).u8(6).u8(7);
    cases.push_back({"instruments",
                     [](mdefDef& d) {
                       d.tones.append(new mdefTone(2, "id", "S", "Name"));
                       d.instGroups.appendNew(1, "P", "Piano");
                       d.instGroups.appendNew(2, "O", "Organ");
                       d.fileGroups.appendNew(-1, "", "");
                       mdefProgram* p = d.addProgram(1, 300, 257, 255, "p");  // 300 is stored as 44
                       p->group = d.instGroups.get(1);
                       p->category = d.fileGroups.get(0);
                       p->tone = d.tones.get(0);
                       p->flag = 7;
                       // It has the same number and names as the first group of the list, so a
                       // lookup by content would store position 0. The expected absent reference
                       // shows that a group is found by identity.
                       static mdefGroup outside(1, "P", "Piano");
                       d.addProgram(0, 1, 0, 0, "")->group = &outside;
                       d.virtualInsts.append(new mdefVInst(192, 2, 1, 2, 3));
                       d.virtualPercs.append(new mdefVPerc(193, 3, 4, 5, 6, 7));  // codes outside their pairs
                     },
                     {{11, tones}, {12, inst}, {13, file}, {14, programs}, {15, vinst}, {16, vperc}}});
  }

  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    mdefDef d;
    c.fill(d);
    MdefBytes expected = recFileWith(c.sections);
    EXPECT_EQ(recSaved(folder, d), expected);
    mdefDef read;
    // Loads the hand-written bytes rather than the saved ones, so the reader is tested against the
    // layout itself and not against the writer. A mistake made the same way in both would
    // otherwise go unseen.
    EXPECT_EQ(recLoad(folder, expected, read), 0);
    EXPECT_EQ(recSaved(folder, read), expected);
    // What a kind does not store reads back empty.
    if (read.sysSegments.count() == 1) {
      const mdefOutFormList& forms = read.sysSegments.get(0)->outForms;
      ASSERT_EQ(forms.count(), 5);
      const mdefOutForm* pc = forms.get(0);
      EXPECT_EQ(pc->kind, 4);
      EXPECT_EQ(pc->option, "m.fade");
      EXPECT_EQ(pc->controller, "");
      EXPECT_EQ(pc->paramNumber[0], "");
      EXPECT_EQ(pc->dataForm, 0);
      EXPECT_EQ(pc->exParts[0], "");
      EXPECT_EQ(forms.get(1)->controller, "");
      EXPECT_EQ(forms.get(1)->dataForm, 2);
      EXPECT_EQ(forms.get(2)->kind, 7);
      EXPECT_EQ(forms.get(3), nullptr);
      EXPECT_EQ(forms.get(4)->noteOffset, nullptr);
      EXPECT_EQ(forms.get(4)->portOffset, read.offsetTables.get(0));
      EXPECT_EQ(forms.get(4)->channelOffset, read.offsetTables.get(1));
    }
  }
}

TEST(mdefMidiRecords, AStoredPositionOutsideItsListReadsAsNone) {
  mdefTestFolder folder;
  RecBytes formats, offsets, segments, tones, inst, file, programs;
  // Most of the lists here have one entry, so position 1 is the first that lies outside and
  // position 0 the last that lies inside.
  formats.u8(0).u16(1).u8(0).text("x").text("");
  offsets.u8(0).u16(1).u8(0).text("o").u16(0).u16(0).text("").text("").u16(0);
  // kind 11: format, channel and note tables at the lists' counts
  segments.u8(0).u16(1).u8(0).text("").text("s").u8(0).i32(0).u8(0).i32(2);
  // The stored kind 9 is kind 11, which has no port table. Its three references are the format at
  // 1, the channel table at 1 and the note table at 0, and just the last of them exists.
  segments.u8(0).u8(9).text("a").text("").text("").u8(0).text("").text("").ref16(1).ref16(1).ref16(0);
  segments.u8(0).u8(9).text("b").text("").text("").u8(0).text("").text("").ref16(0xFFFF).ref16(-1).ref16(2);
  tones.u8(0).u16(1).u8(0).u8(1).text("t").text("").text("");
  inst.u8(0).u16(1).u8(0).i32(1).text("").text("");
  // With no file groups at all, even category position 0 lies outside the list.
  file.u8(0).u16(0);
  programs.u8(0).i32(3);
  programs.u8(0).u8(1).u8(0).u8(0).u8(0).text("count").ref32(1).ref32(0).ref16(1).u8(0).u8(0).u16(0);
  programs.u8(0).u8(1).u8(1).u8(0).u8(0).text("negative").ref32(-2).ref32(0x7FFFFFFF).ref16(0xFFFF).u8(0).u8(0).u16(0);
  // The counterpart to the two programs before it: positions 0 are valid here and must resolve, so
  // a reader that dropped every reference would fail.
  programs.u8(0).u8(1).u8(2).u8(0).u8(0).text("inside").ref32(0).ref32(-1).ref16(0).u8(0).u8(0).u16(0);
  mdefDef d;
  // A position outside its list is no reason to refuse the file. The load returns 0 and just that
  // reference is lost.
  ASSERT_EQ(recLoad(folder,
                    recFileWith({{2, formats}, {4, offsets}, {5, segments}, {11, tones}, {12, inst}, {13, file},
                                 {14, programs}}),
                    d),
            0);
  const mdefOutForm* a = d.sysSegments.get(0)->outForms.get(0);
  const mdefOutForm* b = d.sysSegments.get(0)->outForms.get(1);
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->kind, 11);
  EXPECT_EQ(a->exFormat, nullptr);
  EXPECT_EQ(a->channelOffset, nullptr);
  EXPECT_EQ(a->noteOffset, d.offsetTables.get(0));
  EXPECT_EQ(b->exFormat, nullptr);
  EXPECT_EQ(b->noteOffset, nullptr);
  ASSERT_EQ(d.programs.count(), 3);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(d.programs.get(i)->group, nullptr) << i;
    EXPECT_EQ(d.programs.get(i)->category, nullptr) << i;
    EXPECT_EQ(d.programs.get(i)->tone, nullptr) << i;
  }
  EXPECT_EQ(d.programs.get(2)->group, d.instGroups.get(0));
  EXPECT_EQ(d.programs.get(2)->tone, d.tones.get(0));
}

// A count that asks for more records than the bytes left could hold is
// refused before any entry is made; whole records before it stay.
TEST(mdefMidiRecords, ACountBeyondTheBytesLeftIsRefusedWithNothingAppended) {
  mdefTestFolder folder;
  struct Case {
    const char* what;
    int section;
    RecBytes bytes;
    // Counts what is left in the one list the case is about, after the load has failed.
    int (*kept)(const mdefDef&);
    int expectKept;
  };
  std::vector<Case> cases;
  RecBytes b;
  // A format record takes at least three bytes, so 65535 of them need 196605, far more than the
  // file has.
  b.u8(0).u16(0xFFFF).u8(0).text("x").text("y");
  cases.push_back({"exclusive formats", 2, b, [](const mdefDef& d) { return d.exFormats.count(); }, 0});
  b = RecBytes();
  // The first table is complete with zero items and stays. The second claims 0x7FFFFFFF items, so
  // it is refused as a whole and does not remain as a table with one item.
  b.u8(0).u16(2).u8(0).text("whole").i32(0).u8(0).text("t").i32(0x7FFFFFFF).u8(0).i32(1).text("");
  cases.push_back({"table items", 3, b, [](const mdefDef& d) { return d.tables.count(); }, 1});
  b = RecBytes();
  // The bad count belongs to the items inside the table. The table they belong to is not kept
  // either, hence 0.
  b.u8(0).u16(1).u8(0).text("o").u16(0).u16(0).text("").text("").u16(0xFFFF).u8(0).u16(1).text("");
  cases.push_back({"offset items", 4, b, [](const mdefDef& d) { return d.offsetTables.count(); }, 0});
  b = RecBytes();
  // A count of -1 must be refused as well. Taken as a plain loop limit, it would pass for an empty
  // list.
  b.u8(0).u16(1).u8(0).text("").text("s").u8(0).i32(-1);
  cases.push_back({"negative parameter count", 5, b, [](const mdefDef& d) { return d.sysSegments.count(); }, 0});
  b = RecBytes();
  // A none form takes two bytes, and 0x40000000 times 2 is 0x80000000, one more than a signed
  // 32-bit int can hold. A size check that multiplied in int would overflow here.
  b.u8(0).u16(1).u8(0).text("").text("s").u8(0).i32(0).u8(0).i32(0x40000000).u8(0).u8(0);
  cases.push_back({"output forms", 6, b, [](const mdefDef& d) { return d.chSegments.count(); }, 0});
  b = RecBytes();
  b.u8(0).u16(1).u8(0).text("m").text("").u16(0xFFFF).u8(0).text("").text("");
  cases.push_back({"segment map pairs", 8, b, [](const mdefDef& d) { return d.segMaps.count(); }, 0});
  b = RecBytes();
  b.u8(0).u16(0xFFFF).u8(0).u8(1).text("").text("").text("");
  cases.push_back({"tones", 11, b, [](const mdefDef& d) { return d.tones.count(); }, 0});
  b = RecBytes();
  // A group takes at least seven bytes, so 300 need 2100. The count looks harmless but is still
  // more than this short file can hold.
  b.u8(0).u16(300).u8(0).i32(1).text("").text("");
  cases.push_back({"groups", 12, b, [](const mdefDef& d) { return d.instGroups.count(); }, 0});
  b = RecBytes();
  b.u8(0).i32(0x7FFFFFFF).u8(0).i32(1).u8(1).u8(0).u8(0).u8(0);
  cases.push_back({"virtual instruments", 15, b, [](const mdefDef& d) { return d.virtualInsts.count(); }, 0});
  b = RecBytes();
  // One record is ten bytes, and ten times 0x10000000 is again past the range of a signed 32-bit
  // int.
  b.u8(0).i32(0x10000000).u8(0).i32(1).u8(1).u8(0).u8(0).u8(0).u8(0);
  cases.push_back({"virtual percussion", 16, b, [](const mdefDef& d) { return d.virtualPercs.count(); }, 0});

  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The count passes none of these lists, however many bytes follow.
    MdefBytes file = recFileWith({{c.section, c.bytes}});
    mdefDef d;
    EXPECT_EQ(recLoad(folder, file, d), mdefFileFormat::kCutShort);
    EXPECT_EQ(c.kept(d), c.expectKept);
  }
}

// Every cut of a file holding every record of these sections answers a
// code, and each entry kept is whole: the same as the original's entry at
// its place.
TEST(mdefMidiRecords, ACutFileKeepsOnlyWholeRecords) {
  mdefTestFolder folder;
  mdefDef original;
  recFillAll(original);
  MdefBytes bytes = recSaved(folder, original);
  // Makes sure the save produced a full file. With an empty one, the loop below would not run and
  // the test would pass without checking anything.
  ASSERT_GT(bytes.size(), 1000u);
  // The checks on segments run only for cuts that fall after the first segment. This counter
  // proves that there were such cuts.
  int segmentsSeen = 0;
  // The body alone, read from memory: the frame's cuts are the whole-file
  // tests' business.
  const size_t frame = 14;
  // The first cut leaves an empty body and the last one lacks a single byte. The full length is
  // left out because it would load without an error.
  for (size_t n = frame; n < bytes.size(); ++n) {
    mdefDef d;
    qoMemReader in(bytes.data() + frame, (int)(n - frame));
    ASSERT_EQ(mdefMidi().readBody(in, d), mdefFileFormat::kCutShort) << n;
    ASSERT_LE(d.sysSegments.count(), 1) << n;
    if (d.sysSegments.count() == 1) {
      ++segmentsSeen;
      // A kept segment must have all 14 of its output forms. A cut in the middle of the forms has
      // to drop the segment, not leave a shorter one.
      ASSERT_EQ(d.sysSegments.get(0)->outForms.count(), original.sysSegments.get(0)->outForms.count()) << n;
      ASSERT_EQ(d.sysSegments.get(0)->count(), 2) << n;
    }
    ASSERT_LE(d.tables.count(), 2) << n;
    if (d.tables.count() > 0) {
      ASSERT_EQ(d.tables.get(0)->items.count(), 3) << n;
    }
    ASSERT_LE(d.offsetTables.count(), 3) << n;
    // The second table, port, is the one with items of its own, so it can show a cut between
    // items.
    if (d.offsetTables.count() > 1) {
      ASSERT_EQ(d.offsetTables.get(1)->items.count(), 2) << n;
    }
    // The second program is the one with a key. The first has none and would look whole in any
    // case.
    if (d.programs.count() > 1) {
      ASSERT_EQ(d.programs.get(1)->keys.count(), 1) << n;
    }
    if (d.segMaps.count() > 0) {
      ASSERT_EQ(d.segMaps.get(0)->count(), 2) << n;
    }
  }
  EXPECT_GT(segmentsSeen, 0);
}

TEST(mdefMidiRecords, NoneAndUnknownOutputFormsAreStoredAsRecordsOfNoKind) {
  mdefTestFolder folder;
  mdefDef d;
  mdefSegment* seg = d.chSegments.append(new mdefSegment("", "ch.a"));
  seg->outForms.append(recForm(2, "two"));   // below the kinds
  seg->outForms.append(recForm(16, "16"));   // above them
  // Two entries are in the list at this point, so inserting at 2 puts the none entry last, behind
  // the two unknown kinds.
  seg->outForms.items.insert(2, nullptr);
  seg->outForms.append(recForm(3, "bend"));  // keeps its position 3
  RecBytes s;
  s.u8(0).u16(1).u8(0).text("").text("ch.a").u8(0).i32(0).u8(0).i32(4);
  // Three records of a version byte and kind 0. An unknown kind is written exactly like a none
  // entry, so its texts are lost but its place is kept.
  s.u8(0).u8(0).u8(0).u8(0).u8(0).u8(0);
  s.u8(0).u8(1).text("bend").text("label of bend").text("m.fade").u8(0);
  MdefBytes expected = recFileWith({{6, s}});
  ASSERT_EQ(recSaved(folder, d), expected);

  mdefDef read;
  ASSERT_EQ(recLoad(folder, expected, read), 0);
  mdefSegment* back = read.chSegments.get(0);
  ASSERT_EQ(back->outForms.count(), 4);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(back->outForms.get(i), nullptr) << i;
  EXPECT_EQ(back->outForms.indexOf(back->outForms.findByName("bend")), 3);
  // The form was stored without its name, so it can no longer be found by it.
  EXPECT_EQ(back->outForms.findByName("two"), nullptr);
  // A copy of the segment keeps the none entries in their places.
  mdefSegment copy;
  ASSERT_TRUE(copy.assign(*back));
  ASSERT_EQ(copy.outForms.count(), 4);
  EXPECT_EQ(copy.outForms.get(0), nullptr);
  ASSERT_NE(copy.outForms.get(3), nullptr);
  EXPECT_EQ(copy.outForms.get(3)->kind, 3);
  // A stored kind above 13 reads as no message too.
  RecBytes high;
  // Stored kind 14 would be kind 16, one above the highest known. The record ends after the kind
  // byte, so the reader must not expect texts for it.
  high.u8(0).u16(1).u8(0).text("").text("ch.a").u8(0).i32(0).u8(0).i32(1).u8(0).u8(14);
  mdefDef other;
  ASSERT_EQ(recLoad(folder, recFileWith({{6, high}}), other), 0);
  ASSERT_EQ(other.chSegments.get(0)->outForms.count(), 1);
  EXPECT_EQ(other.chSegments.get(0)->outForms.get(0), nullptr);
}

TEST(mdefMidiRecords, FieldsWiderThanTheFileAreCutAndLongListsRefused) {
  mdefTestFolder folder;
  mdefDef d;
  d.addProgram(1, 300, 300, 256, "wide");
  // Modulo 65536, 70000 becomes 4464 and -1 becomes 65535. The save succeeds although both values
  // change.
  mdefOffset* o = d.offsetTables.appendNew("o", 70000, -1, "", "");
  o->appendNew(70000, "");
  // The three byte fields cut 300, 256 and 257 down to 44, 0 and 1.
  d.virtualInsts.append(new mdefVInst(0, 1, 300, 256, 257));
  int result = -1;
  MdefBytes bytes = recSaved(folder, d, &result);
  ASSERT_EQ(result, 0);
  mdefDef read;
  ASSERT_EQ(recLoad(folder, bytes, read), 0);
  EXPECT_EQ(read.programs.get(0)->program, 44);
  EXPECT_EQ(read.programs.get(0)->bankMsb, 44);
  EXPECT_EQ(read.programs.get(0)->bankLsb, 0);
  EXPECT_EQ(read.offsetTables.get(0)->first, 70000 & 0xFFFF);
  EXPECT_EQ(read.offsetTables.get(0)->last, 0xFFFF);
  EXPECT_EQ(read.offsetTables.get(0)->get(0)->number, 70000 & 0xFFFF);
  EXPECT_EQ(read.virtualInsts.get(0)->program, 44);
  EXPECT_EQ(read.virtualInsts.get(0)->bankLsb, 1);

  // A list whose count does not fit its 2-byte field stops the save with
  // 20009 and leaves the file that was there.
  struct Long {
    const char* what;
    void (*fill)(mdefDef&);
  } longLists[] = {
      {"segment map pairs",
       [](mdefDef& x) {
         mdefSegMap* m = x.segMaps.append(new mdefSegMap("m"));
         // 65536 is one more than the 2-byte count can hold. It would be cut to 0, and the pairs
         // after it would be read as something else.
         for (int i = 0; i < 65536; ++i) m->append(new mdefSegMapPair());
       }},
      {"offset items",
       [](mdefDef& x) {
         mdefOffset* series = x.offsetTables.appendNew("o", 0, 0, "", "");
         for (int i = 0; i < 65536; ++i) series->appendNew(i, "");
       }},
      {"tones",
       [](mdefDef& x) {
         for (int i = 0; i < 65536; ++i) x.tones.append(new mdefTone());
       }},
  };
  std::string path = folder.file("kept.mdef");
  // Puts a known good file in place first, so that a save which failed after opening or emptying
  // it would show.
  mdefWriteBytes(path, bytes);
  for (const Long& l : longLists) {
    SCOPED_TRACE(l.what);
    mdefDef x;
    l.fill(x);
    EXPECT_EQ(mdefMidiEdit().save(path.c_str(), x), mdefFileFormat::kListTooLong);
    // The same file serves all the cases, so each refused save in turn must leave it untouched.
    EXPECT_EQ(mdefBytesOf(path), bytes);
  }
  // 65535 fit.
  mdefDef fits;
  // The largest count the field can hold, so the limit is checked from both sides.
  mdefSegMap* m = fits.segMaps.append(new mdefSegMap("m"));
  for (int i = 0; i < 65535; ++i) m->append(new mdefSegMapPair());
  ASSERT_EQ(mdefMidiEdit().save(path.c_str(), fits), 0);
  mdefDef back;
  ASSERT_EQ(mdefMidi().load(path.c_str(), back), 0);
  EXPECT_EQ(back.segMaps.get(0)->count(), 65535);
}

TEST(mdefMidiRecords, ATextCutForTheFileLeavesAWarningLine) {
  mdefTestFolder folder;
  // Must exist before the save, so that the warnings written during it are captured.
  qoTraceCapture log;
  ASSERT_TRUE(log.opened);
  mdefDef d;
  // 254 bytes and a double-byte character: the character goes whole.
  std::string name = std::string(254, 'a') + "\x82\xA0" + "tail";
  d.tables.appendNew(name.c_str());
  // Exactly at the limit, so this text must be stored whole and must not add a warning.
  d.exFormats.append(new mdefExFormat())->set(rec255().c_str(), "");
  int result = -1;
  MdefBytes bytes = recSaved(folder, d, &result);
  ASSERT_EQ(result, 0);
  int warnings = 0;
  // Counts just the lines that begin with this prefix, so trace output from elsewhere does not
  // affect the result.
  for (const std::string& line : log.messages())
    if (line.rfind("W:mdefMidiEdit:", 0) == 0) ++warnings;
  EXPECT_EQ(warnings, 1);  // the 255-byte text is not cut
  mdefDef read;
  ASSERT_EQ(recLoad(folder, bytes, read), 0);
  EXPECT_EQ(std::string(read.tables.get(0)->name.text()), std::string(254, 'a'));
  EXPECT_EQ(std::string(read.exFormats.get(0)->name.text()), rec255());
}
