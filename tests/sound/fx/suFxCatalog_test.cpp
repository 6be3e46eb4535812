/*
 * Checks the list of effect types and the two functions that make units from it, createEffect from
 * a descriptor and cloneEffect from a live unit. The catalogue tests pin its order, its lookups
 * and its choice lists, where a value is the entry's index plus one and 0 means no effect. The
 * preset tests use real files below a scratch folder that an installed test host names as its
 * sound root. Host and workstation link are shared by the whole process, so guards put the earlier
 * ones back. A new type must be added to catalogTypeRows, to the expected lists and to the index
 * numbers in the lookup cases.
 */
#include "suFxCatalog.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "muiMain.h"
#include "muiTestSoundSide.h"
#include "qoByteBuffer.h"
#include "qoChoiceList.h"
#include "suFx2BandEq.h"
#include "suFx3BandEq.h"
#include "suFxChorus.h"
#include "suFxCompressor.h"
#include "suFxConvolution.h"
#include "suFxDelay.h"
#include "suFxDesc.h"
#include "suFxDistortion.h"
#include "suFxDrive.h"
#include "suFxFilter.h"
#include "suFxFlanger.h"
#include "suFxIrTestWave.h"
#include "suFxLimiter.h"
#include "suFxMaximizer.h"
#include "suFxPhaser.h"
#include "suFxReverb.h"
#include "suFxTestKit.h"
#include "suFxWsLink.h"
#include "suParamValue.h"
#include "suTestFx.h"

