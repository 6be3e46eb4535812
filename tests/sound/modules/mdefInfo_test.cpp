/*
 * Checks that a new mdefInfo record starts from fixed defaults, that reset brings them back, and
 * that assign makes a full and independent copy. A record is flattened into a list of "name=value"
 * texts, so whole records are compared at once and a failure names the field. The tests fill
 * records with seeded values away from the defaults, act on them, and compare the flattened lists.
 * A field added to the record has to be added to the flattening, the default list and the filling
 * together, or the tests do not cover it.
 */
#include "mdefInfo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Every field as "name=value", in field order, so one comparison shows a
// field that assign or reset passes over.
std::vector<std::string> fieldsOf(const mdefInfo& info) {
  std::vector<std::string> out;
  auto text = [&](const char* name, const qoStr& value) { out.push_back(std::string(name) + "=" + value.text()); };
  // Taking an int widens the unsigned char flags, so they print as digits and not as characters.
  auto number = [&](const char* name, int value) { out.push_back(std::string(name) + "=" + std::to_string(value)); };
  text("fileTitle", info.fileTitle);
  text("name", info.name);
  number("versionMajor", info.versionMajor);
  number("versionMinor", info.versionMinor);
  text("label", info.label);
  text("memo", info.memo);
  // The default list holds vendor0 to vendor5, so the comparison passes only while kTextCount is
  // 6.
  for (int i = 0; i < mdefVendorInfo::kTextCount; ++i) text(("vendor" + std::to_string(i)).c_str(), info.vendor.texts[i]);
  number("vendorFlag", info.vendor.flag);
  number("numberA", info.numberA);
  number("numberB", info.numberB);
  number("ports", info.ports);
  number("noteOffMode", info.noteOffMode);
  number("drumOnEveryPort", info.drumOnEveryPort);
  number("useTone", info.useTone);
  number("useBank", info.useBank);
  number("useProgramPage", info.useProgramPage);
  number("useGroup2", info.useGroup2);
  number("useChannelPage", info.useChannelPage);
  number("useInstPreview", info.useInstPreview);
  number("useInstKeys", info.useInstKeys);
  number("useChannelExtendFx", info.useChannelExtendFx);
  number("temperOutMode", info.temperOutMode);
  return out;
}

// The order must match the pushes in fieldsOf, since the lists are compared place by place.
const std::vector<std::string> kDefaults = {
    "fileTitle=", "name=新規 MIDI 音源", "versionMajor=1", "versionMinor=0", "label=NewMIDI", "memo=",
    "vendor0=", "vendor1=", "vendor2=", "vendor3=", "vendor4=", "vendor5=", "vendorFlag=1",
    "numberA=16", "numberB=31", "ports=1", "noteOffMode=1", "drumOnEveryPort=0", "useTone=0",
    "useBank=0", "useProgramPage=0", "useGroup2=0", "useChannelPage=0", "useInstPreview=0",
    "useInstKeys=0", "useChannelExtendFx=0", "temperOutMode=1"};

// Every field away from its default, each to a value of its own.
void fillAll(mdefInfo& info, int seed) {
  info.fileTitle = ("title" + std::to_string(seed)).c_str();
  info.name = ("音源" + std::to_string(seed)).c_str();
  info.versionMajor = 65535 - seed;
  info.versionMinor = 7 + seed;
  info.label = ("L" + std::to_string(seed)).c_str();
  info.memo = ("line 1\r\nline " + std::to_string(seed)).c_str();
  // Seed 1 gives v10 to v15 and seed 2 gives v20 to v25, so no text repeats between places or
  // seeds.
  for (int i = 0; i < mdefVendorInfo::kTextCount; ++i)
    info.vendor.texts[i] = ("v" + std::to_string(seed * 10 + i)).c_str();
  info.vendor.flag = 0;
  info.numberA = -5 - seed;
  info.numberB = 100 + seed;
  info.ports = 4 + seed;
  info.noteOffMode = 2;
  unsigned char* flags[] = {&info.drumOnEveryPort, &info.useTone,        &info.useBank,
                            &info.useProgramPage,  &info.useGroup2,      &info.useChannelPage,
                            &info.useInstPreview,  &info.useInstKeys,    &info.useChannelExtendFx};
  // The flags and the two modes do not depend on the seed. Two filled records therefore agree in
  // them, and only a comparison with a default record tells them apart.
  for (unsigned char* flag : flags) *flag = 1;
  info.temperOutMode = 2;
}

}  // namespace

TEST(mdefInfo, ANewRecordHasTheDefaultsAndResetRestoresThem) {
  mdefInfo info;
  EXPECT_EQ(fieldsOf(info), kDefaults);
  fillAll(info, 1);
  // Proves that each field has left its default, so that the reset below has something to restore
  // in every one.
  for (size_t i = 0; i < kDefaults.size(); ++i) EXPECT_NE(fieldsOf(info)[i], kDefaults[i]) << kDefaults[i];
  EXPECT_TRUE(info.reset());
  EXPECT_EQ(fieldsOf(info), kDefaults);
}

// assign copies every field, the file title and the vendor block too, over
// a record that held other values, and the copy keeps no tie to its source.
TEST(mdefInfo, AssignCopiesEveryField) {
  mdefInfo from, to;
  fillAll(from, 1);
  fillAll(to, 2);
  // Taken as texts before the copy, so the later change to from cannot alter what is expected.
  const std::vector<std::string> expected = fieldsOf(from);
  EXPECT_TRUE(to.assign(from));
  EXPECT_EQ(fieldsOf(to), expected);
  fillAll(from, 3);
  EXPECT_EQ(fieldsOf(to), expected);

  mdefInfo fresh;
  // This direction shows that the flags and modes are copied too: they stand at their filled
  // values in to and must return to the defaults.
  EXPECT_TRUE(to.assign(fresh));
  EXPECT_EQ(fieldsOf(to), kDefaults);
  EXPECT_TRUE(to.assign(to));
  EXPECT_EQ(fieldsOf(to), kDefaults);
}
