/*
 * Reads short text scores and checks the records that their channel, part, frame, item and effect
 * sections leave in the store. Channel and part lines first become working entries; after the last
 * line these are turned into channel settings, rack slots with their entries, and part settings,
 * linked to each other by number. Clef lookup, effect blocks and channel parameters are also
 * tested by calling the reader directly. Module, port, device and effect setup records depend on
 * an installed "GS" definition, so the tests check the store both without and with one.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "mdefInfo.h"
#include "qoInstalled.h"
#include "qofChannelRec.h"
#include "qofData.h"
#include "qofDataRec146.h"
#include "qofDataRec147.h"
#include "qofDataRec155.h"
#include "qofDataRec159.h"
#include "qofDataRec160.h"
#include "qofDataRec174.h"
#include "qofDataRec192.h"
#include "qofDataRec197.h"
#include "qofDataRec198.h"
#include "qofDataRec199.h"
#include "qofDataRec231.h"
#include "qofDataRec232.h"
#include "qofPartRec.h"
#include "qofShippedModules.h"
#include "qofTextScoreBytes.h"

// Keys, sections and the conversions after the last line of format 2.0,
// checked on the records they leave in the store.

namespace {

// The cast is unchecked: kind has to be the kKind of T, and i has to lie inside the list.
template <class T>
T* rec(qofData& store, int kind, int i) {
  return static_cast<T*>(store.list(kind)->at(i));
}

int countOf(qofData& store, int kind) {
  return store.list(kind)->count();
}

// Working entries sit in the store's lists array under their own index, apart from the typed
// records that list(kind) returns.
qofChannelRec* channelEntry(qofData& store, int i) {
  return static_cast<qofChannelRec*>(store.lists[qofData::kChannelEntryList].at(i));
}

qofPartRec* partEntry(qofData& store, int i) {
  return static_cast<qofPartRec*>(store.lists[qofData::kPartEntryList].at(i));
}

TEST(qof0200Sections, HeaderOnly) {
  qofData store;
  ASSERT_TRUE(readTextScore(store, "QOMVA 2.0\n"));
  ASSERT_NE(store.firstScoreInfo(), nullptr);
  EXPECT_EQ(store.firstScoreInfo()->titleStyle, 2);
  qofDataRec192* settings = store.firstScoreParams();
  ASSERT_NE(settings, nullptr);
  EXPECT_EQ(settings->key, 0);
  // Without a part section there is not even a conductor entry; an empty section is enough to
  // create one.
  EXPECT_EQ(store.lists[qofData::kPartEntryList].count(), 0);
  EXPECT_EQ(countOf(store, qofDataRec197::kKind), 0);
  EXPECT_EQ(countOf(store, qofDataRec231::kKind), 0);
  EXPECT_EQ(countOf(store, qofDataRec198::kKind), 0);
  EXPECT_EQ(countOf(store, qofDataRec155::kKind), 0);
  // Without a "GS" definition: no module, port, device or effect setup.
  EXPECT_EQ(countOf(store, qofDataRec199::kKind), 0);
  EXPECT_EQ(countOf(store, qofDataRec159::kKind), 0);
  EXPECT_EQ(countOf(store, qofDataRec160::kKind), 0);
  EXPECT_EQ(countOf(store, qofDataRec174::kKind), 0);
}

// The numbers stand in the order of the fields on the line, which makes shifted fields easy to
// follow.
struct ChannelCase {
  const char* line;
  int channel, program, bankMsb, pan, volume, send1, send2, send3;
  const char* secondText;
  const char* name;
  int kind;
};

// The first field after blanks; each later field ends at exactly one blank
// or tab, so two in a row give an empty field and shift the rest.
TEST(qof0200Sections, ChannelEntries) {
  // In the third case the two blanks after 5 make an empty bank field that reads 0. Everything
  // behind it moves by one: pan 1, volume 64, sends 100, 40 and 10, then the texts "20" and "x",
  // with "Piano" left over. The fourth line stops after the pan, so volume and send1 keep 100 and
  // 40. Program 300 is cut to a byte, 300 - 256 = 44, and bank -1 becomes 255. Channel 9 is the
  // one that gets kind 2.
  const ChannelCase cases[] = {
      {"0 5 1 64 100 40 10 20 x Piano", 0, 5, 1, 64, 100, 40, 10, 20, "x", "Piano", 1},
      {"  9 0 0 64 110 0 0 0 x 'Drum Set'", 9, 0, 0, 64, 110, 0, 0, 0, "x", "Drum Set", 2},
      {"1 5  1 64 100 40 10 20 x Piano", 1, 5, 0, 1, 64, 100, 40, 10, "20", "x", 1},
      {"2\t7\t0\t32", 2, 7, 0, 32, 100, 40, 0, 0, "", "", 1},
      {"3 300 -1 64 100 40 0 0 a \x83\x5C\x83\x5C", 3, 300 & 0xFF, 255, 64, 100, 40, 0, 0, "a", "\x83\x5C\x83\x5C", 1},
  };
  for (const ChannelCase& c : cases) {
    qofData store;
    ASSERT_TRUE(readTextScore(store, std::string("QOMVA 2.0\nchannel\n{\nformat a b\n") + c.line + "\n}\n"))
        << c.line;
    ASSERT_EQ(store.lists[qofData::kChannelEntryList].count(), 1) << c.line;
    qofChannelRec* r = channelEntry(store, 0);
    // The format line before the entry is skipped and takes no index.
    EXPECT_EQ(r->index, 0);
    EXPECT_EQ(r->channelNumber, c.channel) << c.line;
    EXPECT_EQ(r->program, c.program) << c.line;
    EXPECT_EQ(r->bankMsb, c.bankMsb) << c.line;
    // The line has no field for this value.
    EXPECT_EQ(r->bankLsb, 0) << c.line;
    EXPECT_EQ(r->pan, c.pan) << c.line;
    EXPECT_EQ(r->volume, c.volume) << c.line;
    EXPECT_EQ(r->send1, c.send1) << c.line;
    EXPECT_EQ(r->send2, c.send2) << c.line;
    EXPECT_EQ(r->send3, c.send3) << c.line;
    EXPECT_EQ(std::string(r->secondText.text()), c.secondText) << c.line;
    EXPECT_EQ(std::string(r->name.text()), c.name) << c.line;
    EXPECT_EQ(r->channelKind, c.kind) << c.line;
  }
}

// The part lines name channel numbers, not positions in the channel list: 3 means the third
// channel line. That line differs from the other two in every number, so settings taken from the
// wrong channel are noticed. The text ends in a newline, which lets a test append another section.
const char* const kThreeParts =
    "QOMVA 2.0\n"
    "channel\n{\n"
    "0 1 0 64 100 40 0 0 x Piano\n"
    "9 0 0 64 100 40 0 0 x Drums\n"
    "3 48 2 30 90 20 5 6 x Strings\n"
    "}\n"
    "part\n{\n0\n9\n3\n}\n";

// Three part entries: the conductor first, three rack slots with empty
// names whose instrument entries take their channels' names, four part
// settings records, the last three named after their channels.
TEST(qof0200Sections, PartsRackAndSettings) {
  qofData store;
  ASSERT_TRUE(readTextScore(store, kThreeParts));
  ASSERT_EQ(store.lists[qofData::kPartEntryList].count(), 4);
  // The conductor has no line in the file. It is put in front of the three parts and so moves
  // their indexes up by one.
  EXPECT_EQ(partEntry(store, 0)->name, "Conductor");
  EXPECT_EQ(partEntry(store, 0)->partKind, 1);
  EXPECT_EQ(partEntry(store, 0)->rackSlotIndex, -1);
  const int channels[] = {0, 9, 3};
  const int kinds[] = {2, 3, 2};
  for (int i = 1; i <= 3; ++i) {
    qofPartRec* part = partEntry(store, i);
    EXPECT_EQ(part->index, i);
    EXPECT_EQ(part->channelNumber, channels[i - 1]);
    EXPECT_EQ(part->partKind, kinds[i - 1]);
    EXPECT_EQ(part->name, "");
    // The conductor has no slot, so a part's slot number is one less than its index.
    EXPECT_EQ(part->rackSlotIndex, i - 1);
  }

  // Channel settings: one per channel entry, with the fallback module.
  ASSERT_EQ(countOf(store, qofDataRec155::kKind), 3);
  qofDataRec155* strings = rec<qofDataRec155>(store, qofDataRec155::kKind, 2);
  // The number is the place in the channel list, so channel 3 has settings number 2.
  EXPECT_EQ(strings->number, 2);
  // This name holds only while no "GS" definition is installed; with one, the same field reads
  // "GS".
  EXPECT_EQ(strings->name, "MS-GS");
  EXPECT_EQ(strings->portNumber, 0);
  EXPECT_EQ(strings->channelNumber, 3);
  EXPECT_EQ(strings->secondText, "Strings");

  // Rack: per part one slot, its instrument entry and eight empty places.
  ASSERT_EQ(countOf(store, qofDataRec231::kKind), 3);
  ASSERT_EQ(countOf(store, qofDataRec198::kKind), 27);
  const char* names[] = {"Piano", "Drums", "Strings"};
  // Each slot owns nine entries in a row, the instrument at s * 9 and its eight places right after
  // it. Slot 2 has its instrument at 18 and its places at 19 to 26, which gives 27 in total.
  for (int s = 0; s < 3; ++s) {
    qofDataRec231* slot = rec<qofDataRec231>(store, qofDataRec231::kKind, s);
    EXPECT_EQ(slot->number, s);
    EXPECT_EQ(slot->kind, 1);
    EXPECT_EQ(slot->name, "");
    qofDataRec198* entry = rec<qofDataRec198>(store, qofDataRec198::kKind, s * 9);
    EXPECT_EQ(entry->number, s * 9);
    EXPECT_EQ(entry->role, 1);
    // This number ties the entry to its slot.
    EXPECT_EQ(entry->assignmentNumber, s);
    EXPECT_EQ(std::string(entry->name.text()), names[s]);
    // It refers to the channel settings by number. It equals the slot number only because the
    // channels are listed in the same order as the parts.
    EXPECT_EQ(entry->namedSettingNumber, s);
    for (int n = 0; n < 8; ++n) {
      qofDataRec198* place = rec<qofDataRec198>(store, qofDataRec198::kKind, s * 9 + 1 + n);
      EXPECT_EQ(place->role, 2);
      // The places of a slot are numbered from 0 again in each slot.
      EXPECT_EQ(place->secondCode, n);
      EXPECT_EQ(place->assignmentNumber, s);
      EXPECT_EQ(place->name, "");
      // The dynamics' softest and loudest velocity and curve; the five
      // sound values keep their defaults.
      EXPECT_EQ(place->setup[12], 64);
      EXPECT_EQ(place->setup[13], 127);
      EXPECT_EQ(place->setup[14], 0);
      EXPECT_EQ(place->setup[16], 60);
      for (int v = 0; v < 5; ++v) EXPECT_EQ(place->soundValues[v], 0) << v;
    }
  }
  // The instrument entry carries its channel's settings.
  qofDataRec198* entry = rec<qofDataRec198>(store, qofDataRec198::kKind, 18);
  // Entry 18 is the instrument of slot 2, so its values come from the line "3 48 2 30 90 20 5 6":
  // program, bank, pan and volume first, then the three sends as reverb, chorus and delay.
  EXPECT_EQ(entry->value3, 1);  // channel kind
  EXPECT_EQ(entry->program, 48);
  EXPECT_EQ(entry->bankMsb, 2);
  EXPECT_EQ(entry->bankLsb, 0);
  EXPECT_EQ(entry->pan, 30);
  EXPECT_EQ(entry->volume, 90);
  EXPECT_EQ(entry->reverbSend, 20);
  EXPECT_EQ(entry->chorusSend, 5);
  EXPECT_EQ(entry->delaySend, 6);
  EXPECT_EQ(entry->setup[13], 127);
  EXPECT_EQ(entry->soundValues[1], 0);
  // Entry 9 belongs to slot 1, whose channel 9 has the drum kind.
  EXPECT_EQ(rec<qofDataRec198>(store, qofDataRec198::kKind, 9)->value3, 2);

  // Part settings.
  ASSERT_EQ(countOf(store, qofDataRec197::kKind), 4);
  // The names come from the channels, since the part entries' own names are empty.
  const char* partNames[] = {"Conductor", "Piano", "Drums", "Strings"};
  const int partKinds[] = {1, 2, 3, 2};
  for (int i = 0; i < 4; ++i) {
    qofDataRec197* part = rec<qofDataRec197>(store, qofDataRec197::kKind, i);
    EXPECT_EQ(part->partIndex, i);
    EXPECT_EQ(std::string(part->name.text()), partNames[i]);
    EXPECT_EQ(part->partKind, partKinds[i]);
    // Part settings point to their slot the same way, which leaves -1 for the conductor.
    EXPECT_EQ(part->assignmentNumber, i - 1);
  }
}

// A part whose channel has no entry gets no settings copied, no channel
// settings index and no name.
TEST(qof0200Sections, PartWithoutItsChannel) {
  qofData store;
  ASSERT_TRUE(readTextScore(store, "QOMVA 2.0\npart\n{\n5\n}\n"));
  // The slot and its instrument entry are made even though no channel 5 is found.
  qofDataRec198* entry = rec<qofDataRec198>(store, qofDataRec198::kKind, 0);
  EXPECT_EQ(entry->namedSettingNumber, -1);
  EXPECT_EQ(entry->name, "");
  // No channel supplied this 1; nothing was copied over it.
  EXPECT_EQ(entry->program, 1);
  // Index 0 is the conductor, which does have a name.
  EXPECT_EQ(rec<qofDataRec197>(store, qofDataRec197::kKind, 1)->name, "");
}

// groupFirstBars has one element per group. The other two vectors have one per bar and must be
// equally long, because both are read with the same index.
struct FrameCase {
  const char* name;
  const char* body;
  std::vector<int> groupFirstBars;
  std::vector<int> barLengths;
  std::vector<int> headerFlags;
};

TEST(qof0200Sections, FrameGroupsAndBars) {
  // Lengths are divided by 4 and cut toward zero: 1920 gives 480, 962 gives 240, 7 gives 1 and -7
  // gives -1. The middle field is turned round, 0 giving mark 1 and 1 giving mark 0. In the second
  // case the numbers 2 and 3 start groups at bars 0 and 2.
  const FrameCase cases[] = {
      {"two groups", "1 0 1920\n1 1 1920\n2 1 1920\n", {0, 2}, {480, 480, 480}, {1, 0, 0}},
      // 1 is not larger than 2: the second bar joins the first group.
      {"smaller group number", "2 1 960\n1 1 962\n3 0 7\n", {0, 2}, {240, 240, 1}, {0, 0, 1}},
      {"group 0 starts none", "0 1 1920\n", {}, {480}, {0}},
      {"negative length", "1 1 -7\n", {0}, {-1}, {0}},
  };
  for (const FrameCase& c : cases) {
    qofData store;
    ASSERT_TRUE(readTextScore(store, std::string("QOMVA 2.0\nframe\n{\n") + c.body + "}\n")) << c.name;
    ASSERT_EQ(countOf(store, qofDataRec146::kKind), (int)c.groupFirstBars.size()) << c.name;
    for (size_t g = 0; g < c.groupFirstBars.size(); ++g) {
      qofDataRec146* group = rec<qofDataRec146>(store, qofDataRec146::kKind, g);
      // Groups are numbered from 0 as they appear; the file's own numbers 2 and 3 become 0 and 1.
      EXPECT_EQ(group->pageIndex, (int)g) << c.name;
      EXPECT_EQ(group->firstUnit, c.groupFirstBars[g]) << c.name;
    }
    ASSERT_EQ(countOf(store, qofDataRec147::kKind), (int)c.barLengths.size()) << c.name;
    for (size_t b = 0; b < c.barLengths.size(); ++b) {
      qofDataRec147* bar = rec<qofDataRec147>(store, qofDataRec147::kKind, b);
      EXPECT_EQ(bar->unitIndex, (int)b) << c.name;
      EXPECT_EQ(bar->value, c.barLengths[b]) << c.name;
      EXPECT_EQ(bar->mark, c.headerFlags[b]) << c.name;
      // The frame section leaves both marks at 0; bar line items set them later.
      EXPECT_EQ(bar->startBarLine, 0) << c.name;
      EXPECT_EQ(bar->endBarLine, 0) << c.name;
    }
  }
}

struct ClefCase {
  const char* name;
  const char* items;
  int clef;
  int row;
};

// The last clef before the part's first note; other parts do not count.
TEST(qof0200Sections, ClefLookup) {
  // Clef 1 on row 0 is the answer when nothing suitable is found. In the first case the c clef at
  // position 10 replaces the f clef at 4, giving 3 and row 2. The last case has no note at all, so
  // the clef counts, and its row 3 tells it apart from the fallback.
  const ClefCase cases[] = {
      {"f then c", "1 0 1 0 4 9002\n1 0 1 10 2 9003\n1 0 1 20 0 20000 60 1 0 3\n", 3, 2},
      {"no clef", "1 0 1 0 0 20000 60 1 0 3\n", 1, 0},
      {"clef after the note", "1 0 1 0 0 20000 60 1 0 3\n1 0 1 10 6 9002\n", 1, 0},
      {"clef of another part", "1 0 2 0 6 9002\n", 1, 0},
      {"no items", "", 1, 0},
      {"g at row 3", "1 0 1 5 3 9001\n", 1, 3},
  };
  for (const ClefCase& c : cases) {
    qofData store;
    ASSERT_TRUE(readTextScore(store, std::string("QOMVA 2.0\npart\n{\n0\n1\n}\nframe\n{\n1 0 1920\n}\nitem\n{\n") +
                                         c.items + "}\n"))
        << c.name;
    // Index 1 is the first part behind the conductor and the one that "1 0 1" refers to.
    qofDataRec197* part = rec<qofDataRec197>(store, qofDataRec197::kKind, 1);
    EXPECT_EQ(part->clefCode, c.clef) << c.name;
    EXPECT_EQ(part->clefPos, c.row) << c.name;
    // A reader that has read no file gives the same answer, so the lookup depends on the store
    // alone.
    qof0200 reader;
    // -1 is no expected result, so an output left unset is noticed.
    int clef = -1, row = -1;
    EXPECT_TRUE(reader.findClef(&clef, &row, store, 1));
    EXPECT_EQ(clef, c.clef) << c.name;
    EXPECT_EQ(row, c.row) << c.name;
  }
}

// The GS message of one parameter: kind 6, address, value.
std::string gs(int high, int middle, int low, int value) {
  return byteString({6, high, middle, low, value});
}

// Low byte first; a count of 10 becomes 0A 00.
std::string word(int v) {
  return byteString({v & 0xFF, (v >> 8) & 0xFF});
}

TEST(qof0200Sections, SystemEffectBlocks) {
  // A block is a two-byte count followed by that many five-byte messages, so the ten messages of a
  // delay type take 52 bytes.
  qof0200 reader;
  qoFsMem m;
  // Reverb type 8 is outside the table: the count 0 alone.
  reader.addReverbType(m, 8);
  EXPECT_EQ(streamBytes(m), word(0));
  // The stream is emptied between blocks; otherwise the next one would be appended and the
  // comparison would fail.
  m.reset();
  reader.addDelayType(m, 9);
  std::string expected = word(10);
  // Ten values go to the addresses 0x51 to 0x5A. The value -24 takes one byte, 232 when read as
  // unsigned.
  const int delay9[] = {0, 110, 21, 32, 97, 127, 67, 64, -24, 0};
  for (int i = 0; i < 10; ++i) expected += gs(0x40, 0x01, 0x51 + i, delay9[i]);
  EXPECT_EQ(streamBytes(m), expected);
  m.reset();
  reader.addDelayType(m, 8);
  // Skips the two-byte count and eight messages of five bytes, then four bytes of the ninth
  // message, to land on its value at offset 46.
  EXPECT_EQ((unsigned char)streamBytes(m)[2 + 8 * 5 + 4], 253);  // -3
  m.reset();
  reader.addReverbType(m, 6);
  expected = word(6);
  // The reverb addresses leave out 0x36, so they need a table, unlike the delay and chorus
  // addresses, which simply count up.
  const int lows[] = {0x31, 0x32, 0x33, 0x34, 0x35, 0x37};
  const int reverb6[] = {6, 0, 64, 32, 40, 0};
  for (int i = 0; i < 6; ++i) expected += gs(0x40, 0x01, lows[i], reverb6[i]);
  EXPECT_EQ(streamBytes(m), expected);
  m.reset();
  reader.addChorusType(m, 0);
  expected = word(8);
  // The addresses run from 0x39 to 0x40.
  const int chorus0[] = {3, 64, 0, 112, 3, 5, 0, 0};
  for (int i = 0; i < 8; ++i) expected += gs(0x40, 0x01, 0x39 + i, chorus0[i]);
  EXPECT_EQ(streamBytes(m), expected);
  // Indexes outside a row write nothing.
  m.reset();
  // 6, 8 and 4 are each one past the last index of their row. Unlike an unknown type, a bad index
  // does not even write a count.
  reader.addReverbParam(m, 6, 1);
  reader.addChorusParam(m, 8, 1);
  reader.addDelayParam(m, -1, 1);
  reader.addEqParam(m, 4, 1);
  EXPECT_EQ(m.size(), 0);
  reader.addEqParam(m, 3, 300);
  // A single parameter has no count in front, and 300 keeps only its low byte, 44.
  EXPECT_EQ(streamBytes(m), gs(0x40, 0x02, 0x03, 300 & 0xFF));
}

// The effect section's types reach the first port's effect setup; the
// module records come from the shipped "GS" definition.
TEST(qof0200Sections, DefaultModuleAndEffectSetup) {
  // The definitions have to be in place before the score is read, because the reader takes the
  // module from them.
  ShippedModules modules;
  if (!modules.ready()) GTEST_SKIP() << "no staged module definitions";
  qofData store;
  // The key for the chorus type is "chors". 99 lies outside the delay table, and "other" is no
  // effect key and adds nothing to the result.
  ASSERT_TRUE(readTextScore(store, std::string(kThreeParts) + "effect\n{\nreverb 1\nchors 7\ndelay 99\nother 3\n}\n"));
  ASSERT_EQ(countOf(store, qofDataRec199::kKind), 1);
  qofDataRec199* module = rec<qofDataRec199>(store, qofDataRec199::kKind, 0);
  EXPECT_EQ(module->number, 0);
  EXPECT_EQ(module->deviceName, "GS");
  EXPECT_EQ(module->portFlags[1], 9);
  EXPECT_EQ(module->portFlags[2], 1);
  EXPECT_EQ(module->portFlags[3], 1);
  EXPECT_EQ(module->firstValue, 16);
  EXPECT_EQ(module->lastFlag, 0);
  ASSERT_EQ(countOf(store, qofDataRec159::kKind), 1);
  qofDataRec159* port = rec<qofDataRec159>(store, qofDataRec159::kKind, 0);
  EXPECT_EQ(port->portNumber, 0);
  // The module record holds the label "GS", while the port holds the name that the definition has
  // under that label.
  EXPECT_EQ(port->moduleName, suRack::instance()->definitions.findByLabel("GS")->name);
  ASSERT_EQ(countOf(store, qofDataRec160::kKind), 1);
  qofDataRec160* device = rec<qofDataRec160>(store, qofDataRec160::kKind, 0);
  EXPECT_EQ(device->bindingNumber, 0);
  EXPECT_EQ(device->code, 0);
  EXPECT_EQ(device->deviceName, "MIDI MAPPER");
  // Channel settings now name the module.
  EXPECT_EQ(rec<qofDataRec155>(store, qofDataRec155::kKind, 0)->name, "GS");

  ASSERT_EQ(countOf(store, qofDataRec174::kKind), 1);
  qofDataRec174* setup = rec<qofDataRec174>(store, qofDataRec174::kKind, 0);
  EXPECT_EQ(setup->number, 0);
  // The reverb and chorus blocks come from the same functions whose bytes the block test checks,
  // so what is tested here is how the setup is put together.
  qof0200 reference;
  qoFsMem reverb, chorus;
  reference.addReverbType(reverb, 1);
  reference.addChorusType(chorus, 7);
  // A zero byte, then reverb, chorus, delay and equaliser in that order. The unknown delay type
  // leaves only its count 0; the equaliser has four messages of value 0.
  std::string expected = byteString({0}) + streamBytes(reverb) + streamBytes(chorus) + word(0) + word(4);
  for (int i = 0; i < 4; ++i) expected += gs(0x40, 0x02, i, 0);
  EXPECT_EQ(streamBytes(setup->data), expected);
}

// A pointer to member names the field that the key should set, so one loop can check every key.
struct ParamCase {
  const char* key;
  unsigned char qofDataRec198::*field;
};

TEST(qof0200Sections, ChannelParameters) {
  const ParamCase cases[] = {
      {"pg", &qofDataRec198::program},         {"bank.msb", &qofDataRec198::bankMsb},
      {"bank.lsb", &qofDataRec198::bankLsb},   {"vol", &qofDataRec198::volume},
      {"pan", &qofDataRec198::pan},            {"exp", &qofDataRec198::expression},
      {"snd.fx1", &qofDataRec198::reverbSend}, {"snd.fx2", &qofDataRec198::chorusSend},
      {"snd.fx3", &qofDataRec198::delaySend},  {"snd.fx4", &qofDataRec198::fourthSend},
      {"detune", &qofDataRec198::detune},      {"vib.rate", &qofDataRec198::vibRate},
      {"vib.depth", &qofDataRec198::vibDepth}, {"vib.dlay", &qofDataRec198::vibDelay},
      {"cutoff.frq", &qofDataRec198::cutoff},  {"reso", &qofDataRec198::resonance},
      {"attack", &qofDataRec198::attack},      {"decay", &qofDataRec198::decay},
      {"release", &qofDataRec198::release},    {"eq", &qofDataRec198::equaliser},
  };
  qof0200 reader;
  for (const ParamCase& c : cases) {
    // A new entry for each key keeps a value set by an earlier key from passing as this one's.
    qofDataRec198 entry;
    // 261 is 256 + 5, which does not fit the byte field.
    EXPECT_TRUE(reader.readChannelParam(entry, c.key, "261"));
    EXPECT_EQ(entry.*c.field, 5) << c.key;  // the low eight bits
  }
  qofDataRec198 entry, untouched;
  // Keys must match in case and in full: "PG" is not "pg" and "vol.x" is not "vol". An unknown key
  // still returns true, so the result does not tell a caller whether anything was set.
  EXPECT_TRUE(reader.readChannelParam(entry, "PG", "9"));
  EXPECT_TRUE(reader.readChannelParam(entry, "vol.x", "9"));
  EXPECT_EQ(entry.program, untouched.program);
  EXPECT_EQ(entry.volume, untouched.volume);
}

}  // namespace