namespace {

// The catalogue keeps the entry; the returned pointer is for setting fields and comparing. The
// type is what tells units apart, while a catalogue code may be shared, as 4 is by both
// equalisers.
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

// text() may give null, which std::string cannot be built from, so null counts as empty.
std::string catText(const qoStr& s) { return s.text() ? s.text() : ""; }

// A list as "label=value" items; a set flag shows as a trailing '*'.
std::vector<std::string> catalogItems(const qoChoiceList& list) {
  std::vector<std::string> items;
  for (int i = 0; i < list.count(); ++i) {
    // An item reads "Reverb=7", or "Reverb=7*" when flagged. The expected lists below contain no
    // '*', so an entry that arrives flagged fails the comparison.
    items.push_back(catText(list.labelAt(i)) + "=" + catText(list.valueAt(i)) +
                    (list.entries.get(i)->selected ? "*" : ""));
  }
  return items;
}

// The fourteen types in catalogue order, with a check of the unit class
// the factory must make for each.
struct CatalogTypeRow {
  // The type is unique in the table; the code is not, since 4 and 11 each stand for two types.
  int type, code;
  const char* longName;
  const char* shortName;
  std::function<bool(suFx*)> isClass;
};

// The cast also accepts classes derived from T, so a true answer alone does not rule out a
// subclass. A null unit gives false.
template <class T>
std::function<bool(suFx*)> catalogClassIs() {
  return [](suFx* unit) { return dynamic_cast<T*>(unit) != nullptr; };
}

// Built on the first call and shared by the tests after that. The order does not follow the type
// numbers: 12 comes after 5, 11 before 10, and there is no 6. A row's place must therefore not be
// worked out from its type.
const std::vector<CatalogTypeRow>& catalogTypeRows() {
  static const std::vector<CatalogTypeRow> rows = {
      {1, 1, "Compressor", "Comp", catalogClassIs<suFxCompressor>()},
      {2, 2, "Limiter", "Limit", catalogClassIs<suFxLimiter>()},
      {3, 3, "Maximizer", "Maxim", catalogClassIs<suFxMaximizer>()},
      {4, 4, "2 Band Equalizer", "2BandEQ", catalogClassIs<suFx2BandEq>()},
      {5, 4, "3 Band Equalizer", "3BandEQ", catalogClassIs<suFx3BandEq>()},
      {12, 10, "Filter", "Filter", catalogClassIs<suFxFilter>()},
      {7, 5, "Reverb", "Reverb", catalogClassIs<suFxReverb>()},
      {8, 6, "Chorus", "Chorus", catalogClassIs<suFxChorus>()},
      {9, 7, "Delay", "Delay", catalogClassIs<suFxDelay>()},
      {11, 9, "Phaser", "Phaser", catalogClassIs<suFxPhaser>()},
      {10, 8, "Flanger", "Flanger", catalogClassIs<suFxFlanger>()},
      {13, 11, "Drive", "Drive", catalogClassIs<suFxDrive>()},
      {14, 11, "Distotion", "Dist", catalogClassIs<suFxDistortion>()},
      {15, 12, "Convolution", "Conv", catalogClassIs<suFxConvolution>()},
  };
  return rows;
}

// Installs a host for the test and puts back the one before.
struct CatalogHostGuard {
  // install returns the host that was there before. The guard does not own the new host: declare
  // it after the host, so that it is destroyed first and muiMain is not left pointing at a dead
  // object.
  explicit CatalogHostGuard(muiMain* host) : saved(muiMain::install(host)) {}
  ~CatalogHostGuard() { muiMain::install(saved); }
  muiMain* saved;
};

// A host whose sound root the test sets (empty: no sound folder).
class CatalogHost : public muiMain {
public:
  explicit CatalogHost(const std::string& root) : root(root) {}
  qoStr soundRootFolder() override { return qoStr(root.c_str()); }
  std::string root;
};

// A scratch folder tree in the temporary folder, removed with everything
// made in it through folder and file.
class CatalogTempTree {
public:
  CatalogTempTree() {
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    static int serial = 0;
    // The process id keeps test programs running at the same time apart, and the serial keeps
    // trees within one program apart. GetTempPathA ends its path with a backslash, so none is
    // added.
    root = std::string(temp) + "fxCatalog_" + std::to_string(GetCurrentProcessId()) + "_" +
           std::to_string(++serial);
    // Makes the root itself. It is recorded first and so removed last.
    folder("");
  }
  ~CatalogTempTree() {
    // Files go first because RemoveDirectoryA fails on a folder that is not empty. Folders follow
    // in reverse order of making, which puts children before their parents.
    for (auto it = files.rbegin(); it != files.rend(); ++it) DeleteFileA(it->c_str());
    for (auto it = folders.rbegin(); it != folders.rend(); ++it) RemoveDirectoryA(it->c_str());
  }
  // A folder below the root ("a\b" makes both).
  std::string folder(const std::string& relative) {
    std::string path = root;
    std::string rest = relative;
    if (rest.empty()) {
      // Recorded only if this call made it; a folder that was already there is left in place by
      // the destructor.
      if (CreateDirectoryA(path.c_str(), nullptr)) folders.push_back(path);
      return path;
    }
    // Makes one level per round, because CreateDirectoryA does not make missing parents. "prs\fx"
    // first gives root\prs and then root\prs\fx. At the last part cut is npos, so substr takes the
    // remainder and the loop ends.
    while (!rest.empty()) {
      size_t cut = rest.find('\\');
      path += "\\" + rest.substr(0, cut);
      rest = cut == std::string::npos ? "" : rest.substr(cut + 1);
      if (CreateDirectoryA(path.c_str(), nullptr)) folders.push_back(path);
    }
    return path;
  }
  // The parent folder must have been made already. If it is missing, fopen fails, nothing is
  // recorded for removal, and the path is returned all the same.
  std::string file(const std::string& relative) {
    std::string path = root + "\\" + relative;
    FILE* f = fopen(path.c_str(), "wb");
    if (f) {
      fputs("preset", f);
      fclose(f);
      files.push_back(path);
    }
    return path;
  }
  std::string root;
  std::vector<std::string> folders, files;
};

// Every stored value of a unit as "id:type:value" texts.
std::vector<std::string> catalogStoredValues(const suFx& unit) {
  std::vector<std::string> values;
  for (int id : fxkit::listedIds(unit, true)) {
    suParamValue v(id);
    unit.getStored(id, v);
    char text[120];
    // Seventeen digits are enough to tell any two different doubles apart, so equal texts mean
    // equal values. The type code is included so that a byte 1 and a double 1.0 do not pass as the
    // same.
    std::snprintf(text, sizeof text, "%d:%d:%.17g", id, v.typeCode, v.getDouble());
    values.push_back(text);
  }
  return values;
}

std::vector<unsigned char> catalogBlob(const suFx& unit) {
  qoByteBuffer buffer;
  unit.saveData(buffer);
  // A unit with no data of its own leaves the buffer empty; that becomes an empty vector, and two
  // such units compare equal.
  if (!buffer.data) return {};
  return std::vector<unsigned char>(buffer.data, buffer.data + buffer.size);
}

// Every listed parameter moved away from its default: knobs to a third of
// their range (or two thirds when that is the default), switches and
// selectors to the bound that is not their default.
void catalogMoveParams(suFx& unit) {
  for (int id : fxkit::listedIds(unit, false)) {
    // The first two ids are layout entries in the list, not parameters. Power is left as the
    // caller made it, because the clone test checks it separately.
    if (id == suFx::kNextColumn || id == suFx::kEmptyRow || id == suFx::kIdPower) continue;
    const int lo = unit.controlMin(id), hi = unit.controlMax(id);
    if (unit.paramKind(id) == suFx::kKindKnob) {
      // Integer steps: -63 .. 63 gives -63 + 42 = -21, and 0 .. 127 gives 42. If 42 were the
      // default, the next line would take 254 / 3 = 84.
      int c = lo + (hi - lo) / 3;
      if (c == unit.defaultControl(id)) c = lo + 2 * (hi - lo) / 3;
      unit.setControl(id, c);
    } else if (unit.paramKind(id) == suFx::kKindSwitch || unit.paramKind(id) == suFx::kKindSelector) {
      // A selector with more than two choices goes to its highest, or to its lowest when the
      // highest is the default.
      unit.setSwitch(id, unit.defaultControl(id) == hi ? lo : hi);
    }
  }
}

}  // namespace

