#include <gtest/gtest.h>

#include <memory>

#include "mdefChCommand.h"
#include "mdefChCommandList.h"
#include "mdefOutForm.h"
#include "mdefParam.h"
#include "mdefSegment.h"
#include "mdefSegmentList.h"
#include "mdefSysCommand.h"
#include "mdefSysCommandList.h"

namespace mdefCommandTest {

TEST(mdefChCommand, NumbersOfTheSourceNames) {
  const struct {
    const char* name;
    int id;
  } names[] = {{"bank.msb", 1}, {"bank.lsb", 2}, {"pc", 3},          {"gain", 4},       {"vol", 11},
               {"ms.lr", 12},   {"ms.amb", 14},  {"bend.range", 15}, {"bend", 16},      {"hold", 21},
               {"freeze", 24},  {"foot", 28},    {"tone1", 29},      {"tone4", 32},     {"var", 8},
               {"var1", 33},    {"var4", 36},    {"attack", 37},     {"vib.delay", 42}, {"key", 43},
               {"tune", 44},    {"temper.01", 45}, {"temper.07", 51}, {"temper.12", 56},
               // Exact and case-sensitive; anything else is 0.
               {"temper.13", 0}, {"VOL", 0},     {"vol ", 0},        {"", 0},           {"reset", 0}};
  for (const auto& c : names) EXPECT_EQ(mdefChCommand::idOfName(c.name), c.id) << c.name;
}

TEST(mdefSysCommand, OnlyResetHasANumber) {
  EXPECT_EQ(mdefSysCommand::idOfName("reset"), 1);
  for (const char* name : {"Reset", "vol", "gm.on", ""}) EXPECT_EQ(mdefSysCommand::idOfName(name), 0) << name;
}

// A channel segment "part" with a labelled "vol" parameter, an unlabelled
// "pan" one, and the output forms of both; a second segment of another
// name; a system segment "sys" with "reset" and "gm".
class mdefCommandRows : public ::testing::Test {
protected:
  mdefCommandRows() {
    part = chSegments.append(new mdefSegment("パート", "part"));
    other = chSegments.append(new mdefSegment("その他", "other"));
    vol = part->append(new mdefParam("vol", "音量", "n", "100"));
    pan = part->append(new mdefParam("pan", "", "n", "64"));
    volForm = part->outForms.append(form("vol"));
    panForm = part->outForms.append(form("pan"));
    sys = sysSegments.append(new mdefSegment("システム", "sys"));
    reset = sys->append(new mdefParam("reset", "リセット", "n", ""));
    resetForm = sys->outForms.append(form("reset"));
  }
  static mdefOutForm* form(const char* name) {
    mdefOutForm* f = new mdefOutForm();
    f->name = name;
    f->kind = 5;
    return f;
  }
  mdefChCommand* ch(const char* line, bool expected = true) {
    mdefChCommand* c = chCommands.append(new mdefChCommand());
    EXPECT_EQ(c->readSourceLine(line, chSegments), expected) << line;
    return c;
  }
  mdefSegmentList chSegments, sysSegments;
  mdefSegment* part;
  mdefSegment* other;
  mdefSegment* sys;
  mdefParam* vol;
  mdefParam* pan;
  mdefParam* reset;
  mdefOutForm* volForm;
  mdefOutForm* panForm;
  mdefOutForm* resetForm;
  mdefChCommandList chCommands;
  mdefSysCommandList sysCommands;
};

TEST_F(mdefCommandRows, ChannelRows) {
  const struct {
    const char* line;
    int id;
    const char* label;
    bool hasParam;
    const char* element;
  } rows[] = {
      // Its own name is the parameter.
      {"vol\tpart\t0\t127\tofs.n\t0", 11, "音量", true, ""},
      // The parameter's label even when it is empty.
      {"pan\tpart\t0\t127\t64\tofs.ml", 10, "", true, ""},
      // A parameter named, with an element index.
      {"temper.07\tpart\t0\t127\t0\t0\tvol\t2", 51, "音量:2", true, "2"},
      {"exp\tpart\t0\t127\t0\t0\tvol\t", 18, "音量", true, ""},
      {"mystery\tpart\t0\t1\t0\t0\tpan\t0", 0, ":0", true, "0"},
      // A parameter the segment lacks: null references, its name shown.
      {"cutoff\tpart\t0\t127\t0\t0", 19, "cutoff", false, ""},
      {"reso\tpart\t0\t127\t0\t0\tq.level\t3", 20, "q.level:3", false, "3"},
      {"vol\tother\t0\t127\t0\t0", 11, "vol", false, ""},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.line);
    mdefChCommand* c = ch(r.line);
    EXPECT_EQ(c->id, r.id);
    EXPECT_STREQ(c->label.text(), r.label);
    EXPECT_STREQ(c->element.text(), r.element);
    EXPECT_NE(c->segment, nullptr);
    EXPECT_EQ(c->param != nullptr, r.hasParam);
    EXPECT_EQ(c->outForm != nullptr, r.hasParam);
  }
  mdefChCommand* first = chCommands.get(0);
  EXPECT_EQ(first->segment, part);
  EXPECT_EQ(first->param, vol);
  EXPECT_EQ(first->outForm, volForm);
  EXPECT_STREQ(first->low.text(), "0");
  EXPECT_STREQ(first->high.text(), "127");
  EXPECT_STREQ(first->offset1.text(), "ofs.n");
  EXPECT_STREQ(first->offset2.text(), "0");
  mdefChCommand* second = chCommands.get(1);
  EXPECT_EQ(second->param, pan);
  EXPECT_EQ(second->outForm, panForm);
  EXPECT_STREQ(second->offset1.text(), "64");
  EXPECT_STREQ(second->offset2.text(), "ofs.ml");
  EXPECT_EQ(chCommands.get(2)->param, vol);
  EXPECT_EQ(chCommands.get(7)->segment, other);
  // Lookups by number answer the first.
  EXPECT_EQ(chCommands.findByNumber(11), first);
  EXPECT_EQ(chCommands.findByNumber(51), chCommands.get(2));
  EXPECT_EQ(chCommands.findByNumber(0), chCommands.get(4));
}

