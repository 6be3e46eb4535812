// The object records' effect sets read through the real workstation: its
// installed services resolve every built-in effect type in its catalogue.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "qoByteBuffer.h"
#include "qoMemReader.h"

#include "suContentList.h"
#include "suFx.h"
#include "suFxCatalog.h"
#include "suFxDesc.h"
#include "suFxEntryList.h"
#include "suFxSetItem.h"
#include "suInstContent.h"
#include "suObjReader.h"
#include "suObjWriter.h"
#include "suWs.h"
#include "suWsServices.h"

namespace {

// Every built-in type of the catalogue, each at a position of its
// own (13 to an item), comes back as the same type with its name, and the
// read sets write the same bytes again.
TEST(suObjWsRecords, EveryCatalogueEffectRoundTripsThroughTheWorkstation) {
  suWs ws;
  ASSERT_TRUE(ws.rebuildEffectCatalogue());
  ASSERT_GT(ws.fxCatalog.count(), 0);
  ASSERT_NE(nullptr, suWsServices::installed());

  suContentList list;
  suInstContent* content = list.append(new suInstContent());
  content->newKeyMap();
  content->name = "FX";
  std::vector<const suFxDesc*> made;
  suFxSetItem* item = nullptr;
  int position = suFxSetItem::kPositions;
  for (int i = 0; i < ws.fxCatalog.count(); ++i) {
    const suFxDesc* entry = ws.fxCatalog.at(i);
    suFx* unit = createEffect(entry, 1, false, false);
    EXPECT_NE(nullptr, unit) << i;
    if (!unit) continue;
    if (position >= suFxSetItem::kPositions) {
      item = content->effects.append(new suFxSetItem());
      position = 1;
    }
    unit->descriptor.name = "unit";
    item->effects.set(position++, unit);
    made.push_back(entry);
  }
  ASSERT_EQ(ws.fxCatalog.count(), (int)made.size());
  ASSERT_GE(made.size(), 13u);  // two items: the second set is read too

  suObjWriter writer;
  qoByteBuffer out;
  ASSERT_EQ(0, writer.writeContentList(&out, list));
  suContentList back;
  qoMemReader r(out.data, out.size);
  suObjReader reader;
  ASSERT_EQ(0, reader.readContentList(&r, back));
  EXPECT_EQ(r.size, r.position);
  ASSERT_EQ(1, back.count());
  const suFxEntryList& sets = back.at(0)->effects;
  ASSERT_EQ(content->effects.count(), sets.count());
  for (size_t k = 0; k < made.size(); ++k) {
    const suFx* unit = sets.at((int)k / 12)->effects.get(1 + (int)k % 12);
    ASSERT_NE(nullptr, unit) << k;
    EXPECT_EQ(made[k]->typeCode, unit->descriptor.typeCode) << k;
    EXPECT_TRUE(unit->descriptor.source == made[k]->source) << k;
    EXPECT_TRUE(unit->descriptor.name == "unit") << k;
  }
  qoByteBuffer again;
  ASSERT_EQ(0, writer.writeContentList(&again, back));
  ASSERT_EQ(out.size, again.size);
  EXPECT_EQ(0, memcmp(out.data, again.data, out.size));
}

}  // namespace