TEST(suFxCatalog, BuildListsTheFourteenTypesInOrder) {
  suFxCatalog catalog;
  addEntry(catalog, 99, 99, "Stale", "Stale");  // build starts afresh
  ASSERT_TRUE(catalog.build());
  struct Entry {
    int type, code;
    const char* longName;
    const char* shortName;
  } expected[] = {
      {1, 1, "Compressor", "Comp"},         {2, 2, "Limiter", "Limit"},
      {3, 3, "Maximizer", "Maxim"},         {4, 4, "2 Band Equalizer", "2BandEQ"},
      {5, 4, "3 Band Equalizer", "3BandEQ"}, {12, 10, "Filter", "Filter"},
      {7, 5, "Reverb", "Reverb"},           {8, 6, "Chorus", "Chorus"},
      {9, 7, "Delay", "Delay"},             {11, 9, "Phaser", "Phaser"},
      {10, 8, "Flanger", "Flanger"},        {13, 11, "Drive", "Drive"},
      {14, 11, "Distotion", "Dist"},        {15, 12, "Convolution", "Conv"},
  };
  // ASSERT, since a different count would make the comparisons by position below meaningless.
  ASSERT_EQ(14, catalog.count());
  for (int i = 0; i < 14; ++i) {
    const suFxDesc* d = catalog.at(i);
    ASSERT_NE(nullptr, d) << i;
    EXPECT_EQ(expected[i].type, d->typeCode) << i;
    EXPECT_EQ(expected[i].code, d->catalogCode) << i;
    EXPECT_EQ(expected[i].longName, catText(d->longName)) << i;
    EXPECT_EQ(expected[i].shortName, catText(d->shortName)) << i;
    EXPECT_EQ("default", catText(d->source)) << i;
    // Also the text a fresh entry from addNew carries.
    EXPECT_EQ("1.0", catText(d->versionText)) << i;
    EXPECT_EQ("", catText(d->name)) << i;
    EXPECT_EQ("", catText(d->extraText)) << i;
    EXPECT_EQ(0, d->modified) << i;
  }
  EXPECT_EQ(nullptr, catalog.at(14));
  EXPECT_TRUE(catalog.build());  // again: still fourteen, not twenty-eight
  EXPECT_EQ(14, catalog.count());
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
  // Positions below 0 give null, like those past the end, so a caller may pass on an index of -1
  // from indexOf.
  EXPECT_EQ(nullptr, catalog.at(-1));
  EXPECT_TRUE(catalog.clear());
  EXPECT_EQ(0, catalog.count());
}

TEST(suFxCatalog, LookupsInTheBuiltCatalogue) {
  suFxCatalog catalog;
  catalog.build();
  struct Case {
    const char* what;
    const suFxDesc* got;
    // Position in the catalogue, from 0. Code 0 finds nothing here, although fillListByCatalogCode
    // takes 0 to mean the whole catalogue. The cases hold pointers to entries, so the catalogue
    // must not change while they are in use.
    int index;  // -1: none
  } cases[] = {
      {"code 4: the first equaliser", catalog.findByCatalogCode(4), 3},
      {"code 11: drive before distortion", catalog.findByCatalogCode(11), 11},
      {"code 12", catalog.findByCatalogCode(12), 13},
      {"code 0", catalog.findByCatalogCode(0), -1},
      {"code 13", catalog.findByCatalogCode(13), -1},
      {"long name as it stands", catalog.findByLongName(qoStr("Distotion")), 12},
      {"long name spelt right", catalog.findByLongName(qoStr("Distortion")), -1},
      {"short name", catalog.findByShortName(qoStr("Dist")), 12},
      {"short name, other case", catalog.findByShortName(qoStr("dist")), -1},
      {"source and type", catalog.findBySource(qoStr("default"), 12), 5},
      {"type 6", catalog.findBySource(qoStr("default"), 6), -1},
      {"other source", catalog.findBySource(qoStr("vendor"), 12), -1},
      {"all three", catalog.find(15, qoStr("default"), qoStr("Convolution")), 13},
      {"type and name disagree", catalog.find(15, qoStr("default"), qoStr("Reverb")), -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.index < 0 ? nullptr : catalog.at(c.index), c.got) << c.what;
  }
  // indexOf finds every entry from a copy of it.
  for (int i = 0; i < catalog.count(); ++i) {
    // The copy's name and short name are changed before the search, so indexOf must not depend on
    // them or on the object's address.
    suFxDesc copy(*catalog.at(i));
    copy.name = "named";
    copy.shortName = "changed";
    EXPECT_EQ(i, catalog.indexOf(&copy)) << i;
  }
}

