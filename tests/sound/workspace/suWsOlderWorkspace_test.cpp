// Old workspaces read whole through the real reader: a reference to an
// instrument that is gone, parts of old slots and group entries that play
// it, and the slots handed on to the parts of a score.
#include <gtest/gtest.h>

#include <string>

#include "qoByteBuffer.h"
#include "qoMemReader.h"
#include "suInstFile.h"
#include "suMissingInst.h"
#include "suOldPartSlot.h"
#include "suVqsInst.h"
#include "suWs.h"
#include "suWsReader.h"
#include "suWsWriter.h"
#include "suWsTestBytes.h"

namespace {


// A reference to a work instrument that no folder holds.
std::string goneReference() {
  suContentInstFile doc;
  doc.header.kind = 1;
  doc.header.folder = "Old";
  doc.header.path = "Z:\\no such place\\Work Preset\\Old\\Gone Piano.vqswork";
  doc.header.program = 5;
  doc.header.category = 2;
  qoByteBuffer out;
  suWsWriter writer;
  EXPECT_EQ(0, writer.writeInstRef(out, doc));
  return std::string((const char*)out.data, out.size);
}

// A part record of version 0 (no ambience): old parameters of version 0,
// no effects, the first instrument of the list.
std::string partPlayingFirst(const std::string& name) {
  return suWsTestBytes().u8(0).text(name).u8(0).raw(std::string(8, '\x05')).u8(0).u8(0).u16(1).s;
}

// The reference block, a slot keyed (1, 2) and a group entry keyed (7, 3),
// both playing the referenced instrument.
std::string legacyBlocks() {
  return suWsTestBytes()
      .u8(0).u8(0).u16(1).raw(goneReference())
      .u8(0).u8(1).u8(2).u8(0).u8(1).u8(2).raw(partPlayingFirst("Slot part"))
      .u8(0).u8(1).u8(0).u8(0).u8(7).u8(0).u16(1).u8(1).u8(3).raw(partPlayingFirst("Drum part"))
      .s;
}

}  // namespace

TEST(suWsOlderWorkspace, VersionsZeroToTwoBringTheirInstrumentsAndParts) {
  struct Case {
    const char* name;
    std::string record;
  } cases[] = {
      {"0", suWsTestBytes().u8(0).emptySet(3).u8(0).u16(0).raw(legacyBlocks()).s},
      {"1", suWsTestBytes().u8(1).emptySet(3).u8(0).raw(legacyBlocks()).s},
      {"2", suWsTestBytes().u8(2).emptySet(3).emptySet(7).u8(0).raw(legacyBlocks()).s},
  };
  for (const Case& c : cases) {
    suWs ws;
    ws.startUp(0);
    suWsReader reader;
    ASSERT_EQ(reader.setWorkstation(nullptr, &ws), 0);
    reader.keepInstruments = 1;
    qoMemReader in(c.record.data(), (int)c.record.size());
    ASSERT_EQ(reader.readWorkstation(in), 0) << c.name;
    EXPECT_EQ(in.position, (int)c.record.size()) << c.name;

    // The instrument is named as missing and stands in as a placeholder.
    ASSERT_EQ(reader.missing.count(), 1) << c.name;
    EXPECT_STREQ(reader.missing.at(0)->name.text(), "Gone Piano") << c.name;
    EXPECT_EQ(reader.missing.at(0)->program, 5) << c.name;
    EXPECT_EQ(reader.missing.at(0)->category, 2) << c.name;
    ASSERT_EQ(ws.openInstruments.count(), 1) << c.name;
    suInstFile* placeholder = ws.openInstruments.at(0);
    EXPECT_EQ(placeholder->state, suInstFile::statePlaceholder) << c.name;

    // The slot and the group entry play it, and hand it on to score parts.
    suOldPartSlot* slot = reader.findSlot(1, 2);
    suOldPartSlot* entry = reader.findSlotForEntry(7, 3);
    ASSERT_NE(slot, nullptr) << c.name;
    ASSERT_NE(entry, nullptr) << c.name;
    EXPECT_EQ(slot->part.instrument(), placeholder) << c.name;
    EXPECT_EQ(entry->part.instrument(), placeholder) << c.name;
    suVqsInst scorePart, drumPart, other;
    EXPECT_EQ(reader.applySlot(scorePart, 1, 2), 0) << c.name;
    EXPECT_EQ(reader.applySlotForEntry(drumPart, 7, 3), 0) << c.name;
    EXPECT_EQ(reader.applySlot(other, 2, 1), 0) << c.name;
    EXPECT_EQ(scorePart.instrument(), placeholder) << c.name;
    EXPECT_STREQ(scorePart.channel.name().text(), "Slot part") << c.name;
    EXPECT_EQ(drumPart.instrument(), placeholder) << c.name;
    EXPECT_STREQ(drumPart.channel.name().text(), "Drum part") << c.name;
    EXPECT_EQ(other.instrument(), nullptr) << c.name;
    // The parts let go of the instrument before the workstation deletes it.
    for (suVqsInst* p : {&scorePart, &drumPart, &slot->part, &entry->part}) p->detachInstrument(false);
  }
}
