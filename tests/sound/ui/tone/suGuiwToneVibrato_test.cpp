// The vibrato page in a real window: list edits through the button bar,
// values typed into the in-place editor, the depth slider, the random
// toggle, the type chooser and renaming, the page let go of its layer, and
// the held test tone on the fake wave-output device.
#include "suGuiwToneVibrato.h"

#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <vector>

#include "../../engine/suWsTestKit.h"
#include "qoWinDeleteQueue.h"
#include "suModPageFixture.h"
#include "suVibratoList.h"

namespace vibratotest {

using namespace modpagetest;

class VibratoPage : public PageFixture<suGuiwToneVibrato> {
protected:
  // n vibratos named v1 .. vn, then the page attached.
  void fill(int n) {
    for (int i = 0; i < n; ++i) {
      suToneVibrato* v = layer.vibratos.append(new suToneVibrato());
      v->name = strFormat("v%d", i + 1);
    }
    page.attach(nullptr, &layer);
  }
};

TEST_F(VibratoPage, AttachListsTheLayersVibratosAndShowsTheFirstWithTheTypeRowFirst) {
  fill(2);
  layer.vibratos.at(1)->name = "";
  page.attach(nullptr, &layer);
  EXPECT_EQ(names(), (std::vector<std::string>{"v1", "-"}));
  EXPECT_EQ(page.currentItem(), layer.vibratos.at(0));
  EXPECT_STREQ(page.typeChooser.text().text(), "正弦波");
  EXPECT_STREQ(page.rateField.text().text(), "6.00");
  EXPECT_STREQ(page.rangeField.text().text(), "1.00");
  EXPECT_STREQ(page.phaseField.text().text(), "0.00");
  EXPECT_EQ(page.depthSlider.value(), 100);
  EXPECT_EQ(page.randomToggle.value(), 1);
  // Spacing 4, rows 20: values at x 238, one row apart from the type row.
  const struct {
    const qoCtrl* control;
    int x, y, w;
  } placed[] = {{&page.list, 0, 0, 160},         {&page.buttons, 0, 230, 160},
                {&page.typeChooser, 238, 0, 90}, {&page.rateField, 238, 24, 80},
                {&page.depthSlider, 238, 48, 160}, {&page.rangeField, 443, 48, 50},
                {&page.phaseField, 238, 72, 50}, {&page.randomToggle, 338, 72, 24},
                {&page.listenButton, 238, 100, 80}};
  for (const auto& p : placed) {
    EXPECT_EQ(p.control->rect.x, p.x);
    EXPECT_EQ(p.control->rect.y, p.y);
    EXPECT_EQ(p.control->rect.width, p.w);
  }
  EXPECT_EQ(page.list.rect.height, 226);
}

// Adding goes behind the selected row, or to the end without one; a copy
// goes behind its original; deleting selects the row before (none for the
// first). Every edit tells the pane; a delete tells the layer the vibrato
// changed, then that it went, and has the pane's lists refilled.
TEST_F(VibratoPage, ListEditsThroughTheButtonBar) {
  const struct {
    const char* what;
    int count;
    int selected;  // -1: the list's empty space pressed first
    int button;
    std::vector<std::string> after;
    int selectedAfter;
  } cases[] = {
      {"add to an empty list", 0, -1, suGuiwToneVibrato::kAddId, {"new"}, 0},
      {"add without a selection", 2, -1, suGuiwToneVibrato::kAddId, {"v1", "v2", "new"}, 2},
      {"add behind the last", 2, 1, suGuiwToneVibrato::kAddId, {"v1", "v2", "new"}, 2},
      {"add behind the first", 2, 0, suGuiwToneVibrato::kAddId, {"v1", "new", "v2"}, 1},
      {"duplicate the first", 2, 0, suGuiwToneVibrato::kDuplicateId, {"v1", "v1", "v2"}, 1},
      {"delete the second", 3, 1, suGuiwToneVibrato::kDeleteId, {"v1", "v3"}, 0},
      {"delete the first", 2, 0, suGuiwToneVibrato::kDeleteId, {"v2"}, -1},
      {"delete without a selection", 2, -1, suGuiwToneVibrato::kDeleteId, {"v1", "v2"}, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    layer.vibratos.clear();
    fill(c.count);
    if (c.selected < 0)
      clickListSpace();
    else
      clickRow(c.selected);
    if (c.selected >= 0 && c.button == suGuiwToneVibrato::kDuplicateId) {
      // The copy carries the values, not only the name.
      layer.vibratos.at(c.selected)->setRate(3.5);
    }
    const suToneVibrato* doomed = c.button == suGuiwToneVibrato::kDeleteId && c.selected >= 0
                                      ? layer.vibratos.at(c.selected)
                                      : nullptr;
    layer.log.clear();
    target.modified = target.refreshed = 0;
    clickButton(c.button);
    EXPECT_EQ(names(), c.after);
    EXPECT_EQ(page.list.selection(), c.selectedAfter);
    EXPECT_EQ(page.currentItem(), layer.vibratos.at(c.selectedAfter));
    const bool acted = c.after.size() != static_cast<size_t>(c.count);
    EXPECT_EQ(target.modified, acted ? 1 : 0);
    if (c.button == suGuiwToneVibrato::kDuplicateId) {
      EXPECT_DOUBLE_EQ(layer.vibratos.at(1)->rate, 3.5);
      EXPECT_NE(layer.vibratos.at(1), layer.vibratos.at(0));
    }
    if (doomed) {
      ASSERT_EQ(layer.log.size(), 2u);
      EXPECT_EQ(layer.log[0], std::make_pair('c', static_cast<const void*>(doomed)));
      EXPECT_EQ(layer.log[1], std::make_pair('r', static_cast<const void*>(doomed)));
      EXPECT_EQ(target.refreshed, 1);
    }
    if (c.button == suGuiwToneVibrato::kAddId) {
      const suToneVibrato* added = layer.vibratos.at(c.selectedAfter);
      EXPECT_EQ(added->type, 1);
      EXPECT_DOUBLE_EQ(added->rate, 6.0);
    }
  }
}

// With nothing selected the values are empty and nothing but "追加" can be
// pressed; typing into a disabled field is impossible.
TEST_F(VibratoPage, DeletingTheFirstRowLeavesEmptyDisabledValues) {
  fill(2);
  clickRow(0);
  clickButton(suGuiwToneVibrato::kDeleteId);
  EXPECT_EQ(page.currentItem(), nullptr);
  for (qoCtrl* field : std::initializer_list<qoCtrl*>{&page.rateField, &page.rangeField, &page.phaseField,
                                                      &page.typeChooser})
    EXPECT_STREQ(field->text().text(), "");
  EXPECT_EQ(page.depthSlider.value(), 0);
  EXPECT_EQ(page.randomToggle.value(), 0);
  for (qoCtrl* control : std::initializer_list<qoCtrl*>{&page.rateField, &page.rangeField, &page.phaseField,
                                                        &page.depthSlider, &page.randomToggle, &page.typeChooser,
                                                        &page.listenButton})
    EXPECT_TRUE(control->disabled);
  EXPECT_FALSE(page.buttons.elementById(suGuiwToneVibrato::kAddId)->disabled);
  EXPECT_TRUE(page.buttons.elementById(suGuiwToneVibrato::kDuplicateId)->disabled);
  EXPECT_TRUE(page.buttons.elementById(suGuiwToneVibrato::kDeleteId)->disabled);
  EXPECT_FALSE(type(page.rateField, "3"));
  EXPECT_DOUBLE_EQ(layer.vibratos.at(0)->rate, 6.0);
}

// Typed values go through the record's limits and come back as "%.2lf";
// an empty field takes its default; each commit tells the pane and the
// layer once. A text that reads as no finite number changes nothing.
TEST_F(VibratoPage, TypedValuesAreLimitedAndShownBack) {
  fill(1);
  suToneVibrato* v = layer.vibratos.at(0);
  clickOn(page.randomToggle);  // the phase field opens only without random phase
  enum Field { kRate, kRange, kPhase };
  const struct {
    Field field;
    const char* typed;
    const char* shown;
  } cases[] = {{kRate, "", "10.00"},   {kRate, "0.2", "0.50"},   {kRate, "12.345", "12.35"},
               {kRate, "abc", "0.50"}, {kRange, "100", "64.00"}, {kRange, "", "1.00"},
               {kRange, "-3", "0.00"}, {kPhase, "-5", "0.00"},   {kPhase, "400", "360.00"},
               {kPhase, "", "0.00"},   {kPhase, "90", "90.00"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    qoCtrl& field = c.field == kRate ? (qoCtrl&)page.rateField
                                     : c.field == kRange ? (qoCtrl&)page.rangeField : (qoCtrl&)page.phaseField;
    layer.log.clear();
    target.modified = 0;
    ASSERT_TRUE(type(field, c.typed));
    EXPECT_STREQ(field.text().text(), c.shown);
    const double stored = c.field == kRate ? v->rate : c.field == kRange ? v->range : v->phase;
    EXPECT_NEAR(stored, atof(c.shown), 0.0051);
    EXPECT_EQ(target.modified, 1);
    ASSERT_EQ(layer.log.size(), 1u);
    EXPECT_EQ(layer.log[0], std::make_pair('c', static_cast<const void*>(v)));
  }
  for (const char* bad : {"nan", "1e999", "-inf"}) {
    SCOPED_TRACE(bad);
    target.modified = 0;
    ASSERT_TRUE(type(page.rateField, bad));
    EXPECT_DOUBLE_EQ(v->rate, 0.5);
    EXPECT_STREQ(page.rateField.text().text(), "0.50");
    EXPECT_EQ(target.modified, 0);
  }
}

TEST_F(VibratoPage, TheRandomToggleDisablesThePhaseAtOnce) {
  fill(1);
  suToneVibrato* v = layer.vibratos.at(0);
  ASSERT_EQ(v->randomPhase, 1);
  EXPECT_TRUE(page.phaseField.disabled);
  EXPECT_FALSE(type(page.phaseField, "45"));
  clickOn(page.randomToggle);
  EXPECT_EQ(v->randomPhase, 0);
  EXPECT_EQ(page.randomToggle.value(), 0);
  EXPECT_FALSE(page.phaseField.disabled);
  EXPECT_EQ(layer.changes(), 1);
  EXPECT_TRUE(type(page.phaseField, "45"));
  EXPECT_DOUBLE_EQ(v->phase, 45.0);
  clickOn(page.randomToggle);
  EXPECT_EQ(v->randomPhase, 1);
  EXPECT_TRUE(page.phaseField.disabled);
}

// The depth follows the drag at once; the layer and the pane hear of it
// once, at the release.
TEST_F(VibratoPage, DepthDragTellsTheLayerOnlyAtTheRelease) {
  fill(1);
  suToneVibrato* v = layer.vibratos.at(0);
  const qoRect r = page.depthSlider.rect;
  const int y = r.y + r.height / 2;
  press(r.x + 6, y);
  EXPECT_LT(v->depth, 10);
  moveTo(r.x + r.width / 2, y);
  EXPECT_GT(v->depth, 35);
  EXPECT_LT(v->depth, 65);
  EXPECT_EQ(layer.changes(), 0);
  EXPECT_EQ(target.modified, 0);
  release(r.x + r.width / 2, y);
  EXPECT_EQ(layer.changes(), 1);
  EXPECT_EQ(target.modified, 1);
  EXPECT_EQ(page.depthSlider.value(), v->depth);
}

// The chooser opens the list of the two types with the current one
// marked; a choice stores its type and tells the layer.
TEST_F(VibratoPage, TheTypeChooserOpensTheTypesAndAChoiceStoresIt) {
  fill(1);
  suToneVibrato* v = layer.vibratos.at(0);
  clickOn(page.typeChooser);
  ASSERT_NE(page.typeChoices.hwnd, nullptr);
  ASSERT_EQ(page.typeChoices.choices.count(), 2);
  EXPECT_STREQ(page.typeChoices.choices.labelAt(0).text(), "正弦波");
  EXPECT_STREQ(page.typeChoices.choices.labelAt(1).text(), "ゆらぎ");
  EXPECT_EQ(page.typeChoices.choices.selectedIndex(), 0);
  page.typeChoices.destroyWindow();
  pumpOwnRounds();
  choose(1);
  EXPECT_EQ(v->type, 2);
  EXPECT_STREQ(page.typeChooser.text().text(), "ゆらぎ");
  EXPECT_EQ(layer.changes(), 1);
  // An entry that is not in the list changes nothing.
  choose(5);
  EXPECT_EQ(v->type, 2);
  EXPECT_EQ(layer.changes(), 1);
}

// A press on a name opens its renaming; the finished text names the
// vibrato it was opened on and has the pane refresh its lists. A vibrato
// deleted while its name was being edited takes nothing.
TEST_F(VibratoPage, RenamingInTheList) {
  fill(2);
  int x = 0, y = 0;
  cellCentre(page.list, 1, 1, &x, &y);
  click(x, y);
  ASSERT_NE(tool.editor.hwnd, nullptr);
  EXPECT_TRUE(typeInOpenEditor("lead"));
  EXPECT_EQ(names(), (std::vector<std::string>{"v1", "lead"}));
  EXPECT_EQ(target.refreshed, 1);
  EXPECT_EQ(target.modified, 1);

  click(x, y);
  ASSERT_NE(tool.editor.hwnd, nullptr);
  page.deleteItem(1);
  target.modified = target.refreshed = 0;
  EXPECT_TRUE(typeInOpenEditor("gone"));
  EXPECT_EQ(names(), (std::vector<std::string>{"v1"}));
  EXPECT_STREQ(layer.vibratos.at(0)->name.text(), "v1");
  EXPECT_EQ(target.refreshed, 0);
}

// Attaching none empties the page; what arrives afterwards (a typed value,
// a toggle, a slider notice, a type choice, a list edit) writes nothing
// into the layer it showed before and tells no one.
TEST_F(VibratoPage, AfterTheLayerIsLetGoEditsNeitherFaultNorWrite) {
  fill(2);
  suToneVibrato* v = layer.vibratos.at(0);
  clickOn(page.randomToggle);
  clickOn(page.rateField);
  ASSERT_NE(tool.editor.hwnd, nullptr);
  page.attach(nullptr, nullptr);
  layer.log.clear();
  target.modified = target.refreshed = 0;
  typeInOpenEditor("3");
  EXPECT_EQ(page.list.rowCount(), 0);
  EXPECT_TRUE(page.rateField.disabled);
  for (int code : {1, 14, 15}) {
    PostMessageA(tool.hwnd, WM_COMMAND, suGuiwToneVibrato::kRandomId, code);
    PostMessageA(tool.hwnd, WM_COMMAND, suGuiwToneVibrato::kDepthId, code);
  }
  pumpOwnRounds();
  choose(1);
  clickButton(suGuiwToneVibrato::kAddId);
  EXPECT_FALSE(page.addItem(0));
  EXPECT_FALSE(page.deleteItem(0));
  EXPECT_DOUBLE_EQ(v->rate, 6.0);
  EXPECT_EQ(v->randomPhase, 0);
  EXPECT_EQ(v->type, 1);
  EXPECT_EQ(layer.vibratos.count(), 2);
  EXPECT_TRUE(layer.log.empty());
  EXPECT_EQ(target.modified, 0);
}

// ---- The held test tone on the fake wave-output device

class VibratoListen : public VibratoPage {
protected:
  void SetUp() override {
    ASSERT_TRUE(qoWinDeleteQueue::create());
    VibratoPage::SetUp();
    ASSERT_TRUE(device.open());
    ASSERT_EQ(3, device.fake.play(3));  // the silent ring
    page.setWorkstation(&device.ws);
  }
  void TearDown() override {
    VibratoPage::TearDown();
    device.close();
    qoWinDeleteQueue::destroy();
  }
  // The left samples of the next n blocks the device plays (three queued
  // blocks rendered before are passed over).
  std::vector<double> nextSamples(int n) {
    device.fake.play(3);
    const size_t before = device.fake.played.size();
    device.fake.play(n);
    std::vector<double> out;
    for (size_t b = before; b < device.fake.played.size(); ++b) {
      const std::vector<unsigned char>& bytes = device.fake.played[b];
      for (size_t i = 0; i + 3 < bytes.size(); i += 4)
        out.push_back(static_cast<int16_t>(bytes[i] | (bytes[i + 1] << 8)));
    }
    return out;
  }
  // Upward zero crossings, between samples by straight lines.
  static std::vector<double> crossings(const std::vector<double>& s) {
    std::vector<double> out;
    for (size_t i = 1; i < s.size(); ++i) {
      if (s[i - 1] < 0.0 && s[i] >= 0.0) out.push_back(i - 1 + -s[i - 1] / (s[i] - s[i - 1]));
    }
    return out;
  }
  // How far the crossings stray from an even 440 Hz grid, as the strength
  // of a swing at hz in their deviations.
  static double swingAt(const std::vector<double>& t, double hz) {
    const double period = 44100.0 / 440.0;
    double mean = 0.0;
    for (size_t k = 0; k < t.size(); ++k) mean += t[k] - t[0] - k * period;
    mean /= t.size();
    double c = 0.0, s = 0.0;
    for (size_t k = 0; k < t.size(); ++k) {
      const double dev = t[k] - t[0] - k * period - mean;
      const double w = 2.0 * 3.14159265358979 * hz * t[k] / 44100.0;
      c += dev * std::cos(w);
      s += dev * std::sin(w);
    }
    return std::sqrt(c * c + s * s) / t.size();
  }

  suWsOnDevice device;
};

// Held, "試聴" sounds a 440 Hz tone whose crossings swing at the vibrato's
// rate and not at another; the release silences it and the set lets it go.
TEST_F(VibratoListen, HeldListenPlaysA440HzToneWhoseCrossingsMoveWithTheRate) {
  fill(1);
  clickOn(page.randomToggle);
  for (double rate : {3.0, 7.0}) {
    SCOPED_TRACE(rate);
    ASSERT_TRUE(type(page.rateField, strFormat("%.1f", rate).text()));
    const qoRect r = page.listenButton.rect;
    press(r.x + 5, r.y + 5);
    ASSERT_NE(page.preview.voice(), nullptr);
    EXPECT_EQ(device.ws.voices.count(), 1);
    const std::vector<double> s = nextSamples(25);
    const std::vector<double> t = crossings(s);
    // 440 Hz on average, however the phase swings.
    ASSERT_GT(t.size(), 400u);
    EXPECT_NEAR((t.size() - 1) * 44100.0 / (t.back() - t.front()), 440.0, 5.0);
    const double other = rate == 3.0 ? 7.0 : 3.0;
    EXPECT_GT(swingAt(t, rate), 10.0);  // samples
    EXPECT_GT(swingAt(t, rate), 5.0 * swingAt(t, other));
    release(r.x + 5, r.y + 5);
    EXPECT_EQ(page.preview.voice(), nullptr);
    const std::vector<double> after = nextSamples(3);
    double peak = 0.0;
    for (double v : after) peak = std::max(peak, std::fabs(v));
    EXPECT_EQ(peak, 0.0);
    EXPECT_EQ(device.ws.voices.count(), 0);
  }
}

// Letting the layer go while the button is held stops the tone.
TEST_F(VibratoListen, LettingTheLayerGoStopsAHeldTone) {
  fill(1);
  const qoRect r = page.listenButton.rect;
  press(r.x + 5, r.y + 5);
  ASSERT_NE(page.preview.voice(), nullptr);
  page.attach(nullptr, nullptr);
  EXPECT_EQ(page.preview.voice(), nullptr);
  nextSamples(2);
  EXPECT_EQ(device.ws.voices.count(), 0);
  release(r.x + 5, r.y + 5);
}

}  // namespace vibratotest

namespace vibratotest {

// The type row is painted as the first value row, and the range beside the
// depth, on a real surface.
TEST_F(VibratoPage, TheTypeRowAndTheRangeArePainted) {
  fill(1);
  const Rgb outside{1, 2, 3};
  qoBitmap surface;
  clearSurface(surface, 900, 260, outside);
  ASSERT_TRUE(page.draw(&surface, 0, 0));
  auto painted = [&](int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int x = x0; x < x1; ++x)
      for (int y = y0; y < y1; ++y) n += !(pixelAt(surface, x, y) == outside);
    return n;
  };
  EXPECT_EQ(painted(164, 0, 234, 20), 70 * 20);  // the type label
  EXPECT_EQ(painted(238, 0, 328, 20), 90 * 20);  // its chooser
  EXPECT_EQ(painted(443, 48, 493, 68), 50 * 20);  // the range field
  EXPECT_EQ(painted(600, 0, 900, 260), 0);        // nothing right of the values
}

}  // namespace vibratotest