TEST(suFxCatalog, Lookups) {
  suFxCatalog catalog;
  // These pointers are used after further entries are added, so an entry must stay at its address
  // while the catalogue grows.
  suFxDesc* eq2 = addEntry(catalog, 4, 4, "2 Band Equalizer", "2BandEQ");
  suFxDesc* eq3 = addEntry(catalog, 5, 4, "3 Band Equalizer", "3BandEQ");
  suFxDesc* drive = addEntry(catalog, 13, 11, "Drive", "Drive");
  addEntry(catalog, 14, 11, "Distotion", "Dist");
  // Same type, code and names as the Drive entry above, so the source alone separates the two.
  // Searches that ignore the source must give the earlier one.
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
  // find compares the long name; "Dist" is a short name, and of type 14.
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
    // This and the code below are deliberately unlike those of any entry, to show that neither
    // counts in the match.
    probe.shortName = "whatever";
    probe.catalogCode = 77;
    EXPECT_EQ(c.index, catalog.indexOf(&probe)) << c.type << " " << c.longName << " " << c.source;
  }
  EXPECT_EQ(-1, catalog.indexOf(nullptr));
}

TEST(suFxCatalog, FillListsNameEntriesByIndexPlusOne) {
  suFxCatalog catalog;
  catalog.build();
  const std::vector<std::string> all = {
      "Compressor=1", "Limiter=2", "Maximizer=3", "2 Band Equalizer=4", "3 Band Equalizer=5",
      "Filter=6",     "Reverb=7",  "Chorus=8",    "Delay=9",            "Phaser=10",
      "Flanger=11",   "Drive=12",  "Distotion=13", "Convolution=14",
  };
  std::vector<std::string> withNone = {"no effect=0"};
  withNone.insert(withNone.end(), all.begin(), all.end());
  struct Case {
    const char* what;
    // The -1 is this test's own mark for calling fillList; it is not passed to the catalogue.
    int code;  // -1: fillList
    bool none;
    std::vector<std::string> items;
  } cases[] = {
      {"fillList", -1, false, all},
      {"fillList with no effect", -1, true, withNone},
      {"code 0 lists all", 0, false, all},
      {"code 0 with no effect", 0, true, withNone},
      {"code 4", 4, false, {"2 Band Equalizer=4", "3 Band Equalizer=5"}},
      {"code 4 with no effect", 4, true, {"no effect=0", "2 Band Equalizer=4", "3 Band Equalizer=5"}},
      {"code 11", 11, false, {"Drive=12", "Distotion=13"}},
      {"code 11 with no effect", 11, true, {"no effect=0", "Drive=12", "Distotion=13"}},
      {"code 5", 5, false, {"Reverb=7"}},
      {"an unknown code", 40, true, {"no effect=0"}},
  };
  for (const Case& c : cases) {
    qoChoiceList list;  // cleared first: what it held goes
    list.add(qoStr("old"), qoStr("99"), 1);
    list.title = "kept?";
    // Success is also expected for code 40, which no entry has: an empty selection is not a
    // failure.
    EXPECT_TRUE(c.code < 0 ? catalog.fillList(list, c.none) : catalog.fillListByCatalogCode(list, c.code, c.none))
        << c.what;
    EXPECT_EQ(c.items, catalogItems(list)) << c.what;
  }
  // A chosen value v names at (v - 1).
  qoChoiceList list;
  // The values point into the whole catalogue, not into the filtered list. Here "Distotion" stands
  // at position 2 with the value 13, and at(12) is its entry.
  catalog.fillListByCatalogCode(list, 11, true);
  EXPECT_EQ(catalog.findByLongName(qoStr("Distotion")), catalog.at(list.valueAt(2).toInt() - 1));
}

