/*
 * Exercises how one tab-separated text row becomes an output form, how such a form is copied, and
 * how the template a form points to is read, set and copied. A row passes through the keyword
 * lookup first, which decides how the remaining fields are read. Format and series names are then
 * resolved against lists the caller supplies, and the label against an optional segment. The form
 * keeps plain pointers to the formats and series it finds, so tests compare addresses for those
 * and contents for texts. The fixture's objects therefore have to outlive each form read from
 * them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "mdefExFormat.h"
#include "mdefOffset.h"
#include "mdefOutForm.h"
#include "mdefParam.h"
#include "mdefSegment.h"
#include "qoPtrList.h"

namespace mdefOutFormTest {

// A definition's formats and offset series and one segment, as the rows of
// an output block find them.
class mdefOutFormFixture : public ::testing::Test {
protected:
  // The series without a name goes in first on purpose: a search for an empty name that simply
  // took the first match would hit it, and the row "x\tex.ch" would wrongly get a channel
  // reference. The parameter "blank" has an empty label so that an existing but empty label can be
  // told apart from a parameter that is not found.
  mdefOutFormFixture() : segment("音量", "vol") {
    gs.set("gs", "F0 41 dev 42 12 { a a a data } sum F7");
    formats.append(&gs);
    ports.name = "port";
    channels.name = "ch";
    notes.name = "note";
    unnamed.name = "";
    offsets.append(&unnamed);
    offsets.append(&ports);
    offsets.append(&channels);
    offsets.append(&notes);
    segment.append(new mdefParam("level", "レベル", "n", "100"));
    segment.append(new mdefParam("blank", "", "n", ""));
  }
  // The parser returns a raw pointer that the caller must delete, so it is wrapped at once. A
  // rejected row gives null, which becomes an empty unique_ptr that tests can compare with
  // nullptr.
  std::unique_ptr<mdefOutForm> read(const char* line) {
    return std::unique_ptr<mdefOutForm>(mdefOutForm::fromSourceLine(line, &segment, formats, offsets));
  }
  // These objects are listed by address below, so they are declared before the lists and, as
  // members are destroyed in reverse order, outlive them. The lists must never delete their
  // entries, since these are members of the fixture and not heap objects.
  mdefExFormat gs;
  mdefOffset ports, channels, notes, unnamed;
  qoPtrList<mdefExFormat*> formats;
  qoPtrList<mdefOffset*> offsets;
  mdefSegment segment;
};

// Both lookups use 0 for a word they do not know, so 0 can never stand for a valid kind. For the
// data form 0 is also what "lsb" gives, so that word and an unknown one cannot be told apart by
// the result.
TEST(mdefOutForm, KindKeywords) {
  const struct {
    const char* keyword;
    int kind;
  } cases[] = {
      {"bend", 3},    {"pc", 4},           {"cc", 5},     {"rpn", 6},       {"nrpn", 7},
      {"ex", 8},      {"ex.port.ch", 9},   {"ex.ch", 10}, {"ex.note", 11},  {"ex2", 12},
      {"ex2.port.ch", 13}, {"ex2.ch", 14}, {"ex2.note", 15},
      // keywords are compared byte for byte
      {"EX", 0},      {"Cc", 0},           {"cc ", 0},    {"ex3", 0},       {"ex2.port", 0},
      {"", 0},        {"-", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(mdefOutForm::kindOfKeyword(c.keyword), c.kind) << c.keyword;
  const struct {
    const char* keyword;
    int form;
  } forms[] = {{"msb.lsb", 1}, {"msb", 2}, {"lsb", 0}, {"MSB", 0}, {"-", 0}, {"", 0}};
  for (const auto& c : forms) EXPECT_EQ(mdefOutForm::dataFormOfKeyword(c.keyword), c.form) << c.keyword;
}

// Given one row of an output block, the form holds exactly these values.
TEST_F(mdefOutFormFixture, RowsGiveTheirKindsFields) {
  // The keyword fixes the order of the fields after it. In
  // "x\tex2.port.ch\tport\tch\tgs\t40\t01\tt*8\t-" the port, channel and format names come first,
  // then the parts "40" and "01", the value type "t*8" and the option. Kinds without a second
  // part, such as "ex", leave exParts[1] empty and still store the value type in exParts[2]. A
  // dash empties an option or a part, but stays "-" in paramNumber.
  const struct {
    const char* line;
    int kind;
    const char* controller;
    const char* msb;
    const char* lsb;
    int dataForm;
    const char* ex0;
    const char* ex1;
    const char* ex2;
    const char* option;
    bool format;
    const mdefOffset* port;
    const mdefOffset* channel;
    const mdefOffset* note;
  } cases[] = {
      {"vol\tcc\t7\t-", 5, "7", "", "", 0, "", "", "", "", false, nullptr, nullptr, nullptr},
      {"vol\tcc\th:0A\tm.fade", 5, "h:0A", "", "", 0, "", "", "", "m.fade", false, nullptr, nullptr, nullptr},
      {"x\tnrpn\t1\t8\tmsb", 7, "", "1", "8", 2, "", "", "", "", false, nullptr, nullptr, nullptr},
      {"x\tnrpn\t-\tdrum\tmsb.lsb\tm.fade", 7, "", "-", "drum", 1, "", "", "", "m.fade", false, nullptr, nullptr, nullptr},
      {"x\trpn\t0\t2\tboth", 6, "", "0", "2", 0, "", "", "", "", false, nullptr, nullptr, nullptr},
      {"x\tbend", 3, "", "", "", 0, "", "", "", "", false, nullptr, nullptr, nullptr},
      {"x\tpc\tm.fade", 4, "", "", "", 0, "", "", "", "m.fade", false, nullptr, nullptr, nullptr},
      {"x\tex\tgs\t40 01 30\tn", 8, "", "", "", 0, "40 01 30", "", "n", "", true, nullptr, nullptr, nullptr},
      {"x\tex.port.ch\tport\tch\tgs\t40 00 00\tn4\tm.fade", 9, "", "", "", 0, "40 00 00", "", "n4", "m.fade", true, &ports, &channels, nullptr},
      {"x\tex.ch\tch\tgs\t-\tml", 10, "", "", "", 0, "", "", "ml", "", true, nullptr, &channels, nullptr},
      {"x\tex.note\tch\tnote\tgs\t41\tlm", 11, "", "", "", 0, "41", "", "lm", "", true, nullptr, &channels, &notes},
      {"x\tex2\tgs\t40\t01\tn*4", 12, "", "", "", 0, "40", "01", "n*4", "", true, nullptr, nullptr, nullptr},
      {"x\tex2.port.ch\tport\tch\tgs\t40\t01\tt*8\t-", 13, "", "", "", 0, "40", "01", "t*8", "", true, &ports, &channels, nullptr},
      {"x\tex2.ch\tch\tgs\t40\t01\tn", 14, "", "", "", 0, "40", "01", "n", "", true, nullptr, &channels, nullptr},
      // a second part of "-" is empty, a data form of "-" stays as written
      {"x\tex2.note\tch\tnote\tgs\t40 10\t-\t-", 15, "", "", "", 0, "40 10", "", "-", "", true, nullptr, &channels, &notes},
      // names not defined leave the references null; the form is still made
      {"x\tex.note\tnone\tnote\tGS\t40\tn", 11, "", "", "", 0, "40", "", "n", "", false, nullptr, nullptr, &notes},
      // "-" names no series
      {"x\tex.port.ch\t-\tch\tgs\t40\tn", 9, "", "", "", 0, "40", "", "n", "", true, nullptr, &channels, nullptr},
      // a missing name finds no series, not even one whose name is empty
      {"x\tex.ch", 10, "", "", "", 0, "", "", "", "", false, nullptr, nullptr, nullptr},
      // leading and doubled tabs read like one
      {"\t\tx\t\tcc\t\t10", 5, "10", "", "", 0, "", "", "", "", false, nullptr, nullptr, nullptr},
      // missing fields at the end are empty
      {"x\tex2.ch\tch", 14, "", "", "", 0, "", "", "", "", false, nullptr, &channels, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    std::unique_ptr<mdefOutForm> form = read(c.line);
    // The assertion ends the test on a null form, because the checks below dereference it.
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->kind, c.kind);
    const std::string line(c.line);
    // The expected name is cut from the row itself. For "\t\tx\t\tcc\t\t10" start is 2 and the
    // next tab is at 3, so one character, "x", is taken.
    const size_t start = line.find_first_not_of('\t');
    EXPECT_EQ(std::string(form->name.text()), line.substr(start, line.find('\t', start) - start));
    EXPECT_EQ(std::string(form->controller.text()), c.controller);
    EXPECT_EQ(std::string(form->paramNumber[0].text()), c.msb);
    EXPECT_EQ(std::string(form->paramNumber[1].text()), c.lsb);
    EXPECT_EQ(form->dataForm, c.dataForm);
    EXPECT_EQ(std::string(form->exParts[0].text()), c.ex0);
    EXPECT_EQ(std::string(form->exParts[1].text()), c.ex1);
    EXPECT_EQ(std::string(form->exParts[2].text()), c.ex2);
    EXPECT_EQ(std::string(form->option.text()), c.option);
    // Identity is checked, not equal text: the form has to refer to the fixture's own format. The
    // row that writes "GS" expects null because names match by case.
    EXPECT_EQ(form->exFormat, c.format ? &gs : nullptr);
    EXPECT_EQ(form->portOffset, c.port);
    EXPECT_EQ(form->channelOffset, c.channel);
    EXPECT_EQ(form->noteOffset, c.note);
  }
}

TEST_F(mdefOutFormFixture, UnknownKeywordMakesNoForm) {
  // A row needs a name and a known keyword. In "\tcc\t7" the leading tab is skipped, so "cc" is
  // read as the name and "7" as the keyword, which is unknown. The comment test also looks past
  // leading tabs, as "\t//x\tcc\t7" would otherwise be a valid controller row.
  for (const char* line : {"x\tEX\tgs\t40\tn", "x\tex3\tgs", "x", "", "x\t-\t7",
                           // comment and empty rows are skipped too
                           "//\tcc\t7", "\t//x\tcc\t7", "\t\t", "\tcc\t7"})
    EXPECT_EQ(read(line), nullptr) << line;
}

// The label is the segment's parameter's, even when empty; without such a
// parameter (or without a segment) it is the name.
TEST_F(mdefOutFormFixture, LabelComesFromTheSegmentsParameter) {
  EXPECT_EQ(read("level\tcc\t7")->label, qoStr("レベル"));
  EXPECT_EQ(read("blank\tcc\t7")->label, qoStr(""));
  // Parameter names are compared by case, so "Level" does not find "level" and its own name serves
  // as the label.
  std::unique_ptr<mdefOutForm> missing = read("Level\tcc\t7");
  EXPECT_EQ(missing->name, qoStr("Level"));
  EXPECT_EQ(missing->label, qoStr("Level"));
  std::unique_ptr<mdefOutForm> alone(mdefOutForm::fromSourceLine("level\tpc", nullptr, formats, offsets));
  ASSERT_NE(alone, nullptr);
  EXPECT_EQ(alone->label, qoStr("level"));
}

// A clone holds every field of its source and the same references, with
// texts of its own.
TEST_F(mdefOutFormFixture, CloneAndAssignCopyEveryField) {
  // This kind fills the parts, the option and the channel and note references, but leaves the
  // controller, the parameter numbers, the data form and the port at their empty values. Those are
  // set by hand below, because a copy that forgot a field would go unnoticed if the field were
  // still at its default.
  std::unique_ptr<mdefOutForm> source = read("level\tex2.note\tch\tnote\tgs\t40\t01\tn\tm.fade");
  source->controller = "7";
  source->paramNumber[0] = "1";
  source->paramNumber[1] = "2";
  source->dataForm = 1;
  source->portOffset = &ports;
  std::unique_ptr<mdefOutForm> copy(source->clone());
  ASSERT_NE(copy, nullptr);
  // Assigning to a default form is checked beside clone(), so a field added to the class has to be
  // carried by both ways of copying.
  mdefOutForm assigned;
  EXPECT_TRUE(assigned.assign(*source));
  const mdefOutForm* both[] = {copy.get(), &assigned};
  for (const mdefOutForm* f : both) {
    EXPECT_EQ(f->kind, 15);
    EXPECT_EQ(f->name, qoStr("level"));
    EXPECT_EQ(f->label, qoStr("レベル"));
    EXPECT_EQ(f->option, qoStr("m.fade"));
    EXPECT_EQ(f->controller, qoStr("7"));
    EXPECT_EQ(f->paramNumber[0], qoStr("1"));
    EXPECT_EQ(f->paramNumber[1], qoStr("2"));
    EXPECT_EQ(f->dataForm, 1);
    EXPECT_EQ(f->exParts[0], qoStr("40"));
    EXPECT_EQ(f->exParts[1], qoStr("01"));
    EXPECT_EQ(f->exParts[2], qoStr("n"));
    EXPECT_EQ(f->exFormat, &gs);
    EXPECT_EQ(f->portOffset, &ports);
    EXPECT_EQ(f->channelOffset, &channels);
    EXPECT_EQ(f->noteOffset, &notes);
  }
  // Changing the source after copying shows that the texts are not shared. Only the references may
  // be common to source and copies.
  source->label = "changed";
  source->exParts[0] = "7F";
  EXPECT_EQ(copy->label, qoStr("レベル"));
  EXPECT_EQ(copy->exParts[0], qoStr("40"));
  EXPECT_EQ(assigned.exParts[0], qoStr("40"));
}

// The row reader skips the leading tab, treats the doubled tab as one and takes two fields. Spaces
// do not separate fields, so the template keeps its spaces and braces as one text, and the third
// field is dropped.
TEST(mdefExFormat, SourceLineSetAssignAndClone) {
  mdefExFormat format;
  EXPECT_TRUE(format.readSourceLine("\tgs\t\tF0 41 dev 42 12 { a a a data } sum F7\tignored"));
  EXPECT_EQ(format.name, qoStr("gs"));
  EXPECT_EQ(format.format, qoStr("F0 41 dev 42 12 { a a a data } sum F7"));
  std::unique_ptr<mdefExFormat> copy(format.clone());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->name, qoStr("gs"));
  EXPECT_EQ(copy->format, format.format);
  // Setting new values on the original must leave the earlier clone as it was. Only the explicit
  // assign that follows brings the clone up to date, replacing both texts.
  EXPECT_TRUE(format.set("yamaha", "F0 43 F7"));
  EXPECT_EQ(copy->name, qoStr("gs"));
  EXPECT_EQ(copy->format, qoStr("F0 41 dev 42 12 { a a a data } sum F7"));
  EXPECT_TRUE(copy->assign(format));
  EXPECT_EQ(copy->name, qoStr("yamaha"));
  EXPECT_EQ(copy->format, qoStr("F0 43 F7"));
  // a line with the name alone leaves an empty template
  EXPECT_TRUE(format.readSourceLine("bare"));
  EXPECT_EQ(format.name, qoStr("bare"));
  // The format still held "F0 43 F7" from set(), so the empty text proves that reading a row
  // clears the old template when the field is missing.
  EXPECT_EQ(format.format, qoStr(""));
}

}  // namespace mdefOutFormTest