TEST_F(mdefCommandRows, MissingSegmentKeepsTheCommandWithNullReferences) {
  mdefChCommand* c = ch("vol\tnowhere\t0\t127\t0\t0\tvol\t2", false);
  ASSERT_EQ(chCommands.count(), 1);
  EXPECT_EQ(chCommands.get(0), c);
  EXPECT_EQ(c->id, 11);
  EXPECT_EQ(c->segment, nullptr);
  EXPECT_EQ(c->param, nullptr);
  EXPECT_EQ(c->outForm, nullptr);

  // System rows look among the system segments only.
  mdefSysCommand* s = sysCommands.append(new mdefSysCommand());
  EXPECT_FALSE(s->readSourceLine("reset\tpart\t0\t0\t0\t0", sysSegments));
  EXPECT_EQ(s->id, 1);
  EXPECT_EQ(s->segment, nullptr);
  EXPECT_EQ(sysCommands.count(), 1);
}

TEST_F(mdefCommandRows, SystemRows) {
  mdefSysCommand* r = sysCommands.append(new mdefSysCommand());
  ASSERT_TRUE(r->readSourceLine("reset\tsys\t0\t0\t0\t0", sysSegments));
  EXPECT_EQ(r->id, 1);
  EXPECT_EQ(r->segment, sys);
  EXPECT_EQ(r->param, reset);
  EXPECT_EQ(r->outForm, resetForm);
  EXPECT_STREQ(r->label.text(), "リセット");

  mdefSysCommand* g = sysCommands.append(new mdefSysCommand());
  ASSERT_TRUE(g->readSourceLine("gm.on\tsys\t0\t0\t0\t0\treset\t1", sysSegments));
  EXPECT_EQ(g->id, 0);
  EXPECT_EQ(g->param, reset);
  EXPECT_STREQ(g->label.text(), "リセット:1");
  EXPECT_EQ(sysCommands.findByNumber(1), r);
}

template <class T>
void expectCloneCopiesEveryField(T& source, mdefSegment* segment, mdefParam* param, mdefOutForm* form) {
  source.id = 44;
  source.label = "ラベル";
  source.segment = segment;
  source.param = param;
  source.outForm = form;
  source.element = "3";
  source.low = "-64";
  source.high = "63";
  source.offset1 = "ofs.n2";
  source.offset2 = "ofs.n4";
  std::unique_ptr<T> copy(source.clone());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->id, 44);
  EXPECT_STREQ(copy->label.text(), "ラベル");
  EXPECT_EQ(copy->segment, segment);
  EXPECT_EQ(copy->param, param);
  EXPECT_EQ(copy->outForm, form);
  EXPECT_STREQ(copy->element.text(), "3");
  EXPECT_STREQ(copy->low.text(), "-64");
  EXPECT_STREQ(copy->high.text(), "63");
  EXPECT_STREQ(copy->offset1.text(), "ofs.n2");
  EXPECT_STREQ(copy->offset2.text(), "ofs.n4");
  source.label = "changed";
  EXPECT_STREQ(copy->label.text(), "ラベル");

  T target;
  target.label = "old";
  EXPECT_TRUE(target.assign(source));
  EXPECT_STREQ(target.label.text(), "changed");
  EXPECT_EQ(target.outForm, form);
}

TEST_F(mdefCommandRows, CloneAndAssignCopyEveryField) {
  mdefChCommand chCommand;
  expectCloneCopiesEveryField(chCommand, part, vol, volForm);
  mdefSysCommand sysCommand;
  expectCloneCopiesEveryField(sysCommand, sys, reset, resetForm);
}

}  // namespace mdefCommandTest