TEST(createEffect, MakesNothingForNoDescriptorAnUnknownTypeOrAnotherSource) {
  EXPECT_EQ(nullptr, createEffect(nullptr, 2, false, true));
  // 6 is the gap in the type numbers, 16 is one past the highest, and the others lie well outside.
  for (int type : {0, 6, 16, -1, 1000}) {
    suFxDesc desc;
    desc.typeCode = type;
    desc.source = "default";
    EXPECT_EQ(nullptr, createEffect(&desc, 2, true, true)) << type;
  }
  // Every type of the catalogue, from another source: nothing.
  suFxCatalog catalog;
  catalog.build();
  for (int i = 0; i < catalog.count(); ++i) {
    // A copy, so that changing the source does not alter the catalogue that the loop is reading.
    suFxDesc foreign(*catalog.at(i));
    // The source is compared exactly: "Default" differs from "default" by its capital alone and is
    // refused.
    for (const char* source : {"vendor", "", "Default"}) {
      foreign.source = source;
      EXPECT_EQ(nullptr, createEffect(&foreign, 1, false, true)) << i << " " << source;
    }
  }
}

TEST(createEffect, TypeFourteenFromTheDefaultSourceIsADistortion) {
  suFxDesc desc;
  desc.typeCode = 14;
  desc.source = "default";
  // Type and source are enough to make a unit. The catalogue code and the names are left unset
  // here, so the factory cannot be choosing by them.
  std::unique_ptr<suFx> unit(createEffect(&desc, 2, false, true));
  ASSERT_NE(nullptr, unit);
  EXPECT_NE(nullptr, dynamic_cast<suFxDistortion*>(unit.get()));
  // Drive and distortion share catalogue code 11, so this is the mix-up a choice by code would
  // cause.
  EXPECT_EQ(nullptr, dynamic_cast<suFxDrive*>(unit.get()));
}

TEST(createEffect, EveryTypeIsMadeWithChannelsWetOnlyAndPowerApplied) {
  suFxCatalog catalog;
  catalog.build();
  for (const CatalogTypeRow& row : catalogTypeRows()) {
    const suFxDesc* entry = catalog.find(row.type, qoStr("default"), qoStr(row.longName));
    ASSERT_NE(nullptr, entry) << row.longName;
    // Two channel counts, two wet-only settings and two power settings make eight units per type,
    // so that no argument can be mistaken for another.
    for (int channels : {1, 2}) {
      for (bool wetOnly : {false, true}) {
        for (bool power : {false, true}) {
          SCOPED_TRACE(std::string(row.longName) + " channels " + std::to_string(channels) +
                       (wetOnly ? " wetOnly" : "") + (power ? " on" : " off"));
          // The caller owns the unit that createEffect returns.
          std::unique_ptr<suFx> unit(createEffect(entry, channels, wetOnly, power));
          ASSERT_NE(nullptr, unit);
          EXPECT_TRUE(row.isClass(unit.get()));
          // The descriptor is a copy, not the catalogue's object.
          EXPECT_NE(entry, &unit->descriptor);
          EXPECT_EQ(row.type, unit->descriptor.typeCode);
          EXPECT_EQ(row.code, unit->descriptor.catalogCode);
          EXPECT_EQ(row.longName, catText(unit->descriptor.longName));
          EXPECT_EQ(row.shortName, catText(unit->descriptor.shortName));
          EXPECT_EQ("default", catText(unit->descriptor.source));
          EXPECT_EQ(channels, unit->channels);
          EXPECT_EQ(wetOnly, unit->wetOnly());
          EXPECT_EQ(power ? 1 : 0, unit->power);
          // Power is checked both as the field and as the parameter found by its role, since the
          // two must agree.
          EXPECT_EQ(power ? 1 : 0, unit->switchValue(unit->paramForRole(suFx::kRolePower)));
          // Not prepared, not attached.
          EXPECT_EQ(nullptr, unit->inputs);
          EXPECT_EQ(nullptr, unit->outputs);
          EXPECT_EQ(nullptr, unit->workstation);
          // wetOnly reached the parameter list: a dry/wet parameter is left
          // out of it and reads fully wet.
          const int dryWet = unit->paramForRole(suFx::kRoleDryWet);
          // An id of 0 means that the type has no dry/wet parameter, and there is nothing to
          // check.
          if (dryWet != 0) {
            std::vector<int> ids = fxkit::listedIds(*unit, false);
            // The comparison works both ways: the parameter must be listed when wetOnly is off and
            // absent when it is on.
            EXPECT_EQ(!wetOnly, std::find(ids.begin(), ids.end(), dryWet) != ids.end());
            if (wetOnly) {
              EXPECT_EQ(unit->controlMax(dryWet), unit->control(dryWet));
            }
          }
          // The channel count reaches the published blocks once a format is
          // given.
          unit->setFormat(48000.0, 64);
          EXPECT_EQ(channels, unit->inputChannels);
          EXPECT_EQ(channels, unit->outputChannels);
        }
      }
    }
  }
}

