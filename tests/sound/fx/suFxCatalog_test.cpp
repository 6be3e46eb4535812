#include "suFxCatalog.h"

#include <gtest/gtest.h>

#include "suFxDesc.h"
#include "suTestFx.h"

namespace {

suFxDesc* addEntry(suFxCatalog& catalog, int type, int code, const char* longName, const char* shortName,
                   const char* source = "default") {
  suFxDesc* d = catalog.addNew();
  d->typeCode = type;
  d->catalogCode = code;
  d->longName = longName;
  d->shortName = shortName;
  d->source = source;
  return d;
}

}  // namespace

TEST(suFxCatalog, BuildLeavesTheCatalogueEmptyUntilTheTypesExist) {
  suFxCatalog catalog;
  addEntry(catalog, 1, 1, "Compressor", "Comp");
  EXPECT_TRUE(catalog.build());
  EXPECT_EQ(0, catalog.count());
  EXPECT_EQ(nullptr, catalog.at(0));
  EXPECT_EQ(nullptr, catalog.findByCatalogCode(7));
}

TEST(suFxCatalog, AddNewAppendsAResetDescriptor) {
  suFxCatalog catalog;
  suFxDesc* d = catalog.addNew();
  ASSERT_NE(nullptr, d);
  EXPECT_EQ(d, catalog.at(0));
  EXPECT_EQ(0, d->typeCode);
  EXPECT_STREQ("1.0", d->versionText.text());
  EXPECT_EQ(1, catalog.count());
  EXPECT_EQ(nullptr, catalog.at(1));
  EXPECT_EQ(nullptr, catalog.at(-1));
  EXPECT_TRUE(catalog.clear());
  EXPECT_EQ(0, catalog.count());
}

TEST(suFxCatalog, Lookups) {
  suFxCatalog catalog;
  suFxDesc* eq2 = addEntry(catalog, 4, 4, "2 Band Equalizer", "2BandEQ");
  suFxDesc* eq3 = addEntry(catalog, 5, 4, "3 Band Equalizer", "3BandEQ");
  suFxDesc* drive = addEntry(catalog, 13, 11, "Drive", "Drive");
  addEntry(catalog, 14, 11, "Distotion", "Dist");
  suFxDesc* other = addEntry(catalog, 13, 11, "Drive", "Drive", "vendor");

  EXPECT_EQ(eq2, catalog.findByCatalogCode(4));  // the first of a shared code
  EXPECT_EQ(drive, catalog.findByCatalogCode(11));
  EXPECT_EQ(nullptr, catalog.findByCatalogCode(0));
  EXPECT_EQ(nullptr, catalog.findByCatalogCode(99));

  EXPECT_EQ(eq3, catalog.findByLongName(qoStr("3 Band Equalizer")));
  EXPECT_EQ(nullptr, catalog.findByLongName(qoStr("3 band equalizer")));
  EXPECT_EQ(eq3, catalog.findByShortName(qoStr("3BandEQ")));
  EXPECT_EQ(nullptr, catalog.findByShortName(qoStr("EQ")));
  EXPECT_EQ(other, catalog.findBySource(qoStr("vendor"), 13));
  EXPECT_EQ(nullptr, catalog.findBySource(qoStr("vendor"), 14));
  EXPECT_EQ(other, catalog.find(13, qoStr("vendor"), qoStr("Drive")));
  EXPECT_EQ(drive, catalog.find(13, qoStr("default"), qoStr("Drive")));
  EXPECT_EQ(nullptr, catalog.find(13, qoStr("default"), qoStr("Dist")));
}

TEST(suFxCatalog, IndexOfMatchesSourceLongNameAndType) {
  suFxCatalog catalog;
  addEntry(catalog, 4, 4, "2 Band Equalizer", "2BandEQ");
  addEntry(catalog, 13, 11, "Drive", "Drive");
  struct Case {
    int type;
    const char* longName;
    const char* source;
    int index;
  } cases[] = {
      {13, "Drive", "default", 1},
      {14, "Drive", "default", -1},
      {13, "Drive", "vendor", -1},
      {4, "2 Band Equalizer", "default", 0},
  };
  for (const Case& c : cases) {
    suFxDesc probe;  // a copy, not the catalogue's own object
    probe.typeCode = c.type;
    probe.longName = c.longName;
    probe.source = c.source;
    probe.shortName = "whatever";
    probe.catalogCode = 77;
    EXPECT_EQ(c.index, catalog.indexOf(&probe)) << c.type << " " << c.longName << " " << c.source;
  }
  EXPECT_EQ(-1, catalog.indexOf(nullptr));
}

TEST(createEffect, MakesNoUnitWhileNoTypeExists) {
  EXPECT_EQ(nullptr, createEffect(nullptr, 2, false, true));
  for (int type : {0, 1, 6, 14, 15, 16, -1}) {
    suFxDesc desc;
    desc.typeCode = type;
    desc.source = "default";
    EXPECT_EQ(nullptr, createEffect(&desc, 2, true, true)) << type;
  }
  suFxDesc foreign;
  foreign.typeCode = 1;
  foreign.source = "vendor";
  EXPECT_EQ(nullptr, createEffect(&foreign, 1, false, true));
}

TEST(cloneEffect, NoSourceOrNoTypeGivesNothingAndLeavesTheSource) {
  EXPECT_EQ(nullptr, cloneEffect(nullptr));
  suTestFx source;
  source.descriptor.typeCode = 9;
  source.descriptor.source = "default";
  source.descriptor.name = "Echo";
  int before = suTestFx::liveCount();
  EXPECT_EQ(nullptr, cloneEffect(&source));
  EXPECT_EQ(before, suTestFx::liveCount());
  EXPECT_STREQ("Echo", source.descriptor.name.text());
}
