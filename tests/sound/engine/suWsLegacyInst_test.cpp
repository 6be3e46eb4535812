// What the workstation does for the instruments of old workspaces: the
// placeholder of a reference found nowhere, documents kept once, and a
// part's instrument assigned or cleared.
#include <gtest/gtest.h>

#include <string>

#include "suInstFile.h"
#include "suPresetStore.h"
#include "suVoice.h"
#include "suVqsInst.h"
#include "suWs.h"

namespace {
std::string txt(const qoStr& text) { return text.text() ? text.text() : ""; }
}  // namespace

// The placeholder is a kind-1 document in state 5 that keeps what the
// reference said (place, name, codes), the error, and a memo naming both.
TEST(suWsLegacyInst, APlaceholderKeepsTheReferenceAndNamesTheError) {
  suWs ws;
  suPresetStore header;
  header.kind = 2;
  header.space = "Acme";
  header.folder = "Plucked";
  header.name = "Harp";
  header.program = 47;
  header.category = 10;
  header.path = "C:\\sound\\inst\\System Preset\\Acme\\Plucked\\Harp.vqsinst";
  suInstFile* doc = ws.makePlaceholder(header, 9);
  ASSERT_NE(nullptr, doc);
  EXPECT_EQ(1, doc->kind);
  EXPECT_EQ(1, doc->header.instType);
  EXPECT_EQ(suInstFile::statePlaceholder, doc->state);
  EXPECT_EQ(txt(header.path), txt(doc->header.path));
  EXPECT_EQ(2, doc->header.kind);
  EXPECT_EQ("Acme", txt(doc->header.space));
  EXPECT_EQ("Plucked", txt(doc->header.folder));
  EXPECT_EQ("Harp", txt(doc->header.name));
  EXPECT_EQ(47, doc->header.program);
  EXPECT_EQ(10, doc->header.category);
  EXPECT_EQ(9, doc->header.loadResult);
  EXPECT_EQ("楽器が存在しないか読み込めません。エラーコード(9)\n対象ファイル「 " + txt(header.path) + " 」",
            txt(doc->header.memo));
  // The caller's, not the workstation's.
  EXPECT_EQ(0, ws.openInstruments.count());
  delete doc;
}

TEST(suWsLegacyInst, DocumentsAreKeptOnce) {
  suWs ws;
  EXPECT_EQ(nullptr, ws.addInstFile(nullptr));
  suInstFile* a = new suContentInstFile();
  suInstFile* b = new suContentInstFile();
  EXPECT_EQ(a, ws.addInstFile(a));
  EXPECT_EQ(a, ws.addInstFile(a));
  EXPECT_EQ(b, ws.addInstFile(b));
  ASSERT_EQ(2, ws.openInstruments.count());
  EXPECT_EQ(a, ws.openInstruments.at(0));
  EXPECT_EQ(b, ws.openInstruments.at(1));
}

// The part plays what it is given; none clears it. Voices of the
// instrument it played before go with it.
TEST(suWsLegacyInst, APartPlaysTheAssignedInstrument) {
  suWs ws;
  suVqsInst part;
  suContentInstFile first, second;
  EXPECT_TRUE(ws.assignInstrument(part, &first));
  EXPECT_EQ(&first, part.instrument());
  part.playingVoices().append(new suVoice());
  part.heldVoices().append(new suVoice());
  EXPECT_TRUE(ws.assignInstrument(part, &second));
  EXPECT_EQ(&second, part.instrument());
  EXPECT_EQ(0, part.playingVoices().count());
  EXPECT_EQ(0, part.heldVoices().count());
  EXPECT_TRUE(ws.assignInstrument(part, nullptr));
  EXPECT_EQ(nullptr, part.instrument());
}