TEST(createEffect, TheUnitOutlivesTheCatalogueAndStartsFromDefaults) {
  // Declared outside the block, so that both the catalogue and the descriptor it was made from are
  // gone when the unit is examined.
  std::unique_ptr<suFx> unit;
  {
    suFxCatalog catalog;
    catalog.build();
    suFxDesc named(*catalog.findByLongName(qoStr("Delay")));
    named.name = "Echo";  // a preset's name does not make it into a new unit
    named.modified = 1;
    unit.reset(createEffect(&named, 2, false, true));
  }
  ASSERT_NE(nullptr, unit);
  EXPECT_EQ("Delay", catText(unit->descriptor.longName));
  EXPECT_EQ("", catText(unit->descriptor.name));
  EXPECT_EQ(0, unit->descriptor.modified);
  for (int id : fxkit::listedIds(*unit, false)) {
    if (id == suFx::kNextColumn || id == suFx::kEmptyRow || id == suFx::kIdPower) continue;
    EXPECT_EQ(unit->defaultControl(id), unit->control(id)) << id;
  }
}

TEST(suFxCatalog, PresetFolderIsBelowTheHostsEffectPresetFolder) {
  CatalogHost host("C:\\snd");
  CatalogHostGuard guard(&host);
  suFxCatalog catalog;
  catalog.build();
  suFxDesc probe;
  // Source and type pick the entry, and the last folder name comes from that entry. With type 9 it
  // is Delay, whatever long name the probe carries.
  probe.source = "default";
  probe.typeCode = 9;
  probe.longName = "Not the catalogue's name";  // the entry's name counts
  EXPECT_EQ("C:\\snd\\prs\\fx\\default\\Delay", catText(catalog.presetFolder(&probe)));
  // With no entry for this type there is no folder, so the path comes back empty.
  probe.typeCode = 6;
  EXPECT_EQ("", catText(catalog.presetFolder(&probe)));
  EXPECT_EQ("", catText(catalog.presetFolder(nullptr)));

  qoChoiceList list;
  // The result is false, yet the list still offers "default", so a caller can show it without
  // looking at the result.
  EXPECT_FALSE(catalog.fillPresetList(list, &probe));
  EXPECT_EQ(std::vector<std::string>{"default="}, catalogItems(list));
}

TEST(suFxCatalog, PresetsOfAFolderAreSortedWithoutASecondDefault) {
  CatalogTempTree tree;
  CatalogHost host(tree.root);
  CatalogHostGuard guard(&host);
  suFxCatalog catalog;
  catalog.build();
  const suFxDesc* delay = catalog.findByLongName(qoStr("Delay"));

  // No preset folder yet: "default" alone, and still true.
  qoChoiceList list;
  EXPECT_TRUE(catalog.fillPresetList(list, delay));
  EXPECT_EQ(std::vector<std::string>{"default="}, catalogItems(list));

  const std::string folder = tree.folder("prs\\fx\\default\\Delay");
  // ASSERT: if the catalogue looked in another folder, the files made below would not be the ones
  // it lists.
  ASSERT_EQ(folder, catText(catalog.presetFolder(delay)));
  // The files are made in the order b, A, Z, which is not the expected order, so the result cannot
  // come out right by order of creation.
  const std::string b = tree.file("prs\\fx\\default\\Delay\\b room.prs");
  const std::string a = tree.file("prs\\fx\\default\\Delay\\A hall.prs");
  // Must be left out, because the list already begins with its own "default" entry, whose value is
  // empty.
  tree.file("prs\\fx\\default\\Delay\\default.prs");
  const std::string z = tree.file("prs\\fx\\default\\Delay\\Z.prs");
  tree.file("prs\\fx\\default\\Delay\\notes.txt");
  // A Windows search for *.prs can match this file too, through its short name, so the full
  // extension has to be compared.
  tree.file("prs\\fx\\default\\Delay\\long.prsx");
  // A folder whose name ends like a preset; it must not be listed.
  tree.folder("prs\\fx\\default\\Delay\\folder.prs");
  tree.file("prs\\fx\\default\\Reverb.prs");  // another type's place
  // An old entry, to show that filling starts from an empty list.
  list.add(qoStr("old"), qoStr("x"), 1);
  EXPECT_TRUE(catalog.fillPresetList(list, delay));
  // Byte order: capitals before small letters.
  EXPECT_EQ((std::vector<std::string>{"default=", "A hall=" + a, "Z=" + z, "b room=" + b}), catalogItems(list));
}

TEST(suFxCatalog, WithoutASoundFolderNothingIsListedAtADriveRoot) {
  suFxCatalog catalog;
  catalog.build();
  const suFxDesc* delay = catalog.findByLongName(qoStr("Delay"));
  CatalogHost rootless("");
  // Two ways to have no sound folder: a host with an empty root, and no host at all. The casts
  // give both the one type that the braced list needs.
  for (muiMain* host : {(muiMain*)&rootless, (muiMain*)nullptr}) {
    CatalogHostGuard guard(host);
    EXPECT_EQ("", catText(catalog.presetFolder(delay)));
    qoChoiceList list;
    EXPECT_FALSE(catalog.fillPresetList(list, delay));
    EXPECT_EQ(std::vector<std::string>{"default="}, catalogItems(list));
  }
  // Joined to an empty root, the preset path would begin with a backslash and mean the root of the
  // current drive. Neither form of it may have been created there.
  EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA("\\default\\Delay"));
  EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA("\\prs\\fx\\default\\Delay"));
}

TEST(cloneEffect, NoSourceOrNoTypeGivesNothingAndLeavesTheSource) {
  EXPECT_EQ(nullptr, cloneEffect(nullptr));
  suTestFx source;
  // No catalogue entry has type 6, so the factory makes nothing and the clone has no unit to copy
  // into.
  source.descriptor.typeCode = 6;
  source.descriptor.source = "default";
  source.descriptor.name = "Echo";
  int before = suTestFx::liveCount();
  EXPECT_EQ(nullptr, cloneEffect(&source));
  // The count is unchanged: no unit was left behind and the source was not destroyed.
  EXPECT_EQ(before, suTestFx::liveCount());
  EXPECT_STREQ("Echo", source.descriptor.name.text());
}

TEST(cloneEffect, EveryTypeCopiesItsNameValuesAndDataWithoutARack) {
  CatalogHost host("");  // no sound side: no rack workstation
  CatalogHostGuard guard(&host);
  suFxCatalog catalog;
  catalog.build();
  suWs* ws = reinterpret_cast<suWs*>(&catalog);  // an address only
  for (const CatalogTypeRow& row : catalogTypeRows()) {
    SCOPED_TRACE(row.longName);
    // Power is off because a new equaliser, for one, starts with it on; a copy left at such a
    // default would be noticed.
    std::unique_ptr<suFx> source(
        createEffect(catalog.find(row.type, qoStr("default"), qoStr(row.longName)), 1, false, false));
    ASSERT_NE(nullptr, source);
    source->setFormat(96000.0, 128);
    source->setWorkstation(ws);
    // Made before the parameters are moved and never given a format. It serves twice: as the
    // untouched unit to compare with, and as the unformatted source at the end of the loop.
    std::unique_ptr<suFx> fresh(createEffect(&source->descriptor, 1, false, false));
    catalogMoveParams(*source);
    // The check below would hold for a copy that copies nothing.
    ASSERT_NE(catalogStoredValues(*fresh), catalogStoredValues(*source));
    source->descriptor.name = "My sound";

    std::unique_ptr<suFx> copy(cloneEffect(source.get()));
    ASSERT_NE(nullptr, copy);
    EXPECT_TRUE(row.isClass(copy.get()));
    EXPECT_EQ("My sound", catText(copy->descriptor.name));
    EXPECT_EQ(catalogStoredValues(*source), catalogStoredValues(*copy));
    // Compares what saveData writes, which for a convolution includes data that the parameter list
    // does not show.
    EXPECT_EQ(catalogBlob(*source), catalogBlob(*copy));
    EXPECT_EQ(1, copy->channels);
    EXPECT_EQ(0, copy->power);
    EXPECT_FALSE(copy->wetOnly());
    // The source's workstation and format, prepared.
    EXPECT_EQ(ws, copy->workstation);
    EXPECT_EQ(96000.0, copy->sampleRate);
    EXPECT_EQ(128, copy->blockFrames);
    EXPECT_NE(nullptr, copy->inputs);
    EXPECT_EQ(1, copy->inputChannels);
    // The source keeps its name.
    EXPECT_EQ("My sound", catText(source->descriptor.name));
    // A source never given a format: so is its copy, and both release.
    std::unique_ptr<suFx> unformatted(cloneEffect(fresh.get()));
    ASSERT_NE(nullptr, unformatted);
    // No block size means not prepared: the clone must not make up a format that its source lacks.
    EXPECT_EQ(0, unformatted->blockFrames);
    EXPECT_EQ(catalogStoredValues(*fresh), catalogStoredValues(*unformatted));
  }
}

TEST(cloneEffect, AConvolutionTakesTheImpulseWithItsPathAndShaping) {
  CatalogHost host("");
  CatalogHostGuard guard(&host);
  irwave::Folder dir;
  const std::string file = dir.file("room.wav");
  // The channels decay at different speeds, 40 and 25 frames, and spike at different intervals, so
  // a copy that swapped them or used one twice would differ. 300 frames are more than one block of
  // 256, so the impulse reaches past a block.
  std::vector<double> left(300), right(300);
  for (int i = 0; i < 300; ++i) {
    left[i] = std::exp(-i / 40.0) * (i % 7 == 0 ? 1.0 : -0.3);
    right[i] = std::exp(-i / 25.0) * (i % 5 == 0 ? 0.8 : 0.2);
  }
  ASSERT_TRUE(irwave::write(file, {left, right}, 44100, irwave::kFloat32));

  suFxConvolution source;
  source.descriptor.name = "Hall";
  source.setChannels(2);
  source.setFormat(44100.0, 256);
  ASSERT_TRUE(source.irData.loadWave(qoStr(file.c_str())));
  // Gain and scale are both moved off neutral so that the copy has shaping to carry over; 3
  // semitones is a ratio of about 1.19. They are set before prepareForRate and rebuild, so that
  // the impulse built from them includes them.
  source.irData.setGain(-6.0);
  source.irData.setScaleSemitones(3.0);
  source.irData.prepareForRate(44100.0);
  source.rebuild();
  // Without a tail, the comparison of tail lengths below would be 0 against 0 and prove nothing.
  ASSERT_GT(source.tailFrames(), 0);

  std::unique_ptr<suFx> copy(cloneEffect(&source));
  ASSERT_NE(nullptr, copy);
  suFxConvolution* conv = dynamic_cast<suFxConvolution*>(copy.get());
  ASSERT_NE(nullptr, conv);
  EXPECT_EQ("Hall", catText(conv->descriptor.name));
  EXPECT_EQ(catalogBlob(source), catalogBlob(*conv));
  // Likewise, two empty blobs would be equal.
  EXPECT_FALSE(catalogBlob(source).empty());
  EXPECT_EQ(catalogStoredValues(source), catalogStoredValues(*conv));
  // The copy holds the same impulse, without reading the file again.
  EXPECT_EQ(source.tailFrames(), conv->tailFrames());
  EXPECT_NE(nullptr, conv->inputs);
  EXPECT_EQ(2, conv->inputChannels);
}

namespace {

// Attaches as the workstation does: its format, then its pointer.
class CatalogAttachLink : public suFxWsLink {
public:
  bool attachEffect(suWs* ws, suFx* unit) override {
    if (!ws || !unit) return false;
    ++attached;
    // Unlike the source's 96000 and 128, so the copy's format shows which side gave it.
    unit->setFormat(22050.0, 32);
    unit->setWorkstation(ws);
    return true;
  }
  bool retireEffect(suWs*, suFx*) override { return false; }
  int attached = 0;
};

}  // namespace

TEST(cloneEffect, TheCopyJoinsTheRacksWorkstation) {
  suFxCatalog catalog;
  catalog.build();
  suWs* rackWs = reinterpret_cast<suWs*>(&catalog);  // addresses only
  // Another address, different from the rack's, so the checks can tell the two workstations apart.
  // Neither is a real suWs, so they may be stored and compared but not used.
  suWs* ownWs = reinterpret_cast<suWs*>(&rackWs);
  muiTestSoundSide side(rackWs);
  CatalogHost host("");
  host.setSoundSide(&side);
  CatalogHostGuard guard(&host);
  fxkit::LinkGuard linkGuard;
  CatalogAttachLink link;
  suFxWsLink::install(&link);

  // The units are declared after the side, the host and the link, so they are destroyed while
  // those still exist.
  std::unique_ptr<suFx> source(createEffect(catalog.findByLongName(qoStr("Chorus")), 2, true, true));
  source->setFormat(96000.0, 128);
  source->setWorkstation(ownWs);
  std::unique_ptr<suFx> copy(cloneEffect(source.get()));
  ASSERT_NE(nullptr, copy);
  // Attached once, and to the rack: the pointer and the format come from the link and not from the
  // source, while channels, wetOnly and power still follow the source.
  EXPECT_EQ(1, link.attached);
  EXPECT_EQ(rackWs, copy->workstation);
  EXPECT_EQ(22050.0, copy->sampleRate);
  EXPECT_EQ(32, copy->blockFrames);
  EXPECT_NE(nullptr, copy->inputs);
  EXPECT_EQ(2, copy->inputChannels);
  EXPECT_TRUE(copy->wetOnly());
  EXPECT_EQ(1, copy->power);

  // A rack without a workstation: the source's own, as without a rack.
  side.ws = nullptr;
  // The sound side is still installed, but its workstation is now null. The link must not be
  // called, so the count stays at 1 and the copy takes the source's pointer and format.
  copy.reset(cloneEffect(source.get()));
  ASSERT_NE(nullptr, copy);
  EXPECT_EQ(1, link.attached);
  EXPECT_EQ(ownWs, copy->workstation);
  EXPECT_EQ(96000.0, copy->sampleRate);
  host.setSoundSide(nullptr);
}
